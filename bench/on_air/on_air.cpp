// What is on air in the channel rows, at scale: 100,000 channels scrolled from top to bottom at
// a brisk pace (four views a frame, a frame every 16 ms), stopping for a second at ten places
// on the way, against a panel that answers each guide after 200 ms. Measures the guides asked
// for while moving and at each stop (against the rows in view and the margin), the frame times
// while moving and the longest stall while the guides arrive, and what the kept guides hold.
// Cold: the first pass; warm: the same pass again, the guides kept. Beside them, a pass over
// rows whose channels have no guide.
#include "app/app.h"
#include "panel_server.h"
#include "process_memory.h"
#include "samples.h"
#include "responsiveness.h"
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

constexpr int defaultChannels = 100000;
// Set as the delay of each guide answer. At 16 ms a frame, 200 ms spans about twelve frames, so
// the list is far past the asking rows before their answer comes.
constexpr int guideDelayMs = 200;
constexpr int stops = 10;
constexpr int frameMs = 16;
// Measured in list heights. A full step of four leaves no row of one frame in view in the next, so
// each such frame has a whole view of new rows to show.
constexpr double viewsPerFrame = 4;

// Ids run from 10000 in list order. Each comes back as the stream_id of a guide request, where
// guideFor uses it as its seed.
QByteArray generateChannels(int count)
{
    QByteArray out;
    // One entry takes at most about 109 bytes while its numbers have six digits or fewer, so 120 a
    // channel lets the text grow without being moved.
    out.reserve(qsizetype(count) * 120);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        out += "{\"num\":" + QByteArray::number(i + 1) + ",\"name\":\"Kanal " +
               QByteArray::number(i + 1) + "\",\"stream_type\":\"live\",\"stream_id\":" +
               QByteArray::number(10000 + i) + ",\"stream_icon\":\"\",\"tv_archive\":0}";
    }
    out += ']';
    return out;
}

// Twenty programmes of 30 minutes from two hours ago, with texts and epoch members as panels
// commonly send them.
QByteArray guideFor(const QString &streamId)
{
    static const char *titles[] = {"Vijesti", "Dnevnik", "Sportski pregled", "Film: Šuma tišine",
                                   "Dokumentarac: Život na rijeci", "Kviz znanja", "Crtani film"};
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Rounds down to the half hour, then goes back four programmes. With now at 1700002000 the
    // remainder is 1000, so the first starts at 1699993800 and the fifth runs from 1700001000 to
    // 1700002800, around now. The last one ends eight hours after the rounded time.
    qint64 start = now - now % 1800 - 7200;
    // Shifts the titles from channel to channel: 10000 % 7 is 4, so that channel begins with the
    // fifth title and 10001 with the sixth. Multiplied by 100 it also keeps listing ids apart,
    // since a guide has only twenty.
    const int seed = streamId.toInt();
    QByteArray out = "{\"epg_listings\":[";
    for (int i = 0; i < 20; ++i, start += 1800) {
        // Base64 keeps the accented letters out of the JSON text, so no title needs escaping.
        const QByteArray title =
            QByteArray(titles[(seed + i) % int(std::size(titles))]).toBase64();
        // Formats in local time, the default of fromSecsSinceEpoch. The epoch members below carry
        // the same instants without a time zone.
        const auto text = [](qint64 t) {
            return QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        };
        out += (i ? "," : "") + QByteArray("{\"id\":\"") + QByteArray::number(seed * 100 + i) +
               "\",\"epg_id\":\"" + streamId.toUtf8() + "\",\"title\":\"" + title +
               "\",\"lang\":\"\",\"start\":\"" + text(start) + "\",\"end\":\"" + text(start + 1800) +
               "\",\"description\":\"\",\"channel_id\":\"ch" + streamId.toUtf8() +
               "\",\"start_timestamp\":\"" + QByteArray::number(start) +
               "\",\"stop_timestamp\":\"" + QByteArray::number(start + 1800) + "\"}";
    }
    return out + "]}";
}

// Figures of one run from top to bottom: requests while moving are summed over all legs,
// stopRequests gets one entry a stop, frames one entry a scroll step in milliseconds, and the
// stall is the worst of all stops.
struct Pass
{
    qint64 movingRequests = 0;
    std::vector<double> stopRequests;
    std::vector<double> frames;
    double stopStallMs = 0;
};

