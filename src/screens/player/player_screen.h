#pragma once

#include "player/media_tracks.h"
#include "player/mpv_player.h"
#include "player/now_playing.h"
#include "screens/live_tv/channel_zapper.h"
#include "services/provider_subtitles.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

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

// What the playback history knows a film or an episode by (PlaybackHistory's item key), with
// what the "Continue watching" row shows of it and needs to play it again. An empty key keeps
// no place: live channels and catch-ups.
struct HistoryItem
{
    QString key;
    QString poster;
    QString container;
};

// The player screen's state: plays one stream in its own player for exactly its own life, and
// builds the audio and subtitle menus from the player's track list. Pushed through the
// navigator as "PlayerScreen" with arguments(); the view binds to it.
class PlayerScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString title READ title NOTIFY started)
    Q_PROPERTY(bool live READ live NOTIFY started)
    Q_PROPERTY(tavix::MpvPlayer *player READ player CONSTANT)
    // Where the film or episode went on from its kept place, as "12:34"; empty when it started
    // from the beginning (or the user chose to start over).
    Q_PROPERTY(QString resumedAt READ resumedAt NOTIFY resumedAtChanged)
    // Previous/next channel for a live channel opened from a list; none otherwise.
    Q_PROPERTY(tavix::ChannelZapper *zapper READ zapper WRITE setZapper NOTIFY zapperChanged)

public:
    explicit PlayerScreenState(QObject *parent = nullptr);
    ~PlayerScreenState() override;

    // The navigator properties of a player screen.
    static QVariantMap arguments(const QString &title, const QUrl &address, bool live,
                                 const QList<ProviderSubtitle> &subtitles,
                                 const HistoryItem &item = {});
    // Provider subtitles from the view's property: a list of ProviderSubtitle values or of
    // maps with "url" and "label".
    static QList<ProviderSubtitle> subtitlesFrom(const QVariant &value);

    // The start sequence: open the address, then request the first provider subtitle (unless
    // the provider-subtitles switch is off), then go on from the item's kept place (when
    // resuming is on).
    Q_INVOKABLE void start(const QString &title, const QUrl &address, bool live,
                           const QVariant &subtitles, const QString &historyKey = {},
                           const QString &poster = {}, const QString &container = {});
    void start(const QString &title, const QUrl &address, bool live,
               const QList<ProviderSubtitle> &subtitles, const HistoryItem &item = {});

    // Back to the beginning after a resume; the place kept before is given up.
    Q_INVOKABLE void startOver();
    // Keeps the place reached now in the playback history (when resuming is on). Runs every
    // few seconds while playing, on pause and when the screen closes.
    Q_INVOKABLE void keepPlace();

    // Another live channel in the same screen (channel up/down): the new stream supersedes the
    // old one in this screen's player.
    Q_INVOKABLE void switchChannel(const QString &title, const QUrl &address);
    // The channel delta steps away in the zapper's list (channel up/down, the desktop's next and
    // previous); false without a zapper or a list.
    Q_INVOKABLE bool stepChannel(int delta);
    ChannelZapper *zapper() const { return m_zapper; }
    void setZapper(ChannelZapper *zapper);

    // Builds a menu from the latest track list and returns its labels; choose() applies an
    // item of the menu built last.
    Q_INVOKABLE QStringList buildAudioMenu();
    Q_INVOKABLE QStringList buildSubtitleMenu();
    Q_INVOKABLE void chooseAudio(int index);
    Q_INVOKABLE void chooseSubtitle(int index);

    static QList<PlayerMenuItem> audioMenu(const TrackList &tracks);
    static QList<PlayerMenuItem> subtitleMenu(const TrackList &tracks,
                                              const QList<ProviderSubtitle> &subtitles);

    QString title() const { return m_title; }
    bool live() const { return m_live; }
    MpvPlayer *player() const { return m_player; }
    QString resumedAt() const { return m_resumedAt; }
    const HistoryItem &historyItem() const { return m_item; }
    const TrackList &tracks() const { return m_tracks; }
    const QList<ProviderSubtitle> &subtitles() const { return m_subtitles; }

    // How often the place is kept while playing.
    static constexpr int keepPlaceIntervalMs = 10000;

signals:
    void started();
    void resumedAtChanged();
    void zapperChanged();
    // Another channel plays after a step; title is its name.
    void channelStepped(const QString &title);

private:
    void apply(const PlayerMenuItem &item, bool audio);
    void setResumedAt(const QString &text);
    // What the desktop's media controls are told plays here.
    NowPlaying::Track nowPlayingTrack() const;

    MpvPlayer *m_player;
    QString m_title;
    bool m_live = false;
    QList<ProviderSubtitle> m_subtitles;
    TrackList m_tracks;
    QList<PlayerMenuItem> m_audioMenu;
    QList<PlayerMenuItem> m_subtitleMenu;
    HistoryItem m_item;
    QString m_resumedAt;
    // "Start over" was chosen: until a place worth keeping is reached, the old one is dropped.
    bool m_startedOver = false;
    QTimer m_keepPlaceTimer;
    QPointer<ChannelZapper> m_zapper;
};

} // namespace tavix
