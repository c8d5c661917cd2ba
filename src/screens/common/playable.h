#pragma once

#include "core/panel_records.h"
#include "core/tavix_credentials.h"
#include "services/playback_history.h"
#include "services/provider_subtitles.h"

#include <QFuture>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavix {

// Something the player screen can play: a live channel, a catch-up of a guide listing, a film or
// an episode, each made from its panel record by the rules of its kind (which member is the id,
// the container when none is named, the title when the record has no name). The player screen
// takes it whole, as one value.
struct Playable
{
    Q_GADGET
    QML_VALUE_TYPE(playable)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool live MEMBER live)

public:
    QString title;
    QUrl address;
    bool live = false;
    QList<ProviderSubtitle> subtitles;
    // Films and episodes: how the playback history knows them.
    HistoryItem history;
    // Where audio and subtitle choices made while it plays are kept (TrackChoices): a live
    // channel's own, an episode's series'; empty for what keeps none.
    QString choicesKey;

    bool operator==(const Playable &) const = default;

    static Playable liveChannel(const TavixCredentials &credentials, const PanelRecord &channel);
    static Playable catchup(const TavixCredentials &credentials, const PanelRecord &channel,
                            const QString &title, int durationMinutes, const QString &startText);
    // The same at the address the channel's panel serves catch-up at (its /timeshift/ path or
    // its timeshift.php), found once per panel: for PlayerOpener::openPrepared, which asks only
    // once the stream playing has let go of the connection.
    static QFuture<Playable> servedCatchup(const TavixCredentials &credentials,
                                           const PanelRecord &channel, const QString &title,
                                           int durationMinutes, const QString &startText);
    // Nothing for a record without an id.
    static std::optional<Playable> film(const TavixCredentials &credentials, const PanelRecord &item,
                                        QList<ProviderSubtitle> subtitles = {});
    static std::optional<Playable> episode(const TavixCredentials &credentials,
                                           const PanelRecord &episode,
                                           QList<ProviderSubtitle> subtitles = {});

    // The id a film is played and its details are asked for by; empty when it has none.
    static QString filmId(const PanelRecord &item);
    static QString episodeId(const PanelRecord &episode);

    // A film or an episode again from its place in the playback history; nothing for a key of
    // another kind.
    static std::optional<Playable> fromHistory(const TavixCredentials &credentials,
                                               const PlaybackPosition &kept);
};

} // namespace tavix
