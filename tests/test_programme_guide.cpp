#include "core/programme_guide.h"
#include "core/xmltv_reader.h"
#include "demo_catalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

using namespace tavix;

namespace {

QByteArray tv(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
           "<tv generator-info-name=\"panel\">\n" + body + "</tv>\n";
}

QByteArray programme(const QByteArray &channel, const QByteArray &start, const QByteArray &stop,
                     const QByteArray &inner)
{
    QByteArray out = "<programme start=\"" + start + "\"";
    if (!stop.isNull())
        out += " stop=\"" + stop + "\"";
    return out + " channel=\"" + channel + "\">" + inner + "</programme>\n";
}

QByteArray gzip(const QByteArray &data)
{
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

QByteArrayView piece(const QByteArray &data, qsizetype at, qsizetype n)
{
    return QByteArrayView(data.constData() + at, qMin(n, data.size() - at));
}

XmltvReader::Options options(qint64 maxBytes, std::int64_t fetchedAt)
{
    XmltvReader::Options o;
    o.maxBytes = maxBytes;
    o.fetchedAt = fetchedAt;
    return o;
}

XmltvResult read(const QByteArray &doc, qsizetype chunk = 0, XmltvReader::Options o = {})
{
    if (!o.fetchedAt)
        o.fetchedAt = 1800000000;
    XmltvReader reader(std::move(o));
    if (chunk <= 0)
        chunk = doc.size();
    for (qsizetype at = 0; at < doc.size(); at += chunk)
        reader.feed(piece(doc, at, chunk));
    return reader.finish();
}

// 2026-12-17 20:00:00 UTC
constexpr std::int64_t t0 = 1797537600;

// t0 and some minutes, as XMLTV writes it.
QByteArray stamp(int minutes)
{
    return QDateTime::fromSecsSinceEpoch(t0 + minutes * 60, QTimeZone::utc())
               .toString(QStringLiteral("yyyyMMddHHmmss"))
               .toUtf8() + " +0000";
}

} // namespace

class TestProgrammeGuide : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<qint64>("repairs");
        QTest::newRow("entities") << QByteArray("<title>Tom &amp; Jerry &#269;&#x107; &quot;1&quot;</title>")
                                  << "" << "Tom & Jerry čć \"1\"" << "" << qint64(0);
        QTest::newRow("CDATA") << QByteArray("<title><![CDATA[News <live> & more]]></title><desc>a<![CDATA[<b>]]>c</desc>")
                               << "" << "News <live> & more" << "a<b>c" << qint64(0);
        QTest::newRow("escaped markup stays text") << QByteArray("<title>&lt;b&gt;Bold&lt;/b&gt; &lt;img src=x&gt;</title>")
                                                   << "" << "<b>Bold</b> <img src=x>" << "" << qint64(0);
        QTest::newRow("elements inside a title: their text") << QByteArray("<title>Big <b>News</b> today</title>")
                                                             << "" << "Big News today" << "" << qint64(0);
        const QByteArray several = "<title lang=\"en\">Evening news</title><title lang=\"de\">Abendnachrichten</title>"
                                   "<title lang=\"bs\">Večernje vijesti</title>"
                                   "<desc lang=\"en\">In English</desc><desc lang=\"bs\">Na bosanskom</desc>";
        QTest::newRow("language found") << several << "bs" << "Večernje vijesti" << "Na bosanskom" << qint64(0);
        QTest::newRow("language missing: the first") << several << "it" << "Evening news" << "In English" << qint64(0);
        QTest::newRow("no language asked: the first") << several << "" << "Evening news" << "In English" << qint64(0);
        QTest::newRow("language with a region") << QByteArray("<title lang=\"en\">A</title><title lang=\"de-AT\">B</title>")
                                                << "de" << "B" << "" << qint64(0);
        QTest::newRow("undefined entity under a DTD: left out") << QByteArray("<title>A&nbsp;B</title>")
                                                                << "" << "AB" << "" << qint64(0);
        QTest::newRow("no title") << QByteArray("<desc>Only a description</desc>") << "" << "" << "Only a description" << qint64(0);
        QTest::newRow("Latin-1 byte in UTF-8") << QByteArray("<title>Caf\xe9 Noir</title>")
                                               << "" << QString::fromUtf8("Caf\xef\xbf\xbd Noir") << "" << qint64(1);
        QTest::newRow("surrogate and overlong") << QByteArray("<title>a\xed\xa0\x80 b\xc0\xaf</title>")
                                                << "" << QString::fromUtf8("a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd b\xef\xbf\xbd\xef\xbf\xbd")
                                                << "" << qint64(5);
        QTest::newRow("noncharacter U+FFFF") << QByteArray("<title>a\xef\xbf\xbf" "b</title>")
                                             << "" << QString::fromUtf8("a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" "b") << "" << qint64(3);
        QTest::newRow("control character") << QByteArray("<title>Line\x01one</title>") << "" << "Line one" << "" << qint64(1);
    }

    // Texts as the screens will show them, fed whole and one byte at a time (every multi-byte
    // character cut across chunks).
    void texts()
    {
        QFETCH(QByteArray, inner);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(qint64, repairs);
        const QByteArray doc = tv("<channel id=\"c\"><display-name>C</display-name></channel>\n" +
                                  programme("c", "20261217200000 +0000", "20261217210000 +0000", inner));
        for (const qsizetype chunk : {qsizetype(0), qsizetype(1)}) {
            XmltvReader::Options o;
            o.language = language;
            const XmltvResult r = read(doc, chunk, o);
            QVERIFY2(r.guide, qPrintable(r.error.toString()));
            QCOMPARE(r.repairs, repairs);
            const auto run = r.guide->programmes(r.guide->channelIndex(u"c"));
            QCOMPARE(run.size(), std::size_t(1));
            QCOMPARE(r.guide->title(run[0]), title);
            QCOMPARE(r.guide->description(run[0]), description);
        }
    }

    // Latin-1 declared is read as Latin-1; an encoding expat does not know is read as UTF-8
    // with its other bytes replaced, rather than losing the whole guide.
    void declaredEncoding_data()
    {
        QTest::addColumn<QByteArray>("declaration");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ISO-8859-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
                                    << QByteArray("Caf\xe9") << QStringLiteral("Café");
        QTest::newRow("windows-1250") << QByteArray("<?xml version='1.0' encoding='windows-1250'?>")
                                      << QByteArray("\xe8" "evap") << QString::fromUtf8("\xef\xbf\xbd" "evap");
        QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xef\xbb\xbf<?xml version=\"1.0\"?>")
                                                      << QByteArray("\xc4\x8c" "evap") << QStringLiteral("Čevap");
        QTest::newRow("no declaration") << QByteArray() << QByteArray("\xc4\x8c" "evap") << QStringLiteral("Čevap");
    }

    void declaredEncoding()
    {
        QFETCH(QByteArray, declaration);
        QFETCH(QByteArray, title);
        QFETCH(QString, expected);
        const QByteArray doc = declaration + "\n<tv>" +
                               programme("c", "20261217200000 +0000", QByteArray(), "<title>" + title + "</title>") + "</tv>";
        for (const qsizetype chunk : {qsizetype(0), qsizetype(3)}) {
            const XmltvResult r = read(doc, chunk);
            QVERIFY2(r.guide, qPrintable(r.error.toString()));
            QCOMPARE(r.guide->title(r.guide->programmes(0)[0]), expected);
        }
    }

    void times_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("utc");
        QTest::newRow("offset +0100") << QByteArray("20261217210000 +0100") << "UTC" << true << qint64(t0);
        QTest::newRow("offset -0530") << QByteArray("20261217143000 -0530") << "UTC" << true << qint64(t0);
        QTest::newRow("offset with a colon") << QByteArray("20261217210000 +01:00") << "UTC" << true << qint64(t0);
        QTest::newRow("offset beats the zone") << QByteArray("20261217200000 +0000") << "Asia/Tokyo" << true << qint64(t0);
        QTest::newRow("Z") << QByteArray("20261217200000Z") << "Asia/Tokyo" << true << qint64(t0);
        QTest::newRow("no offset: panel zone, winter") << QByteArray("20261217210000") << "Europe/Sarajevo" << true << qint64(t0);
        QTest::newRow("no offset: panel zone, summer") << QByteArray("20260617220000") << "Europe/Sarajevo"
                                                       << true << qint64(t0 - 183 * 86400);
        QTest::newRow("no offset: New York") << QByteArray("20261217150000") << "America/New_York" << true << qint64(t0);
        QTest::newRow("no seconds") << QByteArray("202612172000 +0000") << "UTC" << true << qint64(t0);
        QTest::newRow("date only") << QByteArray("20261217") << "UTC" << true << qint64(t0 - 20 * 3600);
        QTest::newRow("leap day") << QByteArray("20280229000000 +0000") << "UTC" << true << qint64(1835395200);
        QTest::newRow("ISO form") << QByteArray("2026-12-17T20:00:00Z") << "UTC" << false << qint64(0);
        QTest::newRow("month 13") << QByteArray("20261317200000 +0000") << "UTC" << false << qint64(0);
        QTest::newRow("hour 24") << QByteArray("20261217240000 +0000") << "UTC" << false << qint64(0);
        QTest::newRow("odd digit count") << QByteArray("2026121720000 +0000") << "UTC" << false << qint64(0);
        QTest::newRow("bad offset") << QByteArray("20261217200000 +01") << "UTC" << false << qint64(0);
        QTest::newRow("text after the offset") << QByteArray("20261217200000 +0000 CET") << "UTC" << false << qint64(0);
        QTest::newRow("empty") << QByteArray("") << "UTC" << false << qint64(0);
    }

    void times()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, zone);
        QFETCH(bool, valid);
        QFETCH(qint64, utc);
        std::int64_t got = 0;
        const QTimeZone tz(zone.toUtf8());
        QVERIFY(tz.isValid());
        QCOMPARE(XmltvReader::parseTime({text.constData(), std::size_t(text.size())}, tz, &got), valid);
        if (valid)
            QCOMPARE(qint64(got), utc);
    }

    // One channel's programmes as panels send them: out of order, one without a stop, one
    // overlapping the next, a start given twice; a channel with none; a programme of a
    // channel never declared; ids with spaces and dots; a programme that cannot be placed.
    void channelRuns()
    {
        const auto at = stamp;
        const QByteArray id = "BA Info.1 HD";
        const QByteArray doc = tv(
            "<channel id=\"" + id + "\"><display-name>BA Info 1</display-name><display-name>Info</display-name></channel>\n"
            "<channel id=\"empty.ch\"><display-name>Empty</display-name></channel>\n" +
            programme(id, at(60), at(90), "<title>C</title>") +
            programme(id, at(0), QByteArray(), "<title>A (no stop)</title>") +
            programme(id, at(30), at(75), "<title>B (runs into C)</title>") +
            programme(id, at(60), at(80), "<title>C again</title>") +
            programme(id, at(120), QByteArray(), "<title>D (last, no stop)</title>") +
            programme(id, "soon", at(200), "<title>unplaceable</title>") +
            programme("", at(0), at(10), "<title>no channel</title>") +
            programme("late.ch", at(0), at(10), "<title>L</title>") +
            "<channel id=\"late.ch\"><display-name>Late</display-name></channel>\n");
        const XmltvResult r = read(doc);
        QVERIFY2(r.guide, qPrintable(r.error.toString()));
        const ProgrammeGuide &g = *r.guide;
        QCOMPARE(r.skipped, qint64(2));
        QCOMPARE(g.channelCount(), 3);

        const int c = g.channelIndex(QString::fromUtf8(id));
        QVERIFY(c >= 0);
        QCOMPARE(g.channelName(c), QStringLiteral("BA Info 1"));
        QCOMPARE(g.channelIndex(u"ba info.1 hd"), -1);
        QCOMPARE(g.channelIndex(u"BA Info.1"), -1);
        const auto run = g.programmes(c);
        QStringList titles;
        QList<qint64> bounds;
        for (const GuideEntry &e : run) {
            titles << g.title(e);
            bounds << (e.start - t0) / 60 << (e.stop() - t0) / 60;
        }
        QCOMPARE(titles, (QStringList{"A (no stop)", "B (runs into C)", "C", "D (last, no stop)"}));
        QCOMPARE(bounds, (QList<qint64>{0, 30, 30, 60, 60, 90, 120, 120}));

        const int empty = g.channelIndex(u"empty.ch");
        QVERIFY(empty >= 0);
        QCOMPARE(g.channelName(empty), QStringLiteral("Empty"));
        QVERIFY(g.programmes(empty).empty());
        QCOMPARE(g.onAir(empty, t0), nullptr);
        QCOMPARE(g.nextAfter(empty, t0), nullptr);

        const int late = g.channelIndex(u"late.ch");
        QVERIFY(late >= 0);
        QCOMPARE(g.channelName(late), QStringLiteral("Late"));
        QCOMPARE(g.programmes(late).size(), std::size_t(1));
    }

    void onAirAndNext_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("onAir");
        QTest::addColumn<QString>("next");
        // A 0-30, B 30-60, gap, C 90-120
        QTest::newRow("before the first") << -5 << "" << "A";
        QTest::newRow("at a start") << 0 << "A" << "B";
        QTest::newRow("inside") << 29 << "A" << "B";
        QTest::newRow("at a stop: the next is on") << 30 << "B" << "C";
        QTest::newRow("in a gap") << 70 << "" << "C";
        QTest::newRow("last second of the last") << 119 << "C" << "";
        QTest::newRow("after the last") << 120 << "" << "";
    }

    void onAirAndNext()
    {
        QFETCH(int, minute);
        QFETCH(QString, onAir);
        QFETCH(QString, next);
        const QByteArray doc = tv(programme("x", "20261217200000 +0000", "20261217203000 +0000", "<title>A</title>") +
                                  programme("x", "20261217203000 +0000", "20261217210000 +0000", "<title>B</title>") +
                                  programme("x", "20261217213000 +0000", "20261217220000 +0000", "<title>C</title>"));
        const XmltvResult r = read(doc);
        QVERIFY(r.guide);
        const std::int64_t t = t0 + minute * 60 + (minute == 119 ? 59 : 0);
        const GuideEntry *now = r.guide->onAir(0, t);
        const GuideEntry *after = r.guide->nextAfter(0, t);
        QCOMPARE(now ? r.guide->title(*now) : QString(), onAir);
        QCOMPARE(after ? r.guide->title(*after) : QString(), next);
    }

    // The same document cut into chunks of any size, plain or gzip (one member or two), reads
    // the same; the answer's headers are not needed to see that it is gzip.
    void framing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("chunk");
        QByteArray doc = "<channel id=\"c\"/>\n";
        for (int i = 0; i < 300; ++i)
            doc += programme("c", stamp(i * 10), QByteArray(),
                             "<title>Šport " + QByteArray::number(i) + "</title>");
        const QByteArray whole = tv(doc);
        QTest::newRow("plain, whole") << whole << 0;
        QTest::newRow("plain, 1 byte") << whole << 1;
        QTest::newRow("plain, 7 bytes") << whole << 7;
        QTest::newRow("gzip, whole") << gzip(whole) << 0;
        QTest::newRow("gzip, 1 byte") << gzip(whole) << 1;
        const qsizetype half = whole.size() / 2;
        QTest::newRow("gzip, two members") << gzip(whole.left(half)) + gzip(whole.mid(half)) << 100;
    }

    void framing()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, chunk);
        XmltvReader reader(options(qint64(1) << 30, 1));
        const qsizetype step = chunk ? chunk : body.size();
        qint64 midway = -1;
        for (qsizetype at = 0; at < body.size(); at += step) {
            reader.feed(piece(body, at, step));
            if (midway < 0 && at >= body.size() * 3 / 4)
                midway = reader.progress().programmes;
        }
        const XmltvReader::Progress p = reader.progress();
        const XmltvResult r = reader.finish();
        QVERIFY2(r.guide, qPrintable(r.error.toString()));
        QCOMPARE(r.guide->programmeCount(), 300);
        QCOMPARE(r.guide->title(r.guide->programmes(0)[299]), QStringLiteral("Šport 299"));
        QCOMPARE(p.received, qint64(body.size()));
        QVERIFY(p.read > 0);
        // Read while it arrives, not at the end.
        if (chunk)
            QVERIFY2(midway > 100, qPrintable(QString::number(midway)));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        const QByteArray good = tv(programme("c", "20261217200000 +0000", "20261217210000 +0000", "<title>A</title>") +
                                   programme("c", "20261217210000 +0000", "20261217220000 +0000", "<title>B</title>"));
        QTest::newRow("cut inside a programme") << good.left(good.indexOf("<title>B")) << "The programme guide ended early (line 5).";
        QTest::newRow("cut inside a tag") << good.left(good.indexOf("<title>B") + 3) << "The programme guide ended early (line 5).";
        QTest::newRow("cut after the last programme") << good.left(good.lastIndexOf("</tv>")) << "The programme guide ended early (line 6).";
        QByteArray mismatched = good;
        mismatched.replace("</title>B", "</titel>B");
        mismatched.replace("<title>B</title>", "<title>B</titel>");
        QTest::newRow("mismatched tag") << mismatched << "The programme guide is damaged at line 5.";
        QByteArray undefined = good;
        undefined.replace("<title>A</title>", "<title>A &nbsp; B</title>");
        undefined.remove(undefined.indexOf("<!DOCTYPE"), undefined.indexOf("<tv") - undefined.indexOf("<!DOCTYPE"));
        QTest::newRow("HTML entity, no DTD") << undefined << "The programme guide is damaged at line 3.";
        QTest::newRow("HTML page") << QByteArray("<html><body>502 Bad Gateway</body></html>") << "The answer is not a programme guide.";
        QTest::newRow("JSON") << QByteArray(R"({"user_info":{"auth":0}})") << "The answer is not a programme guide.";
        QTest::newRow("empty") << QByteArray() << "The answer is not a programme guide.";
        QTest::newRow("gzip cut") << gzip(good).left(40) << "The programme guide ended early.";
        QByteArray broken = gzip(good);
        broken[20] = char(broken[20] ^ 0x55);
        broken[21] = char(broken[21] ^ 0x55);
        QTest::newRow("gzip damaged") << broken << "The programme guide's compressed data is damaged.";
    }

    void refused()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        for (const qsizetype chunk : {qsizetype(0), qsizetype(1)}) {
            const XmltvResult r = read(body, chunk);
            QVERIFY(!r.guide);
            QCOMPARE(r.error.toString(), error);
        }
    }

    // Past the size limit the rest is left unread and what was read is a guide, with a notice;
    // a programme cut by the limit is not in it.
    void sizeLimit()
    {
        QByteArray doc;
        for (int i = 0; i < 1000; ++i)
            doc += programme("c", stamp(i * 10), QByteArray(),
                             "<title>Programme " + QByteArray::number(i) + "</title><desc>" + QByteArray(200, 'x') + "</desc>");
        const QByteArray whole = tv(doc);
        for (const bool packed : {false, true}) {
            XmltvReader reader(options(whole.size() / 2, 1));
            const QByteArray body = packed ? gzip(whole) : whole;
            for (qsizetype at = 0; at < body.size(); at += 4096)
                reader.feed(piece(body, at, 4096));
            QVERIFY(reader.done());
            QCOMPARE(reader.progress().read, qint64(whole.size() / 2));
            const XmltvResult r = reader.finish();
            QVERIFY2(r.guide, qPrintable(r.error.toString()));
            QVERIFY(r.capped);
            QVERIFY(!r.notice.isEmpty());
            const int n = r.guide->programmeCount();
            QCOMPARE(n, int(whole.left(whole.size() / 2).count("</programme>")));
            const auto run = r.guide->programmes(0);
            QCOMPARE(r.guide->description(run[n - 1]), QString(200, 'x'));
        }
    }

    // Kept and opened again: the same guide, read from the mapped file. Saving over a file a
    // guide has open leaves that guide readable.
    void keptFile()
    {
        QByteArray doc = "<channel id=\"a b.c\"><display-name>Šport</display-name></channel><channel id=\"z\"/>";
        for (int i = 0; i < 50; ++i)
            doc += programme(i % 2 ? "a b.c" : "z", stamp(i * 10),
                             QByteArray(), "<title>T" + QByteArray::number(i % 7) + "</title><desc>Opis č</desc>");
        const XmltvResult r = read(tv(doc), 0, options(qint64(1) << 30, 1800000000));
        QVERIFY(r.guide);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("guide.bin"));
        QString error;
        QVERIFY(r.guide->save(path, &error));
        QCOMPARE(QFileInfo(path).size(), r.guide->byteSize());
        const ProgrammeGuidePtr kept = ProgrammeGuide::open(path, &error);
        QVERIFY2(kept, qPrintable(error));
        QCOMPARE(kept->fetchedAt(), std::int64_t(1800000000));
        QVERIFY(!kept->needsRefresh(1800000000 + 12 * 3600 - 1));
        QVERIFY(kept->needsRefresh(1800000000 + 12 * 3600));
        QCOMPARE(kept->channelCount(), r.guide->channelCount());
        QCOMPARE(kept->programmeCount(), 50);
        for (int c = 0; c < kept->channelCount(); ++c) {
            QCOMPARE(kept->channelId(c), r.guide->channelId(c));
            QCOMPARE(kept->channelName(c), r.guide->channelName(c));
            QCOMPARE(kept->channelIndex(kept->channelId(c)), c);
            const auto a = kept->programmes(c);
            const auto b = r.guide->programmes(c);
            QCOMPARE(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                QCOMPARE(a[i].start, b[i].start);
                QCOMPARE(a[i].stop(), b[i].stop());
                QCOMPARE(kept->title(a[i]), r.guide->title(b[i]));
                QCOMPARE(kept->description(a[i]), QStringLiteral("Opis č"));
            }
        }
        const XmltvResult other = read(tv(programme("n", "20261217000000 +0000", QByteArray(), "<title>New</title>")));
        QVERIFY(other.guide->save(path, &error));
        QCOMPARE(kept->channelName(kept->channelIndex(u"a b.c")), QStringLiteral("Šport"));
        QCOMPARE(ProgrammeGuide::open(path, &error)->programmeCount(), 1);
    }

    void damagedFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("error");
        QTest::newRow("a byte of a title") << "text" << "The kept programme guide is damaged.";
        QTest::newRow("a byte of a programme") << "entry" << "The kept programme guide is damaged.";
        QTest::newRow("cut short") << "cut" << "The kept programme guide is damaged.";
        QTest::newRow("grown") << "grow" << "The kept programme guide is damaged.";
        QTest::newRow("count in the header") << "count" << "The kept programme guide is damaged.";
        QTest::newRow("another version") << "version" << "The kept programme guide is from another version of the program.";
        QTest::newRow("another file") << "foreign" << "The file is not a kept programme guide.";
        QTest::newRow("empty") << "empty" << "The kept programme guide is damaged.";
        QTest::newRow("missing") << "missing" << "There is no kept programme guide.";
    }

    void damagedFile()
    {
        QFETCH(QString, damage);
        QFETCH(QString, error);
        const XmltvResult r = read(tv(programme("c", "20261217200000 +0000", QByteArray(), "<title>Marker title</title>")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("guide.bin"));
        QString message;
        QVERIFY(r.guide->save(path, &message));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        if (damage == QLatin1String("text"))
            bytes[bytes.indexOf("Marker")] = 'm';
        else if (damage == QLatin1String("entry"))
            bytes[bytes.size() - 40] = char(bytes[bytes.size() - 40] ^ 1);
        else if (damage == QLatin1String("cut"))
            bytes.chop(3);
        else if (damage == QLatin1String("grow"))
            bytes.append(8, '\0');
        else if (damage == QLatin1String("count"))
            bytes[16] = char(bytes[16] + 1);
        else if (damage == QLatin1String("version"))
            bytes[8] = char(bytes[8] + 1);
        else if (damage == QLatin1String("foreign"))
            bytes = tv("");
        else if (damage == QLatin1String("empty"))
            bytes.clear();
        if (damage == QLatin1String("missing")) {
            QVERIFY(QFile::remove(path));
        } else {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
        }
        message.clear();
        QVERIFY(!ProgrammeGuide::open(path, &message));
        QCOMPARE(message, error);
    }

    // The demo panel's guide reads whole, every live stream with a guide id finds its
    // channel, and each covers two days back to five ahead; the wrong password gets no guide.
    void demoPanelGuide()
    {
        demo::DemoCatalogue catalogue(QStringLiteral("http://127.0.0.1:1"));
        panel::Request request;
        request.path = "/xmltv.php";
        request.rawQuery = "username=demo&password=demo";
        const QByteArray body = catalogue.answer(request).body;
        XmltvReader::Options o;
        o.language = QStringLiteral("en");
        const XmltvResult r = read(body, 64 * 1024, o);
        QVERIFY2(r.guide, qPrintable(r.error.toString()));
        QCOMPARE(r.repairs, qint64(0));
        QCOMPARE(r.skipped, qint64(0));

        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        const QByteArray streams = catalogue.apiAnswer(QStringLiteral("get_live_streams"), QString(),
                                                       QDateTime::currentDateTime());
        static const QRegularExpression idPattern(QStringLiteral("\"epg_channel_id\":(null|\"([^\"]*)\")"));
        int withoutId = 0;
        int matched = 0;
        for (const auto &m : idPattern.globalMatch(QString::fromUtf8(streams))) {
            if (m.captured(1) == QLatin1String("null")) {
                ++withoutId;
                continue;
            }
            const int c = r.guide->channelIndex(m.captured(2));
            QVERIFY2(c >= 0, qPrintable(m.captured(2)));
            const auto run = r.guide->programmes(c);
            QVERIFY(r.guide->onAir(c, now));
            QVERIFY(run.front().start <= now - 2 * 86400);
            QVERIFY(run.back().stop() >= now + 5 * 86400);
            ++matched;
        }
        QCOMPARE(withoutId, 1);
        QCOMPARE(matched, r.guide->channelCount());
        // Channels with an English title show it; the others their only one.
        QStringList titles;
        for (int c = 0; c < r.guide->channelCount(); ++c)
            titles << r.guide->title(r.guide->programmes(c)[0]);
        QVERIFY(titles.contains(QStringLiteral("Cartoons")));
        QVERIFY(titles.contains(QStringLiteral("Crtani film")));

        request.rawQuery = "username=demo&password=wrong";
        QCOMPARE(read(catalogue.answer(request).body).error.toString(), QStringLiteral("The answer is not a programme guide."));
    }
};

QTEST_GUILESS_MAIN(TestProgrammeGuide)
#include "test_programme_guide.moc"
