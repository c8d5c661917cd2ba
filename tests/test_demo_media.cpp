/*
 * Checks the demo media at three levels: byte ranges cut by panel::Response::file, the content
 * that DemoMedia::respond picks for an address, and the MPEG-TS bytes that TsLoop repeats pass
 * after pass. One DemoMedia is prepared before the tests and then answers their requests by direct
 * call, with no network between. Each test pairs a _data method, which lists rows, with a method
 * of the same name that runs once per row. The loop test reads the packets with two small parsers
 * of its own, so it does not rely on the code it checks.
 */
#include "demo_media.h"
#include "mpeg_ts.h"
#include "panel_server.h"

#include <QFile>
#include <QTest>

using namespace tavix;

namespace {

// Continuity counter of the first and last packet with payload, per PID.
struct Counters
{
    // -1 means no packet seen yet; a real counter is 0 to 15.
    int first = -1;
    int last = -1;
};

// Walks 188-byte packets from the start of ts, which must therefore begin on a packet boundary; a
// shorter rest at the end is ignored. A PID that carries no payload is absent from the result.
QHash<int, Counters> counters(const QByteArray &ts)
{
    QHash<int, Counters> out;
    for (qsizetype at = 0; at + 188 <= ts.size(); at += 188) {
        const auto *p = reinterpret_cast<const uchar *>(ts.constData() + at);
        // The PID has 13 bits, five of them from the second byte: 0x41 0x00 gives 0x100.
        const int pid = ((p[1] & 0x1f) << 8) | p[2];
        // Null packets have no meaningful counter, and a packet without payload does not advance
        // its own, so counting either could break the comparison between passes.
        if (pid == 0x1fff || !(p[3] & 0x10))
            continue;
        Counters &c = out[pid];
        if (c.first < 0)
            c.first = p[3] & 0x0f;
        c.last = p[3] & 0x0f;
    }
    return out;
}

// The first PTS of a video PES in ts (90 kHz), or -1.
qint64 firstVideoPts(const QByteArray &ts)
{
    for (qsizetype at = 0; at + 188 <= ts.size(); at += 188) {
        const auto *p = reinterpret_cast<const uchar *>(ts.constData() + at);
        if (!(p[1] & 0x40) || !(p[3] & 0x10))
            continue;
        // An adaptation field pushes the payload back by its length byte plus that many bytes:
        // with p[4] = 7 it starts at 12 instead of 4.
        const int start = (p[3] & 0x20) ? 5 + p[4] : 4;
        const uchar *pes = p + start;
        // Looks for the start code, a video stream id (0xe0 to 0xef) and the flag that a PTS is
        // present. The 33 bits of the PTS are spread over five bytes with marker bits between,
        // which the masks and shifts drop: 21 00 05 bf 21 gives 65536 + 24448 + 16 = 90000, one
        // second.
        if (pes[0] == 0 && pes[1] == 0 && pes[2] == 1 && (pes[3] & 0xf0) == 0xe0 && (pes[7] & 0x80))
            return (qint64(pes[9] & 0x0e) << 29) | (qint64(pes[10]) << 22) |
                   (qint64(pes[11] & 0xfe) << 14) | (qint64(pes[12]) << 7) | (pes[13] >> 1);
    }
    return -1;
}

} // namespace

// Qt Test runs all rows on one object, so media is shared by them and a test that changed it would
// affect those after it.
class TestDemoMedia : public QObject
{
    Q_OBJECT

    demo::DemoMedia media{QStringLiteral(TAVIX_TEST_MEDIA_DIR)};

private slots:
    void initTestCase()
    {
        // When this check fails, Qt Test runs none of the tests, so they need not handle media
        // that is not ready.
        const auto error = media.prepare();
        QVERIFY2(!error, error ? qPrintable(*error) : "");
    }

    void rangesOfFiles_data()
    {
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::newRow("no range: whole file") << QByteArray() << 200 << QByteArray("0123456789")
                                             << QByteArray();
        // Both ends are inclusive, so 2-4 is three bytes; the number after the slash is the whole
        // size.
        QTest::newRow("closed range") << QByteArray("bytes=2-4") << 206 << QByteArray("234")
                                      << QByteArray("bytes 2-4/10");
        QTest::newRow("open range") << QByteArray("bytes=7-") << 206 << QByteArray("789")
                                    << QByteArray("bytes 7-9/10");
        // Without a first number the value counts from the end: the last 2 of 10 bytes are 8 and
        // 9.
        QTest::newRow("suffix range") << QByteArray("bytes=-2") << 206 << QByteArray("89")
                                      << QByteArray("bytes 8-9/10");
        QTest::newRow("end beyond the file") << QByteArray("bytes=8-99") << 206 << QByteArray("89")
                                             << QByteArray("bytes 8-9/10");
        // Offset 10 is the first one past ten bytes, so this row sits right on the boundary.
        QTest::newRow("start beyond the file") << QByteArray("bytes=10-") << 416 << QByteArray()
                                               << QByteArray("bytes */10");
    }

