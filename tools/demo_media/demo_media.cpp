#include "demo_media.h"

#include "mpeg_ts.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace tavix::demo {

namespace {

// Bump when the generated media change, so old caches are not reused.
const QString generation = QStringLiteral("media-v4");

// The film is its first 20 s played over and over: long enough for a place worth resuming
// (past the first half minute, before the last two minutes), made in about a second.
constexpr double filmSeconds = 20;
constexpr int filmRepeats = 12;
// 8 s holds whole video frames (25/s) and whole AAC frames (1024 of 48000 samples), so the loop
// has no seam in either.
constexpr double liveSeconds = 8;

// One cue over the film's first 20 s (the embedded one comes again with each repeat). libmpv
// counts an external subtitle's last cue into the duration, so it must not outlast the film.
QByteArray srtCue(const char *text)
{
    return QByteArray("1\n00:00:00,000 --> 00:00:20,000\n") + text + "\n";
}

QByteArray vttCue(const char *text)
{
    return QByteArray("WEBVTT\n\n00:00:00.000 --> 00:00:20.000\n") + text + "\n";
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

std::optional<QString> runFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments);
    if (!ffmpeg.waitForStarted())
        return QStringLiteral("ffmpeg could not be started");
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: %1").arg(QString::fromLocal8Bit(ffmpeg.readAll()));
    return std::nullopt;
}

// Test picture and two tones: the same sources for every clip.
QStringList sources(double seconds)
{
    const QString d = QString::number(seconds);
    return {"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25:duration=" + d,
            "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + d,
            "-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=" + d};
}

const QStringList videoAndAudio{
    "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
    // A keyframe every 2 s exactly, as a live channel would send.
    "-g", "50", "-keyint_min", "50", "-sc_threshold", "0",
    "-b:v", "600k", "-maxrate", "600k", "-bufsize", "600k",
    "-c:a", "aac", "-b:a", "64k",
    "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=bos"};

// The plain colours around the live variants' picture: far apart, and none near black.
constexpr const char *liveBackgrounds[] = {"0xC83C3C", "0x3CAA50", "0x3C5AD2", "0xDCAA28"};
static_assert(std::size(liveBackgrounds) == DemoMedia::liveVariants);

QString liveFileIn(const QString &dir, int variant)
{
    return dir + QStringLiteral("/live-%1.ts").arg(variant);
}

// The variant a stream address plays: its numeric id (the last path segment without the
// extension) modulo the number of variants; any other id plays the first.
int liveVariantOf(const QByteArray &path)
{
    QByteArray id = path.mid(path.lastIndexOf('/') + 1);
    id.truncate(id.indexOf('.') < 0 ? id.size() : id.indexOf('.'));
    bool ok = false;
    const qulonglong number = id.toULongLong(&ok);
    return ok ? int(number % DemoMedia::liveVariants) : 0;
}

