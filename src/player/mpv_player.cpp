#include "player/mpv_player.h"

#include "player/media_engine.h"
#include "services/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMetaObject>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavix {

namespace {

enum Observed : quint64 {
    TrackListProperty = 1,
    SubTextProperty,
    PauseProperty,
    TimePosProperty,
    DurationProperty,
    VolumeProperty,
    MuteProperty,
    AidProperty,
    SidProperty,
    SeekableProperty,
    EofReachedProperty,
    CacheStateProperty,
};

QString nodeString(const mpv_node &node)
{
    return node.format == MPV_FORMAT_STRING ? QString::fromUtf8(node.u.string) : QString();
}

const mpv_node *mapMember(const mpv_node &map, const char *key)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i)
        if (qstrcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    return nullptr;
}

TrackList parseTrackList(const mpv_node &node)
{
    TrackList tracks = TrackList::initial();
    if (node.format != MPV_FORMAT_NODE_ARRAY)
        return tracks;
    for (int i = 0; i < node.u.list->num; ++i) {
        const mpv_node &entry = node.u.list->values[i];
        const mpv_node *id = mapMember(entry, "id");
        const mpv_node *type = mapMember(entry, "type");
        if (!id || id->format != MPV_FORMAT_INT64 || !type)
            continue;
        MediaTrack track;
        track.id = QString::number(id->u.int64);
        if (const mpv_node *title = mapMember(entry, "title"))
            track.title = nodeString(*title);
        if (const mpv_node *lang = mapMember(entry, "lang"))
            track.language = nodeString(*lang);
        const QString kind = nodeString(*type);
        if (kind == QLatin1String("video"))
            tracks.video.append(track);
        else if (kind == QLatin1String("audio"))
            tracks.audio.append(track);
        else if (kind == QLatin1String("sub"))
            tracks.subtitle.append(track);
    }
    return tracks;
}

template <typename T> void assign(T &field, const T &value, MpvPlayer *player, void (MpvPlayer::*signal)())
{
    if (field == value)
        return;
    field = value;
    (player->*signal)();
}

} // namespace

QByteArray MpvPlayer::hardwareDecoding()
{
    // The switch belongs to the window's thread; the options are also read elsewhere (libmpv's
    // check at start-up), where only their names count.
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return QByteArrayLiteral("auto");
    return Settings::instance()->hardware() ? QByteArrayLiteral("auto") : QByteArrayLiteral("no");
}

QByteArray MpvPlayer::languageOption(const QStringList &codes)
{
    // This libmpv compares track languages as written, and files name them in two letters
    // ("bs") or three ("bos", "bos" or "hbs"...): each code goes with every form of its language.
    QStringList forms;
    auto add = [&forms](const QString &code) {
        if (!code.isEmpty() && !forms.contains(code))
            forms.append(code);
    };
    for (const QString &code : codes) {
        add(code);
        const QLocale::Language language = QLocale::codeToLanguage(code);
        if (language == QLocale::AnyLanguage || language == QLocale::C)
            continue;
        add(QLocale::languageToCode(language, QLocale::ISO639Part1));
        add(QLocale::languageToCode(language, QLocale::ISO639Part2B));
        add(QLocale::languageToCode(language, QLocale::ISO639Part2T));
    }
    return forms.join(u',').toLatin1();
}

MpvCore::Options MpvPlayer::options(Profile profile)
{
    // What the layer needs whatever the tuning: render through our video item only, no user
    // configuration, scripts, key bindings or on-screen controls of libmpv's own, and no
    // terminal output (messages carry stream addresses, that is passwords; no log messages are
    // ever requested either). Subtitles are drawn by the view from sub-text.
    MpvCore::Options o{
        {"vo", "libmpv"},
        {"hwdec", hardwareDecoding()},
        {"config", "no"},
        {"ytdl", "no"},
        {"load-scripts", "no"},
        {"terminal", "no"},
        {"msg-level", "all=no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osc", "no"},
        // libmpv's built-in scripts (statistics, console, conditional profiles) answer only to
        // its key bindings and configuration, both off here; each would still cost every
        // player a Lua state and threads of its own (about 4 MB and 2 threads per player).
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"idle", "yes"},
        {"keep-open", "yes"},
        {"sub-visibility", "no"},
        // Without a usable sound device the stream still plays in time and keeps its chosen
        // audio track, instead of libmpv dropping audio (and the track choice) altogether.
        {"audio-fallback-to-null", "yes"},
        // The sound servers and ALSA only: libmpv's next choice, SDL, keeps process-wide state
        // that is not safe across cores, and a preview closing its sound while the full-window
        // player opens its own could hang both in SDL (and with them the window).
        {"ao", "pulse,jack,alsa"},
        {"scale", "bilinear"},
        {"dscale", "bilinear"},
        {"cscale", "bilinear"},
        // The user's languages pick the tracks of every file; libmpv's choice where none fits.
        {"alang", languageOption(Settings::instance()->audioLanguages())},
        {"slang", languageOption(Settings::instance()->subtitleLanguages())},
    };
    if (profile == Profile::LibmpvDefaults)
        return o;
    o += MpvCore::Options{
        // A dead server should not hold the screen for libmpv's default minute.
        {"network-timeout", "15"},
        // Live streams are endless HTTP bodies: reconnect at once when the server drops them,
        // and a film from where its body broke off. Only briefly (about a second): a panel
        // that stays away is the player's to retry, with its own waits and "Reconnecting…".
        {"stream-lavf-o", "reconnect=1,reconnect_streamed=1,"
                          "reconnect_delay_max=1"},
        // Take the streams that the container declares (a TS programme table lists every
        // audio track with its language) instead of analysing a second of the stream first:
        // zapping to a live channel starts about four times sooner (bench/zap).
        {"demuxer-lavf-probe-info", "nostreams"},
        // A live channel arrives in real time, so every frame the decoder holds back before
        // its first picture is another 40 ms of black: frame threading holds back one frame
        // per thread, slice threading none. Hardware decoding is unaffected.
        {"vd-lavc-o", "thread_type=slice"},
        // Show the first picture as soon as it is decoded instead of queueing a frame or two.
        {"video-latency-hacks", "yes"},
    };
    return o;
}

