// Start-up and memory at the login screen: the player's own program against a bare Qt Quick
// window with the same platform, style and font, in interleaved fresh processes of one run.
// Start-up is from starting the process to its first frame drawn (the login screen is the first
// thing the player draws); memory is the resident size once the window has stood still for a
// moment. Cold is each program's first process of the run, warm the median of the others.
//
//   startup [--rounds N] [--settle MS] [--results] [--player PATH] [--bare PATH]
//
// Needs a display (run it under xvfb-run; bench/run does).
#include "process_memory.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct Launch
{
    double firstFrameMs = 0;
    double residentMb = 0;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs program until its first frame is drawn and it has stood still for settleMs; the
// scene graph's own frame log (stamped with the monotonic clock) tells when the frame was done.
std::optional<Launch> launch(const QString &program, const QString &home, int settleMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("@frame %{time boot} %{message}"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());

    const qint64 startMs = QDeadlineTimer::current().deadlineNSecs();
    p.start(program, {});
    if (!p.waitForStarted(10000))
        return std::nullopt;
    static const QRegularExpression frameLine(
        QStringLiteral("^@frame +([0-9.]+) .*[Ff]rame rendered.* in ([0-9]+) ?ms"));
    QByteArray seen;
    std::optional<double> frameAt;
    QElapsedTimer waited;
    waited.start();
    while (!frameAt && waited.elapsed() < 30000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(50);
        seen += p.readAllStandardError();
        for (const QByteArray &line : seen.split('\n')) {
            // "frame rendered in N ms" (threaded loop) or "Frame rendered with 'basic'
            // renderloop in N ms"; the threaded loop logs an empty pass (0 ms) before the
            // first real frame.
            const auto match = frameLine.match(QString::fromUtf8(line));
            if (match.hasMatch() && match.captured(2).toInt() > 0) {
                frameAt = match.captured(1).toDouble() * 1000.0;
                break;
            }
        }
    }
    std::optional<Launch> result;
    if (frameAt) {
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < settleMs && p.state() == QProcess::Running) {
            p.waitForReadyRead(50);
            p.readAllStandardError();
        }
        const long rss = tavix::bench::statusKb("VmRSS", p.processId());
        if (rss > 0)
            result = Launch{*frameAt - double(startMs) / 1e6, double(rss) / 1024.0};
    }
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    const QString here = QCoreApplication::applicationDirPath();
    args.addOption({"rounds", "Processes per program.", "n", "9"});
    args.addOption({"settle", "Idle time after the first frame before memory is read.", "ms", "2000"});
    args.addOption({"player", "The player program.", "path", here + "/../../runner/tavix-player"});
    args.addOption({"bare", "The bare window program.", "path", here + "/bare_window"});
    args.addOption({"results", "Also print one machine-readable line per figure."});
    args.addHelpOption();
    args.process(app);
    const int rounds = std::max(2, args.value("rounds").toInt());
    const int settleMs = args.value("settle").toInt();
    const QString programs[2] = {QDir::cleanPath(args.value("player")), QDir::cleanPath(args.value("bare"))};
    const char *names[2] = {"tavix-player", "bare Material window"};

    // One fresh home for the run: no remembered login, the same empty caches for both.
    QTemporaryDir home;
    std::vector<Launch> runs[2];
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so both meet the same state of the machine.
        for (int k = 0; k < 2; ++k) {
            const int which = (round + k) % 2;
            const auto launched = launch(programs[which], home.path(), settleMs);
            if (!launched) {
                QTextStream(stderr) << "startup: " << programs[which] << " drew no frame\n";
                return 1;
            }
            runs[which].push_back(*launched);
        }
    }

    struct Figures
    {
        double coldMs, warmMs, coldMb, warmMb;
    };
    Figures f[2];
    for (int i = 0; i < 2; ++i) {
        std::vector<double> ms, mb;
        for (std::size_t r = 1; r < runs[i].size(); ++r) {
            ms.push_back(runs[i][r].firstFrameMs);
            mb.push_back(runs[i][r].residentMb);
        }
        f[i] = {runs[i][0].firstFrameMs, median(ms), runs[i][0].residentMb, median(mb)};
    }

    QTextStream out(stdout);
    out << QStringLiteral("startup: %1 fresh processes per program, interleaved; cold = first process, "
                          "warm = median of the other %2; memory read %3 ms after the first frame\n\n")
               .arg(rounds)
               .arg(rounds - 1)
               .arg(settleMs);
    out << QStringLiteral("%1 | %2 | %3 | %4 | %5\n")
               .arg(QStringLiteral("program"), -22)
               .arg(QStringLiteral("frame cold ms"), 13)
               .arg(QStringLiteral("frame warm ms"), 13)
               .arg(QStringLiteral("RSS cold MB"), 11)
               .arg(QStringLiteral("RSS warm MB"), 11);
    out << QString(82, QLatin1Char('-')) << '\n';
    for (int i = 0; i < 2; ++i)
        out << QStringLiteral("%1 | %2 | %3 | %4 | %5\n")
                   .arg(QLatin1String(names[i]), -22)
                   .arg(f[i].coldMs, 13, 'f', 0)
                   .arg(f[i].warmMs, 13, 'f', 0)
                   .arg(f[i].coldMb, 11, 'f', 1)
                   .arg(f[i].warmMb, 11, 'f', 1);
    out << QStringLiteral("%1 | %2 | %3 | %4 | %5\n")
               .arg(QStringLiteral("ours / ours - bare"), -22)
               .arg(QString::number(f[0].coldMs / f[1].coldMs, 'f', 2) + QLatin1Char('x'), 13)
               .arg(QString::number(f[0].warmMs / f[1].warmMs, 'f', 2) + QLatin1Char('x'), 13)
               .arg(f[0].coldMb - f[1].coldMb, 11, 'f', 1)
               .arg(f[0].warmMb - f[1].warmMb, 11, 'f', 1);
    out << "\nper process (ms / MB): ";
    for (int i = 0; i < 2; ++i) {
        out << (i ? "; bare:" : "ours:");
        for (const Launch &l : runs[i])
            out << ' ' << QString::number(l.firstFrameMs, 'f', 0) << '/' << QString::number(l.residentMb, 'f', 0);
    }
    out << '\n';
    if (args.isSet("results")) {
        auto result = [&](const QString &measure, double cold, double warm, int decimals, const char *unit) {
            out << "result|" << measure << '|' << QString::number(cold, 'f', decimals) << '|'
                << QString::number(warm, 'f', decimals) << '|' << unit << '\n';
        };
        result(QStringLiteral("start-up to first login frame: tavix"), f[0].coldMs, f[0].warmMs, 0, "ms");
        result(QStringLiteral("start-up to first frame: bare Material window"), f[1].coldMs, f[1].warmMs, 0, "ms");
        result(QStringLiteral("start-up: tavix / bare (target <= 1.10)"), f[0].coldMs / f[1].coldMs,
               f[0].warmMs / f[1].warmMs, 2, "x");
        result(QStringLiteral("resident at login screen: tavix"), f[0].coldMb, f[0].warmMb, 1, "MB");
        result(QStringLiteral("resident: bare Material window"), f[1].coldMb, f[1].warmMb, 1, "MB");
        result(QStringLiteral("resident: tavix - bare (target <= 15)"), f[0].coldMb - f[1].coldMb,
               f[0].warmMb - f[1].warmMb, 1, "MB");
    }
    return 0;
}
