/*
 * Holds the parental lock of one subscriber: a PIN hash, two sets of category keys, and whether
 * the PIN has been entered. setSubscriber reads the three stored parts and publishes them
 * together; unlock, changePin and removePin go through check, which compares the PIN on a worker
 * and counts wrong tries. Changes are written to the preference store first and reach the members
 * after the write succeeds. Work still under way when the subscriber changes is recognised by
 * m_generation, which each switch raises, so a late answer does not touch the state of the next
 * subscriber.
 */
#include "services/parental_lock.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <sodium.h>

namespace tavix {

namespace {

// Also the answer to a check overtaken by a change of subscriber, so the caller gets a refusal in
// either case.
PinError wrongPin()
{
    return PinError(Errors::tr("Wrong PIN."));
}

// Argon2id at libsodium's interactive limits: about a tenth to half a second and 64 MiB here,
// slow enough that a copied preference file does not give the PIN away by trying all 10^8.
std::optional<QString> hashOf(const QString &pin)
{
    // sodium_init returns 1 when the library is already set up, so only a negative value is a
    // failure.
    if (sodium_init() < 0)
        return std::nullopt;
    QByteArray bytes = pin.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int made = crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()),
                                       crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before the result is looked at, so the UTF-8 copy of the PIN is cleared on failure
    // too.
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    if (made != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

// The stored text carries its own salt and limits, so a hash made with other limits than today's
// still verifies. A hash that cannot be parsed gives false, as a wrong PIN does.
bool matches(const QString &hash, const QString &pin)
{
    if (sodium_init() < 0)
        return false;
    QByteArray bytes = pin.toUtf8();
    const QByteArray stored = hash.toLatin1();
    const bool right = crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                                quint64(bytes.size())) == 0;
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    return right;
}

// Counts from the first call and does not follow the wall clock, so setting the system time
// forward does not cut a wait short.
qint64 steadyMs()
{
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

} // namespace

ParentalLock::ParentalLock(QObject *parent) : QObject(parent), m_clock(steadyMs)
{
    // The time left is said once a second while the lock makes one wait.
    m_waitTick.setInterval(1000);
    connect(&m_waitTick, &QTimer::timeout, this, [this] {
        // The signal goes out on the last tick as well, or the display would stay at the second
        // before zero.
        if (waitSeconds() == 0)
            m_waitTick.stop();
        emit waitChanged();
    });
}

// The beginning of this key and of the two below must stay in keptKeyPrefixes, or clearing the
// cache would take the PIN and the locks with it.
QString ParentalLock::pinKey(const QString &subscriber)
{
    return QStringLiteral("tavix.pin.") + subscriber;
}

QString ParentalLock::locksKey(const QString &subscriber)
{
    return QStringLiteral("tavix.locks.") + subscriber + QStringLiteral(".locked");
}

QString ParentalLock::unlockedKey(const QString &subscriber)
{
    return QStringLiteral("tavix.locks.") + subscriber + QStringLiteral(".unlocked");
}

QString ParentalLock::lockKey(FavoriteKind kind, const QString &categoryId)
{
    // The favourite key's kind words, for the category's id.
    return favoriteKey(kind, categoryId);
}

bool ParentalLock::validPin(const QString &pin)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4,8}$"));
    return digits.match(pin).hasMatch();
}

