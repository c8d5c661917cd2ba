// The Movies grid at 100,000 films in "Sve": request to grid ready, the cost of each search
// keystroke, frame times while scrolling through the grid with posters, and memory against the
// size of the answer. Cold is the first pass, warm the passes after it, in the same run.
#include "app/app.h"
#include "panel_server.h"
#include "process_memory.h"
#include "screens/catalog/catalog_screen.h"
#include "services/poster_cache.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <malloc.h>

using namespace tavix;

namespace {

using tavix::bench::heapKb;
using tavix::bench::heldKb;
using tavix::bench::rssKb;

QByteArray filmsAnswer(int count, const QString &base, bool posters)
{
    static const char *words[] = {"Noć", "Šuma", "Đurđevdan", "Čarobnjak", "Žena", "Ljeto",
                                  "Straße", "Über", "River", "Night", "Empire", "Return",
                                  "Sjena", "Grad", "Ćup", "Stars", "Doktor", "Ocean"};
    QRandomGenerator rng(7);
    QByteArray out;
    out.reserve(qsizetype(count) * 400);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        QByteArray name;
        const int n = 2 + int(rng.bounded(3));
        for (int w = 0; w < n; ++w)
            name += QByteArray(w ? " " : "") + words[rng.bounded(int(std::size(words)))];
        name += " (" + QByteArray::number(1960 + int(rng.bounded(65))) + ")";
        const int id = 100000 + i;
        out += "{\"num\":" + QByteArray::number(i + 1) + ",\"name\":\"" + name +
               "\",\"stream_type\":\"movie\",\"stream_id\":" + QByteArray::number(id) +
               ",\"stream_icon\":\"" + (posters ? base.toUtf8() : QByteArray()) + "/posters/" + QByteArray::number(id) +
               ".png\",\"rating\":\"7.1\",\"added\":\"" + QByteArray::number(1600000000 + i) +
               "\",\"category_id\":\"" + QByteArray::number(1 + int(rng.bounded(40))) +
               "\",\"container_extension\":\"mkv\",\"custom_sid\":\"\",\"direct_source\":\"\"}";
    }
    out += ']';
    return out;
}

// Types word one letter at a time and then deletes it the same way; each keystroke is timed
// over apply(the text after it).
std::vector<double> typeAndErase(const QString &word,
                                 const std::function<void(const QString &)> &apply)
{
    std::vector<double> keystrokes;
    QString typed;
    auto key = [&](const QString &text) {
        QElapsedTimer t;
        t.start();
        apply(text);
        keystrokes.push_back(double(t.nsecsElapsed()) / 1e6);
    };
    for (const QChar c : word)
        key(typed += c);
    while (!typed.isEmpty()) {
        typed.chop(1);
        key(typed);
    }
    return keystrokes;
}

// A poster as panels serve them: 600x900, a few tens of kB.
QByteArray posterPng()
{
    QImage image(600, 900, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 600, 900);
    g.setColorAt(0, QColor(20, 60, 120));
    g.setColorAt(1, QColor(200, 80, 40));
    p.fillRect(image.rect(), g);
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

struct Stats
{
    double median = 0, p95 = 0, max = 0;
};

Stats stats(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back()};
}

