/*
 * Hands PIN requests to the lock and turns each outcome into succeeded() or an error in words. The
 * four requests go through follow, which drops the old error first and settles the result when the
 * future finishes. While m_waiting is set, error() builds its text from the lock's remaining
 * seconds instead of m_error.
 */
#include "screens/common/pin_entry.h"

namespace tavix {

PinEntry::PinEntry(QObject *parent) : QObject(parent) {}

void PinEntry::setLock(ParentalLock *lock)
{
    if (m_lock == lock)
        return;
    if (m_lock)
        disconnect(m_lock, nullptr, this, nullptr);
    m_lock = lock;
    if (lock) {
        connect(lock, &ParentalLock::busyChanged, this, &PinEntry::busyChanged);
        // Wait ticks matter only while the wait is the error shown. At 0 both parts are cleared,
        // or error() would fall back to the stored m_error.
        connect(lock, &ParentalLock::waitChanged, this, [this] {
            if (!m_waiting)
                return;
            if (m_lock->waitSeconds() == 0) {
                m_waiting = false;
                m_error = {};
            }
            emit errorChanged();
        });
    }
    emit lockChanged();
    emit busyChanged();
}

QString PinEntry::error() const
{
    if (m_waiting && m_lock && m_lock->waitSeconds() > 0)
        return Errors::tr("Too many wrong PINs. Try again in %1 s.")
            .arg(m_lock->waitSeconds())
            .toString();
    return m_error.toString();
}

void PinEntry::clearError()
{
    fail({});
}

void PinEntry::fail(const Wording &error)
{
    // error() looks at the wait first, so leaving this set could hide the new error behind the
    // countdown.
    m_waiting = false;
    m_error = error;
    emit errorChanged();
}

void PinEntry::follow(const QFuture<void> &asked)
{
    fail({});
    deliver(asked, this, [this] { emit succeeded(); },
            [this](const TavixError &error) {
                m_error = error.wording();
                m_waiting = m_lock && m_lock->waitSeconds() > 0;
                emit errorChanged();
            });
}

void PinEntry::unlock(const QString &pin)
{
    if (m_lock)
        follow(m_lock->unlock(pin));
}

void PinEntry::setPin(const QString &pin, const QString &repeat)
{
    if (!m_lock)
        return;
    // A mismatch ends here, before the lock is asked.
    if (pin != repeat)
        return fail(Errors::tr("The two PINs differ."));
    follow(m_lock->setPin(pin));
}

void PinEntry::changePin(const QString &current, const QString &next, const QString &repeat)
{
    if (!m_lock)
        return;
    if (next != repeat)
        return fail(Errors::tr("The two PINs differ."));
    follow(m_lock->changePin(current, next));
}

void PinEntry::removePin(const QString &current)
{
    if (m_lock)
        follow(m_lock->removePin(current));
}

} // namespace tavix
