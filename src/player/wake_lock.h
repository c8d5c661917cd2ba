#pragma once

#include <QObject>
#include <QSet>

#include <optional>

namespace tavix {

// Keeps the display awake while any holder asks for it, through the session bus's
// org.freedesktop.ScreenSaver Inhibit/UnInhibit. Silently does nothing where no such service
// (or no session bus) exists. One inhibition serves all holders of the process.
class WakeLock : public QObject
{
    Q_OBJECT
public:
    static WakeLock *instance();
    // The native-service registration at start: creates the process-wide lock.
    static std::optional<QString> install();

    void hold(const void *holder);
    void release(const void *holder);
    bool held() const { return !m_holders.isEmpty(); }

private:
    WakeLock() = default;
    void apply();

    QSet<const void *> m_holders;
    bool m_callPending = false;
    std::optional<uint> m_cookie;
};

} // namespace tavix
