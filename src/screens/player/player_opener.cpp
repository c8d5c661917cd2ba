/*
 * Opens one player screen at a time and silences whatever plays behind it first. open() waits for
 * the background's stop, pushes the screen, and closedScreen() then tells the caller and resumes
 * the background.
 */
#include "screens/player/player_opener.h"

#include "core/async.h"
#include "ui/navigator.h"

namespace tavix {

PlayerOpener *PlayerOpener::instance()
{
    static PlayerOpener *opener = new PlayerOpener();
    return opener;
}

void PlayerOpener::setBackground(QObject *owner, Background background)
{
    m_backgroundOwner = owner;
    m_background = std::move(background);
}

void PlayerOpener::clearBackground(QObject *owner)
{
    // A screen that goes away after another has registered must not remove the newcomer's
    // callbacks.
    if (m_backgroundOwner != owner)
        return;
    m_backgroundOwner.clear();
    m_background = {};
}

bool PlayerOpener::open(const QVariantMap &arguments, QObject *context,
                        std::function<void()> closed)
{
    if (m_open)
        return false;
    // Set before the wait for the stop, so a second open() during it is refused.
    m_open = true;
    emit openChanged();

    const QPointer<QObject> closedContext(context);
    auto show = [this, arguments, closedContext, closed] {
        const QFuture<void> screenClosed =
            m_push ? m_push(arguments)
                   : Navigator::instance()->push(QStringLiteral("PlayerScreen"), arguments);
        // A failed push ends here too; otherwise m_open would stay set and no player could open
        // again.
        deliver(screenClosed, this, [=, this] { closedScreen(closedContext, closed); },
                [=, this](const TavixError &) { closedScreen(closedContext, closed); });
    };
    if (!m_backgroundOwner || !m_background.stop) {
        show();
        return true;
    }
    // A stop that failed still lets the player open: the wait has its own time limit.
    deliver(m_background.stop(), this, show, [show](const TavixError &) { show(); });
    return true;
}

void PlayerOpener::closedScreen(const QPointer<QObject> &context,
                                const std::function<void()> &closed)
{
    // Skipped when the context is gone or was null. An open() made from within this callback is
    // refused, as m_open is still set.
    if (context && closed)
        closed();
    m_open = false;
    emit openChanged();
    if (m_backgroundOwner && m_background.resume)
        m_background.resume();
}

} // namespace tavix
