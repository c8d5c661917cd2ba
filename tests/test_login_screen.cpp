/*
 * Exercises the login screen's state object end to end: a screen is built, its fields are set,
 * login() is called, and the outcome is read from the screen's error and busy flag, the requests a
 * local panel server recorded, the secret store and the navigator's signal. The server address and
 * the default secret store are process-wide settings, so the per-test setup installs new ones and
 * the teardown clears them. Most outcomes arrive through the event loop, which is why checks poll
 * with the QTRY macros, and why checks that nothing happened wait a fixed time first. The last
 * test covers the star positions of the backdrop instead.
 */
#include "await.h"
#include "memory_secret_store.h"
#include "temporary_config.h"
#include "ui/navigator.h"
#include "panel_server.h"
#include "screens/login/login_screen.h"
#include "ui/backdrop.h"
#include "services/credential_store.h"
#include "services/preference_store.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace tavix;
using namespace tavix::test;
using tavix::panel::PanelServer;
using tavix::panel::Response;

// Qt Test runs init() before and cleanup() after each test function, and again for each data row,
// so no row sees requests or secrets left by another. A slot ending in _data supplies the rows for
// the slot of the same name.
class TestLoginScreen : public QObject
{
    Q_OBJECT

    PanelServer *server = nullptr;
    // Kept here as well as installed as the default store, so a test can hold back reads, make the
    // store unavailable or look at its entries while the screen is using it.
    std::shared_ptr<MemorySecretStore> secrets;
    std::unique_ptr<TemporaryConfig> config;

    // Only starts the restore; the remembered login arrives later through the event loop. A test
    // that depends on restored fields has to wait for them after this returns.
    std::unique_ptr<LoginScreenState> makeScreen()
    {
        auto screen = std::make_unique<LoginScreenState>();
        screen->restore();
        return screen;
    }

    // A handler answers any number of requests, which suits tests that log in repeatedly;
    // enqueue() is used elsewhere for a single prepared answer.
    void acceptAll()
    {
        server->setHandler([](const panel::Request &) {
            return Response::json(R"({"user_info":{"auth":1,"username":"demo"}})");
        });
    }

private slots:
    void init()
    {
        config = std::make_unique<TemporaryConfig>();
        secrets = std::make_shared<MemorySecretStore>();
        // Must come before any screen or CredentialStore is used, because neither is handed a
        // store explicitly in these tests.
        setDefaultSecretStore(secrets);
        server = new PanelServer(this);
        QVERIFY(server->listen());
        setPanelBaseUrl(server->baseUrl());
    }

    void cleanup()
    {
        // The parent is the test object, which lives through the whole run, so without this delete
        // each test's server would stay alive until the end. Deleting a child also detaches it
        // from its parent, so it is not destroyed twice.
        delete server;
        setPanelBaseUrl(QString());
        setDefaultSecretStore(nullptr);
        config.reset();
    }

    void firstStartDefaults()
    {
        auto screen = makeScreen();
        QTest::qWait(50); // let the restore finish
        QCOMPARE(screen->username(), QString());
        QCOMPARE(screen->password(), QString());
        QVERIFY(screen->remember());
        QVERIFY(screen->obscurePassword());
        QVERIFY(!screen->busy());
        QCOMPARE(screen->error(), QString());
    }

    // Leaving the screen while the keyring has not answered drops its answer (a debug build
    // checks that nothing touches the dead screen).
    void screenLeftDuringAPendingKeyringRead()
    {
        // Saved and awaited before reads are held, so the setup is complete and the one held read
        // counted below belongs to the screen.
        await(CredentialStore().save(TavixCredentials("anna", "Pw1anna")));
        secrets->holdReads = true;
        auto screen = makeScreen();
        QTRY_COMPARE(secrets->heldReads(), 1);
        // Destroys the screen between its request and the answer; the wait after the release gives
        // the late answer time to be delivered.
        screen.reset();
        secrets->releaseReads();
        QTest::qWait(50);

        // The same with the screen kept: the remembered login arrives.
        screen = makeScreen();
        QTRY_COMPARE(secrets->heldReads(), 1);
        secrets->releaseReads();
        QTRY_COMPARE(screen->username(), QStringLiteral("anna"));
    }

