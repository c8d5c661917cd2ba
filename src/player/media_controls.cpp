#include "player/media_controls.h"

#include "player/mpris.h"

#include "player/mpv_player.h"
#include "player/now_playing.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tavix {

namespace {

// Must match the interface name in MprisPlayerAdaptor's class info, since change signals name it.
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// The desktop counts in microseconds.
qlonglong microseconds(double seconds)
{
    // 1.5 s gives 1500000; zero, negative, infinite and NaN times give 0, so llround never sees a
    // value without an integer form.
    return std::isfinite(seconds) && seconds > 0 ? qlonglong(std::llround(seconds * 1e6)) : 0;
}

// The program's own window: the one top-level window that is not a helper.
QWindow *mainWindow()
{
    // Tooltips and popups are top-level windows too, but have other types.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->type() == Qt::Window || window->type() == Qt::Dialog)
            return window;
    return nullptr;
}

} // namespace

namespace {
QString &installedName()
{
    static QString name;
    return name;
}
} // namespace

QString media_controls::busName()
{
    return installedName();
}

std::optional<QString> media_controls::install()
{
    static MediaControls *installed = nullptr;
    if (installed)
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QStringLiteral("there is no session bus");
    const QString path = QLatin1String(objectPath);
    const QString name = QLatin1String(serviceName);
    auto *controls = new MediaControls(QCoreApplication::instance());
    if (!bus.registerObject(path, controls, QDBusConnection::ExportAdaptors)) {
        delete controls;
        return QStringLiteral("the object %1 is taken").arg(path);
    }
    // Another copy of the program holds the name: this one goes by a name of its own, as the
    // desktop expects of a second instance, rather than going without media keys.
    const QString instance =
        QStringLiteral("%1.instance%2").arg(name).arg(QCoreApplication::applicationPid());
    QString taken;
    for (const QString &candidate : {name, instance})
        if (taken.isEmpty() && bus.registerService(candidate))
            taken = candidate;
    if (taken.isEmpty()) {
        bus.unregisterObject(path);
        delete controls;
        return QStringLiteral("the names %1 and %2 are taken").arg(name, instance);
    }
    installedName() = taken;
    installed = controls;
    return std::nullopt;
}

MediaControls::MediaControls(QObject *parent) : QObject(parent)
{
    // The adaptors are children of this object, which is how ExportAdaptors finds them and why
    // they need no delete.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    NowPlaying *nowPlaying = NowPlaying::instance();
    connect(nowPlaying, &NowPlaying::changed, this, [this, nowPlaying] {
        follow(nowPlaying->player());
        announce();
    });
    // Something may already be playing by now, and changed will not fire again for it.
    follow(nowPlaying->player());
    announce();
}

void MediaControls::follow(MpvPlayer *player)
{
    if (player == m_player)
        return;
    for (const auto &connection : std::as_const(m_playerConnections))
        disconnect(connection);
    m_playerConnections.clear();
    m_player = player;
    if (!player)
        return;
    for (auto signal : {&MpvPlayer::pausedChanged, &MpvPlayer::readyChanged,
                        &MpvPlayer::seekableChanged, &MpvPlayer::durationChanged,
                        &MpvPlayer::volumeChanged, &MpvPlayer::connectionChanged})
        m_playerConnections.append(connect(player, signal, this, &MediaControls::announce));
    // Every jump, from the desktop or from the program (keys, seek bar, resume, start over), is
    // told as the player reports it.
    m_playerConnections.append(connect(player, &MpvPlayer::seeked, this, [this](double seconds) {
        if (canPlay())
            emit seeked(microseconds(seconds));
    }));
    // A player that goes before its source is withdrawn leaves nothing to follow.
    m_playerConnections.append(connect(player, &QObject::destroyed, this, [this] {
        m_player = nullptr;
        m_playerConnections.clear();
        announce();
    }));
}

