// The programme guide grid at scale: 10,000 channels with a week of half-hour programmes each
// (about 1.3 million), drawn in a window. Scrolls the rows from top to bottom (a view a frame),
// then time across the whole week (an hour a frame) and back with the keyboard's Right and
// Left, and reports each frame's time (the change and the frame drawn) and the longest.
// Cold: the first pass; warm: the same again.
#include "app/app.h"
#include "panel_server.h"
#include "process_memory.h"
#include "samples.h"
#include "core/programme_guide.h"
#include "screens/live_tv/live_tv_screen.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavix;
using namespace tavix::bench;

namespace {

// Everything runs in one process: a local panel server answers the channel list from generated
// JSON, while the guide is built in memory and handed straight to the grid's state. The real QML
// screen is loaded, switched to its grid and then driven through properties and state calls, each
// step timed by rendering the window synchronously. The list must have loaded and the grid must
// have a height before any pass starts. Two identical passes over the same live objects give the
// cold and warm columns.
constexpr int defaultChannels = 10000;
constexpr int days = 7;
constexpr int frameMs = 16;

// Channel i gets the guide id "ch" + i, the same key generateGuide() registers, which is what ties
// a row to its programmes. A count of 0 gives a valid empty array.
QByteArray generateChannels(int count)
{
    QByteArray out;
    out.reserve(qsizetype(count) * 140);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        out += "{\"num\":" + QByteArray::number(i + 1) + ",\"name\":\"Kanal " +
               QByteArray::number(i + 1) + "\",\"stream_type\":\"live\",\"stream_id\":" +
               QByteArray::number(10000 + i) + ",\"epg_channel_id\":\"ch" + QByteArray::number(i) +
               "\",\"stream_icon\":\"\",\"tv_archive\":1,\"tv_archive_duration\":3}";
    }
    out += ']';
    return out;
}

// Three days back and four ahead; lengths of 30 to 120 minutes, so cells differ in width.
ProgrammeGuidePtr generateGuide(int channels, qint64 now)
{
    static const char *titles[] = {"Vijesti", "Dnevnik", "Sportski pregled", "Film: Šuma tišine",
                                   "Dokumentarac: Život na rijeci", "Kviz znanja", "Crtani film",
                                   "Serija: Čuvari grada", "Muzički mozaik"};
    ProgrammeGuideBuilder builder;
    // Rounds down to a half hour and goes back three days, so a start at 12:47 gives 12:30 three
    // days earlier, and every programme begins on a half-hour boundary.
    const qint64 from = now - now % 1800 - 3 * 86400;
    const qint64 to = from + days * 86400;
    for (int c = 0; c < channels; ++c) {
        const std::uint32_t channel = builder.channel("ch" + std::to_string(c));
        // Starting at c shifts the titles from channel to channel, but not the lengths: with i = c
        // + k, (i * 7 + c) % 4 equals 7k % 4, so every channel has the same time boundaries.
        int i = c;
        for (qint64 t = from; t < to; ++i) {
            // The lengths repeat as 30, 120, 90 and 60 minutes, five hours for four programmes. A
            // week of 168 hours takes 33 such rounds and three programmes more, 135 a channel or
            // 1,350,000 for 10,000 channels. The last one starts before the end of the week and
            // runs an hour past it.
            const qint64 length = 1800 * (1 + (i * 7 + c) % 4);
            builder.addProgramme(channel, t, t + length, titles[i % std::size(titles)],
                                 "Opis emisije.");
            t += length;
        }
    }
    return builder.build(now);
}

void row(const char *what, double cold, double warm, const char *unit)
{
    std::printf("| %-58s | %9.2f | %9.2f | %-5s |\n", what, cold, warm, unit);
}

