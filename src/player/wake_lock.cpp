/*
 * Matches the screensaver inhibition on the session bus to whether anyone holds the lock. hold()
 * and release() only edit the holder set, then apply() compares it with the stored cookie and
 * sends the one asynchronous call that closes the gap. The cookie is present only while an
 * inhibition is known to be granted.
 */
#include "player/wake_lock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tavix {

namespace {
const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");
} // namespace

WakeLock *WakeLock::instance()
{
    static WakeLock *lock = new WakeLock();
    return lock;
}

std::optional<QString> WakeLock::install()
{
    instance();
    return std::nullopt;
}

void WakeLock::hold(const void *holder)
{
    // A set, not a counter: holding twice with the same pointer is undone by one release.
    m_holders.insert(holder);
    apply();
}

void WakeLock::release(const void *holder)
{
    m_holders.remove(holder);
    apply();
}

void WakeLock::apply()
{
    // One call in flight at a time; its reply re-applies the then wanted state.
    if (m_callPending)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // If the last holder leaves while Inhibit is in flight, the release sends nothing; the reply
    // stores the cookie, and apply() then finds no holder and sends UnInhibit.
    if (held() && !m_cookie) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface,
                                                           QStringLiteral("Inhibit"));
        call << QCoreApplication::applicationName()
             << QCoreApplication::translate("Player", "Playing video");
        m_callPending = true;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            m_callPending = false;
            const QDBusPendingReply<uint> reply = *watcher;
            // Returning without apply() avoids an endless loop of failing calls; the next hold()
            // or release() can try again.
            if (reply.isError())
                return; // no screensaver service: nothing to keep awake
            m_cookie = reply.value();
            apply();
        });
    } else if (!held() && m_cookie) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface,
                                                           QStringLiteral("UnInhibit"));
        call << *m_cookie;
        // Forgotten as soon as the call is built, so a hold() arriving meanwhile leads to a fresh
        // Inhibit once the reply is in.
        m_cookie.reset();
        m_callPending = true;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            watcher->deleteLater();
            m_callPending = false;
            apply();
        });
    }
}

} // namespace tavix