void MediaControls::announce()
{
    // Position is left out because it moves constantly; clients read it on demand and hear of
    // jumps through seeked.
    const QVariantMap now{
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("Metadata"), metadata()},
        {QStringLiteral("Volume"), volume()},
        {QStringLiteral("CanGoNext"), canGoNext()},
        {QStringLiteral("CanGoPrevious"), canGoNext()},
        {QStringLiteral("CanPlay"), canPlay()},
        {QStringLiteral("CanPause"), canPause()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
    // On the first call m_told is empty, so every property counts as changed.
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it)
        if (m_told.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    m_told = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(media_controls::objectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The last argument lists properties invalidated without a value; it is empty because new
    // values are sent along.
    signal << playerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

QString MediaControls::playbackStatus() const
{
    // A stream that is still opening, failed or was stopped plays nothing, whatever its pause
    // state says.
    // A dropped stream being brought back shows as playing (stalled): the user did not pause
    // it, it goes on by itself, and a desktop showing it paused would invite a Play that does
    // nothing. Given up, it has failed and plays nothing.
    if (m_player && NowPlaying::instance()->active() && m_player->reconnecting())
        return QStringLiteral("Playing");
    if (!canPlay())
        return QStringLiteral("Stopped");
    return m_player->paused() ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

QDBusObjectPath MediaControls::trackId() const
{
    if (!NowPlaying::instance()->active())
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    // Track number 7 gives /org/tavix/track/7; setPosition() compares against this path.
    return QDBusObjectPath(
        QStringLiteral("/org/tavix/track/%1").arg(NowPlaying::instance()->trackNumber()));
}

QVariantMap MediaControls::metadata() const
{
    NowPlaying *nowPlaying = NowPlaying::instance();
    if (!nowPlaying->active())
        return {};
    const NowPlaying::Track &track = nowPlaying->track();
    QVariantMap map{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())},
                    {QStringLiteral("xesam:title"), track.title}};
    // MPRIS defines the artist as a list, hence the single-element QStringList.
    if (const QString onAir = nowPlaying->onAir(); !onAir.isEmpty())
        map.insert(QStringLiteral("xesam:artist"), QStringList{onAir});
    if (!track.art.isEmpty())
        map.insert(QStringLiteral("mpris:artUrl"), track.art.toString(QUrl::FullyEncoded));
    // Live streams and durations not yet known carry no length.
    if (!track.live && m_player && m_player->duration() > 0)
        map.insert(QStringLiteral("mpris:length"), microseconds(m_player->duration()));
    return map;
}

qlonglong MediaControls::position() const
{
    return m_player && NowPlaying::instance()->active() ? microseconds(m_player->position()) : 0;
}

double MediaControls::volume() const
{
    return m_player ? m_player->volume() / 100.0 : 1.0;
}

void MediaControls::setVolume(double volume)
{
    // NaN would pass through clamp unchanged, so it is dropped first; 1.3 becomes 1.0 and sets the
    // player to 100.
    if (m_player && std::isfinite(volume))
        m_player->setVolume(std::clamp(volume, 0.0, 1.0) * 100.0);
}

bool MediaControls::canGoNext() const
{
    // Answers for both directions: CanGoPrevious reads it too.
    return NowPlaying::instance()->canStep();
}

bool MediaControls::canPlay() const
{
    return m_player && NowPlaying::instance()->active() && m_player->ready();
}

bool MediaControls::canPause() const
{
    // Stays true while paused: it tells whether pausing applies to the source, not whether it is
    // running.
    return canPlay();
}

bool MediaControls::canSeek() const
{
    // A live channel can while its time-shift buffer holds something to seek in.
    return canPlay() && m_player->seekable() &&
           (!NowPlaying::instance()->track().live || m_player->timeShift());
}

void MediaControls::playPause()
{
    if (canPause())
        m_player->togglePause();
}

void MediaControls::play()
{
    if (canPlay())
        m_player->setPaused(false);
}

void MediaControls::pause()
{
    if (canPause())
        m_player->setPaused(true);
}

void MediaControls::stop()
{
    NowPlaying::instance()->stop();
}

void MediaControls::step(int delta)
{
    NowPlaying::instance()->step(delta);
}

void MediaControls::seek(qlonglong offset)
{
    if (!canSeek())
        return;
    const double target =
        std::max(m_player->seekStart(), m_player->position() + double(offset) / 1e6);
    m_player->seek(target, false);
}

void MediaControls::setPosition(const QDBusObjectPath &track, qlonglong position)
{
    // A position for another track, or beyond this one's end, is ignored.
    if (!canSeek() || track != trackId() || position < microseconds(m_player->seekStart()) ||
        position > microseconds(m_player->seekEnd()))
        return;
    m_player->seek(double(position) / 1e6, false);
}

void MediaControls::raise()
{
    QWindow *window = mainWindow();
    if (!window)
        return;
    // Clears only the minimized flag, so a maximized window comes back maximized.
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

void MediaControls::quit()
{
    // Closing the window quits, as when the user closes it.
    if (QWindow *window = mainWindow())
        window->close();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MediaControls *controls)
    : QDBusAbstractAdaptor(controls), m_controls(controls)
{
    // Signals of an adaptor go out on the bus, so this link turns an internal seeked into the
    // D-Bus Seeked.
    connect(controls, &MediaControls::seeked, this, &MprisPlayerAdaptor::Seeked);
}

} // namespace tavix