std::optional<QString> generate(const QString &dir)
{
    if (!writeFile(dir + "/embedded.srt", srtCue(DemoMedia::embeddedSubtitleText)) ||
        !writeFile(dir + "/english.srt", srtCue(DemoMedia::englishSubtitleText)) ||
        !writeFile(dir + "/bosanski.vtt", vttCue(DemoMedia::bosnianSubtitleText)))
        return QStringLiteral("could not write the subtitle files");

    QStringList film = sources(filmSeconds);
    film << "-i" << dir + "/embedded.srt" << "-map" << "0:v" << "-map" << "1:a" << "-map" << "2:a"
         << "-map" << "3:s";
    film << videoAndAudio;
    film << "-c:s" << "mov_text" << "-metadata:s:s:0" << "language=eng" << dir + "/film-part.mp4";
    if (auto error = runFfmpeg(film))
        return error;
    if (auto error = runFfmpeg({"-stream_loop", QString::number(filmRepeats - 1), "-i",
                                dir + "/film-part.mp4", "-map", "0", "-c", "copy", "-movflags",
                                "+faststart", dir + "/film.mp4"}))
        return error;
    QFile::remove(dir + "/film-part.mp4");

    // Each live variant frames the moving test picture on a plain colour of its own, so a look
    // at the picture tells which channel is showing (and that it is not the one before).
    for (int variant = 0; variant < DemoMedia::liveVariants; ++variant) {
        QStringList live = sources(liveSeconds);
        live << "-f" << "lavfi" << "-i"
             << QStringLiteral("color=c=%1:size=640x360:rate=25:duration=%2")
                    .arg(QLatin1String(liveBackgrounds[variant]), QString::number(liveSeconds));
        live << "-filter_complex" << "[0:v]scale=320:180[pic];[3:v][pic]overlay=160:90[v]"
             << "-map" << "[v]" << "-map" << "1:a" << "-map" << "2:a";
        live << videoAndAudio;
        // Constant mux rate: the channel is paced by bytes per second.
        live << "-f" << "mpegts" << "-muxrate" << "900k" << liveFileIn(dir, variant);
        if (auto error = runFfmpeg(live))
            return error;
    }
    return std::nullopt;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

struct LoadedMedia
{
    QByteArray film;
    QByteArray englishSrt;
    QByteArray bosnianVtt;
    std::array<TsLoop, DemoMedia::liveVariants> live;
};

namespace {

// Sends the looped channel to one connection in real time from a start offset until the
// client goes away (or the scripted drop).
class LiveWriter : public QObject
{
public:
    LiveWriter(QTcpSocket *socket, std::shared_ptr<const LoadedMedia> media, int variant,
               qsizetype start, qint64 pass, int closeAfterMs, bool resetOnClose,
               std::function<void()> keyframeSent)
        : QObject(socket), m_socket(socket), m_media(std::move(media)),
          m_loop(m_media->live[variant]), m_position(start),
          m_pass(pass), m_closeAfterMs(closeAfterMs), m_resetOnClose(resetOnClose),
          m_keyframeSent(std::move(keyframeSent))
    {
        const TsLoop &loop = m_loop;
        if (m_keyframeSent) {
            // Bytes to send until the first keyframe from here is whole; past the loop's last
            // keyframe the first one of the next pass follows.
            const QList<qsizetype> &keys = loop.keyframes();
            const auto next = std::lower_bound(keys.cbegin(), keys.cend(), start);
            const qsizetype end = next == keys.cend()
                                      ? loop.data().size() + loop.keyframeEnds().first()
                                      : loop.keyframeEnds().at(next - keys.cbegin());
            m_keyframeDue = end - start + TsLoop::packetSize;
        }
        m_bytesPerSecond = double(loop.data().size()) / loop.durationSeconds();
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &LiveWriter::tick);
        m_timer.start();
        tick();
    }

private:
    void tick()
    {
        const qint64 elapsed = m_clock.elapsed();
        if (m_closeAfterMs >= 0 && elapsed >= m_closeAfterMs) {
            m_timer.stop();
            if (m_resetOnClose)
                m_socket->abort();
            else
                m_socket->disconnectFromHost();
            return;
        }
        // A client that does not keep up is not flooded; the channel goes on without it.
        if (m_socket->bytesToWrite() > 4 * 1024 * 1024)
            return;
        const TsLoop &loop = m_loop;
        const qint64 due = qint64(double(elapsed + 20) * m_bytesPerSecond / 1000.0);
        while (m_sent < due) {
            qsizetype end = std::min<qsizetype>(loop.data().size(), m_position + (due - m_sent));
            end -= (end - m_position) % TsLoop::packetSize;
            if (end <= m_position)
                end = std::min<qsizetype>(loop.data().size(), m_position + TsLoop::packetSize);
            m_socket->write(loop.pass(m_position, end, m_pass));
            m_sent += end - m_position;
            m_position = end;
            if (m_position >= loop.data().size()) {
                m_position = 0;
                ++m_pass;
            }
        }
        if (m_keyframeSent && m_sent >= m_keyframeDue) {
            m_socket->flush();
            std::exchange(m_keyframeSent, {})();
        }
    }

    QTcpSocket *m_socket;
    std::shared_ptr<const LoadedMedia> m_media;
    const TsLoop &m_loop; // inside m_media, which this writer keeps alive
    qsizetype m_position;
    qint64 m_pass;
    qint64 m_sent = 0;
    int m_closeAfterMs;
    bool m_resetOnClose;
    std::function<void()> m_keyframeSent;
    qint64 m_keyframeDue = 0;
    double m_bytesPerSecond = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace

DemoMedia::DemoMedia(QString cacheFolder) : m_folder(std::move(cacheFolder))
{
    m_clock.start();
}

DemoMedia::~DemoMedia() = default;

QString DemoMedia::folder() const
{
    return m_folder + QLatin1Char('/') + generation;
}

QStringList DemoMedia::subtitlePaths()
{
    return {QStringLiteral("/subtitles/english.srt"), QStringLiteral("/subtitles/bosanski.vtt")};
}

std::optional<QString> DemoMedia::prepare()
{
    if (!QDir().mkpath(m_folder))
        return QStringLiteral("could not create the media folder");
    const QString target = folder();
    {
        // Several test programs may start at once: one generates, the others wait for it.
        QLockFile lock(m_folder + QStringLiteral("/generate.lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(300000))
            return QStringLiteral("the media folder stays locked");
        if (!QFileInfo::exists(liveFileIn(target, liveVariants - 1))) {
            QTemporaryDir scratch(m_folder + QStringLiteral("/partial-XXXXXX"));
            if (!scratch.isValid())
                return QStringLiteral("could not create a scratch folder");
            if (auto error = generate(scratch.path()))
                return error;
            QDir().rename(scratch.path(), target); // whole or not at all
            scratch.setAutoRemove(false);
        }
    }
    auto loaded = std::make_shared<LoadedMedia>();
    loaded->film = readFile(target + QStringLiteral("/film.mp4"));
    loaded->englishSrt = readFile(target + QStringLiteral("/english.srt"));
    loaded->bosnianVtt = readFile(target + QStringLiteral("/bosanski.vtt"));
    bool complete = !loaded->film.isEmpty();
    for (int variant = 0; variant < liveVariants && complete; ++variant)
        complete = loaded->live[variant].load(readFile(liveFileIn(target, variant)), liveSeconds);
    if (!complete)
        return QStringLiteral("the generated media are incomplete");
    m_loaded = std::move(loaded);
    return std::nullopt;
}

QString DemoMedia::liveFile(int variant) const
{
    return liveFileIn(folder(), variant);
}

panel::Response DemoMedia::liveResponse(LiveJoin join, int closeAfterMs, bool reset,
                                        std::function<void()> keyframeSent, int variant) const
{
    panel::Response response;
    if (!m_loaded) {
        response.status = 503;
        return response;
    }
    variant = std::clamp(variant, 0, liveVariants - 1);
    const TsLoop &loop = m_loaded->live[variant];
    const qsizetype size = loop.data().size();
    // The channel has been running since construction: its timestamps keep rising across
    // connections, as a real channel's do.
    const double passes = double(m_clock.elapsed()) / 1000.0 / loop.durationSeconds();
    qint64 pass = qint64(passes);
    qsizetype target = qsizetype((passes - double(pass)) * double(size));
    target -= target % TsLoop::packetSize;
    const QList<qsizetype> &keys = loop.keyframes();
    if (join != LiveJoin::Now) {
        auto next = std::lower_bound(keys.cbegin(), keys.cend(), target);
        if (next == keys.cend()) {
            next = keys.cbegin();
            ++pass;
        }
        target = *next;
        if (join == LiveJoin::MidGop) {
            const qsizetype following = (next + 1 == keys.cend()) ? size : *(next + 1);
            target += (following - target) / 2;
            target -= target % TsLoop::packetSize;
        }
    }
    // From the programme table before the target, as a server that starts clients at a table.
    const qsizetype start = loop.tableBefore(target);
    response.contentType = "video/mp2t";
    response.streamBody = [media = m_loaded, variant, start, pass, closeAfterMs, reset,
                           keyframeSent = std::move(keyframeSent)](QTcpSocket *socket) {
        new LiveWriter(socket, media, variant, start, pass, closeAfterMs, reset, keyframeSent);
    };
    return response;
}

std::optional<panel::Response> DemoMedia::respond(const panel::Request &request) const
{
    if (!m_loaded)
        return std::nullopt;
    const QByteArray &path = request.path;
    if (path.startsWith("/live/"))
        return liveResponse(LiveJoin::Now, m_liveCutMs, true, {}, liveVariantOf(path));
    if (path.startsWith("/movie/") || path.startsWith("/series/"))
        return panel::Response::file(request, m_loaded->film, "video/mp4");
    if (path.startsWith("/timeshift/"))
        return panel::Response::file(request, m_loaded->live[liveVariantOf(path)].data(),
                                     "video/mp2t");
    // Whatever name a catalogue gives its subtitle files, the extension decides the content.
    if (path.startsWith("/subtitles/") || path.startsWith("/subs/")) {
        const QByteArray name = path.toLower();
        if (name.endsWith(".srt"))
            return panel::Response::file(request, m_loaded->englishSrt,
                                         "application/x-subrip; charset=utf-8");
        if (name.endsWith(".vtt"))
            return panel::Response::file(request, m_loaded->bosnianVtt, "text/vtt; charset=utf-8");
    }
    return std::nullopt;
}

} // namespace tavix::demo
