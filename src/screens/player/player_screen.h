#pragma once

#include "player/media_tracks.h"
#include "player/mpv_player.h"
#include "player/now_playing.h"
#include "player/recorder.h"
#include "screens/common/playable.h"
#include "screens/common/player_opener.h"
#include "screens/common/playback_failure.h"
#include "screens/common/zapper.h"
#include "services/provider_subtitles.h"
#include "services/track_choices.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavix {

// One entry of the audio or subtitle menu: its label and what choosing it does.
struct PlayerMenuItem
{
    enum class Action { SelectTrack, LoadProviderSubtitle };

    QString label;
    Action action = Action::SelectTrack;
    QString trackId;              // SelectTrack
    ProviderSubtitle subtitle;    // LoadProviderSubtitle

    bool operator==(const PlayerMenuItem &) const = default;
};

// The player screen's state: plays one Playable in its own player for exactly its own life,
// and builds the audio and subtitle menus from the player's track list. Opened through the
// PlayerOpener, which pushes "PlayerScreen" with the playable and, for a live channel from a
// list, a zapper; the view hands both to start().
class PlayerScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString title READ title NOTIFY started)
    Q_PROPERTY(bool live READ live NOTIFY started)
    Q_PROPERTY(tavix::MpvPlayer *player READ player CONSTANT)
    // Where the film or episode went on from its kept place, as "12:34", once the player is
    // there; empty when it started from the beginning, could not seek, or the user chose to
    // start over.
    Q_PROPERTY(QString resumedAt READ resumedAt NOTIFY resumedAtChanged)
    // Channel up/down for a live channel opened from a list; none otherwise.
    Q_PROPERTY(tavix::Zapper *zapper READ zapper NOTIFY started)
    // What is on the live channel now and next, for the banner; empty when not known.
    Q_PROPERTY(QString onAirLine READ onAirLine NOTIFY onAirLineChanged)
    // Why the stream does not play; empty while it does.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)
    // A dropped stream is being reopened (a film at the position it reached); canRetry once it
    // was given up.
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY reconnectingChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY canRetryChanged)
    // A live channel with archive whose programme on air is known: startProgrammeOver() plays
    // that programme from its start, as catch-up, in this screen.
    Q_PROPERTY(bool canStartProgrammeOver READ canStartProgrammeOver NOTIFY
                   canStartProgrammeOverChanged)
    // Recording the live channel shown.
    Q_PROPERTY(tavix::Recorder *recorder READ recorder CONSTANT)

