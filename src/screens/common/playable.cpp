/*
 * Builds the values the player screen plays, from panel records or from a kept history entry. The
 * credentials form the addresses, and fallbacks fill in a missing title or container. Films and
 * episodes carry a history item whose key and container let fromHistory build their address again
 * later. A live channel carries a track choices key instead, and a catch-up carries neither.
 */
#include "screens/common/playable.h"

#include "core/async.h"
#include "services/catchup_address.h"
#include "services/track_choices.h"

#include <QCoreApplication>

namespace tavix {

namespace {

// Films and episodes that name no container are served as MP4.
QString containerOf(const PanelRecord &record)
{
    // The empty default lets one check below cover both a missing member and an empty one.
    const QString extension = textOr(record, {"container_extension"}, QString());
    return extension.isEmpty() ? QStringLiteral("mp4") : extension;
}

} // namespace

Playable Playable::liveChannel(const TavixCredentials &credentials, const PanelRecord &channel)
{
    // The same id goes into the address and, with the subscriber's key, into the choices key, so
    // track choices are kept per subscriber and channel.
    const QString id = channel.member("stream_id").textForm();
    return {shownTextOr(channel, {"name"}, QCoreApplication::translate("Player", "Live TV")),
            credentials.liveStreamUri(id), true, {}, {},
            TrackChoices::channelKey(credentials.subscriberKey(), id)};
}

Playable Playable::catchup(const TavixCredentials &credentials, const PanelRecord &channel,
                           const QString &title, int durationMinutes, const QString &startText)
{
    return {title,
            credentials.catchupUri(channel.member("stream_id").textForm(), durationMinutes,
                                   startText),
            false, {}, {}, {}};
}

QFuture<Playable> Playable::servedCatchup(const TavixCredentials &credentials,
                                          const PanelRecord &channel, const QString &title,
                                          int durationMinutes, const QString &startText)
{
    // Everything but the final address is settled now and captured by value, because the
    // credentials and the record are only references and may be gone when the answer arrives.
    const Playable pathForm = catchup(credentials, channel, title, durationMinutes, startText);
    return andThen(CatchupAddress::resolve(credentials, channel.member("stream_id").textForm(),
                                           durationMinutes, startText),
                   [pathForm](const QUrl &address) {
                       Playable playable = pathForm;
                       playable.address = address;
                       return playable;
                   });
}

QString Playable::filmId(const PanelRecord &item)
{
    return textOr(item, {"stream_id"}, QString());
}

std::optional<Playable> Playable::film(const TavixCredentials &credentials, const PanelRecord &item,
                                       QList<ProviderSubtitle> subtitles)
{
    const QString id = filmId(item);
    // Stops before an address or a history key is made from an empty id.
    if (id.isEmpty())
        return std::nullopt;
    const QString fallback = QCoreApplication::translate("Player", "TAVIX");
    const QString container = containerOf(item);
    // The history item keeps the container actually used: a film with stream_id 42 and no
    // container_extension gets the address for 42 as mp4, and "mp4" is stored with its key.
    return Playable{shownTextOr(item, {"name", "title"}, fallback),
                    credentials.movieUri(id, container), false, std::move(subtitles),
                    {PlaybackHistory::movieKey(id), textOr(item, {"stream_icon", "cover"}, QString()),
                     container, textOr(item, {"category_id"}, QString())},
                    {}};
}

QString Playable::episodeId(const PanelRecord &episode)
{
    // Episodes may be named by either member, while filmId reads stream_id alone.
    return textOr(episode, {"id", "stream_id"}, QString());
}

std::optional<Playable> Playable::episode(const TavixCredentials &credentials,
                                          const PanelRecord &episode,
                                          QList<ProviderSubtitle> subtitles)
{
    const QString id = episodeId(episode);
    if (id.isEmpty())
        return std::nullopt;
    const QString fallback = QCoreApplication::translate("Player", "Episode");
    const QString container = containerOf(episode);
    // The poster comes from the nested info record, not from the episode itself, and the history
    // item's category stays empty.
    return Playable{shownTextOr(episode, {"title", "name"}, fallback),
                    credentials.seriesUri(id, container), false, std::move(subtitles),
                    {PlaybackHistory::episodeKey(id),
                     textOr(episode.member("info"), {"movie_image", "cover_big"}, QString()),
                     container},
                    {}};
}

std::optional<Playable> Playable::fromHistory(const TavixCredentials &credentials,
                                              const PlaybackPosition &kept)
{
    // The item repeats the kept values unchanged, while the address needs a container: an entry
    // kept with an empty one plays as mp4, yet its item still holds the empty text.
    const HistoryItem item{kept.key, kept.poster, kept.container, kept.category};
    const QString container = kept.container.isEmpty() ? QStringLiteral("mp4") : kept.container;
    // The key alone decides the kind: it is tried as a film's first, then as an episode's, and one
    // that is neither gives nothing.
    if (const auto id = PlaybackHistory::movieIdOf(kept.key))
        return Playable{kept.title, credentials.movieUri(*id, container), false, {}, item, {}};
    if (const auto id = PlaybackHistory::episodeIdOf(kept.key))
        return Playable{kept.title, credentials.seriesUri(*id, container), false, {}, item, {}};
    return std::nullopt;
}

} // namespace tavix