QString MpvPlayer::timeShiftFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/timeshift");
}

MpvCore::Options MpvPlayer::bufferingOptions(Buffering buffering, qint64 budgetBytes)
{
    if (buffering == Buffering::Normal)
        // libmpv's own defaults, which films have always played with.
        return {{"cache", "auto"},
                {"cache-on-disk", "no"},
                {"demuxer-max-bytes", "150MiB"},
                {"demuxer-max-back-bytes", "50MiB"}};
    // On disk, libmpv keeps only the packet index in memory, and its byte limits apply to that
    // index alone (the file grows as packets arrive; the player bounds it, see the budget).
    // The index takes between a fortieth (usual bitrates) and a sixth (the demo's thin stream)
    // of the file: a quarter of the budget each way never cuts the buffer short of it. Ahead
    // matters too: while paused, everything that arrives is ahead of playback, and a full
    // forward index would stop reading (and stall the connection).
    const QByteArray index = QByteArray::number(std::max<qint64>(budgetBytes / 4, 1 << 20));
    return {{"cache", "yes"},
            {"cache-on-disk", "yes"},
            {"cache-dir", QFile::encodeName(timeShiftFolder())},
            // Kept visible while it plays, removed when the stream closes.
            {"cache-unlink-files", "whendone"},
            {"demuxer-max-bytes", index},
            {"demuxer-max-back-bytes", index}};
}

qint64 MpvPlayer::timeShiftBudget() const
{
    if (m_budgetOverride)
        return *m_budgetOverride;
    const QCoreApplication *app = QCoreApplication::instance();
    const int megabytes = app && QThread::currentThread() == app->thread()
                              ? Settings::instance()->timeShiftMegabytes()
                              : Settings::defaultTimeShiftMegabytes;
    return qint64(megabytes) << 20;
}

namespace {
// libmpv is opened with the first player; without it the player has no core.
std::shared_ptr<MpvCore> createCore(const MpvCore::Options &options)
{
    if (const auto error = MediaEngine::initialise()) {
        static const bool reported = [&] {
            qWarning("tavix: libmpv could not be loaded: %s", qPrintable(*error));
            return true;
        }();
        Q_UNUSED(reported);
        return nullptr;
    }
    return MpvCore::create(options);
}
} // namespace

