#include "await.h"
#include "busy_workers.h"
#include "full_disk.h"
#include "memory_secret_store.h"
#include "temporary_config.h"
#include "screens/settings/settings_screen.h"
#include "services/app_settings.h"
#include "services/credential_store.h"
#include "services/favorite_store.h"
#include "services/parental_lock.h"
#include "services/playback_history.h"
#include "services/guide_service.h"
#include "services/poster_cache.h"
#include "services/preference_store.h"
#include "services/texts.h"
#include "ui/navigator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

using namespace tavix;
using namespace tavix::test;

// The Settings area's rules against a real preference file in a temporary folder and a
// keyring in memory.
class TestSettingsScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    std::shared_ptr<MemorySecretStore> secrets;
    QTemporaryDir cacheHome;

    static inline const QStringList flags = {"autoplay", "resume", "hardware", "subtitles", "clock"};

    // A screen as the shell creates it, with its flags loaded.
    std::unique_ptr<SettingsScreenState> loadedScreen()
    {
        auto screen = std::make_unique<SettingsScreenState>();
        screen->load();
        QTest::qWait(50); // the reads answer on later turns, with or without a change
        return screen;
    }

    static std::optional<bool> stored(const QString &flag)
    {
        return await(PreferenceStore().readBool(AppSettings::flagKey(flag)));
    }

    void rememberLogin() { await(CredentialStore().save(TavixCredentials("demo", "pw"))); }

