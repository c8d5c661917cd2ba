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
