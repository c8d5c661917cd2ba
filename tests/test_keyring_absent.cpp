// The remembered login when there is no keyring to reach: the session bus address points
// nowhere. QtKeychain's insecure fallback would write the password to a plain file here.
#include "services/credential_store.h"

#include "await.h"
#include "panel_server.h"
#include "screens/login/login_screen.h"
#include "temporary_config.h"
#include "ui/navigator.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

class TestKeyringAbsent : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    PreferenceStore preferences;

private slots:
    void init() { config = std::make_unique<TemporaryConfig>(); }
    void cleanup() { config.reset(); }

    void failsWithAClearText_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("oldKey");
        QTest::addColumn<QString>("message");

        QTest::newRow("save") << "save" << false
                              << "The password could not be stored in the system keyring";
        QTest::newRow("read") << "read" << false
                              << "The password could not be read from the system keyring";
        QTest::newRow("read with the old key") << "read" << true
                                               << "The password could not be read from the "
                                                  "system keyring";
        QTest::newRow("clear") << "clear" << false
                               << "The password could not be removed from the system keyring";
    }

    // The text says what failed and names neither the user nor the password, and the password
    // is in no file: not in ours, not in QtKeychain's plain-text fallback file.
    void failsWithAClearText()
    {
        QFETCH(QString, operation);
        QFETCH(bool, oldKey);
        QFETCH(QString, message);

        const QString password = QStringLiteral("Absent-pw-A1");
        if (operation != "save")
            await(preferences.writeText(CredentialStore::usernameKey, "anna"));
        if (oldKey)
            await(preferences.writeText(CredentialStore::oldPasswordKey, password));

        const CredentialStore store;
        const auto failure = operation == "save"
                                 ? failureOf(store.save(TavixCredentials("anna", password)))
                             : operation == "read" ? failureOf(store.read())
                                                   : failureOf(store.clear());
        QVERIFY(failure);
        QCOMPARE(failure->kind, "store");
        QVERIFY2(failure->message.startsWith(message), qPrintable(failure->message));
        QVERIFY(!failure->message.contains("anna"));
        QVERIFY(!failure->message.contains(password));

        if (oldKey) {
            // Kept until the keyring can take it.
            QCOMPARE(await(preferences.readText(CredentialStore::oldPasswordKey)), password);
        } else {
            const QString fallbackFile =
                QSettings(QString::fromLatin1(secretServiceName)).fileName();
            QVERIFY2(fallbackFile.startsWith(config->folder()), qPrintable(fallbackFile));
            QVERIFY(config->filesContaining(password).isEmpty());
        }
    }

    // Remember on, no keyring: the screen says the password was not remembered, nothing under
    // the configuration, data or cache folders holds it, and with the switch off the login goes
    // through.
    void loginWithRememberOnWritesThePasswordNowhere()
    {
        config->coverDesktopFolders();
        panel::PanelServer server;
        server.setHandler([](const panel::Request &) {
            return panel::Response::json(R"({"user_info":{"auth":1,"username":"anna"}})");
        });
        QVERIFY(server.listen());
        setPanelBaseUrl(server.baseUrl());
        const auto restoreUrl = qScopeGuard([] { setPanelBaseUrl(QString()); });

        const QString password = QStringLiteral("Absent-pw-B2");
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceTopRequested);
        LoginScreenState screen;
        screen.setUsername(QStringLiteral("anna"));
        screen.setPassword(password);
        QVERIFY(screen.remember());
        screen.login();
        QTRY_VERIFY(!screen.busy());
        QCOMPARE(replaced.size(), 0);
        const QString lead = LoginScreenState::notRememberedText().toString().section('%', 0, 0);
        QVERIFY2(screen.error().startsWith(lead), qPrintable(screen.error()));
        QVERIFY2(screen.error().contains(
                     QLatin1String("The password could not be stored in the system keyring")),
                 qPrintable(screen.error()));
        QVERIFY(config->filesContaining(password).isEmpty());

        screen.setRemember(false);
        screen.login();
        QTRY_COMPARE(replaced.size(), 1);
        QVERIFY(config->filesContaining(password).isEmpty());
    }

    void readOnFirstStartGivesNothing()
    {
        QVERIFY(!await(CredentialStore().read()));
    }
};

QTEST_GUILESS_MAIN(TestKeyringAbsent)
#include "test_keyring_absent.moc"
