// Zap time: from asking a player to open a live channel to the first frame it presents, for a
// loopback MPEG-TS channel joined at a keyframe and joined mid-GOP, with our libmpv options
// and with libmpv's defaults in the same run. Each sample re-opens the channel on a player
// that is already playing it, as switching channels does. Beside each case stands its limit:
// when the server had sent the first keyframe whole (a player can show nothing sooner).
//
//   zap [--media FOLDER] [--samples N]
//
// Needs a display with OpenGL (run it under xvfb-run; see run.sh).
#include "app/app.h"
#include "demo_media.h"
#include "panel_server.h"
#include "player/media_engine.h"
#include "player/mpv_player.h"
#include "player/mpv_render_context.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>

using namespace tavix;

namespace {

// The server's clock, shared with the players: when the latest connection's first keyframe
// had been sent.
QElapsedTimer g_clock;
qint64 g_keyframeSentNs = -1;

struct Sample
{
    double loadedMs = -1;  // FILE_LOADED
    double frameMs = -1;   // first presented frame
    double keyframeMs = -1; // first keyframe sent whole by the server
    int audioTracks = 0;   // libmpv's audio tracks known when the frame was presented
};

// One player drawing into an offscreen framebuffer on this thread.
class BenchPlayer
{
public:
    explicit BenchPlayer(MpvPlayer::Profile profile) : player(nullptr, profile)
    {
        context = MpvRenderContext::create(player.core(), [this] { frames = true; });
        fbo = std::make_unique<QOpenGLFramebufferObject>(QSize(640, 360));
    }

    // Opens url and runs the event loop until the first frame of the new file is presented.
    Sample zap(const QString &url, int timeoutMs = 15000)
    {
        Sample sample;
        bool loaded = false;
        qint64 startNs = 0;
        const auto sinceStart = [&] { return double(g_clock.nsecsElapsed() - startNs) / 1e6; };
        auto connection = QObject::connect(&player, &MpvPlayer::fileLoaded, [&] {
            // Frames queued before the new file's load belong to the old channel.
            loaded = true;
            sample.loadedMs = sinceStart();
        });
        g_keyframeSentNs = -1;
        startNs = g_clock.nsecsElapsed();
        player.open(url);
        while (sample.frameMs < 0 && sinceStart() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (!frames.exchange(false))
                continue;
            const bool present = context->hasNewFrame();
            context->render(fbo->handle(), fbo->size(), false);
            if (loaded && present) {
                sample.frameMs = sinceStart();
                sample.audioTracks = int(player.trackList().audio.size()) - 2;
            }
        }
        if (g_keyframeSentNs >= startNs)
            sample.keyframeMs = double(g_keyframeSentNs - startNs) / 1e6;
        QObject::disconnect(connection);
        // Keep drawing a little so the next zap starts from a running channel.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (frames.exchange(false))
                context->render(fbo->handle(), fbo->size(), false);
        }
        return sample;
    }

