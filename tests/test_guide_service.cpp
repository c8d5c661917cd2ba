/*
 * Runs a GuideService against a local PanelServer and checks how it fetches, keeps, refreshes and
 * reports on a programme guide. init() gives each test a new server, a new temporary folder and a
 * clock set to t0; a test then queues answers in `guides`, starts a service with options() and a
 * session, and waits for its state to settle. The server's handler takes one queued answer per
 * guide request, so the order of pushing is the order of serving. Most refresh tests first call
 * keepOldGuide(), which uses up its own queued answer and leaves a file on disk for the next
 * service to find. Time moves only when a test changes `clock`, while delays and limits run in
 * real milliseconds.
 */
#include "core/tavix_session.h"
#include "panel_server.h"
#include "services/app_settings.h"
#include "services/guide_service.h"
#include "services/translation.h"
#include "services/xtream_api.h"

#include "await.h"

#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <zlib.h>

using namespace tavix;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

// Lets a whole Response be a column of a test table, as failedRefresh_data() uses it. The macro
// has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(tavix::panel::Response)

namespace {

// 2026-12-17 20:00:00 UTC
constexpr std::int64_t t0 = 1797537600;

// Gives channels × perChannel programmes: the defaults make 6, on ch0.ba and ch1.ba. The channels
// are declared first, then the programmes follow channel by channel, so a document cut short loses
// the later channels' programmes first.
QByteArray guideXml(const QByteArray &title, int channels = 2, int perChannel = 3)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (int c = 0; c < channels; ++c)
        out += "<channel id=\"ch" + QByteArray::number(c) + ".ba\"><display-name>Channel " +
               QByteArray::number(c) + "</display-name></channel>\n";
    for (int c = 0; c < channels; ++c) {
        for (int p = 0; p < perChannel; ++p) {
            // Start of the k-th half hour after t0: at(1) is "20261217203000 +0000". The explicit
            // offset keeps these times independent of the panel's zone.
            const auto at = [&](int k) {
                return QDateTime::fromSecsSinceEpoch(t0 + k * 1800, QTimeZone::utc())
                           .toString(QStringLiteral("yyyyMMddHHmmss"))
                           .toUtf8() + " +0000";
            };
            // Each programme stops where the next one starts, so a channel's run has no gaps. The
            // number after the title lets a test tell the first programme, "Old 0", from the rest.
            out += "<programme start=\"" + at(p) + "\" stop=\"" + at(p + 1) + "\" channel=\"ch" +
                   QByteArray::number(c) + ".ba\"><title>" + title + " " +
                   QByteArray::number(p) + "</title></programme>\n";
        }
    }
    return out + "</tv>\n";
}