template <typename Condition> bool waitFor(Condition done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Outside an event loop, objects given to deleteLater() (delegates scrolled out of
        // the grid among them) would otherwise live to the end and count as memory in use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// What the image cache holds: files open under its folder (half-written entries among them,
// deleted ones too) and files on disk.
struct CacheUse
{
    int openFiles = 0;
    int files = 0;
};

CacheUse cacheUse()
{
    const QString folder = QFileInfo(posterCacheFolder()).absoluteFilePath() + u'/';
    CacheUse use;
    const QStringList fds =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &fd : fds)
        use.openFiles +=
            QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd).startsWith(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++use.files;
    }
    return use;
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory(); // as the host does, so memory figures are the program's
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("tavix"));
    QCoreApplication::setApplicationName(QStringLiteral("tavix-bench"));
    QStandardPaths::setTestModeEnabled(true);
    clearPosterCache();
    const int count = argc > 1 && argv[1][0] != '-' ? atoi(argv[1]) : 100000;

    panel::PanelServer server;
    server.listen();
    // "--no-posters" gives every film a relative poster address: the placeholder, no images.
    const bool posters = !QCoreApplication::arguments().contains(QStringLiteral("--no-posters"));
    const QByteArray body = filmsAnswer(count, server.baseUrl(), posters);
    const QByteArray png = posterPng();
    int posterFetches = 0;
    int posterRefetches = 0; // of an address fetched before
    QSet<QByteArray> fetchedPaths;
    // A slow link: half a poster at once, the rest a while later.
    bool slowPosters = false;
    server.setHandler([&](const panel::Request &r) {
        if (r.path.startsWith("/posters/")) {
            ++posterFetches;
            if (fetchedPaths.contains(r.path))
                ++posterRefetches;
            fetchedPaths.insert(r.path);
            panel::Response response;
            response.contentType = "image/png";
            response.body = png;
            if (slowPosters) {
                response.headers.append({"Content-Length", QByteArray::number(png.size())});
                response.streamBody = [png](QTcpSocket *socket) {
                    socket->write(png.left(png.size() / 2));
                    QTimer::singleShot(400, socket, [socket, png] {
                        socket->write(png.mid(png.size() / 2));
                        socket->disconnectFromHost();
                    });
                };
            }
            return response;
        }
        const QString action = r.queryValue(QStringLiteral("action"));
        return panel::Response::json(action == QLatin1String("get_vod_streams") ? body : "[]");
    });
    auto session = std::make_shared<const TavixSession>(
        TavixCredentials(QStringLiteral("bench"), QStringLiteral("bench"), server.baseUrl()),
        PanelValue());
    const double bodyMb = double(body.size()) / (1024.0 * 1024.0);

    QTextStream out(stdout);

    // The state alone: load and search.
    const long heapStart = heapKb();
    const long rssStart = rssKb();
    XtreamApi api;
    AreaContext context(&api);
    context.setSession(session);
    CatalogScreenState state;
    state.setContext(&context);
    std::vector<double> loads;
    for (int round = 0; round < 4; ++round) {
        QElapsedTimer t;
        t.start();
        if (round == 0)
            state.start();
        else
            state.load();
        if (!waitFor([&] { return !state.loading(); }) || state.items().rowCount() != count) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(state.error()));
            return 1;
        }
        loads.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const long heapLoaded = heapKb();
    const long rssLoaded = rssKb();

    // Typing a title and deleting it again, one keystroke at a time.
    const QString word = QStringLiteral("sjena gr");
    auto typingPass = [&] {
        return typeAndErase(word, [&](const QString &text) { state.setQuery(text); });
    };
    const Stats searchCold = stats(typingPass());
    std::vector<double> warmKeys;
    for (int i = 0; i < 5; ++i) {
        auto pass = typingPass();
        warmKeys.insert(warmKeys.end(), pass.begin(), pass.end());
    }
    const Stats searchWarm = stats(warmKeys);

    // The view: the real screen in a window, scrolled through the rows of the first 1,500 films
    // and back, a frame at a time.
    QQmlApplicationEngine engine;
    static PosterNetworkFactory images;
    engine.setNetworkAccessManagerFactory(&images);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.rootContext()->setContextProperty(QStringLiteral("benchContext"), &context);
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        import Tavix.Screens
        ApplicationWindow {
            width: 1280; height: 800; visible: true
            CatalogScreen {
                anchors.fill: parent
                title: "Movies"; icon: "movie_creation"; type: CatalogScreenState.Movie
                context: benchContext
            }
        })");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    auto *grid = window->findChild<QQuickItem *>(QStringLiteral("catalogGrid"));
    const long heapViewStart = heapKb();
    const long rssViewStart = rssKb();
    if (!grid || !waitFor([&] { return grid->isVisible() && grid->property("count").toInt() == count; }))
        return 1;
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    const qreal rowHeight = grid->property("cellHeight").toReal();
    const int columns = CatalogScreenState::columnCount(grid->width() - 15);
    // Moves the grid by a quarter row per frame, steps times, down (+1) or up (-1).
    auto scrollPass = [&](int steps, int direction) {
        std::vector<double> times;
        const qreal start = grid->property("contentY").toReal();
        for (int i = 1; i <= steps; ++i) {
            const int before = frames;
            QElapsedTimer t;
            t.start();
            grid->setProperty("contentY", start + direction * i * rowHeight / 4.0);
            window->update();
            waitFor([&] { return frames > before; }, 2000);
            times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return times;
    };
    // A quarter row per frame: about 4 rows a second at 60 frames, a brisk scroll.
    const int scrollSteps = 1500 / columns * 4;
    const Stats scrollCold = stats(scrollPass(scrollSteps, 1));
    waitFor([] { return false; }, 1500); // posters still in flight land
    const long heapScrolled = heapKb();
    const long rssScrolled = rssKb();
    const int fetchedCold = posterFetches;
    const int refetchedCold = posterRefetches;
    const Stats scrollWarm = stats(scrollPass(scrollSteps, -1));
    const int fetchedWarm = posterFetches - fetchedCold;
    const int refetchedWarm = posterRefetches - refetchedCold;
    // The floor: a frame with nothing changed, on this machine's software GL.
    std::vector<double> idle;
    for (int i = 0; i < 60; ++i) {
        const int before = frames;
        QElapsedTimer t;
        t.start();
        window->update();
        waitFor([&] { return frames > before; }, 2000);
        idle.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // A keystroke as the user sees it: from the new query to the next frame on screen.
    QObject *screenState = window->findChild<QObject *>(QStringLiteral("catalogScreenState"));
    auto viewTypingPass = [&] {
        return typeAndErase(word, [&](const QString &text) {
            const int before = frames;
            screenState->setProperty("query", text);
            window->update();
            waitFor([&] { return frames > before; }, 2000);
        });
    };
    const Stats viewKeysCold = stats(viewTypingPass());
    std::vector<double> viewKeysWarm;
    for (int i = 0; i < 3; ++i) {
        auto pass = viewTypingPass();
        viewKeysWarm.insert(viewKeysWarm.end(), pass.begin(), pass.end());
    }

    // A flick through 2,000 tiles not seen yet, two rows a frame, over a slow link (half of
    // each poster at once, the rest 400 ms later): many tiles are gone before their poster has
    // arrived, and the loader closes their downloads mid-way. What the image cache holds open
    // and on disk is taken before and once the downloads still going have landed; memory per
    // poster fetched shows what each closed download left behind.
    constexpr int flickTiles = 2000;
    grid->setProperty("contentY", (1500 / columns + 8) * rowHeight);
    waitFor([] { return false; }, 1500);
    slowPosters = true;
    const CacheUse flickBefore = cacheUse();
    const long heapFlickStart = heldKb();
    const int fetchedBeforeFlick = posterFetches;
    std::vector<double> flickFrames;
    {
        const qreal start = grid->property("contentY").toReal();
        for (int i = 1; i <= flickTiles / columns / 2; ++i) {
            const int before = frames;
            QElapsedTimer t;
            t.start();
            grid->setProperty("contentY", start + i * 2 * rowHeight);
            window->update();
            waitFor([&] { return frames > before; }, 2000);
            flickFrames.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    waitFor([] { return false; }, 2000); // downloads still going land
    const CacheUse flickAfter = cacheUse();
    const long heapFlickEnd = heldKb();
    const int fetchedInFlick = posterFetches - fetchedBeforeFlick;
    // Scrolled back over the same tiles: what was stored whole is not fetched again.
    const int fetchedBeforeBack = posterFetches;
    const int refetchedBeforeBack = posterRefetches;
    {
        const qreal start = grid->property("contentY").toReal();
        for (int i = 1; i <= flickTiles / columns / 4; ++i) {
            const int before = frames;
            grid->setProperty("contentY", start - i * rowHeight);
            window->update();
            waitFor([&] { return frames > before; }, 2000);
        }
    }
    waitFor([] { return false; }, 1500);
    const int fetchedBack = posterFetches - fetchedBeforeBack;
    const int refetchedBack = posterRefetches - refetchedBeforeBack;
    const int storedInFlick = flickAfter.files - flickBefore.files;

    const int tilesOnScreen = columns * int(std::ceil(grid->height() / rowHeight) + 1);

    out << QStringLiteral("catalog_grid: %1 films in \"Sve\", answer %2 MB, window 1280x800, %3 columns\n\n")
               .arg(count)
               .arg(bodyMb, 0, 'f', 1)
               .arg(columns);
    out << QStringLiteral("%1 | %2 | %3\n").arg(QStringLiteral("measure"), -42)
               .arg(QStringLiteral("cold"), 22).arg(QStringLiteral("warm"), 22);
    out << QString(92, QLatin1Char('-')) << '\n';
    auto row = [&](const QString &name, const QString &cold, const QString &warm) {
        out << QStringLiteral("%1 | %2 | %3\n").arg(name, -42).arg(cold, 22).arg(warm, 22);
    };
    auto ms = [](double v) { return QString::number(v, 'f', 2) + QStringLiteral(" ms"); };
    auto triple = [&](const Stats &s) {
        return QStringLiteral("%1/%2/%3").arg(s.median, 0, 'f', 2).arg(s.p95, 0, 'f', 2).arg(s.max, 0, 'f', 2);
    };
    std::vector<double> warmLoads(loads.begin() + 1, loads.end());
    row(QStringLiteral("load: request to grid model ready"), ms(loads[0]), ms(stats(warmLoads).median));
    row(QStringLiteral("search keystroke ms (median/p95/max)"), triple(searchCold), triple(searchWarm));
    row(QStringLiteral("keystroke to frame ms (median/p95/max)"), triple(viewKeysCold),
        triple(stats(viewKeysWarm)));
    row(QStringLiteral("scroll frame ms (median/p95/max)"), triple(scrollCold), triple(scrollWarm));
    row(QStringLiteral("idle frame ms, nothing changed (floor)"), triple(stats(idle)), QString());
    row(QStringLiteral("posters fetched over the network"), QString::number(fetchedCold),
        QString::number(fetchedWarm));
    row(QStringLiteral("  of them fetched before"), QString::number(refetchedCold),
        QString::number(refetchedWarm));
    row(QStringLiteral("flick over 2,000 new tiles: frame ms"), triple(stats(flickFrames)), QString());
    out << '\n';
    out << QStringLiteral("image cache, flick over %1 new tiles: open files %2 -> %3, files on disk "
                          "%4 -> %5; %6 posters fetched, %7 stored whole; RSS held %8 -> %9 MB "
                          "(%10 kB per poster fetched)\n")
               .arg(flickTiles)
               .arg(flickBefore.openFiles)
               .arg(flickAfter.openFiles)
               .arg(flickBefore.files)
               .arg(flickAfter.files)
               .arg(fetchedInFlick)
               .arg(storedInFlick)
               .arg(double(heapFlickStart) / 1024.0, 0, 'f', 1)
               .arg(double(heapFlickEnd) / 1024.0, 0, 'f', 1)
               .arg(fetchedInFlick ? (heapFlickEnd - heapFlickStart) / fetchedInFlick : 0);
    out << QStringLiteral("image cache, back over the last %1 rows of the flick, a row a frame: "
                          "%2 posters fetched, %3 of them fetched before\n")
               .arg(flickTiles / columns / 4)
               .arg(fetchedBack)
               .arg(refetchedBack);
    out << QStringLiteral("memory: records and index held %1 MB heap, %2 MB RSS (answer %3 MB, limit 2x = %4 MB)\n")
               .arg(double(heapLoaded - heapStart) / 1024.0, 0, 'f', 1)
               .arg(double(rssLoaded - rssStart) / 1024.0, 0, 'f', 1)
               .arg(bodyMb, 0, 'f', 1)
               .arg(2 * bodyMb, 0, 'f', 1);
    out << QStringLiteral("memory: view after scrolling %1 MB heap, %2 MB RSS more than before the view "
                          "(about %3 tiles on screen; one tile's poster at tile size ~%4 kB)\n")
               .arg(double(heapScrolled - heapViewStart) / 1024.0, 0, 'f', 1)
               .arg(double(rssScrolled - rssViewStart) / 1024.0, 0, 'f', 1)
               .arg(tilesOnScreen)
               .arg(int(grid->property("cellWidth").toReal() * 204 * 4 / 1024));
    // For bench/run: one line per figure (medians).
    if (QCoreApplication::arguments().contains(QStringLiteral("--results"))) {
        out << QStringLiteral("result|search keystroke over %1 films (state and grid model)|%2|%3|ms\n")
                   .arg(count)
                   .arg(searchCold.median, 0, 'f', 2)
                   .arg(searchWarm.median, 0, 'f', 2);
        out << QStringLiteral("result|  same, keystroke to the next frame drawn|%1|%2|ms\n")
                   .arg(viewKeysCold.median, 0, 'f', 2)
                   .arg(stats(viewKeysWarm).median, 0, 'f', 2);
    }
    out.flush();
    return 0;
}
