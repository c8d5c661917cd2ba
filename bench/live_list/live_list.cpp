// Live TV at scale: 100,000 channels in 2,000 categories through the Live TV screen's state and
// view. Measures the initial load (request to lists ready), the memory the screen holds for the
// channels beside the size of their answer, the cost of one search keystroke over all channels
// (and over the categories), and the time to draw the channel list after scrolling a page.
// Cold: the first time in this process; warm: the same again (medians; max beside them).
#include "app/app.h"
#include "panel_server.h"
#include "process_memory.h"
#include "samples.h"
#include "screens/live_tv/live_tv_screen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavix;
using namespace tavix::bench;

namespace {

constexpr int channelCount = 100000;
constexpr int categoryCount = 2000;

using tavix::bench::heapKb;
using tavix::bench::heldKb;
using tavix::bench::rssKb;

QByteArray generateChannels(int count)
{
    static const char *words[] = {"Sport", "Info", "Film", "Kids", "Music", "Novosti", "Šport",
                                  "Kultura", "Regija", "Klasik", "Plus", "Zabava", "Čarolija",
                                  "Život", "Dokumentarni", "News", "Cinema", "Arena"};
    QRandomGenerator rng(7);
    QByteArray out;
    out.reserve(qsizetype(count) * 330);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        const int id = 10000 + i;
        QByteArray name = "HR| ";
        const int n = 1 + int(rng.bounded(3));
        for (int w = 0; w < n; ++w)
            name += QByteArray(words[rng.bounded(int(std::size(words)))]) + ' ';
        name += QByteArray::number(i % 97) + (i % 5 == 0 ? " HD" : "");
        out += "{\"num\":" + QByteArray::number(i + 1) + ",\"name\":\"" + name +
               "\",\"stream_type\":\"live\",\"stream_id\":" + QByteArray::number(id) +
               ",\"stream_icon\":\"\",\"epg_channel_id\":\"ch" + QByteArray::number(id) +
               ".hr\",\"added\":\"1700000000\",\"is_adult\":\"0\",\"category_id\":\"" +
               QByteArray::number(1 + i % categoryCount) +
               "\",\"custom_sid\":\"\",\"tv_archive\":" + (i % 4 ? "0" : "1") +
               ",\"direct_source\":\"\",\"tv_archive_duration\":" + (i % 4 ? "0" : "\"3\"") + "}";
    }
    out += ']';
    return out;
}

QByteArray generateCategories(int count)
{
    QByteArray out = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        out += "{\"category_id\":\"" + QByteArray::number(i + 1) + "\",\"category_name\":\"Country " +
               QByteArray::number(i + 1) + (i % 3 ? " Sport" : " Info") + "\",\"parent_id\":0}";
    }
    return out + "]";
}

void waitLoaded(LiveTvScreenState *state)
{
    if (!QTest::qWaitFor([&] { return !state->browser()->loading(); }, 60000))
        std::fprintf(stderr, "the channel list did not load in time\n");
}