private slots:
    void initTestCase()
    {
        // The image cache lives under the user's cache folder: keep it in a folder of ours.
        QVERIFY(cacheHome.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    }

    void init()
    {
        config = std::make_unique<TemporaryConfig>();
        secrets = std::make_shared<MemorySecretStore>();
        setDefaultSecretStore(secrets);
        // Settings outlives each test: read the fresh, empty store into it.
        Settings::instance()->load();
        QTest::qWait(50); // the reads answer on later turns
        QCOMPARE(Settings::instance()->language(), AppSettings::defaultLanguage);
        for (int row = 0; row < settingsFlagCount; ++row)
            QVERIFY(Settings::instance()->flag(row));
    }

    void cleanup()
    {
        setDefaultSecretStore(nullptr);
        config.reset();
    }

    void emptyStoreShowsEverySwitchOn()
    {
        auto screen = std::make_unique<SettingsScreenState>();
        for (const QString &flag : flags)
            QVERIFY(screen->flag(flag)); // before the load
        screen->load();
        QTest::qWait(50);
        for (const QString &flag : flags) {
            QVERIFY2(screen->flag(flag), qPrintable(flag));
            QVERIFY(!stored(flag)); // showing is not storing
        }
        QCOMPARE(screen->switches()->rowCount(), 5);
        QCOMPARE(screen->languageIndex(), 0);
    }

    void switchedFlagIsStoredAndShownByTheNextScreen_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < flags.size(); ++row)
            QTest::newRow(qPrintable(flags[row])) << row;
    }

    void switchedFlagIsStoredAndShownByTheNextScreen()
    {
        QFETCH(int, row);
        auto screen = loadedScreen();
        QSignalSpy shown(screen->switches(), &QAbstractItemModel::dataChanged);
        screen->setFlag(row, false);
        // Shown at once, before the store has answered.
        QCOMPARE(shown.size(), 1);
        QVERIFY(!screen->flag(flags[row]));
        QCOMPARE(screen->switches()->data(screen->switches()->index(row), SettingsSwitchModel::OnRole),
                 QVariant(false));
        QTRY_COMPARE(stored(flags[row]), std::optional(false));

        config->startLaterRun();
        auto next = loadedScreen();
        for (int i = 0; i < flags.size(); ++i)
            QCOMPARE(next->flag(flags[i]), i != row);
    }

    void quickSwitchesAreStoredInTheOrderMade()
    {
        auto screen = loadedScreen();
        for (bool on : {false, true, false, true, false})
            screen->setFlag(4, on); // nothing awaited in between
        QTRY_COMPARE(stored(QStringLiteral("clock")), std::optional(false));
        QTest::qWait(50);
        QCOMPARE(stored(QStringLiteral("clock")), std::optional(false));
        QVERIFY(!screen->flag(QStringLiteral("clock")));
    }

    void switchBeforeTheLoadAnswersKeepsTheUsersPosition()
    {
        await(AppSettings().setBoolean(QStringLiteral("resume"), false));
        auto screen = std::make_unique<SettingsScreenState>();
        screen->load();
        screen->setFlag(0, false); // autoplay, while the reads are out
        QTRY_VERIFY(!screen->flag(QStringLiteral("resume")));
        QVERIFY(!screen->flag(QStringLiteral("autoplay")));
        QTRY_COMPARE(stored(QStringLiteral("autoplay")), std::optional(false));
    }

    void choosingALanguageStoresItThenRelabels()
    {
        auto screen = loadedScreen();
        Texts *texts = Texts::instance();
        QSignalSpy chosen(Settings::instance(), &Settings::languageChanged);
        QSignalSpy relabelled(texts, &Texts::changed);
        QSignalSpy chooserMoved(screen.get(), &SettingsScreenState::languageChanged);
        SettingsSwitchModel *switches = screen->switches();
        QSignalSpy rowsRelabelled(switches, &QAbstractItemModel::dataChanged);
        const auto title = [switches](int row) {
            return switches->data(switches->index(row), SettingsSwitchModel::TitleRole).toString();
        };
        QCOMPARE(title(0), QStringLiteral("Autoplay preview"));

        screen->chooseLanguage(-1); // the chooser delivered nothing
        screen->chooseLanguage(5);
        QTest::qWait(50);
        QCOMPARE(chosen.size(), 0);
        QVERIFY(!await(PreferenceStore().readText(AppSettings::languageKey)));

        screen->chooseLanguage(SettingsScreenState::languageNames().indexOf("Deutsch"));
        // Taken up only once stored.
        QCOMPARE(chosen.size(), 0);
        QTRY_COMPARE(chosen.size(), 1);
        QCOMPARE(Settings::instance()->language(), QStringLiteral("de"));
        QCOMPARE(await(AppSettings().language()), QStringLiteral("de"));
        QCOMPARE(relabelled.size(), 1);
        QCOMPARE(texts->code(), QStringLiteral("de"));
        QCOMPARE(texts->settings(), QStringLiteral("Einstellungen"));
        QCOMPARE(texts->logout(), QStringLiteral("Abmelden"));
        // The switches' rows are announced again, now in German.
        QCOMPARE(rowsRelabelled.size(), 1);
        QCOMPARE(rowsRelabelled.at(0).at(1).toModelIndex().row(), settingsFlagCount - 1);
        QCOMPARE(title(0), QStringLiteral("Vorschau automatisch abspielen"));
        QCOMPARE(switches->data(switches->index(4), SettingsSwitchModel::SubtitleRole).toString(),
                 QStringLiteral("Die aktuelle Uhrzeit während der Wiedergabe einblenden"));
        // The chooser shows the stored language.
        QCOMPARE(chooserMoved.size(), 1);
        QCOMPARE(screen->languageIndex(), 2);
        await(AppSettings().setLanguage(QStringLiteral("fr")));
        screen->load();
        QTRY_COMPARE(screen->languageIndex(), -1);
        QCOMPARE(texts->settings(), QStringLiteral("Settings"));
    }

    void failedLanguageWriteChangesNothing()
    {
        auto screen = loadedScreen();
        config->makeUnreachable();
        QSignalSpy chosen(Settings::instance(), &Settings::languageChanged);
        screen->chooseLanguage(2);
        QTest::qWait(50);
        QCOMPARE(chosen.size(), 0);
        QCOMPARE(screen->languageIndex(), 0);
    }

    void clearCacheKeepsOnlyTheLanguage()
    {
        await(AppSettings().setLanguage(QStringLiteral("it")));
        await(FavoriteStore().toggle(QStringLiteral("live:7")));
        rememberLogin();
        QDir().mkpath(posterCacheFolder());
        QFile poster(posterCacheFolder() + QStringLiteral("/poster.jpg"));
        QVERIFY(poster.open(QIODevice::WriteOnly));
        poster.close();
        QDir().mkpath(guideCacheFolder());
        QFile guide(guideCacheFolder() + QStringLiteral("/kept.guide"));
        QVERIFY(guide.open(QIODevice::WriteOnly));
        guide.close();
        await(PlaybackHistory::instance()->record({"movie:1", 100, 3600, "Film", "", "mp4"}));

        auto screen = loadedScreen();
        screen->setFlag(1, false);
        QTRY_COMPARE(stored(QStringLiteral("resume")), std::optional(false));

        screen->clearCache();
        QCOMPARE(screen->message(), QString());
        // It says what went, in the stored language, which the screen's load put in force.
        const QString cleared = QStringLiteral("Cache locale svuotata: rimossi accesso, preferiti, "
                                               "interruttori, immagini e cronologia di riproduzione");
        QTRY_COMPARE(screen->message(), cleared);

        QCOMPARE(await(AppSettings().language()), QStringLiteral("it"));
        QVERIFY(await(FavoriteStore().read()).isEmpty());
        QVERIFY(!await(CredentialStore().read()));
        QVERIFY(secrets->entries.isEmpty());
        QVERIFY(!QFile::exists(poster.fileName()));
        QVERIFY(!QFile::exists(guide.fileName()));
        QVERIFY(!await(PlaybackHistory::instance()->position("movie:1")));
        for (const QString &flag : flags)
            QVERIFY(!stored(flag));
        // The switches are not read again: resume still shows off.
        QVERIFY(!screen->flag(QStringLiteral("resume")));
        QVERIFY(screen->flag(QStringLiteral("autoplay")));

        // The message stays for its four seconds, then goes.
        QTest::qWait(SettingsScreenState::messageMs - 700);
        QCOMPARE(screen->message(), cleared);
        QTRY_COMPARE_WITH_TIMEOUT(screen->message(), QString(), 3000);
    }

    // The store is emptied in the same write that keeps the language and the keyring entries
    // still to delete. A disk that takes small files but not that one (the noted user name is
    // long) then loses neither: the action stops with everything as it was. Done as several
    // writes, emptying and the language went through and the note was lost.
    void clearCacheOnAFullDiskKeepsTheLanguageAndTheNotedEntries()
    {
        const QString user(400, u'u');
        await(AppSettings().setLanguage(QStringLiteral("it")));
        await(FavoriteStore().toggle(QStringLiteral("live:7")));
        await(CredentialStore().save(TavixCredentials(user, "pw")));
        secrets->refuseRemove = true;
        QVERIFY(failureOf(CredentialStore().clear())); // the entry stays noted
        const auto noted = [] {
            return await(PreferenceStore().readTextList(CredentialStore::leftoverUsersKey));
        };
        QCOMPARE(noted(), std::optional(QStringList{user}));

        auto screen = loadedScreen();
        {
            const FullDisk full(200); // room for the lock file and the language alone
            screen->clearCache();
            QTest::qWait(200);
        }
        QCOMPARE(screen->message(), QString());
        QCOMPARE(await(AppSettings().language()), QStringLiteral("it"));
        QCOMPARE(noted(), std::optional(QStringList{user}));
        QCOMPARE(await(FavoriteStore().read()).size(), 1);

        // With room again the same action goes through; a later run reads both.
        screen->clearCache();
        QTRY_VERIFY(!screen->message().isEmpty());
        config->startLaterRun();
        QCOMPARE(await(AppSettings().language()), QStringLiteral("it"));
        QCOMPARE(noted(), std::optional(QStringList{user}));
        QVERIFY(await(FavoriteStore().read()).isEmpty());
    }

    // The image files are deleted on a worker: the folder is empty as soon as the store is,
    // and the message waits for the files moved aside to be gone.
    void clearCacheDeletesTheImagesOnAWorker()
    {
        const QString cacheRoot = QFileInfo(posterCacheFolder()).absolutePath();
        const auto filesUnder = [](const QString &folder) {
            QStringList files;
            QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
            return files;
        };
        QDir().mkpath(posterCacheFolder() + QStringLiteral("/data8/a"));
        for (int i = 0; i < 20; ++i) {
            QFile poster(posterCacheFolder() + QStringLiteral("/data8/a/%1.d").arg(i));
            QVERIFY(poster.open(QIODevice::WriteOnly));
        }

        test::BusyWorkers workers;
        QVERIFY(workers.holding());

        auto screen = loadedScreen();
        screen->clearCache();
        QTRY_VERIFY(filesUnder(posterCacheFolder()).isEmpty());
        QTest::qWait(100);
        QCOMPARE(filesUnder(cacheRoot).size(), 20); // moved aside, waiting for a worker
        QCOMPARE(screen->message(), QString());

        workers.release();
        QTRY_COMPARE(screen->message(),
                     QStringLiteral("Local cache cleared: login, favourites, switches, images and "
                                    "playback history removed"));
        QVERIFY(filesUnder(cacheRoot).isEmpty());
    }

    void clearCacheWithoutAStoredLanguageLeavesNone()
    {
        await(AppSettings().setBoolean(QStringLiteral("clock"), false));
        auto screen = loadedScreen();
        screen->clearCache();
        QTRY_VERIFY(!screen->message().isEmpty());
        QVERIFY(!await(PreferenceStore().readText(AppSettings::languageKey)));
        QVERIFY(!stored(QStringLiteral("clock")));
    }

    void logoutForgetsTheLoginAndLeavesALoginScreenAlone()
    {
        await(AppSettings().setLanguage(QStringLiteral("bs")));
        await(AppSettings().setBoolean(QStringLiteral("hardware"), false));
        await(FavoriteStore().toggle(QStringLiteral("movie:3")));
        rememberLogin();
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceAllRequested);
        auto screen = loadedScreen();
        screen->logout();
        screen->logout(); // a second press while the first is under way
        QCOMPARE(replaced.size(), 0); // not before the login is forgotten
        QTRY_COMPARE(replaced.size(), 1);
        QCOMPARE(replaced.at(0).at(0).toString(), Navigator::screenUrl("LoginScreen"));
        QVERIFY(!await(CredentialStore().read()));
        // Flags, language and favourites stay.
        QCOMPARE(await(AppSettings().language()), QStringLiteral("bs"));
        QCOMPARE(stored(QStringLiteral("hardware")), std::optional(false));
        QCOMPARE(await(FavoriteStore().read()).size(), 1);
    }

    void failingStoreStopsTheActionAndShowsNothing_data()
    {
        QTest::addColumn<bool>("logout");
        QTest::newRow("logout") << true;
        QTest::newRow("clear local cache") << false;
    }

    void failingStoreStopsTheActionAndShowsNothing()
    {
        QFETCH(bool, logout);
        await(FavoriteStore().toggle(QStringLiteral("series:9")));
        rememberLogin();
        secrets->unavailable = true;
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceAllRequested);
        auto screen = loadedScreen();
        if (logout)
            screen->logout();
        else
            screen->clearCache();
        QTest::qWait(200);
        QCOMPARE(replaced.size(), 0);
        QCOMPARE(screen->message(), QString());
        // Later steps undone: the favourites and the password are still there.
        QCOMPARE(await(FavoriteStore().read()).size(), 1);
        QCOMPARE(secrets->entries.value(QStringLiteral("demo")), QStringLiteral("pw"));

        // Once the keyring is back, the same screen can try again.
        secrets->unavailable = false;
        if (logout) {
            screen->logout();
            QTRY_COMPARE(replaced.size(), 1);
        } else {
            screen->clearCache();
            QTRY_VERIFY(!screen->message().isEmpty());
        }
        QVERIFY(!await(CredentialStore().read()));
        // The retry deleted the password too, though the first try had dropped the user name.
        QVERIFY(secrets->entries.isEmpty());
    }

    // A keyring entry that could not be deleted stays noted through clearing the local data,
    // so it goes once the keyring lets it.
    void clearCacheKeepsAKeptKeyringEntryNoted()
    {
        rememberLogin();
        secrets->refuseRemove = true;
        auto screen = loadedScreen();
        QVERIFY(failureOf(CredentialStore().clear()));
        screen->clearCache();
        QTRY_VERIFY(!screen->message().isEmpty());
        QVERIFY(secrets->entries.contains(QStringLiteral("demo")));

        secrets->refuseRemove = false;
        await(CredentialStore().clear());
        QVERIFY(secrets->entries.isEmpty());
    }

    // The parental PIN: 4 to 8 digits, set once, changed and removed only with the current one,
    // kept per subscriber as a salted hash, so it is in no file of ours (the preference file, the
    // history, the caches); five wrong PINs in a row make it wait 30 s, counted on its clock.
    void thePinIsCheckedKeptAsAHashAndWrongOnesMakeItWait()
    {
        config->coverDesktopFolders();
        qint64 now = 1000000;
        ParentalLock lock;
        lock.setClock([&now] { return now; });
        lock.setSubscriber("sub-a");
        QTRY_VERIFY(lock.loaded());
        QVERIFY(!lock.hasPin());
        for (const char *bad : {"123", "123456789", "12a4", " 1234", "١٢٣٤"})
            QVERIFY2(failureOf(lock.setPin(QString::fromUtf8(bad))), bad);
        QVERIFY(!lock.hasPin());
        await(lock.setPin("20481632"));
        QVERIFY(lock.hasPin());
        QVERIFY(failureOf(lock.setPin("1111")));
        QVERIFY(failureOf(lock.changePin("1111", "2222")));
        await(lock.changePin("20481632", "9753"));

        const auto message = [&lock](const char *pin) {
            const auto failure = failureOf(lock.unlock(QString::fromLatin1(pin)));
            return failure ? failure->message : QString();
        };
        // The wrong change above does not count: the right PIN came after it.
        for (int i = 0; i < ParentalLock::triesBeforeWait - 1; ++i)
            QCOMPARE(message("0000"), QStringLiteral("Wrong PIN."));
        QCOMPARE(message("0000"), QStringLiteral("Too many wrong PINs. Try again in 30 s."));
        QCOMPARE(lock.waitSeconds(), 30);
        // While it waits even the right PIN is not looked at.
        now += 20500;
        QCOMPARE(message("9753"), QStringLiteral("Too many wrong PINs. Try again in 10 s."));
        QVERIFY(!lock.isOpen());
        now += 9500;
        QCOMPARE(lock.waitSeconds(), 0);
        await(lock.unlock("9753"));
        QVERIFY(lock.isOpen());

        // Another subscriber has no PIN, and starts closed and counting afresh.
        ParentalLock other;
        other.setSubscriber("sub-b");
        QTRY_VERIFY(other.loaded());
        QVERIFY(!other.hasPin());
        // A later run keeps the PIN, closed again.
        config->startLaterRun();
        ParentalLock later;
        later.setSubscriber("sub-a");
        QTRY_VERIFY(later.loaded());
        QVERIFY(later.hasPin() && !later.isOpen());
        QVERIFY(failureOf(later.removePin("1234")));
        await(later.removePin("9753"));
        QVERIFY(!later.hasPin());

        for (const char *pin : {"20481632", "9753"})
            QCOMPARE(config->filesContaining(QString::fromLatin1(pin)), QStringList());
    }

    void resultsAfterTheScreenIsGoneAreDropped()
    {
        rememberLogin();
        QSignalSpy replaced(Navigator::instance(), &Navigator::replaceAllRequested);
        auto screen = std::make_unique<SettingsScreenState>();
        screen->load();
        screen->logout();
        screen.reset();
        QTest::qWait(100);
        QCOMPARE(replaced.size(), 0);
        // The store's own work still finished.
        QVERIFY(!await(CredentialStore().read()));
    }
};

QTEST_GUILESS_MAIN(TestSettingsScreen)
#include "test_settings_screen.moc"
