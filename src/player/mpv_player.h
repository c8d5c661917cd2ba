#pragma once

#include "player/media_tracks.h"
#include "player/mpv_core.h"
#include "core/wording.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <optional>

struct mpv_event;
struct mpv_node;

namespace tavix {

// A media player over one libmpv core. Requests about the stream (open, stop, subtitles, track
// choices, seeks) are queued and carried out one at a time in the order issued: libmpv's own
// asynchronous calls may be reordered. A new open supersedes whatever was still queued or
// opening for the old stream, so quick zapping only ever connects to the channel chosen last.
// None of them is carried out before a video item has created the first render context. The
// controls (pause, volume, mute) need neither a file nor a picture: they go to libmpv at once,
// so an open or a subtitle download in progress never holds them. libmpv's state reaches the
// event loop as cached properties with change signals; no getter ever blocks on libmpv.
// Destroying the player stops playback at once and releases the core as soon as its render
// context (if any) is gone. A stream opened with a Recovery that drops after it has played is
// closed and reopened by the player itself, with doubling waits, until it plays again or the
// give-up time has passed; the owner's next open or stop ends that at once.
class MpvPlayer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Players are owned by their screens")

    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool seekable READ seekable NOTIFY seekableChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)
    Q_PROPERTY(QString audioId READ audioId NOTIFY audioIdChanged)
    Q_PROPERTY(QString subtitleId READ subtitleId NOTIFY subtitleIdChanged)
    // Whether a dropped stream is being brought back, or has been given up (see Connection).
    Q_PROPERTY(tavix::MpvPlayer::Connection connection READ connection NOTIFY connectionChanged)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY connectionChanged)
    // Time shift (a live channel opened with Buffering::TimeShift): what has been received is
    // kept on disk, so pausing keeps receiving and seeks move within it. seekStart and seekEnd
    // are what a seek bar spans: the buffered range (its end the live edge) or, for a film,
    // 0 to its duration. behindLive is how far playback is behind the live edge, in seconds;
    // 0 at the edge.
    Q_PROPERTY(bool timeShift READ timeShift NOTIFY timeShiftChanged)
    Q_PROPERTY(double seekStart READ seekStart NOTIFY seekRangeChanged)
    Q_PROPERTY(double seekEnd READ seekEnd NOTIFY seekRangeChanged)
    Q_PROPERTY(double behindLive READ behindLive NOTIFY behindLiveChanged)

