/*
 * Follows the player's signals to keep one failure reason and tell the owner when it changes. A
 * failure sets the reason, and a loaded stream or any connection state but Unreachable clears it.
 */
#include "screens/common/playback_failure.h"

#include "services/translation.h"

namespace tavix {

PlaybackFailure::PlaybackFailure(MpvPlayer *player, QObject *parent)
    : QObject(parent), m_player(player)
{
    connect(player, &MpvPlayer::failed, this, [this] {
        // m_shown is asked only as the failure arrives: one turned away is not kept for later.
        if (m_player && (!m_shown || m_shown()))
            set(m_player->failure());
    });
    // text() words the reason on each call, so a language change needs only the signal.
    connect(Translation::instance(), &Translation::changed, this, [this] {
        if (!m_reason.isEmpty())
            emit changed();
    });
    connect(player, &MpvPlayer::loadedChanged, this, [this] {
        if (m_player && m_player->loaded())
            clear();
    });
    // Given up, the player's failure stays until a retry; reconnecting is no failure yet.
    connect(player, &MpvPlayer::connectionChanged, this, [this] {
        if (m_player && m_player->connection() != MpvPlayer::Connection::Unreachable)
            clear();
        emit connectionChanged();
    });
}

bool PlaybackFailure::reconnecting() const
{
    return m_player && m_player->reconnecting() && (!m_shown || m_shown());
}

bool PlaybackFailure::canRetry() const
{
    // Without a reason on show, no retry is offered even when the player gave up.
    return m_player && m_player->connection() == MpvPlayer::Connection::Unreachable &&
           !m_reason.isEmpty();
}

void PlaybackFailure::retry()
{
    if (m_player)
        m_player->retry();
}

void PlaybackFailure::clear()
{
    set(Wording());
}

void PlaybackFailure::set(const Wording &reason)
{
    if (reason.isEmpty() && m_reason.isEmpty())
        return;
    m_reason = reason;
    emit changed();
}

} // namespace tavix
