#include "core/errors.h"
#include "core/panel_records.h"
#include "services/xtream_api.h"

#include <QTest>

using namespace tavix;

class TestPanelRecords : public QObject
{
    Q_OBJECT

private slots:
    void textForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << QByteArray("5") << "5";
        QTest::newRow("negative integer") << QByteArray("-3") << "-3";
        QTest::newRow("integral double keeps .0") << QByteArray("5.0") << "5.0";
        QTest::newRow("trailing zero dropped") << QByteArray("2.50") << "2.5";
        QTest::newRow("exponent literal is a double") << QByteArray("1e2") << "100.0";
        QTest::newRow("1e21 in exponent form") << QByteArray("1e21") << "1e+21";
        QTest::newRow("just below 1e21 stays plain") << QByteArray("1e20")
                                                     << "100000000000000000000.0";
        QTest::newRow("1e-6 stays plain") << QByteArray("0.000001") << "0.000001";
        QTest::newRow("below 1e-6 in exponent form") << QByteArray("1e-7") << "1e-7";
        QTest::newRow("exponent form with fraction") << QByteArray("-1.5e-9") << "-1.5e-9";
        QTest::newRow("shortest round trip") << QByteArray("0.1") << "0.1";
        QTest::newRow("uint64 range") << QByteArray("18446744073709551615")
                                      << "18446744073709551615";
        QTest::newRow("string unchanged, not trimmed") << QByteArray(R"(" Šč ")") << " Šč ";
        QTest::newRow("empty string") << QByteArray(R"("")") << "";
        QTest::newRow("true") << QByteArray("true") << "true";
        QTest::newRow("false") << QByteArray("false") << "false";
        QTest::newRow("null") << QByteArray("null") << "null";
    }

    void textForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const PanelValue v = parseJson("{\"v\":" + json + "}");
        QCOMPARE(v.member("v").textForm(), expected);
    }

    void missingMembers()
    {
        const PanelValue rec = parseJson(R"({"a":null,"b":1})");
        QVERIFY(rec.member("a").isMissing());
        QVERIFY(rec.member("zzz").isMissing());
        QCOMPARE(rec.member("zzz").textForm(), QStringLiteral("null"));
        QVERIFY(!rec.member("b").isMissing());
        // Members of a non-object are missing, not an error.
        QVERIFY(rec.member("b").member("x").isMissing());
        QVERIFY(PanelValue().member("x").isMissing());
    }

    void fallbackChains_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first present") << QByteArray(R"({"name":"A","title":"B"})") << "A";
        QTest::newRow("empty string stops the chain") << QByteArray(R"({"name":"","title":"X"})")
                                                      << "";
        QTest::newRow("null falls through") << QByteArray(R"({"name":null,"title":"X"})") << "X";
        QTest::newRow("absent falls through") << QByteArray(R"({"title":7})") << "7";
        QTest::newRow("all missing gives the fixed text") << QByteArray(R"({})") << "Bez naziva";
    }

    void fallbackChains()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(textOr(parseJson(json), {"name", "title"}, "Bez naziva"), expected);
    }

    void idsAsNumberAndStringAgree()
    {
        const PanelRecords recs =
            objectElements(parseJson(R"([{"stream_id":1234},{"stream_id":"1234"},{"stream_id":5.0}])"));
        QCOMPARE(recs.size(), std::size_t(3));
        QCOMPARE(recs[0].member("stream_id").textForm(), recs[1].member("stream_id").textForm());
        QCOMPARE(recs[2].member("stream_id").textForm(), QStringLiteral("5.0"));
        // As received, 1234 and "1234" are different values.
        QVERIFY(!recs[0].member("stream_id").equalJson(recs[1].member("stream_id")));
        QVERIFY(recs[0].member("stream_id").equalJson(recs[0].member("stream_id")));
    }

    void listKeepsOnlyObjectsInOrder()
    {
        const PanelRecords recs =
            objectElements(parseJson(R"([1,{"n":"a"},"x",null,[],{"n":"b"},true])"));
        QCOMPARE(recs.size(), std::size_t(2));
        QCOMPARE(recs[0].member("n").textForm(), QStringLiteral("a"));
        QCOMPARE(recs[1].member("n").textForm(), QStringLiteral("b"));
        QVERIFY(objectElements(parseJson("{}")).empty());
    }

    void membersKeepTheAnswersOrder()
    {
        const auto members = parseJson(R"({"10":1,"2":2,"1":3})").members();
        QCOMPARE(members.size(), std::size_t(3));
        QCOMPARE(members[0].first, QStringLiteral("10"));
        QCOMPARE(members[2].first, QStringLiteral("1"));
    }

    void recordsOutliveTheirList()
    {
        PanelRecord kept;
        {
            const PanelRecords recs = objectElements(parseJson(R"([{"name":"kept"}])"));
            kept = recs.front();
        }
        QCOMPARE(kept.member("name").textForm(), QStringLiteral("kept"));
    }

    void integerBeyond64BitsKeepsTheList()
    {
        // The name holds a quoted number-like text that must stay untouched.
        const PanelRecords recs = objectElements(parseJson(
            "[{\"stream_id\":123456789012345678901234,\"name\":\"big \\\"1e99999999999999999999\\\"\"},"
            "{\"stream_id\":-99999999999999999999,\"x\":1.5},{\"stream_id\":7}]"));
        QCOMPARE(recs.size(), std::size_t(3));
        QCOMPARE(recs[0].member("stream_id").textForm(), QStringLiteral("123456789012345678901234"));
        QCOMPARE(recs[0].member("name").textForm(),
                 QStringLiteral("big \"1e99999999999999999999\""));
        QCOMPARE(recs[1].member("stream_id").textForm(), QStringLiteral("-99999999999999999999"));
        QCOMPARE(recs[1].member("x").textForm(), QStringLiteral("1.5"));
        QCOMPARE(recs[2].member("stream_id").textForm(), QStringLiteral("7"));
    }

    void notJsonIsAFormatError()
    {
        QVERIFY_THROWS_EXCEPTION(FormatError, parseJson("<html><body>502</body></html>"));
        QVERIFY_THROWS_EXCEPTION(FormatError, parseJson(""));
        QVERIFY_THROWS_EXCEPTION(FormatError, parseJson("[1,2"));
    }
};

QTEST_GUILESS_MAIN(TestPanelRecords)
#include "test_panel_records.moc"
