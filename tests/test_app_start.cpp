#include "app/app.h"
#include "player/media_engine.h"
#include "ui/theme.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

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
        QVERIFY(!MediaEngine::isReady());
        MediaEngine::prepare();
        QTRY_VERIFY_WITH_TIMEOUT(MediaEngine::isReady(), 30000);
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
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("TAVIX IPTV Player"));
        QCOMPARE(window->color(), QColor(0xFF030C1C));
        auto *stack = window->findChild<QQuickItem *>("navigationStack");
        QVERIFY(stack);
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QTRY_VERIFY(window->findChild<QQuickItem *>("loginScreen"));
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    }

    void themeDerivesADarkScheme()
    {
        Theme theme;
        QCOMPARE(theme.surface(), QColor(0xFF0B1728));
        // Dark scheme: light accents on dark containers.
        QVERIFY(theme.primary().lightnessF() > theme.primaryContainer().lightnessF());
        QVERIFY(theme.onSurface().lightnessF() > 0.8);
        QVERIFY(theme.primary().hueF() > 0.45 && theme.primary().hueF() < 0.6); // cyan family
    }
};

QTEST_MAIN(TestAppStart)
#include "test_app_start.moc"
