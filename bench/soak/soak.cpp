// An hour of use in one run: the program's own window, logged in to the demo panel (a separate
// process serving real media), is driven through its controls the whole time: channels zapped
// every two seconds in the Live TV preview and full window, the Movies grid scrolled and films
// played for a few seconds, series opened, areas switched. After a warm-up round and then every
// minute it samples this process: resident memory, PSS, heap in use, threads, open files, and
// TCP connections to the panel. It prints the samples and start against end and peak, flagging
// memory or connections that grow by more than a few percent and threads or files that grow at
// all: what a leak looks like long before a user notices it.
#include "app/app.h"
#include "core/tavix_credentials.h"
#include "player/mpv_core.h"
#include "process_memory.h"
#include "window_driver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

using namespace tavix;

namespace {

constexpr int zapIntervalMs = 2000;
constexpr int previewZapsPerRound = 6;
constexpr int fullWindowZapsPerRound = 3;
constexpr int filmPlayMs = 4000;
// Memory and connections may wander a little; more than this from start to end is flagged.
constexpr double allowedGrowthPercent = 5.0;

// ---- what is sampled

struct Sample
{
    double minute = 0;
    long rssKb = 0;
    long pssKb = 0;  // 0 where smaps_rollup cannot be read
    long heapKb = 0; // malloc's blocks in use, without trimming (the program never trims)
    long threads = 0;
    long fds = 0;
    long panelTcp = 0;     // sockets of this process connected to the panel's port
    long panelTcpOpen = 0; // of those, established
    long otherTcp = 0;
};

long smapsRollupKb(const char *field)
{
    return tavix::bench::procFieldKb("smaps_rollup", field);
}

// The socket inodes among this process's open files; count is set to the number of files.
QSet<QByteArray> socketInodes(long &count)
{
    QSet<QByteArray> inodes;
    count = 0;
    DIR *dir = opendir("/proc/self/fd");
    if (!dir)
        return inodes;
    const int own = dirfd(dir);
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || atoi(entry->d_name) == own)
            continue;
        ++count;
        char target[128];
        const QByteArray path = QByteArray("/proc/self/fd/") + entry->d_name;
        const ssize_t n = readlink(path.constData(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        const QByteArray link(target, int(n));
        if (link.startsWith("socket:["))
            inodes.insert(link.mid(8, link.size() - 9));
    }
    closedir(dir);
    return inodes;
}

// Counts this process's TCP sockets (IPv4 and IPv6) by whether they reach the panel's port.
void countTcp(const QSet<QByteArray> &inodes, quint16 panelPort, Sample &s)
{
    for (const char *table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> cols = lines[i].simplified().split(' ');
            if (cols.size() < 10 || !inodes.contains(cols[9]))
                continue;
            const QByteArray remote = cols[2];
            const quint16 port = remote.mid(remote.indexOf(':') + 1).toUShort(nullptr, 16);
            if (port == panelPort) {
                ++s.panelTcp;
                if (cols[3] == "01")
                    ++s.panelTcpOpen;
            } else {
                ++s.otherTcp;
            }
        }
    }
}

// With SOAK_DETAIL set: resident memory by mapping (anonymous, heap, files) and malloc's own
// figures, to tell a leak from memory the allocator keeps.
void printDetail(double minute)
{
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    QHash<QByteArray, long> rss;
    QByteArray current;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> cols = line.simplified().split(' ');
        if (cols.value(0).contains('-') && !cols.value(0).endsWith(':')) {
            const QByteArray name = cols.size() >= 6 ? cols[5] : QByteArray("[anon]");
            current = name.startsWith('/') ? (name.endsWith(".so") || name.contains(".so.") ? QByteArray("[libraries]") : name) : name;
        } else if (cols.value(0) == "Rss:") {
            rss[current] += cols.value(1).toLong();
        }
    }
    const struct mallinfo2 info = mallinfo2();
    QStringList parts;
    for (auto it = rss.cbegin(); it != rss.cend(); ++it)
        if (it.value() > 2048)
            parts << QStringLiteral("%1=%2").arg(QString::fromUtf8(it.key())).arg(it.value() / 1024);
    parts.sort();
    std::fprintf(stderr, "detail %.1f: MB %s | malloc arena=%zu mmapped=%zu inuse=%zu free=%zu\n",
                 minute, qPrintable(parts.join(QLatin1Char(' '))), info.arena >> 20,
                 info.hblkhd >> 20, info.uordblks >> 20, info.fordblks >> 20);
}