void row(const char *what, double cold, double warm, double warmMax, const char *unit)
{
    std::printf("| %-44s | %9.2f | %9.2f | %9.2f | %-5s |\n", what, cold, warm, warmMax, unit);
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory(); // as the host does, so memory figures are the program's
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);

    const QByteArray channels = generateChannels(channelCount);
    const QByteArray categories = generateCategories(categoryCount);
    // The decoded answer by itself: one document of the channels, parsed with fresh memory.
    long documentKb = 0;
    {
        const long before = heldKb();
        const PanelValue document = parseJson(channels);
        documentKb = heldKb() - before;
    }

    panel::PanelServer server;
    server.setHandler([&](const panel::Request &request) {
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action == QLatin1String("get_live_categories"))
            return panel::Response::json(categories);
        if (action == QLatin1String("get_live_streams"))
            return panel::Response::json(channels);
        return panel::Response::json("[]");
    });
    if (!server.listen())
        return 1;
    setPanelBaseUrl(server.baseUrl());

    XtreamApi api;
    auto session = std::make_shared<const TavixSession>(
        TavixCredentials(QStringLiteral("bench"), QStringLiteral("bench")), PanelValue());

    // The view, as the shell shows it; the lists it draws belong to the state inside it. Made
    // and drawn before the session is given, so the baseline holds the view but no channels.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(1280, 800);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tavix/Screens/live_tv/LiveTvScreen.qml")));
    // Not logged in yet: the context has no session until the baseline is taken.
    AreaContext context(&api);
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{QStringLiteral("context"), QVariant::fromValue(&context)}}));
    auto *screen = qobject_cast<QQuickItem *>(object.get());
    if (!screen) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    screen->setParentItem(window.contentItem());
    screen->setSize(QSizeF(1280, 800));
    window.show();
    window.grabWindow();
    auto *state = screen->findChild<LiveTvScreenState *>();
    const long beforeKb = heldKb();
    context.setSession(session);
    state->start();

    // Load: the screen starts its initial load when it is made.
    QElapsedTimer timer;
    timer.start();
    waitLoaded(state);
    const double loadCold = msSince(timer);
    if (state->browser()->channels()->rowCount() != channelCount) {
        std::fprintf(stderr, "expected %d channels, got %d (%s)\n", channelCount,
                     state->browser()->channels()->rowCount(), qPrintable(state->browser()->loadError()));
        return 1;
    }
    window.grabWindow();
    const long loadedKb = heldKb();

    std::vector<double> loadWarm;
    long reloadedKb = 0;
    for (int i = 0; i < 3; ++i) {
        timer.start();
        state->browser()->selectCategory(std::nullopt);
        waitLoaded(state);
        loadWarm.push_back(msSince(timer));
        reloadedKb = heldKb();
    }

    // Search keystrokes over every channel, typed and erased: the state's filter and the list
    // view's reset, drawn.
    const QStringList typed{QStringLiteral("s"), QStringLiteral("sp"), QStringLiteral("spo"),
                            QStringLiteral("spor"), QStringLiteral("sport"), QStringLiteral("spor"),
                            QStringLiteral("spo"), QStringLiteral("sp"), QStringLiteral("s"),
                            QString()};
    auto keystroke = [&](const QString &query) {
        QElapsedTimer t;
        t.start();
        state->browser()->setChannelQuery(query);
        return msSince(t);
    };
    // The filter by itself, without the model and the view.
    std::vector<double> filterOnly;
    {
        const ChannelModel *model = state->browser()->channels();
        for (int round = 0; round < 5; ++round)
            for (const QString &query : typed) {
                QElapsedTimer t;
                t.start();
                const auto rows = model->list()->matching(query);
                filterOnly.push_back(msSince(t));
                if (rows.size() > size_t(channelCount))
                    return 1;
            }
    }
    const double searchCold = keystroke(typed.first());
    std::vector<double> searchWarm;
    for (int round = 0; round < 5; ++round)
        for (const QString &query : typed)
            searchWarm.push_back(keystroke(query));
    // With a channel in the preview the list also finds its row again.
    state->preview()->previewRow(channelCount - 10);
    std::vector<double> searchSelected;
    for (int round = 0; round < 3; ++round)
        for (const QString &query : typed)
            searchSelected.push_back(keystroke(query));
    state->browser()->selectCategory(std::nullopt);
    waitLoaded(state);

    // Drawing after the search: the reset list with its new rows.
    std::vector<double> searchDrawn;
    for (const QString &query : typed) {
        QElapsedTimer t;
        t.start();
        state->browser()->setChannelQuery(query);
        window.grabWindow();
        searchDrawn.push_back(msSince(t));
    }

    auto categoryKeystroke = [&](const QString &query) {
        QElapsedTimer t;
        t.start();
        state->browser()->setCategoryQuery(query);
        window.grabWindow();
        return msSince(t);
    };
    const double categoryCold = categoryKeystroke(QStringLiteral("c"));
    std::vector<double> categoryWarm;
    for (int round = 0; round < 3; ++round)
        for (const QString &query : {QStringLiteral("co"), QStringLiteral("country 1"),
                                     QStringLiteral("country 12"), QStringLiteral("sport"),
                                     QString()})
            categoryWarm.push_back(categoryKeystroke(query));

    // Scrolling the channel list a page at a time, each page drawn: rows made as they come in.
    auto *list = screen->findChild<QQuickItem *>(QStringLiteral("channelList"));
    auto pageScroll = [&](double to) {
        QElapsedTimer t;
        t.start();
        list->setProperty("contentY", to);
        window.grabWindow();
        return msSince(t);
    };
    const double page = list->height();
    const double scrollCold = pageScroll(page);
    std::vector<double> scrollWarm;
    for (int i = 2; i < 150; ++i)
        scrollWarm.push_back(pageScroll(page * i));
    std::vector<double> scrollJump;
    for (int i = 1; i <= 20; ++i)
        scrollJump.push_back(pageScroll(64.0 * (channelCount / 20) * i - page));

    // The screen's own structures over the records: handles, folded names, their ends, the rows.
    const ChannelList &shown = *state->browser()->channels()->list();
    const double structuresMb =
        double(shown.records.capacity() * sizeof(PanelRecord) + shown.names.heldBytes() +
               state->browser()->channels()->visible().capacity() * sizeof(int)) / (1024 * 1024);

    const double answerMb = double(channels.size()) / (1024 * 1024);
    const double documentMb = double(documentKb) / 1024;
    const double screenMb = documentMb + structuresMb;
    const double heldMb = double(loadedKb - beforeKb) / 1024;
    const double reheldMb = double(reloadedKb - beforeKb) / 1024;

    std::printf("Live TV: %d channels (answer %.1f MB), %d categories\n\n", channelCount, answerMb,
                categoryCount);
    std::printf("| %-44s | %9s | %9s | %9s | %-5s |\n", "measure", "cold", "warm", "warm max", "unit");
    std::printf("|%s|%s|%s|%s|%s|\n", "----------------------------------------------",
                "-----------", "-----------", "-----------", "-------");
    row("initial load, request to lists ready", loadCold, median(loadWarm), maxOf(loadWarm), "ms");
    row("channel filter alone (no model, no view)", filterOnly.front(), median(filterOnly),
        maxOf(filterOnly), "ms");
    row("search keystroke over all channels", searchCold, median(searchWarm), maxOf(searchWarm), "ms");
    row("  same, a channel in the preview", searchSelected.front(), median(searchSelected),
        maxOf(searchSelected), "ms");
    row("  same, with the list drawn", searchDrawn.front(), median(searchDrawn), maxOf(searchDrawn), "ms");
    row("category keystroke (2,000), drawn", categoryCold, median(categoryWarm), maxOf(categoryWarm), "ms");
    row("scroll one page, drawn", scrollCold, median(scrollWarm), maxOf(scrollWarm), "ms");
    row("jump 5,000 rows, drawn", scrollJump.front(), median(scrollJump), maxOf(scrollJump), "ms");
    row("channels: decoded document (RSS)", documentMb, documentMb, documentMb, "MB");
    row("channels: handles, folded names, rows", structuresMb, structuresMb, structuresMb, "MB");
    row("channels held by the screen / answer size", screenMb / answerMb, screenMb / answerMb,
        screenMb / answerMb, "x");
    row("process RSS growth (with client's kept reader)", heldMb, reheldMb, reheldMb, "MB");
    // For bench/run: one line per figure.
    if (QCoreApplication::arguments().contains(QStringLiteral("--results"))) {
        std::printf("result|search keystroke over %d channels (state and list)|%.2f|%.2f|ms\n",
                    channelCount, searchCold, median(searchWarm));
        std::printf("result|  same, with the list drawn|%.2f|%.2f|ms\n", searchDrawn.front(),
                    median(searchDrawn));
    }
    return 0;
}