public:
    explicit PlayerScreenState(QObject *parent = nullptr);
    ~PlayerScreenState() override;

    // Opens the playable's address, then requests its first provider subtitle (unless the
    // provider-subtitles switch is off), then goes on from its kept place (when resuming is on).
    Q_INVOKABLE void start(const tavix::Playable &playable, tavix::Zapper *zapper = nullptr);
    // Leaves the screen (Back, the desktop's Stop). Only the first call pops it: a second one
    // while the screen is still on its way out would pop the screen under it. silently keeps
    // what played behind it quiet.
    Q_INVOKABLE void close(bool silently = false);

    // Back to the beginning after a resume; the place kept before is given up.
    Q_INVOKABLE void startOver();
    bool canStartProgrammeOver() const { return m_canStartProgrammeOver; }
    Q_INVOKABLE void startProgrammeOver();
    // Keeps the place reached now in the playback history (when resuming is on). Runs every
    // few seconds while playing, on pause and when the screen closes.
    Q_INVOKABLE void keepPlace();

    // The channel delta steps away in the zapper's list (channel up/down, the desktop's next and
    // previous): its stream supersedes the old one in this screen's player. False without a
    // zapper or a list.
    Q_INVOKABLE bool stepChannel(int delta);
    Zapper *zapper() const { return m_zapper; }
    QString onAirLine() const { return m_zapper ? m_zapper->onAirLine() : QString(); }

    // Builds a menu from the latest track list and returns its labels; choose() applies an
    // item of the menu built last.
    Q_INVOKABLE QStringList buildAudioMenu();
    Q_INVOKABLE QStringList buildSubtitleMenu();
    Q_INVOKABLE void chooseAudio(int index);
    Q_INVOKABLE void chooseSubtitle(int index);

    static QList<PlayerMenuItem> audioMenu(const TrackList &tracks);
    static QList<PlayerMenuItem> subtitleMenu(const TrackList &tracks,
                                              const QList<ProviderSubtitle> &subtitles);

    const Playable &playable() const { return m_playable; }
    QString title() const { return m_playable.title; }
    bool live() const { return m_playable.live; }
    MpvPlayer *player() const { return m_player; }
    QString resumedAt() const { return m_resumedAt; }
    QString failure() const { return m_failure.text(); }
    bool reconnecting() const { return m_failure.reconnecting(); }
    bool canRetry() const { return m_failure.canRetry(); }
    Q_INVOKABLE void retry() { m_failure.retry(); }
    const TrackList &tracks() const { return m_tracks; }
    const QList<ProviderSubtitle> &subtitles() const { return m_subtitles; }

    // Records the live channel shown into the recordings folder, named by the channel and the
    // programme on air (when the guide knows it), until stopped, the programme ends or the
    // channel changes.
    Q_INVOKABLE void record();
    Q_INVOKABLE void stopRecording() { m_recorder->stop(); }
    // A step asked for while recording waits for stopRecordingAsked's answer: yes stops the
    // recording and steps.
    Q_INVOKABLE void stopRecordingAndStep(int delta);
    Recorder *recorder() const { return m_recorder; }

    // How often the place is kept while playing.
    static constexpr int keepPlaceIntervalMs = 10000;

signals:
    void started();
    void resumedAtChanged();
    void failureChanged();
    void reconnectingChanged();
    void canRetryChanged();
    void canStartProgrammeOverChanged();
    void onAirLineChanged();
    // Another channel plays after a step; title is its name.
    void channelStepped(const QString &title);
    // Channel delta was asked for while recording: the view asks whether to stop.
    void stopRecordingAsked(int delta);

private:
    void apply(const PlayerMenuItem &item, bool audio);
    // Reads the choices kept for what plays now, to be applied once its tracks are known.
    void recallChoices();
    void applyChoices();
    void setResumedAt(const QString &text);
    // What the desktop's media controls are told plays here.
    NowPlaying::Track nowPlayingTrack() const;

    MpvPlayer *m_player;
    PlaybackFailure m_failure;
    Playable m_playable;
    QList<ProviderSubtitle> m_subtitles;
    TrackList m_tracks;
    QList<PlayerMenuItem> m_audioMenu;
    QList<PlayerMenuItem> m_subtitleMenu;
    QString m_resumedAt;
    // The kept place playback should go on from, until the player has reached it (by the seek
    // or by watching): before that, what it plays is no place worth keeping over it. A stream
    // that cannot seek keeps it until the user has watched past it.
    std::optional<double> m_resumeTarget;
    // "Start over" was chosen: until a place worth keeping is reached, the old one is dropped.
    bool m_startedOver = false;
    bool m_closing = false;
    bool m_shownReconnecting = false;
    bool m_shownCanRetry = false;
    QTimer m_keepPlaceTimer;
    QPointer<Zapper> m_zapper;
    // Start over: what the zapper says, looked at again as programmes change.
    void updateStartProgrammeOver();
    bool m_canStartProgrammeOver = false;
    QTimer m_startOverTimer;
    Recorder *m_recorder;
    PlayerOpener::RecordOrder m_recordOrder;
    // The choices kept for what plays now, once read; applied once per open, after its file has
    // loaded and before any choice in the menus.
    std::optional<TrackChoices::Choice> m_choices;
    bool m_choicesDue = false;
    bool m_fileLoaded = false;
    LatestRequest m_choicesRead;
};

} // namespace tavix
