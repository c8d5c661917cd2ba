#pragma once

#include "core/async.h"

#include <QString>

namespace tavix {

// The audio and subtitle languages a subscriber chose in the player's menus, per channel and
// per series, kept in the preference store so that the next time it plays starts with them.
// A key names the subscriber and what plays (Playable::choicesKey); the languages are codes as
// the file names its tracks, and "no" for subtitles switched off.
class TrackChoices
{
public:
    struct Choice
    {
        QString audio;    // empty: none made
        QString subtitle; // empty: none made; "no": switched off
        bool operator==(const Choice &) const = default;
    };

    static QString channelKey(const QString &subscriberKey, const QString &streamId);
    static QString seriesKey(const QString &subscriberKey, const QString &seriesId);

    QFuture<Choice> read(const QString &key) const;
    // An empty language forgets the choice.
    QFuture<void> rememberAudio(const QString &key, const QString &language) const;
    QFuture<void> rememberSubtitle(const QString &key, const QString &language) const;

    // Whether a track's language is the one remembered: the same code, or another ISO 639
    // form of the same language ("bos" and "bs").
    static bool sameLanguage(const QString &a, const QString &b);
};

} // namespace tavix