bool ParentalLock::isAdult(const PanelRecord &category)
{
    const PanelValue flag = category.member("is_adult");
    const QString flagText = flag.textForm();
    if (flagText == QLatin1String("1"))
        return true;
    const QString name = category.member("category_name").textForm();
    // Matches anywhere in the name: "For Adults" counts through "Adult".
    for (const char *word : {"XXX", "Adult", "18+"})
        if (name.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

void ParentalLock::setSubscriber(const QString &subscriber)
{
    // The same subscriber is read again while the first read has not finished; the new generation
    // then makes the older read void.
    if (subscriber == m_subscriber && m_loaded)
        return;
    m_subscriber = subscriber;
    const int generation = ++m_generation;
    m_hash.clear();
    m_locked.clear();
    m_unlocked.clear();
    m_open = false;
    // If m_waitTick is still running, its next tick finds no time left, stops it and emits
    // waitChanged.
    m_wrong = 0;
    m_waitUntil = 0;
    m_loaded = false;
    // Said before the reads begin, so views let go of the previous subscriber's locks at once.
    emit changed();
    if (subscriber.isEmpty())
        return;
    struct Read
    {
        QString hash;
        QStringList locked, unlocked;
        // One for each read started below; a read counts down whether it succeeds or fails, and
        // the last one publishes.
        int left = 3;
    };
    auto read = std::make_shared<Read>();
    const auto finish = [this, generation, read] {
        if (--read->left > 0 || generation != m_generation)
            return;
        // All three parts are taken over in one go, so no listener sees a PIN without the locks
        // that belong to it.
        m_hash = read->hash;
        m_locked = QSet<QString>(read->locked.begin(), read->locked.end());
        m_unlocked = QSet<QString>(read->unlocked.begin(), read->unlocked.end());
        m_loaded = true;
        emit changed();
        emit loadedChanged();
    };
    // A part that cannot be read counts as none: no PIN locks nothing, which is what a user who
    // never set one has.
    deliver(m_preferences.readText(pinKey(subscriber)), this,
            [read, finish](const std::optional<QString> &hash) {
                read->hash = hash.value_or(QString());
                finish();
            },
            [finish](const TavixError &) { finish(); });
    for (bool locks : {true, false})
        deliver(m_preferences.readTextList(locks ? locksKey(subscriber) : unlockedKey(subscriber)),
                this,
                [read, finish, locks](const std::optional<QStringList> &list) {
                    (locks ? read->locked : read->unlocked) = list.value_or(QStringList{});
                    finish();
                },
                [finish](const TavixError &) { finish(); });
}

int ParentalLock::waitSeconds() const
{
    const qint64 left = m_waitUntil - now();
    // Rounded up, so 0 means that the wait is over: 1 ms left gives 1, and 29001 ms gives 30.
    return left > 0 ? int((left + 999) / 1000) : 0;
}

bool ParentalLock::isLocked(FavoriteKind kind, const QString &categoryId, bool adult) const
{
    if (!hasPin())
        return false;
    const QString key = lockKey(kind, categoryId);
    // The subscriber's own lock is looked at first, so a key in both sets is locked. An adult
    // category in neither set is locked as well.
    return m_locked.contains(key) || (adult && !m_unlocked.contains(key));
}

void ParentalLock::setBusy(bool on)
{
    if (m_busy == on)
        return;
    m_busy = on;
    emit busyChanged();
}

QFuture<void> ParentalLock::check(const QString &pin, std::function<void()> onRight)
{
    // Asked before anything is hashed: during a wait even the right PIN is refused, and the
    // attempt is not counted.
    if (const int left = waitSeconds())
        return failSoon(PinError(Errors::tr("Too many wrong PINs. Try again in %1 s.").arg(left)));
    if (!hasPin())
        return failSoon(PinError(Errors::tr("No PIN is set.")));
    setBusy(true);
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> out = promise->future();
    promise->start();
    // Remembered so that the answer, which arrives later, can be matched to the subscriber whose
    // hash was tested.
    const int generation = m_generation;
    deliver(QtConcurrent::run(matches, m_hash, pin), this,
            [this, promise, generation, onRight](bool right) {
                setBusy(false);
                // The answer concerns the previous subscriber's hash, so it neither opens anything
                // nor counts as a try.
                if (generation != m_generation) {
                    failPromise(*promise, wrongPin());
                    return;
                }
                if (right) {
                    m_wrong = 0;
                    if (onRight)
                        onRight();
                    promise->finish();
                    return;
                }
                // With five tries, the first four wrong PINs raise m_wrong to 4 and are plainly
                // refused; the fifth sets the wait to 30000 ms from now and the count back to 0,
                // so five new tries follow the wait.
                if (++m_wrong >= triesBeforeWait) {
                    m_wrong = 0;
                    m_waitUntil = now() + waitMs;
                    m_waitTick.start();
                    emit waitChanged();
                    failPromise(*promise, PinError(Errors::tr("Too many wrong PINs. Try again in %1 s.")
                                                       .arg(waitSeconds())));
                    return;
                }
                failPromise(*promise, wrongPin());
            },
            [this, promise](const TavixError &error) {
                // A check that could not be carried out is no wrong try; m_wrong stays as it is.
                setBusy(false);
                failPromise(*promise, error);
            });
    return out;
}

// Hashes on a worker, writes the hash, and takes it into m_hash once it is stored. It checks
// neither the form of the PIN nor the right to replace one; setPin and changePin do that first.
QFuture<void> ParentalLock::storeHash(const QString &pin)
{
    if (m_subscriber.isEmpty())
        return failSoon(StoreError(Errors::tr("Not signed in.")));
    setBusy(true);
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> out = promise->future();
    promise->start();
    const int generation = m_generation;
    // Fixed now, so the hash is written under the subscriber it was made for.
    const QString key = pinKey(m_subscriber);
    deliver(QtConcurrent::run(hashOf, pin), this,
            [this, promise, generation, key](const std::optional<QString> &hash) {
                if (!hash || generation != m_generation) {
                    setBusy(false);
                    failPromise(*promise, StoreError(Errors::tr("The PIN could not be saved.")));
                    return;
                }
                deliver(m_preferences.writeText(key, *hash), this,
                        [this, promise, generation, hash = *hash] {
                            setBusy(false);
                            // After a switch during the write the hash is stored under its own
                            // subscriber and the future succeeds, but m_hash now belongs to
                            // someone else and is left alone.
                            if (generation == m_generation) {
                                m_hash = hash;
                                emit changed();
                            }
                            promise->finish();
                        },
                        [this, promise](const TavixError &error) {
                            setBusy(false);
                            failPromise(*promise, error);
                        });
            },
            [this, promise](const TavixError &error) {
                setBusy(false);
                failPromise(*promise, error);
            });
    return out;
}

// m_open is still false when a first PIN is set, so locked and adult categories are held back as
// soon as it is stored.
QFuture<void> ParentalLock::setPin(const QString &pin)
{
    if (hasPin())
        return failSoon(PinError(Errors::tr("A PIN is already set.")));
    if (!validPin(pin))
        return failSoon(PinError(Errors::tr("The PIN must be 4 to 8 digits.")));
    return storeHash(pin);
}

QFuture<void> ParentalLock::changePin(const QString &current, const QString &next)
{
    // Tested before the current PIN, so a badly formed new one costs no hashing and no try.
    // Between check and storeHash busy drops to false and rises again.
    if (!validPin(next))
        return failSoon(PinError(Errors::tr("The PIN must be 4 to 8 digits.")));
    QPointer<ParentalLock> self(this);
    return andThen(check(current), [self, next]() -> QFuture<void> {
        // check() finishes on this object's thread (through deliver), so self is safe to read.
        if (!self)
            return failedFuture(StoreError(Errors::tr("The PIN could not be saved.")));
        return self->storeHash(next);
    });
}

QFuture<void> ParentalLock::removePin(const QString &current)
{
    QPointer<ParentalLock> self(this);
    return andThen(check(current), [self]() -> QFuture<void> {
        // The subscriber may have logged out between the answer of check and this step, and there
        // would be no key to remove.
        if (!self || self->m_subscriber.isEmpty())
            return failedFuture(StoreError(Errors::tr("The PIN could not be removed.")));
        const int generation = self->m_generation;
        auto promise = std::make_shared<QPromise<void>>();
        QFuture<void> out = promise->future();
        promise->start();
        deliver(self->m_preferences.remove(pinKey(self->m_subscriber)), self.data(),
                [self, generation, promise] {
                    if (self && generation == self->m_generation) {
                        self->m_hash.clear();
                        // Closed again, so that a PIN set later has to be entered before it opens
                        // anything.
                        self->m_open = false;
                        emit self->changed();
                    }
                    promise->finish();
                },
                [promise](const TavixError &error) { failPromise(*promise, error); });
        return out;
    });
}

QFuture<void> ParentalLock::unlock(const QString &pin)
{
    return check(pin, [this] {
        // Entering the PIN again while open is still checked, but announces nothing.
        if (!m_open) {
            m_open = true;
            emit changed();
        }
    });
}

// Adult categories locked merely by default are in neither set and so are not listed. Sorting
// gives a fixed order, which a QSet does not have.
QStringList ParentalLock::lockedKeys() const
{
    QStringList keys(m_locked.begin(), m_locked.end());
    keys.sort();
    return keys;
}

QFuture<void> ParentalLock::addLocks(const QStringList &keys)
{
    if (m_subscriber.isEmpty())
        return failSoon(StoreError(Errors::tr("Not signed in.")));
    // Works on copies; the members change when storeLocks has written both sets.
    QSet<QString> lockedSet = m_locked, unlockedSet = m_unlocked;
    for (const QString &key : keys) {
        lockedSet.insert(key);
        unlockedSet.remove(key);
    }
    return storeLocks(std::move(lockedSet), std::move(unlockedSet));
}

// Stores just what differs from the category's default. Unlocking an adult category puts its key
// in the unlocked set, and locking it again takes the key out; for other categories the locked set
// does the same. The key is also removed from the opposite set, so an earlier choice, such as one
// from addLocks, cannot override the new one.
QFuture<void> ParentalLock::setLocked(FavoriteKind kind, const QString &categoryId, bool adult,
                                      bool locked)
{
    if (m_subscriber.isEmpty())
        return failSoon(StoreError(Errors::tr("Not signed in.")));
    const QString key = lockKey(kind, categoryId);
    QSet<QString> lockedSet = m_locked, unlockedSet = m_unlocked;
    if (locked) {
        unlockedSet.remove(key);
        if (!adult)
            lockedSet.insert(key);
    } else {
        lockedSet.remove(key);
        if (adult)
            unlockedSet.insert(key);
    }
    return storeLocks(std::move(lockedSet), std::move(unlockedSet));
}

QFuture<void> ParentalLock::storeLocks(QSet<QString> lockedSet, QSet<QString> unlockedSet)
{
    const auto listOf = [](const QSet<QString> &set) {
        QStringList list(set.begin(), set.end());
        list.sort();
        return list;
    };
    QFuture<void> a = m_preferences.writeTextList(locksKey(m_subscriber), listOf(lockedSet));
    QFuture<void> b = m_preferences.writeTextList(unlockedKey(m_subscriber), listOf(unlockedSet));
    // Both writes have already been asked for; this makes one future that succeeds when the two
    // have.
    QFuture<void> both = andThen(a, [b] { return b; });
    const int generation = m_generation;
    // The members follow after both writes, and not at all if the subscriber has changed. An error
    // is ignored here because the caller receives it through the returned future.
    deliver(both, this,
            [this, generation, lockedSet, unlockedSet] {
                if (generation != m_generation)
                    return;
                m_locked = lockedSet;
                m_unlocked = unlockedSet;
                emit changed();
            },
            [](const TavixError &) {});
    return both;
}

} // namespace tavix
