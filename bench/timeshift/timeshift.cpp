// Time shift on a live channel: from Play after a pause, and from a rewind of ten seconds
// within the buffer, to the first frame the player presents. Cold is the first of each in a
// fresh process, warm the median of the rest. The channel comes from a panel on loopback,
// joined at a keyframe; its buffer is on disk as the product keeps it.
//
//   timeshift [--media FOLDER] [--samples N] [--results]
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
#include <functional>

using namespace tavix;

namespace {

// Takes its argument by value, so sorting leaves the caller's order alone. An even count averages
// the middle two: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives 2.5. An empty list gives -1, which
// the tables print as "no figure".
double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Draws the player's video into an offscreen framebuffer on the calling thread. An OpenGL context
// must be current before one is constructed, since both the render context and the framebuffer
// need it. It keeps only a reference to the player, which must outlive it.
struct Presenter
{
    MpvPlayer &player;
    std::unique_ptr<MpvRenderContext> context;
    QOpenGLFramebufferObject fbo{QSize(640, 360)};
    // Raised by the render context's callback and taken by the drawing loop; atomic because libmpv
    // may call back from a thread of its own.
    std::atomic<bool> frames{false};

    explicit Presenter(MpvPlayer &p) : player(p)
    {
        context = MpvRenderContext::create(player.core(), [this] { frames = true; });
    }
    // Runs the event loop and draws until done() holds after a presented frame, or timeoutMs.
    bool untilPresented(const std::function<bool()> &done, int timeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            // The flag is cleared before drawing, so a callback that arrives during render()
            // raises it again and its frame is picked up on the next pass.
            if (!frames.exchange(false))
                continue;
            // Rendering happens on every callback, but done() is consulted only when a new frame
            // was waiting, so a mere redraw can't end a measurement.
            const bool present = context->hasNewFrame();
            context->render(fbo.handle(), fbo.size(), false);
            if (present && done())
                return true;
        }
        return false;
    }
    void run(int ms)
    {
        // The condition never holds, so this lasts the full ms while events and drawing go on.
        untilPresented([] { return false; }, ms);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory(); // as the host does
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.addOption({"media", "Cache folder of the generated media.", "folder", "demo-media"});
    args.addOption({"samples", "Pauses and rewinds each.", "n", "11"});
    args.addOption({"results", "Also print one machine-readable line per figure."});
    args.addHelpOption();
    args.process(app);
    // At least two, so that one cold sample can leave one for the warm median; text that is no
    // number reads as 0 and becomes 2 as well.
    const int samples = std::max(2, args.value("samples").toInt());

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

    // Counts each request for the channel, so a player that reconnects during a pause or rewind
    // shows up as more than one.
    int connections = 0;
    panel::PanelServer server;
    server.setHandler([&](const panel::Request &request) {
        if (!request.path.startsWith("/live/"))
            return panel::Response::json("{}", 404);
        ++connections;
        return media.liveResponse(demo::LiveJoin::AtKeyframe);
    });
    if (!server.listen()) {
        std::fprintf(stderr, "no port\n");
        return 1;
    }

    MpvPlayer player;
    // Declared after the player and the OpenGL context, so it is destroyed before both.
    Presenter presenter(player);
    player.open(server.baseUrl() + "/live/u/p/1.ts", MpvPlayer::Recovery::Reopen,
                MpvPlayer::Buffering::TimeShift);
    // Enough received for every rewind to stay within the buffer.
    if (!presenter.untilPresented(
            [&] { return player.seekEnd() - player.seekStart() > 15; }, 40000)) {
        std::fprintf(stderr, "the buffer did not fill\n");
        return 1;
    }

    QElapsedTimer clock;
    std::vector<double> resume, rewind;
    int failures = 0;
    for (int i = 0; i < samples; ++i) {
        player.setPaused(true);
        presenter.run(400);
        // Read after 400 ms of pause, when the position has had time to settle. Requiring a later
        // position below keeps a redraw of the paused picture from counting as resumed playback.
        const double pausedAt = player.position();
        clock.start();
        player.setPaused(false);
        if (presenter.untilPresented([&] { return player.position() > pausedAt; }, 5000))
            resume.push_back(double(clock.nsecsElapsed()) / 1e6);
        else
            ++failures;
        presenter.run(300);

        bool seeked = false;
        const auto connection =
            QObject::connect(&player, &MpvPlayer::seeked, [&] { seeked = true; });
        clock.start();
        player.seek(-10, true);
        if (presenter.untilPresented([&] { return seeked; }, 5000))
            rewind.push_back(double(clock.nsecsElapsed()) / 1e6);
        else
            ++failures;
        // The slot writes to this iteration's local flag, so it must go before the flag leaves
        // scope; later seeks would otherwise write to a dead variable.
        QObject::disconnect(connection);
        // Back to the live edge, so that successive ten-second rewinds don't add up and run past
        // the start of the buffer.
        player.jumpToLive();
        presenter.run(600);
    }

    // Drops the first (cold) sample: {90, 40, 60} leaves {40, 60} and gives 50. The list must not
    // be empty, hence the size checks at the calls.
    const auto warm = [](std::vector<double> values) {
        values.erase(values.begin());
        return median(values);
    };
    std::printf("time shift on a live channel, %d samples each, first frame presented after\n",
                samples);
    std::printf("  %-40s %10s %10s\n", "", "cold ms", "warm ms");
    std::printf("  %-40s %10.1f %10.1f\n", "Play after a pause", resume.empty() ? -1 : resume[0],
                resume.size() > 1 ? warm(resume) : -1);
    std::printf("  %-40s %10.1f %10.1f\n", "rewind 10 s within the buffer",
                rewind.empty() ? -1 : rewind[0], rewind.size() > 1 ? warm(rewind) : -1);
    std::printf("  timeouts: %d; panel connections: %d (goal: 1)\n", failures, connections);
    if (args.isSet("results")) {
        std::printf("result|time shift: Play after pause to frame (goal <= 150)|%.1f|%.1f|ms\n",
                    resume.empty() ? -1 : resume[0], resume.size() > 1 ? warm(resume) : -1);
        std::printf("result|time shift: rewind 10 s to frame (goal <= 150)|%.1f|%.1f|ms\n",
                    rewind.empty() ? -1 : rewind[0], rewind.size() > 1 ? warm(rewind) : -1);
        std::printf("result|time shift: panel connections over the run|%d|-|conn\n", connections);
    }
    presenter.context.reset();
    // Exit code 2 means some samples timed out, as opposed to 1 for a failed set-up.
    return failures ? 2 : 0;
}
