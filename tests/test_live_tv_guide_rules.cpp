#include "core/panel_records.h"
#include "screens/live_tv/guide_rules.h"

#include <QDateTime>

#include <QTest>

using namespace tavix;

namespace {

// Seconds since the epoch of a local time on 2024-03-07.
qint64 at(int hour, int minute)
{
    return QDateTime(QDate(2024, 3, 7), QTime(hour, minute), Qt::LocalTime).toSecsSinceEpoch();
}

PanelRecord record(const QByteArray &json)
{
    return parseJson(json);
}

} // namespace

// The guide's reading rules alone: programme spans, guide texts and times, catch-up plans.
// Pure functions of a record and a clock; no panel and no player.
class TestLiveTvGuideRules : public QObject
{
    Q_OBJECT

private slots:
    void programmeSpans_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<bool>("known");
        // Written with ' for ", $S and $E for the epoch seconds of 20:00 and 21:30.
        const auto add = [](const char *name, QByteArray members, bool known) {
            members.replace('\'', '"')
                .replace("$S", QByteArray::number(at(20, 0)))
                .replace("$E", QByteArray::number(at(21, 30)));
            QTest::newRow(name) << members << known;
        };
        const QByteArray texts = "'start':'2024-03-07 20:00:00','end':'2024-03-07 21:30:00'";
        add("texts alone", texts, true);
        add("epoch members win over texts in another zone",
            "'start':'2024-03-07 08:00:00','end':'2024-03-07 09:30:00',"
            "'start_timestamp':'$S','stop_timestamp':'$E'", true);
        add("epoch members as numbers, alone", "'start_timestamp':$S,'stop_timestamp':$E", true);
        add("one epoch member: the texts for both", texts + ",'start_timestamp':'1000'", true);
        add("milliseconds: the texts", texts + ",'start_timestamp':'$S000','stop_timestamp':'$E000'", true);
        add("signed and fractional: the texts", texts + ",'start_timestamp':'-$S','stop_timestamp':$E.5", true);
        add("ends before it starts", "'start':'2024-03-07 21:30:00','end':'2024-03-07 20:00:00'", false);
        add("ends as it starts", "'start_timestamp':$S,'stop_timestamp':$S", false);
        add("no end", "'start':'2024-03-07 20:00:00'", false);
        add("unreadable", "'start':'soon','end':'later'", false);
    }

    void programmeSpans()
    {
        QFETCH(QByteArray, members);
        QFETCH(bool, known);
        const std::optional<ProgrammeSpan> span = programmeSpan(record("{" + members + "}"));
        QCOMPARE(span.has_value(), known);
        if (known) {
            QCOMPARE(span->start, at(20, 0));
            QCOMPARE(span->end, at(21, 30));
        }
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("shown");
        // "Dnevnik ≥ Vijesti?>" encodes with "+" and "/" in one alphabet, "-" and "_" in the other.
        const QByteArray text = QString::fromUtf8("Dnevnik ≥ Vijesti?>").toUtf8();
        const QByteArray standard = text.toBase64();
        const QByteArray urlSafe = text.toBase64(QByteArray::Base64UrlEncoding);
        QVERIFY(standard != urlSafe);
        const auto title = [](const QByteArray &value) { return "{\"title\":\"" + value + "\"}"; };
        QTest::newRow("standard alphabet") << title(standard) << QString::fromUtf8(text);
        QTest::newRow("URL-safe alphabet") << title(urlSafe) << QString::fromUtf8(text);
        QTest::newRow("length not a multiple of four") << title(standard.chopped(1))
                                                       << QString::fromLatin1(standard.chopped(1));
        QTest::newRow("character outside the alphabet") << title("ab*d") << "ab*d";
        QTest::newRow("padding inside") << title("YW=j") << "YW=j";
        const QByteArray invalidUtf8 = QByteArray("\xC3\x28 ok").toBase64();
        QTest::newRow("valid Base64 of invalid UTF-8") << title(invalidUtf8)
                                                       << QString::fromLatin1(invalidUtf8);
        QTest::newRow("missing title") << QByteArray(R"({"start":"x"})") << "null";
        QTest::newRow("a number is its text form") << QByteArray(R"({"title":12})") << "12";
        QTest::newRow("empty") << title("") << "";
    }

    void decode()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, shown);
        QCOMPARE(decodeGuideText(record(listing).member("title")), shown);
    }

    void dateTimeReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<qint64>("utcSecondsOrLocal"); // -1: local time as written

        const qint64 utc2000 = QDateTime(QDate(2024, 3, 7), QTime(20, 0), Qt::UTC).toSecsSinceEpoch();
        QTest::newRow("panel's form, local") << "2024-03-07 09:05:00" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("T separator") << "2024-03-07T09:05:00" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("fraction") << "2024-03-07 09:05:00.123456" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("comma fraction") << "2024-03-07 09:05:00,5" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("compact") << "20240307T0905" << true << "2024-03-07:09-05" << qint64(-1);
        QTest::newRow("Z keeps the hour") << "2024-03-07 20:00:00Z" << true << "2024-03-07:20-00" << utc2000;
        QTest::newRow("+02:00 is two hours less") << "2024-03-07 22:00:00+02:00" << true << "2024-03-07:20-00" << utc2000;
        QTest::newRow("offset across midnight") << "2024-03-08T01:30:00 +0530" << true << "2024-03-07:20-00" << utc2000;
        QTest::newRow("date alone") << "2024-03-07" << true << "2024-03-07:00-00" << qint64(-1);
        QTest::newRow("unreadable") << "yesterday" << false << "" << qint64(0);
        QTest::newRow("empty") << "" << false << "" << qint64(0);
        QTest::newRow("no month") << "2024 09:05" << false << "" << qint64(0);
        QTest::newRow("month 13") << "2024-13-07 09:05:00" << false << "" << qint64(0);
    }

    void dateTimeReading()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(QString, startText);
        QFETCH(qint64, utcSecondsOrLocal);
        const std::optional<GuideTime> time = readGuideTime(text);
        QCOMPARE(time.has_value(), readable);
        if (!time)
            return;
        QCOMPARE(catchupStartText(*time), startText);
        if (utcSecondsOrLocal >= 0)
            QCOMPARE(time->instant.toSecsSinceEpoch(), utcSecondsOrLocal);
        else
            QCOMPARE(time->instant.timeSpec(), Qt::LocalTime);
    }

    void durations_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("minutes");
        QTest::newRow("90") << "2024-03-07 20:00:00" << "2024-03-07 21:30:00" << 90;
        QTest::newRow("59, truncated") << "2024-03-07 20:00:30" << "2024-03-07 20:59:59" << 59;
        QTest::newRow("fractions count") << "2024-03-07 20:00:00.600" << "2024-03-07 20:01:00.500" << 1;
        QTest::newRow("end before start") << "2024-03-07 20:00:00" << "2024-03-07 19:00:00" << 1;
        QTest::newRow("30 hours") << "2024-03-07 20:00:00" << "2024-03-09 02:00:00" << 1440;
        QTest::newRow("no end") << "2024-03-07 20:00:00" << "" << 60;
        QTest::newRow("end in another zone") << "2024-03-07 20:00:00Z" << "2024-03-07 21:00:00+01:00" << 1;
    }

    void durations()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, minutes);
        QCOMPARE(catchupDuration(*readGuideTime(start), readGuideTime(end)), minutes);
    }

    void catchupPlan()
    {
        const PanelRecord listing = record(
            R"({"title":"Vm9kacSN","start":"2024-03-07 20:00:00Z","end":"2024-03-07 21:00:00Z"})");
        const QDateTime start(QDate(2024, 3, 7), QTime(20, 0), Qt::UTC);
        QVERIFY(!planCatchup(listing, start.addSecs(-1)));
        const auto plan = planCatchup(listing, start); // a start equal to now passes
        QVERIFY(plan);
        QCOMPARE(plan->title, QString::fromUtf8("Vodič"));
        QCOMPARE(plan->durationMinutes, 60);
        QCOMPARE(plan->startText, QStringLiteral("2024-03-07:20-00"));
        QVERIFY(!planCatchup(record(R"({"title":"x"})"), start)); // no start
        QCOMPARE(guideTimes(record(R"({"start":"20:00"})")), QString::fromUtf8("20:00  –  "));
    }
};

QTEST_MAIN(TestLiveTvGuideRules)
#include "test_live_tv_guide_rules.moc"
