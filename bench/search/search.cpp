// The one search at scale: 100,000 channels, 100,000 films and 20,000 series loaded, as the areas
// hand them over (their own lists with their folded names). Measures one keystroke: the search
// state with its result rows, a query that matches nothing (every name scanned), and the same with
// the search window drawn. Cold: the first time in this process; warm: the same again (medians;
// max beside them). The budget is 8 ms a keystroke.
#include "app/app.h"
#include "screens/catalog/catalog_models.h"
#include "screens/live_tv/live_tv_lists.h"
#include "screens/shell/global_search.h"
#include "samples.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavix;
using namespace tavix::bench;

namespace {

constexpr int channelCount = 100000;
constexpr int filmCount = 100000;
constexpr int seriesCount = 20000;

const char *const words[] = {"Sport", "Info", "Film", "Kids", "Music", "Novosti", "Šport",
                             "Kultura", "Regija", "Klasik", "Plus", "Zabava", "Čarolija",
                             "Život", "Dokumentarni", "News", "Cinema", "Arena", "Noć", "Ljeto",
                             "Rijeka", "Grad", "Put", "Srce", "Zvijezda", "Tajna", "Kraj"};

// A panel answer of count items named from the words; idKey names the id member.
QByteArray generate(int count, const char *idKey, const char *prefix, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray out;
    out.reserve(qsizetype(count) * 80);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        QByteArray name = prefix;
        const int n = 1 + int(rng.bounded(3));
        for (int w = 0; w < n; ++w)
            name += QByteArray(words[rng.bounded(int(std::size(words)))]) + ' ';
        name += QByteArray::number(1950 + int(rng.bounded(75)));
        out += "{\"" + QByteArray(idKey) + "\":" + QByteArray::number(i + 1) + ",\"name\":\"" +
               name + "\",\"stream_icon\":\"\"}";
    }
    out += ']';
    return out;
}

void row(const char *what, double cold, double warm, double warmMax, const char *unit)
{
    std::printf("| %-52s | %9.2f | %9.2f | %9.2f | %-5s |\n", what, cold, warm, warmMax, unit);
}

// Times each query in turn: the first one alone (cold), then rounds of all of them (warm).
struct Timings
{
    double cold = 0;
    std::vector<double> warm;
};

