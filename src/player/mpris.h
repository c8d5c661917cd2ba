#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>


namespace tavix {

class MpvPlayer;

// The object behind the MPRIS 2 interfaces, over whatever NowPlaying says plays. What the
// properties say follows the source: no seeking on live, no next or previous without a list to
// step through. Private to the player layer: media_controls.h is its face.
class MediaControls : public QObject
{
    Q_OBJECT
public:
    explicit MediaControls(QObject *parent = nullptr);

    // The Player interface's properties as they are now.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qlonglong position() const;
    double volume() const;
    void setVolume(double volume);
    bool canGoNext() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    QDBusObjectPath trackId() const;

    void playPause();
    void play();
    void pause();
    void stop();
    void step(int delta);
    void seek(qlonglong offset);
    void setPosition(const QDBusObjectPath &track, qlonglong position);
    static void raise();
    static void quit();

signals:
    void seeked(qlonglong position);

private:
    // Follows another player, or none.
    void follow(MpvPlayer *player);
    // Announces every property of the Player interface that differs from what was last told.
    void announce();

    QVariantMap m_told;
    MpvPlayer *m_player = nullptr;
    QList<QMetaObject::Connection> m_playerConnections;
};

// org.mpris.MediaPlayer2: who the player is, and the window.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit CONSTANT)
    Q_PROPERTY(bool CanRaise READ canRaise CONSTANT)
    Q_PROPERTY(bool HasTrackList READ hasTrackList CONSTANT)
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes CONSTANT)

public:
    explicit MprisRootAdaptor(MediaControls *controls) : QDBusAbstractAdaptor(controls) {}

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("TAVIX IPTV Player"); }
    QString desktopEntry() const { return QStringLiteral("tavix-player"); }
    // Nothing is opened from outside: streams come from the subscription alone.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    void Raise() { MediaControls::raise(); }
    void Quit() { MediaControls::quit(); }
};

// org.mpris.MediaPlayer2.Player: the current source's state and controls.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoNext)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl CONSTANT)

public:
    explicit MprisPlayerAdaptor(MediaControls *controls);

    QString playbackStatus() const { return m_controls->playbackStatus(); }
    double rate() const { return 1.0; }
    // Only the normal rate is offered.
    void setRate(double) {}
    QVariantMap metadata() const { return m_controls->metadata(); }
    double volume() const { return m_controls->volume(); }
    void setVolume(double volume) { m_controls->setVolume(volume); }
    qlonglong position() const { return m_controls->position(); }
    bool canGoNext() const { return m_controls->canGoNext(); }
    bool canPlay() const { return m_controls->canPlay(); }
    bool canPause() const { return m_controls->canPause(); }
    bool canSeek() const { return m_controls->canSeek(); }
    bool canControl() const { return true; }

public slots:
    void Next() { m_controls->step(1); }
    void Previous() { m_controls->step(-1); }
    void Pause() { m_controls->pause(); }
    void PlayPause() { m_controls->playPause(); }
    void Stop() { m_controls->stop(); }
    void Play() { m_controls->play(); }
    void Seek(qlonglong Offset) { m_controls->seek(Offset); }
    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
    {
        m_controls->setPosition(TrackId, Position);
    }
    void OpenUri(const QString &) {}

signals:
    void Seeked(qlonglong Position);

private:
    MediaControls *m_controls;
};

} // namespace tavix
