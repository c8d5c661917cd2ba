/*
 * Checks that preferences survive being written, reloaded and read in a later run, and that bad
 * stored values and failed writes come out as defined results. Two views of one store are played
 * against each other: AppSettings, whose calls answer through futures, and the shared Settings
 * object, which fills itself on later event loop turns after load(). A test usually writes through
 * one view and reads through the other, then calls startLaterRun() and reads again. init() gives
 * each test an empty store and reloads Settings from it, since that object keeps its values
 * between tests. The last test looks up translated texts and needs no store.
 */
#include "services/app_settings.h"
#include "services/texts.h"

#include "await.h"
#include "temporary_config.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

class TestAppSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    // Built once with the test object, before init() has made the first config, and then used with
    // each later one.
    AppSettings settings;

    // The flags that read false, in table order.
    QStringList flagsOff() const
    {
        // The result follows the table and not the order of the writes, so the expected lists in
        // the data rows have to be written in table order as well.
        QStringList off;
        for (const SettingsFlag &flag : settingsFlags)
            if (!await(settings.boolean(QLatin1String(flag.name))))
                off << QLatin1String(flag.name);
        return off;
    }

private slots:
    void init()
    {
        config = std::make_unique<TemporaryConfig>();
        // Settings outlives each test: read the fresh, empty store into it.
        Settings::instance()->load();
        QTest::qWait(50); // the reads answer on later turns
        // A flag left off by an earlier test, as the round trip below does, has to read true again
        // by now. If it does not, QtTest skips the test function instead of running it from a
        // wrong start.
        for (int row = 0; row < settingsFlagCount; ++row)
            QVERIFY(Settings::instance()->flag(row));
    }
    // Dropped here and not left to the next init(): the assignment there would build the new
    // config first and destroy the old one after it.
    void cleanup() { config.reset(); }

    void flagsAndLanguage_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("off");
        QTest::addColumn<QString>("language");

        QTest::newRow("empty store") << QStringList{} << QStringList{} << "en";
        QTest::newRow("one flag off") << QStringList{"clock=false"} << QStringList{"clock"}
                                      << "en";
        // Needs the writes to land in order: hardware goes off, resume goes off, hardware comes
        // back on, which leaves resume alone. If the last write overtook the first, hardware would
        // stay off.
        QTest::newRow("off and on again")
            << QStringList{"hardware=false", "resume=false", "hardware=true"}
            << QStringList{"resume"} << "en";
        QTest::newRow("all off") << QStringList{"autoplay=false", "resume=false",
                                                "hardware=false", "subtitles=false",
                                                "clock=false"}
                                 << QStringList{"autoplay", "resume", "hardware", "subtitles",
                                                "clock"}
                                 << "en";
        QTest::newRow("language chosen") << QStringList{"language=de"} << QStringList{} << "de";
        // The store takes a code it has no texts for. Falling back to English happens later, in
        // tavixText(), which text() checks with the same "fr".
        QTest::newRow("unknown language code kept")
            << QStringList{"language=fr"} << QStringList{} << "fr";
        // Clear local cache: everything goes, then the language is written back.
        QTest::newRow("remove all, language written back")
            << QStringList{"language=de", "clock=false", "removeAll", "language=de"}
            << QStringList{} << "de";
    }

    // Steps are started one after another without waiting, as the Settings screen does; they
    // take effect in that order. The values hold in a later run too.
    void flagsAndLanguage()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, off);
        QFETCH(QString, language);

        // removeAll() goes through this object and the other steps through AppSettings, so the
        // order has to hold across both, not just within one.
        const PreferenceStore preferences;
        QList<QFuture<void>> pending;
        for (const QString &step : std::as_const(steps)) {
            // "language=de" splits into "language" and "de". "removeAll" has no equals sign, so
            // name is the whole step and value is empty.
            const QString name = step.section('=', 0, 0);
            const QString value = step.section('=', 1);
            if (step == "removeAll")
                pending << preferences.removeAll();
            else if (name == "language")
                pending << settings.setLanguage(value);
            else
                pending << settings.setBoolean(name, value == "true");
        }
        // All the futures must have finished before the first read, or a write still on its way
        // could change what is compared.
        for (const auto &future : std::as_const(pending))
            await(future);

        QCOMPARE(flagsOff(), off);
        QCOMPARE(await(settings.language()), language);
        config->startLaterRun();
        QCOMPARE(flagsOff(), off);
        QCOMPARE(await(settings.language()), language);
    }

    // The time-shift buffer as stored: a number in range is taken, anything else reads as the
    // default rather than leaving live TV with no buffer or one that fills the disk.
    void timeShiftBufferAsStored_data()
    {
        // A null string and an empty one are different cases: null writes no key at all, while ""
        // stores an empty text. Both end at the default.
        QTest::addColumn<QString>("stored"); // null: nothing stored
        QTest::addColumn<int>("megabytes");
        const int fallback = Settings::defaultTimeShiftMegabytes;
        QTest::newRow("nothing stored") << QString() << fallback;
        QTest::newRow("a number") << "2048" << 2048;
        QTest::newRow("spaces around it") << " 512 " << 512;
        // Both limits belong to the range, so 64 and 65536 are kept while 63 and 65537 are not. A
        // stored value outside falls back to the default and is not moved to the nearest limit,
        // unlike a value passed to the setter, where 1 becomes 64.
        QTest::newRow("the least") << "64" << 64;
        QTest::newRow("below the least") << "63" << fallback;
        QTest::newRow("the most") << "65536" << 65536;
        QTest::newRow("beyond the most") << "65537" << fallback;
        QTest::newRow("zero") << "0" << fallback;
        QTest::newRow("negative") << "-1024" << fallback;
        QTest::newRow("not a number") << "lots" << fallback;
        QTest::newRow("a fraction") << "1024.5" << fallback;
        QTest::newRow("empty") << "" << fallback;
    }

    void timeShiftBufferAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(int, megabytes);
        // The reading rule is checked by itself first, then once more through the store and
        // load(), so a failure shows which of the two is wrong.
        QCOMPARE(Settings::readTimeShiftMegabytes(stored.isNull() ? std::nullopt
                                                                 : std::optional(stored)),
                 megabytes);
        if (!stored.isNull())
            await(PreferenceStore().writeText(Settings::timeShiftKey, stored));
        Settings::instance()->load();
        QTRY_COMPARE(Settings::instance()->timeShiftMegabytes(), megabytes);
    }

    // A value set is brought into range, announced once and kept for the next run.
    void timeShiftBufferSetIsKept_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("kept");
        QTest::newRow("in range") << 4096 << 4096;
        QTest::newRow("too small") << 1 << 64;
        QTest::newRow("too large") << 1000000 << 65536;
    }

    void timeShiftBufferSetIsKept()
    {
        QFETCH(int, set);
        QFETCH(int, kept);
        Settings *shown = Settings::instance();
        QSignalSpy changed(shown, &Settings::timeShiftMegabytesChanged);
        // The setter works at once for the getter, hence the plain comparison. The write to the
        // store follows later and is polled for below.
        shown->setTimeShiftMegabytes(set);
        QCOMPARE(shown->timeShiftMegabytes(), kept);
        QCOMPARE(changed.size(), 1);
        // The same raw value again must stay silent. For 1000000 this means comparing after the
        // value is brought into range: 65536 equals what is held, whereas 1000000 would look like
        // a change.
        shown->setTimeShiftMegabytes(set);
        QCOMPARE(changed.size(), 1);
        QTRY_COMPARE(await(PreferenceStore().readText(Settings::timeShiftKey)),
                     std::optional(QString::number(kept)));
        config->startLaterRun();
        shown->load();
        // A fixed wait, because the right value is already shown before load() answers. Polling
        // would succeed immediately and miss a wrong value arriving afterwards.
        QTest::qWait(50);
        QCOMPARE(shown->timeShiftMegabytes(), kept);
        // Settings is shared with the tests that follow, so the default is put back.
        shown->setTimeShiftMegabytes(Settings::defaultTimeShiftMegabytes);
    }

    void settingsFlagRoundTripsThroughItsOwnKey_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < settingsFlagCount; ++row)
            QTest::newRow(settingsFlags[row].name) << row;
    }

    // Each row's flag is read from its own key into the property named as the row, announced
    // by that property's signal, and written back to the same key: a property wired to another
    // row's value, signal or key fails here, wherever the row stands in the table.
    void settingsFlagRoundTripsThroughItsOwnKey()
    {
        QFETCH(int, row);
        Settings *shown = Settings::instance();
        const QString name = QLatin1String(settingsFlags[row].name);
        const QMetaObject *meta = shown->metaObject();
        // An unknown name gives index -1 and with it an invalid property, which the next line
        // catches.
        const QMetaProperty property = meta->property(meta->indexOfProperty(settingsFlags[row].name));
        QVERIFY(property.isValid() && property.isWritable() && property.hasNotifySignal());
        QSignalSpy announced(shown, property.notifySignal());
        // init() has checked that all flags are on, so the other rows are expected to be true.
        // Each row is read by number and by property name, which shows up a property tied to a
        // neighbour's value.
        const auto onlyRowIs = [&](bool on) {
            for (int other = 0; other < settingsFlagCount; ++other) {
                const bool expected = other == row ? on : true;
                if (shown->flag(other) != expected
                    || shown->property(settingsFlags[other].name).toBool() != expected)
                    return false;
            }
            return true;
        };

        // Written past Settings, straight to the store, so the change can reach the shown object
        // through load() alone.
        await(settings.setBoolean(name, false));
        shown->load();
        QTRY_VERIFY(onlyRowIs(false));
        QCOMPARE(announced.size(), 1);

        QVERIFY(property.write(shown, true));
        QVERIFY(onlyRowIs(true));
        QCOMPARE(announced.size(), 2);
        QTRY_COMPARE(await(PreferenceStore().readBool(AppSettings::flagKey(name))),
                     std::optional(true));
        // Leaves this flag off in Settings. The next init() reloads it from an empty store.
        QVERIFY(property.write(shown, false));
        QTRY_COMPARE(flagsOff(), QStringList{name});
        config->startLaterRun();
        QCOMPARE(flagsOff(), QStringList{name});
    }

    // The guide time offset: whole hours from -12 to +14, stored as text under its own key and
    // read back on the next run; anything else stored reads as 0, and a value set out of range
    // is held at the nearest end.
    void guideTimeOffset_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("none") << QByteArray() << 0;
        QTest::newRow("+3") << QByteArray("3") << 3;
        QTest::newRow("lowest") << QByteArray("-12") << -12;
        QTest::newRow("highest") << QByteArray("14") << 14;
        QTest::newRow("beyond the lowest") << QByteArray("-13") << 0;
        QTest::newRow("beyond the highest") << QByteArray("15") << 0;
        QTest::newRow("half an hour") << QByteArray("1.5") << 0;
        QTest::newRow("words") << QByteArray("two") << 0;
    }

    void guideTimeOffset()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, read);
        Settings *shown = Settings::instance();
        // Waiting for this "0" to arrive makes sure no write is still pending that could land on
        // top of the raw file written next. It also gives the announcement count below a known
        // start.
        shown->setGuideTimeOffset(0);
        QTRY_COMPARE(await(PreferenceStore().readText(Settings::guideTimeOffsetKey)),
                     std::optional(QStringLiteral("0")));
        // An empty value stands for no key: the file then holds just its section header.
        config->writeRaw(stored.isEmpty() ? QByteArray("[General]\n")
                                          : "[General]\ntavix.guideTimeOffset=" + stored + "\n");
        config->startLaterRun();
        QSignalSpy announced(shown, &Settings::guideTimeOffsetChanged);
        shown->load();
        QTest::qWait(50);
        QCOMPARE(shown->guideTimeOffset(), read);
        // load() announces a change and not a reading: going from 0 to 3 signals once, while a
        // refused "15" reads as 0 and stays silent.
        QCOMPARE(announced.size(), read != 0 ? 1 : 0);

        shown->setGuideTimeOffset(20);
        QCOMPARE(shown->guideTimeOffset(), 14);
        shown->setGuideTimeOffset(-20);
        QCOMPARE(shown->guideTimeOffset(), -12);
        // What is stored is the limited value, -12, and not the -20 that was asked for.
        QTRY_COMPARE(await(PreferenceStore().readText(Settings::guideTimeOffsetKey)),
                     std::optional(QStringLiteral("-12")));
        shown->setGuideTimeOffset(0);
    }

    void storedFlagOfTheWrongTypeFails()
    {
        // Unlike the buffer size and the time offset, a flag that cannot be read as a boolean is
        // an error for the caller and does not turn into a default.
        config->writeRaw("[General]\ntavix.clock=off\n");
        const auto failure = failureOf(settings.boolean("clock"));
        QVERIFY(failure);
        QCOMPARE(failure->kind, "store");
    }

    void failedWriteReachesTheCaller()
    {
        config->makeUnreachable();
        // Had the write succeeded there would be no failure to look at. value_or() then supplies a
        // blank one, so the comparison is made without reading an empty optional.
        QCOMPARE(failureOf(settings.setBoolean("clock", false)).value_or(Failure{}).kind,
                 "store");
        QCOMPARE(failureOf(settings.setLanguage("de")).value_or(Failure{}).kind, "store");
    }

    void text_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("sl favorites") << "sl" << "favorites" << "Priljubljene";
        QTest::newRow("bs account") << "bs" << "account" << QStringLiteral("TAVIX IPTV račun");
        QTest::newRow("sl account, other word order")
            << "sl" << "account" << QStringLiteral("Račun TAVIX IPTV");
        QTest::newRow("bs live") << "bs" << "live" << QStringLiteral("TV uživo");
        QTest::newRow("sl live") << "sl" << "live" << QStringLiteral("TV v živo");
        QTest::newRow("de account") << "de" << "account" << "TAVIX IPTV-Konto";
        QTest::newRow("it logout") << "it" << "logout" << "Esci";
        QTest::newRow("en logout") << "en" << "logout" << "Log out";
        QTest::newRow("de settings") << "de" << "settings" << "Einstellungen";
        QTest::newRow("it live") << "it" << "live" << "TV in diretta";
        QTest::newRow("unknown language gives English") << "fr" << "movies" << "Movies";
        QTest::newRow("language codes are exact") << "DE" << "settings" << "Settings";
        QTest::newRow("empty language") << "" << "language" << "Language";
        // A missing key comes back exactly as it was passed, capitals included, so a gap in the
        // table shows as a readable word.
        QTest::newRow("unknown key gives the key") << "de" << "search" << "search";
        QTest::newRow("unknown both") << "fr" << "Search" << "Search";
    }

    void text()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(tavixText(language, key), expected);
    }
};

// Runs with a core application and no display. The event loop it brings is what lets the waits
// above receive answers.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "test_app_settings.moc"
