#include "screens/player/player_screen.h"

#include "screens/common/player_opener.h"
#include "services/app_settings.h"
#include "services/playback_history.h"
#include "services/recordings_folder.h"
#include "ui/navigator.h"
#include "ui/time_text.h"

#include <limits>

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

// How near the kept place a resume's seek must land, and how far the position must jump there,
// for the screen to say it resumed: watching up to the place is no resume.
constexpr double resumeLanding = 3;
constexpr double resumeJump = 5;

} // namespace

PlayerScreenState::PlayerScreenState(QObject *parent)
    : QObject(parent), m_player(new MpvPlayer(this)), m_failure(m_player),
      m_recorder(new Recorder(m_player, this))
{
    // A scheduled recording starts as soon as its channel plays.
    connect(m_player, &MpvPlayer::fileLoaded, this, [this] {
        if (m_recordOrder.until > QDateTime::currentSecsSinceEpoch() && !m_recorder->recording())
            record();
        m_recordOrder = {};
    });
    connect(&m_failure, &PlaybackFailure::changed, this, &PlayerScreenState::failureChanged);
    // Each told when it changes, alone.
    const auto announceConnection = [this] {
        if (std::exchange(m_shownReconnecting, reconnecting()) != m_shownReconnecting)
            emit reconnectingChanged();
        if (std::exchange(m_shownCanRetry, canRetry()) != m_shownCanRetry)
            emit canRetryChanged();
    };
    connect(&m_failure, &PlaybackFailure::changed, this, announceConnection);
    connect(&m_failure, &PlaybackFailure::connectionChanged, this, announceConnection);
    // Whatever plays behind this screen waits until this player's stream is closed for good.
    if (m_player->core())
        PlayerOpener::instance()->watchScreenStream(m_player->core()->released());
    // Before the first update the menus use what the player holds now.
    m_tracks = m_player->trackList();
    connect(m_player, &MpvPlayer::trackListChanged, this, [this](const TrackList &tracks) {
        m_tracks = tracks;
        applyChoices();
    });
    connect(m_player, &MpvPlayer::fileLoaded, this, [this] {
        m_fileLoaded = true;
        applyChoices();
    });

    // The programme on air turns over on the minute at the earliest.
    m_startOverTimer.setInterval(30000);
    connect(&m_startOverTimer, &QTimer::timeout, this, &PlayerScreenState::updateStartProgrammeOver);
    connect(this, &PlayerScreenState::started, this, &PlayerScreenState::updateStartProgrammeOver);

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
    // The kept place is reached: by the resume's seek (a jump that lands on it), which is then
    // said, or by watching up to it on a stream that could not seek, which is not.
    connect(m_player, &MpvPlayer::positionChanged, this,
            [this, last = 0.0]() mutable {
                const double position = m_player->position();
                const double before = std::exchange(last, position);
                if (!m_resumeTarget || position < *m_resumeTarget - resumeLanding)
                    return;
                const double target = *std::exchange(m_resumeTarget, std::nullopt);
                if (position - before > resumeJump && position < target + resumeLanding)
                    setResumedAt(TimeText::clock(target));
            });
}

// The player is a child and goes with the screen: playback stops at once, and libmpv is freed
// as soon as the view's render context has let go of it. The place it reached is kept first.
PlayerScreenState::~PlayerScreenState()
{
    NowPlaying::instance()->withdraw(this);
    keepPlace();
}

