#pragma once

#include "services/parental_lock.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// One PIN dialog's dealings with the parental lock: what it asked and what failed, in words. The
// words of a wait say the seconds left and follow them. The PIN itself is held nowhere here.
class PinEntry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavix::ParentalLock *lock READ lock WRITE setLock NOTIFY lockChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit PinEntry(QObject *parent = nullptr);

    ParentalLock *lock() const { return m_lock; }
    void setLock(ParentalLock *lock);
    QString error() const;
    bool busy() const { return m_lock && m_lock->busy(); }

    Q_INVOKABLE void unlock(const QString &pin);
    // repeat is the PIN typed a second time.
    Q_INVOKABLE void setPin(const QString &pin, const QString &repeat);
    Q_INVOKABLE void changePin(const QString &current, const QString &next, const QString &repeat);
    Q_INVOKABLE void removePin(const QString &current);
    Q_INVOKABLE void clearError();

signals:
    void lockChanged();
    void errorChanged();
    void busyChanged();
    // What was asked is done.
    void succeeded();

private:
    void follow(const QFuture<void> &asked);
    void fail(const Wording &error);

    QPointer<ParentalLock> m_lock;
    Wording m_error;
    bool m_waiting = false; // the error is the lock's wait
};

} // namespace tavix
