#include "screens/player/player_screen.h"

#include "screens/player/player_opener.h"
#include "services/app_settings.h"
#include "services/playback_history.h"
#include "ui/navigator.h"
#include "ui/time_text.h"

namespace tavix {

namespace {

QString trackLabel(const MediaTrack &track, const QString &numbered)
{
    if (!track.title.isEmpty())
        return track.title;
    if (!track.language.isEmpty())
        return track.language;
    return numbered.arg(track.id);
}

} // namespace

PlayerScreenState::PlayerScreenState(QObject *parent)
    : QObject(parent), m_player(new MpvPlayer(this))
{
    // Whatever plays behind this screen waits until this player's stream is closed for good.
    if (m_player->core())
        PlayerOpener::instance()->watchScreenStream(m_player->core()->released());
    // Before the first update the menus use what the player holds now.
    m_tracks = m_player->trackList();
    connect(m_player, &MpvPlayer::trackListChanged, this,
            [this](const TrackList &tracks) { m_tracks = tracks; });

    // The place is kept while playing and whenever playback pauses (the end of a film pauses
    // it too), so a kill loses at most the last few seconds.
    m_keepPlaceTimer.setInterval(keepPlaceIntervalMs);
    connect(&m_keepPlaceTimer, &QTimer::timeout, this, [this] {
        if (!m_player->paused())
            keepPlace();
    });
    connect(m_player, &MpvPlayer::pausedChanged, this, [this] {
        if (m_player->paused())
            keepPlace();
    });
}

// The player is a child and goes with the screen: playback stops at once, and libmpv is freed
// as soon as the view's render context has let go of it. The place it reached is kept first.
PlayerScreenState::~PlayerScreenState()
{
    NowPlaying::instance()->withdraw(this);
    keepPlace();
}

QVariantMap PlayerScreenState::arguments(const QString &title, const QUrl &address, bool live,
                                         const QList<ProviderSubtitle> &subtitles,
                                         const HistoryItem &item)
{
    QVariantList list;
    for (const ProviderSubtitle &subtitle : subtitles)
        list.append(QVariantMap{{QStringLiteral("url"), subtitle.url},
                                {QStringLiteral("label"), subtitle.label}});
    return {{QStringLiteral("title"), title},
            {QStringLiteral("address"), address},
            {QStringLiteral("live"), live},
            {QStringLiteral("subtitles"), list},
            {QStringLiteral("historyKey"), item.key},
            {QStringLiteral("poster"), item.poster},
            {QStringLiteral("container"), item.container}};
}

QList<ProviderSubtitle> PlayerScreenState::subtitlesFrom(const QVariant &value)
{
    QList<ProviderSubtitle> out;
    if (value.canConvert<QList<ProviderSubtitle>>() &&
        value.metaType() == QMetaType::fromType<QList<ProviderSubtitle>>())
        return value.value<QList<ProviderSubtitle>>();
    for (const QVariant &entry : value.toList()) {
        if (entry.metaType() == QMetaType::fromType<ProviderSubtitle>()) {
            out.append(entry.value<ProviderSubtitle>());
        } else {
            const QVariantMap map = entry.toMap();
            out.append({map.value(QStringLiteral("url")).toString(),
                        map.value(QStringLiteral("label")).toString()});
        }
    }
    return out;
}

void PlayerScreenState::start(const QString &title, const QUrl &address, bool live,
                              const QVariant &subtitles, const QString &historyKey,
                              const QString &poster, const QString &container)
{
    start(title, address, live, subtitlesFrom(subtitles), {historyKey, poster, container});
}

void PlayerScreenState::start(const QString &title, const QUrl &address, bool live,
                              const QList<ProviderSubtitle> &subtitles, const HistoryItem &item)
{
    m_title = title;
    m_live = live;
    m_item = live ? HistoryItem{} : item;
    // With the switch off, provider subtitles are neither loaded nor offered.
    m_subtitles = Settings::instance()->subtitles() ? subtitles : QList<ProviderSubtitle>{};
    // The player carries requests out in order, so the subtitle and the seek apply to this
    // stream.
    m_player->open(address.toString(QUrl::FullyEncoded));
    if (!m_subtitles.isEmpty())
        m_player->addSubtitle(m_subtitles.first().url, m_subtitles.first().label);
    emit started();
    // The desktop's controls act on this screen while it is open; Stop leaves it, and what
    // played behind it stays silent.
    NowPlaying::instance()->show(
        this, m_player, nowPlayingTrack(),
        {[this](int delta) { return stepChannel(delta); },
         [this] { return m_zapper && m_zapper->count() > 1; },
         [] { PlayerOpener::instance()->closeSilently(); }});

    if (m_item.key.isEmpty() || !Settings::instance()->resume())
        return;
    m_keepPlaceTimer.start();
    deliver(PlaybackHistory::instance()->position(m_item.key), this,
            [this](const std::optional<PlaybackPosition> &kept) {
                if (!kept || kept->watched || kept->position < PlaybackHistory::minimumPosition)
                    return;
                m_player->seek(kept->position, false);
                setResumedAt(TimeText::clock(kept->position));
            });
}

void PlayerScreenState::startOver()
{
    if (m_resumedAt.isEmpty())
        return;
    m_player->seek(0, false);
    m_startedOver = true;
    setResumedAt(QString());
}

void PlayerScreenState::setResumedAt(const QString &text)
{
    if (m_resumedAt == text)
        return;
    m_resumedAt = text;
    emit resumedAtChanged();
}

void PlayerScreenState::keepPlace()
{
    if (m_item.key.isEmpty() || !m_player->loaded() || !Settings::instance()->resume())
        return;
    const double position = m_player->position();
    if (m_startedOver && position < PlaybackHistory::minimumPosition) {
        // Started over and left early: the next opening starts from the beginning too.
        (void)PlaybackHistory::instance()->forget(m_item.key);
        return;
    }
    // Positions before the first half minute are dropped by the history itself, so a place
    // read while the resume's seek is still on its way is never kept.
    (void)PlaybackHistory::instance()->record({m_item.key, position, m_player->duration(),
                                               m_title, m_item.poster, m_item.container});
}

void PlayerScreenState::switchChannel(const QString &title, const QUrl &address)
{
    m_title = title;
    m_player->open(address.toString(QUrl::FullyEncoded));
    emit started();
    NowPlaying::instance()->update(this, nowPlayingTrack());
}

void PlayerScreenState::setZapper(ChannelZapper *zapper)
{
    if (m_zapper == zapper)
        return;
    m_zapper = zapper;
    emit zapperChanged();
}

bool PlayerScreenState::stepChannel(int delta)
{
    if (!m_live || !m_zapper)
        return false;
    const QVariantMap next = m_zapper->step(delta);
    const QUrl address = next.value(QStringLiteral("address")).toUrl();
    if (address.isEmpty())
        return false;
    const QString title = next.value(QStringLiteral("title")).toString();
    switchChannel(title, address);
    emit channelStepped(title);
    return true;
}

NowPlaying::Track PlayerScreenState::nowPlayingTrack() const
{
    NowPlaying::Track track{m_title, {}, m_live, {}};
    if (m_live && m_zapper) {
        track.channel = m_zapper->current();
        track.art = webImageAddress(textOr(track.channel, {"stream_icon"}, QString()));
    } else if (!m_live) {
        track.art = webImageAddress(m_item.poster);
    }
    return track;
}

QList<PlayerMenuItem> PlayerScreenState::audioMenu(const TrackList &tracks)
{
    QList<PlayerMenuItem> items{{tr("Auto audio"), PlayerMenuItem::Action::SelectTrack,
                                 QStringLiteral("auto"), {}}};
    for (const MediaTrack &track : tracks.audio)
        items.append({trackLabel(track, tr("Audio %1")),
                      PlayerMenuItem::Action::SelectTrack, track.id, {}});
    return items;
}

QList<PlayerMenuItem> PlayerScreenState::subtitleMenu(const TrackList &tracks,
                                                      const QList<ProviderSubtitle> &subtitles)
{
    QList<PlayerMenuItem> items{{tr("Subtitles off"),
                                 PlayerMenuItem::Action::SelectTrack, QStringLiteral("no"), {}}};
    for (const MediaTrack &track : tracks.subtitle)
        items.append({trackLabel(track, tr("Subtitle %1")),
                      PlayerMenuItem::Action::SelectTrack, track.id, {}});
    for (const ProviderSubtitle &subtitle : subtitles)
        items.append({subtitle.label, PlayerMenuItem::Action::LoadProviderSubtitle, {}, subtitle});
    return items;
}

QStringList PlayerScreenState::buildAudioMenu()
{
    m_audioMenu = audioMenu(m_tracks);
    QStringList labels;
    for (const PlayerMenuItem &item : std::as_const(m_audioMenu))
        labels.append(item.label);
    return labels;
}

QStringList PlayerScreenState::buildSubtitleMenu()
{
    m_subtitleMenu = subtitleMenu(m_tracks, m_subtitles);
    QStringList labels;
    for (const PlayerMenuItem &item : std::as_const(m_subtitleMenu))
        labels.append(item.label);
    return labels;
}

void PlayerScreenState::chooseAudio(int index)
{
    if (index >= 0 && index < m_audioMenu.size())
        apply(m_audioMenu.at(index), true);
}

void PlayerScreenState::chooseSubtitle(int index)
{
    if (index >= 0 && index < m_subtitleMenu.size())
        apply(m_subtitleMenu.at(index), false);
}

void PlayerScreenState::apply(const PlayerMenuItem &item, bool audio)
{
    if (item.action == PlayerMenuItem::Action::LoadProviderSubtitle)
        // Every choice loads the file again, as a further track.
        m_player->addSubtitle(item.subtitle.url, item.subtitle.label);
    else if (audio)
        m_player->selectAudio(item.trackId);
    else
        m_player->selectSubtitle(item.trackId);
}

} // namespace tavix
