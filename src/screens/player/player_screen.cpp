#include "screens/player/player_screen.h"

#include "screens/player/player_opener.h"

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
}

// The player is a child and goes with the screen: playback stops at once, and libmpv is freed
// as soon as the view's render context has let go of it.
PlayerScreenState::~PlayerScreenState() = default;

QVariantMap PlayerScreenState::arguments(const QString &title, const QUrl &address, bool live,
                                         const QList<ProviderSubtitle> &subtitles)
{
    QVariantList list;
    for (const ProviderSubtitle &subtitle : subtitles)
        list.append(QVariantMap{{QStringLiteral("url"), subtitle.url},
                                {QStringLiteral("label"), subtitle.label}});
    return {{QStringLiteral("title"), title},
            {QStringLiteral("address"), address},
            {QStringLiteral("live"), live},
            {QStringLiteral("subtitles"), list}};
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
                              const QVariant &subtitles)
{
    start(title, address, live, subtitlesFrom(subtitles));
}

void PlayerScreenState::start(const QString &title, const QUrl &address, bool live,
                              const QList<ProviderSubtitle> &subtitles)
{
    m_title = title;
    m_live = live;
    m_subtitles = subtitles;
    // The player carries requests out in order, so the subtitle applies to this stream.
    m_player->open(address.toString(QUrl::FullyEncoded));
    if (!m_subtitles.isEmpty())
        m_player->addSubtitle(m_subtitles.first().url, m_subtitles.first().label);
    emit started();
}

void PlayerScreenState::switchChannel(const QString &title, const QUrl &address)
{
    m_title = title;
    m_player->open(address.toString(QUrl::FullyEncoded));
    emit started();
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