Sample takeSample(double minute, quint16 panelPort)
{
    if (qEnvironmentVariableIsSet("SOAK_DETAIL"))
        printDetail(minute);
    Sample s;
    s.minute = minute;
    s.rssKb = bench::rssKb();
    s.pssKb = smapsRollupKb("Pss");
    const struct mallinfo2 info = mallinfo2();
    s.heapKb = long((info.uordblks + info.hblkhd) / 1024);
    s.threads = bench::statusKb("Threads");
    countTcp(socketInodes(s.fds), panelPort, s);
    return s;
}

// ---- the demo panel, in a process of its own so that only the program is sampled

struct Panel
{
    QProcess process;
    QString url;
    quint16 port = 0;

    bool start()
    {
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setProgram(QStringLiteral(TAVIX_DEMO_PANEL));
        process.setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                              QStringLiteral("--media-cache"), QStringLiteral(TAVIX_DEMO_MEDIA_DIR)});
        process.start();
        // The first start makes the media with ffmpeg before it listens.
        static const QRegularExpression listening(QStringLiteral("demo panel on (http://127\\.0\\.0\\.1:(\\d+))"));
        QByteArray seen;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 600000 && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(500);
            seen += process.readAllStandardOutput();
            const auto match = listening.match(QString::fromUtf8(seen));
            if (match.hasMatch()) {
                url = match.captured(1);
                port = match.captured(2).toUShort();
                return true;
            }
        }
        std::fprintf(stderr, "soak: the demo panel did not start: %s\n",
                     process.readAllStandardError().constData());
        return false;
    }

    ~Panel()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000))
                process.kill();
            process.waitForFinished(2000);
        }
    }
};

// ---- driving the window

// A delegate in the view: the grid lets go of scrolled-out tiles later, so the first item of a
// name may be one on its way out.
QQuickItem *shownItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = shownItem(child, name))
            return found;
    return nullptr;
}

class Soak : public test::WindowDriver
{
public:
    int rounds = 0;
    int previewZaps = 0, previewPlaying = 0;
    int fullWindowZaps = 0, fullWindowOpened = 0;
    int filmsOpened = 0, filmsPlayed = 0;
    int seriesOpened = 0;
    int gridScrolls = 0;
    QStringList failures;

    // The areas by the rail's buttons: 0 Live TV, 1 Movies, 2 Series, 3 Settings.
    bool showArea(int index, const char *area)
    {
        QQuickItem *button = item(qPrintable(QStringLiteral("destination%1").arg(index)));
        if (!button)
            return fail(QStringLiteral("no rail button for %1").arg(QLatin1String(area)));
        click(button);
        return waitOr([&] { return item(area) && item(area)->isVisible(); }, 5000,
                      QStringLiteral("%1 not shown").arg(QLatin1String(area)));
    }

    // Channels one after another in the preview by the keyboard (down, return), then the
    // selected one full window, stepped through with the channel keys, and back.
    void liveRound()
    {
        if (!showArea(0, "liveArea"))
            return;
        QQuickItem *list = item("channelList");
        if (!waitOr([&] { return list && list->property("count").toInt() > 0; }, 15000,
                    QStringLiteral("no channels listed")))
            return;
        QObject *live = item("liveArea")->findChild<QObject *>(QStringLiteral("liveTvScreenState"));
        auto *player =
            live->property("preview").value<QObject *>()->property("player").value<QObject *>();
        list->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 0; i < previewZapsPerRound; ++i) {
            // Past the last channel the list starts over at the top.
            if (list->property("currentIndex").toInt() >= list->property("count").toInt() - 1)
                list->setProperty("currentIndex", -1);
            QTest::keyClick(window, Qt::Key_Down);
            QTest::keyClick(window, Qt::Key_Return);
            ++previewZaps;
            QTest::qWait(zapIntervalMs);
            if (player && player->property("loaded").toBool())
                ++previewPlaying;
        }

