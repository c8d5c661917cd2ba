/*
 * Drives an XtreamApi client against a scripted PanelServer and checks the requests it sends, the
 * records or failures it hands back, and how it behaves when closed or slow. A typical test
 * scripts the answer first, with enqueue for single answers or setHandler for a rule, then makes
 * the call, then reads the outcome through await for a value or failureOf for a failure. The
 * server and the credentials pointing at it are rebuilt around every test run, so scripted answers
 * and recorded requests do not carry over from one data row to the next.
 */
#include "await.h"
#include "panel_server.h"
#include "services/xtream_api.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QLocale>
#include <QTest>
#include <QThreadPool>

using namespace tavix;
using namespace tavix::test;
using tavix::panel::PanelServer;
using tavix::panel::Response;

namespace {

// Puts a comma before every record but the first, so a count of 2 gives ids 0 and 1 in one valid
// array and a count of 0 gives "[]". The Š in the names keeps multi-byte text in the large bodies.
QByteArray bigList(int count)
{
    QByteArray big = "[";
    for (int i = 0; i < count; ++i)
        big += (i ? "," : "") + QByteArray("{\"stream_id\":") + QByteArray::number(i) +
               ",\"name\":\"Šuma " + QByteArray::number(i) + "\"}";
    return big + "]";
}

// Builds the answer as JSON first and then overwrites its content type, so only the declared type
// differs from an ordinary answer. An empty contentType stands for an answer that declares none.
Response withType(QByteArray body, QByteArray contentType, int status = 200)
{
    Response r = Response::json(std::move(body), status);
    r.contentType = std::move(contentType);
    return r;
}

} // namespace

// Qt Test pairs a slot named X_data with the slot X by name and runs X once per row, with init and
// cleanup around each run. Rename such a pair together, or the rows no longer reach their test.
class TestXtreamApi : public QObject
{
    Q_OBJECT

    PanelServer *server = nullptr;
    // Set in init, because the base URL is only taken once the new server is listening.
    TavixCredentials creds;
    // The space, the &, the = and the č all need escaping in a query string; a raw & would end the
    // password early and start another parameter.
    const QString password = QStringLiteral("pa ss&=č");

private slots:
    void init()
    {
        server = new PanelServer(this);
        QVERIFY(server->listen());
        creds = TavixCredentials(QStringLiteral("user č"), password, server->baseUrl());
    }

    void cleanup()
    {
        // The server is a child of the test object, which would otherwise keep one server per run
        // until the very end.
        delete server;
        server = nullptr;
    }

    void defaultLimits()
    {
        XtreamApi api;
        QCOMPARE(api.loginLimit(), std::chrono::milliseconds(15000));
        QCOMPARE(api.requestLimit(), std::chrono::milliseconds(20000));
    }

    void queriesInOrderAndEncoded()
    {
        XtreamApi api;
        // The same empty array answers the object requests too. That does not make them fail,
        // because an answer of the wrong type is read as an empty object.
        server->setHandler([](const panel::Request &) { return Response::json("[]"); });
        await(api.liveStreams(creds, QStringLiteral("5.0")));
        // Without a category the parameter is left out entirely, not sent with an empty value.
        await(api.liveStreams(creds));
        await(api.shortEpg(creds, QStringLiteral("a b")));
        await(api.vodInfo(creds, QStringLiteral("12")));
        await(api.seriesInfo(creds, QStringLiteral("77")));
        // Form encoding of the credentials: a space becomes +, & becomes %26, = becomes %3D, and č
        // becomes its two UTF-8 bytes, %C4%8D. The comparisons below are on raw bytes, so the
        // order of the parameters counts as well.
        const QByteArray who = "/player_api.php?username=user+%C4%8D&password=pa+ss%26%3D%C4%8D";
        const auto &reqs = server->requests();
        QCOMPARE(reqs.size(), 5);
        QCOMPARE(reqs[0].target, who + "&action=get_live_streams&category_id=5.0");
        QCOMPARE(reqs[1].target, who + "&action=get_live_streams");
        // The caller passes only the stream id; the limit of 20 is added by the client.
        QCOMPARE(reqs[2].target, who + "&action=get_short_epg&stream_id=a+b&limit=20");
        QCOMPARE(reqs[3].target, who + "&action=get_vod_info&vod_id=12");
        QCOMPARE(reqs[4].target, who + "&action=get_series_info&series_id=77");
        // Decoding the query must give back the original password, which shows that the escaping
        // loses nothing.
        QCOMPARE(reqs[0].queryValue("password"), password);
        QCOMPARE(reqs[0].method, QByteArray("GET"));
    }