    void rangesOfFiles()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentRange);
        panel::Request request;
        if (!range.isEmpty())
            request.headers.insert("range", range);
        const panel::Response r = panel::Response::file(request, "0123456789", "video/mp4");
        QCOMPARE(r.status, status);
        QCOMPARE(r.body, body);
        // Stays empty when no Content-Range is sent, which is what the row with status 200
        // expects.
        QByteArray sentRange;
        for (const auto &[name, value] : r.headers)
            if (name == "Content-Range")
                sentRange = value;
        QCOMPARE(sentRange, contentRange);
    }

    void servesTheStreamAddresses_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("streamed");
        QTest::newRow("live") << QByteArray("/live/u/p/7.ts") << QByteArray("video/mp2t") << true;
        // The extension asked for does not pick the type: .mkv is still answered as video/mp4.
        QTest::newRow("film") << QByteArray("/movie/u/p/1.mkv") << QByteArray("video/mp4") << false;
        QTest::newRow("episode") << QByteArray("/series/u/p/9.mp4") << QByteArray("video/mp4") << false;
        QTest::newRow("catch-up") << QByteArray("/timeshift/u/p/90/2024-01-02:20-15/7.ts")
                                  << QByteArray("video/mp2t") << false;
        QTest::newRow("srt") << QByteArray("/subtitles/english.srt")
                             << QByteArray("application/x-subrip; charset=utf-8") << false;
        QTest::newRow("vtt") << QByteArray("/subtitles/bosanski.vtt")
                             << QByteArray("text/vtt; charset=utf-8") << false;
        QTest::newRow("srt of any name and case") << QByteArray("/subs/film.de.SRT")
                                                  << QByteArray("application/x-subrip; charset=utf-8")
                                                  << false;
    }

    void servesTheStreamAddresses()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, streamed);
        panel::Request request;
        request.path = path;
        const auto response = media.respond(request);
        QVERIFY(response);
        QCOMPARE(response->status, 200);
        QCOMPARE(response->contentType, contentType);
        QCOMPARE(bool(response->streamBody), streamed);
        // The content is in one place: live comes through streamBody with an empty body, the
        // others in body.
        QCOMPARE(response->body.isEmpty(), streamed);

        // No response at all, rather than an error status, marks an address that is not for the
        // media.
        for (const char *other : {"/player_api.php", "/subs/film.ass", "/images/1.png"}) {
            request.path = other;
            QVERIFY(!media.respond(request));
        }
    }

    // A recording plays the picture of its channel's variant; ids that are no number play the
    // first. The variants are different files.
    void channelsComeInVariants_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<int>("variant");
        // The id counts modulo 4 once its extension is dropped: 5 gives 1, 7 gives 3, and 8 starts
        // again at 0.
        QTest::newRow("0") << QByteArray("4.ts") << 0;
        QTest::newRow("1") << QByteArray("5.ts") << 1;
        QTest::newRow("last") << QByteArray("7.m3u8") << 3;
        QTest::newRow("next after last") << QByteArray("8") << 0;
        QTest::newRow("no number") << QByteArray("x7.ts") << 0;
    }

    void channelsComeInVariants()
    {
        QFETCH(QByteArray, id);
        QFETCH(int, variant);
        QList<QByteArray> files;
        for (int v = 0; v < demo::DemoMedia::liveVariants; ++v) {
            QFile file(media.liveFile(v));
            QVERIFY(file.open(QIODevice::ReadOnly));
            files.append(file.readAll());
            // If two variants had the same bytes, the comparison at the end could pass with the
            // wrong one.
            QVERIFY(!files.mid(0, v).contains(files.last()));
        }
        panel::Request request;
        // Asked for as catch-up because that answer has a complete body to compare.
        request.path = "/timeshift/u/p/90/2024-01-02:20-15/" + id;
        const auto response = media.respond(request);
        QVERIFY(response);
        QCOMPARE(response->body, files[variant]);
    }

    void loopContinuesTimestampsAndCounters_data()
    {
        QTest::addColumn<int>("variant");
        for (int v = 0; v < demo::DemoMedia::liveVariants; ++v)
            QTest::addRow("variant %d", v) << v;
    }

    void loopContinuesTimestampsAndCounters()
    {
        QFETCH(int, variant);
        QFile file(media.liveFile(variant));
        QVERIFY(file.open(QIODevice::ReadOnly));
        demo::TsLoop loop;
        QVERIFY(loop.load(file.readAll(), 8));
        QCOMPARE(loop.keyframes().size(), 4); // a keyframe every 2 s
        const qsizetype size = loop.data().size();
        const QByteArray first = loop.pass(0, size, 0);
        const QByteArray second = loop.pass(0, size, 1);
        QCOMPARE(first, loop.data());
        // A pass lasts 8 s, which is 720000 ticks at 90 kHz. If neither pass had a video PTS, -1
        // on both sides would still fail.
        QCOMPARE(firstVideoPts(second), firstVideoPts(first) + 8 * 90000);
        // The second pass continues every PID's counter where the first left off.
        const auto before = counters(first);
        const auto after = counters(second);
        // Counters have four bits, so 15 is followed by 0. A PID missing from the second pass
        // yields the default -1 and fails.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(after.value(it.key()).first, (it->last + 1) % 16);
        // Joining at a table means the programme is known before the keyframe.
        for (qsizetype key : loop.keyframes()) {
            // The table may not come after the keyframe and must be fewer than 200 packets (37600
            // bytes) ahead of it.
            const qsizetype table = loop.tableBefore(key);
            QVERIFY(table <= key);
            QVERIFY(key - table < 188 * 200);
        }
    }
};

QTEST_MAIN(TestDemoMedia)
#include "test_demo_media.moc"
