#pragma once

#include "player/mpv_player.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace tavix {

// Why the stream a player was asked for does not play, in the player's own words (never the
// address, which carries the password), in the language in force. The preview and the player
// screen both show it: set when the player reports a failure, gone once a stream has loaded again or the owner moves on
// to another stream. Beside it, whether the player is bringing a dropped stream back
// ("Reconnecting…" over the picture) and whether it gave up, when the owner offers Retry.
class PlaybackFailure : public QObject
{
    Q_OBJECT
public:
    explicit PlaybackFailure(MpvPlayer *player, QObject *parent = nullptr);

    QString text() const { return m_reason.toString(); }
    bool reconnecting() const;
    // The player gave the stream up; retry() opens it again.
    bool canRetry() const;
    void retry();
    void clear();
    // Whether a failure is the owner's to show when it comes; by default always (the preview
    // says nothing while a player screen plays over it).
    void setShown(std::function<bool()> shown) { m_shown = std::move(shown); }

signals:
    void changed();
    void connectionChanged();

private:
    void set(const Wording &reason);

    QPointer<MpvPlayer> m_player;
    Wording m_reason;
    std::function<bool()> m_shown;
};

} // namespace tavix
