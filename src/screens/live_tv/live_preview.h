#pragma once

#include "player/mpv_player.h"
#include "player/recorder.h"
#include "screens/common/area_context.h"
#include "screens/common/playback_failure.h"
#include "screens/live_tv/live_tv_lists.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavix {

class OnAirGuide;

class LiveGuide;

// The channel chosen in Live TV and its preview: the small player, which falls silent while a
// player screen is open and plays again after it, and full-window playback with channel up/down.
class LivePreview : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LiveTvScreenState")

    Q_PROPERTY(tavix::MpvPlayer *player READ player CONSTANT)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The channel's stream dropped and is being reopened; canRetry once it was given up.
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY reconnectingChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY canRetryChanged)
    // The video output is made the first time a channel is shown and kept after.
    Q_PROPERTY(bool videoMade READ videoMade NOTIFY videoMadeChanged)
    // Announced when the selection moves or the list it is in changes, not on other changes:
    // the view moves its keyboard row to it then and only then (also when the number stays).
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedRowChanged)
    // The selected channel's stream is wanted in the preview: chosen with autoplay on, or asked
    // for with play(). While false, the view offers to play it.
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // Recording the channel in the preview.
    Q_PROPERTY(tavix::Recorder *recorder READ recorder CONSTANT)

public:
    // channels is the column the channel is chosen from; guide follows the chosen channel.
    LivePreview(ChannelModel *channels, LiveGuide *guide, QObject *parent = nullptr);
    ~LivePreview() override;

    // The preview plays behind player screens through the context's opener, and tells the
    // context's media controls what it plays.
    void setContext(AreaContext *context);
    // What is on air, for the full-window player's banner.
    void setOnAirGuide(OnAirGuide *guides);

    MpvPlayer *player() const { return m_player; }
    bool hasSelection() const { return !m_selected.isMissing(); }
    QString title() const;
    QString error() const { return m_failure.text(); }
    bool reconnecting() const { return hasSelection() && m_failure.reconnecting(); }
    bool canRetry() const { return hasSelection() && m_failure.canRetry(); }
    // Opens the given-up channel again.
    Q_INVOKABLE void retry() { m_failure.retry(); }
    bool videoMade() const { return m_videoMade; }
    int selectedRow() const;
    bool playing() const { return hasSelection() && m_wantsStream; }
    const PanelRecord &selectedChannel() const { return m_selected; }

    // Selects the channel and loads its guide. Plays it when play is true or autoplay is on,
    // unless a player screen is open; otherwise the preview falls silent.
    void preview(const PanelRecord &channel, int listIndex = -1, bool play = false);
    // Plays the selected channel in the preview.
    Q_INVOKABLE void play();
    // The selected channel full-window, with channel up/down through the list as shown.
    Q_INVOKABLE void fullScreen();
    // Lets the channel go and silences the preview.
    void clear();

    // The same, by the row of the channel column as the view shows it.
    Q_INVOKABLE void previewRow(int row);
    // Selects and plays, whatever autoplay says (Enter, Space, a double-click).
    Q_INVOKABLE void playRow(int row);
    Q_INVOKABLE void previewRowFullScreen(int row);
    // Plays the channel delta rows away from the selected one in the column (the desktop's next
    // and previous, wrapping around); false when the selected channel is not in it.
    bool stepChannel(int delta);

    // Records the channel playing in the preview, named by the programme on air (the guide's),
    // until stopped, the programme ends or another channel is chosen (which asks first:
    // stopRecordingAsked, answered by stopRecordingAndSwitch).
    Q_INVOKABLE void record();
    Q_INVOKABLE void stopRecordingAndSwitch();
    Recorder *recorder() const { return m_recorder; }

signals:
    void stopRecordingAsked();
    void hasSelectionChanged();
    void titleChanged();
    void errorChanged();
    void reconnectingChanged();
    void canRetryChanged();
    void videoMadeChanged();
    void selectedRowChanged();
    void playingChanged();

private:
    // What the view reads, taken before a change so that only what changed is announced.
    struct Shown
    {
        bool hasSelection;
        QString title;
        bool videoMade;
        bool playing;
    };
    Shown shown() const;
    void announce(const Shown &before);
    void announceConnection();

    // The channel becomes the selection: its row highlighted, the last one's guide and error gone.
    void select(const PanelRecord &channel, int listIndex);
    // Plays the selected channel in the preview.
    void openStream();
    QFuture<void> stop();
    // Tells the desktop's media controls what the preview plays; told to forget it when it falls
    // silent.
    void showNowPlaying();
    void silence();
    // A player screen is open or opening: its stream is the only one.
    bool covered() const { return m_opener && m_opener->isOpen(); }

    QPointer<AreaContext> m_context;
    QPointer<PlayerOpener> m_opener;
    QPointer<NowPlaying> m_nowPlaying;
    ChannelModel *m_channels;
    LiveGuide *m_guide;
    QPointer<OnAirGuide> m_guides;
    MpvPlayer *m_player;
    PlaybackFailure m_failure;

    PanelRecord m_selected;
    bool m_videoMade = false;
    bool m_wantsStream = false;
    bool m_shownReconnecting = false;
    bool m_shownCanRetry = false;

    // Each wait for the preview to fall silent, with the number of the stop it waits for.
    std::vector<std::pair<quint64, std::shared_ptr<QPromise<void>>>> m_stopWaiters;

    Recorder *m_recorder;
    // The channel chosen while recording, until the user says whether to stop.
    struct Pending
    {
        PanelRecord channel;
        int listIndex = -1;
        bool play = false;
    };
    std::optional<Pending> m_pendingSwitch;
};

} // namespace tavix
