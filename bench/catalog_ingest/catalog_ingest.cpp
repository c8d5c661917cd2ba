// Catalogue ingest: how long a 100,000-film answer takes from request to records ready, how
// fast the body is decoded, and what the records cost in memory, beside the same body read by
// python3 json.loads and node JSON.parse on this machine in the same run.
#include "panel_server.h"
#include "services/xtream_api.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

using namespace tavix;

namespace {

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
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

struct Row
{
    QString stack;
    double readyMs = 0;
    double decodeMs = 0;
    double mbPerS = 0;
    double memoryMb = 0;
    QString note;
};

// Runs another stack's reader over the same body; it prints "parse_ms rss_added_kb".
Row external(const QString &stack, const QString &program, const QStringList &args,
             double bodyMb)
{
    Row row{stack, 0, 0, 0, 0, {}};
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        row.note = QStringLiteral("not available");
        return row;
    }
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    row.decodeMs = parts.value(0).toDouble();
    row.memoryMb = parts.value(1).toDouble() / 1024.0;
    row.mbPerS = bodyMb / (row.decodeMs / 1000.0);
    row.note = QStringLiteral("parse only (median of 5)");
    return row;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 100000;
    const int rounds = 5;

    const QByteArray body = generateCatalogue(count);
    const double bodyMb = double(body.size()) / (1024.0 * 1024.0);
    QTemporaryDir dir;
    const QString bodyPath = dir.filePath(QStringLiteral("vod_streams.json"));
    {
        QFile f(bodyPath);
        f.open(QIODevice::WriteOnly);
        f.write(body);
    }

    panel::PanelServer server;
    server.listen();
    server.setHandler([&body](const panel::Request &) { return panel::Response::json(body); });
    const TavixCredentials creds(QStringLiteral("bench"), QStringLiteral("bench"),
                                 server.baseUrl());

    // Request to records ready, through the real client on loopback.
    std::vector<double> ready;
    XtreamApi api;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        auto future = api.vodStreams(creds);
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const auto records = future.result();
        ready.push_back(double(t.nsecsElapsed()) / 1e6);
        if (records.size() != std::size_t(count)) {
            std::fprintf(stderr, "expected %d records, got %zu\n", count, records.size());
            return 1;
        }
    }

    // Decoding alone (charset check, parse, list of records), and the memory the records hold.
    std::vector<double> decode;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const PanelRecords r = objectElements(decodeAnswer("application/json", body));
        decode.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const long before = rssKb();
    PanelRecords held = objectElements(decodeAnswer("application/json", body));
    const long after = rssKb();

    Row ours{QStringLiteral("tavix (simdjson)"), median(ready), median(decode),
             bodyMb / (median(decode) / 1000.0), double(after - before) / 1024.0,
             QStringLiteral("ready = HTTP on loopback + decode")};

    const QString py = QStringLiteral(
        "import json,sys,time\n"
        "def rss():\n"
        "  for l in open('/proc/self/status'):\n"
        "    if l.startswith('VmRSS:'): return int(l.split()[1])\n"
        "data=open(sys.argv[1],'rb').read()\n"
        "ts=[]\n"
        "for i in range(5):\n"
        "  t=time.perf_counter(); v=json.loads(data); ts.append((time.perf_counter()-t)*1000); del v\n"
        "before=rss(); v=json.loads(data); after=rss()\n"
        "ts.sort(); print('%.1f %d' % (ts[2], after-before))\n");
    const QString js = QStringLiteral(
        "const fs=require('fs');const data=fs.readFileSync(process.argv[1],'utf8');"
        "const ts=[];for(let i=0;i<5;i++){const t=process.hrtime.bigint();let v=JSON.parse(data);"
        "ts.push(Number(process.hrtime.bigint()-t)/1e6);v=null;}"
        "global.gc();const b=process.memoryUsage().heapUsed;const v=JSON.parse(data);"
        "global.gc();const a=process.memoryUsage().heapUsed;"
        "ts.sort((x,y)=>x-y);console.log(ts[2].toFixed(1)+' '+Math.round((a-b)/1024)+(v.length?'':''));");

    std::vector<Row> rows{ours,
                          external(QStringLiteral("python3 json.loads"), QStringLiteral("python3"),
                                   {QStringLiteral("-c"), py, bodyPath}, bodyMb),
                          external(QStringLiteral("node JSON.parse"), QStringLiteral("node"),
                                   {QStringLiteral("--expose-gc"), QStringLiteral("-e"), js,
                                    bodyPath},
                                   bodyMb)};

    QTextStream out(stdout);
    out << QStringLiteral("catalog_ingest: %1 VOD records, body %2 MB, median of %3 rounds\n\n")
               .arg(count)
               .arg(bodyMb, 0, 'f', 1)
               .arg(rounds);
    out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6\n")
               .arg(QStringLiteral("stack"), -22)
               .arg(QStringLiteral("ready ms"), 9)
               .arg(QStringLiteral("decode ms"), 9)
               .arg(QStringLiteral("MB/s"), 7)
               .arg(QStringLiteral("memory MB"), 9)
               .arg(QStringLiteral("note"));
    out << QString(22, '-') << "-|-" << QString(9, '-') << "-|-" << QString(9, '-') << "-|-"
        << QString(7, '-') << "-|-" << QString(9, '-') << "-|-" << QString(30, '-') << "\n";
    for (const Row &r : rows)
        out << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6\n")
                   .arg(r.stack, -22)
                   .arg(r.readyMs > 0 ? QString::number(r.readyMs, 'f', 1) : QStringLiteral("-"), 9)
                   .arg(r.decodeMs, 9, 'f', 1)
                   .arg(r.mbPerS, 7, 'f', 0)
                   .arg(r.memoryMb, 9, 'f', 1)
                   .arg(r.note);
    out.flush();
    return held.size() == std::size_t(count) ? 0 : 1;
}
