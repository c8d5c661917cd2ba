#pragma once

#include "core/panel_records.h"
#include "player/mpv_player.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <vector>

namespace tavix {

// What plays now, as the desktop's media controls see it. Whatever plays a stream for the user
// shows itself here with its player; the source shown last is the current one (a player screen
// over the live preview), and when it is withdrawn or destroyed the one before it is current
// again. Holds names and pictures only: never an address, so nothing here can leak a password.
class NowPlaying : public QObject
{
    Q_OBJECT
public:
    struct Track
    {
        // A channel, film or episode name, as shown.
        QString title;
        // The logo or poster; kept only when it is an absolute http(s) address.
        QUrl art;
        bool live = false;
        // Live: the channel, for the programme on air.
        PanelRecord channel;
    };

    // What the desktop may ask of a source beyond its player's own controls.
    struct Controls
    {
        // Another channel delta steps away; false when there was none to go to.
        std::function<bool(int delta)> step;
        // Whether step() has somewhere else to go now.
        std::function<bool()> canStep;
        // Ends playback in this source.
        std::function<void()> stop;
    };

    // The programme on air on a live channel; empty when it is not known.
    using OnAir = std::function<QString(const PanelRecord &channel)>;

    static NowPlaying *instance();

    // Makes owner's source current (again), with its player, track and controls. A source is
    // forgotten when its owner is destroyed.
    void show(QObject *owner, MpvPlayer *player, Track track, Controls controls = {});
    // Another track in the same source (a channel step); the source keeps its place.
    void update(QObject *owner, Track track);
    void withdraw(QObject *owner);

    bool active() const { return current() != nullptr; }
    MpvPlayer *player() const;
    // The current track; a default one when nothing plays.
    const Track &track() const;
    // A number that changes with every new track, for the desktop's track id.
    quint64 trackNumber() const { return m_trackNumber; }
    bool canStep() const;
    bool step(int delta);
    bool canStop() const;
    // Ends playback in the current source and withdraws it.
    void stop();

    // Where the programme on air comes from; nothing by default.
    void setOnAir(OnAir lookup);
    // The programme on air on the current live channel, through the lookup.
    QString onAir() const;
    // The lookup's answers may have changed (a new guide, the hour turned): asks again.
    void onAirChanged();

signals:
    // The current source, its track or what it can do changed.
    void changed();

private:
    struct Source
    {
        QPointer<QObject> owner;
        QPointer<MpvPlayer> player;
        Track track;
        Controls controls;
    };

    NowPlaying() = default;
    const Source *current() const;
    void forget(QObject *owner);

    std::vector<Source> m_sources; // the current one last
    quint64 m_trackNumber = 0;
    OnAir m_onAir;
    QString m_lastOnAir;
};

} // namespace tavix