void PlayerScreenState::start(const Playable &playable, Zapper *zapper)
{
    m_playable = playable;
    if (m_playable.live)
        m_recordOrder = PlayerOpener::instance()->takeRecordOrder();
    // Live channels and catch-ups keep no place; only a live channel steps through a list.
    if (m_playable.live)
        m_playable.history = {};
    if (m_zapper)
        disconnect(m_zapper, nullptr, this, nullptr);
    m_zapper = m_playable.live ? zapper : nullptr;
    if (m_zapper)
        connect(m_zapper, &Zapper::onAirChanged, this, &PlayerScreenState::onAirLineChanged);
    // With the switch off, provider subtitles are neither loaded nor offered.
    m_subtitles =
        Settings::instance()->subtitles() ? m_playable.subtitles : QList<ProviderSubtitle>{};
    // The player carries requests out in order, so the subtitle and the seek apply to this
    // stream. A live channel that drops is reopened; a film or an episode where it had got to.
    m_player->open(m_playable.address.toString(QUrl::FullyEncoded),
                   m_playable.live ? MpvPlayer::Recovery::Reopen
                                   : MpvPlayer::Recovery::AtPosition,
                   m_playable.live ? MpvPlayer::Buffering::TimeShift
                                   : MpvPlayer::Buffering::Normal);
    if (!m_subtitles.isEmpty())
        m_player->addSubtitle(m_subtitles.first().url, m_subtitles.first().label);
    recallChoices();
    emit started();
    // The desktop's controls act on this screen while it is open; Stop leaves it, and what
    // played behind it stays silent.
    NowPlaying::instance()->show(
        this, m_player, nowPlayingTrack(),
        {[this](int delta) { return stepChannel(delta); },
         [this] { return m_zapper && m_zapper->count() > 1; },
         [this] { close(true); }});

    const QString key = m_playable.history.key;
    if (key.isEmpty() || !Settings::instance()->resume())
        return;
    m_keepPlaceTimer.start();
    // Until the history answers, nothing played here is kept over the place it may hold.
    m_resumeTarget = std::numeric_limits<double>::infinity();
    deliver(PlaybackHistory::instance()->position(key), this,
            [this](const std::optional<PlaybackPosition> &kept) {
                m_resumeTarget.reset();
                if (m_startedOver || !kept || kept->watched ||
                    kept->position < PlaybackHistory::minimumPosition)
                    return;
                m_resumeTarget = kept->position;
                m_player->seek(kept->position, false);
            },
            [this](const TavixError &) { m_resumeTarget.reset(); });
}

void PlayerScreenState::close(bool silently)
{
    if (std::exchange(m_closing, true))
        return;
    if (silently)
        PlayerOpener::instance()->keepBackgroundSilent();
    Navigator::instance()->pop();
}

void PlayerScreenState::startOver()
{
    if (m_resumedAt.isEmpty())
        return;
    m_player->seek(0, false);
    m_startedOver = true;
    m_resumeTarget.reset();
    setResumedAt(QString());
}

void PlayerScreenState::updateStartProgrammeOver()
{
    const bool can = m_playable.live && m_zapper && m_zapper->startOver().has_value();
    if (m_playable.live && m_zapper)
        m_startOverTimer.start();
    else
        m_startOverTimer.stop();
    if (std::exchange(m_canStartProgrammeOver, can) != can)
        emit canStartProgrammeOverChanged();
}

void PlayerScreenState::startProgrammeOver()
{
    if (!m_playable.live || !m_zapper)
        return;
    std::optional<Playable> catchup = m_zapper->startOver();
    if (!catchup)
        return;
    // The same player takes the recording: the live stream is closed before it opens.
    m_playable = std::move(*catchup);
    m_player->open(m_playable.address.toString(QUrl::FullyEncoded),
                   MpvPlayer::Recovery::AtPosition, MpvPlayer::Buffering::Normal);
    emit started();
    NowPlaying::instance()->update(this, nowPlayingTrack());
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
    const HistoryItem &item = m_playable.history;
    if (item.key.isEmpty() || !m_player->loaded() || !Settings::instance()->resume())
        return;
    const double position = m_player->position();
    if (m_startedOver && position < PlaybackHistory::minimumPosition) {
        // Started over and left early: the next opening starts from the beginning too.
        (void)PlaybackHistory::instance()->forget(item.key);
        return;
    }
    // Short of the kept place (the seek still on its way, or a stream that cannot seek) the
    // place kept stays.
    if (m_resumeTarget && position < *m_resumeTarget)
        return;
    (void)PlaybackHistory::instance()->record({item.key, position, m_player->duration(),
                                               m_playable.title, item.poster, item.container,
                                               false, 0, item.category});
}

bool PlayerScreenState::stepChannel(int delta)
{
    if (!m_playable.live || !m_zapper)
        return false;
    if (m_recorder->recording()) {
        emit stopRecordingAsked(delta);
        return false;
    }
    Playable next = m_zapper->step(delta);
    if (next.address.isEmpty())
        return false;
    // The new stream supersedes the old one in this screen's player.
    m_playable = std::move(next);
    m_player->open(m_playable.address.toString(QUrl::FullyEncoded), MpvPlayer::Recovery::Reopen,
                   MpvPlayer::Buffering::TimeShift);
    recallChoices();
    emit started();
    NowPlaying::instance()->update(this, nowPlayingTrack());
    emit channelStepped(m_playable.title);
    return true;
}

