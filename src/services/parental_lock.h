#pragma once

#include "core/async.h"
#include "core/panel_records.h"
#include "services/favorite_store.h"
#include "services/preference_store.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tavix {

// A PIN that was refused: wrong, not 4 to 8 digits, or asked for while the lock makes one wait.
class PinError : public TavixError
{
public:
    using TavixError::TavixError;
    void raise() const override { throw *this; }
    PinError *clone() const override { return new PinError(*this); }
};

// The parental lock of the subscriber logged in. A PIN (4 to 8 digits) is kept as a salted slow
// hash (Argon2id) under "tavix.pin.<subscriber>", never as itself; hashing and checking run on a
// worker, as they take a good part of a second. Once a PIN exists, locked categories keep their
// items out of every list, the one search and "Continue watching" until the PIN is entered; that
// lasts until the program closes. Any category can be locked; those the panel marks adult are
// locked unless the subscriber unlocked them. Five wrong PINs in a row make it wait 30 s.
class ParentalLock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Kept by the area context")
    Q_PROPERTY(bool hasPin READ hasPin NOTIFY changed)
    // The PIN has been entered in this run: nothing is held back.
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    // Seconds left before another PIN is taken; 0 when none is to wait.
    Q_PROPERTY(int waitSeconds READ waitSeconds NOTIFY waitChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr int triesBeforeWait = 5;
    static constexpr qint64 waitMs = 30000;
    // Milliseconds of a steady clock; tests hand in their own.
    using Clock = std::function<qint64()>;

    explicit ParentalLock(QObject *parent = nullptr);

    void setSubscriber(const QString &subscriber);
    const QString &subscriber() const { return m_subscriber; }
    bool loaded() const { return m_loaded; }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    static bool validPin(const QString &pin);
    // The panel marks the category adult: is_adult 1 (or "1"), or a name holding "XXX",
    // "Adult" or "18+" in any case.
    static bool isAdult(const PanelRecord &category);
    // The key a category's lock is kept under: the kind word and its category_id.
    static QString lockKey(FavoriteKind kind, const QString &categoryId);

    bool hasPin() const { return !m_hash.isEmpty(); }
    bool isOpen() const { return m_open; }
    bool busy() const { return m_busy; }
    int waitSeconds() const;

    // The switch of a category: on when a PIN exists and the category is locked (an adult one
    // unless unlocked).
    bool isLocked(FavoriteKind kind, const QString &categoryId, bool adult) const;
    // Its items are held back now: locked, and the PIN not entered in this run.
    bool holdsBack(FavoriteKind kind, const QString &categoryId, bool adult) const
    {
        return !m_open && isLocked(kind, categoryId, adult);
    }

    // Sets the first PIN; fails when one exists or pin is no PIN.
    QFuture<void> setPin(const QString &pin);
    // Needs the current PIN (a wrong one counts as a wrong try).
    QFuture<void> changePin(const QString &current, const QString &next);
    // Needs the PIN; the locks are kept for a PIN set later.
    QFuture<void> removePin(const QString &current);
    // Opens the lock for this run; fails with PinError when the PIN is wrong or it must wait.
    QFuture<void> unlock(const QString &pin);
    QFuture<void> setLocked(FavoriteKind kind, const QString &categoryId, bool adult, bool locked);

    // The categories locked by the subscriber's own choice (lockKey), sorted.
    QStringList lockedKeys() const;
    // Locks every category of keys (lockKey) as well, adult ones unlocked before among them.
    QFuture<void> addLocks(const QStringList &keys);

    static QString pinKey(const QString &subscriber);
    // The beginnings of every key the lock keeps (the PIN's hash and the locks, of every
    // subscriber): what clearing the cache must leave.
    static QStringList keptKeyPrefixes()
    {
        return {QStringLiteral("tavix.pin."), QStringLiteral("tavix.locks.")};
    }
    static QString locksKey(const QString &subscriber);
    static QString unlockedKey(const QString &subscriber);

signals:
    // The PIN was set or removed, the lock opened, or a category's switch moved.
    void changed();
    void waitChanged();
    void busyChanged();
    void loadedChanged();

private:
    // Checks pin against the kept hash on a worker; a wrong one counts towards the wait.
    // onRight runs before the future finishes, so whoever waits for it sees its effect.
    QFuture<void> check(const QString &pin, std::function<void()> onRight = {});
    QFuture<void> storeHash(const QString &pin);
    QFuture<void> storeLocks(QSet<QString> lockedSet, QSet<QString> unlockedSet);
    void setBusy(bool on);
    qint64 now() const { return m_clock(); }

    PreferenceStore m_preferences;
    QString m_subscriber;
    QString m_hash;
    QSet<QString> m_locked;
    QSet<QString> m_unlocked; // adult categories the subscriber unlocked
    bool m_open = false;
    bool m_loaded = false;
    bool m_busy = false;
    int m_wrong = 0;
    qint64 m_waitUntil = 0;
    int m_generation = 0;
    Clock m_clock;
    QTimer m_waitTick;
};

} // namespace tavix
