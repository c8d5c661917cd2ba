/*
 * Runs the provider client, and the screens built on it, against a local scripted HTTP server, and
 * compares what comes out with tables of expected results. A case either fills the map of answers,
 * which the default handler looks up by action at request time, or installs a handler of its own
 * for broken, huge or redirected transfers. The client's future, or a screen driven by the event
 * loop, then yields the values to compare, and the server's request log shows what was asked.
 * Server, credentials and session are rebuilt before each row, so a case must set its answers
 * before it starts a request or a screen.
 */
#include "await.h"
#include "panel_server.h"
#include "player_opens.h"
#include "temporary_config.h"
#include "player/media_engine.h"
#include "screens/catalog/catalog_screen.h"
#include "screens/live_tv/live_tv_screen.h"
#include "screens/series_details/series_details_screen.h"
#include "services/provider_subtitles.h"
#include "services/xtream_api.h"
#include "ui/navigator.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QFile>

#include <sys/socket.h>

using namespace tavix;
using namespace tavix::test;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

namespace {

// The checks search messages and redirected headers for these two values, so they are texts that
// would not turn up there by chance. A replacement must be as distinctive.
const QString password = QStringLiteral("s3cret-Pw");
const QString username = QStringLiteral("hostile-user");

// A list answer of exactly `total` bytes made up as the socket drains, so that hundreds of MB
// never sit in memory on the server's side. Counts what it has written into `written`.
Response generatedList(qint64 total, bool declareLength, std::shared_ptr<qint64> written)
{
    // The length adds up as one byte for "[", then pieces up to total - 3, then the three bytes
    // "{}]". The last piece is cut wherever total - 3 falls, so the byte count is exact but a
    // record may end half way.
    Response r;
    if (declareLength)
        r.headers.append({"Content-Length", QByteArray::number(total)});
    // The counter is shared because the lambdas keep running on later socket signals, long after
    // the handler has returned its response, while the test reads the same number at the end.
    r.streamBody = [total, written](QTcpSocket *socket) {
        static const QByteArray piece = [] {
            QByteArray p;
            // One record is 65 bytes, so the loop stops at 924 records, 60,060 bytes. The piece is
            // static and so built once, whatever the total.
            while (p.size() < 60000)
                p += R"({"stream_id":123456,"name":"Generated channel","stream_icon":""},)";
            return p;
        }();
        // A non-zero counter marks the opening bracket as sent, so the pump can be entered any
        // number of times. It therefore needs a fresh counter for each answer.
        auto pump = [socket, total, written] {
            if (*written == 0) {
                socket->write("[");
                *written = 1;
            }
            // Keeps at most about four pieces, some 240 KB, waiting in the socket. The pump then
            // returns and is called again by bytesWritten once some of it has gone out, which
            // makes the client's reading speed set the pace.
            while (socket->bytesToWrite() < 4 * piece.size() && *written < total - 3) {
                const qint64 n = std::min<qint64>(piece.size(), total - 3 - *written);
                socket->write(piece.constData(), n);
                *written += n;
            }
            if (*written == total - 3) {
                socket->write("{}]");
                *written = total;
                // disconnectFromHost lets the buffered bytes go out before it closes. With the
                // counter already at total, later bytesWritten signals match neither condition and
                // write nothing more.
                socket->disconnectFromHost();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        // The first call is made by hand, because bytesWritten comes only after something has been
        // written.
        pump();
    };
    return r;
}

// Sends the head and `sent` bytes of body, then resets the connection (RST, not FIN).
Response resetAfter(const QByteArray &body, qint64 sent)
{
    // The whole body's length is declared although only part of it is sent, so the client can tell
    // that the answer is incomplete.
    Response r;
    r.headers.append({"Content-Length", QByteArray::number(body.size())});
    r.streamBody = [body, sent](QTcpSocket *socket) {
        socket->write(body.left(sent));
        socket->flush();
        // The pause gives the client time to take in the head and the first bytes, since a reset
        // may discard data that has not been read yet. With the socket as context, the timer does
        // nothing if the socket is gone first.
        QTimer::singleShot(100, socket, [socket] {
            // Lingering switched on with a time of zero makes the close drop the connection with a
            // reset instead of the usual orderly shutdown.
            const linger hard{1, 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            socket->abort();
        });
    };
    return r;
}

// JSON written with single quotes (the code generator misreads "//" inside raw strings).
QByteArray quoted(const char *json)
{
    // Every single quote is turned into a double one, so the text passed in can't hold an
    // apostrophe of its own.
    return QByteArray(json).replace('\'', '"');
}

// Repeats the opening and closing texts around a single 1: depth 2 with "[" and "]" gives [[1]].
// An opening text may hold more than one bracket, and each repeat then adds more than one level.
QByteArray nested(int depth, const QByteArray &open, const QByteArray &close)
{
    return open.repeated(depth) + "1" + close.repeated(depth);
}

// The json member is raw JSON, spliced into a record without quotes, while name only labels the
// test row.
struct WrongValue
{
    const char *name;
    QByteArray json;
};

// One value for each JSON type other than text. The tables below compare json with the exact text
// "null" and look for a leading "{", so those two spellings have to stay as they are.
const WrongValue wrongValues[] = {{"object", R"({"x":[1]})"}, {"array", R"([1,"a"])"},
                                  {"number", "7.5"},           {"bool", "true"},
                                  {"null", "null"}};

// The record with member replaced by value (added when absent).
QByteArray withMember(const QByteArray &record, const QByteArray &member, const QByteArray &value)
{
    // The record is parsed and written out again member by member, which keeps the order of its
    // members. For example, {"a":"b","c":1} with member a and value 7.5 becomes {"a":7.5,"c":1}.
    const PanelValue parsed = parseJson(record);
    QByteArray out = "{";
    bool replaced = false;
    for (const auto &[key, v] : parsed.members()) {
        if (out.size() > 1)
            out += ',';
        out += '"' + key.toUtf8() + "\":";
        if (key.toUtf8() == member) {
            out += value;
            replaced = true;
        } else {
            // Text gets its quotes back but no escaping, so the records passed in must not hold
            // text with quotes or backslashes in it. Other types are written in their text form as
            // it stands.
            out += v.isString() ? '"' + v.textForm().toUtf8() + '"' : v.textForm().toUtf8();
        }
    }
    if (!replaced)
        out += (out.size() > 1 ? "," : "") + ('"' + member + "\":" + value);
    // A member that was not found is added at the end, without a comma when the object is still
    // empty: "{}" with user_info and null gives {"user_info":null}.
    return out + '}';
}

QString textFormOf(const QByteArray &json)
{
    // The expected text comes from the parser's own text form, so the tables check that a screen
    // shows that form and do not fix how it is written. The list around the value puts it in the
    // position of an element, as it would be inside an answer.
    return parseJson("[" + json + "]").elements().at(0).textForm();
}

// A self-signed certificate for 127.0.0.1, made with the openssl tool into dir.
bool makeCertificate(const QTemporaryDir &dir)
{
    QProcess openssl;
    // -nodes leaves the key without a passphrase, so it can be loaded with no prompt. The IP entry
    // in subjectAltName is there because the client connects to an address rather than a host name
    // and checks the certificate against it.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                   dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
    // False covers a tool that can't be started, one that fails and one that takes over 30
    // seconds. The caller skips its test in each of these cases.
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

// Runs the event loop until the future finishes. Unlike QTest's polling waits (which sleep
// between rounds), nothing throttles a transfer of hundreds of MB on this thread.
template <typename T> void runUntilFinished(const QFuture<T> &future, int timeoutMs)
{
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    // The signal is connected before the future is set, so a future that finishes at that very
    // moment is not missed.
    QObject::connect(&watcher, &QFutureWatcher<T>::finished, &loop, &QEventLoop::quit);
    // On a timeout the loop just ends and nothing is reported, so the caller has to check
    // afterwards how the future stands.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    // A future that is already finished needs no loop, and the function returns at once.
    if (!future.isFinished())
        loop.exec();
}

} // namespace

// A panel that answers wrongly, hugely, slowly or maliciously: every case ends in a message of
// our own or a sound empty result, the client stays usable and the password stays in the
// request address.
class TestHostilePanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    // A new server for each row also means a new request log, which is why tests can compare its
    // size with exact numbers such as 0 or 6.
    std::unique_ptr<PanelServer> server;
    TavixCredentials creds;
    TavixSessionPtr session;
    // Read through route() at the moment a request arrives, so entries can be added or changed
    // during a test without installing a handler again.
    QHash<QString, QByteArray> answers; // by action; "" for login

    // Looks for a prepared answer first and falls back to a harmless default, so that a test names
    // only the answers it cares about while a screen's other requests still succeed.
    Response route(const Request &request) const
    {
        const QString action = request.queryValue(QStringLiteral("action"));
        // Asks whether the action has an entry rather than whether its text is empty, so an empty
        // body can be a prepared answer too.
        if (answers.contains(action))
            return Response::json(answers.value(action));
        if (action.isEmpty())
            return Response::json(R"({"user_info":{"auth":1}})");
        // The default takes the shape its action calls for: get_vod_info gets an empty object,
        // while get_short_epg and get_live_streams get an empty list.
        return Response::json(action.startsWith(QLatin1String("get_")) &&
                                      action.endsWith(QLatin1String("_info"))
                                  ? "{}"
                                  : "[]");
    }

    QString lastQueryValue(const QString &action, const QString &key) const
    {
        // The starting value can't be mistaken for a sent one, so a comparison fails plainly when
        // no request with that action was made. The loop runs through the whole log and lets the
        // latest match win, because a screen may ask the same action first for everything and then
        // for one category.
        QString value = QStringLiteral("(not sent)");
        for (const Request &r : server->requests())
            if (r.queryValue(QStringLiteral("action")) == action)
                value = r.queryValue(key);
        return value;
    }

    // Address parts count as secrets as well, because the request address carries the user name
    // and password. QVERIFY2 returns from this helper alone, so the calling test goes on after a
    // failure, though it is marked as failed.
    static void checkKeepsSecrets(const QString &message)
    {
        for (const QString &secret : {password, username, QStringLiteral("127.0.0.1"),
                                      QStringLiteral("player_api"), QStringLiteral("http")})
            QVERIFY2(!message.contains(secret, Qt::CaseInsensitive), qPrintable(message));
    }

    // The client answers a plain request after whatever went before.
    void checkStillUsable(XtreamApi &api)
    {
        // This replaces the server's handler for the rest of the test, so a case that still needs
        // its own answers must get them before calling this.
        server->setHandler([](const Request &) { return Response::json(R"([{"name":"ok"}])"); });
        const auto future = api.liveCategories(creds);
        const auto f = failureOf(future);
        QVERIFY2(!f, f ? qPrintable(f->message) : "");
        QCOMPARE(future.result().size(), std::size_t(1));
    }

private slots:
    // QTest calls this once before the first case, whereas init() and cleanup() run around each
    // data row.
    void initTestCase()
    {
        MediaEngine::initialise();
    }

    // The server has to listen before its base address is read, because the port is part of that
    // address. The session is built directly from the credentials and an empty account value, so
    // the screen tests need no login request.
    void init()
    {
        config = std::make_unique<TemporaryConfig>();
        server = std::make_unique<PanelServer>();
        QVERIFY(server->listen());
        setPanelBaseUrl(server->baseUrl());
        creds = TavixCredentials(username, password, server->baseUrl());
        session = std::make_shared<const TavixSession>(creds, PanelValue());
        answers.clear();
        server->setHandler([this](const Request &r) { return route(r); });
    }

    // Runs after a failed row too, and takes things down in the reverse order of init().
    void cleanup()
    {
        server.reset();
        config.reset();
    }

    // Transfers that break, stall or lie about their length.
    void brokenTransfers_data()
    {
        QTest::addColumn<QString>("situation");
        // An empty kind stands for a row that must succeed; the message is then not looked at.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString cut = QStringLiteral(
            "The server closed the connection before the answer was complete.");
        // The body has 40 bytes, so at one a second it would take 40 seconds. Each byte arrives
        // within the 1.5 second limit, so a limit that started again with each byte would never
        // end this transfer.
        QTest::newRow("one byte a second")
            << "trickle" << "timeout" << QStringLiteral("The server did not answer within 1.5 seconds.");
        QTest::newRow("reset mid-body") << "reset" << "transport" << cut;
        QTest::newRow("declared length longer than the body")
            << "longer" << "transport" << cut;
        QTest::newRow("declared length shorter, rest left on the connection")
            << "shorter" << "" << QString();
    }

    void brokenTransfers()
    {
        QFETCH(QString, situation);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // Limits this short let the stalled row end after about 1.5 seconds instead of holding up
        // the run.
        XtreamApi api(nullptr, std::chrono::milliseconds(1500), std::chrono::milliseconds(1500));
        const QByteArray body = R"([{"name":"A"},{"name":"B"},{"name":"C"}])";
        Response r = Response::json(body);
        if (situation == "trickle") {
            // Starts again from an empty response, so that the body comes from the stream function
            // alone.
            r = Response();
            r.streamBody = [body](QTcpSocket *socket) {
                // The timer is a child of the socket and stops with it when the client gives up.
                // The position is shared because it must live on between ticks. After the last
                // byte the connection simply stays open.
                auto *timer = new QTimer(socket);
                auto at = std::make_shared<qsizetype>(0);
                QObject::connect(timer, &QTimer::timeout, socket, [socket, body, at] {
                    if (*at < body.size())
                        socket->write(body.mid((*at)++, 1));
                });
                timer->start(1000);
            };
        } else if (situation == "reset") {
            // The first 14 of the 40 bytes end just after the comma that follows the first record,
            // so one whole record has arrived by the time the connection breaks. It must not be
            // handed over as a short list.
            r = resetAfter(body, 14);
        } else if (situation == "longer") {
            // Declares 140 bytes and stops after the 40 that exist, so the answer is 100 bytes
            // short although what arrived is valid JSON.
            r.headers.append({"Content-Length", QByteArray::number(body.size() + 100)});
            r.dropAfterBytes = body.size();
        } else if (situation == "shorter") {
            const QByteArray declared = R"([{"name":"A"}])";
            // The declared 14 bytes are a complete list of one record. The rest looks much like
            // the start of another HTTP answer, which would confuse a client that went on reading
            // the same connection.
            r.body = declared + R"({"junk":"HTTP/1.1 200 OK"})";
            r.headers.append({QByteArray("Content-Length"), QByteArray::number(declared.size())});
        }
        server->setHandler([r](const Request &) { return r; });
        QElapsedTimer clock;
        clock.start();
        const auto future = api.vodStreams(creds);
        const auto f = failureOf(future, 10000);
        if (kind.isEmpty()) {
            // What HTTP says is the answer: the declared bytes.
            QVERIFY2(!f, f ? qPrintable(f->message) : "");
            QCOMPARE(future.result().size(), std::size_t(1));
        } else {
            QVERIFY(f);
            QCOMPARE(f->kind, kind);
            QCOMPARE(f->message, message);
            checkKeepsSecrets(f->message);
        }
        // Well above the 1.5 second limit, to allow for a busy machine, and far below the 40
        // seconds the whole body would take.
        if (situation == "trickle")
            QVERIFY2(clock.elapsed() < 4000, "the limit covers the whole exchange");
        // The bytes beyond a short declared length are never read as the next answer.
        checkStillUsable(api);
        // Leftover bytes could also disturb a later request that reuses the connection, so a
        // second one is made.
        if (situation == "shorter")
            checkStillUsable(api);
    }

    // 200 MB is five times the biggest real catalogue: refused before it fills memory, whether
    // it declares its length or not. Without a length, the refusal must come while it streams:
    // a whole gigabyte is on offer.
    void oversizedListIsRefused_data()
    {
        QTest::addColumn<bool>("declared");
        QTest::addColumn<qint64>("total");
        QTest::newRow("declared 200 MB") << true << 200LL * 1024 * 1024;
        QTest::newRow("1 GB of unknown length") << false << 1024LL * 1024 * 1024;
    }

    void oversizedListIsRefused()
    {
        QFETCH(bool, declared);
        QFETCH(qint64, total);
        // Shared with the sending lambdas, which still run while the event loop turns, and read
        // after the transfer has ended.
        auto written = std::make_shared<qint64>(0);
        server->setHandler([&](const Request &) { return generatedList(total, declared, written); });
        XtreamApi api;
        const auto future = api.liveStreams(creds);
        // The transfer is run to its end here first, because the sending server lives on this same
        // thread and needs the event loop. failureOf then finds a future that is already finished.
        runUntilFinished(future, 60000);
        const auto f = failureOf(future);
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("format"));
        QCOMPARE(f->message, QStringLiteral("The server's answer is too large (over 128 MB)."));
        // With a declared length the refusal can come from the head alone, so less than 16 MB of
        // the 200 may have left the server. Without one, the bound is the ceiling plus 128 MB,
        // about 256 MB going by the limit in the message, which is a quarter of the gigabyte on
        // offer.
        if (declared)
            QVERIFY2(*written < 16 * 1024 * 1024, "refused by its declared length");
        else // reading stops at the ceiling; beyond it only what the sockets and Qt's network
             // thread took in before the refusal reached them (up to 61 MB seen, in the
             // slower sanitizer build)
            QVERIFY2(*written < XtreamApi::maxAnswerBytes + 128 * 1024 * 1024,
                     qPrintable(QStringLiteral("%1 MB sent").arg(*written / (1024 * 1024))));
        checkStillUsable(api);
    }

    // Answers that are JSON in name only: each a message of ours, or a sound empty result.
    void unreadableAnswers_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message"); // empty: success
        QTest::addColumn<int>("records");     // list length, or members of the object
        const QString deep = QStringLiteral("The server's answer is nested too deeply to be read.");
        // At 50 MB this stays under the size limit, so it gets as far as the parser. A text is
        // neither a list nor an object, and the rows that use it expect success with no records.
        const QByteArray huge = '"' + QByteArray(50 * 1024 * 1024, 'x') + '"';
        QTest::newRow("arrays 10,000 deep") << "list" << nested(10000, "[", "]") << deep << 0;
        // The list and its record are ordinary and the depth sits inside one member, so the limit
        // has to hold for values within a record as well as for the outermost one.
        QTest::newRow("objects 10,000 deep in a record")
            << "list" << "[{\"name\":" + nested(10000, "{\"a\":", "}") + "}]" << deep << 0;
        QTest::newRow("10,000 deep as series info")
            << "object" << nested(10000, "{\"episodes\":", "}") << deep << 0;
        QTest::newRow("a 50 MB string as the list") << "list" << huge << QString() << 0;
        QTest::newRow("a 50 MB string as series info") << "object" << huge << QString() << 0;
        // The byte C3 announces a two-byte character, but 28 is a plain "(" and can't be its
        // second byte. The sound first record does not save the answer: the whole of it is
        // refused.
        QTest::newRow("invalid UTF-8 inside a name")
            << "list" << QByteArray("[{\"name\":\"ok\"},{\"name\":\"\xC3\x28\"}]")
            << QStringLiteral("The server's answer is not valid UTF-8 text.") << 0;
        // These three bytes would stand for U+D800. UTF-8 does not allow surrogates, even though
        // the bytes follow the usual three-byte pattern.
        QTest::newRow("a UTF-16 surrogate encoded as UTF-8")
            << "list" << QByteArray("[{\"name\":\"\xED\xA0\x80\"}]")
            << QStringLiteral("The server's answer is not valid UTF-8 text.") << 0;
        QTest::newRow("empty body") << "list" << QByteArray() << QStringLiteral("The server's answer is empty.") << 0;
        QTest::newRow("cut in the middle") << "list" << quoted("[{'name':'A'},{'na")
                                           << QStringLiteral("The server's answer is not valid JSON.") << 0;
        // The first object is complete by itself, yet anything but white space after it makes the
        // whole answer invalid.
        QTest::newRow("trailing garbage") << "object" << QByteArray(R"({"a":1} {"b":2})")
                                          << QStringLiteral("The server's answer is not valid JSON.") << 0;
        QTest::newRow("duplicate keys in a list") << "list"
            << QByteArray(R"([{"name":"first","name":"second"},{"name":"B"}])") << QString() << 2;
        // Both members of the same name stay in the member list, hence the count of 2, while a
        // lookup by name gives the first one, the object, and not the later empty list.
        QTest::newRow("duplicate keys in series info") << "object"
            << QByteArray(R"({"episodes":{"1":[]},"episodes":[]})") << QString() << 2;
    }

