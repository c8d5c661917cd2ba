// The channel rows and the whole programme guide, against the demo panel (run beside it, on a
// port of its own): the longest stall of the window while the guide downloads and is read (the
// Live TV screen shown, the one search indexing its titles), and, with the guide already kept
// on disk, the time from the channel list shown to the on-air lines of the rows in view shown.
// Cold: the first time in this process; warm: the same again (a second download; a second
// screen over the kept guide).
#include "app/app.h"
#include "core/json_reader.h"
#include "core/programme_guide.h"
#include "responsiveness.h"
#include "samples.h"
#include "screens/live_tv/live_tv_screen.h"
#include "screens/shell/global_search.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace tavix;

namespace {

struct GuideDownload
{
    double stallMs = 0;
    double seconds = 0;
    qint64 programmes = 0;
    qint64 bytes = 0;
};

struct Shown
{
    double ms = -1; // list shown to on-air lines shown; -1: they did not show
    int lines = 0;  // rows in view with a programme on air
};

// The Live TV screen in the window for context, once its channel list has loaded.
std::unique_ptr<QObject> showScreen(QQmlEngine &engine, QQuickWindow &window, AreaContext &context)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tavix/Screens/live_tv/LiveTvScreen.qml")));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{QStringLiteral("context"), QVariant::fromValue(&context)}}));
    auto *screen = qobject_cast<QQuickItem *>(object.get());
    if (!screen) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return {};
    }
    screen->setParentItem(window.contentItem());
    screen->setSize(window.size());
    return object;
}

// The items named name under item, by the visual tree (delegates have no QObject parent).
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            out.append(child);
        collect(child, name, out);
    }
}

// The rows in view of the channel list that show an on-air line.
int onAirLinesInView(QQuickItem *list)
{
    QList<QQuickItem *> titles;
    collect(list, QStringLiteral("onAirTitle"), titles);
    int lines = 0;
    for (QQuickItem *item : titles) {
        if (!item->isVisible() || item->property("text").toString().isEmpty())
            continue;
        const double y = item->mapToItem(list, QPointF(0, 0)).y();
        if (y >= 0 && y < list->height())
            ++lines;
    }
    return lines;
}

// The rows in view whose channel the guide has something on air for, as the model says once
// the guide is read.
int expectedLines(LiveTvScreenState *state, QQuickItem *list)
{
    ChannelModel *channels = state->browser()->channels();
    const double pitch = list->property("rowPitch").toDouble();
    const int inView = std::min(channels->rowCount(), int(list->height() / pitch));
    int n = 0;
    for (int row = 0; row < inView; ++row)
        n += channels->index(row).data(ChannelModel::OnAirTitleRole).toString().isEmpty() ? 0 : 1;
    return n;
}

Shown rowsFromKeptGuide(QQmlEngine &engine, QQuickWindow &window, XtreamApi &api,
                        const TavixSessionPtr &session)
{
    AreaContext context(&api);
    context.setSession(session);
    // As the shell does at login: the kept guide opens while the lists load.
    context.guide()->start(session);
    std::unique_ptr<QObject> object = showScreen(engine, window, context);
    if (!object)
        return {};
    auto *screen = qobject_cast<QQuickItem *>(object.get());
    auto *state = screen->findChild<LiveTvScreenState *>();
    auto *list = screen->findChild<QQuickItem *>(QStringLiteral("channelList"));
    if (!QTest::qWaitFor([&] { return !state->browser()->loading(); }, 60000))
        return {};
    // From the list loaded, its first frame included.
    QElapsedTimer shown;
    shown.start();
    window.grabWindow();
    Shown out;
    while (shown.elapsed() < 5000) {
        QCoreApplication::processEvents();
        if (context.guide()->hasGuide()) {
            const int expected = expectedLines(state, list);
            window.grabWindow();
            if (expected > 0 && onAirLinesInView(list) >= expected) {
                out.ms = bench::msSince(shown);
                out.lines = expected;
                break;
            }
        }
        QTest::qWait(2);
    }
    context.guide()->stop();
    return out;
}

