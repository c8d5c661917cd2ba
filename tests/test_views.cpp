#include "app/app.h"
#include "await.h"
#include "memory_secret_store.h"
#include "temporary_config.h"
#include "window_driver.h"
#include "panel_server.h"
#include "screens/settings/settings_screen.h"
#include "screens/shell/shell_screen.h"
#include "services/app_settings.h"
#include "services/credential_store.h"
#include "services/preference_store.h"
#include "services/texts.h"
#include "ui/navigator.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using namespace tavix::test;
using tavix::panel::PanelServer;
using tavix::panel::Response;

// The login, shell and settings views in a real window (offscreen): focus, keys, the eye
// button, the replacement by the shell, the rail's two widths, labels in the stored language,
// areas that keep their state, a language chosen in Settings, logout, and the navigator's
// screen names.
class TestViews : public QObject, WindowDriver
{
    Q_OBJECT

    TemporaryConfig config;
    // Gives every request the same answer, and stays alive until the engine has been deleted in
    // cleanupTestCase.
    PanelServer server;



    // The entries of the rail each hold an item named "railLabel", so the search starts at one
    // destination instead of the window. A label that is not found gives an empty string, which
    // makes a comparison fail with readable text.
    QString railLabel(const char *destination) const
    {
        QQuickItem *label = find(item(destination), QStringLiteral("railLabel"));
        return label ? label->property("text").toString() : QString();
    }



    // Needs the login view on screen and returns once the shell exists; the login view may still
    // be there at that moment, so callers wait for it to go.
    void logIn()
    {
        QTRY_VERIFY(item("loginScreen"));
        QTRY_VERIFY(item("usernameField") && item("usernameField")->isVisible());
        auto *user = item("usernameField");
        user->forceActiveFocus();
        type("demo");
        QTest::keyClick(window, Qt::Key_Return);
        // The typed characters go to whatever holds the focus: without this wait "pw" could end up
        // in the user name field.
        QTRY_VERIFY(item("passwordField")->hasActiveFocus());
        type("pw");
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(item("shellScreen"));
    }

private slots:
    // The secret store, the listening server and its address are set before openProgram, so that
    // nothing the program does while starting can meet the defaults.
    void initTestCase()
    {
        setDefaultSecretStore(std::make_shared<MemorySecretStore>());
        QVERIFY(server.listen());
        // The login finds auth 1 here. Catalogue requests get the same object, which is no list
        // and so counts as an empty one.
        server.setHandler([](const panel::Request &) {
            return Response::json(R"({"user_info":{"auth":1}})");
        });
        setPanelBaseUrl(server.baseUrl());
        QVERIFY(openProgram(this));
    }

    // Has to run before the first logIn, while the login view is untouched. The echo mode is read
    // as the number of the QML enumeration: 2, then 0 after one click, then 2 again after the
    // second.
    void loginStartsWithoutFocusAndTheEyeShowsThePassword()
    {
        QTRY_VERIFY(item("usernameField"));
        QVERIFY(!item("usernameField")->hasActiveFocus());
        QVERIFY(!item("passwordField")->hasActiveFocus());
        auto *password = item("passwordField");
        QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(password->property("passwordCharacter").toString(), QStringLiteral("•"));
        click(item("eyeButton"));
        QTRY_COMPARE(password->property("echoMode").toInt(), 0); // TextInput.Normal
        click(item("eyeButton"));
        QTRY_COMPARE(password->property("echoMode").toInt(), 2);
    }

    // The language is stored before the login, so that the new shell finds "de" when it reads the
    // settings.
    void loginReplacesItselfByTheShell()
    {
        await(AppSettings().setLanguage(QStringLiteral("de")));
        logIn();
        auto *stack = item("navigationStack");
        // A shell pushed on top of the login would give a depth of 2; 1 means that the login was
        // replaced and that there is nothing to go back to.
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QTRY_VERIFY(!item("loginScreen"));
        // Live TV first; the stored language relabels the rail once it is read.
        QCOMPARE(item("areas")->property("currentIndex").toInt(), 0);
        QTRY_COMPARE(railLabel("destination0"), QStringLiteral("Live-TV"));
        QCOMPARE(railLabel("destination3"), QStringLiteral("Einstellungen"));
    }

