// The whole program at scale: its window logged in to a panel on loopback with 100,000 films
// and 50,000 live channels (memory once both lists are loaded, and again after loading both
// once more), and the largest film list tried (500,000 by default): how long it takes to load
// against the 20-second request limit and whether the window keeps answering meanwhile
// (longest stall of its event loop, frames drawn). The panel runs in this process; the
// program runs in a child process of its own, so only the program's memory is counted.
//
//   app_scale [--films N] [--channels N] [--largest N] [--results]
//
// Needs a display (run it under xvfb-run; bench/run does).
#include "app/app.h"
#include "memory_secret_store.h"
#include "panel_server.h"
#include "player/mpv_core.h"
#include "process_memory.h"
#include "responsiveness.h"
#include "screens/catalog/catalog_screen.h"
#include "screens/live_tv/live_tv_screen.h"
#include "window_driver.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace tavix;

namespace {

// Title words for both lists. Many hold letters that take two bytes in UTF-8, so the answers mix
// them with plain ASCII as real titles do. None contains a quote or a backslash, which matters
// because they go into the JSON unescaped.
const char *const words[] = {"Noć", "Šuma", "Đurđevdan", "Čarobnjak", "Žena", "Ljeto", "Straße",
                             "Über", "River", "Night", "Empire", "Return", "Sjena", "Grad",
                             "Ćup", "Stars", "Doktor", "Ocean"};

// Draws from the caller's generator, so the titles depend on its seed and on how many draws came
// before. The same word may come up twice in one title.
QByteArray title(QRandomGenerator &rng)
{
    QByteArray name;
    // bounded(3) gives 0, 1 or 2, so a title has two to four words.
    const int n = 2 + int(rng.bounded(3));
    for (int w = 0; w < n; ++w)
        name += QByteArray(w ? " " : "") + words[rng.bounded(int(std::size(words)))];
    return name;
}

// Builds the film list as one JSON array. The seed is fixed, so equal counts give equal bytes and
// runs of the same build can be compared.
QByteArray films(int count)
{
    QRandomGenerator rng(7);
    QByteArray out;
    // Reserves an estimated size up front so the buffer is not copied again and again as it grows:
    // 500,000 films reserve 165,000,000 bytes. The cast comes before the multiplication, which
    // would overflow an int from about 6.5 million films on.
    out.reserve(qsizetype(count) * 330);
    out += '[';
    for (int i = 0; i < count; ++i) {
        // Ids run on from 100000, so they are unique within the list.
        const int id = 100000 + i;
        // Every entry but the first brings its own leading comma, which keeps the array valid.
        // Years fall in 1960 to 2024 and category ids in 1 to 40; the latter have to stay within
        // the categories(40) that main() serves.
        out += (i ? ",{\"num\":" : "{\"num\":") + QByteArray::number(i + 1) + ",\"name\":\"" +
               title(rng) + " (" + QByteArray::number(1960 + int(rng.bounded(65))) +
               ")\",\"stream_type\":\"movie\",\"stream_id\":" + QByteArray::number(id) +
               ",\"stream_icon\":\"\",\"rating\":\"7.1\",\"added\":\"" +
               QByteArray::number(1600000000 + i) + "\",\"category_id\":\"" +
               QByteArray::number(1 + int(rng.bounded(40))) +
               "\",\"container_extension\":\"mkv\",\"custom_sid\":\"\",\"direct_source\":\"\"}";
    }
    return out + ']';
}

// The live counterpart of films(), with its own fixed seed. Only the titles are random; the other
// fields follow from the index.
QByteArray channels(int count)
{
    QRandomGenerator rng(11);
    QByteArray out;
    out.reserve(qsizetype(count) * 330);
    out += '[';
    for (int i = 0; i < count; ++i) {
        const int id = 10000 + i;
        // Channels go round the 200 categories in turn, so 50,000 of them put 250 in each. One in
        // four has an archive: index 0 gets tv_archive 1 and a duration of "3" as a string, while
        // index 1 gets 0 and a duration of 0 as a number, so the reader meets both JSON types in
        // one field.
        out += (i ? ",{\"num\":" : "{\"num\":") + QByteArray::number(i + 1) + ",\"name\":\"HR| " +
               title(rng) + ' ' + QByteArray::number(i % 97) +
               "\",\"stream_type\":\"live\",\"stream_id\":" + QByteArray::number(id) +
               ",\"stream_icon\":\"\",\"epg_channel_id\":\"ch" + QByteArray::number(id) +
               ".hr\",\"added\":\"1700000000\",\"is_adult\":\"0\",\"category_id\":\"" +
               QByteArray::number(1 + i % 200) + "\",\"tv_archive\":" + (i % 4 ? "0" : "1") +
               ",\"tv_archive_duration\":" + (i % 4 ? "0" : "\"3\"") + "}";
    }
    return out + ']';
}

// Ids run from 1 to count, and the films and channels refer to them by these numbers. A count
// changed here has to be changed in the generators too.
QByteArray categories(int count)
{
    QByteArray out = "[";
    for (int i = 0; i < count; ++i)
        out += (i ? ",{\"category_id\":\"" : "{\"category_id\":\"") + QByteArray::number(i + 1) +
               "\",\"category_name\":\"Category " + QByteArray::number(i + 1) + "\",\"parent_id\":0}";
    return out + ']';
}

double mb(long kb)
{
    return double(kb) / 1024.0;
}

// Keeps the event loop turning while it polls, so the window goes on working during the wait.
// Returns false if the condition still does not hold after ms milliseconds.
template <typename Done> bool waitFor(Done done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

// The child: the program's window against the panel at url. Prints "key value" lines.
int measure(test::WindowDriver &driver, int filmCount, int channelCount)
{
    // Each step that fails returns its own number, which becomes the child's exit code and is
    // printed by runClient(), so the code tells how far the run got.
    if (!driver.openProgram(qApp))
        return 1;
    QTest::qWait(1000);
    std::printf("login_kb %ld\n", tavix::bench::rssKb());
    // From Enter to the shell shown, and on until the channel list is shown: the window
    // watched throughout. The driver's own wait is short for a loaded machine.
    driver.item("usernameField")->forceActiveFocus();
    // Any name and password would do: the panel's handler answers a request without an action with
    // auth 1 and does not look at the credentials.
    driver.type("bench");
    driver.item("passwordField")->forceActiveFocus();
    driver.type("bench");
    Responsiveness watch(driver.window);
    watch.start();
    QElapsedTimer t;
    // Started before the key press, so the handling of the key itself counts. The clock is not
    // restarted when the shell appears, so lists_ms includes shell_ms.
    t.start();
    QTest::keyClick(driver.window, Qt::Key_Return);
    if (!waitFor([&] { return driver.item("shellScreen") && !driver.item("loginScreen"); }, 60000))
        return 2;
    const double shellMs = double(t.nsecsElapsed()) / 1e6;

    QQuickItem *live = driver.item("liveArea");
    auto *liveState = live ? live->findChild<LiveTvScreenState *>() : nullptr;
    if (!liveState)
        return 3;
    const auto channelsShown = [&] {
        // The row count is compared as well, so a load that ended with an error or a short list
        // does not pass for a finished one.
        return !liveState->browser()->loading() && liveState->browser()->channels()->rowCount() == channelCount;
    };
    if (!waitFor(channelsShown, 60000))
        return 4;
    watch.stop();
    std::printf("shell_ms %.0f\nlists_ms %.0f\nlogin_stall_ms %.0f\n", shellMs,
                double(t.nsecsElapsed()) / 1e6, watch.longestStallMs);

    // Movies: from the click to the grid holding every film, the window watched meanwhile.
    watch.start();
    t.start();
    driver.click(driver.item("destination1"));
    // The result is not checked here: if the area does not appear, filmState stays null and the
    // test below ends the run with code 5.
    waitFor([&] { return driver.item("moviesArea") != nullptr; }, 10000);
    QQuickItem *movies = driver.item("moviesArea");
    auto *filmState = movies ? movies->findChild<CatalogScreenState *>() : nullptr;
    const auto gridFull = [&] {
        // Looked up anew at each poll, since the grid may not exist yet when the waiting starts.
        // The count is the grid's own, so the time runs until the view has every film and not just
        // until the request is answered.
        QQuickItem *grid = test::WindowDriver::find(movies, QStringLiteral("catalogGrid"));
        return filmState && !filmState->loading() && grid && grid->property("count").toInt() == filmCount;
    };
    // The wait is far longer than the 20-second request limit, so a load that hits the limit can
    // end with its own error. filmState is tested first because gridFull searches below movies,
    // which is null when the area is missing.
    if (!filmState || !waitFor(gridFull, 120000)) {
        std::printf("films_error %s\n", filmState ? qPrintable(filmState->error()) : "no state");
        return 5;
    }
    // Read before the watch is stopped, so stopping it adds nothing to the figure.
    const double filmsCold = double(t.nsecsElapsed()) / 1e6;
    watch.stop();
    std::printf("films_cold_ms %.0f\nstall_cold_ms %.0f\nframes_cold %d\n", filmsCold,
                watch.longestStallMs, watch.frames);
    // Half a second of event handling lets deferred deletes and other queued work finish before
    // memory is read.
    QTest::qWait(500);
    std::printf("loaded_kb %ld\n", tavix::bench::rssKb());

    // Both lists once more, as a refresh does: the first answers give way to the new ones.
    liveState->browser()->selectCategory(std::nullopt);
    if (!waitFor(channelsShown, 60000))
        return 6;
    watch.start();
    t.start();
    // Called on the state directly, with no click and no area to build, so the warm figure covers
    // only the reload. The wait that follows relies on gridFull being false once load() returns;
    // if the old, full list still satisfied it, the wait would end at once.
    filmState->load();
    if (!waitFor(gridFull, 120000))
        return 7;
    std::printf("films_warm_ms %.0f\nstall_warm_ms %.0f\nframes_warm %d\n",
                double(t.nsecsElapsed()) / 1e6, watch.longestStallMs, watch.frames);
    watch.stop();
    QTest::qWait(500);
    std::printf("reloaded_kb %ld\n", tavix::bench::rssKb());
    return 0;
}

// The secret store and the panel's address are set before the driver opens the window, so the
// program finds both in place when it starts.
int client(const QString &url, int filmCount, int channelCount)
{
    setDefaultSecretStore(std::make_shared<test::MemorySecretStore>());
    setPanelBaseUrl(url);
    test::WindowDriver driver;
    const int status = measure(driver, filmCount, channelCount);
    // Standard output is a pipe here and so fully buffered. Flushing before the teardown keeps the
    // figures even if the teardown crashes.
    std::fflush(stdout);
    // As the host ends: the window first, then the players' teardown on their own threads.
    delete driver.engine;
    MpvCore::waitForReleases(3000);
    return status;
}

// What one child reported, keyed by the names measure() prints. The figures are complete only if
// ok is true, since a run that fails midway leaves those printed up to then.
struct Run
{
    QMap<QByteArray, double> figures;
    bool ok = false;
};

// Starts this same executable again as the client and waits in a local event loop. A blocking wait
// would not do: the panel answers from this process's event loop, and the child would get no
// replies.
Run runClient(const QString &url, int filmCount, int channelCount)
{
    QProcess p;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // Ends the wait if the child hangs. The child's own longer waits add up to 430 seconds (60 +
    // 60 + 10 + 120 + 60 + 120), so a run that is merely slow reports its own failure before these
    // 600 seconds are over.
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    // An empty home for each run, so no settings or cached files carry over from the run before or
    // from the user's account. It is removed on return, by which time the child has ended or been
    // killed.
    QTemporaryDir home;
    // Starts from the full environment because the child still needs the display settings; only
    // the home and its folders are replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    p.setProcessEnvironment(env);
    // Error output goes straight to the console, which leaves standard output free for the
    // figures.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--client"), url, QString::number(filmCount), QString::number(channelCount)});
    loop.exec();
    Run run;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // Only lines of exactly two parts count: "shell_ms 812" becomes the entry shell_ms = 812.
        // The empty piece after the last newline and messages of several words are skipped.
        if (parts.size() == 2)
            run.figures[parts[0]] = parts[1].toDouble();
    }
    // Decided before the kill below, so a run that reached the time limit is not ok. The exit
    // status is tested along with the code to catch a crash.
    run.ok = p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!run.ok)
        std::fprintf(stderr, "app_scale: the program's run ended with %d\n", p.exitCode());
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory(); // as the host does, so memory figures are the program's
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Handled before the option parser, which does not know --client and would end the process
    // with an error. The size of 5 is the program name plus the four arguments runClient() passes.
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--client")) {
        QCoreApplication::setOrganizationName(QStringLiteral("tavix"));
        QCoreApplication::setApplicationName(QStringLiteral("tavix-player"));
        return client(arguments[2], arguments[3].toInt(), arguments[4].toInt());
    }

    QCommandLineParser args;
    args.addOption({"films", "Films of the memory run.", "n", "100000"});
    args.addOption({"channels", "Live channels of the memory run.", "n", "50000"});
    args.addOption({"largest", "Films of the largest catalogue tried.", "n", "500000"});
    args.addOption({"results", "Also print one machine-readable line per figure."});
    args.addHelpOption();
    args.process(app);
    const int filmCount = args.value("films").toInt();
    const int channelCount = args.value("channels").toInt();
    const int largest = args.value("largest").toInt();

    // The answers the panel serves: the current run's film list and channel list.
    QByteArray filmAnswer, channelAnswer;
    const QByteArray vodCategories = categories(40), liveCategories = categories(200);
    panel::PanelServer server;
    // The handler holds the answers by reference, so assigning new ones between runs changes what
    // the panel serves without restarting it.
    server.setHandler([&](const panel::Request &request) {
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action.isEmpty())
            return panel::Response::json(R"({"user_info":{"auth":1}})");
        if (action == QLatin1String("get_vod_streams"))
            return panel::Response::json(filmAnswer);
        if (action == QLatin1String("get_live_streams"))
            return panel::Response::json(channelAnswer);
        if (action == QLatin1String("get_vod_categories"))
            return panel::Response::json(vodCategories);
        if (action == QLatin1String("get_live_categories"))
            return panel::Response::json(liveCategories);
        // Other requests get an empty list, which is valid JSON.
        return panel::Response::json("[]");
    });
    if (!server.listen())
        return 1;

    // Both answers must be in place before the child starts, and the counts passed to it must
    // match them: the child waits for exactly these numbers of rows.
    filmAnswer = films(filmCount);
    channelAnswer = channels(channelCount);
    const double answersMb = double(filmAnswer.size() + channelAnswer.size()) / (1024 * 1024);
    const Run scale = runClient(server.baseUrl(), filmCount, channelCount);

    filmAnswer = films(largest);
    // A short channel list keeps this run's time and memory about the films.
    channelAnswer = channels(100);
    const double largestMb = double(filmAnswer.size()) / (1024 * 1024);
    const Run big = runClient(server.baseUrl(), largest, 100);

    // The same window and steps with ten films and ten channels: what the lists themselves add
    // is the difference, free of the areas, fonts and style that any list brings.
    filmAnswer = films(10);
    channelAnswer = channels(10);
    const Run base = runClient(server.baseUrl(), 10, 10);
    // All three runs are needed, because the memory added by the lists is a difference between two
    // of them.
    if (!scale.ok || !big.ok || !base.ok)
        return 1;

    // Constant references, so reading a key that is absent gives 0 and does not insert it.
    const auto &s = scale.figures;
    const auto &b = big.figures;
    const auto &z = base.figures;
    // For example, 409,600 kB with the full lists and 204,800 kB with ten of each leave 204,800
    // kB, or 200 MB, added by the lists.
    const double addedMb = mb(long(s["loaded_kb"] - z["loaded_kb"]));
    const double addedAgainMb = mb(long(s["reloaded_kb"] - z["reloaded_kb"]));
    QTextStream out(stdout);
    out << QStringLiteral("app_scale: the program's window on loopback; %1 films + %2 channels (answers %3 MB); "
                          "largest tried %4 films (answer %5 MB), request limit 20 s\n\n")
               .arg(filmCount).arg(channelCount).arg(answersMb, 0, 'f', 1).arg(largest).arg(largestMb, 0, 'f', 1);
    const auto line = [&](const QString &what, const QString &value) {
        // The negative width pads the text on the right to 58 characters, so the value columns
        // line up.
        out << QStringLiteral("%1 | %2\n").arg(what, -58).arg(value);
    };
    line(QStringLiteral("resident at the login screen"), QStringLiteral("%1 MB").arg(mb(long(s["login_kb"])), 0, 'f', 1));
    line(QStringLiteral("login: Enter to shell shown / to channel list shown"),
         QStringLiteral("%1 / %2 ms").arg(s["shell_ms"]).arg(s["lists_ms"]));
    line(QStringLiteral("  meanwhile: longest event-loop stall"), QStringLiteral("%1 ms").arg(s["login_stall_ms"]));
    line(QStringLiteral("resident with both lists loaded (first / loaded again)"),
         QStringLiteral("%1 / %2 MB").arg(mb(long(s["loaded_kb"])), 0, 'f', 1).arg(mb(long(s["reloaded_kb"])), 0, 'f', 1));
    // The ratio sets memory against the bytes sent: 80 MB added for 40 MB of answers prints as
    // 2.00×.
    line(QStringLiteral("  added by the lists, over 10 + 10 (first / loaded again)"),
         QStringLiteral("%1 / %2 MB = %3× / %4× the answers")
             .arg(addedMb, 0, 'f', 1)
             .arg(addedAgainMb, 0, 'f', 1)
             .arg(addedMb / answersMb, 0, 'f', 2)
             .arg(addedAgainMb / answersMb, 0, 'f', 2));
    line(QStringLiteral("%1 films: click to grid ready (first / again)").arg(filmCount),
         QStringLiteral("%1 / %2 ms").arg(s["films_cold_ms"]).arg(s["films_warm_ms"]));
    line(QStringLiteral("%1 films: click to grid ready (first / again)").arg(largest),
         QStringLiteral("%1 / %2 ms").arg(b["films_cold_ms"]).arg(b["films_warm_ms"]));
    line(QStringLiteral("  meanwhile: longest event-loop stall (first / again)"),
         QStringLiteral("%1 / %2 ms").arg(b["stall_cold_ms"]).arg(b["stall_warm_ms"]));
    line(QStringLiteral("  meanwhile: frames drawn (first / again)"),
         QStringLiteral("%1 / %2").arg(b["frames_cold"]).arg(b["frames_warm"]));
    line(QStringLiteral("  resident with %1 films (first / again)").arg(largest),
         QStringLiteral("%1 / %2 MB").arg(mb(long(b["loaded_kb"])), 0, 'f', 1).arg(mb(long(b["reloaded_kb"])), 0, 'f', 1));
    if (args.isSet("results")) {
        // Prints measure, first figure, second figure and unit between bars, so a measure's text
        // must not contain a bar itself.
        const auto result = [&](const QString &measure, double cold, double warm, int decimals, const char *unit) {
            out << "result|" << measure << '|' << QString::number(cold, 'f', decimals) << '|'
                << QString::number(warm, 'f', decimals) << '|' << unit << '\n';
        };
        // A login happens once in a process: there is no warm figure.
        out << "result|login: Enter to shell shown|" << s["shell_ms"] << "|-|ms\n";
        out << "result|  meanwhile: longest event-loop stall|" << s["login_stall_ms"] << "|-|ms\n";
        result(QStringLiteral("resident, %1 films + %2 channels loaded").arg(filmCount).arg(channelCount),
               mb(long(s["loaded_kb"])), mb(long(s["reloaded_kb"])), 1, "MB");
        result(QStringLiteral("  added by the lists, x the answers (%1 MB)").arg(answersMb, 0, 'f', 1),
               addedMb / answersMb, addedAgainMb / answersMb, 2, "x");
        result(QStringLiteral("%1 films: click to grid ready (limit 20 s)").arg(largest), b["films_cold_ms"],
               b["films_warm_ms"], 0, "ms");
        result(QStringLiteral("  meanwhile: longest event-loop stall"), b["stall_cold_ms"], b["stall_warm_ms"], 0, "ms");
        result(QStringLiteral("  meanwhile: frames drawn"), b["frames_cold"], b["frames_warm"], 0, "frames");
        result(QStringLiteral("  resident with %1 films").arg(largest), mb(long(b["loaded_kb"])),
               mb(long(b["reloaded_kb"])), 1, "MB");
    }
    return 0;
}