GuideDownload download(QQuickWindow &window, AreaContext &context)
{
    GuideService *guide = context.guide();
    Responsiveness responsiveness(&window);
    QElapsedTimer took;
    took.start();
    const ProgrammeGuidePtr before = guide->guide();
    responsiveness.start();
    if (before)
        guide->refresh();
    else
        guide->start(context.session());
    // Read, and the search's titles indexed from it.
    auto *search = window.contentItem()->findChild<GlobalSearch *>();
    const bool read = QTest::qWaitFor(
        [&] {
            window.grabWindow();
            return guide->state() != GuideService::State::Downloading && guide->guide() &&
                   guide->guide() != before &&
                   (!search || (search->programmeTitles() &&
                                search->programmeTitles()->guide() == guide->guide()));
        },
        120000);
    responsiveness.stop();
    if (!read)
        std::fprintf(stderr, "the guide did not come within two minutes\n");
    GuideDownload out;
    out.stallMs = responsiveness.longestStallMs;
    out.seconds = bench::msSince(took) / 1000;
    out.programmes = guide->programmesRead();
    out.bytes = guide->bytesReceived();
    if (guide->state() != GuideService::State::Ready)
        std::fprintf(stderr, "the guide was not read: %s\n", qPrintable(guide->errorText()));
    return out;
}

bool waitForPort(quint16 port)
{
    for (int i = 0; i < 200; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (socket.waitForConnected(100))
            return true;
        QTest::qWait(50);
    }
    return false;
}

// The one search's programme titles at the scale of a large panel: 10,000 channels for a week
// (1.7 million programmes, some 30,000 distinct titles): building the index, what it holds, and
// a keystroke over it.
struct TitleScale
{
    int programmes = 0;
    size_t titles = 0;
    double buildMs = 0;
    double heldMb = 0;
    double keystrokeMs = 0;     // a common word, median
    double keystrokeNoneMs = 0; // found nowhere, median
};

TitleScale titlesAtScale()
{
    static const char *const shows[] = {"Dnevnik", "Vijesti", "Sportski pregled", "Šuma tišine",
                                        "Život na rijeci", "Kviz znanja", "Tagesschau", "Telegiornale",
                                        "Dokumentarni program", "Crtani film", "Čuvari grada", "Žurnal"};
    static const char *const words[] = {"grad", "rijeka", "obitelj", "tajna", "ljeto", "zima",
                                        "sudbina", "istraga", "planina", "more", "Straße", "città"};
    ProgrammeGuideBuilder builder;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 from = now - now % 3600 - 2 * 86400;
    for (int c = 0; c < 10000; ++c) {
        const std::uint32_t channel = builder.channel(QByteArray("ch" + QByteArray::number(c)).toStdString());
        for (int p = 0; p < 170; ++p) {
            const int k = (c * 7 + p) % 30000;
            const QByteArray title = QByteArray(shows[k % 12]) + ' ' + words[(k / 12) % 12] + ' ' +
                                     QByteArray::number(k / 144);
            builder.addProgramme(channel, from + p * 3600, from + (p + 1) * 3600, title.toStdString(), {});
        }
    }
    const ProgrammeGuidePtr guide = builder.build(now);
    PanelRecords live;
    {
        QByteArray json = "[";
        for (int c = 0; c < 10000; ++c)
            json += (c ? "," : "") + QByteArray("{\"stream_id\":") + QByteArray::number(c) +
                    ",\"name\":\"K " + QByteArray::number(c) + "\",\"epg_channel_id\":\"ch" +
                    QByteArray::number(c) + "\",\"tv_archive\":1}";
        live = parseJson(json + "]").elements();
    }
    TitleScale out;
    out.programmes = guide->programmeCount();
    QElapsedTimer took;
    took.start();
    const ProgrammeTitlesPtr titles = ProgrammeTitles::make(guide);
    const ProgrammeChannelsPtr channels = ProgrammeChannels::make(*guide, live);
    out.buildMs = bench::msSince(took);
    out.titles = titles->titles().size();
    out.heldMb = double(titles->heldBytes()) / (1 << 20);
    auto keystroke = [&](const QString &query) {
        std::vector<double> times;
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer t;
            t.start();
            const auto hits = findProgrammes(*titles, *channels, query, now, GlobalSearch::rowsPerKind);
            times.push_back(bench::msSince(t));
            (void)hits;
        }
        return bench::median(times);
    };
    out.keystrokeMs = keystroke(QStringLiteral("rijeka"));
    out.keystrokeNoneMs = keystroke(QStringLiteral("qzx"));
    return out;
}