    // Tests both sides of the limit: 1049 hides the labels, 1050 shows them. The window keeps the
    // width of 1050 for the tests that follow.
    void railIsCompactBelow1050()
    {
        auto *label = find(item("destination1"), QStringLiteral("railLabel"));
        QVERIFY(label);
        window->resize(1049, 800);
        QTRY_VERIFY(!label->isVisible());
        const qreal compact = item("navigationRail")->width();
        window->resize(1050, 800);
        QTRY_VERIFY(label->isVisible());
        QVERIFY(item("navigationRail")->width() > compact);
    }

    // The text typed into the movies search stays there on purpose: the logout test later checks
    // that a new shell no longer has it.
    void areasKeepTheirStateWhenSwitching()
    {
        click(item("destination1"));
        QTRY_COMPARE(item("areas")->property("currentIndex").toInt(), 1);
        auto *movies = item("moviesArea");
        auto *search = find(movies, QStringLiteral("catalogSearch"));
        search->setProperty("text", QStringLiteral("šuma"));
        click(item("destination0"));
        QTRY_COMPARE(item("areas")->property("currentIndex").toInt(), 0);
        click(item("destination1"));
        QTRY_COMPARE(item("areas")->property("currentIndex").toInt(), 1);
        // The same pointer shows that the area was kept alive, not made again with its text copied
        // over.
        QCOMPARE(item("moviesArea"), movies);
        QCOMPARE(search->property("text").toString(), QStringLiteral("šuma"));
    }

    void settingsLanguageRelabelsTheShellAtOnce()
    {
        click(item("destination3"));
        QTRY_COMPARE(item("areas")->property("currentIndex").toInt(), 3);
        auto *chooser = item("languageChooser");
        QCOMPARE(chooser->property("currentText").toString(), QStringLiteral("Deutsch"));

        // Invokes the signal with the row number, in place of opening the list and clicking. The
        // check of currentIndex below then shows that the chooser ends up on the chosen row as
        // well.
        QMetaObject::invokeMethod(chooser, "activated", Q_ARG(int, 4)); // Italiano
        QTRY_COMPARE(railLabel("destination3"), QStringLiteral("Impostazioni"));
        QCOMPARE(item("settingsHeading")->property("text").toString(), QStringLiteral("Impostazioni"));
        QCOMPARE(item("logoutLabel")->property("text").toString(), QStringLiteral("Esci"));
        QCOMPARE(item("accountLine")->property("text").toString(),
                 QStringLiteral("Account TAVIX IPTV"));
        QCOMPARE(railLabel("destination1"), QStringLiteral("Film"));
        QCOMPARE(chooser->property("currentIndex").toInt(), 4);
        // Relabelling must not rebuild the shell, which would start at area 0 again.
        QCOMPARE(item("areas")->property("currentIndex").toInt(), 3);

        QMetaObject::invokeMethod(chooser, "activated", Q_ARG(int, 2)); // Deutsch
        QTRY_COMPARE(item("settingsHeading")->property("text").toString(),
                     QStringLiteral("Einstellungen"));
        QCOMPARE(item("logoutLabel")->property("text").toString(), QStringLiteral("Abmelden"));
        QCOMPARE(railLabel("destination0"), QStringLiteral("Live-TV"));
        // The choice also reaches the stored settings, and the next test expects to find "de"
        // there.
        QCOMPARE(await(AppSettings().language()), QStringLiteral("de"));
    }

    void settingsSwitchAndClearCacheMessage()
    {
        auto *clock = item("switch_clock");
        QVERIFY(clock->property("checked").toBool());
        clock->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!clock->property("checked").toBool());
        QTRY_COMPARE(await(AppSettings().boolean(QStringLiteral("clock"))), false);