        QQuickItem *fullScreen = item("previewFullScreenButton");
        if (!fullScreen || !fullScreen->isEnabled()) {
            fail(QStringLiteral("full screen button not available"));
            return;
        }
        click(fullScreen);
        if (!waitOr([&] { return item("playerScreen") && item("videoView") && item("videoView")->hasActiveFocus(); },
                    10000, QStringLiteral("full-window player not shown")))
            return;
        ++fullWindowOpened;
        for (int i = 0; i < fullWindowZapsPerRound; ++i) {
            QTest::keyClick(window, Qt::Key_Down);
            ++fullWindowZaps;
            QTest::qWait(zapIntervalMs);
        }
        back("playerScreen");
    }

    // The grid scrolled a stretch further each round and back to the top (posters fetched,
    // then served from the disk cache), and a film played for a few seconds.
    void moviesRound()
    {
        if (!showArea(1, "moviesArea"))
            return;
        QQuickItem *grid = WindowDriver::find(item("moviesArea"), QStringLiteral("catalogGrid"));
        if (!waitOr([&] { return grid && grid->isVisible() && grid->property("count").toInt() > 0; },
                    15000, QStringLiteral("movies grid empty")))
            return;
        scroll(grid);

        QQuickItem *tile = shownItem(grid, QStringLiteral("catalogCard%1").arg(rounds % 4));
        if (!tile) {
            fail(QStringLiteral("no film tile to open"));
            return;
        }
        click(tile);
        if (!waitOr([&] { return item("playerScreen") != nullptr; }, 10000,
                    QStringLiteral("film did not open")))
            return;
        ++filmsOpened;
        QObject *screenState = item("playerScreen")->findChild<QObject *>(QStringLiteral("playerScreenState"));
        auto *player = screenState ? screenState->property("player").value<QObject *>() : nullptr;
        if (player && QTest::qWaitFor([&] { return player->property("loaded").toBool(); }, 10000))
            ++filmsPlayed;
        else
            fail(QStringLiteral("film did not load"));
        QTest::qWait(filmPlayMs);
        back("playerScreen");
    }

    void seriesRound()
    {
        if (!showArea(2, "seriesArea"))
            return;
        QQuickItem *grid = WindowDriver::find(item("seriesArea"), QStringLiteral("catalogGrid"));
        if (!waitOr([&] { return grid && grid->isVisible() && grid->property("count").toInt() > 0; },
                    15000, QStringLiteral("series grid empty")))
            return;
        QQuickItem *tile = shownItem(grid, QStringLiteral("catalogCard%1").arg(rounds % 4));
        if (!tile) {
            fail(QStringLiteral("no series tile to open"));
            return;
        }
        click(tile);
        if (!waitOr([&] { return item("seriesDetailsScreen") != nullptr; }, 10000,
                    QStringLiteral("series did not open")))
            return;
        ++seriesOpened;
        QTest::qWait(1500);
        back("seriesDetailsScreen");
    }

    bool settingsRound()
    {
        const bool shown = showArea(3, "settingsArea");
        QTest::qWait(1000);
        return shown;
    }