    MpvPlayer player;
    std::unique_ptr<MpvRenderContext> context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    std::atomic<bool> frames{false};
};

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory(); // as the host does, so memory figures are the program's
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.addOption({"media", "Cache folder of the generated media.", "folder", "demo-media"});
    args.addOption({"samples", "Zaps per case.", "n", "11"});
    args.addOption({"results", "Also print one machine-readable line per figure."});
    args.addHelpOption();
    args.process(app);
    const int samples = std::max(1, args.value("samples").toInt());

    if (auto error = MediaEngine::initialise()) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(*error));
        return 1;
    }
    demo::DemoMedia media(args.value("media"));
    if (auto error = media.prepare()) {
        std::fprintf(stderr, "media: %s\n", qPrintable(*error));
        return 1;
    }
    g_clock.start();
    const auto keyframeSent = [] { g_keyframeSentNs = g_clock.nsecsElapsed(); };
    panel::PanelServer server;
    server.setHandler([&](const panel::Request &request) {
        if (request.path.endsWith("/keyframe.ts"))
            return media.liveResponse(demo::LiveJoin::AtKeyframe, -1, true, keyframeSent);
        if (request.path.endsWith("/midgop.ts"))
            return media.liveResponse(demo::LiveJoin::MidGop, -1, true, keyframeSent);
        return panel::Response::json("{}", 404);
    });
    if (!server.listen())
        return 1;

    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext gl;
    if (!gl.create() || !gl.makeCurrent(&surface)) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }

    struct Case
    {
        const char *name;
        QString url;
    };
    const Case cases[] = {
        {"keyframe", server.baseUrl() + "/live/u/p/keyframe.ts"},
        {"mid-GOP", server.baseUrl() + "/live/u/p/midgop.ts"},
    };
    const MpvPlayer::Profile profiles[] = {MpvPlayer::Profile::Tuned,
                                           MpvPlayer::Profile::LibmpvDefaults};

    BenchPlayer ours(profiles[0]);
    BenchPlayer defaults(profiles[1]);
    BenchPlayer *players[] = {&ours, &defaults};
    // First opens pay for audio output and decoder set-up: reported apart, as the cold figure.
    Sample cold[2];
    for (int p = 0; p < 2; ++p)
        cold[p] = players[p]->zap(cases[0].url);
    std::printf("cold (first open of a player, keyframe): ours %.0f ms, defaults %.0f ms "
                "(limit %.0f)\n",
                cold[0].frameMs, cold[1].frameMs, cold[0].keyframeMs);

    std::printf("warm: zap time to the first presented frame, %d samples per case (medians, ms)\n",
                samples);
    std::printf("%-10s %22s %26s %8s %8s %12s\n", "join", "ours: loaded / frame",
                "defaults: loaded / frame", "ratio", "limit", "ours - limit");
    QByteArray results;
    const auto result = [&](const char *join, const char *who, const QString &cold, double warm) {
        results += QStringLiteral("result|zap to first presented frame, %1 join: %2|%3|%4|ms\n")
                       .arg(QLatin1String(join), QLatin1String(who), cold)
                       .arg(warm, 0, 'f', 0)
                       .toUtf8();
    };
    for (const Case &c : cases) {
        std::vector<double> loaded[2], frame[2], keyframe, overLimit;
        int fewestAudio[2] = {99, 99};
        int failures[2] = {0, 0};
        for (int i = 0; i < samples; ++i) {
            // Alternate so both profiles see the same conditions.
            for (int p = 0; p < 2; ++p) {
                const Sample s = players[(i + p) % 2]->zap(c.url);
                const int which = (i + p) % 2;
                if (s.frameMs < 0) {
                    ++failures[which];
                    continue;
                }
                loaded[which].push_back(s.loadedMs);
                frame[which].push_back(s.frameMs);
                if (s.keyframeMs >= 0 && which == 0) {
                    keyframe.push_back(s.keyframeMs);
                    overLimit.push_back(s.frameMs - s.keyframeMs);
                }
                fewestAudio[which] = std::min(fewestAudio[which], s.audioTracks);
            }
        }
        const double ratio = median(frame[0]) / median(frame[1]);
        std::printf("%-10s %10.0f / %9.0f %13.0f / %10.0f %8.2f %8.0f %12.0f\n", c.name,
                    median(loaded[0]), median(frame[0]), median(loaded[1]), median(frame[1]), ratio,
                    median(keyframe), median(overLimit));
        std::printf("%-10s audio tracks found (fewest): ours %d, defaults %d; timeouts: %d, %d\n",
                    "", fewestAudio[0], fewestAudio[1], failures[0], failures[1]);
        // Cold figures exist for the first open only, which joins at a keyframe.
        const bool first = &c == &cases[0];
        const auto coldText = [&](double ms) { return first ? QString::number(ms, 'f', 0) : QStringLiteral("-"); };
        result(c.name, "tavix", coldText(cold[0].frameMs), median(frame[0]));
        result(c.name, "libmpv defaults", coldText(cold[1].frameMs), median(frame[1]));
        result(c.name, "keyframe limit", coldText(cold[0].keyframeMs), median(keyframe));
    }
    if (args.isSet("results"))
        std::printf("%s", results.constData());
    return 0;
}
