/*
 * Starts the program inside the test process and checks what happens in which order: the media
 * engine opens on a worker, services register one by one, the first window appears, and the media
 * controls join the bus after its first frame. Running without OpenGL is tried in a separate
 * process, and the theme's colours are checked by themselves. The engine's state belongs to the
 * process and not to a test, so the test that expects it unopened comes first.
 */
#include "app/app.h"
#include "player/media_engine.h"
#include "ui/theme.h"

#include <QDBusConnection>
#include <QDebug>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <stdexcept>

using namespace tavix;

class TestAppStart : public QObject
{
    Q_OBJECT

private slots:
    // A login starts opening libmpv on a worker: it gets ready with no player asking, and the
    // first player's call then finds the outcome; calls after the first change nothing.
    void mediaEngineOpensOnAWorkerOnce()
    {
        // Holds as long as nothing earlier in this process has called prepare(), so this test has
        // to stay ahead of those that start the program.
        QVERIFY(!MediaEngine::isReady());
        MediaEngine::prepare();
        QTRY_VERIFY_WITH_TIMEOUT(MediaEngine::isReady(), 30000);
        // initialise() returns an error text if there is one, so no value means the engine opened.
        QVERIFY(!MediaEngine::initialise().has_value());
        MediaEngine::prepare();
        QVERIFY(!MediaEngine::initialise().has_value());
        QVERIFY(MediaEngine::isReady());
    }

    // Each registration by itself: a failure is one line naming the service and its error, and
    // the next one still runs.
    void failedRegistrationIsReportedAndTheNextOneRuns()
    {
        QStringList ran;
        QStringList lines;
        // Builds a service that notes its name when run and then returns the given error. The one
        // named "throws" raises an exception instead, so its nullopt is not reached and the "no
        // bus" in the expected line comes from the exception.
        auto service = [&ran](const char *name, std::optional<QString> error) {
            return NativeService{name, [&ran, name, error] {
                                     ran.append(QLatin1String(name));
                                     if (QLatin1String(name) == QLatin1String("throws"))
                                         throw std::runtime_error("no bus");
                                     return error;
                                 }};
        };
        const int failed = registerServices(
            {service("first", std::nullopt), service("second", QStringLiteral("it broke")),
             service("throws", std::nullopt), service("last", std::nullopt)},
            [&lines](const QString &line) { lines.append(line); });
        // A returned error and an exception count alike: "second" and "throws" make 2 of the 4.
        QCOMPARE(failed, 2);
        QCOMPARE(ran, QStringList({"first", "second", "throws", "last"}));
        QCOMPARE(lines, QStringList({"tavix: could not register the second: it broke",
                                     "tavix: could not register the throws: no bus"}));
    }

    void showsTheThemedWindowWithTheFirstScreen()
    {
        registerNativeServices();
        QQmlApplicationEngine engine;
        QVERIFY(tavixMain(engine));
        // With no root object value(0) is null, the cast stays null and the check below fails
        // cleanly.
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("TAVIX IPTV Player"));
        QCOMPARE(window->color(), QColor(0xFF030C1C));
        auto *stack = window->findChild<QQuickItem *>("navigationStack");
        QVERIFY(stack);
        // The stack is filled on a later turn, so its depth and the login screen are polled for.
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QTRY_VERIFY(window->findChild<QQuickItem *>("loginScreen"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    }

    // The media controls, which the first frame does not need, take their name on the bus only
    // once the window has drawn it.
    void mediaControlsRegisterAfterTheFirstFrame()
    {
        const auto ours = [] {
            const QStringList names = QDBusConnection::sessionBus().interface()->registeredServiceNames();
            return std::count_if(names.begin(), names.end(), [](const QString &name) {
                return name.startsWith(QLatin1String("org.mpris.MediaPlayer2.tavix_player"));
            });
        };
        // The count covers the whole session bus, so a player of this name already running there
        // would fail the test.
        QCOMPARE(ours(), 0);
        registerNativeServices();
        QQmlApplicationEngine engine;
        QVERIFY(tavixMain(engine));
        // Checked before the test lets events run again. The polling below then runs the event
        // loop, in which the window can draw.
        QCOMPARE(ours(), 0);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        QTRY_COMPARE_WITH_TIMEOUT(ours(), 1, 10000);
    }

    // Without OpenGL the program says why, and draws its window in software all the same.
    void withoutOpenGlTheWindowIsDrawnInSoftware()
    {
        // A process of its own is needed because Qt picks its platform and OpenGL integration from
        // the environment at startup.
        QProcess player;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
        // Switches on the scene graph's log, where the word "software" is looked for. Qt logs to
        // standard error, hence the merged channels.
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.general=true"));
        player.setProcessEnvironment(env);
        player.setProcessChannelMode(QProcess::MergedChannels);
        QString output;
        connect(&player, &QProcess::readyRead, this, [&] { output += QString::fromLocal8Bit(player.readAll()); });
        player.start(QStringLiteral(TAVIX_PLAYER), {});
        QVERIFY(player.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(output.contains(QLatin1String("software")) &&
                                     output.contains(QLatin1String("could not register the video output: no OpenGL")),
                                  qPrintable(output), 20000);
        // Having printed both lines is not enough: the program must still be running a second
        // later. If it is not, its output is logged before the check fails.
        QTest::qWait(1000);
        if (player.state() != QProcess::Running)
            qWarning().noquote() << output;
        QCOMPARE(player.state(), QProcess::Running);
        player.terminate();
        QVERIFY(player.waitForFinished(10000));
    }

    void themeDerivesADarkScheme()
    {
        Theme theme;
        QCOMPARE(theme.surface(), QColor(0xFF0B1728));
        // Dark scheme: light accents on dark containers.
        QVERIFY(theme.primary().lightnessF() > theme.primaryContainer().lightnessF());
        QVERIFY(theme.onSurface().lightnessF() > 0.8);
        // Hue runs from 0 to 1 here, so the bounds are 162 and 216 degrees, with pure cyan at 180.
        QVERIFY(theme.primary().hueF() > 0.45 && theme.primary().hueF() < 0.6); // cyan family
    }
};

// A GUI application is needed, since these tests open real windows.
QTEST_MAIN(TestAppStart)
#include "test_app_start.moc"
