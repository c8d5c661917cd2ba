#include "screens/live_tv/live_preview.h"

#include "services/recordings_folder.h"

#include "screens/live_tv/channel_zapper.h"
#include "screens/live_tv/on_air_guide.h"
#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/live_guide.h"
#include "screens/common/player_opener.h"
#include "player/now_playing.h"
#include "services/app_settings.h"
#include "services/translation.h"

#include <QTimer>

namespace tavix {

namespace {

// A stop that the player never confirms must not keep the user from playing anything.
constexpr int stopWaitLimitMs = 10000;

} // namespace

LivePreview::LivePreview(ChannelModel *channels, LiveGuide *guide, QObject *parent)
    : QObject(parent), m_channels(channels), m_guide(guide), m_player(new MpvPlayer(this)),
      m_failure(m_player), m_recorder(new Recorder(m_player, this))
{
    // With no channel selected (or a nameless one) the title is ours, in the language in force.
    connect(Translation::instance(), &Translation::changed, this, &LivePreview::titleChanged);
    // Only the channel in the preview is reported; a player screen on top plays elsewhere.
    m_failure.setShown([this] { return hasSelection() && !covered(); });
    connect(&m_failure, &PlaybackFailure::changed, this, &LivePreview::errorChanged);
    connect(&m_failure, &PlaybackFailure::changed, this, &LivePreview::announceConnection);
    connect(&m_failure, &PlaybackFailure::connectionChanged, this,
            &LivePreview::announceConnection);
    // A confirmed stop answers every wait for it or an earlier one; a stop that is never
    // confirmed holds up its own wait alone, until that wait's time limit.
    connect(m_player, &MpvPlayer::stopped, this, [this] {
        const quint64 confirmed = m_player->confirmedStop();
        std::erase_if(m_stopWaiters, [confirmed](const auto &waiter) {
            if (waiter.first > confirmed)
                return false;
            waiter.second->finish();
            return true;
        });
    });
    connect(m_channels, &ChannelModel::selectedRowMoved, this,
            &LivePreview::selectedRowChanged);
}

void LivePreview::setContext(AreaContext *context)
{
    if (m_opener)
        m_opener->clearBackground(this);
    if (m_nowPlaying)
        m_nowPlaying->withdraw(this);
    m_context = context;
    m_opener = context ? context->opener() : nullptr;
    m_nowPlaying = context ? context->nowPlaying() : nullptr;
    // The preview falls silent while a player screen is open and plays again after it.
    if (m_opener)
        m_opener->setBackground(
            this, {[this] { return stop(); },
                   [this] {
                       if (hasSelection())
                           preview(m_selected, m_channels->selectedIndex(), m_wantsStream);
                   },
                   [this] { silence(); }});
}

// The player is a child: it falls silent at once and frees libmpv once the view lets go.
LivePreview::~LivePreview()
{
    if (m_nowPlaying)
        m_nowPlaying->withdraw(this);
    if (m_opener)
        m_opener->clearBackground(this);
    for (const auto &waiter : std::exchange(m_stopWaiters, {}))
        waiter.second->finish();
}

LivePreview::Shown LivePreview::shown() const
{
    return {hasSelection(), title(), m_videoMade, playing()};
}

void LivePreview::announce(const Shown &before)
{
    if (before.hasSelection != hasSelection())
        emit hasSelectionChanged();
    if (before.title != title())
        emit titleChanged();
    if (before.videoMade != m_videoMade)
        emit videoMadeChanged();
    if (before.playing != playing())
        emit playingChanged();
    announceConnection();
}

void LivePreview::announceConnection()
{
    if (std::exchange(m_shownReconnecting, reconnecting()) != m_shownReconnecting)
        emit reconnectingChanged();
    if (std::exchange(m_shownCanRetry, canRetry()) != m_shownCanRetry)
        emit canRetryChanged();
}

QString LivePreview::title() const
{
    return hasSelection() ? shownTextOr(m_selected, {"name"}, tr("Live preview"))
                          : tr("Live preview");
}

int LivePreview::selectedRow() const
{
    return m_channels->selectedRow();
}

void LivePreview::select(const PanelRecord &channel, int listIndex)
{
    const Shown before = shown();
    m_selected = channel;
    m_guide->setChannel(channel);
    m_failure.clear();
    m_channels->setSelected(channel, listIndex);
    announce(before);
}

void LivePreview::clear()
{
    const Shown before = shown();
    m_wantsStream = false;
    announce(before);
    if (m_nowPlaying)
        m_nowPlaying->withdraw(this);
    select({}, -1);
    stop();
}

void LivePreview::silence()
{
    const Shown before = shown();
    m_wantsStream = false;
    announce(before);
    if (m_nowPlaying)
        m_nowPlaying->withdraw(this);
    stop();
}

void LivePreview::showNowPlaying()
{
    if (!m_nowPlaying)
        return;
    const QUrl logo = webImageAddress(textOr(m_selected, {"stream_icon"}, QString()));
    m_nowPlaying->show(
        this, m_player, {title(), logo, true, m_selected},
        {[this](int delta) { return stepChannel(delta); },
         [this] { return m_channels->selectedRow() >= 0 && m_channels->rowCount() > 1; },
         [this] { silence(); }});
}

bool LivePreview::stepChannel(int delta)
{
    const int rows = m_channels->rowCount();
    const int row = m_channels->selectedRow();
    if (rows == 0 || row < 0)
        return false;
    playRow(((row + delta) % rows + rows) % rows);
    return true;
}

void LivePreview::preview(const PanelRecord &channel, int listIndex, bool play)
{
    if (!m_context || !m_context->session() || channel.isMissing())
        return;
    if (m_recorder->recording() &&
        channel.member("stream_id").textForm() != m_selected.member("stream_id").textForm()) {
        m_pendingSwitch = Pending{channel, listIndex, play};
        emit stopRecordingAsked();
        return;
    }
    const bool wasWanted = m_wantsStream;
    const Shown before = shown();
    m_wantsStream = play || Settings::instance()->autoplay();
    announce(before);
    select(channel, listIndex);

    if (m_wantsStream) {
        openStream();
    } else if (wasWanted && !covered()) {
        // The last channel's stream goes; this one waits to be asked for.
        if (m_nowPlaying)
            m_nowPlaying->withdraw(this);
        stop();
    }
    m_guide->load();
}

void LivePreview::openStream()
{
    if (!m_videoMade) {
        m_videoMade = true;
        emit videoMadeChanged();
    }
    // The player supersedes: quick zapping connects only to the channel chosen last. While a
    // player screen is open its stream is the only one.
    if (!covered()) {
        m_player->open(Playable::liveChannel(m_context->session()->credentials(), m_selected)
                           .address.toString(QUrl::FullyEncoded),
                       MpvPlayer::Recovery::Reopen, MpvPlayer::Buffering::TimeShift);
        showNowPlaying();
    }
}

void LivePreview::play()
{
    // The channel and its guide stay as they are; only its stream starts.
    if (!hasSelection() || playing() || !m_context || !m_context->session())
        return;
    const Shown before = shown();
    m_wantsStream = true;
    announce(before);
    openStream();
}

QFuture<void> LivePreview::stop()
{
    auto waiter = std::make_shared<QPromise<void>>();
    QFuture<void> stopped = waiter->future();
    waiter->start();
    if (!m_player->core()) {
        waiter->finish();
        return stopped;
    }
    m_stopWaiters.emplace_back(m_player->stop(), waiter);
    QTimer::singleShot(stopWaitLimitMs, this, [this, waiter] {
        if (waiter->future().isFinished())
            return;
        waiter->finish();
        std::erase_if(m_stopWaiters, [&](const auto &w) { return w.second == waiter; });
    });
    return stopped;
}

void LivePreview::fullScreen()
{
    if (!hasSelection() || !m_context || !m_context->session() || !m_opener || covered())
        return;
    // The preview's stream closes for the player screen's: its recording ends here.
    m_recorder->stop();
    const PanelRecord channel = m_selected;
    const TavixCredentials &credentials = m_context->session()->credentials();
    // Asked for full-window, the channel plays in the preview too once back.
    const Shown before = shown();
    m_wantsStream = true;
    announce(before);

    // Channel up/down walks the list as the user sees it now; a channel no longer in it is
    // the only one.
    ChannelZapper *zapper;
    if (m_channels->selectedRow() >= 0)
        zapper = new ChannelZapper(credentials, m_channels->list(),
                                   m_channels->visible(), m_channels->selectedRow(), this);
    else
        zapper = new ChannelZapper(credentials, ChannelList::make({channel}), {0}, 0, this);
    zapper->setStartOver([guide = QPointer<LiveGuide>(m_guide)](const PanelRecord &record) {
        return guide ? guide->startOverOf(record) : std::nullopt;
    });
    zapper->setGuides(m_guides);

    // Back from full screen, the preview shows the channel the player showed last.
    m_opener->open(Playable::liveChannel(credentials, channel), zapper, this, [this, zapper] {
        const PanelRecord last = zapper->current();
        if (!last.isMissing())
            select(last, zapper->list() == m_channels->list() ? zapper->currentListIndex() : -1);
        zapper->deleteLater();
    });
}

void LivePreview::setOnAirGuide(OnAirGuide *guides)
{
    m_guides = guides;
}

void LivePreview::previewRow(int row)
{
    preview(m_channels->record(row), m_channels->visibleIndex(row));
}

void LivePreview::playRow(int row)
{
    preview(m_channels->record(row), m_channels->visibleIndex(row), true);
}

void LivePreview::previewRowFullScreen(int row)
{
    const PanelRecord channel = m_channels->record(row);
    if (channel.isMissing() || covered())
        return;
    // Straight to full screen: the preview does not open the stream first; it plays, with its
    // guide, once the player has closed.
    select(channel, m_channels->visibleIndex(row));
    fullScreen();
}

void LivePreview::record()
{
    if (!hasSelection() || !m_wantsStream || covered() || m_recorder->recording())
        return;
    QString programme;
    QDateTime stopAt;
    const GuideService *guide = m_context ? m_context->guide() : nullptr;
    if (guide && guide->guide()) {
        const ProgrammeGuide &whole = *guide->guide();
        const int channel = guideChannelOf(whole, m_selected);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        if (const GuideEntry *onAir = channel >= 0 ? whole.onAir(channel, now) : nullptr) {
            programme = whole.title(*onAir);
            stopAt = QDateTime::fromSecsSinceEpoch(onAir->stop(), Qt::UTC);
        }
    }
    m_recorder->start(recordingsFolder(), title(), programme, stopAt);
}

void LivePreview::stopRecordingAndSwitch()
{
    m_recorder->stop();
    if (const auto pending = std::exchange(m_pendingSwitch, std::nullopt))
        preview(pending->channel, pending->listIndex, pending->play);
}

} // namespace tavix