// The widths match the header printed in main. A figure taken once is passed for both columns.
void row(const char *what, double cold, double warm, const char *unit)
{
    std::printf("| %-58s | %9.2f | %9.2f | %-5s |\n", what, cold, warm, unit);
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory();
    // Both variables must be set before the application and the window exist, because Qt picks its
    // platform plugin and scene graph backend as these start up. With them the bench draws without
    // a display or a GPU.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    int channelCount = defaultChannels;
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("--channels")); at > 0)
        channelCount = app.arguments().value(at + 1).toInt();

    const QByteArray channels = generateChannels(channelCount);
    // The handler captures these by reference, so they are declared before the server and outlive
    // it. Changing guidesKnown later changes the answers from then on.
    qint64 guideAnswers = 0;
    bool guidesKnown = true;
    panel::PanelServer server;
    server.setHandler([&](const panel::Request &request) {
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action == QLatin1String("get_live_streams"))
            return panel::Response::json(channels);
        if (action == QLatin1String("get_short_epg")) {
            ++guideAnswers;
            panel::Response response = panel::Response::json(
                guidesKnown ? guideFor(request.queryValue(QStringLiteral("stream_id")))
                            : QByteArray("{\"epg_listings\":[]}"));
            response.delayMs = guideDelayMs;
            return response;
        }
        // The category request ends here too, so this screen gets channels but no categories.
        return panel::Response::json("[]");
    });
    if (!server.listen())
        return 1;
    setPanelBaseUrl(server.baseUrl());

    XtreamApi api;
    AreaContext context(&api);
    context.setSession(std::make_shared<const TavixSession>(
        TavixCredentials(QStringLiteral("bench"), QStringLiteral("bench")), PanelValue()));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(1280, 800);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tavix/Screens/live_tv/LiveTvScreen.qml")));
    // The context is passed as a plain pointer and set before the component completes, so bindings
    // can use it from the start. Declared after the context, engine and window, the screen is
    // destroyed before them.
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{QStringLiteral("context"), QVariant::fromValue(&context)}}));
    auto *screen = qobject_cast<QQuickItem *>(object.get());
    // The cast gives null both when creation failed and when the root is no item, so one check
    // covers both.
    if (!screen) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    screen->setParentItem(window.contentItem());
    screen->setSize(QSizeF(1280, 800));
    window.show();
    auto *state = screen->findChild<LiveTvScreenState *>();
    if (!QTest::qWaitFor([&] { return !state->browser()->loading(); }, 60000) ||
        state->browser()->channels()->rowCount() != channelCount) {
        std::fprintf(stderr, "the channel list did not load\n");
        return 1;
    }
    auto *list = screen->findChild<QQuickItem *>(QStringLiteral("channelList"));
    window.grabWindow();
    const double pitch = list->property("rowPitch").toDouble();
    // The extra one counts a row cut by the edge. A list 640 high with a pitch of 64 gives 11
    // rows, and 11 + 2 * 5 = 21 wanted at a stop; the margin is at least four rows a side. The
    // wanted number is only printed for comparison.
    const int rowsInView = int(list->height() / pitch) + 1;
    // As the model asks: the rows in view and half a view on either side.
    const int wantedAtAStop = rowsInView + 2 * std::max(4, rowsInView / 2);
    // The contentY at which the last row ends at the list's lower edge.
    const double bottom = pitch * channelCount - list->height();
    OnAirGuide *guides = state->onAir();

    // The first stop waits for the top rows' guides, so both passes start alike.
    list->setProperty("contentY", 0.0);
    // An empty flight alone would also hold before the first request, so at least one kept guide
    // is required as well. A timeout is reported and the run goes on.
    if (!QTest::qWaitFor([&] { return guides->size() > 0 && guides->inFlight() == 0; }, 5000))
        std::fprintf(stderr, "the top rows' guides did not come\n");
    QTest::qWait(500);
    // Taken with the top rows' guides already kept, so the growth measured later leaves them out.
    // The entry count is read at the same point to match.
    const long baseKb = heldKb();
    const int baseEntries = guides->size();

    Responsiveness responsiveness(&window);
    // Run three times on the same view. The order matters: the first run fills the guides that the
    // second finds kept, and the last follows the switch to empty answers.
    auto pass = [&] {
        Pass out;
        list->setProperty("contentY", 0.0);
        QTest::qWait(400);
        double y = 0;
        for (int stop = 1; stop <= stops; ++stop) {
            const double target = bottom * stop / stops;
            const qint64 before = guides->requestsSent();
            while (y < target) {
                // The clamp lands exactly on the target, which ends the loop there; the last step
                // of a leg may therefore be shorter.
                y = std::min(target, y + list->height() * viewsPerFrame);
                QElapsedTimer frame;
                frame.start();
                list->setProperty("contentY", y);
                // Grabbing renders at once, so the time covers the move, the new rows and their
                // drawing, but not the wait below.
                window.grabWindow();
                out.frames.push_back(double(frame.nsecsElapsed()) / 1e6);
                // A frame that took 5 ms waits 11 more. One over budget still waits 1 ms, because
                // requests, answers and timers are handled while the event loop runs in qWait.
                const int left = frameMs - int(frame.elapsed());
                QTest::qWait(std::max(1, left));
            }
            // requestsSent is a running total, so each phase is the difference of two readings.
            // Requests that go out once the list rests count towards the stop.
            out.movingRequests += guides->requestsSent() - before;
            // Stopped: the rows in view settle and their guides arrive.
            const qint64 atStop = guides->requestsSent();
            responsiveness.start();
            // The fixed second comes first because nothing may be in flight until the resting rows
            // have asked; checking at once could pass too early.
            QTest::qWait(1000);
            if (!QTest::qWaitFor([&] { return guides->inFlight() == 0; }, 5000))
                std::fprintf(stderr, "guides still on their way after a stop\n");
            window.grabWindow();
            responsiveness.stop();
            out.stopStallMs = std::max(out.stopStallMs, responsiveness.longestStallMs);
            out.stopRequests.push_back(double(guides->requestsSent() - atStop));
        }
        return out;
    };
    const Pass cold = pass();
    // The guide object goes on changing, so the cold figures are copied before the next pass
    // starts.
    const long coldKb = heldKb();
    const int coldEntries = guides->size();
    const std::size_t coldBytes = guides->bytes();
    const Pass warm = pass();
    const int warmEntries = guides->size();
    const std::size_t warmBytes = guides->bytes();
    // Beside them, the same rows with no guide known: one line each, no bar.
    guidesKnown = false;
    // The flag is changed first, so requests made under this new session already get empty
    // listings.
    context.setSession(std::make_shared<const TavixSession>(
        TavixCredentials(QStringLiteral("bench"), QStringLiteral("bench")), PanelValue()));
    const Pass bare = pass();

    const double keptMb = double(coldKb - baseKb) / 1024;
    const int keptEntries = coldEntries - baseEntries;
    std::printf("On-air rows: %d channels, %d rows in view (%d wanted at a stop), guides answered "
                "after %d ms; %zu frames a pass\n\n",
                channelCount, rowsInView, wantedAtAStop, guideDelayMs, cold.frames.size());
    std::printf("| %-58s | %9s | %9s | %-5s |\n", "measure", "cold", "warm", "unit");
    std::printf("|%s|%s|%s|%s|\n", "------------------------------------------------------------",
                "-----------", "-----------", "-------");
    row("guides asked for while moving (whole pass)", double(cold.movingRequests),
        double(warm.movingRequests), "req");
    row("guides asked for at a stop, most", maxOf(cold.stopRequests), maxOf(warm.stopRequests), "req");
    row("guides asked for at a stop, median", median(cold.stopRequests), median(warm.stopRequests), "req");
    row("frame while moving, median", median(cold.frames), median(warm.frames), "ms");
    row("frame while moving, 99th percentile", percentile(cold.frames, 0.99),
        percentile(warm.frames, 0.99), "ms");
    row("frame while moving, longest", maxOf(cold.frames), maxOf(warm.frames), "ms");
    row("  the same rows with no guide known: median", median(bare.frames), median(bare.frames), "ms");
    row("  the same rows with no guide known: 99th percentile", percentile(bare.frames, 0.99),
        percentile(bare.frames, 0.99), "ms");
    row("longest stall while guides arrive at a stop", cold.stopStallMs, warm.stopStallMs, "ms");
    row("guides kept after the pass", double(coldEntries), double(warmEntries), "ch");
    row("process RSS held by the guides of one pass", keptMb, keptMb, "MB");
    // Growth is divided by the entries added since the same baseline. The row below counts all
    // kept guides, top rows included, and so divides by the full number. Both give 0 when there is
    // nothing to divide by.
    row("  per channel kept", keptEntries > 0 ? double(coldKb - baseKb) / keptEntries : 0,
        keptEntries > 0 ? double(coldKb - baseKb) / keptEntries : 0, "KB");
    // What the guides themselves hold; the resident size also keeps the heap the answers used
    // while they were read.
    row("  held by the guides as they count it, per channel",
        coldEntries > 0 ? double(coldBytes) / 1024 / coldEntries : 0,
        warmEntries > 0 ? double(warmBytes) / 1024 / warmEntries : 0, "KB");
    // Counts every guide request the handler received, including those before the first pass and
    // in the pass without guides, so it can exceed the sum of the rows above.
    std::printf("\n(the panel answered %lld guide requests in all)\n", guideAnswers);
    if (QCoreApplication::arguments().contains(QStringLiteral("--results"))) {
        std::printf("result|on-air: guides asked while scrolling %d channels|%lld|%lld|req\n",
                    channelCount, cold.movingRequests, warm.movingRequests);
        std::printf("result|on-air: guides asked at a stop, most (%d wanted)|%.0f|%.0f|req\n",
                    wantedAtAStop, maxOf(cold.stopRequests), maxOf(warm.stopRequests));
        std::printf("result|on-air: frame while scrolling, median / longest|%.1f / %.1f|%.1f / %.1f|ms\n",
                    median(cold.frames), maxOf(cold.frames), median(warm.frames), maxOf(warm.frames));
        std::printf("result|on-air:   the same rows with no guide known, median|%.1f|%.1f|ms\n",
                    median(bare.frames), median(bare.frames));
        std::printf("result|on-air: longest stall as guides arrive|%.1f|%.1f|ms\n", cold.stopStallMs,
                    warm.stopStallMs);
        std::printf("result|on-air: memory of the guides kept (%d channels)|%.2f|%.2f|MB\n", keptEntries,
                    keptMb, keptMb);
    }
    return 0;
}
