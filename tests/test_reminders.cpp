#include "screens/common/area_context.h"
#include "screens/shell/reminder_offer.h"
#include "services/damaged_copy.h"
#include "services/reminders.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tavix;

namespace {

// The desktop's notification service as a stand-in on the test's private session bus, on a
// connection of its own: records every Notify.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call
    {
        QString appName;
        QString summary;
        QString body;
        int timeout;
    };
    QList<Call> calls;

public slots:
    uint Notify(const QString &appName, uint, const QString &, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &, int timeout)
    {
        calls.append({appName, summary, body, timeout});
        return uint(calls.size());
    }
    QStringList GetCapabilities() { return {QStringLiteral("body"), QStringLiteral("body-markup")}; }
};

const QString service = QStringLiteral("org.freedesktop.Notifications");

} // namespace

// Reminders: kept per subscriber across restarts, due at their start by the wall clock, told to
// the desktop and offered in the window.
class TestReminders : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    qint64 now = 1'000'000;

    std::unique_ptr<Reminders> make(const QString &subscriber)
    {
        auto r = std::make_unique<Reminders>();
        r->setFolder(folder->path());
        r->setClock([this] { return now; });
        r->setSubscriber(subscriber);
        return r;
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        now = 1'000'000;
    }

    void keptAcrossARestartPerSubscriber()
    {
        {
            auto anna = make(QStringLiteral("anna"));
            anna->toggle("7", "Kino", "Film", now + 3600, now + 7200);
            anna->toggle("2", "Sport", "Utakmica", now + 600, now + 1800);
            anna->toggle("9", "Vijesti", "Dnevnik", now + 60, now + 120);
            anna->toggle("9", "Vijesti", "Dnevnik", now + 60, now + 120); // off again
            // Already begun: nothing to remind of.
            anna->toggle("3", "Arhiv", "Started", now - 60, now + 60);
            QVERIFY(!anna->isSet("3", now - 60));
            QVERIFY(anna->problem().isEmpty());
        }
        auto again = make(QStringLiteral("anna"));
        const QList<Reminder> kept = again->all();
        QCOMPARE(kept.size(), 2);
        // By start, every member as it was set.
        QCOMPARE(kept[0], (Reminder{"2", "Sport", "Utakmica", now + 600, now + 1800}));
        QCOMPARE(kept[1], (Reminder{"7", "Kino", "Film", now + 3600, now + 7200}));
        QVERIFY(again->isSet("7", now + 3600));
        QVERIFY(!again->isSet("7", now + 3601));

        // Another subscriber on the same machine sees none of them, and anna's stay.
        again->setSubscriber(QStringLiteral("boris"));
        QVERIFY(again->all().isEmpty());
        QVERIFY(!again->isSet("7", now + 3600));
        again->setSubscriber(QStringLiteral("anna"));
        QCOMPARE(again->all().size(), 2);
        // Logged out: none, and nothing can be set.
        again->setSubscriber(QString());
        again->toggle("7", "Kino", "Other", now + 10, now + 20);
        QVERIFY(again->all().isEmpty());
        QCOMPARE(make(QStringLiteral("anna"))->all().size(), 2);
    }

    // At its start by the clock a reminder is due once and goes; one whose programme ended
    // unseen (the program closed, the machine asleep) goes without a word.
    void dueAtStartByTheWallClock()
    {
        auto r = make(QStringLiteral("anna"));
        QSignalSpy due(r.get(), &Reminders::due);
        r->toggle("2", "Sport", "Utakmica", now + 600, now + 1800);
        r->toggle("7", "Kino", "Film", now + 3600, now + 7200);
        r->toggle("8", "Kino 2", "Drugi film", now + 3600, now + 7200);

        now += 599;
        r->check();
        QCOMPARE(due.size(), 0);
        now += 1;
        r->check();
        QCOMPARE(due.size(), 1);
        QCOMPARE(due[0][0].value<Reminder>().title, QStringLiteral("Utakmica"));
        QVERIFY(!r->isSet("2", now));
        r->check();
        QCOMPARE(due.size(), 1);

        // Woken after both later starts, one of them over by now: only the one still on.
        r->toggle("9", "Vijesti", "Kratko", now + 100, now + 200);
        now += 3600;
        r->check();
        QCOMPARE(due.size(), 3);
        QCOMPARE(due[1][0].value<Reminder>().streamId, QStringLiteral("7"));
        QCOMPARE(due[2][0].value<Reminder>().streamId, QStringLiteral("8"));
        QVERIFY(r->all().isEmpty());
        QVERIFY(make(QStringLiteral("anna"))->all().isEmpty());
    }

    // The timer wakes for the next start by itself.
    void theTimerWakesForTheNextStart()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        const qint64 base = now;
        auto r = make(QStringLiteral("anna"));
        r->setClock([&] { return base + elapsed.elapsed() / 1000; });
        QSignalSpy due(r.get(), &Reminders::due);
        r->toggle("2", "Sport", "Utakmica", base + 1, base + 600);
        QTRY_COMPARE_WITH_TIMEOUT(due.size(), 1, 4000);
        QVERIFY(elapsed.elapsed() >= 1000);
    }

    // Past ones are dropped when read; one on air when read is due at once.
    void readingDropsWhatIsOver()
    {
        {
            auto r = make(QStringLiteral("anna"));
            r->toggle("1", "A", "Over", now + 10, now + 20);
            r->toggle("2", "B", "On air", now + 10, now + 1000);
            r->toggle("3", "C", "To come", now + 2000, now + 3000);
        }
        now += 100;
        Reminders r;
        r.setFolder(folder->path());
        r.setClock([this] { return now; });
        QSignalSpy due(&r, &Reminders::due);
        r.setSubscriber(QStringLiteral("anna"));
        // Dropped at once; due only once whoever shows it can have heard of the subscriber.
        QCOMPARE(r.all().size(), 2);
        QCOMPARE(due.size(), 0);
        QTRY_COMPARE(due.size(), 1);
        QCOMPARE(due[0][0].value<Reminder>().title, QStringLiteral("On air"));
        QCOMPARE(r.all().size(), 1);
        QCOMPARE(r.all()[0].title, QStringLiteral("To come"));
    }

    // A damaged file is set aside beside it and the subscriber starts with none; odd entries of
    // a sound file are left out alone.
    void aDamagedFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("setAside");
        QTest::addColumn<int>("kept");
        QTest::newRow("not JSON") << QByteArray("\x00\x01{garbage") << true << 0;
        QTest::newRow("cut short") << QByteArray(R"({"version":1,"reminders":[{"streamId":"1")") << true << 0;
        QTest::newRow("another version") << QByteArray(R"({"version":2,"reminders":[]})") << true << 0;
        QTest::newRow("an array") << QByteArray("[]") << true << 0;
        QTest::newRow("one odd entry")
            << QByteArray(R"({"version":1,"reminders":[{"streamId":"1","title":"ok","start":2000000,"stop":2000100},)"
                          R"({"streamId":"","start":2000000,"stop":1},{"streamId":"2","start":"soon","stop":1},)"
                          R"({"streamId":"3","start":2000000.5,"stop":2000100},7]})")
            << false << 1;
    }

    void aDamagedFileIsSetAside()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, setAside);
        QFETCH(int, kept);
        Reminders probe;
        probe.setFolder(folder->path());
        const QString path = probe.filePath(QStringLiteral("anna"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();

        auto r = make(QStringLiteral("anna"));
        QCOMPARE(r->all().size(), kept);
        QCOMPARE(!r->problem().isEmpty(), setAside);
        const QStringList aside = QDir(folder->path()).entryList({QStringLiteral("anna.json.damaged-*")});
        QCOMPARE(aside.size(), setAside ? 1 : 0);
        if (setAside) {
            QFile copy(QDir(folder->path()).filePath(aside[0]));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), contents);
            // A fresh start, kept again.
            r->toggle("5", "E", "New", now + 10, now + 20);
            QCOMPARE(make(QStringLiteral("anna"))->all().size(), 1);
        }
    }

    // The desktop hears of it: app name, the title as the summary (plain text there), and a
    // body in which the channel's markup is escaped. Without the service only the window says it.
    void theDesktopIsNotified()
    {
        QDBusConnection desktop =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notifications"));
        if (!desktop.isConnected())
            QSKIP("no session bus");
        auto r = make(QStringLiteral("anna"));
        QSignalSpy due(r.get(), &Reminders::due);
        r->toggle("2", "Sport", "Nothing listens", now + 1, now + 100);
        now += 1;
        r->check(); // nobody owns the name yet: nothing fails
        QCOMPARE(due.size(), 1);

        FakeNotifications fake;
        QVERIFY(desktop.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(desktop.registerService(service));
        const auto cleanup = qScopeGuard([&] {
            desktop.unregisterService(service);
            desktop.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
            QDBusConnection::disconnectFromBus(QStringLiteral("notifications"));
        });

        r->toggle("4", "<b>Sport & Co</b>", "<i>Derby</i> & more", now + 10, now + 100);
        now += 10;
        r->check();
        QTRY_COMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.calls[0].appName, QStringLiteral("TAVIX"));
        QCOMPARE(fake.calls[0].summary, QStringLiteral("<i>Derby</i> & more"));
        QCOMPARE(fake.calls[0].body,
                 QStringLiteral("Starts now on &lt;b&gt;Sport &amp; Co&lt;/b&gt;"));
        QCOMPARE(fake.calls[0].timeout, -1);
    }

    // The window's offer: the first due reminder, the next behind it; Watch opens the channel's
    // record from the loaded list, as the one search does.
    void theWindowOffersToWatch()
    {
        AreaContext context(nullptr);
        context.reminders()->setFolder(folder->path());
        context.reminders()->setClock([this] { return now; });
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("anna"), QStringLiteral("pw")), PanelValue()));
        auto channels = std::make_shared<PanelRecords>(
            PanelRecords{parseJson(R"({"stream_id":2,"name":"Sport"})"),
                         parseJson(R"({"stream_id":"7","name":"Kino"})")});
        context.setLoaded(FavoriteKind::Live, {channels, {}});

        ReminderOffer offer;
        offer.setContext(&context);
        QSignalSpy opened(&context, &AreaContext::openAsked);
        QVERIFY(!offer.shown());
        context.reminders()->toggle("7", "Kino", "<b>Film</b>", now + 5, now + 100);
        context.reminders()->toggle("9", "Gone", "Nowhere", now + 5, now + 100);
        now += 5;
        context.reminders()->check();
        QVERIFY(offer.shown());
        QCOMPARE(offer.text(), QStringLiteral("<b>Film</b> starts now on Kino"));
        offer.watch();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].value<FavoriteKind>(), FavoriteKind::Live);
        QCOMPARE(opened[0][1].value<PanelRecord>().member("name").textForm(), QStringLiteral("Kino"));
        // The next one; its channel is not among those loaded, so Watch opens nothing.
        QVERIFY(offer.shown());
        QCOMPARE(offer.text(), QStringLiteral("Nowhere starts now on Gone"));
        offer.watch();
        QCOMPARE(opened.size(), 1);
        QVERIFY(!offer.shown());

        context.reminders()->toggle("2", "Sport", "Derby", now + 5, now + 100);
        now += 5;
        context.reminders()->check();
        QVERIFY(offer.shown());
        offer.dismiss();
        QVERIFY(!offer.shown());
        QCOMPARE(opened.size(), 1);

        // One offered when another subscriber logs in is not theirs.
        context.reminders()->toggle("2", "Sport", "Later", now + 5, now + 100);
        now += 5;
        context.reminders()->check();
        QVERIFY(offer.shown());
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("boris"), QStringLiteral("pw")), PanelValue()));
        QVERIFY(!offer.shown());
    }
};

QTEST_MAIN(TestReminders)
#include "test_reminders.moc"