// Packs data in one go. Inside the test class the slot of the same name hides this function, so
// callers there write ::gzip.
QByteArray gzip(const QByteArray &data)
{
    z_stream zs{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // zlib wrapper.
    deflateInit2(&zs, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound() gives the worst case for this stream, so the single deflate() call with
    // Z_FINISH has room for the whole output; the unused tail is cut off below by total_out.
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

Response xml(QByteArray body)
{
    Response r;
    r.contentType = "application/xml; charset=utf-8";
    r.body = std::move(body);
    return r;
}

// Runs the event loop until the service is Ready or Failed, and gives false on timeout. A service
// that is already Ready passes at once, so a test that waits for a later failure has to wait for
// Failed itself.
bool settled(GuideService &service, int timeoutMs = 10000)
{
    return QTest::qWaitFor(
        [&] {
            return service.state() == GuideService::State::Ready ||
                   service.state() == GuideService::State::Failed;
        },
        timeoutMs);
}

// Title of the first programme on channel 0, or an empty string if that channel has none. Callers
// dereference service.guide(), so they make sure first that there is a guide.
QString firstTitle(const ProgrammeGuide &guide)
{
    const auto run = guide.programmes(0);
    return run.empty() ? QString() : guide.title(run.front());
}

} // namespace

class TestGuideService : public QObject
{
    Q_OBJECT

    PanelServer *server = nullptr;
    std::unique_ptr<QTemporaryDir> folder;
    // In seconds, like t0. Services read it through the lambda in options(), so a change reaches a
    // service that already exists.
    std::int64_t clock = t0;
    // Everything a form encoding or a file name could carry of it.
    const QString password = QStringLiteral("s3cret pa&ss=č");
    TavixSessionPtr session;
    std::deque<Response> guides; // answers to xmltv.php, in order

    // The limits are short so that failures come quickly, but they bound the delays a test may
    // use: an answer held back for 300 ms still passes the 500 ms inactivity limit, one held for
    // 3000 ms does not and is still well inside the total limit. The guides folder is a subfolder
    // that the fixture itself does not create.
    GuideService::Options options()
    {
        GuideService::Options o;
        o.folder = folder->path() + QStringLiteral("/guides");
        o.clock = [this] { return clock; };
        o.inactivityLimit = std::chrono::milliseconds(500);
        o.totalLimit = std::chrono::milliseconds(5000);
        return o;
    }

    // Counts from the server's start, keepOldGuide()'s fetch included, so tests compare with a
    // count taken earlier.
    int guideRequests() const
    {
        int n = 0;
        for (const Request &r : server->requests())
            n += r.path == "/xmltv.php";
        return n;
    }

    // A service that fetched and kept a guide titled "Old" at t0.
    void keepOldGuide()
    {
        // `first` lives only in this helper, so whatever a later service knows of "Old" comes from
        // the disk. A failed check here returns from the helper, not from the test that called it.
        guides.push_back(xml(guideXml("Old")));
        GuideService first(options());
        first.start(session);
        QVERIFY(settled(first));
        QCOMPARE(first.state(), GuideService::State::Ready);
    }

private slots:
    // Runs before each test function and each table row, so no queued answer, kept file or moved
    // clock carries over. Replacing `folder` also removes the previous temporary directory.
    void init()
    {
        server = new PanelServer(this);
        QVERIFY(server->listen());
        folder = std::make_unique<QTemporaryDir>();
        clock = t0;
        guides.clear();
        session = std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user č"), password, server->baseUrl()), PanelValue());
        // With nothing queued the answer is 404, so a request a test did not expect shows up as a
        // failure instead of being served an old guide. The path is compared without the query,
        // which lets the redirect test add its own.
        server->setHandler([this](const Request &r) {
            if (r.path != "/xmltv.php" || guides.empty())
                return Response::json("{}", 404);
            Response next = guides.front();
            guides.pop_front();
            return next;
        });
    }

    // The server would otherwise live as long as the test object, its parent; deleting it here
    // drops it from the parent and ends its request log with the test.
    void cleanup()
    {
        delete server;
        server = nullptr;
    }

    // In a form-encoded query a plus stands for a space, so "a b" becomes a+b and a real plus has
    // to be %2B. The letter č goes as its two UTF-8 bytes, %C4%8D. The guide's query must equal
    // the API's, so both log in with the same bytes.
    void guideAddress()
    {
        const TavixCredentials c(QStringLiteral("a b"), QStringLiteral("p+w&x=č"),
                                 QStringLiteral("http://panel.test:8080"));
        QCOMPARE(c.guideUri().toString(QUrl::FullyEncoded),
                 QStringLiteral("http://panel.test:8080/xmltv.php?username=a+b&password=p%2Bw%26x%3D%C4%8D"));
        QCOMPARE(c.guideUri().query(QUrl::FullyEncoded),
                 c.apiUri().query(QUrl::FullyEncoded));
    }

    void firstFetchIsReadAndKept()
    {
        // 3 channels with 4 programmes each make the 12 expected below.
        const QByteArray body = guideXml("Evening", 3, 4);
        guides.push_back(xml(body));
        GuideService service(options());
        QSignalSpy states(&service, &GuideService::stateChanged);
        service.start(session);
        QVERIFY(settled(service));
        QCOMPARE(service.state(), GuideService::State::Ready);
        QVERIFY(service.errorText().isEmpty());
        QCOMPARE(service.guide()->channelCount(), 3);
        QCOMPARE(service.programmesRead(), 12);
        QCOMPARE(service.bytesReceived(), body.size());
        QVERIFY(states.count() >= 2); // downloading, then ready

        // The server's decoded values must equal the originals, so the non-ASCII letter, the space
        // and the separators survive the round trip.
        const Request &r = server->requests().last();
        QCOMPARE(r.queryValue(QStringLiteral("username")), QStringLiteral("user č"));
        QCOMPARE(r.queryValue(QStringLiteral("password")), password);

        // Opened apart from the service, so this checks the file itself. Its date is t0 because
        // the service takes the time from options().clock, not from the system.
        const ProgrammeGuidePtr kept =
            ProgrammeGuide::open(service.keptFilePath(session->credentials()), nullptr);
        QVERIFY(kept);
        QCOMPARE(kept->programmeCount(), 12);
        QCOMPARE(kept->fetchedAt(), t0);
    }

    // A kept guide is usable without a request until it is 12 hours old.
    void secondLogin_data()
    {
        // The rows stand on both sides of the limit: 719 minutes is still fresh, 720 is already
        // due.
        QTest::addColumn<int>("ageMinutes");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("fresh") << 11 * 60 + 59 << false;
        QTest::newRow("twelve hours") << 12 * 60 << true;
        QTest::newRow("a day") << 24 * 60 << true;
    }

    void secondLogin()
    {
        QFETCH(int, ageMinutes);
        QFETCH(bool, refreshed);
        keepOldGuide();
        const int before = guideRequests();
        // Minutes to seconds: 719 gives t0 + 43140, 720 gives t0 + 43200.
        clock = t0 + ageMinutes * 60;
        Response later = xml(guideXml("New"));
        later.delayMs = 300; // the kept guide is shown meanwhile
        guides.push_back(later);

        GuideService service(options());
        service.start(session);
        QTRY_VERIFY(service.hasGuide());
        QCOMPARE(firstTitle(*service.guide()), QStringLiteral("Old 0")); // usable at once
        // "New" is queued here too, so a needless request would succeed; the wait gives one time
        // to reach the server before the count is compared.
        if (!refreshed) {
            QTest::qWait(200);
            QCOMPARE(guideRequests(), before);
            QCOMPARE(service.state(), GuideService::State::Ready);
            return;
        }
        QTRY_COMPARE(firstTitle(*service.guide()), QStringLiteral("New 0"));
        QCOMPARE(guideRequests(), before + 1);
        QCOMPARE(service.state(), GuideService::State::Ready);
        // The queue is empty by now, so "New 0" can only come from the file the refresh wrote.
        // That file is dated with the moved clock and is not due again.
        GuideService third(options());
        third.start(session);
        QTRY_VERIFY(third.hasGuide());
        QCOMPARE(firstTitle(*third.guide()), QStringLiteral("New 0"));
    }

    // A refresh that fails keeps the guide there was, on screen and on disk, and says why in
    // words that carry neither the address nor the password.
    void failedRefresh_data()
    {
        QTest::addColumn<Response>("answer");
        QTest::addColumn<QString>("reason");
        // 200 programmes, enough for the cuts below to fall inside the document.
        const QByteArray body = guideXml("New", 4, 50);
        Response status = xml("<html>oops</html>");
        status.status = 500;
        QTest::newRow("HTTP error") << status << "error 500";
        // Here the connection ends before the promised body is complete. The two truncated rows
        // further down differ: the exchange is complete and the document or the gzip stream inside
        // it stops too soon.
        Response cut = xml(body);
        cut.dropAfterBytes = body.size() / 2;
        QTest::newRow("connection cut") << cut << "closed the connection";
        QTest::newRow("malformed") << xml("<tv><programme start=\"x\"></tv>") << "damaged at line";
        QTest::newRow("not a guide") << Response::json("{\"user_info\":{\"auth\":0}}")
                                     << "not a programme guide";
        QTest::newRow("truncated document") << xml(body.left(body.size() / 2)) << "ended early";
        QTest::newRow("truncated gzip") << xml(::gzip(body).left(200)) << "ended early";
        Response silent = xml(body);
        // Longer than the 500 ms inactivity limit and shorter than the 5000 ms total, so the
        // inactivity limit is the one that must strike.
        silent.delayMs = 3000;
        QTest::newRow("silent server") << silent << "sent nothing";
    }

    void failedRefresh()
    {
        QFETCH(Response, answer);
        QFETCH(QString, reason);
        keepOldGuide();
        const QString path = folder->path() + QStringLiteral("/guides/") +
                             GuideService::keptFileName(session->credentials());
        // 13 hours is past the 12 at which a kept guide is due, so start() asks the server.
        clock = t0 + 13 * 3600;
        guides.push_back(answer);

        GuideService service(options());
        service.start(session);
        // Not settled(), which would also accept Ready; the failure is what this test waits for.
        QTRY_VERIFY_WITH_TIMEOUT(service.state() == GuideService::State::Failed, 10000);
        QVERIFY2(service.errorText().contains(reason), qPrintable(service.errorText()));
        QVERIFY(service.errorText().contains(QStringLiteral("earlier is still used")));
        QVERIFY(service.hasGuide());
        QCOMPARE(firstTitle(*service.guide()), QStringLiteral("Old 0"));
        // The date must stay t0 as well: a failed refresh that moved it would make the old guide
        // look fresh at the next login.
        const ProgrammeGuidePtr kept = ProgrammeGuide::open(path, nullptr);
        QVERIFY(kept);
        QCOMPARE(kept->fetchedAt(), t0);

        // The password is looked for as typed and percent-encoded, where a space is %20, & is %26
        // and = is %3D, since an address quoted in a message would hold the encoded form.
        for (const QString &secret :
             {password, QString::fromLatin1(QUrl::toPercentEncoding(password)), QStringLiteral("xmltv.php")})
            QVERIFY(!service.errorText().contains(secret));
    }

    // The counterpart of failedRefresh(): with no earlier guide the message must not promise one,
    // and the failure must leave no file that a later login could take for a guide.
    void firstFetchFailsWithoutGuide()
    {
        Response status = xml({});
        status.status = 404;
        guides.push_back(status);
        GuideService service(options());
        service.start(session);
        QVERIFY(settled(service));
        QCOMPARE(service.state(), GuideService::State::Failed);
        QVERIFY(!service.hasGuide());
        QVERIFY(service.errorText().contains(QStringLiteral("error 404")));
        QVERIFY(!service.errorText().contains(QStringLiteral("still used")));
        QVERIFY(!QFileInfo::exists(service.keptFilePath(session->credentials())));
    }

    // A damaged kept file is refused whole and the guide fetched again.
    void damagedKeptFileIsFetchedAgain()
    {
        keepOldGuide();
        GuideService service(options());
        const QString path = service.keptFilePath(session->credentials());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Overwrites seven bytes in the middle without truncating, so the beginning of the file is
        // still good. The clock stays at t0, so it is the damage and not the age that must cause
        // the new fetch.
        file.seek(file.size() / 2);
        file.write("garbage");
        file.close();
        guides.push_back(xml(guideXml("New")));
        service.start(session);
        QVERIFY(settled(service));
        QCOMPARE(service.state(), GuideService::State::Ready);
        QCOMPARE(firstTitle(*service.guide()), QStringLiteral("New 0"));
    }

    // Gzip is found from the bytes; with the header Qt unpacks it, past its own bomb check.
    void gzip_data()
    {
        // Without the header the body goes out as plain application/xml and the service itself has
        // to notice the packing.
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("programmes");
        QTest::newRow("no header") << false << 3;
        QTest::newRow("Content-Encoding") << true << 3;
        QTest::newRow("Content-Encoding, large") << true << 3000;
    }

    void gzip()
    {
        QFETCH(bool, header);
        QFETCH(int, programmes);
        QByteArray body = guideXml("Zipped", 1, programmes);
        // Puts 16 MiB of spaces in an XML comment right after the opening tag. They pack to very
        // little and add no programme, so the expected count stays 3000.
        if (programmes > 1000) // expands far beyond 40 times past 10 MB, as real guides can
            body.insert(body.indexOf("<tv>") + 4, "<!--" + QByteArray(16 << 20, ' ') + "-->");
        Response r = xml(::gzip(body));
        if (header)
            r.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
        guides.push_back(r);
        GuideService service(options());
        service.start(session);
        // Unpacking and reading this much takes longer than a small guide, hence three times the
        // usual wait.
        QVERIFY(settled(service, 30000));
        QVERIFY2(service.state() == GuideService::State::Ready, qPrintable(service.errorText()));
        QCOMPARE(service.guide()->programmeCount(), programmes);
    }

    void overTheSizeLimitKeepsWhatWasRead()
    {
        // 4000 programmes, of which a third of the bytes holds roughly 1300, all on channel 0. The
        // exact number depends on where the cut falls, so the checks below only ask for more than
        // none and fewer than 4000.
        const QByteArray body = guideXml("Long", 2, 2000);
        guides.push_back(xml(body));
        GuideService::Options o = options();
        o.maxBytes = body.size() / 3;
        GuideService service(o);
        service.start(session);
        QVERIFY(settled(service));
        QCOMPARE(service.state(), GuideService::State::Ready);
        QVERIFY2(service.notice().contains(QStringLiteral("larger than")), qPrintable(service.notice()));
        QVERIFY(service.guide()->programmeCount() > 0);
        QVERIFY(service.guide()->programmeCount() < 4000);
        // The shortened guide is kept like a complete one and must open again.
        QVERIFY(ProgrammeGuide::open(service.keptFilePath(session->credentials()), nullptr));
    }

    // The kept file is named after panel and user alone: another password finds the same
    // guide, another user or panel does not, and no name holds the password.
    void keptFileNames()
    {
        const QString base = QStringLiteral("http://panel.test");
        const QString name =
            GuideService::keptFileName(TavixCredentials(QStringLiteral("u"), password, base));
        // A subscriber whose password changes keeps the guide already on disk.
        QCOMPARE(GuideService::keptFileName(TavixCredentials(QStringLiteral("u"), QStringLiteral("x"), base)),
                 name);
        QVERIFY(GuideService::keptFileName(TavixCredentials(QStringLiteral("v"), password, base)) != name);
        QVERIFY(GuideService::keptFileName(
                    TavixCredentials(QStringLiteral("u"), password, QStringLiteral("http://other.test"))) != name);
        // The separator keeps "ab" + "c" apart from "a" + "bc".
        QVERIFY(GuideService::keptFileName(TavixCredentials(QStringLiteral("c"), password, QStringLiteral("ab"))) !=
                GuideService::keptFileName(TavixCredentials(QStringLiteral("bc"), password, QStringLiteral("a"))));

        // The same rule on a real fetch: one visible file, with nothing left beside it. The start
        // of the password is searched because its plain letters and digit would look the same in
        // an encoded form.
        keepOldGuide();
        const QStringList files = QDir(folder->path() + QStringLiteral("/guides")).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(!files.first().contains(QStringLiteral("s3cret")));
    }

    void clearRemovesKeptGuides()
    {
        keepOldGuide();
        // A local name that hides the queue of answers for the rest of this test.
        const QString guides = folder->path() + QStringLiteral("/guides");
        QVERIFY(!QDir(guides).isEmpty());
        // The removal runs asynchronously, so it is awaited before the disk is checked. The folder
        // itself goes, not just its files.
        test::await(clearKeptGuides(guides));
        QVERIFY(!QFileInfo::exists(guides));
        test::await(clearKeptGuides(guides)); // nothing there: fine
    }

    void panelZone_data()
    {
        QTest::addColumn<QByteArray>("serverInfo");
        QTest::addColumn<int>("offsetInJanuary");
        QTest::addColumn<int>("offsetInJuly");
        const qint64 now = t0; // December: Sarajevo is at +01:00
        // The wall clock of a panel `offset` seconds from UTC that runs `skew` seconds wrong.
        // clock(19800, 4) gives "2026-12-18 01:30:04": 20:00 plus 5:30, and 4 seconds fast.
        const auto clock = [](int offset, int skew) {
            return QDateTime::fromSecsSinceEpoch(t0 + offset + skew, QTimeZone::utc())
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        };
        const QByteArray ts = QByteArray::number(now);
        // Members as they come: "name": value, value already in JSON.
        const auto info = [](std::initializer_list<std::pair<QByteArray, QByteArray>> members) {
            QByteArray out = "{";
            // A comma goes before each member but the first, when `out` is still just the brace.
            // The parentheses around the quoted name matter: without them the quote character
            // would be added to a const char pointer and move it instead of joining text.
            for (const auto &[name, value] : members)
                out += (out.size() > 1 ? "," : "") + ('"' + name + "\":" + value);
            return out + '}';
        };
        const auto text = [](const QByteArray &t) { return '"' + t + '"'; };
        const QByteArray sarajevo = text("Europe/Sarajevo");
        // A named zone knows summer time, so July differs from January. An offset taken from the
        // clock is a single number, which is why the later rows expect the same value twice.
        QTest::newRow("named zone") << info({{"timezone", sarajevo}}) << 3600 << 7200;
        QTest::newRow("named zone beats the clock")
            << info({{"timezone", sarajevo}, {"timestamp_now", ts}, {"time_now", text(clock(-5 * 3600, 0))}})
            << 3600 << 7200;
        // The clocks differ by 19804 seconds and 19800 is expected, so a few seconds of skew must
        // not end up in the offset. The next row does the same below zero: -10807 has to give
        // -10800.
        QTest::newRow("unknown zone: the clock")
            << info({{"timezone", text("Mars/Olympus")}, {"timestamp_now", ts}, {"time_now", text(clock(19800, 4))}})
            << 19800 << 19800;
        QTest::newRow("no zone, timestamp as text, behind")
            << info({{"timestamp_now", text(ts)}, {"time_now", text(clock(-3 * 3600, -7))}})
            << -3 * 3600 << -3 * 3600;
        // time_now alone has nothing to be compared with, so the result falls back to UTC. So does
        // a difference of 20 hours, which no time zone has.
        QTest::newRow("clock without timestamp") << info({{"time_now", text(clock(3600, 0))}}) << 0 << 0;
        QTest::newRow("clock beyond any zone")
            << info({{"timestamp_now", ts}, {"time_now", text(clock(20 * 3600, 0))}}) << 0 << 0;
        QTest::newRow("nothing") << QByteArray("{}") << 0 << 0;
    }

    void panelZone()
    {
        QFETCH(QByteArray, serverInfo);
        QFETCH(int, offsetInJanuary);
        QFETCH(int, offsetInJuly);
        const QTimeZone zone = TavixSession::panelZoneOf(decodeAnswer("application/json", serverInfo));
        // Holds for the fallback rows too: callers get a usable zone whatever the panel sent.
        QVERIFY(zone.isValid());
        const QDateTime january(QDate(2027, 1, 15), QTime(12, 0), QTimeZone::utc());
        const QDateTime july(QDate(2027, 7, 15), QTime(12, 0), QTimeZone::utc());
        QCOMPARE(zone.offsetFromUtc(january), offsetInJanuary);
        QCOMPARE(zone.offsetFromUtc(july), offsetInJuly);
    }

    // Through the real login: times written without an offset are the panel's local time.
    void loginZoneReachesTheReader()
    {
        // Replaces the handler from init(), so the queue plays no part here. The first programme
        // has no offset and needs the login's zone; the second says +0000 and must ignore it. The
        // second also has no stop time and still counts.
        server->setHandler([](const Request &r) {
            if (r.path == "/player_api.php")
                return Response::json(R"({"user_info":{"auth":1},"server_info":{"timezone":"Europe/Sarajevo"}})");
            return xml("<tv><programme start=\"20261217200000\" stop=\"20261217210000\" channel=\"a\">"
                       "<title>Local</title></programme>"
                       "<programme start=\"20261217210000 +0000\" channel=\"a\"><title>Zoned</title></programme></tv>");
        });
        XtreamApi api;
        const TavixSessionPtr loggedIn = test::await(
            api.login(TavixCredentials(QStringLiteral("u"), password, server->baseUrl())));
        GuideService service(options());
        service.start(loggedIn);
        QVERIFY(settled(service));
        QCOMPARE(service.state(), GuideService::State::Ready);
        const auto run = service.guide()->programmes(0);
        QCOMPARE(run.size(), std::size_t(2));
        QCOMPARE(run[0].start, t0 - 3600); // 20:00 in Sarajevo in December is 19:00 UTC
        QCOMPARE(run[1].start, t0 + 3600);
    }

    void channelOfStream_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("channel");
        // The numbers are positions in the guide that channelOfStream() builds: ch0.ba is 0,
        // ch1.ba is 1 and "7" is 2; -1 means no channel. Ids must match exactly, and the "absent"
        // row shows that a stream's name does not stand in for a missing id.
        QTest::newRow("exact") << QByteArray(R"({"epg_channel_id":"ch1.ba"})") << 1;
        QTest::newRow("other case") << QByteArray(R"({"epg_channel_id":"CH1.ba"})") << -1;
        QTest::newRow("spaces are part of it") << QByteArray(R"({"epg_channel_id":" ch1.ba"})") << -1;
        QTest::newRow("unknown") << QByteArray(R"({"epg_channel_id":"ch9.ba"})") << -1;
        QTest::newRow("empty") << QByteArray(R"({"epg_channel_id":""})") << -1;
        QTest::newRow("null") << QByteArray(R"({"epg_channel_id":null})") << -1;
        QTest::newRow("absent") << QByteArray(R"({"name":"ch0.ba"})") << -1;
        QTest::newRow("a number, by its text") << QByteArray(R"({"epg_channel_id":7})") << 2;
    }

    // A failure on screen reads in the language chosen after it, the kept guide's note too.
    void failureTextsFollowTheLanguage()
    {
        // The guide is still fresh at t0, so start() settles on it without a request and the 404
        // stays queued for refresh().
        keepOldGuide();
        Response status = xml({});
        status.status = 404;
        guides.push_back(status);
        GuideService service(options());
        service.start(session);
        QVERIFY(settled(service));
        clock += ProgrammeGuide::refreshAfterSeconds;
        service.refresh();
        // settled() would return at once on the Ready left from start().
        QTRY_COMPARE(service.state(), GuideService::State::Failed);
        QCOMPARE(service.errorText(),
                 QStringLiteral("The server answered the programme guide request with error 404. "
                                "The programme guide fetched earlier is still used."));

        // The translation is shared by the whole process and later tests look for English words,
        // so the language is put back even if a check below returns early.
        const QString language = Translation::instance()->code();
        const auto restore = qScopeGuard([language] { Translation::instance()->use(language); });
        // Created after the failure, so it counts just the signal that the language change causes.
        QSignalSpy changed(&service, &GuideService::stateChanged);
        Translation::instance()->use(QStringLiteral("de"));
        emit Settings::instance()->languageChanged();
        QCOMPARE(changed.size(), 1);
        // A sentence stored when the fetch failed would still be English; the text has to follow
        // the language in use when it is read.
        QCOMPARE(service.errorText(),
                 QStringLiteral("Der Server hat die Anfrage nach dem Programmführer mit Fehler 404 "
                                "beantwortet. Der zuvor geladene Programmführer wird weiter verwendet."));
        QVERIFY(!service.errorText().contains(QStringLiteral("still used")));
    }

    void channelOfStream()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, channel);
        ProgrammeGuideBuilder builder;
        builder.channel("ch0.ba");
        builder.channel("ch1.ba");
        builder.channel("7");
        const ProgrammeGuidePtr guide = builder.build(t0);
        QCOMPARE(guideChannelOf(*guide, decodeAnswer("application/json", stream)), channel);
    }

    // Bytes that keep coming, too slowly: the whole exchange has a ceiling of its own.
    void trickleHitsTheTotalLimit()
    {
        Response r = xml({});
        // Sends eight bytes every 100 ms, well within the 500 ms inactivity limit, and never ends.
        // Comments inside the open tag are valid XML, so the reader has no reason to fail first.
        // The timer belongs to the socket and stops with it.
        r.streamBody = [](QTcpSocket *socket) {
            socket->write("<tv>");
            auto *drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [socket] { socket->write("<!-- -->"); });
            drip->start(100);
        };
        guides.push_back(r);
        GuideService::Options o = options();
        // Lowered from 5000 ms, and still ten drips long, so it is the total and not the
        // inactivity limit that ends the exchange.
        o.totalLimit = std::chrono::milliseconds(1000);
        GuideService service(o);
        service.start(session);
        QVERIFY(settled(service));
        QCOMPARE(service.state(), GuideService::State::Failed);
        QVERIFY2(service.errorText().contains(QStringLiteral("did not arrive within 1 second")),
                 qPrintable(service.errorText()));
    }

    void redirects_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<QString>("failure");
        // Five redirects are the most that are followed; the sixth is one too many.
        QTest::newRow("one") << 1 << QString();
        QTest::newRow("five") << 5 << QString();
        QTest::newRow("six") << 6 << QStringLiteral("redirected the request too many times");
    }

    void redirects()
    {
        QFETCH(int, hops);
        QFETCH(QString, failure);
        // Each hop leads back to the same path, so the handler serves the next queued answer: the
        // remaining redirects, then the guide.
        for (int i = 0; i < hops; ++i)
            guides.push_back(Response::redirect("/xmltv.php?hop=" + QByteArray::number(i)));
        guides.push_back(xml(guideXml("Moved")));
        GuideService service(options());
        service.start(session);
        QVERIFY(settled(service));
        if (failure.isEmpty()) {
            QCOMPARE(service.state(), GuideService::State::Ready);
            QCOMPARE(firstTitle(*service.guide()), QStringLiteral("Moved 0"));
        } else {
            QCOMPARE(service.state(), GuideService::State::Failed);
            QVERIFY2(service.errorText().contains(failure), qPrintable(service.errorText()));
        }
    }

    // A login while the previous subscriber's fetch is on its way: that one is dropped.
    void newLoginDropsTheFetchUnderWay()
    {
        Response slow = xml(guideXml("Slow"));
        slow.delayMs = 400;
        guides.push_back(slow);
        guides.push_back(xml(guideXml("Other")));
        GuideService::Options o = options();
        // Far above the 400 ms delay, so the slow fetch can end only by being dropped and not by
        // the limit.
        o.inactivityLimit = std::chrono::milliseconds(2000);
        GuideService service(o);
        service.start(session);
        // The first fetch must be under way before the second login, or there would be nothing to
        // drop.
        QTRY_COMPARE(service.state(), GuideService::State::Downloading);
        const auto other = std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("other"), password, server->baseUrl()), PanelValue());
        service.start(other);
        QVERIFY(settled(service));
        // Outlasts the 400 ms delay, so a slow answer that was still being followed would have
        // arrived by now. It must neither replace the new subscriber's guide nor be written for
        // the old one.
        QTest::qWait(600);
        QCOMPARE(firstTitle(*service.guide()), QStringLiteral("Other 0"));
        QVERIFY(!QFileInfo::exists(service.keptFilePath(session->credentials())));
    }
};

// Sockets and timers need an event loop but no window, so the tests run without a display.
QTEST_GUILESS_MAIN(TestGuideService)
#include "test_guide_service.moc"
