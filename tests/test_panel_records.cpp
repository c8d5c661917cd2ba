/*
 * Tests how JSON answers are turned into values, and how those values are read, compared, copied
 * and kept. Most cases follow one path: parse a short literal with parseJson, reach in with
 * member, elements or members, and compare the text form with the one expected. The later cases
 * set three ways of reading side by side, the one pass, the document path and a kept JsonReader,
 * and require the same values and the same error messages from them. The tests share no fields, so
 * they can run in any order. Data-driven tests take their rows from the slot of the same name
 * ending in _data.
 */
#include "core/errors.h"
#include "core/panel_document.h"
#include "core/panel_records.h"
#include "services/xtream_api.h"

#include <QTest>

#include <functional>

using namespace tavix;

// Qt Test finds the tests through the private slots. A slot named x_data fills the table for the
// slot x, so the two must be renamed together, or the test runs without its rows and QFETCH finds
// nothing to fetch.
class TestPanelRecords : public QObject
{
    Q_OBJECT

private slots:
    // Numbers keep the kind they were written in: 5 is an integer and gives "5", while 5.0 and 1e2
    // are doubles and give "5.0" and "100.0". Only the kind survives, not the spelling, so 2.50
    // comes back as "2.5".
    void textForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << QByteArray("5") << "5";
        QTest::newRow("negative integer") << QByteArray("-3") << "-3";
        QTest::newRow("integral double keeps .0") << QByteArray("5.0") << "5.0";
        QTest::newRow("trailing zero dropped") << QByteArray("2.50") << "2.5";
        QTest::newRow("exponent literal is a double") << QByteArray("1e2") << "100.0";
        // The switch to exponent form lies at 1e21 itself: 1e20 is still written out in full with
        // ".0", 1e21 is not. At the small end 1e-6 is still plain and 1e-7 is the first power of
        // ten in exponent form.
        QTest::newRow("1e21 in exponent form") << QByteArray("1e21") << "1e+21";
        QTest::newRow("just below 1e21 stays plain") << QByteArray("1e20")
                                                     << "100000000000000000000.0";
        QTest::newRow("1e-6 stays plain") << QByteArray("0.000001") << "0.000001";
        QTest::newRow("below 1e-6 in exponent form") << QByteArray("1e-7") << "1e-7";
        QTest::newRow("exponent form with fraction") << QByteArray("-1.5e-9") << "-1.5e-9";
        QTest::newRow("shortest round trip") << QByteArray("0.1") << "0.1";
        // This is 2^64 - 1, the largest unsigned 64-bit integer. A double cannot hold it and would
        // round it to 18446744073709551616, so the row fails if such integers pass through a
        // double.
        QTest::newRow("uint64 range") << QByteArray("18446744073709551615")
                                      << "18446744073709551615";
        QTest::newRow("string unchanged, not trimmed") << QByteArray(R"(" Šč ")") << " Šč ";
        QTest::newRow("empty string") << QByteArray(R"("")") << "";
        QTest::newRow("true") << QByteArray("true") << "true";
        QTest::newRow("false") << QByteArray("false") << "false";
        QTest::newRow("null") << QByteArray("null") << "null";
    }

    // The literal is wrapped in an object so that the value is reached through member, as a field
    // of a record would be. In the null row this means the text "null" comes from a member that
    // counts as missing.
    void textForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const PanelValue v = parseJson("{\"v\":" + json + "}");
        QCOMPARE(v.member("v").textForm(), expected);
    }

    // A null member and an absent one are told apart by neither isMissing nor textForm: both are
    // missing and read as "null". Code that needs to know which it was has to go through members
    // or equalJson.
    void missingMembers()
    {
        const PanelValue rec = parseJson(R"({"a":null,"b":1})");
        QVERIFY(rec.member("a").isMissing());
        QVERIFY(rec.member("zzz").isMissing());
        QCOMPARE(rec.member("zzz").textForm(), QStringLiteral("null"));
        QVERIFY(!rec.member("b").isMissing());
        // Members of a non-object are missing, not an error.
        QVERIFY(rec.member("b").member("x").isMissing());
        // A default-constructed value was never parsed from anything, yet lookups on it must still
        // give a missing value. This lets chained lookups go without a check at each step.
        QVERIFY(PanelValue().member("x").isMissing());
    }

    // The chain stops at the first name that is not missing, and the value found is given in its
    // text form. An empty string is a value, so {"name":"","title":"X"} gives "" and not "X"; a
    // number such as 7 gives "7".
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

    // Ids arrive as 1234 or "1234", and matching them relies on textForm, which gives 1234 for
    // both. The match does not reach across integer and double: 5.0 stays "5.0" and would not
    // match an id of "5".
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

    // The received value itself, compared across documents without writing either out: arrays
    // and objects agree exactly when their JSON text would.
    void equalJson_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("number and string") << QByteArray("1234") << QByteArray(R"("1234")") << false;
        QTest::newRow("integer and double") << QByteArray("5") << QByteArray("5.0") << false;
        // Two scalars are compared as numbers, so 0.0 equals -0.0. Inside an array the comparison
        // follows the JSON text, where "[0.0]" and "[-0.0]" differ. The two rows pin down both
        // sides of that rule.
        QTest::newRow("zeros of either sign") << QByteArray("0.0") << QByteArray("-0.0") << true;
        QTest::newRow("zeros of either sign, nested") << QByteArray("[0.0]") << QByteArray("[-0.0]") << false;
        QTest::newRow("nested alike") << QByteArray(R"({"a":[1,{"b":"x"}],"c":2147483648})")
                                      << QByteArray(R"({"a":[1,{"b":"x"}],"c":2147483648})") << true;
        // Both numbers lie above 2147483647, the largest signed 32-bit integer, and differ by one,
        // so the full value has to be compared and not just its kind or its low range.
        QTest::newRow("wide integers apart") << QByteArray("[2147483648]") << QByteArray("[2147483649]") << false;
        QTest::newRow("nested integer and double") << QByteArray(R"({"a":5})") << QByteArray(R"({"a":5.0})") << false;
        QTest::newRow("members in another order") << QByteArray(R"({"a":1,"b":2})") << QByteArray(R"({"b":2,"a":1})") << false;
        // A lookup of "a" finds a missing value in both objects, but the objects are still
        // different values, because equality looks at the members present and not at what lookups
        // return.
        QTest::newRow("a null member and none") << QByteArray(R"({"a":null})") << QByteArray("{}") << false;
        QTest::newRow("shorter array") << QByteArray("[1]") << QByteArray("[1,2]") << false;
        QTest::newRow("empty array and object") << QByteArray("[[]]") << QByteArray("[{}]") << false;
        QTest::newRow("null and null") << QByteArray("null") << QByteArray("null") << true;
    }

    void equalJson()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        const PanelValue left = parseJson(a);
        const PanelValue right = parseJson(b);
        // The counter is read after both parses and before the comparisons, so only equalJson can
        // move it. It must stand still in both directions: comparing containers by writing out
        // their text would give the right answers and still fail here.
        const std::uint64_t written = containerTextsWritten();
        QCOMPARE(left.equalJson(right), equal);
        QCOMPARE(right.equalJson(left), equal);
        QCOMPARE(containerTextsWritten(), written);
    }

    // Copies hold the members asked for, as received, in a document of their own.
    void copiesKeepTheirMembersAsReceived()
    {
        const PanelRecords records = parseJson(
            "[{\"a\":5.0,\"b\":{\"c\":[\"\\u0001\\\"é\",-0.0]},\"d\":\"x\"},{\"b\":2147483648,\"a\":null},3]")
                                         .elements();
        // The copy follows the order of the names asked for, b before a, and not that of the
        // record. Names that are absent, like z, or null, like a in the second record, are left
        // out. The number 3 becomes {}, so copies and records still match index by index.
        const PanelRecords copies = recordsWith(records, {"b", "a", "z"});
        QCOMPARE(copies.size(), records.size());
        QCOMPARE(copies[0].textForm(), QStringLiteral("{\"b\":{\"c\":[\"\\u0001\\\"é\",-0.0]},\"a\":5.0}"));
        QVERIFY(copies[0].member("b").equalJson(records[0].member("b")));
        QCOMPARE(copies[1].textForm(), QStringLiteral("{\"b\":2147483648}"));
        QCOMPARE(copies[2].textForm(), QStringLiteral("{}"));
        // A copy that still held on to the source document, and reported its size, would fail
        // here. The copy drops d and the other records, so its own document has to be the smaller
        // one.
        QVERIFY(copies[0].documentBytes() < records[0].documentBytes());
    }

    // Of the seven elements only the two objects remain, with no gaps left for the rest, so an
    // index into the result is not an index into the array. A root that is an object gives an
    // empty list and is not taken for a single record.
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
        // The names are chosen so that sorting shows: as text they would come out as 1, 10, 2 and
        // as numbers as 1, 2, 10. In both cases the first would no longer be "10".
        const auto members = parseJson(R"({"10":1,"2":2,"1":3})").members();
        QCOMPARE(members.size(), std::size_t(3));
        QCOMPARE(members[0].first, QStringLiteral("10"));
        QCOMPARE(members[2].first, QStringLiteral("1"));
    }

    // Records share their member names and repeated short values with each other; whatever
    // the mix of names, order and nesting, every value reads back as received.
    void compactFormReadsBackAsReceived_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("records of one shape") << QByteArray(
            R"([{"a":1,"b":"x"},{"a":2,"b":"x"},{"a":3,"b":"y"}])");
        QTest::newRow("same names in another order, and fewer")
            << QByteArray(R"([{"a":1,"b":"x"},{"b":"x","a":1},{"a":1},{},{"b":"x"}])");
        QTest::newRow("a shape nested in itself") << QByteArray(
            R"([{"a":{"a":{"a":"x","b":[1,{"a":2}]}},"b":"x"},{"a":{"b":"x"},"b":{"a":"x"}}])");
        // All duplicates stay in members and in the written text, while member("a") gives the
        // first, here 1 at the top and 3 in the nested object.
        QTest::newRow("duplicate names") << QByteArray(R"({"a":1,"a":2,"b":{"a":3,"a":4}})");
        QTest::newRow("a value that looks like a name") << QByteArray(R"([{"a":"a"},{"a":"b","b":"a"}])");
        QTest::newRow("escapes and controls") << QByteArray("{\"\\n\\\"\":\"\\u0001\\t\\\\\",\"é\":\"ü\"}");
        QTest::newRow("wide and small numbers")
            << QByteArray(R"([2147483647,2147483648,-2147483648,-2147483649,18446744073709551615,0.5,true,false,null])");
        // One object with the members k0 to k4999, each holding its own index, so a lookup that
        // lands on the wrong name returns a visibly different number.
        QTest::newRow("many names")
            << [] {
                   QByteArray json = "{";
                   for (int i = 0; i < 5000; ++i)
                       json += (i ? "," : "") + QByteArray("\"k") + QByteArray::number(i) + "\":" +
                               QByteArray::number(i);
                   return json + "}";
               }();
        QTest::newRow("a scalar alone") << QByteArray(R"("only")");
    }

    void compactFormReadsBackAsReceived()
    {
        QFETCH(QByteArray, json);
        const PanelValue root = parseJson(json);
        // The result is compared with the input text itself, so rows must be written as textForm
        // writes them: no spaces, shortest numbers, short escapes. A string at the root gives its
        // bare content, so its quotes are put back; that works only while the row needs no
        // escapes.
        const QString text = root.isString() ? '"' + root.textForm() + '"' : root.textForm();
        QCOMPARE(text, QString::fromUtf8(json));
        // Member lookup agrees with the members in order: the first of duplicates wins.
        std::function<void(const PanelValue &)> check = [&](const PanelValue &v) {
            // Names already met are skipped because member gives the first of them and would not
            // equal a later duplicate. The search is linear, which for the 5000 names comes to
            // about 12.5 million comparisons; far larger rows would slow the test noticeably.
            QStringList seen;
            for (const auto &[name, value] : v.members()) {
                if (!seen.contains(name))
                    QVERIFY(v.member(name.toStdString()).equalJson(value));
                seen << name;
                check(value);
            }
            for (const PanelValue &e : v.elements())
                check(e);
        };
        check(root);
        QVERIFY(root.member("absent").isMissing());
    }

    void recordsOutliveTheirList()
    {
        // The list and the parsed root are both gone when the name is read, so a single copied
        // record must keep the memory behind it alive on its own.
        PanelRecord kept;
        {
            const PanelRecords recs = objectElements(parseJson(R"([{"name":"kept"}])"));
            kept = recs.front();
        }
        QCOMPARE(kept.member("name").textForm(), QStringLiteral("kept"));
    }

    // Integers too wide for 64 bits keep their digits as received instead of turning into rounded
    // doubles, and their neighbours are read as usual: 1.5 and 7 in the same list are unaffected.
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

    // Values the reader refuses are repaired, so one odd record does not empty a list; text that
    // is not JSON stays a format error.
    void oddValuesKeepTheList_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("texts"); // text forms of the elements, or "error"
        const QString replacement(QChar(0xFFFD));
        QTest::newRow("lone high surrogate at the end of a name")
            << QByteArray(R"(["Kanal \ud83d","B"])") << "Kanal " + replacement + "|B";
        QTest::newRow("lone low surrogate") << QByteArray(R"(["\uDE00x","B"])")
                                            << replacement + "x|B";
        QTest::newRow("high surrogate before another escape")
            << QByteArray(R"(["\ud83d\u0041"])") << replacement + "A";
        QTest::newRow("pairs and escaped backslashes stay")
            << QByteArray(R"(["\ud83d\ude00\\ud83d","\\\ud83d",1e400])")
            << QString::fromUtf8("\xF0\x9F\x98\x80\\ud83d|\\") + replacement + "|1e400";
        QTest::newRow("number beyond the double range")
            << QByteArray("[1e400,-1.5E+999,2.5]") << "1e400|-1.5E+999|2.5";
        // The size of the exponent alone does not decide: 0.0000e99999 is zero whatever its
        // exponent, and 1e-400 is too small for a double and becomes 0.0. Only 1e400, which is too
        // large, keeps its text.
        QTest::newRow("too small reads as zero beside a repair")
            << QByteArray("[1e-400,0.0000e99999,1e400]") << "0.0|0.0|1e400";
        // The first number is 2^64, one more than an unsigned 64-bit integer holds, and 1e309 is
        // above the largest double, about 1.8e308. Both have to survive in the same answer.
        QTest::newRow("big integer beside a big number")
            << QByteArray("[18446744073709551616,1e309]") << "18446744073709551616|1e309";
        QTest::newRow("minus without digits") << QByteArray("[-]") << "error";
        // The 1e400 sets off a repair, which must not make a value out of the bare minus next to
        // it. The rows below do the same for a leading zero, a fraction without digits and an
        // unknown escape.
        QTest::newRow("minus without digits beside a repair") << QByteArray("[1e400,-]")
                                                             << "error";
        QTest::newRow("leading zero stays invalid") << QByteArray("[01e400]") << "error";
        QTest::newRow("fraction without digits") << QByteArray("[1.e400]") << "error";
        QTest::newRow("bad escape stays invalid") << QByteArray(R"(["\ud83d","\x"])") << "error";
        QTest::newRow("cut-off escape") << QByteArray("[\"\\ud8") << "error";
    }

    void oddValuesKeepTheList()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, texts);
        QStringList got;
        // parseJson throws before the loop starts, so a refused text leaves exactly one entry,
        // "error", with no elements before it.
        try {
            for (const PanelValue &v : parseJson(json).elements())
                got << v.textForm();
        } catch (const FormatError &) {
            got << QStringLiteral("error");
        }
        QCOMPARE(got.join(QLatin1Char('|')), texts);
    }

    // The reader that a client keeps gives the same records, answer after answer, while earlier
    // records stay valid; its recycled memory never shows through.
    void keptReaderReadsAlike()
    {
        JsonReader reader(1024 * 1024);
        auto big = [](int count, const char *name) {
            QByteArray json = "[";
            for (int i = 0; i < count; ++i)
                json += (i ? "," : "") + QByteArray("{\"id\":") + QByteArray::number(i) +
                        ",\"name\":\"" + name + QByteArray::number(i) + "\"}";
            return json + "]";
        };
        // The text parsed here is a temporary that is gone after this statement, and three more
        // answers go through the same reader before these records are read again. They must depend
        // neither on the text nor on memory the reader reuses.
        PanelRecords first = objectElements(reader.parse(big(20000, "a")));
        for (int round = 0; round < 3; ++round) {
            // Records here take about 27 bytes, so some 10000 of them need around 270000 bytes and
            // fit the 600000 asked for. Appending more than that could make the buffer reallocate
            // and lose the spare room behind the text that the check below asks for.
            QByteArray buffer = reader.takeBuffer(600000);
            buffer += big(10000 + round, "b");
            QVERIFY(buffer.capacity() - buffer.size() >= JsonReader::padding);
            const PanelRecords again = objectElements(reader.parse(buffer));
            QCOMPARE(int(again.size()), 10000 + round);
            QCOMPARE(again.back().member("name").textForm(),
                     QStringLiteral("b%1").arg(9999 + round));
            // The buffer goes back only after the records have been checked, and is moved so that
            // the reader takes over the memory itself. It must not be used after this.
            reader.recycle(std::move(buffer));
        }
        QCOMPARE(first.back().member("name").textForm(), QStringLiteral("a19999"));
        // The last records of the first answer are let go before the kept memory is measured, so
        // that their document is no longer in use.
        first.clear();
        QVERIFY(reader.keptBytes() > 1024 * 1024); // parser, buffer and spare documents
        // An answer beyond what the reader keeps is read all the same, and not kept after.
        const QByteArray large = big(60000, "c");
        QCOMPARE(objectElements(reader.parse(large)).size(), std::size_t(60000));
        QVERIFY(reader.keptBytes() < std::size_t(large.size()));
        // A failed parse must leave the reader usable: the next call on it succeeds, and does so
        // with a value that needs repair.
        QVERIFY_THROWS_EXCEPTION(FormatError, reader.parse("[1,"));
        QCOMPARE(reader.parse(R"(["\ud83d"])").elements().at(0).textForm(), QString(QChar(0xFFFD)));
    }

    // An HTML error page, an empty body and a cut-off answer all throw, so a caller can tell them
    // from a valid but empty list.
    void notJsonIsAFormatError()
    {
        QVERIFY_THROWS_EXCEPTION(FormatError, parseJson("<html><body>502</body></html>"));
        QVERIFY_THROWS_EXCEPTION(FormatError, parseJson(""));
        QVERIFY_THROWS_EXCEPTION(FormatError, parseJson("[1,2"));
    }

    // The one pass must build what the document path builds, member by member: order, 5 vs
    // 5.0, escapes, shared names and repeated values, nesting. What it refuses is read by the
    // document path with its repairs and errors.
    void onePassBuildsWhatTheDocumentBuilds_data()
    {
        QTest::addColumn<QByteArray>("json");
        // States whether the one pass takes the text, not whether the text is valid. Rows marked
        // false include sound JSON, such as a bare 5.0 or a very wide integer, next to broken text
        // such as [01].
        QTest::addColumn<bool>("onePass");
        auto row = [](const char *name, const QByteArray &json, bool onePass) {
            QTest::newRow(name) << json << onePass;
        };
        row("empty containers", R"([[],{},[{}],{"a":[]}])", true);
        row("member order and duplicates", R"({"b":1,"a":2,"b":3,"":4})", true);
        // The integers sit on both sides of the 32-bit and 64-bit limits: 9223372036854775808 is
        // one too many for a signed 64-bit integer but fits an unsigned one. 1e-400 is taken here,
        // unlike 1e400 further down, because it simply becomes zero.
        row("integers, doubles, wide", R"([5,5.0,-0,-0.0,0.1,1e2,-1.5e-9,2147483647,2147483648,)"
            R"(-2147483648,-2147483649,9223372036854775807,9223372036854775808,)"
            R"(18446744073709551615,-9223372036854775808,1e-400])", true);
        // A double holds about 17 significant digits, so these test the rounding of the rest.
        // 12345678901234567890.0 has 21 digits once the point is dropped, more than fit in 64
        // bits, and must still give the same double as the document path.
        row("decimals of 19 digits and more",
            "[184467445516000000.0,1234567890123456789.0,12345678901234567890.0,"
            "9999999999999999999.5,0.12345678901234567890,-12345678901234567890123.5e-3,"
            "184467445516E6,18446744073709551616.0,1.00000000000000000000000001,"
            "0.34689172523456701123,-0.34689172523456701123e5]",
            true);
        row("escapes and UTF-8",
            "[\"a\\\"b\\\\c\\/\\b\\f\\n\\r\\t\",\"\\u0000x\",\"\\ud83d\\ude00\","
            "\"Šč 😀\",\"\\u00e9\",{\"k\\u00e9y\":\"v\\nw\"}]",
            true);
        row("literals", R"([true,false,null,{"t":true,"n":null}])", true);
        row("whitespace everywhere", " \n[ 1 ,\t{ \"a\" : [ ] } ,\r\n\"x\" ] \n", true);
        // The records invite sharing but break the pattern in turn: the id changes from number to
        // string, the members change order, c becomes an array and x appears. Sharing must not
        // carry a type or a place over from the record before.
        row("records sharing names and values",
            R"([{"id":1,"type":"movie","c":"7"},{"id":"2","type":"movie","c":"7"},)"
            R"({"type":"movie","id":3,"c":["7"]},{"id":4,"type":"series","c":"7","x":{}}])", true);
        row("nested records",
            R"({"info":{"a":{"b":{"c":{"d":[1,{"e":"f"}]}}}},"list":[[1,[2,[3]]]]})", true);
        const QByteArray longValue = '"' + QByteArray(40, 'x') + '"';
        row("long repeated value", '[' + longValue + ',' + longValue + ']', true);
        // Exactly maxDepth open brackets are still taken, and one more is refused. The rows are
        // built from the constant, so they follow when it changes.
        row("nesting at the one pass's limit",
            QByteArray(OnePassReader::maxDepth, '[') + QByteArray(OnePassReader::maxDepth, ']'),
            true);
        row("nesting beyond it", QByteArray(OnePassReader::maxDepth + 1, '[') +
                                     QByteArray(OnePassReader::maxDepth + 1, ']'),
            false);
        row("integer beyond 64 bits", R"([{"id":123456789012345678901234567890,"n":"a"}])", false);
        row("number beyond the double range", R"([1e400,{"a":-1e400}])", false);
        row("lone surrogate", R"([{"name":"\ud83d"},"ok"])", false);
        row("lone surrogate in a name", R"({"\udc00":1})", false);
        row("scalar at the top", "\"text\"", false);
        row("number at the top", "5.0", false);
        row("trailing content", "[1] [2]", false);
        row("trailing bracket", "[1]]", false);
        row("missing comma", "[1 2]", false);
        row("trailing comma", R"({"a":1,})", false);
        row("truncated", R"([{"a":"b")", false);
        row("bad literal", "[nul]", false);
        row("bad literal tail", "[truex]", false);
        row("leading zero", "[01]", false);
        row("control character in a string", "[\"a\tb\"]", false);
        // The byte c3 opens a two-byte UTF-8 sequence, but 28 is a plain "(" and cannot continue
        // it.
        row("invalid UTF-8", "[\"\xc3\x28\"]", false);
        row("empty", "", false);
    }

    void onePassBuildsWhatTheDocumentBuilds()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, onePass);
        // Returns the path of the first difference, such as root[1].id, or an empty string when
        // the two values agree, so that a failing comparison says where to look. Kinds and
        // equalJson are checked first at each level, then the members or elements one by one.
        std::function<QString(const PanelValue &, const PanelValue &, const QString &)> diff =
            [&](const PanelValue &a, const PanelValue &b, const QString &at) -> QString {
            if (a.isObject() != b.isObject() || a.isArray() != b.isArray() ||
                a.isString() != b.isString() || a.isNumber() != b.isNumber() ||
                a.isMissing() != b.isMissing() || !a.equalJson(b))
                return at;
            if (a.isObject()) {
                const auto am = a.members();
                const auto bm = b.members();
                if (am.size() != bm.size())
                    return at + QStringLiteral(" (member count)");
                for (std::size_t i = 0; i < am.size(); ++i) {
                    if (am[i].first != bm[i].first)
                        return at + QStringLiteral(" name #%1").arg(i);
                    // The names are already known to match at this index, so the path is built
                    // from the left side. The first difference found below ends the walk.
                    if (QString d = diff(am[i].second, bm[i].second, at + '.' + am[i].first);
                        !d.isEmpty())
                        return d;
                }
            } else if (a.isArray()) {
                const auto ae = a.elements();
                const auto be = b.elements();
                if (ae.size() != be.size())
                    return at + QStringLiteral(" (element count)");
                for (std::size_t i = 0; i < ae.size(); ++i)
                    if (QString d = diff(ae[i], be[i], at + QStringLiteral("[%1]").arg(i));
                        !d.isEmpty())
                        return d;
            } else if (a.textForm() != b.textForm()) {
                // Only scalars get here. equalJson takes 0.0 and -0.0 for equal, so the text form
                // is compared as well.
                return at + QStringLiteral(": ") + a.textForm() + QStringLiteral(" vs ") +
                       b.textForm();
            }
            return {};
        };
        using Outcome = std::pair<PanelValue, QString>;
        // Turns a parse into a pair of value and error message, one of which is empty. When two
        // ways of reading both fail, their values are both missing and compare alike, so it is the
        // messages that have to be compared too. Other exceptions pass through and fail the test.
        auto outcome = [](const std::function<PanelValue()> &read) -> Outcome {
            try {
                return {read(), {}};
            } catch (const FormatError &e) {
                return {{}, e.message()};
            }
        };

        const PanelValue one = parseJsonInOnePass(json);
        // The one pass reports refusal with a missing value and not with an exception. This cannot
        // be confused with a null at the root, because scalars at the root are refused as well.
        QCOMPARE(!one.isMissing(), onePass);
        const auto [byDocument, documentError] = outcome([&] { return parseJsonByDocument(json); });
        const auto [read, readError] = outcome([&] { return parseJson(json); });
        QCOMPARE(readError, documentError);
        QCOMPARE(diff(read, byDocument, QStringLiteral("root")), QString());
        // A refused text leaves this value missing, which would differ from what the document path
        // read, so it is compared only in the rows the one pass takes.
        if (onePass)
            QCOMPARE(diff(one, byDocument, QStringLiteral("root")), QString());
        // Through a kept reader, in place from a padded buffer, the same again.
        JsonReader reader;
        QByteArray padded = reader.takeBuffer(json.size());
        padded += json;
        const auto [kept, keptError] = outcome([&] { return reader.parse(padded); });
        QCOMPARE(keptError, documentError);
        QCOMPARE(diff(kept, byDocument, QStringLiteral("root")), QString());
    }

    // A short value equal to the one at the same place of the previous record is stored once;
    // one that differs in any single byte, at any length up to the longest shared, keeps its own.
    void repeatedValuesKeepTheirOwnText()
    {
        QByteArray json = "[";
        QStringList expected;
        // Every length from 1 to 40 is tried with the odd byte at every position, 820 pairs in
        // all. For length 2 and position 1 the records hold aa, ab, ab: the second must not take
        // over the first's text, and the third repeats the second exactly.
        for (int n = 1; n <= 40; ++n) {
            for (int at = 0; at < n; ++at) {
                QByteArray base(n, 'a');
                QByteArray other = base;
                other[at] = 'b';
                for (const QByteArray &v : {base, other, other}) {
                    // The text starts as "[", so a size above 1 means a record is already there
                    // and a comma is due.
                    json += (json.size() > 1 ? "," : "") + QByteArray("{\"v\":\"") + v + "\"}";
                    expected << QString::fromLatin1(v);
                }
            }
        }
        json += "]";
        QStringList got;
        for (const PanelValue &record : parseJson(json).elements())
            got << record.member("v").textForm();
        QCOMPARE(got, expected);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPanelRecords)
#include "test_panel_records.moc"