void row(const char *what, double cold, double warm, const char *unit)
{
    std::printf("| %-58s | %9.2f | %9.2f | %-5s |\n", what, cold, warm, unit);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // The kept guides go to a cache folder of this run's own.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("tavix"));
    QCoreApplication::setApplicationName(QStringLiteral("tavix-bench"));

    const quint16 port = quint16(18000 + QCoreApplication::applicationPid() % 2000);
    QProcess panel;
    panel.setProgram(QCoreApplication::applicationDirPath() +
                     QStringLiteral("/../../tools/demo_panel/tavix-demo-panel"));
    panel.setArguments({QStringLiteral("--port"), QString::number(port)});
    panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    panel.start();
    if (!panel.waitForStarted() || !waitForPort(port)) {
        std::fprintf(stderr, "the demo panel did not start\n");
        return 1;
    }
    const auto stopPanel = qScopeGuard([&] {
        panel.terminate();
        panel.waitForFinished(3000);
    });
    setPanelBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));

    XtreamApi api;
    const auto session = std::make_shared<const TavixSession>(
        TavixCredentials(QStringLiteral("demo"), QStringLiteral("demo")), PanelValue());
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(1280, 800);
    window.show();

    // The guide downloads while the rows show and the search waits for its titles.
    GuideDownload cold, warm;
    int channels = 0;
    {
        AreaContext context(&api);
        context.setSession(session);
        std::unique_ptr<QObject> screen = showScreen(engine, window, context);
        if (!screen)
            return 1;
        auto *state = qobject_cast<QQuickItem *>(screen.get())->findChild<LiveTvScreenState *>();
        if (!QTest::qWaitFor([&] { return !state->browser()->loading(); }, 60000))
            return 1;
        channels = state->browser()->channels()->rowCount();
        GlobalSearch search(window.contentItem());
        search.setContext(&context);
        window.grabWindow();
        cold = download(window, context);
        warm = download(window, context);
    }
    const Shown shownCold = rowsFromKeptGuide(engine, window, api, session);
    const Shown shownWarm = rowsFromKeptGuide(engine, window, api, session);

    const TitleScale scale = titlesAtScale();

    std::printf("Guide rows: the demo panel's %d channels, its guide of %lld programmes (%.1f MB of "
                "XML); %d on-air lines in view\n\n",
                channels, cold.programmes, double(cold.bytes) / (1 << 20), shownCold.lines);
    std::printf("| %-58s | %9s | %9s | %-5s |\n", "measure", "cold", "warm", "unit");
    std::printf("|%s|%s|%s|%s|\n", "------------------------------------------------------------",
                "-----------", "-----------", "-------");
    row("list shown to its rows' on-air lines shown (kept guide)", shownCold.ms, shownWarm.ms, "ms");
    row("longest stall while the guide downloads and is read", cold.stallMs, warm.stallMs, "ms");
    row("  download, read and titles indexed", cold.seconds, warm.seconds, "s");
    std::printf("\nThe search's programme titles for %d programmes (%zu distinct titles):\n", scale.programmes,
                scale.titles);
    row("  index built (on a worker)", scale.buildMs, scale.buildMs, "ms");
    row("  index held", scale.heldMb, scale.heldMb, "MB");
    row("  keystroke: a common word / found nowhere", scale.keystrokeMs, scale.keystrokeNoneMs, "ms");
    if (QCoreApplication::arguments().contains(QStringLiteral("--results"))) {
        std::printf("result|guide rows: list shown to on-air lines shown (goal 200)|%.0f|%.0f|ms\n",
                    shownCold.ms, shownWarm.ms);
        std::printf("result|guide rows: longest stall, guide download and read (goal 50)|%.1f|%.1f|ms\n",
                    cold.stallMs, warm.stallMs);
        std::printf("result|guide rows: programme titles of %d programmes, index held|%.1f|%.1f|MB\n",
                    scale.programmes, scale.heldMb, scale.heldMb);
        std::printf("result|guide rows: programme search keystroke, common / none|%.2f|%.2f|ms\n",
                    scale.keystrokeMs, scale.keystrokeNoneMs);
    }
    return 0;
}