    void unreadableAnswers()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(int, records);
        server->setHandler([body](const Request &) { return Response::json(body); });
        XtreamApi api;
        std::optional<Failure> f;
        // Starts at a value that no row expects, so a count that was never filled in can't pass
        // for an empty result.
        int got = -1;
        if (operation == "list") {
            const auto future = api.liveStreams(creds);
            f = failureOf(future, 30000);
            if (!f) {
                got = int(future.result().size());
                // Among the list rows, the one with duplicate keys is the only one that yields
                // records. A new list row with records would have to name its first record "first"
                // as well.
                if (got > 0) // the first of duplicate keys counts
                    QCOMPARE(future.result().front().member("name").textForm(), QStringLiteral("first"));
            }
        } else {
            const auto future = api.seriesInfo(creds, QStringLiteral("1"));
            f = failureOf(future, 30000);
            if (!f) {
                got = int(future.result().members().size());
                // The same holds for the object rows: one that yields members must have an object
                // as its first "episodes".
                if (got > 0)
                    QVERIFY(future.result().member("episodes").isObject());
            }
        }
        if (message.isEmpty()) {
            QVERIFY2(!f, f ? qPrintable(f->message) : "");
            QCOMPARE(got, records);
        } else {
            QVERIFY(f);
            QCOMPARE(f->kind, QStringLiteral("format"));
            QCOMPARE(f->message, message);
        }
        checkStillUsable(api);
    }

    // Redirects: Qt sends only what the Location names, so the query with the user name and
    // password never follows to another host; a loop ends at the redirect limit.
    void redirectToAnotherHostCarriesNoCredentials()
    {
        // A second server plays the other host, so its log holds exactly what followed the
        // redirect.
        PanelServer other;
        QVERIFY(other.listen());
        other.setHandler([](const Request &) { return Response::json(R"([{"name":"moved"}])"); });
        // "localhost" is another host than "127.0.0.1" to the client, whatever it resolves to.
        const QByteArray elsewhere =
            "http://localhost:" + QByteArray::number(other.port()) + "/moved/player_api.php";
        server->setHandler([elsewhere](const Request &) { return Response::redirect(elsewhere); });
        XtreamApi api;
        const auto future = api.liveCategories(creds);
        QVERIFY(!failureOf(future));
        QCOMPARE(future.result().size(), std::size_t(1));
        QCOMPARE(other.requests().size(), 1);
        const Request &arrived = other.requests().front();
        // Compared as a whole, so a query string carried over from the first request would show up
        // here.
        QCOMPARE(arrived.target, QByteArray("/moved/player_api.php"));
        // Header values are searched too, because an address can travel in one, for instance in a
        // Referer.
        for (auto it = arrived.headers.cbegin(); it != arrived.headers.cend(); ++it) {
            QVERIFY2(!it.value().contains(password.toUtf8()), it.key().constData());
            QVERIFY2(!it.value().contains(username.toUtf8()), it.key().constData());
            QVERIFY2(it.key() != "authorization" && it.key() != "cookie", it.key().constData());
        }
    }

    void redirectLoopEnds()
    {
        // The target is on the same server, whose handler answers each request with the same
        // redirect, so the chain has no end of its own.
        server->setHandler([](const Request &) { return Response::redirect("/again", 307); });
        // Long enough for all the redirects, so that the count ends the loop and not the clock. A
        // timeout would be reported under another kind.
        XtreamApi api(nullptr, std::chrono::milliseconds(5000), std::chrono::milliseconds(5000));
        const auto f = failureOf(api.vodCategories(creds));
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("transport"));
        QCOMPARE(f->message, QStringLiteral("The server redirected the request too many times."));
        QCOMPARE(server->requests().size(), 6); // the request and five redirects
    }

    // A panel on https that redirects to plain http: refused before anything is sent there.
    void redirectFromHttpsToHttpIsRefused()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        QTemporaryDir dir;
        if (!makeCertificate(dir))
            QSKIP("the openssl tool is not installed");
        QFile certFile(dir.filePath("cert.pem")), keyFile(dir.filePath("key.pem"));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        // Each constructor reads its open file to the end. A file that can't be understood gives a
        // null object rather than an error, which is why both are tested next.
        const QSslCertificate certificate(&certFile, QSsl::Pem);
        const QSslKey key(&keyFile, QSsl::Rsa, QSsl::Pem);
        QVERIFY(!certificate.isNull() && !key.isNull());

        QSslConfiguration serving = QSslConfiguration::defaultConfiguration();
        serving.setLocalCertificate(certificate);
        serving.setPrivateKey(key);
        QSslServer https;
        https.setSslConfiguration(serving);
        QVERIFY(https.listen(QHostAddress::LocalHost));
        // The redirect points to the ordinary test server. Its log must still be empty at the end,
        // which shows that nothing was sent over plain http.
        const QByteArray plain = server->baseUrl().toUtf8() + "/player_api.php?taken=1";
        connect(&https, &QSslServer::pendingConnectionAvailable, this, [&https, plain] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left; the cast of a null pointer is null and ends the loop.
            while (auto *socket = qobject_cast<QSslSocket *>(https.nextPendingConnection())) {
                connect(socket, &QSslSocket::readyRead, socket, [socket, plain] {
                    // A blank line ends the head of a request, so the answer is held back until
                    // one is seen.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // A declared length of zero lets the client see the answer as complete without
                    // waiting for the connection to close.
                    socket->write("HTTP/1.1 302 Found\r\nLocation: " + plain +
                                  "\r\nContent-Length: 0\r\n\r\n");
                });
            }
        });

        // The client trusts this one certificate, as it would a provider's.
        const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
        // Works on a copy and keeps the earlier configuration for the guard below. The new default
        // has to be in place before the client opens its connection, because sockets take the
        // default configuration as it is at that time.
        QSslConfiguration trusting = before;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        // The default configuration belongs to the whole process, so it must be put back on each
        // way out, including the early return of a failed check.
        auto restore = qScopeGuard([before] { QSslConfiguration::setDefaultConfiguration(before); });

        const TavixCredentials secure(username, password,
                                      QStringLiteral("https://127.0.0.1:%1").arg(https.serverPort()));
        XtreamApi api;
        const auto f = failureOf(api.liveStreams(secure));
        QVERIFY(f);
        QCOMPARE(f->kind, QStringLiteral("transport"));
        // The exact message matters here: a certificate that was not accepted would also make the
        // request fail, but for another reason.
        QCOMPARE(f->message, QStringLiteral("The server redirected the request to an insecure address."));
        QCOMPARE(server->requests().size(), 0);
    }

    // Every member that a reader reads, sent as each wrong JSON type: the screens show a sound
    // default (the text form, or the fallback for null) and go on working. One table per area;
    // each row says what every check of its area expects, so a wrong member must also leave
    // the others as they were.
    void wrongTypesInTheLogin_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QByteArray>("value");
        // Rows with a wrong user_info or auth expect a refusal, so an auth of true or 7.5 must not
        // count as a yes. A wrong username leaves the account valid.
        QTest::addColumn<bool>("signsIn"); // only a text names the account
        for (const QByteArray member : {"user_info", "auth", "username"})
            for (const WrongValue &wrong : wrongValues)
                QTest::addRow("user info %s %s", member.constData(), wrong.name)
                    << member << wrong.json << (member == "username");
    }

    void wrongTypesInTheLogin()
    {
        QFETCH(QByteArray, member);
        QFETCH(QByteArray, value);
        QFETCH(bool, signsIn);
        const QByteArray user = R"({"auth":1,"username":"ana"})";
        // The login request has no action, so its answer is stored under the empty key. For auth
        // and true the result is {"user_info":{"auth":true,"username":"ana"}}: the rest of the
        // answer stays sound and only one thing is wrong at a time.
        answers[""] = member == "user_info"
                          ? withMember("{}", "user_info", value)
                          : withMember(R"({"user_info":{}})", "user_info", withMember(user, member, value));
        XtreamApi api;
        const auto future = api.login(creds);
        const auto f = failureOf(future);
        QCOMPARE(!f, signsIn);
        // The name shown is then the one used to sign in, not the "ana" of the sound answer nor
        // the text form of the wrong value.
        if (signsIn)
            QCOMPARE(future.result()->displayName(), username);
        else
            QCOMPARE(f->message, QStringLiteral("Username ili password nisu ispravni."));
    }

    void wrongTypesInLiveTv_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("categoryTitle");
        QTest::addColumn<QString>("askedCategory"); // the category_id the channels are asked by
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("logo");
        QTest::addColumn<QString>("previewTitle");
        QTest::addColumn<bool>("catchup");
        QTest::addColumn<QString>("guideAskedFor"); // the stream_id of the guide's request
        QTest::addColumn<int>("guideRows");
        QTest::addColumn<QString>("guideTitle");
        QTest::addColumn<QString>("guideStart");
        QTest::addColumn<int>("opens"); // full-window, and catch-up where it can
        // The first text says which record is to be spoiled and the list says which of its
        // members. The test builds the other records in their sound form.
        const QList<QPair<QString, QList<QByteArray>>> members = {
            {"live category", {"category_id", "category_name"}},
            {"live stream", {"stream_id", "name", "stream_icon", "tv_archive"}},
            {"short epg", {"epg_listings", "title", "start", "end"}},
        };
        for (const auto &[kind, names] : members)
            for (const QByteArray &member : names)
                for (const WrongValue &wrong : wrongValues) {
                    auto is = [&](const char *m) { return member == m; };
                    // Gives the normal value for other members, the fallback for null and the
                    // value's text form for the rest. For the name member, 7.5 is expected as
                    // "7.5", and null as "Channel" in the list but "Live preview" over the
                    // preview.
                    auto shown = [&](const char *m, const QString &normal, const QString &fallback) {
                        return !is(m) ? normal : wrong.json == "null" ? fallback : textFormOf(wrong.json);
                    };
                    // A wrong epg_listings gives no guide rows, and that includes the array,
                    // because its elements 1 and "a" are not listings.
                    const bool guide = !is("epg_listings");
                    // None of the wrong values is Base64 of UTF-8 text: shown as sent.
                    const QString title = is("title") ? textFormOf(wrong.json) : QStringLiteral("Program");
                    // Two openings are expected where catch-up can play: that takes a listing, the
                    // channel's archive flag and a readable start. A wrong end does not prevent
                    // it. A null stream_id still plays here and is asked for as "null", unlike in
                    // the film table.
                    QTest::addRow("%s %s %s", qPrintable(kind), member.constData(), wrong.name)
                        << kind << member << wrong.json
                        << shown("category_name", "Sport", "Country") << shown("category_id", "3", "null")
                        << shown("name", "Kanal", "Channel") << !is("stream_icon")
                        << shown("name", "Kanal", "Live preview") << !is("tv_archive")
                        << shown("stream_id", "5", "null") << (guide ? 1 : 0) << title
                        // Read on the panel's clock (UTC here) and shown on the viewer's.
                        << shown("start", QDateTime(QDate(2024, 3, 7), QTime(20, 0), QTimeZone::utc())
                                              .toLocalTime().toString(QStringLiteral("dd.MM. HH:mm")),
                                 QString())
                        << (guide && !is("tv_archive") && !is("start") ? 2 : 1);
                }
    }

    void wrongTypesInLiveTv()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, member);
        QFETCH(QByteArray, value);
        QFETCH(QString, categoryTitle);
        QFETCH(QString, askedCategory);
        QFETCH(QString, name);
        QFETCH(bool, logo);
        QFETCH(QString, previewTitle);
        QFETCH(bool, catchup);
        QFETCH(QString, guideAskedFor);
        QFETCH(int, guideRows);
        QFETCH(QString, guideTitle);
        QFETCH(QString, guideStart);
        QFETCH(int, opens);
        const QByteArray category = R"({"category_id":"3","category_name":"Sport"})";
        const QByteArray channel =
            quoted("{'stream_id':5,'name':'Kanal','stream_icon':'http://logo/5.png','tv_archive':1}");
        const QByteArray listing =
            R"({"title":"UHJvZ3JhbQ==","start":"2024-03-07 20:00:00","end":"2024-03-07 21:30:00"})";
        // Each answer holds a single record, and just the one named by kind is altered, so a
        // difference on the screen can be traced to that member.
        answers["get_live_categories"] =
            "[" + (kind == "live category" ? withMember(category, member, value) : category) + "]";
        answers["get_live_streams"] =
            "[" + (kind == "live stream" ? withMember(channel, member, value) : channel) + "]";
        // A wrong epg_listings replaces the whole list, while the other guide rows keep the list
        // and spoil one member of its single listing.
        answers["get_short_epg"] =
            member == "epg_listings"
                ? withMember("{}", member, value)
                : "{\"epg_listings\":[" + (kind == "short epg" ? withMember(listing, member, value) : listing) + "]}";
        // Declared ahead of the screen so that it is already recording when the first playback is
        // opened.
        PlayerOpens player;
        XtreamApi api(nullptr, std::chrono::milliseconds(3000), std::chrono::milliseconds(3000));
        // The screen holds a pointer to this context, so the context is declared first and is
        // destroyed last.
        AreaContext context(&api);
        context.setSession(session);
        LiveTvScreenState screen;
        screen.setContext(&context);
        // The listing ends at 21:30 UTC on 7 March. Even in a zone 14 hours ahead that is 11:30 on
        // the 8th, so by noon it is over in the viewer's time too and can be offered as catch-up.
        screen.guide()->setClock([] { return QDateTime(QDate(2024, 3, 8), QTime(12, 0), Qt::LocalTime); });
        screen.start();
        QTRY_VERIFY(!screen.browser()->loading());
        QCOMPARE(screen.browser()->loadError(), QString());
        QCOMPARE(screen.browser()->channels()->rowCount(), 1);
        QCOMPARE(screen.browser()->categories()->rowCount(), 3); // all, favourites, the category
        QCOMPARE(screen.browser()->categories()->index(2).data(CategoryModel::TitleRole).toString(), categoryTitle);
        const QModelIndex row = screen.browser()->channels()->index(0);
        QCOMPARE(row.data(ChannelModel::NameRole).toString(), name);
        // The view loads only an address starting with "http".
        QCOMPARE(row.data(ChannelModel::LogoRole).toString().startsWith(QLatin1String("http")), logo);

        screen.preview()->previewRow(0);
        QVERIFY(screen.preview()->hasSelection());
        QCOMPARE(screen.preview()->title(), previewTitle);
        QCOMPARE(screen.guide()->catchupAvailable(), catchup);
        QTRY_COMPARE(lastQueryValue("get_short_epg", "stream_id"), guideAskedFor);
        // The guide has no rows before its answer arrives either, so the comparison below would
        // pass at once. The pause gives a wrong row time to appear.
        if (guideRows == 0)
            QTest::qWait(100);
        QTRY_COMPARE(screen.guide()->listings()->rowCount(), guideRows);
        if (guideRows) {
            const QModelIndex guideRow = screen.guide()->listings()->index(0);
            QCOMPARE(guideRow.data(GuideModel::TitleRole).toString(), guideTitle);
            QVERIFY(guideRow.data(GuideModel::TimesRole).toString().startsWith(guideStart));
        }
        screen.guide()->playCatchupRow(0);
        // Catch-up and full screen go through the same opener, so the first opening must be
        // finished before the second is asked for. Where catch-up can't play, nothing is open and
        // this passes straight away.
        QTRY_VERIFY(!PlayerOpener::instance()->isOpen());
        screen.preview()->fullScreen();
        QTRY_COMPARE(player.opened.size(), opens);
        // The count may already be right while another opening is on its way, so it is compared
        // once more after a short wait.
        QTest::qWait(50);
        QCOMPARE(player.opened.size(), opens);
        const QUrl first = player.opened.first().address;
        // Catch-up was asked for first, so where it played, the first address is the timeshift
        // one; otherwise the first is the live channel.
        QCOMPARE(first.path().contains(QLatin1String("/timeshift/")), opens == 2);
        for (const Playable &playable : player.opened)
            QVERIFY(playable.address.isValid());

        // Rows 0 and 1 are all channels and favourites, so row 2 is the category from the answer.
        // Its id is sent back in the text form, even when it came as an object.
        screen.browser()->chooseCategoryRow(2);
        QTRY_VERIFY(!screen.browser()->loading());
        QCOMPARE(lastQueryValue("get_live_streams", "category_id"), askedCategory);
    }

    void wrongTypesInTheCatalogue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("askedCategory"); // the category_id the items are asked by
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QUrl>("poster");
        QTest::addColumn<QString>("askedId"); // the vod_id or series_id of the details asked for
        QTest::addColumn<QString>("detailsTitle"); // series
        QTest::addColumn<bool>("plays"); // films
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("subtitles");
        // The last kind spoils the answer to the details request instead of a list record; its
        // member "whole" replaces that answer entirely.
        const QList<QPair<QString, QList<QByteArray>>> members = {
            {"catalogue category", {"category_id", "category_name"}},
            {"vod", {"stream_id", "name", "title", "stream_icon", "cover", "container_extension"}},
            {"series", {"series_id", "name", "title", "stream_icon", "cover"}},
            {"vod info", {"whole", "url", "label"}},
        };
        for (const auto &[kind, names] : members)
            for (const QByteArray &member : names)
                for (const WrongValue &wrong : wrongValues) {
                    // The category and film-info rows run on the film screen; only the series kind
                    // uses the series screen.
                    const bool films = kind != "series";
                    const bool isNull = wrong.json == "null";
                    auto is = [&](const char *m) { return member == m; };
                    auto shown = [&](const char *m, const QString &normal, const QString &fallback) {
                        return !is(m) ? normal : isNull ? fallback : textFormOf(wrong.json);
                    };
                    const QString name = films ? "Film" : "Show";
                    QStringList subtitles{"http://subs/a.srt=EN"};
                    if (kind == "vod info") // null: the label of where it was found
                        subtitles = is("label") ? QStringList{"http://subs/a.srt=" + shown("label", {}, "subtitles")}
                                                : QStringList();
                    // Name and stream_icon come before title and cover, so a wrong title or cover
                    // changes nothing. A null name falls back to "T" and a null icon to the cover,
                    // but an icon of another wrong type gives no poster at all. The series details
                    // page does not use the title member and shows "Series" for a null name.
                    QTest::addRow("%s %s %s", qPrintable(kind), member.constData(), wrong.name)
                        << kind << member << wrong.json << shown("category_name", "Drama", "Kategorija")
                        << shown("category_id", "3", "null")
                        << (is("name") ? shown("name", {}, "T") : name)
                        << (is("stream_icon") ? QUrl(isNull ? "http://img/c.png" : "") : QUrl("http://img/1.png"))
                        << (films ? shown("stream_id", "12", "null") : shown("series_id", "7", "null"))
                        << shown("name", name, "Series")
                        << !(is("stream_id") && isNull) // a film without an id does not play
                        << shown("container_extension", "mkv", "mp4") << subtitles;
                }
    }

    void wrongTypesInTheCatalogue()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, member);
        QFETCH(QByteArray, value);
        QFETCH(QString, chip);
        QFETCH(QString, askedCategory);
        QFETCH(QString, caption);
        QFETCH(QUrl, poster);
        QFETCH(QString, askedId);
        QFETCH(QString, detailsTitle);
        QFETCH(bool, plays);
        QFETCH(QString, extension);
        QFETCH(QStringList, subtitles);
        const bool films = kind != "series";
        const QByteArray category = R"({"category_id":"3","category_name":"Drama"})";
        const QByteArray item =
            films ? quoted("{'stream_id':12,'name':'Film','title':'T','stream_icon':'http://img/1.png','cover':'http://img/c.png','container_extension':'mkv'}")
                  : quoted("{'series_id':7,'name':'Show','title':'T','stream_icon':'http://img/1.png','cover':'http://img/c.png'}");
        const QByteArray subtitle = quoted("{'url':'http://subs/a.srt','label':'EN'}");
        answers[films ? "get_vod_categories" : "get_series_categories"] =
            "[" + (kind == "catalogue category" ? withMember(category, member, value) : category) + "]";
        answers[films ? "get_vod_streams" : "get_series"] =
            "[" + (kind == "vod" || kind == "series" ? withMember(item, member, value) : item) + "]";
        answers["get_vod_info"] = member == "whole"
                                      ? value
                                      : "{\"info\":{\"subtitles\":[" +
                                            (kind == "vod info" ? withMember(subtitle, member, value) : subtitle) + "]}}";
        PlayerOpens player;
        // The navigator is shared by the whole program, so the spy has to be listening before an
        // item is opened.
        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        XtreamApi api(nullptr, std::chrono::milliseconds(3000), std::chrono::milliseconds(3000));
        AreaContext context(&api);
        context.setSession(session);
        CatalogScreenState screen;
        screen.setType(films ? CatalogScreenState::Type::Movie : CatalogScreenState::Type::Series);
        screen.setContext(&context);
        screen.start();
        QTRY_VERIFY(!screen.loading());
        QVERIFY2(!screen.hasError(), qPrintable(screen.error()));
        QCOMPARE(screen.categoryModel()->rowCount(), 2); // "Sve" and the category
        QCOMPARE(screen.categoryModel()->index(1).data(CategoryChipModel::LabelRole).toString(), chip);
        QCOMPARE(screen.items().rowCount(), 1);
        QCOMPARE(screen.items().index(0).data(CatalogItemModel::CaptionRole).toString(), caption);
        QCOMPARE(screen.items().index(0).data(CatalogItemModel::PosterRole).toUrl(), poster);

        screen.openItemAt(0);
        if (!films) {
            // A series opens at once from its record, so the push is already there. A film first
            // asks for its details, which is why its branch below waits.
            QCOMPARE(pushed.count(), 1);
            SeriesDetailsScreenState details;
            // The details screen is built from the very values that were pushed, so the test also
            // covers what the catalogue hands over.
            details.setSeriesRecord(pushed[0][1].toMap().value("seriesRecord"));
            details.setContext(pushed[0][1].toMap().value("context").value<AreaContext *>());
            details.start();
            QTRY_VERIFY(!details.loading());
            QCOMPARE(lastQueryValue("get_series_info", "series_id"), askedId);
            QCOMPARE(details.title(), detailsTitle);
        } else if (!plays) {
            // There is no signal for something that does not happen, so a late push gets time to
            // show itself.
            QTest::qWait(200);
            QCOMPARE(pushed.count(), 0);
        } else {
            QTRY_COMPARE(pushed.count(), 1);
            const Playable played = test::pushedPlayable(pushed[0]);
            // The decoded path is used because an extension such as {"x":[1]} is percent-encoded
            // in the address and would not match its plain text.
            const QString path = played.address.path(QUrl::FullyDecoded);
            QCOMPARE(lastQueryValue("get_vod_info", "vod_id"), askedId);
            QVERIFY2(path.endsWith(QLatin1Char('.') + extension), qPrintable(path));
            QStringList found;
            for (const ProviderSubtitle &s : played.subtitles)
                found << s.url + QLatin1Char('=') + s.label;
            QCOMPARE(found, subtitles);
        }

        // Chip 0 stands for all items, so chip 1 is the category from the answer and brings a
        // request with its id.
        screen.selectChip(1);
        QTRY_VERIFY(!screen.loading());
        QCOMPARE(lastQueryValue(films ? "get_vod_streams" : "get_series", "category_id"), askedCategory);
    }

    void wrongTypesInASeries_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("noEpisodes");
        QTest::addColumn<int>("seasons");
        QTest::addColumn<int>("episodes"); // of the first season
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("numberLine");
        QTest::addColumn<QString>("file"); // the end of the episode's address
        for (const QByteArray member : {"episodes", "info", "season", "id", "stream_id", "title",
                                        "name", "episode_num", "container_extension"})
            for (const WrongValue &wrong : wrongValues) {
                auto is = [&](const char *m) { return member == m; };
                auto shown = [&](const char *m, const QString &normal, const QString &fallback) {
                    return !is(m) ? normal : wrong.json == "null" ? fallback : textFormOf(wrong.json);
                };
                // Only an object of seasons gives seasons; its one season here holds no episode.
                const bool seasonObject = !is("episodes") || wrong.json.startsWith('{');
                const int episodes = is("episodes") || is("season") ? 0 : 1;
                const bool answer = is("episodes") || is("info") || is("season");
                // A sound episode ends in "/11.mkv". A null id falls back to the stream_id, giving
                // "/99.mkv", and a null title falls back to the name "N". The info rows use an
                // episode without a number or a container, so they expect "Episode " with nothing
                // after it and the mp4 default.
                QTest::addRow("%s %s %s", answer ? "series info" : "episode", member.constData(), wrong.name)
                    << member << wrong.json << !seasonObject << (seasonObject ? 1 : 0) << episodes
                    << shown("title", "Pilot", "N")
                    << (is("info") ? QStringLiteral("Episode ") : "Episode " + shown("episode_num", "1", QString()))
                    << "/" + shown("id", "11", "99") + "." +
                           shown("container_extension", is("info") ? "mp4" : "mkv", "mp4");
            }
    }

    void wrongTypesInASeries()
    {
        QFETCH(QByteArray, member);
        QFETCH(QByteArray, value);
        QFETCH(bool, noEpisodes);
        QFETCH(int, seasons);
        QFETCH(int, episodes);
        QFETCH(QString, heading);
        QFETCH(QString, numberLine);
        QFETCH(QString, file);
        const QByteArray episode =
            R"({"id":11,"stream_id":99,"title":"Pilot","name":"N","episode_num":1,"container_extension":"mkv"})";
        // Members at three levels of the answer are spoiled: episodes and info at the top, season
        // as the value under key "1", and the others inside the single episode.
        if (member == "episodes" || member == "info")
            answers["get_series_info"] = withMember(
                quoted("{'episodes':{'1':[{'id':11,'title':'Pilot'}]},'info':{'subs':'http://subs/i.srt'}}"),
                member, value);
        else if (member == "season")
            answers["get_series_info"] = R"({"episodes":{"1":)" + value + "}}";
        else
            answers["get_series_info"] = R"({"episodes":{"1":[)" + withMember(episode, member, value) + "]}}";
        PlayerOpens player;
        QSignalSpy pushed(Navigator::instance(), &Navigator::pushRequested);
        XtreamApi api(nullptr, std::chrono::milliseconds(3000), std::chrono::milliseconds(3000));
        AreaContext context(&api);
        context.setSession(session);
        SeriesDetailsScreenState details;
        details.setSeriesRecord(parseJson(R"({"series_id":7,"name":"Show"})"));
        details.setContext(&context);
        details.start();
        QTRY_VERIFY(!details.loading());
        QVERIFY2(!details.hasError(), qPrintable(details.error()));
        const SeriesRowModel &rows = details.rows();
        QCOMPARE(details.noEpisodes(), noEpisodes);
        QCOMPARE(rows.seasonCount(), seasons);
        if (seasons)
            QCOMPARE(rows.episodeCount(0), episodes);
        if (!episodes)
            return;
        // Row 0 is the season's header, so row 1 of the model is the same episode that playAt(0,
        // 0) addresses by season and position.
        QCOMPARE(rows.rowCount(), 2); // the header and its one episode
        QCOMPARE(rows.index(1).data(SeriesRowModel::HeadingRole).toString(), heading);
        QCOMPARE(rows.index(1).data(SeriesRowModel::NumberLineRole).toString(), numberLine);
        details.playAt(0, 0);
        QCOMPARE(pushed.count(), 1);
        const Playable played = test::pushedPlayable(pushed[0]);
        const QString path = played.address.path(QUrl::FullyDecoded);
        QVERIFY2(path.endsWith(file), qPrintable(path));
        // Only a text or a container of texts names a subtitle; none of these does.
        QCOMPARE(played.subtitles.size(), 0);
    }

    // A stream_id sent as an array or object costs its whole JSON to write out: the lists do it
    // once when they are made, not for every row each time it is drawn, and still find the
    // channel's guide and heart by it.
    void containerIdsAreWrittenOncePerList()
    {
        const PanelRecords channels = parseJson(
            R"([{"stream_id":{"a":[1,2]},"name":"A"},{"stream_id":[3],"name":"B"},{"stream_id":4,"name":"C"}])")
                                          .elements();
        Favorites favorites;
        // Keys join the kind and the id's text form. Channel B and the film at row 1 share the id
        // [3], so the movie key must mark the film and leave the channel unmarked.
        favorites.toggle(QStringLiteral(R"(live:{"a":[1,2]})"));
        favorites.toggle(QStringLiteral("movie:[3]"));
        QTRY_COMPARE(favorites.keys().size(), 2);
        OnAirGuide guide;
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // The clock is fixed at one moment, and the listing below runs from a minute before it to
        // a minute after it, so it stays on air however long the test takes.
        guide.setClock([now] { return now; });
        ChannelModel live;
        live.setFavorites(&favorites);
        live.setOnAirGuide(&guide);
        CatalogItemModel films(FavoriteKind::Movie);
        films.setFavorites(&favorites);
        live.setList(ChannelList::make(channels));
        films.setItems(channels);
        live.setSelected(channels[1], 1);

        // Taken after the lists and the selection are set, since making them is allowed to write
        // the ids out. From here on the counter must stand still, so later steps that need an id
        // have to reuse the text already made.
        const std::uint64_t made = containerTextsWritten();
        const QByteArray listing = "{\"title\":\"UHJvZ3JhbQ==\",\"start_timestamp\":" +
                                   QByteArray::number(now - 60) + ",\"stop_timestamp\":" +
                                   QByteArray::number(now + 60) + "}";
        // Stored under the id's text form, which is how the channel with the id [3] is expected to
        // find its programme.
        guide.store(QStringLiteral("[3]"), parseJson("[" + listing + "]").elements());
        live.showRowsInView(0, 2);
        // Waits twice the settling time, so that whatever follows a change of the visible rows has
        // happened before the rows are read.
        QTest::qWait(ChannelModel::settleMs * 2);
        // Reads each role of each row three times, as repeated drawing would. A model that wrote
        // the id anew for a heart, a selection or a guide title would raise the counter.
        for (int pass = 0; pass < 3; ++pass) {
            for (const QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(&live),
                                                    static_cast<QAbstractItemModel *>(&films)})
                for (int row = 0; row < model->rowCount(); ++row)
                    for (const int role : model->roleNames().keys())
                        model->index(row, 0).data(role);
        }
        QCOMPARE(containerTextsWritten(), made);

        QVERIFY(live.index(0).data(ChannelModel::FavoriteRole).toBool());
        QVERIFY(!live.index(1).data(ChannelModel::FavoriteRole).toBool());
        QVERIFY(films.index(1).data(CatalogItemModel::FavoriteRole).toBool());
        QCOMPARE(live.index(1).data(ChannelModel::OnAirTitleRole).toString(), QStringLiteral("Program"));
        QCOMPARE(live.index(0).data(ChannelModel::OnAirTitleRole).toString(), QString());
        QVERIFY(live.index(1).data(ChannelModel::SelectedRole).toBool());
        QVERIFY(!live.index(0).data(ChannelModel::SelectedRole).toBool());
    }

    // Answers of a size no real panel sends, each read in reasonable time.
    void volume()
    {
        XtreamApi api;
        QElapsedTimer clock;

        // A programme guide of 10,000 listings.
        QByteArray guide = "{\"epg_listings\":[";
        // Each listing after the first brings its own comma in front, so the finished list has
        // none at its end.
        for (int i = 0; i < 10000; ++i)
            guide += (i ? "," : "") + QByteArray(R"({"title":"UHJvZ3JhbQ==","start":"2024-03-07 20:00:00","end":"2024-03-07 21:30:00"})");
        answers["get_short_epg"] = guide + "]}";
        answers["get_live_streams"] = R"([{"stream_id":5,"name":"Kanal"}])";
        AreaContext liveContext(&api);
        liveContext.setSession(session);
        LiveTvScreenState live;
        live.setContext(&liveContext);
        live.start();
        QTRY_VERIFY(!live.browser()->loading());
        // Started once the channel list is in, so the measured time covers the guide's request,
        // its parsing and the filling of its rows.
        clock.start();
        live.preview()->previewRow(0);
        QTRY_COMPARE(live.guide()->listings()->rowCount(), 10000);
        QCOMPARE(live.guide()->listings()->index(9999).data(GuideModel::TitleRole).toString(),
                 QStringLiteral("Program"));
        QVERIFY2(clock.elapsed() < 5000, "the guide shows within a few seconds");

        // A series of 1,000 seasons, ordered by number.
        QByteArray seasons = "{\"episodes\":{";
        // Sent from 1000 down to 1, so the right order can't come from the order of sending.
        // Sorting the keys as text would not do either: it would put "1000" second and "999" last.
        for (int i = 1000; i >= 1; --i)
            seasons += (i < 1000 ? "," : "") + ('"' + QByteArray::number(i)) + quoted("':[{'id':1,'title':'E'}]");
        answers["get_series_info"] = seasons + "}}";
        AreaContext context(&api);
        context.setSession(session);
        SeriesDetailsScreenState details;
        details.setSeriesRecord(parseJson(R"({"series_id":7})"));
        details.setContext(&context);
        details.start();
        QTRY_VERIFY(!details.loading());
        QCOMPARE(details.rows().seasonCount(), 1000);
        QCOMPARE(details.rows().key(0), QStringLiteral("1"));
        QCOMPARE(details.rows().key(999), QStringLiteral("1000"));

        // Film metadata naming 100,000 subtitle files: the player's menu gets a usable few.
        QByteArray info = "{\"info\":{\"subtitles\":[";
        for (int i = 0; i < 100000; ++i)
            info += (i ? "," : "") + ("\"http://subs/" + QByteArray::number(i) + ".srt\"");
        info += "]}}";
        const PanelValue metadata = parseJson(info);
        // Restarted after the parsing, so that only the search for subtitles is timed.
        clock.restart();
        const QList<ProviderSubtitle> found = findProviderSubtitles(metadata);
        QVERIFY2(clock.elapsed() < 5000, "the search stays quick");
        QCOMPARE(found.size(), maxProviderSubtitles);
        QCOMPARE(found.front().url, QStringLiteral("http://subs/0.srt"));
        // The first and the last entry together show that the files kept are the earliest ones, in
        // the order they were sent.
        QCOMPARE(found.back().url, QStringLiteral("http://subs/%1.srt").arg(maxProviderSubtitles - 1));
        // Metadata nested as deep as the reader allows is walked without trouble.
        const QByteArray deep = nested(500, quoted("{'info':["), "]}").replace("1", quoted("'http://subs/deep.srt'"));
        QCOMPARE(findProviderSubtitles(parseJson(deep)).size(), 1);
    }
};

// The class with Q_OBJECT is declared in this source file rather than in a header, so the
// generated moc code has to be included after it.
QTEST_MAIN(TestHostilePanel)
#include "test_hostile_panel.moc"