        // Clear local cache asks first, with Cancel focused: Space or Enter pressed in passing,
        // or Escape, removes nothing and brings the focus back to the row.
        auto *message = item("settingsMessage");
        QVERIFY(message && !message->isVisible());
        // The dialog's controls are in the window only while it is open.
        const auto dialogOpen = [this] {
            return item("clearCacheCancel") && item("clearCacheCancel")->isVisible();
        };
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
            item("clearCacheRow")->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window, Qt::Key_Space);
            QTRY_VERIFY(dialogOpen());
            QTRY_VERIFY(item("clearCacheCancel")->hasActiveFocus());
            // In German, chosen above.
            QVERIFY(item("clearCacheBody")->property("text").toString().contains("Wiedergabeverlauf"));
            QTest::keyClick(window, key);
            QTRY_VERIFY(!dialogOpen());
            QTRY_VERIFY(item("clearCacheRow")->hasActiveFocus());
        }
        QTest::qWait(100);
        QVERIFY(!message->isVisible());
        QCOMPARE(await(AppSettings().boolean(QStringLiteral("clock"))), false);

        // Yes is one step away: over to it, then Space.
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item("clearCacheCancel")->hasActiveFocus());
        QTRY_VERIFY(item("clearCacheCancel")->property("visualFocus").toBool());
        QTest::qWait(300);
        const QString folder = QStringLiteral(TAVIX_TEST_OUTPUT_DIR);
        QDir().mkpath(folder);
        window->grabWindow().save(folder + QStringLiteral("/settings-clear-cache.png"));
        QTest::keyClick(window, Qt::Key_Right);
        QTRY_VERIFY(item("clearCacheConfirm")->hasActiveFocus());
        QVERIFY(item("clearCacheConfirm")->property("visualFocus").toBool());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(message->isVisible());
        QCOMPARE(message->childItems().value(0)->property("text").toString(),
                 SettingsScreenState::cacheClearedText());
        // At the bottom of the window, whatever area shows it.
        const QPointF bottom = message->mapToScene(QPointF(0, message->height()));
        QVERIFY(bottom.y() > window->height() - 60);
        QVERIFY(!clock->property("checked").toBool()); // the switches are not read again
        QCOMPARE(await(AppSettings().boolean(QStringLiteral("clock"))), true);
        QCOMPARE(await(AppSettings().language()), QStringLiteral("de"));
    }

    // At the window's smallest size every row fits beside the compact rail, and the keyboard
    // brings the logout button at the bottom into view.
    void settingsFitsTheSmallestWindow()
    {
        const QSize before = window->size();
        window->resize(window->minimumSize());
        auto *area = item("settingsArea");
        // The area gets the width the rail leaves, less one pixel. Waiting for this equality also
        // waits for the resize to reach the layout.
        QTRY_COMPARE(area->width(), window->width() - item("navigationRail")->width() - 1);
        QTest::qWait(100);
        const qreal right = area->mapToScene(QPointF(area->width(), 0)).x();
        // Compares right edges in scene coordinates, because the controls sit at different depths
        // inside the area.
        for (const char *name : {"languageChooser", "switch_clock", "logoutButton"}) {
            QQuickItem *control = item(name);
            QVERIFY2(control->mapToScene(QPointF(control->width(), 0)).x() <= right, name);
        }
        auto *logout = item("logoutButton");
        logout->forceActiveFocus(Qt::TabFocusReason);
        // Taking the focus has to scroll the area. The lower edge is awaited and the upper edge
        // checked after it, so the whole button is in view.
        QTRY_VERIFY(logout->mapToScene(QPointF(0, logout->height())).y() <= window->height());
        QVERIFY(logout->mapToScene(QPointF(0, 0)).y() >= 0);
        const QString folder = QStringLiteral(TAVIX_TEST_OUTPUT_DIR);
        QDir().mkpath(folder);
        // The picture is for looking at; whether it could be saved does not decide the test.
        window->grabWindow().save(folder + QStringLiteral("/settings-smallest.png"));
        window->resize(before);
    }

    void logoutGivesAFreshLoginAndTheNextLoginStartsAtLiveTv()
    {
        // Clearing the cache forgot the login of this session: remember one again.
        await(CredentialStore().save(TavixCredentials(QStringLiteral("demo"), QStringLiteral("pw"))));
        // Relies on the earlier tests having left the shell on Settings, so that area 0 after the
        // new login is a real change.
        QCOMPARE(item("areas")->property("currentIndex").toInt(), 3);
        item("logoutButton")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item("loginScreen"));
        QTRY_VERIFY(!item("shellScreen"));
        QCOMPARE(item("navigationStack")->property("depth").toInt(), 1);
        QTest::qWait(100); // the remembered login, if any were left, would be read by now
        QCOMPARE(item("usernameField")->property("text").toString(), QString());
        QCOMPARE(item("passwordField")->property("text").toString(), QString());
        logIn();
        QCOMPARE(item("areas")->property("currentIndex").toInt(), 0);
        QCOMPARE(find(item("moviesArea"), QStringLiteral("catalogSearch"))->property("text").toString(),
                 QString());
    }

    // A shell reads the stored language again: the labels show what Settings held until the
    // answer comes, then the stored one; a language chosen later relabels at once.
    void shellLabelsFollowTheStoredLanguage()
    {
        // Memory and storage are made to differ: Settings holds "en", then "de" is written through
        // AppSettings behind its back. Only a fresh read by the new shell state can bring "de" in.
        Settings *settings = Settings::instance();
        settings->chooseLanguage(QStringLiteral("en"));
        QTRY_COMPARE(settings->language(), QStringLiteral("en"));
        await(AppSettings().setLanguage(QStringLiteral("de")));
        Texts *texts = Texts::instance();
        QSignalSpy relabelled(texts, &Texts::changed);
        ShellScreenState shell;
        // Checked before the event loop runs again, so the stored language cannot have arrived
        // yet.
        QCOMPARE(texts->live(), QStringLiteral("Live TV"));
        QTRY_COMPARE(texts->live(), QStringLiteral("Live-TV"));
        QCOMPARE(texts->movies(), QStringLiteral("Filme"));
        settings->chooseLanguage(QStringLiteral("bs"));
        QTRY_COMPARE(texts->series(), QStringLiteral("Serije"));
        // One change for "en" to "de" and one for "de" to "bs"; the spy was made after the switch
        // to "en".
        QCOMPARE(relabelled.count(), 2);
        QVERIFY(!ShellScreenState::railExtended(1049));
        QVERIFY(ShellScreenState::railExtended(1050));
    }

    // Each screen's name leads to a view the module really holds: a wrong entry in the screens'
    // table would otherwise show an empty page.
    void everyScreenNameLeadsToItsView_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"LoginScreen", "ShellScreen", "PlayerScreen", "LiveTvScreen",
                                   "SettingsScreen", "CatalogScreen", "SeriesDetailsScreen"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }

    void everyScreenNameLeadsToItsView()
    {
        QFETCH(QString, screen);
        const QUrl url(Navigator::screenUrl(screen));
        QCOMPARE(url.scheme(), QStringLiteral("qrc"));
        QCOMPARE(url.fileName(), screen + QStringLiteral(".qml"));
        // A ":" in front of the path of a qrc URL gives the name under which QFile opens the
        // resource. An unregistered name has an empty URL and already fails at the scheme.
        QVERIFY2(QFile::exists(QLatin1Char(':') + url.path()), qPrintable(url.toString()));
    }

    // A name nobody registered is an error in the log, and the stack is left as it is.
    void unknownScreenIsAnErrorAndChangesNothing()
    {
        Navigator *navigator = Navigator::instance();
        QSignalSpy pushed(navigator, &Navigator::pushRequested);
        QSignalSpy replacedTop(navigator, &Navigator::replaceTopRequested);
        QSignalSpy replacedAll(navigator, &Navigator::replaceAllRequested);
        const QRegularExpression error(QStringLiteral("no screen is registered as \"NoSuchScreen\""));
        // One message for each of the four calls below: screenUrl, push, replaceTop and
        // replaceAll. An expected message that never comes fails the test, so each call has to
        // report the error.
        for (int i = 0; i < 4; ++i)
            QTest::ignoreMessage(QtCriticalMsg, error);
        QVERIFY(Navigator::screenUrl(QStringLiteral("NoSuchScreen")).isEmpty());
        // Nothing was pushed, so nothing will close it: whoever awaits it is not left waiting.
        QVERIFY(navigator->push(QStringLiteral("NoSuchScreen")).isFinished());
        navigator->replaceTop(QStringLiteral("NoSuchScreen"));
        navigator->replaceAll(QStringLiteral("NoSuchScreen"));
        QCOMPARE(pushed.count() + replacedTop.count() + replacedAll.count(), 0);
        QVERIFY(item("navigationStack"));
    }

    // The engine goes first, while the store and the server its views may use still exist. The
    // store and the base URL are global to the process and are put back last.
    void cleanupTestCase()
    {
        delete engine;
        setDefaultSecretStore(nullptr);
        setPanelBaseUrl(QString());
    }
};

QTEST_MAIN(TestViews)
#include "test_views.moc"