template <typename Keystroke>
Timings measure(const QStringList &queries, int rounds, Keystroke keystroke)
{
    Timings out;
    out.cold = keystroke(queries.first());
    for (int round = 0; round < rounds; ++round)
        for (const QString &query : queries)
            out.warm.push_back(keystroke(query));
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);

    // The lists as the areas hand them over, their names folded once while loading (timed
    // apart from the reading: on the areas' workers, not in a keystroke).
    AreaContext context(nullptr);
    size_t indexBytes = 0;
    double indexMs = 0;
    {
        PanelRecords channelRecords =
            parseJson(generate(channelCount, "stream_id", "HR| ", 7)).elements();
        PanelRecords filmRecords = parseJson(generate(filmCount, "stream_id", "", 11)).elements();
        PanelRecords seriesRecords =
            parseJson(generate(seriesCount, "series_id", "", 13)).elements();
        QElapsedTimer t;
        t.start();
        const ChannelListPtr channels = ChannelList::make(std::move(channelRecords));
        const CatalogItemsPtr films = indexCatalogItems(std::move(filmRecords));
        const CatalogItemsPtr series = indexCatalogItems(std::move(seriesRecords));
        indexMs = msSince(t);
        context.setLoaded(FavoriteKind::Live,
                          {{channels, &channels->records}, {channels, &channels->names}});
        context.setLoaded(FavoriteKind::Movie, {{films, &films->records}, films->index});
        context.setLoaded(FavoriteKind::Series, {{series, &series->records}, series->index});
        indexBytes = channels->names.heldBytes() + films->index->heldBytes() +
                     series->index->heldBytes();
    }

    // Typed and erased, as a user does; then queries found nowhere, which scan every name.
    const QStringList typed{QStringLiteral("s"), QStringLiteral("sp"), QStringLiteral("spo"),
                            QStringLiteral("spor"), QStringLiteral("sport"),
                            QStringLiteral("sport 19"), QStringLiteral("sport 199"),
                            QStringLiteral("sport 1999"), QStringLiteral("spor"),
                            QStringLiteral("čar"), QStringLiteral("noć"), QString()};
    const QStringList nowhere{QStringLiteral("qx"), QStringLiteral("ax"), QStringLiteral("qxz"),
                              QStringLiteral("sport 2099"), QStringLiteral("ž9"),
                              QStringLiteral("tajna srce ljeto zvijezda")};

    GlobalSearch search;
    search.setContext(&context);
    auto keystroke = [&](const QString &query) {
        QElapsedTimer t;
        t.start();
        search.setQuery(query);
        return msSince(t);
    };
    const Timings state = measure(typed, 5, keystroke);
    const Timings empty = measure(nowhere, 5, keystroke);
    search.setQuery(QString());

    // The search window as the shell opens it, drawn after each keystroke.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(1280, 800);
    window.show();
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Tavix/Screens/shell/SearchPopup.qml")));
    std::unique_ptr<QObject> popup(component.createWithInitialProperties(
        {{QStringLiteral("context"), QVariant::fromValue(&context)},
         {QStringLiteral("parent"), QVariant::fromValue(window.contentItem())}}));
    if (!popup) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QMetaObject::invokeMethod(popup.get(), "open");
    window.grabWindow();
    auto *shown = popup->property("state").value<GlobalSearch *>();
    auto drawn = [&](const QString &query) {
        QElapsedTimer t;
        t.start();
        shown->setQuery(query);
        window.grabWindow();
        return msSince(t);
    };
    const Timings drawnTimes = measure(typed, 3, drawn);
    // The drawing alone, nothing searched: the floor of the figure above.
    std::vector<double> frame;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        window.grabWindow();
        frame.push_back(msSince(t));
    }

    std::printf("One search: %d channels, %d films, %d series; at most %zu rows of each\n\n",
                channelCount, filmCount, seriesCount, GlobalSearch::rowsPerKind);
    std::printf("| %-52s | %9s | %9s | %9s | %-5s |\n", "measure", "cold", "warm", "warm max", "unit");
    std::printf("|%s|%s|%s|%s|%s|\n", "------------------------------------------------------",
                "-----------", "-----------", "-----------", "-------");
    row("keystroke, typed and erased (state and rows)", state.cold, median(state.warm),
        maxOf(state.warm), "ms");
    row("keystroke found nowhere (every name scanned)", empty.cold, median(empty.warm),
        maxOf(empty.warm), "ms");
    row("keystroke with the search window drawn", drawnTimes.cold, median(drawnTimes.warm),
        maxOf(drawnTimes.warm), "ms");
    row("  the window drawn, nothing searched", frame.front(), median(frame), maxOf(frame), "ms");
    std::printf("\nThe three search indices hold %.1f MB; their names were folded and indexed in "
                "%.0f ms.\n",
                double(indexBytes) / (1024 * 1024), indexMs);
    if (QCoreApplication::arguments().contains(QStringLiteral("--results"))) {
        std::printf("result|keystroke over 220000 names (state and rows)|%.2f|%.2f|ms\n",
                    state.cold, median(state.warm));
        std::printf("result|  found nowhere: every name scanned|%.2f|%.2f|ms\n", empty.cold,
                    median(empty.warm));
        std::printf("result|  same, with the search window drawn|%.2f|%.2f|ms\n", drawnTimes.cold,
                    median(drawnTimes.warm));
        std::printf("result|  the search indices held|%.1f|-|MB\n", double(indexBytes) / (1024 * 1024));
        std::printf("result|  their names folded and indexed at load|%.0f|-|ms\n", indexMs);
    }
    return 0;
}