private:
    bool fail(const QString &what)
    {
        // Each kind once, with how often it happened.
        static QHash<QString, int> seen;
        if (seen[what]++ == 0)
            failures << what;
        std::fprintf(stderr, "soak: %s\n", qPrintable(what));
        return false;
    }

    template <typename Condition> bool waitOr(Condition done, int ms, const QString &what)
    {
        return QTest::qWaitFor(done, ms) || fail(what);
    }

    void back(const char *screen)
    {
        QQuickItem *screenItem = item(screen);
        QQuickItem *button = screenItem ? WindowDriver::find(screenItem, QStringLiteral("backButton")) : nullptr;
        if (!button) {
            fail(QStringLiteral("no back button on %1").arg(QLatin1String(screen)));
            return;
        }
        click(button);
        waitOr([&] { return !item(screen); }, 10000,
               QStringLiteral("%1 still shown after back").arg(QLatin1String(screen)));
    }

    // Down to a row further each round, a quarter row per frame, and back to the top.
    void scroll(QQuickItem *grid)
    {
        const qreal rowHeight = grid->property("cellHeight").toReal();
        const int columns = std::max(1, int(grid->width() / grid->property("cellWidth").toReal()));
        const int rows = (grid->property("count").toInt() + columns - 1) / columns;
        const int depth = 2 + (rounds * 5) % std::max(1, rows - 2);
        const int steps = std::min(depth * 4, 120);
        const qreal top = grid->property("contentY").toReal();
        for (int i = 1; i <= steps; ++i) {
            grid->setProperty("contentY", top + i * depth * rowHeight / steps);
            QTest::qWait(16);
        }
        QTest::qWait(500); // the last posters land
        QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
        QTest::qWait(300);
        ++gridScrolls;
    }
};

