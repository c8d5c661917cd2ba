#include "app/app.h"
#include "player/media_engine.h"
#include "ui/theme.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace tavix;

class TestAppStart : public QObject
{
    Q_OBJECT

private slots:
    void mediaEngineInitialisesOnce()
    {
        QVERIFY(!MediaEngine::initialise().has_value());
        QVERIFY(MediaEngine::isReady());
        QVERIFY(!MediaEngine::initialise().has_value());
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
