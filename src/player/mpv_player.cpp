#include "player/mpv_player.h"

#include <QMetaObject>
#include <QUrl>

#include <mpv/client.h>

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

MpvCore::Options MpvPlayer::options(Profile profile)
{
    // What the layer needs whatever the tuning: render through our video item only, no user
    // configuration, scripts, key bindings or on-screen controls of libmpv's own, and no
    // terminal output (messages carry stream addresses, that is passwords; no log messages are
    // ever requested either). Subtitles are drawn by the view from sub-text.
    MpvCore::Options o{
        {"vo", "libmpv"},
        {"hwdec", "auto"},
        {"config", "no"},
        {"ytdl", "no"},
        {"load-scripts", "no"},
        {"terminal", "no"},
        {"msg-level", "all=no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osc", "no"},
        {"idle", "yes"},
        {"keep-open", "yes"},
        {"sub-visibility", "no"},
        // Without a usable sound device the stream still plays in time and keeps its chosen
        // audio track, instead of libmpv dropping audio (and the track choice) altogether.
        {"audio-fallback-to-null", "yes"},
        {"scale", "bilinear"},
        {"dscale", "bilinear"},
        {"cscale", "bilinear"},
    };
    if (profile == Profile::LibmpvDefaults)
        return o;
    o += MpvCore::Options{
        // A dead server should not hold the screen for libmpv's default minute.
        {"network-timeout", "15"},
        // Live streams are endless HTTP bodies: reconnect when the server drops them.
        {"stream-lavf-o", "reconnect=1,reconnect_streamed=1,"
                          "reconnect_delay_max=4"},
        // Take the streams that the container declares (a TS programme table lists every
        // audio track with its language) instead of analysing a second of the stream first:
        // zapping to a live channel starts about four times sooner (bench/zap).
        {"demuxer-lavf-probe-info", "nostreams"},
    };
    return o;
}

MpvPlayer::MpvPlayer(QObject *parent, Profile profile)
    : QObject(parent), m_core(MpvCore::create(options(profile)))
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

void MpvPlayer::open(const QString &address)
{
    enqueue({Request::Kind::Open, {"loadfile", address.toUtf8(), "replace"}});
}

bool MpvPlayer::isLoadableSubtitleAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (address.startsWith(QLatin1String("http://")) ||
            address.startsWith(QLatin1String("https://")));
}

void MpvPlayer::addSubtitle(const QString &address, const QString &title, const QString &language)
{
    if (!isLoadableSubtitleAddress(address))
        return;
    enqueue({Request::Kind::Command,
             {"sub-add", address.toUtf8(), "select",
              title.isEmpty() ? QByteArray("external") : title.toUtf8(),
              language.isEmpty() ? QByteArray("auto") : language.toUtf8()}});
}

void MpvPlayer::selectSubtitle(const QString &id)
{
    enqueue({Request::Kind::Property, {"sid", id.toUtf8()}});
}

void MpvPlayer::selectAudio(const QString &id)
{
    enqueue({Request::Kind::Property, {"aid", id.toUtf8()}});
}

void MpvPlayer::setPaused(bool paused)
{
    enqueue({Request::Kind::Property, {"pause", paused ? "yes" : "no"}});
}

void MpvPlayer::seek(double seconds, bool relative)
{
    enqueue({Request::Kind::Command,
             {"seek", QByteArray::number(seconds, 'f', 3), relative ? "relative" : "absolute"}});
}

void MpvPlayer::setVolume(double volume)
{
    enqueue({Request::Kind::Property, {"volume", QByteArray::number(qBound(0.0, volume, 100.0))}});
}

void MpvPlayer::setMuted(bool muted)
{
    enqueue({Request::Kind::Property, {"mute", muted ? "yes" : "no"}});
}

void MpvPlayer::enqueue(Request request)
{
    if (!m_core)
        return;
    m_queue.push_back(std::move(request));
    pump();
}

