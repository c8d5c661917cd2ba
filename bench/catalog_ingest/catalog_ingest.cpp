// Catalogue ingest: how long a 100,000-film answer takes from request to records ready, cold
// (the first answer in a fresh process) and warm (the same answer again, as when a user goes
// back to the full list), and the peak memory of the process, beside the same body read by
// python3 json.loads and node JSON.parse on this machine in the same run. Every stack runs in a
// process of its own, so "cold" means the same for all of them.
#include "app/app.h"
#include "panel_server.h"
#include "process_memory.h"
#include "services/xtream_api.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace tavix;

namespace {

long peakRssKb()
{
    return tavix::bench::statusKb("VmHWM");
}

QByteArray generateCatalogue(int count)
{
    static const char *words[] = {"Noć", "Šuma", "Đurđevdan", "Čarobnjak", "Žena", "Ljeto",
                                  "Straße", "Über", "River", "Night", "Empire", "Return",
                                  "Sjena", "Grad", "Ćup", "Stars", "Doktor", "Ocean"};
    QRandomGenerator rng(42);
    QByteArray out;
    out.reserve(qsizetype(count) * 380);
    out += '[';
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        const int id = 100000 + i;
        QByteArray name;
        const int n = 2 + int(rng.bounded(3));
        for (int w = 0; w < n; ++w) {
            if (w)
                name += ' ';
            name += words[rng.bounded(int(std::size(words)))];
        }
        name += " (" + QByteArray::number(1960 + int(rng.bounded(65))) + ")";
        // Panels send ids as numbers or as strings; both occur in one answer.
        const QByteArray idJson = (i % 3 == 0) ? '"' + QByteArray::number(id) + '"'
                                               : QByteArray::number(id);
        out += "{\"num\":" + QByteArray::number(i + 1) + ",\"name\":\"" + name +
               "\",\"stream_type\":\"movie\",\"stream_id\":" + idJson +
               ",\"stream_icon\":\"http://img.panel.test/posters/" + QByteArray::number(id) +
               ".jpg\",\"rating\":\"" + QByteArray::number(rng.bounded(100) / 10.0) +
               "\",\"rating_5based\":" + QByteArray::number(rng.bounded(50) / 10.0) +
               ",\"added\":\"" + QByteArray::number(1600000000 + i * 37) +
               "\",\"is_adult\":\"0\",\"category_id\":\"" +
               QByteArray::number(1 + int(rng.bounded(40))) +
               "\",\"category_ids\":[" + QByteArray::number(1 + int(rng.bounded(40))) +
               "],\"container_extension\":\"" + (i % 4 ? "mkv" : "mp4") +
               "\",\"custom_sid\":\"\",\"direct_source\":\"\",\"tmdb\":\"" +
               QByteArray::number(rng.bounded(900000)) + "\",\"trailer\":\"\"}";
    }
    out += ']';
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr int warmRounds = 7;
// Processes per stack: cold is the median of their first answers (the machine is shared).
constexpr int processes = 3;

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The child that measures us: request to records ready through the real client, from the
// stand-in panel in the parent process on loopback (so the server's memory and work are not
// counted as ours). Each answer's records are held until the next answer is ready, as a list
// screen does. Prints "cold_ms warm_ms peak_kb".
int measureTavix(const QString &baseUrl, int count)
{
    const TavixCredentials creds(QStringLiteral("bench"), QStringLiteral("bench"), baseUrl);
    XtreamApi api;
    PanelRecords shown;
    auto load = [&] {
        QElapsedTimer t;
        t.start();
        auto future = api.vodStreams(creds);
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        PanelRecords records = future.result();
        const double ms = msSince(t);
        if (records.size() != std::size_t(count)) {
            std::fprintf(stderr, "expected %d records, got %zu\n", count, records.size());
            std::exit(1);
        }
        shown = std::move(records);
        return ms;
    };
    const double cold = load();
    std::vector<double> warm;
    for (int i = 0; i < warmRounds; ++i)
        warm.push_back(load());
    std::printf("%.1f %.1f %ld\n", cold, median(warm), peakRssKb());
    return 0;
}

struct Row
{
    QString stack;
    double coldMs = 0;
    double warmMs = 0;
    double peakMb = 0;
    QString note;
    bool ok = false;
};

// Runs one process of a stack, serving panel requests meanwhile; it prints
// "cold_ms warm_ms peak_kb".
std::optional<std::array<double, 3>> runOnce(const QString &program, const QStringList &args)
{
    QProcess p;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    loop.exec();
    if (p.state() != QProcess::NotRunning || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 3)
        return std::nullopt;
    return std::array<double, 3>{parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()};
}

// Runs a stack in several processes of its own: medians of cold and warm, the highest peak.
Row measure(const QString &stack, const QString &program, const QStringList &args,
            const QString &note)
{
    Row row{stack, 0, 0, 0, note, false};
    std::vector<double> cold;
    std::vector<double> warm;
    for (int i = 0; i < processes; ++i) {
        const auto figures = runOnce(program, args);
        if (!figures) {
            row.note = QStringLiteral("not available");
            return row;
        }
        cold.push_back((*figures)[0]);
        warm.push_back((*figures)[1]);
        row.peakMb = std::max(row.peakMb, (*figures)[2] / 1024.0);
    }
    row.coldMs = median(cold);
    row.warmMs = median(warm);
    row.ok = true;
    return row;
}

} // namespace

