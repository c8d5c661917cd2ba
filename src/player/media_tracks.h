#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace tavix {

// One selectable track as the player reports it. The identifier is libmpv's track id in decimal,
// or one of the pseudo-tracks "auto" (libmpv chooses) and "no" (none).
struct MediaTrack
{
    QString id;
    QString title;    // empty when the stream names none
    QString language; // empty when the stream names none

    bool operator==(const MediaTrack &) const = default;
};

// The tracks of the open stream by kind, each list led by the pseudo-tracks "auto" and "no".
struct TrackList
{
    QList<MediaTrack> video;
    QList<MediaTrack> audio;
    QList<MediaTrack> subtitle;

    // What a player reports before libmpv has said anything: the pseudo-tracks alone.
    static TrackList initial()
    {
        const QList<MediaTrack> pseudo{{QStringLiteral("auto"), {}, {}},
                                       {QStringLiteral("no"), {}, {}}};
        return TrackList{pseudo, pseudo, pseudo};
    }

    bool operator==(const TrackList &) const = default;
};

} // namespace tavix

Q_DECLARE_METATYPE(tavix::TrackList)
