#include "app.h"
#include "await.h"
#include "memory_secret_store.h"
#include "panel_server.h"
#include "screens/shell_screen.h"
#include "services/app_settings.h"
#include "services/preference_store.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

using namespace tavix;
using namespace tavix::test;
using tavix::panel::PanelServer;
using tavix::panel::Response;

// The login and shell views in a real window (offscreen): focus, keys, the eye button, the
// replacement by the shell, the rail's two widths, labels in the stored language, and areas
// that keep their state.
class TestViews : public QObject
{
    Q_OBJECT

    PanelServer server;
    QQmlApplicationEngine *engine = nullptr;
    QQuickWindow *window = nullptr;

    QQuickItem *item(const char *name) const
    {
        return window->findChild<QQuickItem *>(QLatin1String(name));
    }

    void click(QQuickItem *target)
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    void logIn()
    {
        QTRY_VERIFY(item("loginScreen"));
        QTRY_VERIFY(item("usernameField") && item("usernameField")->isVisible());
        auto *user = item("usernameField");
        user->forceActiveFocus();
        QTest::keyClicks(window, QStringLiteral("demo"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(item("passwordField")->hasActiveFocus());
        QTest::keyClicks(window, QStringLiteral("pw"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(item("shellScreen"));
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        await(PreferenceStore().removeAll());
        setDefaultSecretStore(std::make_shared<MemorySecretStore>());
        QVERIFY(server.listen());
        server.setHandler([](const panel::Request &) {
            return Response::json(R"({"user_info":{"auth":1}})");
        });
        setPanelBaseUrl(server.baseUrl());
        registerNativeServices();
        engine = new QQmlApplicationEngine(this);
        QVERIFY(tavixMain(*engine));
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().value(0));
        QVERIFY(window);
        window->resize(1280, 800);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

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

    void loginReplacesItselfByTheShell()
    {
        await(AppSettings().setLanguage(QStringLiteral("de")));
        logIn();
        auto *stack = item("navigationStack");
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QTRY_VERIFY(!item("loginScreen"));
        // Live TV first; the stored language relabels the rail once it is read.
        QCOMPARE(item("areas")->property("currentIndex").toInt(), 0);
        QTRY_COMPARE(item("destination0")->findChild<QQuickItem *>("railLabel")->property("text").toString(),
                     QStringLiteral("Live-TV"));
        QCOMPARE(item("destination3")->findChild<QQuickItem *>("railLabel")->property("text").toString(),
                 QStringLiteral("Einstellungen"));
    }

    void railIsCompactBelow1050()
    {
        auto *label = item("destination1")->findChild<QQuickItem *>("railLabel");
        window->resize(1049, 800);
        QTRY_VERIFY(!label->isVisible());
        const qreal compact = item("navigationRail")->width();
        window->resize(1050, 800);
        QTRY_VERIFY(label->isVisible());
        QVERIFY(item("navigationRail")->width() > compact);
    }

    void areasKeepTheirStateWhenSwitching()
    {
        click(item("destination1"));
        QTRY_COMPARE(item("areas")->property("currentIndex").toInt(), 1);
        auto *movies = item("moviesArea");
        auto *search = movies->findChild<QQuickItem *>("areaSearch");
        search->setProperty("text", QStringLiteral("šuma"));
        click(item("destination0"));
        QTRY_COMPARE(item("areas")->property("currentIndex").toInt(), 0);
        click(item("destination1"));
        QTRY_COMPARE(item("areas")->property("currentIndex").toInt(), 1);
        QCOMPARE(item("moviesArea"), movies);
        QCOMPARE(search->property("text").toString(), QStringLiteral("šuma"));
    }

    void logoutGivesAFreshLoginAndTheNextLoginStartsAtLiveTv()
    {
        click(item("railLogout"));
        QTRY_VERIFY(item("loginScreen"));
        QTRY_VERIFY(!item("shellScreen"));
        logIn();
        QCOMPARE(item("areas")->property("currentIndex").toInt(), 0);
        QCOMPARE(item("moviesArea")->findChild<QQuickItem *>("areaSearch")->property("text").toString(),
                 QString());
    }

    void shellLabelsStartInEnglish()
    {
        await(AppSettings().setLanguage(QStringLiteral("de")));
        ShellScreenState shell;
        QCOMPARE(shell.railLabels().value(0), QStringLiteral("Live TV"));
        QTRY_COMPARE(shell.railLabels().value(0), QStringLiteral("Live-TV"));
        QCOMPARE(shell.moviesTitle(), QStringLiteral("Filme"));
        shell.onLanguageChanged(QStringLiteral("bs"));
        QCOMPARE(shell.seriesTitle(), QStringLiteral("Serije"));
        QVERIFY(!ShellScreenState::railExtended(1049));
        QVERIFY(ShellScreenState::railExtended(1050));
    }

    void cleanupTestCase()
    {
        delete engine;
        setDefaultSecretStore(nullptr);
        setPanelBaseUrl(QString());
    }
};

QTEST_MAIN(TestViews)
#include "test_views.moc"