public:
    // What a stream that drops (closed, or no new frame for the stall limit) gets: nothing, a
    // reopen (a live channel), or a reopen at the position it had reached (a film, an episode).
    enum class Recovery { None, Reopen, AtPosition };
    // Normal: playing, opening or idle. Reconnecting: the stream dropped and the player is
    // waiting to reopen it or reopening it. Unreachable: reopens failed for the give-up time;
    // failed() said so, and retry() starts again.
    enum class Connection { Normal, Reconnecting, Unreachable };
    Q_ENUM(Connection)

    // The waits between reopens double from firstWaitMs up to longestWaitMs; after giveUpMs of
    // failures the stream is given up. A playing stream whose position stands still for
    // stallMs (not paused) counts as dropped.
    struct ReconnectLimits
    {
        int firstWaitMs = 1000;
        int longestWaitMs = 30000;
        int giveUpMs = 120000;
        int stallMs = 10000;
    };

    // Which libmpv options: ours, or libmpv's defaults for everything that is only tuning
    // (the benchmark compares the two).
    enum class Profile { Tuned, LibmpvDefaults };

    // How a stream is buffered: libmpv's usual cache (films, episodes, catch-up), or a
    // time-shift buffer on disk for a live channel.
    enum class Buffering { Normal, TimeShift };
    // The options an open of that kind sets (through the property API, before its loadfile).
    // budgetBytes bounds the time-shift file; the packet index kept in memory gets a quarter
    // of it each way.
    static MpvCore::Options bufferingOptions(Buffering buffering, qint64 budgetBytes);
    // Where time-shift buffers are kept: "timeshift" in the user's cache folder.
    static QString timeShiftFolder();
    // Behind the live edge by less than this counts as live: playback runs a second or two
    // behind what has arrived, and a jump to live lands on the last keyframe.
    static constexpr double liveEdgeSlack = 4;

    static MpvCore::Options options(Profile profile);
    // libmpv's alang/slang for language codes in order of preference, each with its other
    // ISO 639 forms after it ("bs" gives "bs,bos").
    static QByteArray languageOption(const QStringList &codes);
    // libmpv's hwdec as the hardware-decoding switch says: "auto" or "no".
    static QByteArray hardwareDecoding();

    explicit MpvPlayer(QObject *parent = nullptr, Profile profile = Profile::Tuned);
    ~MpvPlayer() override;

    // Requests, carried out in order. open replaces whatever plays and unpauses; it drops the
    // requests still queued for the old stream (subtitles, track choices, seeks, earlier opens)
    // and cuts short an open still in progress. recovery says what a drop of this stream gets.
    void open(const QString &address, Recovery recovery = Recovery::None,
              Buffering buffering = Buffering::Normal);
    // After the stream was given up (Unreachable): opens it again, a film at the position it
    // had reached. Does nothing otherwise.
    Q_INVOKABLE void retry();
    void setReconnectLimits(const ReconnectLimits &limits) { m_limits = limits; }
    const ReconnectLimits &reconnectLimits() const { return m_limits; }
    Connection connection() const { return m_connection; }
    bool reconnecting() const { return m_connection == Connection::Reconnecting; }
    // Ends playback and closes the stream's connection; stopped() follows once it is closed.
    // An open issued after it starts only then (accounts that allow one connection). Returns
    // the stop's number: once confirmedStop() has reached it, that stop (or a later one) holds.
    Q_INVOKABLE quint64 stop();
    quint64 confirmedStop() const { return m_confirmedStop; }
    // An external subtitle, selected at once. Only absolute http/https addresses are loaded;
    // others are ignored. A title or language left empty goes to libmpv as "external"/"auto".
    void addSubtitle(const QString &address, const QString &title = {},
                     const QString &language = {});
    Q_INVOKABLE void selectSubtitle(const QString &id);
    Q_INVOKABLE void selectAudio(const QString &id);
    // Pause requests act on the state last asked for, not on what libmpv reported last: two
    // toggles while an open is pending leave the player playing.
    Q_INVOKABLE void setPaused(bool paused);
    Q_INVOKABLE void togglePause() { setPaused(!m_wantPaused); }
    // In a time-shift buffer a seek is kept within the buffered range.
    Q_INVOKABLE void seek(double seconds, bool relative);
    // Back to the live edge of a time-shift buffer (and playing); nothing otherwise.
    Q_INVOKABLE void jumpToLive();
    // The disk a time-shift buffer may take; from the "Time-shift buffer" setting unless set.
    // Reaching it at the live edge starts the buffer anew (the stream is closed and opened
    // again, never two at once).
    void setTimeShiftBudget(qint64 bytes) { m_budgetOverride = bytes; }
    qint64 timeShiftBudget() const;
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void setMuted(bool muted);

    static bool isLoadableSubtitleAddress(const QString &address);

    // Recording: what the open stream receives is also written to path (libmpv's
    // stream-record, muxed by the file's extension), from the connection already open; an
    // empty path stops writing and closes the file. Set outside the queue, so it applies to the
    // stream playing now. The owner's next open() stops it (recordFileDropped follows): a new
    // stream is never written into the old one's file.
    void setRecordFile(const QString &path);
    const QString &recordFile() const { return m_recordFile; }
    // Asks libmpv for what the diagnostics show of the stream and the library (factNames);
    // facts() holds each answer as text once it is in, factsChanged() tells of each. A fact
    // libmpv has no value for (nothing loaded, no video) is absent.
    void readFacts();
    static const QByteArrayList &factNames();
    const QMap<QByteArray, QString> &facts() const { return m_facts; }
    // The client API of the libmpv loaded ("2.1"); empty before libmpv is ready.
    static QString clientApiVersion();

    bool paused() const { return m_paused; }
    bool loaded() const { return m_loaded; }
    // The stream last asked for has loaded and plays (or is paused): not while it opens (an
    // earlier stream may still be loaded), after it failed or ended, nor from a stop on.
    bool ready() const { return m_ready; }
    bool seekable() const { return m_seekable; }
    // Why the stream last asked for failed, as failed() said it; kept to be read again after a
    // language switch.
    const Wording &failure() const { return m_failure; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    double volume() const { return m_volume; }
    bool muted() const { return m_muted; }
    QString subtitleText() const { return m_subtitleText; }
    QString audioId() const { return m_audioId; }
    QString subtitleId() const { return m_subtitleId; }
    bool timeShift() const { return m_timeShift; }
    double seekStart() const { return m_timeShift ? m_bufferStart : 0; }
    double seekEnd() const { return m_timeShift ? m_bufferEnd : m_duration; }
    double behindLive() const { return m_behindLive; }
    // The size of the time-shift file as libmpv reports it.
    qint64 timeShiftBytes() const { return m_cacheFileBytes; }
    // The latest track list: the pseudo-tracks alone until libmpv reports one.
    const TrackList &trackList() const { return m_tracks; }

    // The core, for the render context of a video item; nullptr if libmpv failed.
    std::shared_ptr<MpvCore> core() const { return m_core; }
    // Requests waiting or in progress, controls on their way included (for the tests of
    // ordering).
    // The options set before an open are not counted: they are the open's own.
    int pendingRequests() const
    {
        const auto counted = [](const Request &r) { return r.option ? 0 : 1; };
        int requests = m_active ? counted(*m_active) : 0;
        for (const Request &request : m_queue)
            requests += counted(request);
        return requests + int(m_pauseControl.inFlight != 0) + int(m_volumeControl.inFlight != 0) +
               int(m_muteControl.inFlight != 0);
    }

signals:
    void trackListChanged(const tavix::TrackList &tracks);
    void pausedChanged();
    void loadedChanged();
    void readyChanged();
    // Playback jumped to seconds and goes on from there: after any seek, whoever asked for it.
    void seeked(double seconds);
    void seekableChanged();
    void positionChanged();
    void durationChanged();
    void volumeChanged();
    void mutedChanged();
    void subtitleTextChanged();
    void audioIdChanged();
    void subtitleIdChanged();
    // The file of an open request has loaded (libmpv's FILE_LOADED).
    void fileLoaded();
    // Playback of a file ended (error, end of stream or replaced).
    void fileEnded();
    // The stream last opened could not be opened or broke off with an error. The reason is
    // our own text and never holds the address.
    void failed(const QString &reason);
    // A stop has taken effect: nothing plays and the stream's connection is closed.
    void stopped();
    void connectionChanged();
    void timeShiftChanged();
    void seekRangeChanged();
    void behindLiveChanged();
    // A time-shift buffer reached its budget at the live edge and starts anew.
    void timeShiftRestarted();
    // The dropped stream is reopened in waitMs (its old connection is closed by then).
    void reconnectScheduled(int waitMs);
    // The owner opened another stream while recording: writing has stopped.
    void recordFileDropped();
    void factsChanged();

private:
    struct Request
    {
        enum class Kind {
            Command,  // args: command words
            Property, // args: property name and value
            Open,     // args: the loadfile command
            Stop,
        } kind;
        QByteArrayList args;
        // Meaningful only for the stream that played when it was asked: dropped by a new open.
        bool streamBound = false;
        quint64 stopNumber = 0; // Stop; 0 for the player's own, which nobody waits for
        bool resumeSeek = false; // the seek back to where a reopened film had reached
        // An option for the next stream: needs no picture, so it never waits for one (a stop
        // queued behind it must not either).
        bool option = false;
    };

    // A control property, set outside the queue. At most one set of each is on its way: a value
    // asked for meanwhile follows that one's reply, so libmpv's freedom to reorder its
    // asynchronous calls can never leave an older value in place.
    struct Control
    {
        explicit Control(const char *property) : name(property) {}
        const char *name;
        QByteArray wanted;
        quint64 inFlight = 0;
        bool resend = false;
    };

    void setControl(Control &control, const QByteArray &value);
    void sendControl(Control &control);
    bool controlReplied(quint64 reply);
    void enqueue(Request request);
    void dropQueuedForOldStream();
    void supersedeActive();
    void pump();
    void issue(const Request &request);
    quint64 sendProperty(const char *name, const QByteArray &value, bool awaited);
    void finishActive();
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleReply(const mpv_event &event);
    void checkOpenDone();
    void checkStopDone();
    bool pauseRequested() const;
    void updateReady();
    static Wording failureText(int error, bool wasLoaded);
    void fail(const Wording &reason);
    void openNow();
    void streamDropped();
    void reopen();
    void setConnection(Connection connection);
    void cancelReconnect();
    void watchForStall();
    bool recovers() const;
    void queueBufferingOptions();
    void readCacheState(const mpv_node &state);
    void updateSeekable();
    void updateBehindLive();

    std::shared_ptr<MpvCore> m_core;
    std::atomic<bool> m_drainScheduled{false};
    std::deque<Request> m_queue;
    std::optional<Request> m_active;
    quint64 m_awaitedReply = 0;
    quint64 m_nextReply = 1;
    bool m_activeReplied = false;
    // The open in progress: its playlist entry once known; done when it loaded or ended.
    bool m_openAwaitsFile = false;
    qint64 m_openEntry = -1;
    qint64 m_firstStartAfterOpen = -1;
    // The entry of the latest open, whose errors are reported; those of superseded ones not.
    qint64 m_reportedEntry = -1;
    Wording m_failure;
    qint64 m_currentEntry = -1;
    qint64 m_playingEntry = -1; // started and not yet ended
    qint64 m_loadedEntry = -1;
    QList<qint64> m_endedEntries;
    int m_renderContextsSeen = 0;
    bool m_wantPaused = false;
    // Between a stop and the next open nothing counts as ready.
    bool m_stopAsked = false;
    // A seek began and playback has not yet started again from it.
    bool m_seeking = false;
    // The read of the position that a seek landed on.
    quint64 m_seekedReply = 0;
    quint64 m_lastStop = 0;
    quint64 m_confirmedStop = 0;
    Control m_pauseControl{"pause"};
    Control m_volumeControl{"volume"};
    Control m_muteControl{"mute"};
    Control m_recordControl{"stream-record"};
    QString m_recordFile;
    bool m_streamsDeclaredOnly = false; // opened without probing (Profile::Tuned)

    TrackList m_tracks = TrackList::initial();
    bool m_paused = false;
    bool m_loaded = false;
    bool m_ready = false;
    bool m_seekable = false;
    double m_position = 0;
    double m_duration = 0;
    double m_volume = 100;
    bool m_muted = false;
    QString m_subtitleText;
    QString m_audioId;
    QString m_subtitleId;

    // Bringing back a dropped stream.
    ReconnectLimits m_limits;
    Recovery m_recovery = Recovery::None;
    Connection m_connection = Connection::Normal;
    QString m_address;
    bool m_hasPlayed = false; // loaded at least once since the owner's open
    double m_reached = 0;       // position reached by the stream, for a reopen at it
    bool m_resumeSeekPending = false;
    int m_progressSinceLoad = 0; // position changes since the reopened file loaded
    int m_nextWaitMs = 0;
    QElapsedTimer m_failingSince;
    QTimer m_reopenTimer;
    QTimer m_stallTimer;
    QElapsedTimer m_lastProgress; // the last frame the stall timer heard of
    bool m_eofReached = false;

    // Time shift.
    Buffering m_buffering = Buffering::Normal;
    std::optional<std::pair<Buffering, qint64>> m_appliedBuffering; // as libmpv has it
    std::optional<qint64> m_budgetOverride;
    bool m_timeShift = false;
    bool m_libmpvSeekable = false;
    double m_bufferStart = 0;
    double m_bufferEnd = 0;
    double m_behindLive = 0;
    qint64 m_cacheFileBytes = 0;
    // Facts asked for, by the reply they await.
    std::map<quint64, QByteArray> m_factReplies;
    QMap<QByteArray, QString> m_facts;
};

} // namespace tavix