void MpvPlayer::pump()
{
    if (m_active || m_queue.empty() || !m_core->hasRenderContext())
        return;
    m_active = std::move(m_queue.front());
    m_queue.pop_front();
    issue(*m_active);
}

void MpvPlayer::issue(const Request &request)
{
    mpv_handle *h = m_core->handle();
    m_awaitedReply = m_nextReply++;
    int status = 0;
    if (request.kind == Request::Kind::Property) {
        const char *value = request.args[1].constData();
        status = mpv_set_property_async(h, m_awaitedReply, request.args[0].constData(),
                                        MPV_FORMAT_STRING, &value);
    } else {
        if (request.kind == Request::Kind::Open) {
            m_openAwaitsFile = false;
            m_openEntry = -1;
            m_firstStartAfterOpen = -1;
        }
        std::vector<const char *> argv;
        for (const QByteArray &word : request.args)
            argv.push_back(word.constData());
        argv.push_back(nullptr);
        status = mpv_command_async(h, m_awaitedReply, argv.data());
    }
    if (status < 0)
        finishActive();
}

void MpvPlayer::finishActive()
{
    m_active.reset();
    m_awaitedReply = 0;
    m_openAwaitsFile = false;
    pump();
}

void MpvPlayer::checkOpenDone()
{
    if (!m_openAwaitsFile)
        return;
    if (m_openEntry < 0)
        m_openEntry = m_firstStartAfterOpen;
    if (m_openEntry < 0)
        return;
    if (m_loadedEntry == m_openEntry || m_endedEntries.contains(m_openEntry))
        finishActive();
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

void MpvPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
    case MPV_EVENT_SET_PROPERTY_REPLY:
        if (!m_active || event.reply_userdata != m_awaitedReply)
            break;
        if (m_active->kind == Request::Kind::Open && event.error >= 0) {
            // The open is done once its file has loaded (or failed): a subtitle requested
            // after it must apply to that file, not to whatever played before.
            const auto *reply = static_cast<const mpv_event_command *>(event.data);
            if (reply)
                if (const mpv_node *id = mapMember(reply->result, "playlist_entry_id"))
                    if (id->format == MPV_FORMAT_INT64)
                        m_openEntry = id->u.int64;
            const char *play = "no";
            mpv_set_property_async(m_core->handle(), 0, "pause", MPV_FORMAT_STRING, &play);
            m_openAwaitsFile = true;
            checkOpenDone();
        } else {
            finishActive();
        }
        break;
    case MPV_EVENT_START_FILE: {
        const auto *start = static_cast<const mpv_event_start_file *>(event.data);
        m_currentEntry = start->playlist_entry_id;
        if (m_active && m_active->kind == Request::Kind::Open && m_firstStartAfterOpen < 0)
            m_firstStartAfterOpen = m_currentEntry;
        checkOpenDone();
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        m_loadedEntry = m_currentEntry;
        assign(m_loaded, true, this, &MpvPlayer::loadedChanged);
        emit fileLoaded();
        checkOpenDone();
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        m_endedEntries.append(end->playlist_entry_id);
        if (m_endedEntries.size() > 8)
            m_endedEntries.removeFirst();
        if (end->playlist_entry_id == m_loadedEntry)
            assign(m_loaded, false, this, &MpvPlayer::loadedChanged);
        emit fileEnded();
        checkOpenDone();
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
            assign(m_paused, flag(), this, &MpvPlayer::pausedChanged);
            break;
        case MuteProperty:
            assign(m_muted, flag(), this, &MpvPlayer::mutedChanged);
            break;
        case SeekableProperty:
            assign(m_seekable, flag(), this, &MpvPlayer::seekableChanged);
            break;
        case TimePosProperty:
            assign(m_position, none ? 0.0 : *static_cast<double *>(prop->data), this,
                   &MpvPlayer::positionChanged);
            break;
        case DurationProperty:
            assign(m_duration, none ? 0.0 : *static_cast<double *>(prop->data), this,
                   &MpvPlayer::durationChanged);
            break;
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