int main(int argc, char *argv[])
{
    tavix::tuneProcessMemory(); // as the host does, so memory figures are the program's
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--measure"))
        return measureTavix(args[2], args[3].toInt());

    const bool results = args.contains(QStringLiteral("--results"));
    const int count = args.size() > 1 && !args[1].startsWith(QLatin1Char('-')) ? args[1].toInt() : 100000;
    const QByteArray body = generateCatalogue(count);
    const double bodyMb = double(body.size()) / (1024.0 * 1024.0);
    QTemporaryDir dir;
    const QString bodyPath = dir.filePath(QStringLiteral("vod_streams.json"));
    {
        QFile f(bodyPath);
        f.open(QIODevice::WriteOnly);
        f.write(body);
    }

    const QString py = QStringLiteral(
        "import json,sys,time,resource\n"
        "data=open(sys.argv[1],'rb').read()\n"
        "def once():\n"
        "  t=time.perf_counter(); v=json.loads(data); return (time.perf_counter()-t)*1000, v\n"
        "cold,v=once()\n"
        "ts=[]\n"
        "for i in range(%1):\n"
        "  ms,w=once(); ts.append(ms); v=w\n"
        "ts.sort()\n"
        "print('%.1f %.1f %d' % (cold, ts[len(ts)//2], resource.getrusage(resource.RUSAGE_SELF).ru_maxrss))\n")
                           .arg(warmRounds);
    const QString js = QStringLiteral(
        "const fs=require('fs');const data=fs.readFileSync(process.argv[1],'utf8');"
        "const once=()=>{const t=process.hrtime.bigint();const v=JSON.parse(data);"
        "return [Number(process.hrtime.bigint()-t)/1e6,v];};"
        "let [cold,v]=once();const ts=[];"
        "for(let i=0;i<%1;i++){const [ms,w]=once();ts.push(ms);v=w;}"
        "ts.sort((x,y)=>x-y);"
        "console.log(cold.toFixed(1)+' '+ts[ts.length>>1].toFixed(1)+' '+"
        "process.resourceUsage().maxRSS+(v.length?'':''));")
                           .arg(warmRounds);

    panel::PanelServer server;
    server.listen();
    server.setHandler([&body](const panel::Request &) { return panel::Response::json(body); });

    const QString sameBody = QStringLiteral("same body, parse only");
    std::vector<Row> rows{
        measure(QStringLiteral("tavix (simdjson)"), QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure"), server.baseUrl(), QString::number(count)},
                QStringLiteral("request to records ready, HTTP on loopback")),
        measure(QStringLiteral("node JSON.parse"), QStringLiteral("node"),
                {QStringLiteral("-e"), js, bodyPath}, sameBody),
        measure(QStringLiteral("python3 json.loads"), QStringLiteral("python3"),
                {QStringLiteral("-c"), py, bodyPath}, sameBody)};
    const Row &node = rows[1];

    QTextStream out(stdout);
    out << QStringLiteral("catalog_ingest: %1 VOD records, body %2 MB; cold = first answer in a "
                          "fresh process, warm = median of the next %3; medians of %4 processes "
                          "per stack\n\n")
               .arg(count)
               .arg(bodyMb, 0, 'f', 1)
               .arg(warmRounds)
               .arg(processes);
    out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7\n")
               .arg(QStringLiteral("stack"), -20)
               .arg(QStringLiteral("cold ms"), 8)
               .arg(QStringLiteral("warm ms"), 8)
               .arg(QStringLiteral("cold/node"), 9)
               .arg(QStringLiteral("warm/node"), 9)
               .arg(QStringLiteral("peak MB"), 8)
               .arg(QStringLiteral("note"));
    out << QString(20, '-') << "-|-" << QString(8, '-') << "-|-" << QString(8, '-') << "-|-"
        << QString(9, '-') << "-|-" << QString(9, '-') << "-|-" << QString(8, '-') << "-|-"
        << QString(40, '-') << "\n";
    auto ratio = [&](double ours, double theirs) {
        return node.ok && theirs > 0 ? QString::number(ours / theirs, 'f', 2) : QStringLiteral("-");
    };
    for (const Row &r : rows) {
        if (!r.ok) {
            out << QStringLiteral("%1 | %2\n").arg(r.stack, -20).arg(r.note);
            continue;
        }
        out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7\n")
                   .arg(r.stack, -20)
                   .arg(r.coldMs, 8, 'f', 1)
                   .arg(r.warmMs, 8, 'f', 1)
                   .arg(ratio(r.coldMs, node.coldMs), 9)
                   .arg(ratio(r.warmMs, node.warmMs), 9)
                   .arg(r.peakMb, 8, 'f', 1)
                   .arg(r.note);
    }
    // For bench/run: one line per figure.
    if (results) {
        for (const Row &r : rows)
            if (r.ok)
                out << QStringLiteral("result|catalogue ingest, %1 films: %2|%3|%4|ms\n")
                           .arg(count)
                           .arg(r.stack)
                           .arg(r.coldMs, 0, 'f', 1)
                           .arg(r.warmMs, 0, 'f', 1);
        if (rows[0].ok)
            out << QStringLiteral("result|  peak resident of the process: tavix|%1|-|MB\n").arg(rows[0].peakMb, 0, 'f', 1);
    }
    out.flush();
    return rows[0].ok ? 0 : 1;
}
