// Reconnect time: a live channel that the panel cuts and then refuses for a while (longer than
// libmpv's own quick reconnect tries), until the player, with its product waits, reopens it.
// Measured from the moment the panel accepts the channel again to the first frame the player
// presents of it; beside it, from the cut itself. Joined at a keyframe and as the channel comes
// (anywhere in its 2 s GOP).
//
//   reconnect [--media FOLDER] [--samples N] [--refuse MS]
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

#include <algorithm>
#include <atomic>
#include <cstdio>

using namespace tavix;

namespace {

// How long each connection plays before the panel cuts it.
constexpr qint64 playsMs = 2500;

QElapsedTimer g_clock;

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures
{
    std::vector<double> fromAccept, fromCut;
    int timeouts = 0;
    int twoConnections = 0;
};

// Plays one channel on a player drawing offscreen, while the panel cuts every connection after
// playsMs and refuses the channel for refuseMs after each cut.
Figures run(demo::DemoMedia &media, demo::LiveJoin join, int samples, qint64 refuseMs)
{
    Figures figures;
    qint64 acceptNs = -1, cutNs = -1, refuseUntilNs = -1, cutBeforeNs = -1;
    bool reconnectAccepted = false;
    panel::PanelServer server;
    server.setHandler([&](const panel::Request &request) {
        if (!request.path.startsWith("/live/"))
            return panel::Response::json("{}", 404);
        for (const QByteArray &other : request.openElsewhere)
            if (other.startsWith("/live/"))
                ++figures.twoConnections;
        const qint64 now = g_clock.nsecsElapsed();
        if (cutNs >= 0 && now < refuseUntilNs)
            return panel::Response::json("{}", 503);
        reconnectAccepted = cutNs >= 0;
        cutBeforeNs = cutNs;
        acceptNs = now;
        cutNs = now + playsMs * 1000000;
        refuseUntilNs = cutNs + refuseMs * 1000000;
        return media.liveResponse(join, int(playsMs), true);
    });
    if (!server.listen())
        return figures;

    MpvPlayer player; // the product's waits and limits
    std::atomic<bool> frames{false};
    auto context = MpvRenderContext::create(player.core(), [&] { frames = true; });
    QOpenGLFramebufferObject fbo(QSize(640, 360));
    bool loadedSinceAccept = false;
    QObject::connect(&player, &MpvPlayer::fileLoaded,
                     [&] { loadedSinceAccept = reconnectAccepted; });
    player.open(server.baseUrl() + "/live/u/p/1.ts", MpvPlayer::Recovery::Reopen);

    const qint64 limitNs =
        g_clock.nsecsElapsed() + qint64(samples) * (playsMs + refuseMs + 20000) * 1000000;
    int taken = 0;
    while (taken < samples && g_clock.nsecsElapsed() < limitNs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (!frames.exchange(false))
            continue;
        const bool present = context->hasNewFrame();
        context->render(fbo.handle(), fbo.size(), false);
        if (!present || !loadedSinceAccept)
            continue;
        // The first frame of the channel accepted again after a cut.
        const qint64 now = g_clock.nsecsElapsed();
        figures.fromAccept.push_back(double(now - acceptNs) / 1e6);
        figures.fromCut.push_back(double(now - cutBeforeNs) / 1e6);
        loadedSinceAccept = false;
        reconnectAccepted = false;
        ++taken;
    }
    figures.timeouts = samples - taken;
    context.reset();
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory(); // as the host does
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.addOption({"media", "Cache folder of the generated media.", "folder", "demo-media"});
    args.addOption({"samples", "Cuts per case.", "n", "11"});
    args.addOption({"refuse", "How long the panel refuses the channel after each cut.", "ms",
                    "1500"});
    args.addOption({"results", "Also print one machine-readable line per figure."});
    args.addHelpOption();
    args.process(app);
    const int samples = std::max(1, args.value("samples").toInt());
    const qint64 refuseMs = std::max(0, args.value("refuse").toInt());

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
        demo::LiveJoin join;
    };
    const Case cases[] = {{"keyframe", demo::LiveJoin::AtKeyframe}, {"as it comes", demo::LiveJoin::Now}};
    std::printf("reconnect after a cut: the panel refuses the channel for %lld ms after each cut; "
                "%d cuts per case (medians and worst, ms; goal <= 1500 from the accept)\n",
                static_cast<long long>(refuseMs), samples);
    std::printf("%-12s %14s %10s %14s %10s %9s %8s\n", "join", "accept: median", "worst",
                "cut: median", "worst", "timeouts", "2 conns");
    QByteArray results;
    for (const Case &c : cases) {
        const Figures f = run(media, c.join, samples, refuseMs);
        const auto worst = [](const std::vector<double> &v) {
            return v.empty() ? -1.0 : *std::max_element(v.begin(), v.end());
        };
        std::printf("%-12s %14.0f %10.0f %14.0f %10.0f %9d %8d\n", c.name, median(f.fromAccept),
                    worst(f.fromAccept), median(f.fromCut), worst(f.fromCut), f.timeouts,
                    f.twoConnections);
        // The first reconnect of a player is a warm one already (it has played): no cold column.
        results += QStringLiteral("result|reconnect, %1 join: panel accepts to picture|-|%2|ms\n")
                       .arg(QLatin1String(c.name))
                       .arg(median(f.fromAccept), 0, 'f', 0)
                       .toUtf8();
        results += QStringLiteral("result|  same, from the cut (panel away %1 ms)|-|%2|ms\n")
                       .arg(refuseMs)
                       .arg(median(f.fromCut), 0, 'f', 0)
                       .toUtf8();
    }
    if (args.isSet("results"))
        std::printf("%s", results.constData());
    return 0;
}
