// Series details with one season of 3,000 episodes (and, beside it, one of 30) in a real
// window: from the screen being made to its rows drawn, the longest stall of the window's event
// loop (beside that of the idle window, the floor on a busy machine), the episode rows that got
// an item and the resident memory the open screen adds; then the longest stall while the season
// is folded and unfolded by clicks. The program reaches the screen only through the state's
// "loading" property and object names, so it measures earlier forms of the screen too. Cold:
// the first time in this process; warm: repeated (medians).
//
//   series_details [--episodes N] [--rounds N] [--shot FILE] [--results]
//
// Needs a display (run it under xvfb-run; bench/run does).
#include "app/app.h"
#include "panel_server.h"
#include "process_memory.h"
#include "responsiveness.h"
#include "screens/series_details/series_details_screen.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace tavix;

namespace {

QByteArray seriesInfo(int episodes)
{
    QByteArray out = "{\"info\":{\"name\":\"Bench\"},\"episodes\":{\"1\":[";
    out.reserve(qsizetype(episodes) * 200);
    for (int i = 1; i <= episodes; ++i)
        out += (i > 1 ? ",{\"id\":\"" : "{\"id\":\"") + QByteArray::number(100000 + i) +
               "\",\"episode_num\":" + QByteArray::number(i) + ",\"title\":\"Epizoda " +
               QByteArray::number(i) + " – Povratak\",\"container_extension\":\"mkv\","
               "\"info\":{\"duration\":\"00:42:00\",\"plot\":\"Nešto se dogodi.\"},\"season\":1}";
    return out + "]}}";
}

int countNamed(QQuickItem *root, const QString &name)
{
    int n = root->objectName() == name && root->isVisible() ? 1 : 0;
    for (QQuickItem *child : root->childItems())
        n += countNamed(child, name);
    return n;
}

QQuickItem *findNamed(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findNamed(child, name))
            return found;
    return nullptr;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Open
{
    double madeMs = 0;   // the screen's QML made (no answer yet)
    double loadStallMs = 0; // longest stall from the screen made to its rows drawn
    double shownMs = 0;
    double stallMs = 0;
    int frames = 0;
    int rows = 0;
    double addedMb = 0;
    double toggleStallMs = 0;
    bool ok = false;
};

// One screen made, shown with its episodes, folded and unfolded, and closed.
Open openOnce(QQmlEngine &engine, QQuickWindow &window, const QVariantMap &arguments,
             const QString &shot = {})
{
    Open result;
    const long beforeKb = bench::heldKb();
    Responsiveness watch(&window);
    QElapsedTimer clock;
    watch.start();
    clock.start();
    QQmlComponent component(&engine, QUrl(QStringLiteral(
        "qrc:/qt/qml/Tavix/Screens/series_details/SeriesDetailsScreen.qml")));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(arguments));
    auto *screen = qobject_cast<QQuickItem *>(object.get());
    if (!screen) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return result;
    }
    screen->setParentItem(window.contentItem());
    screen->setSize(window.size());
    result.madeMs = double(clock.nsecsElapsed()) / 1e6;
    const double stallBeforeMade = watch.longestStallMs;
    watch.longestStallMs = 0;
    QObject *state = screen->findChild<QObject *>(QStringLiteral("seriesDetailsScreenState"));
    // Shown: answered, and its rows drawn.
    int framesAtRows = -1;
    const bool shown = QTest::qWaitFor([&] {
        if (framesAtRows < 0 && !state->property("rows").value<QObject *>()->property("loading").toBool() &&
            countNamed(screen, QStringLiteral("seasonHeader")) > 0)
            framesAtRows = watch.frames;
        return framesAtRows >= 0 && watch.frames > framesAtRows;
    }, 60000);
    result.shownMs = double(clock.nsecsElapsed()) / 1e6;
    // A moment more, so whatever the screen does after its first frame is watched too.
    QTest::qWait(300);
    watch.stop();
    result.loadStallMs = watch.longestStallMs;
    result.stallMs = std::max({stallBeforeMade, result.madeMs, watch.longestStallMs});
    result.frames = watch.frames;
    result.rows = countNamed(screen, QStringLiteral("episodeRow"));
    result.addedMb = double(bench::heldKb() - beforeKb) / 1024;

    if (!shot.isEmpty())
        window.grabWindow().save(shot);

    // The season folded and unfolded by a click on its header.
    QQuickItem *header = findNamed(screen, QStringLiteral("seasonHeader"));
    bool toggled = header;
    watch.start();
    for (int i = 0; i < 2 && header; ++i) {
        const QPointF centre = header->mapToScene(QPointF(header->width() / 2, header->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
        const int frames = watch.frames;
        toggled = QTest::qWaitFor([&] { return watch.frames > frames; }, 10000) && toggled;
    }
    QTest::qWait(100);
    watch.stop();
    result.toggleStallMs = watch.longestStallMs;
    result.ok = shown && toggled;
    object.reset();
    QTest::qWait(100);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory(); // as the host does, so memory figures are the program's
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.addOption({"episodes", "Episodes of the long season.", "n", "3000"});
    args.addOption({"rounds", "Openings of each series (the first is cold).", "n", "7"});
    args.addOption({"results", "Also print one machine-readable line per figure."});
    args.addOption({"shot", "Save the long season's screen, as first drawn, to this image.", "file"});
    args.addHelpOption();
    args.process(app);
    const int episodes = args.value("episodes").toInt();
    const int rounds = std::max(2, args.value("rounds").toInt());
    constexpr int shortSeason = 30;

    const QByteArray longAnswer = seriesInfo(episodes);
    const QByteArray shortAnswer = seriesInfo(shortSeason);
    panel::PanelServer server;
    server.setHandler([&](const panel::Request &request) {
        const bool isLong = request.queryValue(QStringLiteral("series_id")) == QLatin1String("1");
        return panel::Response::json(isLong ? longAnswer : shortAnswer);
    });
    if (!server.listen())
        return 1;
    setPanelBaseUrl(server.baseUrl());
    XtreamApi api;
    auto session = std::make_shared<const TavixSession>(
        TavixCredentials(QStringLiteral("bench"), QStringLiteral("bench")), PanelValue());
    AreaContext context(&api);
    context.setSession(session);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(1280, 800);
    window.setColor(Qt::black);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    const auto arguments = [&](int id) {
        return SeriesDetailsScreenState::arguments(
            parseJson("{\"series_id\":" + QByteArray::number(id) + ",\"name\":\"Bench\"}"), &context);
    };
    // The floor: the longest stall of the same window doing nothing for a second (a busy
    // machine shows here).
    double idleStallMs = 0;
    {
        Responsiveness idle(&window);
        idle.start();
        QTest::qWait(1000);
        idle.stop();
        idleStallMs = idle.longestStallMs;
    }
    // Short and long in turn, so both meet the same warmed-up process.
    std::vector<Open> longRuns, shortRuns;
    for (int round = 0; round < rounds; ++round) {
        shortRuns.push_back(openOnce(engine, window, arguments(2)));
        longRuns.push_back(openOnce(engine, window, arguments(1), round == 0 ? args.value("shot") : QString()));
        if (!shortRuns.back().ok || !longRuns.back().ok) {
            std::fprintf(stderr, "series_details: the screen did not show its episodes\n");
            return 1;
        }
    }
    const auto warm = [](const std::vector<Open> &runs, double Open::*field) {
        std::vector<double> v;
        for (size_t i = 1; i < runs.size(); ++i)
            v.push_back(runs[i].*field);
        return median(v);
    };
    const auto worst = [](const std::vector<Open> &runs, double Open::*field) {
        double m = 0;
        for (const Open &run : runs)
            m = std::max(m, run.*field);
        return m;
    };

    std::printf("Series details in a %dx%d window: one season of %d episodes (answer %.1f MB), "
                "beside one of %d; %d openings each\n\n",
                window.width(), window.height(), episodes, double(longAnswer.size()) / (1024 * 1024),
                shortSeason, rounds);
    std::printf("| %-52s | %9s | %9s | %9s | %-6s |\n", "measure", "cold", "warm", "worst", "unit");
    std::printf("|%s|%s|%s|%s|%s|\n", "------------------------------------------------------",
                "-----------", "-----------", "-----------", "--------");
    const auto row = [](const QString &what, double cold, double warmValue, double worstValue,
                        const char *unit) {
        std::printf("| %-52s | %9.1f | %9.1f | %9.1f | %-6s |\n", qPrintable(what), cold, warmValue,
                    worstValue, unit);
    };
    row(QStringLiteral("the window idle for a second: longest stall"), idleStallMs, idleStallMs,
        idleStallMs, "ms");
    for (const auto &[runs, count] : {std::pair{&longRuns, episodes}, std::pair{&shortRuns, shortSeason}}) {
        const auto &r = *runs;
        row(QStringLiteral("%1 episodes: made to rows drawn").arg(count), r[0].shownMs,
            warm(r, &Open::shownMs), worst(r, &Open::shownMs), "ms");
        row(QStringLiteral("  meanwhile: longest event-loop stall"), r[0].stallMs,
            warm(r, &Open::stallMs), worst(r, &Open::stallMs), "ms");
        row(QStringLiteral("    the screen's QML made (one stall)"), r[0].madeMs,
            warm(r, &Open::madeMs), worst(r, &Open::madeMs), "ms");
        row(QStringLiteral("    from then to rows drawn: longest stall"), r[0].loadStallMs,
            warm(r, &Open::loadStallMs), worst(r, &Open::loadStallMs), "ms");
        row(QStringLiteral("  episode rows built"), r[0].rows, r.back().rows, r.back().rows, "rows");
        row(QStringLiteral("  resident memory the open screen adds"), r[0].addedMb,
            warm(r, &Open::addedMb), worst(r, &Open::addedMb), "MB");
        row(QStringLiteral("  fold and unfold: longest event-loop stall"), r[0].toggleStallMs,
            warm(r, &Open::toggleStallMs), worst(r, &Open::toggleStallMs), "ms");
    }
    if (args.isSet("results")) {
        const auto result = [](const QString &measure, double cold, double warmValue, const char *unit) {
            std::printf("result|%s|%.1f|%.1f|%s\n", qPrintable(measure), cold, warmValue, unit);
        };
        result(QStringLiteral("window idle: longest stall (the floor)"), idleStallMs, idleStallMs, "ms");
        result(QStringLiteral("%1-episode season: longest stall while opening").arg(episodes),
               longRuns[0].stallMs, warm(longRuns, &Open::stallMs), "ms");
        result(QStringLiteral("  fold and unfold: longest stall"), longRuns[0].toggleStallMs,
               warm(longRuns, &Open::toggleStallMs), "ms");
        result(QStringLiteral("  resident memory added (%1 episodes: %2 MB warm)")
                   .arg(shortSeason)
                   .arg(warm(shortRuns, &Open::addedMb), 0, 'f', 1),
               longRuns[0].addedMb, warm(longRuns, &Open::addedMb), "MB");
    }
    return 0;
}
