/*
 * Turns panel records into what the player screen is opened with: a title, a stream address built
 * from the login, a live flag and any subtitles. Films and episodes yield nothing when the record
 * carries no id, so callers must check the result before opening the player.
 */
#include "screens/player/playable.h"

#include "screens/player/player_screen.h"
#include <QCoreApplication>

namespace tavix {

namespace {

// Films and episodes that name no container are served as MP4.
QString containerOf(const PanelRecord &record)
{
    // A missing extension and an empty one end the same way: "mkv" stays "mkv", while either of
    // those gives "mp4".
    const QString extension = textOr(record, {"container_extension"}, QString());
    return extension.isEmpty() ? QStringLiteral("mp4") : extension;
}

} // namespace

QVariantMap Playable::arguments() const
{
    return PlayerScreenState::arguments(title, address, live, subtitles);
}

Playable Playable::liveChannel(const TavixCredentials &credentials, const PanelRecord &channel)
{
    return {shownTextOr(channel, {"name"}, QCoreApplication::translate("Player", "Live TV")),
            credentials.liveStreamUri(channel.member("stream_id").textForm()), true, {}};
}

Playable Playable::catchup(const TavixCredentials &credentials, const PanelRecord &channel,
                           const QString &title, int durationMinutes, const QString &startText)
{
    // Not live, although it comes from a channel: the stream is a recording of fixed length. The
    // start text goes into the address as the caller formatted it.
    return {title,
            credentials.catchupUri(channel.member("stream_id").textForm(), durationMinutes,
                                   startText),
            false, {}};
}

QString Playable::filmId(const PanelRecord &item)
{
    return textOr(item, {"stream_id"}, QString());
}

std::optional<Playable> Playable::film(const TavixCredentials &credentials, const PanelRecord &item,
                                       QList<ProviderSubtitle> subtitles)
{
    // Checked before the address is built, since the id is part of it.
    const QString id = filmId(item);
    if (id.isEmpty())
        return std::nullopt;
    const QString fallback = QCoreApplication::translate("Player", "TAVIX");
    return Playable{shownTextOr(item, {"name", "title"}, fallback),
                    credentials.movieUri(id, containerOf(item)), false, std::move(subtitles)};
}

std::optional<Playable> Playable::episode(const TavixCredentials &credentials,
                                          const PanelRecord &episode,
                                          QList<ProviderSubtitle> subtitles)
{
    // Episodes are looked up by "id" first and "stream_id" second, and titled by "title" before
    // "name", the reverse of a film's order.
    const QString id = textOr(episode, {"id", "stream_id"}, QString());
    if (id.isEmpty())
        return std::nullopt;
    const QString fallback = QCoreApplication::translate("Player", "Episode");
    return Playable{shownTextOr(episode, {"title", "name"}, fallback),
                    credentials.seriesUri(id, containerOf(episode)), false, std::move(subtitles)};
}

} // namespace tavix