MpvPlayer::MpvPlayer(QObject *parent, Profile profile)
    : QObject(parent), m_core(createCore(options(profile))),
      m_streamsDeclaredOnly(profile == Profile::Tuned)
{
    if (!m_core)
        return;
    mpv_handle *h = m_core->handle();
    mpv_observe_property(h, TrackListProperty, "track-list", MPV_FORMAT_NODE);
    mpv_observe_property(h, SubTextProperty, "sub-text", MPV_FORMAT_STRING);
    mpv_observe_property(h, PauseProperty, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(h, TimePosProperty, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, DurationProperty, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, VolumeProperty, "volume", MPV_FORMAT_DOUBLE);
    mpv_observe_property(h, MuteProperty, "mute", MPV_FORMAT_FLAG);
    mpv_observe_property(h, AidProperty, "aid", MPV_FORMAT_STRING);
    mpv_observe_property(h, SidProperty, "sid", MPV_FORMAT_STRING);
    mpv_observe_property(h, SeekableProperty, "seekable", MPV_FORMAT_FLAG);
    // With keep-open a stream that ends (a live channel the server gave up on, a film cut
    // short) stays loaded and paused at its end instead of ending: this is how it shows.
    mpv_observe_property(h, EofReachedProperty, "eof-reached", MPV_FORMAT_FLAG);
    // The buffered ranges and the size of the time-shift file.
    mpv_observe_property(h, CacheStateProperty, "demuxer-cache-state", MPV_FORMAT_NODE);
    // A change of the preferred languages counts from the next file on, queued like any option.
    connect(Settings::instance(), &Settings::trackLanguagesChanged, this, [this] {
        enqueue({Request::Kind::Property,
                 {"alang", languageOption(Settings::instance()->audioLanguages())}});
        enqueue({Request::Kind::Property,
                 {"slang", languageOption(Settings::instance()->subtitleLanguages())}});
    });
    m_reopenTimer.setSingleShot(true);
    connect(&m_reopenTimer, &QTimer::timeout, this, &MpvPlayer::reopen);
    m_stallTimer.setSingleShot(true);
    connect(&m_stallTimer, &QTimer::timeout, this, [this] {
        // Frames came since the timer was set: it waits out what is left from the last one.
        if (const qint64 quiet = m_lastProgress.elapsed(); quiet < m_limits.stallMs) {
            m_stallTimer.start(int(m_limits.stallMs - quiet));
            return;
        }
        // Nothing is asked of libmpv before the picture exists: no stall to speak of.
        if (!m_core->hasRenderContext())
            watchForStall();
        else
            streamDropped();
    });
    // The switch acts on a player that runs as well: libmpv takes a new hwdec while playing and
    // applies it from the next frame on, without reopening the stream.
    connect(Settings::instance(), &Settings::hardwareChanged, this, [this] {
        enqueue({Request::Kind::Property, {"hwdec", hardwareDecoding()}, false});
    });
    // Called on libmpv's threads: only schedule the draining on ours. The posted call dies with
    // this object, and clearing the callback in the destructor waits out a running one.
    mpv_set_wakeup_callback(
        h,
        [](void *self) {
            auto *player = static_cast<MpvPlayer *>(self);
            if (!player->m_drainScheduled.exchange(true))
                QMetaObject::invokeMethod(player, &MpvPlayer::drainEvents, Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer()
{
    if (!m_core)
        return;
    mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
    // Silence at once; the core itself goes when its render context has been freed.
    const char *stop[] = {"stop", nullptr};
    mpv_command_async(m_core->handle(), 0, stop);
}

void MpvPlayer::open(const QString &address, Recovery recovery, Buffering buffering)
{
    if (!m_core) {
        // Said, not swallowed: without libmpv nothing can play.
        QMetaObject::invokeMethod(
            this, [this] { fail({staticMetaObject.className(), QT_TR_NOOP("Video cannot be played: the video library is missing or unusable.")}); },
            Qt::QueuedConnection);
        return;
    }
    if (!m_recordFile.isEmpty()) {
        setRecordFile({});
        emit recordFileDropped();
    }
    // Another stream (or the same one asked for again) ends any reconnecting of the old one.
    cancelReconnect();
    m_recovery = recovery;
    m_address = address;
    m_reached = 0;
    m_hasPlayed = false;
    m_buffering = buffering;
    openNow();
}

void MpvPlayer::queueBufferingOptions()
{
    // Set before the loadfile, in the queue's order; only what differs from what libmpv has.
    const qint64 budget = m_buffering == Buffering::TimeShift ? timeShiftBudget() : 0;
    const std::pair<Buffering, qint64> wanted{m_buffering, budget};
    if (m_appliedBuffering == wanted ||
        (!m_appliedBuffering && m_buffering == Buffering::Normal))
        return;
    m_appliedBuffering = wanted;
    if (m_buffering == Buffering::TimeShift) {
        QDir folder(timeShiftFolder());
        folder.mkpath(QStringLiteral("."));
        // libmpv removes a buffer when its stream closes; a process that was killed leaves its
        // buffers behind. The first time shift of each process clears them away: a buffer still
        // being written by another one of ours stays usable, as the file stays open there.
        static const bool swept = [&folder] {
            for (const QString &name : folder.entryList({QStringLiteral("mpv-cache-*")}, QDir::Files))
                folder.remove(name);
            return true;
        }();
        Q_UNUSED(swept);
    }
    for (const auto &[name, value] : bufferingOptions(m_buffering, budget))
        m_queue.push_back({Request::Kind::Property, {name, value}, false, 0, false, true});
}

void MpvPlayer::jumpToLive()
{
    if (!m_timeShift || m_bufferEnd <= 0)
        return;
    setPaused(false);
    enqueue({Request::Kind::Command,
             {"seek", QByteArray::number(m_bufferEnd, 'f', 3), "absolute"},
             true});
}

void MpvPlayer::readCacheState(const mpv_node &state)
{
    double start = 0;
    double end = 0;
    if (const mpv_node *ranges = mapMember(state, "seekable-ranges");
        ranges && ranges->format == MPV_FORMAT_NODE_ARRAY) {
        // The range that reaches furthest holds the live edge; after a jump back past what
        // was kept, libmpv may hold a second one.
        for (int i = 0; i < ranges->u.list->num; ++i) {
            const mpv_node &range = ranges->u.list->values[i];
            const mpv_node *s = mapMember(range, "start");
            const mpv_node *e = mapMember(range, "end");
            if (!s || !e || s->format != MPV_FORMAT_DOUBLE || e->format != MPV_FORMAT_DOUBLE)
                continue;
            if (e->u.double_ >= end) {
                start = s->u.double_;
                end = e->u.double_;
            }
        }
    }
    if (const mpv_node *bytes = mapMember(state, "file-cache-bytes");
        bytes && bytes->format == MPV_FORMAT_INT64)
        m_cacheFileBytes = bytes->u.int64;
    if (start != m_bufferStart || end != m_bufferEnd) {
        m_bufferStart = start;
        m_bufferEnd = end;
        if (m_timeShift)
            emit seekRangeChanged();
    }
    updateSeekable();
    updateBehindLive();
    // Full at the live edge: nobody is watching what is kept, so it starts anew (the file's
    // space is never reused by libmpv). Behind live it is kept until playback is back.
    if (m_timeShift && m_ready && !m_wantPaused && m_behindLive == 0 &&
        m_cacheFileBytes > timeShiftBudget() && m_connection == Connection::Normal) {
        m_cacheFileBytes = 0;
        emit timeShiftRestarted();
        dropQueuedForOldStream();
        m_queue.push_back({Request::Kind::Stop, {}, false, 0});
        supersedeActive();
        openNow();
    }
}

void MpvPlayer::updateSeekable()
{
    // A live stream cannot seek by itself; what it has kept can be sought in once it is more
    // than the slack at the edge.
    const bool seekable = m_timeShift ? m_loaded && m_bufferEnd - m_bufferStart > liveEdgeSlack
                                      : m_libmpvSeekable;
    assign(m_seekable, seekable, this, &MpvPlayer::seekableChanged);
}

void MpvPlayer::updateBehindLive()
{
    double behind = 0;
    if (m_timeShift && m_loaded && m_bufferEnd > 0 && m_position > 0) {
        behind = m_bufferEnd - m_position;
        if (behind < liveEdgeSlack)
            behind = 0;
    }
    // Whole seconds: that is what is shown, and it changes once a second rather than per frame.
    behind = std::floor(behind);
    assign(m_behindLive, behind, this, &MpvPlayer::behindLiveChanged);
}

void MpvPlayer::openNow()
{
    // An open plays: a pause asked for before it belonged to the old stream.
    m_wantPaused = false;
    m_stopAsked = false;
    m_eofReached = false;
    m_progressSinceLoad = 0;
    dropQueuedForOldStream();
    queueBufferingOptions();
    if (const bool timeShift = m_buffering == Buffering::TimeShift; timeShift != m_timeShift) {
        m_timeShift = timeShift;
        emit timeShiftChanged();
        emit seekRangeChanged();
    }
    QByteArrayList load{"loadfile", m_address.toUtf8(), "replace"};
    // A stream that is recorded is probed in full: taken as the container declares them, its
    // audio has no sample rate yet, and libavformat refuses to write a file without one.
    if (!m_recordFile.isEmpty() && m_streamsDeclaredOnly)
        load.append("demuxer-lavf-probe-info=auto");
    m_queue.push_back({Request::Kind::Open, load});
    supersedeActive();
    pump();
    updateReady();
    watchForStall();
}

void MpvPlayer::retry()
{
    if (!m_core || m_connection != Connection::Unreachable)
        return;
    setConnection(Connection::Normal);
    reopen();
}

void MpvPlayer::setConnection(Connection connection)
{
    if (m_connection == connection)
        return;
    m_connection = connection;
    emit connectionChanged();
}

void MpvPlayer::cancelReconnect()
{
    m_reopenTimer.stop();
    m_stallTimer.stop();
    m_resumeSeekPending = false;
    setConnection(Connection::Normal);
}

bool MpvPlayer::recovers() const
{
    // A stream that never played is not dropped but refused (a dead channel, a wrong address):
    // that is said at once, not after minutes of trying.
    return m_recovery != Recovery::None && m_connection != Connection::Unreachable &&
           (m_hasPlayed || m_connection == Connection::Reconnecting);
}

void MpvPlayer::watchForStall()
{
    // Paused by the user, waiting to reopen, or given up: standing still is expected.
    if (!recovers() || m_reopenTimer.isActive() || m_wantPaused)
        m_stallTimer.stop();
    else {
        m_lastProgress.start();
        m_stallTimer.start(m_limits.stallMs);
    }
}

void MpvPlayer::streamDropped()
{
    // Several signs of the same drop (an error, the end, a stall) make one reopen.
    if (!recovers() || m_reopenTimer.isActive())
        return;
    m_stallTimer.stop();
    if (m_connection == Connection::Normal) {
        m_failingSince.start();
        m_nextWaitMs = m_limits.firstWaitMs;
        setConnection(Connection::Reconnecting);
    }
    // The old stream is closed first, stalled connection and all: the queue carries the open
    // out only after this stop, so the panel never sees two connections of ours.
    dropQueuedForOldStream();
    m_queue.push_back({Request::Kind::Stop, {}, false, 0});
    supersedeActive();
    pump();
    const qint64 left = m_limits.giveUpMs - m_failingSince.elapsed();
    if (left <= 0) {
        setConnection(Connection::Unreachable);
        fail(m_recovery == Recovery::Reopen
                 ? Wording(staticMetaObject.className(),
                           QT_TR_NOOP("This channel cannot be reached at the moment."))
                 : Wording(staticMetaObject.className(),
                           QT_TR_NOOP("This video cannot be reached at the moment.")));
        return;
    }
    const int wait = int(std::min<qint64>(m_nextWaitMs, left));
    m_nextWaitMs = std::min(m_nextWaitMs * 2, m_limits.longestWaitMs);
    m_reopenTimer.start(wait);
    emit reconnectScheduled(wait);
}

void MpvPlayer::reopen()
{
    if (m_recovery == Recovery::None)
        return;
    openNow();
    if (m_recovery == Recovery::AtPosition && m_reached > 1) {
        // Carried out once the reopened file has loaded; until then the position it reports
        // is not the one reached.
        m_resumeSeekPending = true;
        enqueue({Request::Kind::Command,
                 {"seek", QByteArray::number(m_reached, 'f', 3), "absolute"},
                 true,
                 0,
                 true});
    }
}

quint64 MpvPlayer::stop()
{
    if (!m_core)
        return 0;
    m_stopAsked = true;
    cancelReconnect();
    m_recovery = Recovery::None;
    dropQueuedForOldStream();
    m_queue.push_back({Request::Kind::Stop, {}, false, ++m_lastStop});
    supersedeActive();
    pump();
    updateReady();
    return m_lastStop;
}

bool MpvPlayer::isLoadableSubtitleAddress(const QString &address)
{
    // Panels write addresses as they come (spaces and all); what reaches libmpv is the encoded
    // form. The scheme must be written in lower case, as a stream address is.
    const QUrl url(address, QUrl::TolerantMode);
    return url.isValid() && !url.host().isEmpty() &&
           (address.startsWith(QLatin1String("http://")) ||
            address.startsWith(QLatin1String("https://")));
}

void MpvPlayer::addSubtitle(const QString &address, const QString &title, const QString &language)
{
    if (!isLoadableSubtitleAddress(address))
        return;
    // Brackets are left as typed by QUrl's encoding, but belong only to a host address.
    QUrl url(address, QUrl::TolerantMode);
    const auto bracketsEncoded = [](QString part) {
        return part.replace(QLatin1Char('['), QLatin1String("%5B"))
            .replace(QLatin1Char(']'), QLatin1String("%5D"));
    };
    url.setPath(bracketsEncoded(url.path(QUrl::FullyEncoded)), QUrl::TolerantMode);
    if (url.hasQuery())
        url.setQuery(bracketsEncoded(url.query(QUrl::FullyEncoded)), QUrl::TolerantMode);
    const QByteArray encoded = url.toEncoded(QUrl::FullyEncoded);
    enqueue({Request::Kind::Command,
             {"sub-add", encoded, "select",
              title.isEmpty() ? QByteArray("external") : title.toUtf8(),
              language.isEmpty() ? QByteArray("auto") : language.toUtf8()},
             true});
}

void MpvPlayer::selectSubtitle(const QString &id)
{
    enqueue({Request::Kind::Property, {"sid", id.toUtf8()}, true});
}

void MpvPlayer::selectAudio(const QString &id)
{
    enqueue({Request::Kind::Property, {"aid", id.toUtf8()}, true});
}

void MpvPlayer::setPaused(bool paused)
{
    if (!m_core)
        return;
    m_wantPaused = paused;
    setControl(m_pauseControl, paused ? "yes" : "no");
}

void MpvPlayer::seek(double seconds, bool relative)
{
    if (m_timeShift) {
        // libmpv would try to seek the stream itself outside what it kept, and a live stream
        // cannot: the seek stays within the buffer.
        if (!m_seekable)
            return;
        const double target =
            std::clamp(relative ? m_position + seconds : seconds, m_bufferStart, m_bufferEnd);
        enqueue({Request::Kind::Command, {"seek", QByteArray::number(target, 'f', 3), "absolute"},
                 true});
        return;
    }
    enqueue({Request::Kind::Command,
             {"seek", QByteArray::number(seconds, 'f', 3), relative ? "relative" : "absolute"},
             true});
}

void MpvPlayer::setVolume(double volume)
{
    setControl(m_volumeControl, QByteArray::number(qBound(0.0, volume, 100.0)));
}

void MpvPlayer::setMuted(bool muted)
{
    setControl(m_muteControl, muted ? "yes" : "no");
}

void MpvPlayer::setRecordFile(const QString &path)
{
    const bool starts = m_recordFile.isEmpty() && !path.isEmpty();
    m_recordFile = path;
    setControl(m_recordControl, path.toUtf8());
    // Opened quickly, the stream playing cannot be written (see openNow): it is opened again,
    // probed, on the one connection (the old one closes first), and recorded from there.
    if (starts && m_streamsDeclaredOnly && !m_address.isEmpty() && !m_stopAsked)
        openNow();
}

// Controls wait neither for the queue nor for the render context: setting a property opens no
// stream and no video output (libmpv keeps the value as an option until something plays).
void MpvPlayer::setControl(Control &control, const QByteArray &value)
{
    if (!m_core)
        return;
    control.wanted = value;
    if (control.inFlight)
        control.resend = true;
    else
        sendControl(control);
}

void MpvPlayer::sendControl(Control &control)
{
    control.resend = false;
    control.inFlight = sendProperty(control.name, control.wanted, true);
}

bool MpvPlayer::controlReplied(quint64 reply)
{
    for (Control *control :
         {&m_pauseControl, &m_volumeControl, &m_muteControl, &m_recordControl}) {
        if (reply == 0 || control->inFlight != reply)
            continue;
        control->inFlight = 0;
        if (control->resend)
            sendControl(*control);
        return true;
    }
    return false;
}

void MpvPlayer::enqueue(Request request)
{
    if (!m_core)
        return;
    m_queue.push_back(std::move(request));
    pump();
}

void MpvPlayer::dropQueuedForOldStream()
{
    std::erase_if(m_queue, [](const Request &request) {
        return request.streamBound || request.kind == Request::Kind::Open;
    });
}

void MpvPlayer::supersedeActive()
{
    if (!m_active)
        return;
    if (m_active->kind == Request::Kind::Open && m_openAwaitsFile) {
        // libmpv already has the entry: replacing it aborts its connection or its wait for a
        // dead server at once.
        finishActive();
    } else if (m_active->streamBound && m_active->kind == Request::Kind::Command) {
        // A subtitle download for the old stream: its reply comes back at once, aborted.
        mpv_abort_async_command(m_core->handle(), m_awaitedReply);
    }
}

bool MpvPlayer::pauseRequested() const
{
    // An open sends the pause state asked for once libmpv has its entry.
    if (m_pauseControl.inFlight || (m_active && m_active->kind == Request::Kind::Open))
        return true;
    return std::any_of(m_queue.cbegin(), m_queue.cend(),
                       [](const Request &request) { return request.kind == Request::Kind::Open; });
}

void MpvPlayer::pump()
{
    if (!m_core)
        return;
    // A render context after the first: libmpv tore the video output down with the old one.
    const int contexts = m_core->renderContextCount();
    if (contexts != m_renderContextsSeen) {
        if (m_renderContextsSeen > 0 && m_playingEntry >= 0) {
            // Switching the track off and on again builds the video output anew.
            m_queue.push_front({Request::Kind::Property, {"vid", "auto"}, true});
            m_queue.push_front({Request::Kind::Property, {"vid", "no"}, true});
        }
        m_renderContextsSeen = contexts;
    }
    if (m_active || m_queue.empty())
        return;
    // A stop or an option needs no picture; everything else waits for the render context.
    if (m_queue.front().kind != Request::Kind::Stop && !m_queue.front().option &&
        !m_core->hasRenderContext())
        return;
    m_active = std::move(m_queue.front());
    m_queue.pop_front();
    issue(*m_active);
}

quint64 MpvPlayer::sendProperty(const char *name, const QByteArray &value, bool awaited)
{
    const quint64 reply = awaited ? m_nextReply++ : 0;
    const char *text = value.constData();
    if (mpv_set_property_async(m_core->handle(), reply, name, MPV_FORMAT_STRING, &text) < 0)
        return 0;
    return reply;
}

void MpvPlayer::issue(const Request &request)
{
    m_activeReplied = false;
    switch (request.kind) {
    case Request::Kind::Property:
        m_awaitedReply = sendProperty(request.args[0].constData(), request.args[1], true);
        break;
    case Request::Kind::Open:
    case Request::Kind::Stop:
    case Request::Kind::Command: {
        if (request.kind != Request::Kind::Command) {
            m_openAwaitsFile = false;
            m_openEntry = -1;
            m_firstStartAfterOpen = -1;
            m_reportedEntry = -1;
        }
        const QByteArrayList words =
            request.kind == Request::Kind::Stop ? QByteArrayList{"stop"} : request.args;
        std::vector<const char *> argv;
        for (const QByteArray &word : words)
            argv.push_back(word.constData());
        argv.push_back(nullptr);
        m_awaitedReply = m_nextReply++;
        if (mpv_command_async(m_core->handle(), m_awaitedReply, argv.data()) < 0)
            m_awaitedReply = 0;
        break;
    }
    }
    if (m_awaitedReply == 0) {
        if (request.kind == Request::Kind::Open)
            fail({staticMetaObject.className(), QT_TR_NOOP("The stream could not be opened.")});
        finishActive();
    }
}

void MpvPlayer::finishActive()
{
    m_active.reset();
    m_awaitedReply = 0;
    m_activeReplied = false;
    m_openAwaitsFile = false;
    pump();
    updateReady();
}

void MpvPlayer::updateReady()
{
    // An open is done once its file has loaded or ended: one still queued or under way means
    // the stream asked for last has not loaded yet.
    const auto isOpen = [](const Request &r) { return r.kind == Request::Kind::Open; };
    const bool opening = (m_active && isOpen(*m_active)) ||
                         std::any_of(m_queue.cbegin(), m_queue.cend(), isOpen);
    assign(m_ready, m_loaded && !opening && !m_stopAsked, this, &MpvPlayer::readyChanged);
}

void MpvPlayer::checkOpenDone()
{
    if (!m_openAwaitsFile)
        return;
    if (m_openEntry < 0)
        m_openEntry = m_firstStartAfterOpen;
    if (m_openEntry >= 0 && m_reportedEntry < 0)
        m_reportedEntry = m_openEntry;
    // A newer open or a stop waits behind this one: libmpv has the entry, so the rest of its
    // loading is the newer request's to cut short.
    const bool superseded = std::any_of(m_queue.cbegin(), m_queue.cend(), [](const Request &r) {
        return r.kind == Request::Kind::Open || r.kind == Request::Kind::Stop;
    });
    if (superseded ||
        (m_openEntry >= 0 && (m_loadedEntry == m_openEntry || m_endedEntries.contains(m_openEntry))))
        finishActive();
}

void MpvPlayer::checkStopDone()
{
    // libmpv reports a file's end only after closing its streams, so once nothing plays the
    // connection is gone.
    if (!m_active || m_active->kind != Request::Kind::Stop || !m_activeReplied ||
        m_playingEntry >= 0)
        return;
    const quint64 number = m_active->stopNumber;
    m_confirmedStop = std::max(m_confirmedStop, number);
    finishActive();
    // The player's own stops (before a reopen) are nobody else's news.
    if (number > 0)
        emit stopped();
}

void MpvPlayer::drainEvents()
{
    m_drainScheduled = false;
    if (!m_core)
        return;
    for (;;) {
        const mpv_event *event = mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    // A render context may have appeared since the last look.
    pump();
}

void MpvPlayer::readFacts()
{
    if (!m_core)
        return;
    for (const QByteArray &name : factNames()) {
        const quint64 reply = m_nextReply++;
        if (mpv_get_property_async(m_core->handle(), reply, name.constData(), MPV_FORMAT_STRING) >=
            0)
            m_factReplies.emplace(reply, name);
    }
}

const QByteArrayList &MpvPlayer::factNames()
{
    static const QByteArrayList names{
        "file-format",  "video-codec",   "audio-codec-name", "width",
        "height",       "video-bitrate", "audio-bitrate",    "hwdec-current",
        "frame-drop-count", "decoder-frame-drop-count", "mpv-version"};
    return names;
}

QString MpvPlayer::clientApiVersion()
{
    if (!MediaEngine::isReady())
        return {};
    const unsigned long version = mpv_client_api_version();
    return QStringLiteral("%1.%2").arg(version >> 16).arg(version & 0xffff);
}

void MpvPlayer::handleReply(const mpv_event &event)
{
    if (controlReplied(event.reply_userdata))
        return;
    if (const auto fact = m_factReplies.find(event.reply_userdata); fact != m_factReplies.end()) {
        const QByteArray name = fact->second;
        m_factReplies.erase(fact);
        const auto *prop = static_cast<const mpv_event_property *>(event.data);
        const bool known = event.error >= 0 && prop && prop->format == MPV_FORMAT_STRING &&
                           prop->data && *static_cast<char **>(prop->data);
        const QString value =
            known ? QString::fromUtf8(*static_cast<char **>(prop->data)) : QString();
        if (known ? m_facts.value(name) != value : m_facts.contains(name)) {
            if (known)
                m_facts.insert(name, value);
            else
                m_facts.remove(name);
        }
        emit factsChanged();
        return;
    }
    if (event.reply_userdata != 0 && event.reply_userdata == m_seekedReply) {
        m_seekedReply = 0;
        const auto *prop = static_cast<const mpv_event_property *>(event.data);
        if (event.error >= 0 && prop && prop->format == MPV_FORMAT_DOUBLE && prop->data)
            emit seeked(*static_cast<double *>(prop->data));
        return;
    }
    if (!m_active || event.reply_userdata == 0 || event.reply_userdata != m_awaitedReply)
        return;
    m_activeReplied = true;
    switch (m_active->kind) {
    case Request::Kind::Open:
        if (event.error < 0) {
            finishActive();
            if (recovers())
                streamDropped();
            else
                fail({staticMetaObject.className(), QT_TR_NOOP("The stream could not be opened.")});
            break;
        }
        // The open is done once its file has loaded (or failed): a subtitle requested after it
        // must apply to that file, not to whatever played before.
        if (const auto *reply = static_cast<const mpv_event_command *>(event.data))
            if (const mpv_node *id = mapMember(reply->result, "playlist_entry_id"))
                if (id->format == MPV_FORMAT_INT64)
                    m_openEntry = id->u.int64;
        setControl(m_pauseControl, m_wantPaused ? "yes" : "no");
        m_openAwaitsFile = true;
        checkOpenDone();
        break;
    case Request::Kind::Stop:
        checkStopDone();
        break;
    default:
        if (m_active->resumeSeek)
            m_resumeSeekPending = false;
        finishActive();
        break;
    }
}

Wording MpvPlayer::failureText(int error, bool wasLoaded)
{
    const char *context = staticMetaObject.className();
    if (wasLoaded)
        return {context, QT_TR_NOOP("Playback broke off with an error.")};
    switch (error) {
    case MPV_ERROR_UNKNOWN_FORMAT:
        return {context, QT_TR_NOOP("The stream is in a format that cannot be played.")};
    case MPV_ERROR_NOTHING_TO_PLAY:
        return {context, QT_TR_NOOP("The stream holds nothing that can be played.")};
    default:
        return {context, QT_TR_NOOP("The stream could not be opened.")};
    }
}

// Kept as a wording, so a failure on screen reads in the language chosen after it came.
void MpvPlayer::fail(const Wording &reason)
{
    m_failure = reason;
    emit failed(reason.toString());
}

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
    case MPV_EVENT_GET_PROPERTY_REPLY:
        handleReply(event);
        break;
    case MPV_EVENT_SEEK:
        m_seeking = true;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // Also sent as a file starts playing: only one after a seek is a jump. Where it landed
        // is read after the event rather than taken from the last time-pos seen, which may
        // still be the place before the jump.
        if (std::exchange(m_seeking, false)) {
            m_seekedReply = m_nextReply++;
            if (mpv_get_property_async(m_core->handle(), m_seekedReply, "time-pos",
                                       MPV_FORMAT_DOUBLE) < 0)
                m_seekedReply = 0;
        }
        break;
    case MPV_EVENT_START_FILE: {
        const auto *start = static_cast<const mpv_event_start_file *>(event.data);
        m_currentEntry = start->playlist_entry_id;
        m_playingEntry = m_currentEntry;
        m_seeking = false;
        if (m_active && m_active->kind == Request::Kind::Open && m_firstStartAfterOpen < 0)
            m_firstStartAfterOpen = m_currentEntry;
        checkOpenDone();
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        m_loadedEntry = m_currentEntry;
        m_progressSinceLoad = 0;
        m_hasPlayed = true;
        assign(m_loaded, true, this, &MpvPlayer::loadedChanged);
        emit fileLoaded();
        checkOpenDone();
        updateReady();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        const qint64 entry = end->playlist_entry_id;
        const bool wasLoaded = entry == m_loadedEntry;
        m_endedEntries.append(entry);
        if (m_endedEntries.size() > 8)
            m_endedEntries.removeFirst();
        if (entry == m_playingEntry)
            m_playingEntry = -1;
        if (wasLoaded)
            assign(m_loaded, false, this, &MpvPlayer::loadedChanged);
        updateReady();
        emit fileEnded();
        // Only the stream last asked for: a superseded one's end is no news to anybody.
        if (end->reason == MPV_END_FILE_REASON_ERROR && entry == m_reportedEntry) {
            if (recovers())
                streamDropped();
            else
                fail(failureText(end->error, wasLoaded));
        }
        checkOpenDone();
        checkStopDone();
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *prop = static_cast<const mpv_event_property *>(event.data);
        const bool none = prop->format == MPV_FORMAT_NONE || !prop->data;
        auto text = [&] {
            return none ? QString() : QString::fromUtf8(*static_cast<char **>(prop->data));
        };
        auto flag = [&] { return !none && *static_cast<int *>(prop->data) != 0; };
        switch (event.reply_userdata) {
        case TrackListProperty: {
            TrackList tracks = none ? TrackList::initial()
                                    : parseTrackList(*static_cast<const mpv_node *>(prop->data));
            if (tracks != m_tracks) {
                m_tracks = std::move(tracks);
                emit trackListChanged(m_tracks);
            }
            break;
        }
        case SubTextProperty:
            assign(m_subtitleText, text(), this, &MpvPlayer::subtitleTextChanged);
            break;
        case AidProperty:
            assign(m_audioId, text(), this, &MpvPlayer::audioIdChanged);
            break;
        case SidProperty:
            assign(m_subtitleId, text(), this, &MpvPlayer::subtitleIdChanged);
            break;
        case PauseProperty:
            // libmpv pauses by itself too (at the end of a film): what it reports becomes the
            // state asked for, unless a request of ours is still on its way.
            if (!pauseRequested())
                m_wantPaused = flag();
            assign(m_paused, flag(), this, &MpvPlayer::pausedChanged);
            watchForStall();
            break;
        case MuteProperty:
            assign(m_muted, flag(), this, &MpvPlayer::mutedChanged);
            break;
        case SeekableProperty:
            m_libmpvSeekable = flag();
            updateSeekable();
            break;
        case CacheStateProperty:
            if (none) {
                m_cacheFileBytes = 0;
                if (std::exchange(m_bufferStart, 0) != 0 || std::exchange(m_bufferEnd, 0) != 0)
                    emit seekRangeChanged();
                updateSeekable();
                updateBehindLive();
            } else {
                readCacheState(*static_cast<const mpv_node *>(prop->data));
            }
            break;
        case TimePosProperty:
            assign(m_position, none ? 0.0 : *static_cast<double *>(prop->data), this,
                   &MpvPlayer::positionChanged);
            updateBehindLive();
            if (none || !m_loaded || m_resumeSeekPending)
                break;
            // A new frame: the stream flows. A reopened one is back once it moves on from
            // where it loaded (or was taken back to).
            if (m_connection == Connection::Normal)
                m_reached = m_position;
            else if (m_connection == Connection::Reconnecting && ++m_progressSinceLoad >= 2)
                setConnection(Connection::Normal);
            // Every frame reports a position: a running timer only hears of the progress, rather
            // than being set again each time.
            if (m_stallTimer.isActive())
                m_lastProgress.start();
            else if (!m_reopenTimer.isActive())
                watchForStall();
            break;
        case EofReachedProperty: {
            const bool eof = flag();
            if (eof == std::exchange(m_eofReached, eof) || !eof || !m_loaded)
                break;
            // A live channel has no end; a film's end is where its duration says.
            if (!recovers())
                break;
            if (m_recovery == Recovery::Reopen ||
                (m_recovery == Recovery::AtPosition && m_duration > 0 &&
                 m_reached < m_duration - 2))
                streamDropped();
            break;
        }
        case DurationProperty: {
            const double before = m_duration;
            assign(m_duration, none ? 0.0 : *static_cast<double *>(prop->data), this,
                   &MpvPlayer::durationChanged);
            // A film's seek range is its duration.
            if (!m_timeShift && m_duration != before)
                emit seekRangeChanged();
            break;
        }
        case VolumeProperty:
            if (!none)
                assign(m_volume, *static_cast<double *>(prop->data), this,
                       &MpvPlayer::volumeChanged);
            break;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace tavix
