/*
 * Checks how the guide's records are read: when a programme starts and ends, what its title says,
 * how its times are shown and what is asked for when it is played later. Three clocks are kept
 * apart: the panel's, which a text without a zone is read on, UTC, and the viewer's, which is used
 * for display. Most tests are tables whose rows give a text or a record with the instant or
 * wording expected; a GuideZone carries the panel's zone and an offset in hours. The last test
 * takes one record through the whole catch-up plan.
 */
#include "core/panel_records.h"
#include "screens/live_tv/guide_rules.h"

#include <QDateTime>

#include <QTest>

using namespace tavix;

namespace {

// The panel's clock in these tests; the process runs in another zone (TZ, set by CTest), so
// that a reading on the viewer's clock cannot pass for one on the panel's.
const QTimeZone panelZone("Europe/Sarajevo");

// Seconds since the epoch of a time on the panel's clock on 2024-03-07.
qint64 at(int hour, int minute)
{
    // The panel is an hour ahead of UTC on this date, so at(20, 0) is 19:00 UTC.
    return QDateTime(QDate(2024, 3, 7), QTime(hour, minute), panelZone).toSecsSinceEpoch();
}

// The day is one of March 2024. This does not go through panelZone, so expected values built with
// it are independent of the zone under test.
qint64 utcAt(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute), QTimeZone::utc()).toSecsSinceEpoch();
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
    void initTestCase()
    {
        // Sarajevo is an hour ahead of UTC in March; the viewer's zone must be neither.
        const QDateTime march(QDate(2024, 3, 7), QTime(12, 0), QTimeZone::utc());
        // A zone whose name the system does not know is invalid, and the times built on it would
        // mean nothing.
        QVERIFY(panelZone.isValid());
        // Outside CTest the process may run in the machine's own zone; stopping here is clearer
        // than wrong hours in the later tests. The rows of shownTimes need more than this: a
        // viewer at three hours behind UTC.
        QVERIFY(march.toLocalTime().offsetFromUtc() != panelZone.offsetFromUtc(march));
        QVERIFY(march.toLocalTime().offsetFromUtc() != 0);
    }

    void programmeSpans_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<bool>("known");
        // Written with ' for ", $S and $E for the epoch seconds of 20:00 and 21:30.
        const auto add = [](const char *name, QByteArray members, bool known) {
            // The quotes are put in first, then the numbers, so a row can place $S inside quotes
            // or bare and test the member as text or as number.
            members.replace('\'', '"')
                .replace("$S", QByteArray::number(at(20, 0)))
                .replace("$E", QByteArray::number(at(21, 30)));
            QTest::newRow(name) << members << known;
        };
        // The same span as $S to $E, written on the panel's clock.
        const QByteArray texts = "'start':'2024-03-07 20:00:00','end':'2024-03-07 21:30:00'";
        add("texts alone", texts, true);
        add("epoch members win over texts in another zone",
            "'start':'2024-03-07 08:00:00','end':'2024-03-07 09:30:00',"
            "'start_timestamp':'$S','stop_timestamp':'$E'", true);
        add("epoch members as numbers, alone", "'start_timestamp':$S,'stop_timestamp':$E", true);
        // The two sources are not mixed: with the end stamp missing, the start stamp 1000 is
        // ignored as well.
        add("one epoch member: the texts for both", texts + ",'start_timestamp':'1000'", true);
        // Three zeros after the seconds make them a thousand times too large, and the span must
        // still come out as 20:00 to 21:30.
        add("milliseconds: the texts", texts + ",'start_timestamp':'$S000','stop_timestamp':'$E000'", true);
        add("signed and fractional: the texts", texts + ",'start_timestamp':'-$S','stop_timestamp':$E.5", true);
        add("ends before it starts", "'start':'2024-03-07 21:30:00','end':'2024-03-07 20:00:00'", false);
        // A span of no length counts as unknown, like one that runs backwards.
        add("ends as it starts", "'start_timestamp':$S,'stop_timestamp':$S", false);
        add("no end", "'start':'2024-03-07 20:00:00'", false);
        add("unreadable", "'start':'soon','end':'later'", false);
    }

    void programmeSpans()
    {
        QFETCH(QByteArray, members);
        QFETCH(bool, known);
        const std::optional<ProgrammeSpan> span =
            programmeSpan(record("{" + members + "}"), {panelZone, 0});
        QCOMPARE(span.has_value(), known);
        // The readable rows all describe the same programme, so the table needs only a yes or no
        // and the times are fixed here.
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
        // Guards the two rows below: if both alphabets gave the same text, the URL-safe one would
        // prove nothing.
        QVERIFY(standard != urlSafe);
        const auto title = [](const QByteArray &value) { return "{\"title\":\"" + value + "\"}"; };
        QTest::newRow("standard alphabet") << title(standard) << QString::fromUtf8(text);
        QTest::newRow("URL-safe alphabet") << title(urlSafe) << QString::fromUtf8(text);
        // The text is 21 bytes and encodes to 28 characters without padding. One less is 27, which
        // is not whole Base64, so it is shown as sent.
        QTest::newRow("length not a multiple of four") << title(standard.chopped(1))
                                                       << QString::fromLatin1(standard.chopped(1));
        QTest::newRow("character outside the alphabet") << title("ab*d") << "ab*d";
        QTest::newRow("padding inside") << title("YW=j") << "YW=j";
        // The byte C3 opens a two-byte character, but 28 cannot continue it. The Base64 itself
        // decodes, so the refusal has to come from checking the UTF-8, and the encoded text is
        // shown.
        const QByteArray invalidUtf8 = QByteArray("\xC3\x28 ok").toBase64();
        QTest::newRow("valid Base64 of invalid UTF-8") << title(invalidUtf8)
                                                       << QString::fromLatin1(invalidUtf8);
        // A member that is not there goes through the same call and reads as the word "null".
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
        QTest::addColumn<QByteArray>("zone"); // the panel's
        QTest::addColumn<int>("offsetHours");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<qint64>("utcSeconds");

        const QByteArray sarajevo = "Europe/Sarajevo";
        const QByteArray utc = "UTC";
        const qint64 five = utcAt(7, 8, 5); // 09:05 in Sarajevo
        QTest::newRow("panel's form, on the panel's clock") << "2024-03-07 09:05:00" << sarajevo << 0 << true << "2024-03-07:09-05" << five;
        QTest::newRow("T separator") << "2024-03-07T09:05:00" << sarajevo << 0 << true << "2024-03-07:09-05" << five;
        QTest::newRow("fraction") << "2024-03-07 09:05:00.123456" << sarajevo << 0 << true << "2024-03-07:09-05" << five;
        QTest::newRow("comma fraction") << "2024-03-07 09:05:00,5" << sarajevo << 0 << true << "2024-03-07:09-05" << five;
        QTest::newRow("compact") << "20240307T0905" << sarajevo << 0 << true << "2024-03-07:09-05" << five;
        // Midnight on the panel's clock is 23:00 UTC of the day before.
        QTest::newRow("date alone") << "2024-03-07" << sarajevo << 0 << true << "2024-03-07:00-00" << utcAt(6, 23, 0);
        // In July the panel is two hours ahead of UTC, not one, so the offset must come from the
        // date read and not from a fixed number.
        QTest::newRow("panel's summer time") << "2024-07-07 20:00:00" << sarajevo << 0 << true << "2024-07-07:20-00"
                                             << QDateTime(QDate(2024, 7, 7), QTime(18, 0), QTimeZone::utc()).toSecsSinceEpoch();
        QTest::newRow("Z on a UTC panel keeps the hour") << "2024-03-07 20:00:00Z" << utc << 0 << true << "2024-03-07:20-00" << utcAt(7, 20, 0);
        // A zone in the text beats the panel's: 20:00 UTC stays that instant and is only written
        // as 21:00 for the panel.
        QTest::newRow("Z written on the panel's clock") << "2024-03-07 20:00:00Z" << sarajevo << 0 << true << "2024-03-07:21-00" << utcAt(7, 20, 0);
        QTest::newRow("+02:00 on a UTC panel is two hours less") << "2024-03-07 22:00:00+02:00" << utc << 0 << true << "2024-03-07:20-00" << utcAt(7, 20, 0);
        // 01:30 less five and a half hours is 20:00 on the day before, so the date has to move
        // with the hour.
        QTest::newRow("offset across midnight") << "2024-03-08T01:30:00 +0530" << utc << 0 << true << "2024-03-07:20-00" << utcAt(7, 20, 0);
        QTest::newRow("panel's clock a day ahead") << "2024-03-07 23:30:00Z" << QByteArray("Asia/Tokyo") << 0 << true << "2024-03-08:08-30" << utcAt(7, 23, 30);
        QTest::newRow("panel zone as an offset") << "2024-03-07 20:00:00" << QByteArray("UTC+05:30") << 0 << true << "2024-03-07:20-00" << utcAt(7, 14, 30);
        QTest::newRow("guide offset moves the start") << "2024-03-07 20:00:00" << sarajevo << 1 << true << "2024-03-07:21-00" << utcAt(7, 20, 0);
        // 09:05 less twelve hours is 21:05 on 6 March, which is 20:05 UTC.
        QTest::newRow("guide offset back across a day") << "2024-03-07 09:05:00" << sarajevo << -12 << true << "2024-03-06:21-05" << utcAt(6, 20, 5);
        // The guide offset is added even when the text names its own zone: 20:00 and fourteen
        // hours is 10:00 the next day.
        QTest::newRow("guide offset moves a zoned text") << "2024-03-07 20:00:00Z" << utc << 14 << true << "2024-03-08:10-00" << utcAt(8, 10, 0);
        // For the unreadable rows the last two columns are fillers; the test returns before it
        // compares them.
        QTest::newRow("unreadable") << "yesterday" << sarajevo << 0 << false << "" << qint64(0);
        QTest::newRow("empty") << "" << sarajevo << 0 << false << "" << qint64(0);
        QTest::newRow("no month") << "2024 09:05" << sarajevo << 0 << false << "" << qint64(0);
        // A month out of range is refused, not carried over into the next year.
        QTest::newRow("month 13") << "2024-13-07 09:05:00" << sarajevo << 0 << false << "" << qint64(0);
    }

    void dateTimeReading()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, zone);
        QFETCH(int, offsetHours);
        QFETCH(bool, readable);
        QFETCH(QString, startText);
        QFETCH(qint64, utcSeconds);
        const QTimeZone panel(zone);
        QVERIFY(panel.isValid());
        // The guide offset is applied here, in the reading. catchupStartText gets the zone alone,
        // so the hours are not added twice.
        const std::optional<QDateTime> time = readGuideTime(text, {panel, offsetHours});
        QCOMPARE(time.has_value(), readable);
        if (!time)
            return;
        // The instant and its wording are compared separately: a wrong zone in the reading shows
        // in the first, one in the writing in the second.
        QCOMPARE(time->toSecsSinceEpoch(), utcSeconds);
        QCOMPARE(catchupStartText(*time, panel), startText);
    }

    // Every time shown is on the viewer's clock (this process runs three hours behind UTC in
    // March), read from the panel's; what cannot be read is shown as sent.
    void shownTimes_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<int>("offsetHours");
        QTest::addColumn<QString>("shown");
        const QString dash = QStringLiteral("  \u2013  ");
        // 20:00 on the panel is 19:00 UTC and 16:00 for a viewer three hours behind UTC.
        QTest::newRow("panel's clock to the viewer's")
            << QByteArray(R"("start":"2024-03-07 20:00:00","end":"2024-03-07 21:30:00")") << 0
            << "16:00" + dash + "17:30";
        // 04:00 on the panel is 03:00 UTC, midnight for the viewer, and so already 8 March on the
        // viewer's clock.
        QTest::newRow("another day carries its date")
            << QByteArray(R"("start":"2024-03-07 20:00:00","end":"2024-03-08 04:00:00")") << 0
            << "16:00" + dash + "08.03. 00:00";
        QTest::newRow("epoch members win")
            << QByteArray(R"("start":"x","end":"y","start_timestamp":"$S","stop_timestamp":$E)") << 0
            << "16:00" + dash + "17:30";
        QTest::newRow("guide offset")
            << QByteArray(R"("start":"2024-03-07 20:00:00","end":"2024-03-07 21:30:00")") << 2
            << "18:00" + dash + "19:30";
        // An hour without a date cannot be placed in time, so it appears unconverted; the missing
        // end leaves nothing after the dash.
        QTest::newRow("unreadable as sent") << QByteArray(R"("start":"20:00")") << 0
                                            << "20:00" + dash;
        QTest::newRow("nothing sent") << QByteArray(R"("title":"x")") << 0 << dash;
    }

    void shownTimes()
    {
        QFETCH(QByteArray, members);
        QFETCH(int, offsetHours);
        QFETCH(QString, shown);
        members.replace("$S", QByteArray::number(at(20, 0))).replace("$E", QByteArray::number(at(21, 30)));
        // The last argument stands for the present moment. Fixed at noon on 7 March, it keeps the
        // dates shown independent of the day the test runs.
        QCOMPARE(guideTimes(record("{" + members + "}"), {panelZone, offsetHours}, at(12, 0)), shown);
    }

    void durations_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("minutes");
        QTest::newRow("90") << "2024-03-07 20:00:00" << "2024-03-07 21:30:00" << 90;
        // 59 minutes and 29 seconds: the seconds are dropped, not rounded.
        QTest::newRow("59, truncated") << "2024-03-07 20:00:30" << "2024-03-07 20:59:59" << 59;
        // 59.9 seconds is less than a full minute, and 1 is the least that is returned.
        QTest::newRow("fractions count") << "2024-03-07 20:00:00.600" << "2024-03-07 20:01:00.500" << 1;
        QTest::newRow("end before start") << "2024-03-07 20:00:00" << "2024-03-07 19:00:00" << 1;
        // 30 hours would be 1800 minutes; the length is capped at 1440, one day.
        QTest::newRow("30 hours") << "2024-03-07 20:00:00" << "2024-03-09 02:00:00" << 1440;
        QTest::newRow("no end") << "2024-03-07 20:00:00" << "" << 60;
        // 21:00 at +01:00 is 20:00 UTC, the same instant as the start, so the least length
        // applies. Comparing the hours as written would give 60.
        QTest::newRow("end in another zone") << "2024-03-07 20:00:00Z" << "2024-03-07 21:00:00+01:00" << 1;
    }

    void durations()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, minutes);
        // The start is dereferenced unchecked, so each row needs a readable one. The end is passed
        // on as an optional; an empty text becomes "no end" and gives 60 minutes.
        QCOMPARE(catchupDuration(*readGuideTime(start), readGuideTime(end)), minutes);
    }

    void catchupPlan()
    {
        const PanelRecord listing = record(
            R"({"title":"Vm9kacSN","start":"2024-03-07 20:00:00Z","end":"2024-03-07 21:00:00Z"})");
        const QDateTime start(QDate(2024, 3, 7), QTime(20, 0), Qt::UTC);
        // One second before the start there is nothing to catch up on, so no plan is made.
        QVERIFY(!planCatchup(listing, start.addSecs(-1)));
        const auto plan = planCatchup(listing, start); // a start equal to now passes
        QVERIFY(plan);
        QCOMPARE(plan->title, QString::fromUtf8("Vodič"));
        QCOMPARE(plan->durationMinutes, 60);
        // Without a GuideZone the hour stays that of the UTC text; on the viewer's clock it would
        // read 17-00.
        QCOMPARE(plan->startText, QStringLiteral("2024-03-07:20-00"));
        QVERIFY(!planCatchup(record(R"({"title":"x"})"), start)); // no start

        // Moved an hour on, the programme has not begun at 20:30 and plays from its moved start
        // on the panel's clock, for as long as before.
        const GuideZone moved{panelZone, 1};
        // The offset moves the start to 21:00 UTC, so 20:30 is too early although the time as sent
        // has passed.
        QVERIFY(!planCatchup(listing, start.addSecs(1800), moved));
        const auto later = planCatchup(listing, start.addSecs(3600), moved);
        QVERIFY(later);
        // 21:00 UTC is 22:00 on the panel's clock: one hour from the guide offset and one from the
        // zone.
        QCOMPARE(later->startText, QStringLiteral("2024-03-07:22-00"));
        // Start and end move together, so the length stays as it was.
        QCOMPARE(later->durationMinutes, 60);
    }
};

QTEST_MAIN(TestLiveTvGuideRules)
#include "test_live_tv_guide_rules.moc"