    void listAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("names");
        // Six elements go in and only the two objects come out, in their original order; the
        // number, string, null and nested array are skipped without failing the list.
        QTest::newRow("objects in order, others dropped")
            << QByteArray(R"([{"name":"A"},1,"s",null,[1],{"name":"B"}])")
            << QStringList{"A", "B"};
        // A valid JSON answer that is not an array gives an empty list and no failure.
        QTest::newRow("an object instead of an array") << QByteArray("{}") << QStringList{};
        QTest::newRow("a string") << QByteArray(R"("nothing")") << QStringList{};
    }

    void listAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, names);
        XtreamApi api;
        server->enqueue(Response::json(body));
        const PanelRecords recs = await(api.vodStreams(creds));
        QStringList got;
        for (const auto &r : recs)
            got << r.member("name").textForm();
        QCOMPARE(got, names);
    }

    void statusMessages_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The wording depends on the operation: login and lists each have their own text, while
        // object and short guide requests share the English one.
        QTest::newRow("login") << "login" << 500 << QStringLiteral("Server je vratio grešku 500.");
        QTest::newRow("list") << "list" << 404 << QStringLiteral("Učitavanje nije uspjelo (404).");
        QTest::newRow("object") << "object" << 404 << QStringLiteral("Loading failed (404).");
        QTest::newRow("short guide") << "epg" << 403 << QStringLiteral("Loading failed (403).");
    }

    void statusMessages()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QString, message);
        XtreamApi api;
        // With status 200 this body would be a successful login, so a failure here can only come
        // from the status.
        server->enqueue(Response::json(R"({"user_info":{"auth":1}})", status));
        std::optional<Failure> f;
        if (operation == "login")
            f = failureOf(api.login(creds));
        else if (operation == "list")
            f = failureOf(api.seriesCategories(creds));
        else if (operation == "object")
            f = failureOf(api.seriesInfo(creds, "1"));
        else
            f = failureOf(api.shortEpg(creds, "1"));
        // QVERIFY returns from the test when f is empty, so the lines after it can dereference f.
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("api"));
        QCOMPARE(f->message, message);
    }

    // A busy panel's status and its Retry-After reach the caller, which decides when to ask
    // again; either form of the header is read, anything else is no time at all.
    void busyStatusesReachTheCaller_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<qint64>("seconds"); // -1: none
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The C locale keeps day and month names in English whatever the machine's language. GMT
        // is quoted as literal text and is true only because the times passed in are UTC.
        const auto httpDate = [](const QDateTime &t) {
            return QLocale::c().toString(t, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
        };
        QTest::newRow("seconds") << 429 << QByteArray("120") << qint64(120);
        QTest::newRow("seconds, spaced") << 503 << QByteArray(" 7 ") << qint64(7);
        QTest::newRow("an HTTP date") << 503 << httpDate(now.addSecs(90)) << qint64(90);
        // A moment already gone means no wait left, so it gives 0, whereas the negative number in
        // the next row is not accepted as a time at all.
        QTest::newRow("a date passed") << 503 << httpDate(now.addSecs(-90)) << qint64(0);
        QTest::newRow("negative") << 429 << QByteArray("-5") << qint64(-1);
        QTest::newRow("not a time") << 429 << QByteArray("soon") << qint64(-1);
        QTest::newRow("none") << 503 << QByteArray() << qint64(-1);
    }

    void busyStatusesReachTheCaller()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, header);
        QFETCH(qint64, seconds);
        XtreamApi api;
        Response busy = Response::json("{}", status);
        // An empty header column means that the header is not sent, which differs from sending it
        // with an empty value.
        if (!header.isEmpty())
            busy.headers.append({"Retry-After", header});
        server->enqueue(busy);
        // The exception is caught directly because the test needs the status and the retry time
        // that HttpStatusError carries, beyond a kind and a message.
        try {
            await(api.shortEpg(creds, "1"), 5000);
            QFAIL("a busy answer is a failure");
        } catch (const HttpStatusError &e) {
            QCOMPARE(e.status(), status);
            QCOMPARE(e.message(), QStringLiteral("Loading failed (%1).").arg(status));
            const std::optional<qint64> got = e.retryAfterSecs();
            if (seconds < 0) {
                QVERIFY(!got);
            } else {
                // The header holds whole seconds, so the milliseconds of the clock are lost as
                // well. A date made at 12:00:00.9 for 90 seconds later and read at 12:00:01.0
                // gives 89, hence the tolerance of 2.
                QVERIFY(got);
                // A date is read against the clock a moment later.
                QVERIFY2(std::abs(*got - seconds) <= 2, qPrintable(QString::number(*got)));
            }
        }
    }

    void loginAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty: success
        const QString refused = QStringLiteral("Username ili password nisu ispravni.");
        // Only the number 1 and the string "1" admit the user. True and 1.0 are refused although
        // they could be converted to 1, so a looser comparison would break these rows.
        QTest::newRow("auth 1") << QByteArray(R"({"user_info":{"auth":1}})") << "";
        QTest::newRow("auth \"1\"") << QByteArray(R"({"user_info":{"auth":"1"}})") << "";
        QTest::newRow("auth 0") << QByteArray(R"({"user_info":{"auth":0}})") << refused;
        QTest::newRow("auth \"0\"") << QByteArray(R"({"user_info":{"auth":"0"}})") << refused;
        QTest::newRow("auth true") << QByteArray(R"({"user_info":{"auth":true}})") << refused;
        QTest::newRow("auth 1.0") << QByteArray(R"({"user_info":{"auth":1.0}})") << refused;
        QTest::newRow("auth missing") << QByteArray(R"({"user_info":{}})") << refused;
        QTest::newRow("user_info missing") << QByteArray(R"({"server_info":{}})") << refused;
        QTest::newRow("user_info not an object") << QByteArray(R"({"user_info":[{"auth":1}]})")
                                                 << refused;
        // A body that is not an object gets a different message from a refusal, so the user is not
        // told that the password is wrong.
        QTest::newRow("array body") << QByteArray("[]")
                                    << QStringLiteral("Odgovor servera nije ispravan.");
    }

    void loginAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        XtreamApi api;
        server->enqueue(Response::json(body));
        // The future is kept in a variable because it is read twice: once for a failure and, on
        // success, again for the session.
        auto future = api.login(creds);
        const auto f = failureOf(future);
        if (failure.isEmpty()) {
            // On success f is empty, so the message has to check it before reading its text.
            QVERIFY2(!f, f ? qPrintable(f->message) : "");
            const TavixSessionPtr session = future.result();
            QCOMPARE(session->credentials(), creds);
            QVERIFY(session->userInfo().isObject());
        } else {
            QVERIFY(f);
            QCOMPARE(f->kind, QStringLiteral("api"));
            QCOMPARE(f->message, failure);
        }
    }

    // The status is 200 but the body is not JSON, so the kind is "format". The array body in
    // loginAnswers is readable JSON of the wrong shape and gives "api" instead.
    void htmlLoginAnswerIsTheReadersError()
    {
        XtreamApi api;
        server->enqueue(withType("<html><body>Maintenance</body></html>", "text/html"));
        const auto f = failureOf(api.login(creds));
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("format"));
        QVERIFY(!f->message.isEmpty());
    }

    void charsets_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("nameBytes");
        QTest::addColumn<QString>("expected"); // empty: a format error
        const QByteArray utf8 = "\xC5\xA0\xC4\x8D"; // "Šč" in UTF-8
        QTest::newRow("json without charset is UTF-8") << QByteArray("application/json") << utf8
                                                       << QStringLiteral("Šč");
        // Latin-1 turns each byte into one character, so the four bytes come out as four
        // characters instead of two.
        QTest::newRow("html without charset is Latin-1")
            << QByteArray("text/html") << utf8 << QString::fromLatin1(utf8);
        QTest::newRow("no content type is Latin-1") << QByteArray() << utf8
                                                    << QString::fromLatin1(utf8);
        // The charset name is accepted in quotes and in capitals, and it overrides the default for
        // HTML.
        QTest::newRow("named utf8 on html") << QByteArray("text/html; charset=\"UTF-8\"") << utf8
                                            << QStringLiteral("Šč");
        QTest::newRow("named latin1 on json")
            << QByteArray("application/json; charset=ISO-8859-1") << QByteArray("\xE9")
            << QStringLiteral("é");
        // In windows-1250 the byte 0x8A is Š, but the expected text is the control character
        // U+008A: an unrecognised charset is not converted and does not fail.
        QTest::newRow("unknown charset read as Latin-1")
            << QByteArray("application/json; charset=windows-1250") << QByteArray("\x8A")
            << QString(QChar(0x8A));
        // 0xC5 opens a two-byte sequence, and 0x41 cannot continue one.
        QTest::newRow("invalid UTF-8 fails") << QByteArray("application/json")
                                             << QByteArray("\xC5\x41") << QString();
        // C0 AF is a two-byte spelling of "/", which UTF-8 allows only as the single byte 2F.
        QTest::newRow("overlong UTF-8 fails") << QByteArray("application/json; charset=utf-8")
                                              << QByteArray("\xC0\xAF") << QString();
        QTest::newRow("high byte in US-ASCII fails")
            << QByteArray("application/json; charset=us-ascii") << QByteArray("\xE9") << QString();
    }

    void charsets()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, nameBytes);
        QFETCH(QString, expected);
        XtreamApi api;
        // The name bytes are spliced in raw, not escaped as JSON, so the reader's charset handling
        // alone decides what they become.
        server->enqueue(withType("[{\"name\":\"" + nameBytes + "\"}]", contentType));
        auto future = api.liveCategories(creds);
        const auto f = failureOf(future);
        if (expected.isEmpty()) {
            QVERIFY(f);
            QCOMPARE(f->kind, QStringLiteral("format"));
        } else {
            QVERIFY2(!f, f ? qPrintable(f->message) : "");
            QCOMPARE(future.result().at(0).member("name").textForm(), expected);
        }
    }

    void loginLimitIsShorterThanOtherRequests()
    {
        // The delay of 900 ms lies between the two limits: login gives up at 300 ms, while the
        // list request may wait up to 3000 ms.
        XtreamApi api(nullptr, std::chrono::milliseconds(300), std::chrono::milliseconds(3000));
        Response slow = Response::json(R"({"user_info":{"auth":1}})");
        slow.delayMs = 900;
        server->setHandler([slow](const panel::Request &) { return slow; });
        const auto f = failureOf(api.login(creds));
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("timeout"));
        QVERIFY(f->message.contains(QStringLiteral("0.3 seconds")));
        // The same panel serves a list request within the longer limit, on the same instance.
        QVERIFY(!failureOf(api.liveCategories(creds)));
    }

    void limitCoversTheWholeTransfer()
    {
        // Bytes keep arriving, but the whole body takes longer than the limit.
        XtreamApi api(nullptr, std::chrono::milliseconds(300), std::chrono::milliseconds(600));
        Response trickle;
        trickle.streamBody = [](QTcpSocket *socket) {
            // As a child of the socket, the timer stops writing when the socket is destroyed.
            auto *timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            timer->start(50);
        };
        server->enqueue(trickle);
        const auto f = failureOf(api.vodCategories(creds));
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("timeout"));
    }

    void failureTextsKeepSecrets_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("kind");
        QTest::newRow("dropped connection") << "drop" << "transport";
        QTest::newRow("body cut short") << "cut" << "transport";
        QTest::newRow("connection refused") << "refused" << "transport";
        QTest::newRow("unknown host") << "nohost" << "transport";
        QTest::newRow("time-out") << "slow" << "timeout";
    }

    void failureTextsKeepSecrets()
    {
        QFETCH(QString, situation);
        QFETCH(QString, kind);
        XtreamApi api(nullptr, std::chrono::milliseconds(400), std::chrono::milliseconds(400));
        TavixCredentials c = creds;
        Response r = Response::json(R"([{"a":1},{"b":2}])");
        if (situation == "drop") {
            r.drop = true;
        } else if (situation == "cut") {
            r.dropAfterBytes = 5;
        } else if (situation == "slow") {
            r.delayMs = 1500;
        } else if (situation == "refused") {
            // Listening without naming a port lets the system pick a free one. Closing the probe
            // leaves nobody there, so connecting to that port is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            const quint16 port = probe.serverPort();
            probe.close();
            c = TavixCredentials(creds.username(), password,
                                 QStringLiteral("http://127.0.0.1:%1").arg(port));
        } else if (situation == "nohost") {
            // The .invalid domain is reserved and never resolves.
            c = TavixCredentials(creds.username(), password,
                                 QStringLiteral("http://no-such-host.invalid"));
        }
        // Every attempt gets the same treatment: Qt resends a GET once when a connection
        // drops before any answer.
        server->setHandler([r](const panel::Request &) { return r; });
        const auto f = failureOf(api.liveStreams(c), 10000);
        QVERIFY(f);
        QCOMPARE(f->kind, kind);
        QVERIFY(!f->message.isEmpty());
        // The address comes from c, not creds, since two situations replace it. The search ignores
        // case and includes the fragments "pa" and "user", so a failure text may not contain even
        // a word such as "panel".
        for (const QString &secret : {password, QStringLiteral("pa"), c.baseUrl(),
                                      QStringLiteral("127.0.0.1"), QStringLiteral("player_api"),
                                      QStringLiteral("user")})
            QVERIFY2(!f->message.contains(secret, Qt::CaseInsensitive), qPrintable(f->message));
        // The instance stays usable after a failure.
        server->setHandler([](const panel::Request &) { return Response::json("[]"); });
        QVERIFY(!failureOf(api.liveStreams(creds)));
    }

    void redirects_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("passes");
        QTest::newRow("five redirects are followed") << 5 << true;
        QTest::newRow("six redirects fail") << 6 << false;
    }

    void redirects()
    {
        QFETCH(int, hops);
        QFETCH(bool, passes);
        XtreamApi api;
        server->setHandler([hops](const panel::Request &req) {
            // The first request is not under /hop/ and counts as 0; after that "/hop/3" gives 3.
            // With hops at 5 the client follows /hop/1 to /hop/5 and gets its answer on the sixth
            // request.
            const int n = req.path.startsWith("/hop/") ? req.path.mid(5).toInt() : 0;
            if (n < hops)
                return Response::redirect("/hop/" + QByteArray::number(n + 1));
            return Response::json(R"([{"ok":true}])");
        });
        const auto future = api.vodCategories(creds);
        const auto f = failureOf(future);
        // The presence of a failure must be exactly the opposite of passes, so f is set whenever
        // the else branch below reads it.
        QCOMPARE(!f, passes);
        if (passes)
            QCOMPARE(future.result().size(), std::size_t(1));
        else
            QCOMPARE(f->kind, QStringLiteral("transport"));
    }

    void closeFailsOutstandingAndLaterRequests()
    {
        // Allocated with the test object as parent, so an early return from a failed check still
        // leaves it an owner.
        auto *api = new XtreamApi(this);
        Response slow = Response::json("[]");
        slow.delayMs = 2000;
        server->enqueue(slow);
        server->enqueue(slow);
        auto a = api->liveCategories(creds);
        auto b = api->shortEpg(creds, "1");
        // Both requests must have reached the server before close, or the test would not cover
        // requests that are truly under way. Their answers are held back for 2000 ms.
        QTRY_COMPARE(server->requests().size(), 2);
        api->close();
        for (const auto &future : {failureOf(a, 1000), failureOf(b, 1000)}) {
            QVERIFY(future);
            QCOMPARE(future->kind, QStringLiteral("transport"));
        }
        // A request after close fails too, but never inside the call that made it.
        const auto laterRequest = api->liveCategories(creds);
        QVERIFY(!laterRequest.isFinished());
        const auto later = failureOf(laterRequest, 1000);
        QVERIFY(later);
        QCOMPARE(later->kind, QStringLiteral("transport"));
        // Still two: the request made after close never reached the server.
        QCOMPARE(server->requests().size(), 2);
        delete api;
    }

    void shortEpg_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        // The number 7 is dropped but the empty object is kept, which makes two listings.
        QTest::newRow("listings") << QByteArray(R"({"epg_listings":[{"title":"QQ=="},7,{}]})") << 2;
        // A guide that is missing, null or of another type means no listings, not a failure.
        QTest::newRow("no epg_listings") << QByteArray(R"({"other":[]})") << 0;
        QTest::newRow("epg_listings null") << QByteArray(R"({"epg_listings":null})") << 0;
        QTest::newRow("epg_listings an object") << QByteArray(R"({"epg_listings":{"a":{}}})") << 0;
        QTest::newRow("answer an array") << QByteArray(R"([{"title":"x"}])") << 0;
    }

    void shortEpg()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        XtreamApi api;
        server->enqueue(Response::json(body));
        QCOMPARE(int(await(api.shortEpg(creds, "9")).size()), count);
    }

    // The caller gets an object without members, so it can look up fields without first checking
    // the type of the answer.
    void objectAnswerOfAnotherTypeIsEmpty()
    {
        XtreamApi api;
        server->enqueue(Response::json(R"([{"episodes":{}}])"));
        const PanelRecord info = await(api.seriesInfo(creds, "1"));
        QVERIFY(info.isObject());
        QVERIFY(info.members().empty());
    }

    void largeAnswersAreDecodedAlike()
    {
        // Catalogue-sized answers take the worker path; results and errors must not change.
        // One record holds values the reader refuses; the list keeps all the others.
        QByteArray big = bigList(20000);
        // The closing quote in the search text limits the change to record 7; without it "Šuma 70"
        // would match too. The new values are half of a surrogate pair, which becomes U+FFFD, and
        // a number too large for a double, which keeps its written text.
        big.replace("\"Šuma 7\"", R"("Šuma \ud83d","rating":1e400)");
        // Guards the test itself: if the threshold were raised above this size, the worker path
        // would no longer be exercised.
        QVERIFY(big.size() > XtreamApi::offThreadBytes);
        XtreamApi api;
        server->enqueue(Response::json(big));
        const PanelRecords recs = await(api.vodStreams(creds));
        QCOMPARE(recs.size(), std::size_t(20000));
        QCOMPARE(recs.back().member("name").textForm(), QStringLiteral("Šuma 19999"));
        QCOMPARE(recs[7].member("name").textForm(), QStringLiteral("Šuma ") + QChar(0xFFFD));
        QCOMPARE(recs[7].member("rating").textForm(), QStringLiteral("1e400"));
        // The same answer again, into the memory the first one used.
        server->enqueue(Response::json(big));
        QCOMPARE(await(api.vodStreams(creds)).size(), std::size_t(20000));
        // Read from the first result after the second decode, so records already handed out must
        // not change when a later answer is decoded.
        QCOMPARE(recs[19].member("name").textForm(), QStringLiteral("Šuma 19"));

        // Only the closing bracket is missing, so the error appears at the very end of the input,
        // after all the records have been read.
        server->enqueue(Response::json(big.chopped(1)));
        const auto f = failureOf(api.vodStreams(creds));
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("format"));
        // The body is valid here, yet the status decides the outcome.
        server->enqueue(Response::json(big, 500));
        QCOMPARE(failureOf(api.vodStreams(creds))->message,
                 QStringLiteral("Učitavanje nije uspjelo (500)."));
    }

    // Closing the client, or destroying it, while a catalogue is being decoded on a worker fails
    // that request at once; the decoded records are dropped when the worker is done.
    void closedDuringABigDecode_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("close") << false;
        QTest::newRow("destroy") << true;
    }

    void closedDuringABigDecode()
    {
        QFETCH(bool, destroy);
        auto *api = new XtreamApi;
        // Large enough for the decode to still be running when the client is closed.
        server->enqueue(Response::json(bigList(300000)));
        const auto future = api->vodStreams(creds);
        QThreadPool *pool = QThreadPool::globalInstance();
        // An active pool thread shows that the decode has begun. The second condition ends the
        // wait early if it is already over, and the next check then reports that.
        QVERIFY(QTest::qWaitFor([&] { return pool->activeThreadCount() > 0 || future.isFinished(); }));
        QVERIFY2(!future.isFinished(), "the decode was over before it could be interrupted");
        if (destroy)
            delete api;
        else
            api->close();
        // Checked without returning to the event loop, so the failure must be set inside close or
        // the destructor itself.
        QVERIFY(future.isFinished());
        const auto f = failureOf(future);
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("transport"));
        // Lets the worker finish, then runs the event loop briefly so that anything it posted is
        // delivered while the test is still watching. In the close case the client must outlive
        // this, so it is deleted afterwards.
        pool->waitForDone();
        QTest::qWait(20);
        if (!destroy)
            delete api;
    }

    // A body without a declared length, in pieces, until the server closes the connection.
    void bodyOfUnknownLength()
    {
        const QByteArray big = bigList(30000);
        Response pieces;
        pieces.streamBody = [big](QTcpSocket *socket) {
            // The last piece is whatever remains, as mid stops at the end of the data.
            for (qsizetype at = 0; at < big.size(); at += 70000)
                socket->write(big.mid(at, 70000));
            // Closes only after the pending bytes have been written, so the end of the connection
            // marks the end of a complete body.
            socket->disconnectFromHost();
        };
        server->enqueue(pieces);
        XtreamApi api;
        const PanelRecords recs = await(api.vodStreams(creds));
        QCOMPARE(recs.size(), std::size_t(30000));
        // The last id shows that the final piece was read too, not just the earlier ones.
        QCOMPARE(recs.back().member("stream_id").textForm(), QStringLiteral("29999"));
    }

    void overlappingRequestsDoNotAffectEachOther()
    {
        XtreamApi api;
        server->setHandler([](const panel::Request &req) {
            Response r = Response::json("[{\"action\":\"" + req.queryValue("action").toUtf8() + "\"}]");
            // Categories are requested first but answered last. Each answer echoes its own action,
            // so results handed to the wrong future would show up as a swapped name.
            r.delayMs = req.queryValue("action") == "get_live_categories" ? 300 : 0;
            return r;
        });
        auto cats = api.liveCategories(creds);
        auto streams = api.liveStreams(creds);
        QCOMPARE(await(streams).at(0).member("action").textForm(), QStringLiteral("get_live_streams"));
        QCOMPARE(await(cats).at(0).member("action").textForm(), QStringLiteral("get_live_categories"));
    }
};

// Runs the tests with a core application, which gives sockets and timers their event loop without
// a display. The moc file is included because the Q_OBJECT class is defined in a source file, not
// in a header.
QTEST_GUILESS_MAIN(TestXtreamApi)
#include "test_xtream_api.moc"
