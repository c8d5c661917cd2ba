#include "screens/common/playback_failure.h"

namespace tavix {

PlaybackFailure::PlaybackFailure(MpvPlayer *player, QObject *parent)
    : QObject(parent), m_player(player)
{
    connect(player, &MpvPlayer::failed, this, [this](const QString &reason) {
        if (!m_shown || m_shown())
            set(reason);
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
    return m_player && m_player->connection() == MpvPlayer::Connection::Unreachable &&
           !m_text.isEmpty();
}

void PlaybackFailure::retry()
{
    if (m_player)
        m_player->retry();
}

void PlaybackFailure::clear()
{
    set(QString());
}

void PlaybackFailure::set(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit changed();
}

} // namespace tavix
