// Zap time: from asking a player to open a live channel to the first frame it presents, for a
// loopback MPEG-TS channel joined at a keyframe and joined mid-GOP, with our libmpv options
// and with libmpv's defaults in the same run. Each sample re-opens the channel on a player
// that is already playing it, as switching channels does.
//
//   zap [--media FOLDER] [--samples N]
//
// Needs a display with OpenGL (run it under xvfb-run; see run.sh).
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

struct Sample
{
    double loadedMs = -1;  // FILE_LOADED
    double frameMs = -1;   // first presented frame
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
        QElapsedTimer clock;
        bool loaded = false;
        auto connection = QObject::connect(&player, &MpvPlayer::fileLoaded, [&] {
            // Frames queued before the new file's load belong to the old channel.
            loaded = true;
            sample.loadedMs = double(clock.nsecsElapsed()) / 1e6;
        });
        clock.start();
        player.open(url);
        while (sample.frameMs < 0 && clock.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (!frames.exchange(false))
                continue;
            const bool present = context->hasNewFrame();
            context->render(fbo->handle(), fbo->size(), false);
            if (loaded && present) {
                sample.frameMs = double(clock.nsecsElapsed()) / 1e6;
                sample.audioTracks = int(player.trackList().audio.size()) - 2;
            }
        }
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
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.addOption({"media", "Cache folder of the generated media.", "folder", "demo-media"});
    args.addOption({"samples", "Zaps per case.", "n", "11"});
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
    panel::PanelServer server;
    server.setHandler([&](const panel::Request &request) {
        if (request.path.endsWith("/keyframe.ts"))
            return media.liveResponse(demo::LiveJoin::AtKeyframe);
        if (request.path.endsWith("/midgop.ts"))
            return media.liveResponse(demo::LiveJoin::MidGop);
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
    // First opens pay for audio output and decoder set-up: not part of a zap.
    for (BenchPlayer *p : players)
        p->zap(cases[0].url);

    std::printf("zap time to the first presented frame, %d samples per case (medians, ms)\n",
                samples);
    std::printf("%-10s %22s %22s %8s\n", "join", "ours: loaded / frame", "defaults: loaded / frame",
                "ratio");
    for (const Case &c : cases) {
        std::vector<double> loaded[2], frame[2];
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
                fewestAudio[which] = std::min(fewestAudio[which], s.audioTracks);
            }
        }
        const double ratio = median(frame[0]) / median(frame[1]);
        std::printf("%-10s %10.0f / %9.0f %11.0f / %10.0f %8.2f\n", c.name, median(loaded[0]),
                    median(frame[0]), median(loaded[1]), median(frame[1]), ratio);
        std::printf("%-10s audio tracks found (fewest): ours %d, defaults %d; timeouts: %d, %d\n",
                    "", fewestAudio[0], fewestAudio[1], failures[0], failures[1]);
    }
    return 0;
}
