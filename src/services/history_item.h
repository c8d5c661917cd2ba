#pragma once

#include <QString>

namespace tavix {

// What the playback history knows a film or an episode by (PlaybackHistory's item key), with
// what the "Continue watching" row shows of it and needs to play it again. An empty key keeps
// no place: live channels and catch-ups.
struct HistoryItem
{
    QString key;
    QString poster;
    QString container;
    // The category_id of the film, or of an episode's series: the parental lock keeps the items of
    // locked categories out of "Continue watching". Empty where it is not known.
    QString category{};

    bool operator==(const HistoryItem &) const = default;
};

} // namespace tavix