NowPlaying::Track PlayerScreenState::nowPlayingTrack() const
{
    NowPlaying::Track track{m_playable.title, {}, m_playable.live, {}};
    if (m_playable.live && m_zapper) {
        track.channel = m_zapper->current();
        track.art = webImageAddress(textOr(track.channel, {"stream_icon"}, QString()));
    } else if (!m_playable.live) {
        track.art = webImageAddress(m_playable.history.poster);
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

    // The user's choice wins over one kept from before, and is kept by its language: track
    // numbers differ from file to file of a series and from day to day on a channel.
    m_choicesDue = false;
    const QString key = m_playable.choicesKey;
    if (key.isEmpty() || item.action != PlayerMenuItem::Action::SelectTrack)
        return;
    QString language;
    if (!audio && item.trackId == u"no") {
        language = QStringLiteral("no");
    } else {
        const QList<MediaTrack> &tracks = audio ? m_tracks.audio : m_tracks.subtitle;
        for (const MediaTrack &track : tracks)
            if (track.id == item.trackId)
                language = track.language;
        // "Auto", or a track that names no language: nothing to find it by next time.
    }
    const TrackChoices choices;
    (void)(audio ? choices.rememberAudio(key, language) : choices.rememberSubtitle(key, language));
}

void PlayerScreenState::recallChoices()
{
    m_choices.reset();
    m_fileLoaded = false;
    m_choicesDue = !m_playable.choicesKey.isEmpty();
    if (!m_choicesDue) {
        m_choicesRead.invalidate();
        return;
    }
    deliverLatest(
        TrackChoices().read(m_playable.choicesKey), this, m_choicesRead,
        [this](const TrackChoices::Choice &choice) {
            m_choices = choice;
            applyChoices();
        },
        [this](const TavixError &) { m_choicesDue = false; });
}

void PlayerScreenState::applyChoices()
{
    if (!m_choicesDue || !m_choices || !m_fileLoaded)
        return;
    // The pseudo-tracks alone until libmpv has listed the file's own.
    if (m_tracks.audio.size() <= 2 && m_tracks.subtitle.size() <= 2)
        return;
    m_choicesDue = false;
    auto pick = [](const QList<MediaTrack> &tracks, const QString &language) {
        for (const MediaTrack &track : tracks)
            if (TrackChoices::sameLanguage(track.language, language))
                return track.id;
        return QString();
    };
    if (const QString id = pick(m_tracks.audio, m_choices->audio);
        !id.isEmpty() && id != m_player->audioId())
        m_player->selectAudio(id);
    const QString subtitle = m_choices->subtitle == u"no"
                                 ? QStringLiteral("no")
                                 : pick(m_tracks.subtitle, m_choices->subtitle);
    if (!subtitle.isEmpty() && subtitle != m_player->subtitleId())
        m_player->selectSubtitle(subtitle);
}

void PlayerScreenState::record()
{
    if (!m_playable.live || m_recorder->recording())
        return;
    QString programme = m_recordOrder.title;
    QDateTime stopAt;
    if (m_recordOrder.until > 0)
        stopAt = QDateTime::fromSecsSinceEpoch(m_recordOrder.until, Qt::UTC);
    // The programme on air, when the guide knows the channel: the recording ends with it.
    const GuideService *guide = PlayerOpener::instance()->guide();
    if (programme.isEmpty() && m_zapper && guide && guide->guide()) {
        const ProgrammeGuide &whole = *guide->guide();
        const int channel = guideChannelOf(whole, m_zapper->current());
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        if (const GuideEntry *onAir = channel >= 0 ? whole.onAir(channel, now) : nullptr) {
            programme = whole.title(*onAir);
            stopAt = QDateTime::fromSecsSinceEpoch(onAir->stop(), Qt::UTC);
        }
    }
    m_recorder->start(recordingsFolder(), m_playable.title, programme, stopAt);
}

void PlayerScreenState::stopRecordingAndStep(int delta)
{
    m_recorder->stop();
    stepChannel(delta);
}

} // namespace tavix