    // The blanks row shows that the user name is trimmed before it is tested for emptiness. A
    // password of blanks is not a row here because it counts as a real password, as the next test
    // shows.
    void emptyFieldsSendNothing_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::newRow("both empty") << "" << "";
        QTest::newRow("user name of blanks") << "   " << "pw";
        QTest::newRow("empty password") << "demo" << "";
    }

    void emptyFieldsSendNothing()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        auto screen = makeScreen();
        screen->setUsername(username);
        screen->setPassword(password);
        screen->login();
        // Checked without waiting: the refusal has to be set before login() returns.
        QCOMPARE(screen->error(), QStringLiteral("Unesi username i password."));
        QVERIFY(!screen->busy());
        // Gives a request sent by mistake time to reach the server; an immediate count would be
        // zero either way.
        QTest::qWait(50);
        QCOMPARE(server->requests().size(), 0);
    }

    void sendsTrimmedNameAndUntrimmedPasswordAndRemembersThem()
    {
        acceptAll();
        // The spy has to exist before login(), since it records only signals emitted after its
        // creation. Nothing here acts on the signal, so the screen object stays usable.
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceTopRequested);
        auto screen = makeScreen();
        screen->setUsername(QStringLiteral("  demo  "));
        screen->setPassword(QStringLiteral("   "));
        screen->login();
        QVERIFY(screen->busy());
        QTRY_COMPARE(replaced.size(), 1);
        QVERIFY(!screen->busy());
        QCOMPARE(replaced.at(0).at(0).toString(), Navigator::screenUrl("ShellScreen"));
        // The signal's second argument is a property map for the next screen; its "session" entry
        // carries the logged-in session, whose user name must already be the trimmed one.
        const auto session =
            replaced.at(0).at(1).toMap().value("session").value<TavixSessionPtr>();
        QVERIFY(session);
        QCOMPARE(session->credentials().username(), QStringLiteral("demo"));

        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(server->requests()[0].queryValue("username"), QStringLiteral("demo"));
        QCOMPARE(server->requests()[0].queryValue("password"), QStringLiteral("   "));

        // Reads back through a separate CredentialStore, so this checks what was really stored: "
        // demo  " became "demo", while the three blanks of the password survived.
        const auto stored = await(CredentialStore().read());
        QVERIFY(stored);
        QCOMPARE(stored->username(), QStringLiteral("demo"));
        QCOMPARE(stored->password(), QStringLiteral("   "));

        // The next screen shows both fields filled, and starts no login by itself.
        auto next = makeScreen();
        QTRY_COMPARE(next->username(), QStringLiteral("demo"));
        QCOMPARE(next->password(), QStringLiteral("   "));
        QTest::qWait(50);
        // Still the one request from the first login; a second would mean that restoring had
        // triggered a login.
        QCOMPARE(server->requests().size(), 1);
    }

    void rememberOffLeavesTheStoreAlone()
    {
        await(CredentialStore().save(TavixCredentials("earlier", "old")));
        acceptAll();
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceTopRequested);
        auto screen = makeScreen();
        // Waits for the restore before typing; otherwise the remembered name could arrive late and
        // mix with the values set below.
        QTRY_COMPARE(screen->username(), QStringLiteral("earlier"));
        screen->setRemember(false);
        screen->setUsername(QStringLiteral("other"));
        screen->setPassword(QStringLiteral("new"));
        screen->login();
        QTRY_COMPARE(replaced.size(), 1);
        // Logging in with the switch off must neither save the new login nor erase the earlier
        // one.
        const auto stored = await(CredentialStore().read());
        QVERIFY(stored);
        QCOMPARE(stored->username(), QStringLiteral("earlier"));
        QCOMPARE(stored->password(), QStringLiteral("old"));
    }

    void failuresShowTheirText_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message"); // empty: any text without the password
        QTest::newRow("refused") << "auth0" << QStringLiteral("Username ili password nisu ispravni.");
        QTest::newRow("status") << "500" << QStringLiteral("Server je vratio grešku 500.");
        QTest::newRow("not an object") << "array" << QStringLiteral("Odgovor servera nije ispravan.");
        QTest::newRow("unreachable") << "refusedPort" << QString();
        QTest::newRow("not json") << "html" << QString();
    }

    void failuresShowTheirText()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        if (situation == "auth0")
            server->enqueue(Response::json(R"({"user_info":{"auth":0}})"));
        else if (situation == "500")
            server->enqueue(Response::json("{}", 500));
        else if (situation == "array")
            server->enqueue(Response::json("[]"));
        else if (situation == "html")
            server->enqueue(Response::json("<html></html>"));
        else {
            // Listening without a port lets the system pick a free one. The probe closes at the
            // end of this block, so the address then points at a port nobody listens on and the
            // connection is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            setPanelBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
        }
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceTopRequested);
        auto screen = makeScreen();
        screen->setUsername(QStringLiteral("demo"));
        screen->setPassword(QStringLiteral("s3cret-pw"));
        screen->login();
        QTRY_VERIFY(!screen->busy());
        QVERIFY(!screen->error().isEmpty());
        // Rows with an empty message only require some text, as its wording is not fixed here; the
        // check that it does not reveal the password applies to every row.
        if (!message.isEmpty())
            QCOMPARE(screen->error(), message);
        QVERIFY(!screen->error().contains(QStringLiteral("s3cret-pw")));
        QCOMPARE(replaced.size(), 0);
        // Fields keep their contents; nothing was remembered.
        QCOMPARE(screen->username(), QStringLiteral("demo"));
        QCOMPARE(screen->password(), QStringLiteral("s3cret-pw"));
        // Remembering is on by default and was not switched off, so an empty store shows that a
        // failed login is not saved.
        QVERIFY(!await(CredentialStore().read()));
    }

    // An expired subscription is said as such, with the day it ended, whether the panel still
    // accepts the login or refuses it; a subscription that runs on logs in.
    void expiredSubscriptionSaysWhen_data()
    {
        // Rows put %1 with or without quotes to cover an expiry sent as text and as a number. The
        // two undated rows expect the plain sentence, because a null or out-of-range value gives
        // no day to name.
        QTest::addColumn<QByteArray>("userInfo"); // %1: 3 January 2027 at noon, local time
        QTest::addColumn<bool>("expired");
        QTest::addColumn<bool>("dated");
        QTest::newRow("status, date as text")
            << QByteArray(R"({"auth":1,"status":"Expired","exp_date":"%1"})") << true << true;
        QTest::newRow("refused, date as number")
            << QByteArray(R"({"auth":0,"status":"Expired","exp_date":%1})") << true << true;
        QTest::newRow("active but past its date")
            << QByteArray(R"({"auth":1,"status":"Active","exp_date":%1})") << true << true;
        QTest::newRow("lower-case status, no date")
            << QByteArray(R"({"auth":1,"status":"expired","exp_date":null})") << true << false;
        QTest::newRow("status, absurd date")
            << QByteArray(R"({"auth":1,"status":"Expired","exp_date":"99999999999999"})") << true
            << false;
        // 4102444800 seconds is 1 January 2100 UTC, so this subscription is still running and the
        // login goes through.
        QTest::newRow("active, date ahead")
            << QByteArray(R"({"auth":1,"status":"Active","exp_date":"4102444800"})") << false
            << false;
    }

    void expiredSubscriptionSaysWhen()
    {
        QFETCH(QByteArray, userInfo);
        QFETCH(bool, expired);
        QFETCH(bool, dated);
        // Built from local time, so that the day shown is 3 January in whatever time zone the test
        // runs; a fixed number of seconds could fall on a neighbouring day.
        const qint64 ended =
            QDateTime(QDate(2027, 1, 3), QTime(12, 0), Qt::LocalTime).toSecsSinceEpoch();
        server->enqueue(Response::json(
            "{\"user_info\":" + userInfo.replace("%1", QByteArray::number(ended)) + "}"));
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceTopRequested);
        auto screen = makeScreen();
        screen->setUsername(QStringLiteral("demo"));
        screen->setPassword(QStringLiteral("s3cret-pw"));
        // Keeps the secret store out of this test, so the result depends only on the panel's
        // answer.
        screen->setRemember(false);
        screen->login();
        QTRY_VERIFY(!screen->busy());
        if (!expired) {
            QCOMPARE(screen->error(), QString());
            QCOMPARE(replaced.size(), 1);
            return;
        }
        QCOMPARE(replaced.size(), 0);
        if (!dated) {
            QCOMPARE(screen->error(), QStringLiteral("Your subscription has expired."));
            return;
        }
        // The viewer's own form of the date: British or American English here.
        const QStringList forms{QStringLiteral("Your subscription expired on 3 January 2027."),
                                QStringLiteral("Your subscription expired on January 3, 2027.")};
        QVERIFY2(forms.contains(screen->error()), qPrintable(screen->error()));
    }

    void busyAllowsOneLoginAtATime()
    {
        Response slow = Response::json(R"({"user_info":{"auth":0}})");
        // The delay keeps the first login pending while the calls below are made.
        slow.delayMs = 300;
        // Captures the response by copy because the handler stays with the server after this
        // function's locals are gone. Being a handler, it would also answer a second request,
        // which the count below would then reveal.
        server->setHandler([slow](const panel::Request &) { return slow; });
        auto screen = makeScreen();
        screen->setUsername(QStringLiteral("demo"));
        screen->setPassword(QStringLiteral("pw"));
        screen->login();
        screen->login();
        QVERIFY(screen->busy());
        // The eye and the switch are inert while busy.
        screen->toggleObscurePassword();
        QVERIFY(screen->obscurePassword());
        screen->setRemember(false);
        QVERIFY(screen->remember());
        QTRY_VERIFY(!screen->busy());
        QCOMPARE(server->requests().size(), 1);
        // The same call that was ignored while busy now takes effect, so the block was temporary.
        screen->toggleObscurePassword();
        QVERIFY(!screen->obscurePassword());
    }

    // A keyring that refuses the password: the screen stays and says the login was not
    // remembered and how to go on; the password is in no file; switched off, the login works.
    void failedSaveKeepsTheScreen()
    {
        acceptAll();
        secrets->unavailable = true;
        const QString password = QStringLiteral("Pw-9refused");
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceTopRequested);
        auto screen = makeScreen();
        screen->setUsername(QStringLiteral("demo"));
        screen->setPassword(password);
        screen->login();
        QTRY_VERIFY(!screen->busy());
        // The panel accepted this login; only the save failed. No navigation follows, so the
        // save's result has to be known before the screen is replaced.
        QCOMPARE(screen->error(),
                 LoginScreenState::notRememberedText()
                     .arg(MemorySecretStore::unavailableText)
                     .toString());
        QCOMPARE(replaced.size(), 0);
        QVERIFY(config->filesContaining(password).isEmpty());

        // The store is still unavailable here, so success shows that a login without remembering
        // does not depend on it. The earlier error must also be gone afterwards.
        screen->setRemember(false);
        screen->login();
        QTRY_COMPARE(replaced.size(), 1);
        QCOMPARE(screen->error(), QString());
        QVERIFY(config->filesContaining(password).isEmpty());

        // With the keyring back, the same screen remembers it.
        secrets->unavailable = false;
        screen->setRemember(true);
        screen->login();
        // The spy's count is cumulative: one from the login without remembering, one from this
        // login.
        QTRY_COMPARE(replaced.size(), 2);
        QCOMPARE(secrets->entries.value(QStringLiteral("demo")), password);
    }

    void resultsAfterTheScreenIsGoneChangeNothing()
    {
        Response slow = Response::json(R"({"user_info":{"auth":1}})");
        slow.delayMs = 200;
        server->enqueue(slow);
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceTopRequested);
        {
            // The inner scope destroys the screen right after login() returns, before the answer,
            // delayed by 200 ms, can arrive. The 400 ms wait outlasts that delay.
            auto screen = makeScreen();
            screen->setUsername(QStringLiteral("demo"));
            screen->setPassword(QStringLiteral("pw"));
            screen->login();
        }
        QTest::qWait(400);
        QCOMPARE(replaced.size(), 0);
    }

    void starField_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("1280x800") << QSizeF(1280, 800);
        QTest::newRow("900x700") << QSizeF(900, 700);
        QTest::newRow("tiny") << QSizeF(10, 10);
    }

    // The number of stars and of large ones must not depend on the size; only the positions scale.
    // Each centre lies in a half-open range: zero is allowed, the full width or height is not.
    void starField()
    {
        QFETCH(QSizeF, size);
        const auto stars = StarsPainter::stars(size);
        QCOMPARE(stars.size(), 52);
        int large = 0;
        for (const auto &s : stars) {
            large += s.radius == 1.8 ? 1 : 0;
            QVERIFY(s.centre.x() >= 0 && s.centre.x() < size.width());
            QVERIFY(s.centre.y() >= 0 && s.centre.y() < size.height());
        }
        // For 1280x800, star 1 is expected at about (124.5, 139.7): 97/997 of the width and
        // 173/991 of the height. The divisions are in floating point; with integers both fractions
        // would be zero.
        QCOMPARE(large, 6);
        // Star 1 lies where the formula puts it, whatever the start.
        QCOMPARE(stars[1].centre, QPointF(97.0 / 997.0 * size.width(), 173.0 / 991.0 * size.height()));
    }
};

// Runs with a QCoreApplication only, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLoginScreen)
#include "test_login_screen.moc"