QString mb(long kb)
{
    return QString::number(double(kb) / 1024.0, 'f', 1);
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory(); // as the host does, so memory figures are the program's
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tavix-player"));
    QGuiApplication::setOrganizationName(QStringLiteral("tavix"));
    const double minutes = argc > 1 ? std::max(1.0, QByteArray(argv[1]).toDouble()) : 60.0;

    Panel panel;
    if (!panel.start())
        return 1;
    setPanelBaseUrl(panel.url);

    QTextStream out(stdout);
    QObject owner;
    Soak soak;
    if (!soak.openProgram(&owner) || !soak.logIn("demo", "demo")) {
        std::fprintf(stderr, "soak: the program did not open or the demo login failed\n");
        return 1;
    }
    out << QStringLiteral("soak: %1 min against the demo panel at %2; a channel every %3 s\n")
               .arg(minutes).arg(panel.url).arg(zapIntervalMs / 1000);
    out.flush();

    auto round = [&] {
        soak.liveRound();
        soak.moviesRound();
        soak.seriesRound();
        soak.settingsRound();
        ++soak.rounds;
    };

    // The first round warms the caches (posters, fonts, the player's libraries).
    round();
    QElapsedTimer clock;
    clock.start();
    auto now = [&] { return double(clock.elapsed()) / 60000.0; };
    std::vector<Sample> samples{takeSample(0, panel.port)};
    auto printRow = [&](const Sample &s) {
        out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8\n")
                   .arg(s.minute, 6, 'f', 1)
                   .arg(mb(s.rssKb), 8)
                   .arg(s.pssKb ? mb(s.pssKb) : QStringLiteral("-"), 8)
                   .arg(mb(s.heapKb), 8)
                   .arg(s.threads, 7)
                   .arg(s.fds, 5)
                   .arg(QStringLiteral("%1 (%2)").arg(s.panelTcp).arg(s.panelTcpOpen), 12)
                   .arg(s.otherTcp, 9);
        out.flush();
    };
    out << QStringLiteral("\n%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8\n")
               .arg(QStringLiteral("minute"), 6).arg(QStringLiteral("RSS MB"), 8)
               .arg(QStringLiteral("PSS MB"), 8).arg(QStringLiteral("heap MB"), 8)
               .arg(QStringLiteral("threads"), 7).arg(QStringLiteral("fds"), 5)
               .arg(QStringLiteral("panel TCP (est)"), 12).arg(QStringLiteral("other TCP"), 9);
    out << QString(86, QLatin1Char('-')) << '\n';
    printRow(samples.back());

    // Sampled at the same point of a round (Settings shown, no film open), at the first such
    // point after each minute.
    int nextMinute = 1;
    while (now() < minutes) {
        round();
        if (now() >= nextMinute || now() >= minutes) {
            samples.push_back(takeSample(now(), panel.port));
            printRow(samples.back());
            nextMinute = int(now()) + 1;
        }
    }

    // ---- summary
    const Sample &first = samples.front();
    const Sample &last = samples.back();
    out << QStringLiteral("\nactivity: %1 rounds in %2 min; %3 preview zaps (%4 playing 2 s later), "
                          "%5 full-window opens with %6 channel steps, %7 films opened (%8 played), "
                          "%9 series opened, %10 grid scrolls\n")
               .arg(soak.rounds).arg(now(), 0, 'f', 1)
               .arg(soak.previewZaps).arg(soak.previewPlaying)
               .arg(soak.fullWindowOpened).arg(soak.fullWindowZaps)
               .arg(soak.filmsOpened).arg(soak.filmsPlayed)
               .arg(soak.seriesOpened).arg(soak.gridScrolls);
    out << QStringLiteral("failures: %1\n\n")
               .arg(soak.failures.isEmpty() ? QStringLiteral("none") : soak.failures.join(QStringLiteral("; ")));
    // The second half's change per 10 minutes: a leak keeps its pace, a cache filling up or the
    // allocator settling in does most of its growing early.
    const Sample &middle = *std::min_element(samples.begin(), samples.end(), [&](const Sample &a, const Sample &b) {
        return std::abs(a.minute - last.minute / 2) < std::abs(b.minute - last.minute / 2);
    });
    out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7\n")
               .arg(QStringLiteral("measure"), -22).arg(QStringLiteral("start"), 9)
               .arg(QStringLiteral("end"), 9).arg(QStringLiteral("max"), 9)
               .arg(QStringLiteral("growth"), 8).arg(QStringLiteral("2nd half /10 min"), 16)
               .arg(QStringLiteral("verdict"));
    out << QString(90, QLatin1Char('-')) << '\n';
    int flagged = 0;
    auto summary = [&](const QString &name, auto field, bool memory, bool anyGrowth) {
        const long start = field(first), end = field(last);
        long peak = 0;
        for (const Sample &s : samples)
            peak = std::max(peak, field(s));
        const double growth = start ? 100.0 * double(end - start) / double(start) : (end ? 100.0 : 0.0);
        const bool flag = anyGrowth ? end > start : growth > allowedGrowthPercent;
        flagged += flag ? 1 : 0;
        auto shown = [&](long v) { return memory ? mb(v) : QString::number(v); };
        const double span = last.minute - middle.minute;
        const double pace = span > 0 ? double(end - field(middle)) * 10.0 / span : 0.0;
        const QString paceText = memory ? QString::number(pace / 1024.0, 'f', 1)
                                        : QString::number(pace, 'f', 1);
        out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7\n")
                   .arg(name, -22).arg(shown(start), 9).arg(shown(end), 9).arg(shown(peak), 9)
                   .arg(QStringLiteral("%1%").arg(growth, 0, 'f', 1), 8)
                   .arg(span > 0 ? paceText : QStringLiteral("-"), 16)
                   .arg(flag ? QStringLiteral("GROWS") : QStringLiteral("ok"));
    };
    summary(QStringLiteral("RSS MB"), [](const Sample &s) { return s.rssKb; }, true, false);
    if (first.pssKb)
        summary(QStringLiteral("PSS MB"), [](const Sample &s) { return s.pssKb; }, true, false);
    summary(QStringLiteral("heap in use MB"), [](const Sample &s) { return s.heapKb; }, true, false);
    summary(QStringLiteral("panel TCP connections"), [](const Sample &s) { return s.panelTcp; }, false, false);
    summary(QStringLiteral("threads"), [](const Sample &s) { return s.threads; }, false, true);
    summary(QStringLiteral("open files"), [](const Sample &s) { return s.fds; }, false, true);
    out << QStringLiteral("\n%1 of the measures flagged (memory and connections over %2%, threads "
                          "and files at any growth)\n")
               .arg(flagged).arg(allowedGrowthPercent, 0, 'f', 0);
    out.flush();

    delete soak.engine;
    MpvCore::waitForReleases(3000);
    return 0;
}
