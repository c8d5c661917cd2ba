// The cost of recording while watching: a live channel played on a player drawing offscreen,
// in alternating stretches of watching alone and watching while the Recorder writes the same
// stream to a file. Measured as the process's CPU time (user and system) per second of wall
// time, in percent of one core; the goal is at most 5 points more for recording.
//
//   record [--media FOLDER] [--rounds N] [--seconds S]
//
// Needs a display with OpenGL (run it under xvfb-run; see bench/run).
#include "app/app.h"
#include "demo_media.h"
#include "panel_server.h"
#include "player/media_engine.h"
#include "player/mpv_player.h"
#include "player/mpv_render_context.h"
#include "player/recorder.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

using namespace tavix;

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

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
    tavix::tuneProcessMemory(); // as the host does
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.addOption({"media", "Cache folder of the generated media.", "folder", "demo-media"});
    args.addOption({"rounds", "Stretches of each kind.", "n", "5"});
    args.addOption({"seconds", "Length of each stretch.", "s", "8"});
    args.addOption({"results", "Also print one machine-readable line per figure."});
    args.addHelpOption();
    args.process(app);
    const int rounds = std::max(1, args.value("rounds").toInt());
    const int stretchMs = std::max(2, args.value("seconds").toInt()) * 1000;

    if (auto error = MediaEngine::initialise()) {
        std::fprintf(stderr, "libmpv: %s\n", qPrintable(*error));
        return 1;
    }
    demo::DemoMedia media(args.value("media"));
    if (auto error = media.prepare()) {
        std::fprintf(stderr, "media: %s\n", qPrintable(*error));
        return 1;
    }
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext gl;
    if (!gl.create() || !gl.makeCurrent(&surface)) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }
    int connections = 0;
    panel::PanelServer server;
    server.setHandler([&](const panel::Request &request) {
        if (!request.path.startsWith("/live/"))
            return panel::Response::json("{}", 404);
        ++connections;
        return media.liveResponse(demo::LiveJoin::AtKeyframe);
    });
    if (!server.listen())
        return 1;

    QTemporaryDir folder;
    MpvPlayer player;
    Recorder recorder(&player);
    std::atomic<bool> frames{false};
    auto context = MpvRenderContext::create(player.core(), [&] { frames = true; });
    QOpenGLFramebufferObject fbo(QSize(1280, 720));
    player.open(server.baseUrl() + "/live/u/p/1.ts", MpvPlayer::Recovery::Reopen);

    // Plays (drawing every frame) for ms; the CPU share of one core meanwhile, in percent.
    const auto play = [&](int ms) {
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = cpuSeconds();
        while (wall.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (frames.exchange(false))
                context->render(fbo.handle(), fbo.size(), false);
        }
        return 100.0 * (cpuSeconds() - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9);
    };
    play(3000); // until it plays steadily
    // Recording reopens the stream once, probed in full: started before the stretches so that
    // both kinds measure the same steady stream.
    recorder.start(folder.path(), QStringLiteral("Bench"), QStringLiteral("Programme"));
    play(3000);
    recorder.stop();
    play(1000);

    std::vector<double> watching, recording;
    for (int round = 0; round < rounds; ++round) {
        watching.push_back(play(stretchMs));
        recorder.start(folder.path(), QStringLiteral("Bench"), QStringLiteral("Programme"));
        play(3000); // the reopen, not counted
        recording.push_back(play(stretchMs));
        recorder.stop();
        play(1000);
    }
    context.reset();
    const double watch = median(watching), record = median(recording);
    std::printf("recording while watching: %d stretches of %d s each (CPU of the process, %% of "
                "one core, medians; goal: recording adds <= 5)\n",
                rounds, stretchMs / 1000);
    std::printf("%-24s %8.1f\n%-24s %8.1f\n%-24s %8.1f\n%-24s %8d\n", "watching", watch,
                "watching and recording", record, "added by recording", record - watch,
                "panel connections", connections);
    if (args.isSet("results")) {
        std::printf("result|CPU watching a live channel (%% of one core)|-|%.1f|%%\n", watch);
        std::printf("result|  same, recording it too|-|%.1f|%%\n", record);
        std::printf("result|  added by recording (goal <= 5)|-|%.1f|%%\n", record - watch);
    }
    return 0;
}