struct Pass
{
    std::vector<double> idle; // nothing changed: the floor
    std::vector<double> rows;
    // Sampled while the view's right edge is still short of the guide's latest time, so the count
    // depends on the span the view shows.
    std::vector<double> time;
    // Right and Left share this list, 40 of each, so its median and longest cover both directions.
    std::vector<double> keys;
};

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory();
    // As the other list benchmarks: the scene drawn by the software renderer, so that the
    // frames measure the grid's own work rather than the emulated GPU's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both variables have to be set before QGuiApplication is constructed, since the platform
    // plugin is chosen there.
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    int channelCount = defaultChannels;
    // Only the number of channels shrinks; the week and the 80 key presses stay the same, so
    // mainly the row frames become fewer.
    if (app.arguments().contains(QStringLiteral("--quick")))
        channelCount = 1000;

    const QByteArray channels = generateChannels(channelCount);
    panel::PanelServer server;
    // Captures the channel JSON by reference, which works because it is declared before the server
    // and outlives it. Being set before listen(), the handler is in place for the first request.
    server.setHandler([&](const panel::Request &request) {
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action == QLatin1String("get_live_streams"))
            return panel::Response::json(channels);
        if (action == QLatin1String("get_short_epg"))
            return panel::Response::json("{\"epg_listings\":[]}");
        return panel::Response::json("[]");
    });
    if (!server.listen())
        return 1;
    // The credentials below are built without an address, so the local server's is set here,
    // before the screen asks for its channels.
    setPanelBaseUrl(server.baseUrl());

    XtreamApi api;
    AreaContext context(&api);
    context.setSession(std::make_shared<const TavixSession>(
        TavixCredentials(QStringLiteral("bench"), QStringLiteral("bench")), PanelValue()));

    QElapsedTimer built;
    built.start();
    const ProgrammeGuidePtr guide = generateGuide(channelCount, QDateTime::currentSecsSinceEpoch());
    const double buildMs = msSince(built);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(1600, 1000);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tavix/Screens/live_tv/LiveTvScreen.qml")));
    // The context is an initial property, so it is set before the screen's bindings are first
    // evaluated. This pointer owns the screen and is declared after the engine, window and
    // context, so the screen is destroyed before them.
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{QStringLiteral("context"), QVariant::fromValue(&context)}}));
    auto *screen = qobject_cast<QQuickItem *>(object.get());
    if (!screen) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    // Sets the visual parent only; ownership stays with the pointer above.
    screen->setParentItem(window.contentItem());
    screen->setSize(QSizeF(1600, 1000));
    window.show();
    auto *state = screen->findChild<LiveTvScreenState *>();
    // Waiting runs the event loop, which the requests need to make progress. The row count is
    // checked too, because loading also ends when a request fails.
    if (!QTest::qWaitFor([&] { return !state->browser()->loading(); }, 60000) ||
        state->browser()->channels()->rowCount() != channelCount) {
        std::fprintf(stderr, "the channel list did not load\n");
        return 1;
    }
    GuideGridState *grid = state->grid();
    grid->setGuide(guide);
    QMetaObject::invokeMethod(screen, "showGrid");
    auto *rows = screen->findChild<QQuickItem *>(QStringLiteral("guideGridRows"));
    // A positive height matters beyond being visible: it is the step of the row loop below, which
    // would never reach the bottom with a step of zero.
    if (!rows || !QTest::qWaitFor([&] { return rows->isVisible() && rows->height() > 0; }, 5000)) {
        std::fprintf(stderr, "the grid did not show\n");
        return 1;
    }
    window.grabWindow();
    // Taken after the guide is built and a first frame drawn, so neither counts as memory added by
    // scrolling.
    const long baseKb = heldKb();

    const auto frame = [&](std::vector<double> &into, const auto &change) {
        QElapsedTimer t;
        t.start();
        change();
        window.grabWindow();
        // The sample is taken before the wait, so work the event loop does afterwards is not in
        // it. A 5 ms frame then waits about 11 ms, while a 40 ms frame still waits 1 ms so that
        // events get their turn.
        into.push_back(msSince(t));
        QTest::qWait(std::max(1, frameMs - int(t.elapsed())));
    };
    const double viewHeight = rows->height();
    const double bottom = rows->property("contentHeight").toDouble() - viewHeight;
    const auto pass = [&] {
        Pass out;
        grid->open(0);
        rows->setProperty("contentY", 0.0);
        // An untimed draw, so that the jump back from where the previous pass ended does not land
        // in the first idle sample.
        window.grabWindow();
        for (int i = 0; i < 20; ++i)
            frame(out.idle, [] {});
        // Rows: a view a frame, top to bottom.
        for (double y = 0; y < bottom;) {
            // The last step is cut to end exactly at the bottom: with a bottom of 700 and a view
            // of 300, y goes 300, 600, 700, three frames.
            y = std::min(bottom, y + viewHeight);
            frame(out.rows, [&] { rows->setProperty("contentY", y); });
        }
        // Time: an hour a frame over the week, on the last rows.
        for (qint64 t = grid->earliest(); t + grid->viewSpan() < grid->latest(); t += 3600)
            frame(out.time, [&] { grid->setViewStart(t); });
        // The keyboard: Right through a day of programmes and Left back, with the rows in view.
        grid->open(channelCount / 2);
        // Untimed as well, or the jump to the middle channel would be charged to the first key
        // press.
        window.grabWindow();
        for (int i = 0; i < 40; ++i)
            frame(out.keys, [&] { grid->moveRight(); });
        for (int i = 0; i < 40; ++i)
            frame(out.keys, [&] { grid->moveLeft(); });
        return out;
    };
    // The order matters: whatever the first pass leaves cached in the screen and its state is
    // there for the second.
    const Pass cold = pass();
    const Pass warm = pass();
    // Growth over both passes together, in whole megabytes (1,500 kB gives 1), which is why the
    // table shows the same figure under cold and warm.
    const long heldMb = (heldKb() - baseKb) / 1024;

    std::printf("Guide grid: %d channels, %d programmes over %d days (built in %.0f ms, %.1f MB); "
                "%zu row frames, %zu time frames, %zu key frames a pass\n\n",
                channelCount, guide->programmeCount(), days, buildMs,
                double(guide->byteSize()) / 1048576, cold.rows.size(), cold.time.size(),
                cold.keys.size());
    std::printf("| %-58s | %9s | %9s | %-5s |\n", "measure", "cold", "warm", "unit");
    std::printf("|%s|%s|%s|%s|\n", "------------------------------------------------------------",
                "-----------", "-----------", "-------");
    row("a frame with nothing changed (the floor): median", median(cold.idle), median(warm.idle), "ms");
    row("rows scrolled a view a frame: median", median(cold.rows), median(warm.rows), "ms");
    row("rows scrolled a view a frame: longest", maxOf(cold.rows), maxOf(warm.rows), "ms");
    row("time scrolled an hour a frame: median", median(cold.time), median(warm.time), "ms");
    row("time scrolled an hour a frame: longest", maxOf(cold.time), maxOf(warm.time), "ms");
    row("Right / Left through programmes: median", median(cold.keys), median(warm.keys), "ms");
    row("Right / Left through programmes: longest", maxOf(cold.keys), maxOf(warm.keys), "ms");
    row("memory added while scrolling", double(heldMb), double(heldMb), "MB");
    if (app.arguments().contains(QStringLiteral("--results"))) {
        // Leaves out the idle frames, so a slow floor frame cannot pass for a scrolling one.
        const auto longest = [](const Pass &p) {
            return std::max({maxOf(p.rows), maxOf(p.time), maxOf(p.keys)});
        };
        std::printf("result|guide grid, %d channels x %d days: longest frame scrolling|%.1f|%.1f|ms\n",
                    channelCount, days, longest(cold), longest(warm));
        std::printf("result|  a frame with nothing changed, median|%.1f|%.1f|ms\n", median(cold.idle),
                    median(warm.idle));
        std::printf("result|  rows a view a frame, median|%.1f|%.1f|ms\n", median(cold.rows),
                    median(warm.rows));
        std::printf("result|  time an hour a frame, median|%.1f|%.1f|ms\n", median(cold.time),
                    median(warm.time));
    }
    return 0;
}
