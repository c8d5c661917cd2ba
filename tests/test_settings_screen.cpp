#include "await.h"
#include "busy_workers.h"
#include "full_disk.h"
#include "memory_secret_store.h"
#include "temporary_config.h"
#include "panel_server.h"
#include "core/json_reader.h"
#include "screens/settings/diagnostics_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/shell/shell_screen.h"
#include "player/mpv_player.h"
#include "services/account_info.h"
#include "services/translation.h"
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

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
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

    // Everything goes but the language and the parental lock: clearing needs no PIN, so it must
    // not undo the lock.
    void clearCacheKeepsOnlyTheLanguageAndTheParentalLock()
    {
        await(AppSettings().setLanguage(QStringLiteral("it")));
        const QString pin = ParentalLock::pinKey(QStringLiteral("sub-a"));
        const QString locks = ParentalLock::locksKey(QStringLiteral("sub-a"));
        await(PreferenceStore().writeText(pin, QStringLiteral("$argon2id$stand-in")));
        await(PreferenceStore().writeTextList(locks, {QStringLiteral("live:7")}));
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
        QCOMPARE(await(PreferenceStore().readText(pin)), std::optional(QStringLiteral("$argon2id$stand-in")));
        QCOMPARE(await(PreferenceStore().readTextList(locks)), std::optional(QStringList{"live:7"}));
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

    // The account card reads the login answer as panels send it: numbers as text or numbers,
    // "no expiry" as 0, null or "", and wrong types or absurd values as "Unknown".
    void accountRowsFromTheLoginAnswer_data()
    {
        QTest::addColumn<QByteArray>("userInfo"); // %E: 10 March 2027, %C: 2 February 2025
        // status, expires, allowed, in use, trial, created; "date:" a day in the local zone.
        QTest::addColumn<QStringList>("values");
        const QString unknown = QStringLiteral("Unknown");
        QTest::newRow("numbers as text")
            << QByteArray(R"({"status":"Active","exp_date":"%E","max_connections":"2",)"
                          R"("active_cons":"1","is_trial":"0","created_at":"%C"})")
            << QStringList{"Active", "date:2027-03-10", "2", "1", "No", "date:2025-02-02"};
        QTest::newRow("numbers as numbers")
            << QByteArray(R"({"status":"Active","exp_date":%E,"max_connections":3,)"
                          R"("active_cons":0,"is_trial":1,"created_at":%C})")
            << QStringList{"Active", "date:2027-03-10", "3", "0", "Yes", "date:2025-02-02"};
        QTest::newRow("unlimited as 0") << QByteArray(R"({"exp_date":0,"is_trial":true})")
                                        << QStringList{unknown, "Unlimited", unknown, unknown,
                                                       "Yes", unknown};
        QTest::newRow("unlimited as null") << QByteArray(R"({"exp_date":null,"is_trial":false})")
                                           << QStringList{unknown, "Unlimited", unknown, unknown,
                                                          "No", unknown};
        QTest::newRow("unlimited as empty text")
            << QByteArray(R"({"exp_date":"","created_at":"0"})")
            << QStringList{unknown, "Unlimited", unknown, unknown, unknown, unknown};
        QTest::newRow("wrong types")
            << QByteArray(R"({"status":5,"exp_date":{"t":1},"max_connections":[2],)"
                          R"("active_cons":true,"is_trial":"maybe","created_at":[]})")
            << QStringList{unknown, unknown, unknown, unknown, unknown, unknown};
        QTest::newRow("absurd values")
            << QByteArray(R"({"exp_date":"99999999999999999","max_connections":-1,)"
                          R"("active_cons":"1.5","created_at":-86400})")
            << QStringList{unknown, unknown, unknown, unknown, unknown, unknown};
        QTest::newRow("fractional time") << QByteArray(R"({"exp_date":"1799582400.5"})")
                                         << QStringList{unknown, unknown, unknown, unknown,
                                                        unknown, unknown};
        // Drawn as plain text: a panel's markup is shown, not read.
        QTest::newRow("markup in the status")
            << QByteArray(R"({"status":"<b>Active</b>","exp_date":"0"})")
            << QStringList{"<b>Active</b>", "Unlimited", unknown, unknown, unknown, unknown};
        QTest::newRow("not an object") << QByteArray(R"("Active")")
                                       << QStringList{unknown, "Unlimited", unknown, unknown,
                                                      unknown, unknown};
    }

    void accountRowsFromTheLoginAnswer()
    {
        QFETCH(QByteArray, userInfo);
        QFETCH(QStringList, values);
        auto local = [](int y, int m, int d) {
            return QDateTime(QDate(y, m, d), QTime(12, 0), Qt::LocalTime);
        };
        userInfo.replace("%E", QByteArray::number(local(2027, 3, 10).toSecsSinceEpoch()));
        userInfo.replace("%C", QByteArray::number(local(2025, 2, 2).toSecsSinceEpoch()));
        for (QString &value : values)
            if (value.startsWith(u"date:"))
                value = accountDateText(
                    QDateTime(QDate::fromString(value.mid(5), Qt::ISODate), QTime(12, 0)));
        XtreamApi api;
        AreaContext context(&api);
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials("demo", "pw"), parseJson("{\"u\":" + userInfo + "}").member("u")));
        SettingsScreenState screen;
        QSignalSpy changed(&screen, &SettingsScreenState::accountChanged);
        screen.setContext(&context);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(screen.accountValues(), values);
        QCOMPARE(screen.accountRows().size(), values.size());
    }

    // Dates in the viewer's form: the interface language's, day and month name, no weekday.
    void accountDatesFollowTheLanguage()
    {
        const auto restore = qScopeGuard([] { Translation::instance()->use("en"); });
        const QDateTime day(QDate(2027, 1, 3), QTime(12, 0), Qt::LocalTime);
        Translation::instance()->use("de");
        if (QLocale::system().language() != QLocale::German)
            QCOMPARE(accountDateText(day), QStringLiteral("3. Januar 2027"));
        Translation::instance()->use("en");
        const QString english = accountDateText(day);
        QVERIFY2(english == u"3 January 2027" || english == u"January 3, 2027",
                 qPrintable(english));
        // Dates are the local zone's: a time late in the day stays on that day.
        QCOMPARE(accountDateText(QDateTime(QDate(2027, 1, 3), QTime(23, 59), Qt::LocalTime)),
                 english);
    }

    // The preferred track languages: codes of two or three letters separated by commas, kept
    // in order without repeats; anything else is refused with its reason, keeping what was
    // stored.
    void trackLanguageListsAreValidated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("spaced") << "bs, hr, sr, en" << true << QStringList{"bs", "hr", "sr", "en"};
        QTest::newRow("three letters, upper case") << "BOS,eng" << true << QStringList{"bos", "eng"};
        QTest::newRow("repeat dropped") << "de, en, de" << true << QStringList{"de", "en"};
        QTest::newRow("blank: the file's choice") << "  " << true << QStringList{};
        QTest::newRow("empty entry") << "bs,,en" << false << QStringList{"it"};
        QTest::newRow("trailing comma") << "bs," << false << QStringList{"it"};
        QTest::newRow("a name") << "bosnian" << false << QStringList{"it"};
        QTest::newRow("one letter") << "b" << false << QStringList{"it"};
        QTest::newRow("semicolons") << "bs;hr" << false << QStringList{"it"};
        QTest::newRow("region") << "en-GB" << false << QStringList{"it"};
    }

    void trackLanguageListsAreValidated()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QStringList, stored);
        const auto restore = qScopeGuard([] {
            Settings::instance()->chooseAudioLanguages({});
            Settings::instance()->chooseSubtitleLanguages({});
        });
        auto screen = loadedScreen();
        screen->setAudioLanguages("it");
        screen->setSubtitleLanguages("it");
        QTRY_COMPARE(Settings::instance()->audioLanguages(), QStringList{"it"});
        QTRY_COMPARE(Settings::instance()->subtitleLanguages(), QStringList{"it"});

        screen->setAudioLanguages(text);
        screen->setSubtitleLanguages(text);
        QCOMPARE(screen->audioLanguagesError().isEmpty(), taken);
        QCOMPARE(screen->subtitleLanguagesError().isEmpty(), taken);
        QTRY_COMPARE(Settings::instance()->audioLanguages(), stored);
        QTRY_COMPARE(Settings::instance()->subtitleLanguages(), stored);
        QTRY_COMPARE(await(PreferenceStore().readTextList(Settings::audioLanguagesKey)),
                     std::optional(stored));
        QCOMPARE(screen->audioLanguages(), stored.join(", "));

        // What the next start reads, and a hand-edited file's nonsense is not handed on.
        config->startLaterRun();
        Settings::instance()->load();
        QTRY_COMPARE(Settings::instance()->audioLanguages(), stored);
        await(PreferenceStore().writeTextList(Settings::subtitleLanguagesKey, {"en", "x y"}));
        Settings::instance()->load();
        QTRY_COMPARE(Settings::instance()->subtitleLanguages(), QStringList{});
    }

    // A refusal on screen reads in the language chosen after it; a text then taken clears it.
    void languageListRefusalFollowsTheLanguage()
    {
        const auto restore = qScopeGuard([] {
            Translation::instance()->use("en");
            Settings::instance()->chooseAudioLanguages({});
        });
        auto screen = loadedScreen();
        screen->setAudioLanguages("bs;hr");
        const QString english = screen->audioLanguagesError();
        QVERIFY(english.startsWith(u"Use language codes"));
        QCOMPARE(screen->subtitleLanguagesError(), QString());
        QSignalSpy changed(screen.get(), &SettingsScreenState::trackLanguagesChanged);
        Translation::instance()->use("de");
        QVERIFY(!changed.isEmpty());
        QVERIFY2(screen->audioLanguagesError().startsWith(u"Verwenden Sie"),
                 qPrintable(screen->audioLanguagesError()));
        screen->setAudioLanguages("bs, hr");
        QCOMPARE(screen->audioLanguagesError(), QString());
    }

    // libmpv compares languages as written: each code goes with its other ISO 639 forms.
    void trackLanguagesReachLibmpvInEveryForm_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QByteArray>("option");
        QTest::newRow("none") << QStringList{} << QByteArray();
        QTest::newRow("two letters") << QStringList{"bs", "en"} << QByteArray("bs,bos,en,eng");
        QTest::newRow("bibliographic and terminological") << QStringList{"de"}
                                                          << QByteArray("de,ger,deu");
        QTest::newRow("three letters") << QStringList{"hrv"} << QByteArray("hrv,hr");
        QTest::newRow("unknown code kept") << QStringList{"qq"} << QByteArray("qq");
    }

    void trackLanguagesReachLibmpvInEveryForm()
    {
        QFETCH(QStringList, codes);
        QFETCH(QByteArray, option);
        QCOMPARE(MpvPlayer::languageOption(codes), option);
    }

    // Within a week of the subscription's end the shell warns, once a day for each subscriber,
    // until dismissed; eight days ahead it says nothing.
    void expiryWarningComesOnceADay()
    {
        const QDateTime ends(QDate(2030, 6, 10), QTime(18, 0), Qt::LocalTime);
        auto sessionOf = [&](const QString &user) {
            const QByteArray info = "{\"u\":{\"exp_date\":\"" +
                                    QByteArray::number(ends.toSecsSinceEpoch()) + "\"}}";
            return QVariant::fromValue(std::make_shared<const TavixSession>(
                TavixCredentials(user, "pw", "http://127.0.0.1:1"), parseJson(info).member("u")));
        };
        auto at = [&](int daysBefore, QTime time = QTime(9, 0)) {
            return QDateTime(ends.date().addDays(-daysBefore), time, Qt::LocalTime);
        };
        const QVariant anna = sessionOf("anna");

        ShellScreenState first;
        first.setSession(anna); // today, years before the end: nothing
        QTest::qWait(50);
        QCOMPARE(first.expiryWarning(), QString());
        first.checkExpiry(at(8));
        QTest::qWait(50);
        QCOMPARE(first.expiryWarning(), QString());
        first.checkExpiry(at(3));
        QTRY_COMPARE(first.expiryWarning(), QStringLiteral("Your subscription ends in 3 days"));
        QTRY_COMPARE(await(PreferenceStore().readText(ShellScreenState::expiryWarningKey(
                         TavixCredentials("anna", "pw", "http://127.0.0.1:1").subscriberKey()))),
                     std::optional(at(3).date().toString(Qt::ISODate)));
        first.dismissExpiryWarning();
        QCOMPARE(first.expiryWarning(), QString());

        // The same day again, as the next login would: not shown; another subscriber's is.
        ShellScreenState again;
        again.setSession(anna);
        again.checkExpiry(at(3, QTime(22, 0)));
        QTest::qWait(50);
        QCOMPARE(again.expiryWarning(), QString());
        ShellScreenState other;
        other.setSession(sessionOf("bojan"));
        other.checkExpiry(at(3));
        QTRY_COMPARE(other.expiryWarning(), QStringLiteral("Your subscription ends in 3 days"));

        // The next day it comes again; on the last day it says so; after the end, nothing.
        again.checkExpiry(at(1));
        QTRY_COMPARE(again.expiryWarning(), QStringLiteral("Your subscription ends in 1 day"));
        again.checkExpiry(at(0));
        QTRY_COMPARE(again.expiryWarning(), QStringLiteral("Your subscription ends today"));
        again.checkExpiry(at(-1));
        QTRY_COMPARE(again.expiryWarning(), QString());
    }

    // The diagnostics page shows the panel, its clock and the connections, and the text it
    // copies never holds the user name's credentials: no password, no query, no user info.
    void diagnosticsHoldNoCredentials()
    {
        panel::PanelServer server;
        QVERIFY(server.listen());
        const qint64 panelNow = QDateTime::currentSecsSinceEpoch() + 120;
        server.setHandler([&](const panel::Request &) {
            return panel::Response::json(
                "{\"user_info\":{\"auth\":1,\"username\":\"demo\",\"max_connections\":\"2\","
                "\"active_cons\":1},\"server_info\":{\"timezone\":\"Europe/Sarajevo\","
                "\"timestamp_now\":" +
                QByteArray::number(panelNow) + "}}");
        });
        const QString password = QStringLiteral("Secr3t-pw");
        // An address with user info of its own is shown without it.
        QString base = server.baseUrl();
        base.replace(QStringLiteral("http://"), QStringLiteral("http://demo:") + password + u'@');
        XtreamApi api;
        const TavixSessionPtr session =
            await(api.login(TavixCredentials(QStringLiteral("demo"), password, base)));
        AreaContext context(&api);
        context.setSession(session);
        DiagnosticsScreenState diagnostics;
        diagnostics.setContext(&context);

        const QString text = diagnostics.text();
        for (const QString &secret : {password, QStringLiteral("password"),
                                      QStringLiteral("username="), QStringLiteral("demo:"),
                                      QStringLiteral("?")})
            QVERIFY2(!text.contains(secret, Qt::CaseInsensitive), qPrintable(secret + "\n" + text));
        QVERIFY2(text.contains(QStringLiteral("Address: ") + server.baseUrl() + u'\n'),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Time zone: Europe/Sarajevo\n")));
        QVERIFY(text.contains(QStringLiteral("Connections: 1 in use of 2 allowed\n")));
        QVERIFY(text.contains(QStringLiteral("Stream: Nothing plays\n")));
        static const QRegularExpression ahead(
            QStringLiteral("Panel clock: 1[12][0-9] seconds ahead of this computer's\n"));
        QVERIFY2(ahead.match(text).hasMatch(), qPrintable(text));
        static const QRegularExpression roundTrip(
            QStringLiteral("Last request's round trip: [0-9]+ ms\n"));
        QVERIFY2(roundTrip.match(text).hasMatch(), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Qt: ") + QString::fromLatin1(qVersion())));

        // Copy puts the same text on the clipboard.
        QGuiApplication::clipboard()->clear();
        diagnostics.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void diagnosticsClockOffset_data()
    {
        QTest::addColumn<QByteArray>("serverInfo");
        QTest::addColumn<qint64>("offset"); // -1: none
        QTest::newRow("number") << QByteArray(R"({"timestamp_now":1800000100})") << qint64(100);
        QTest::newRow("text") << QByteArray(R"({"timestamp_now":"1799999990"})") << qint64(-10);
        QTest::newRow("wrong type") << QByteArray(R"({"timestamp_now":[1]})") << qint64(-1);
        QTest::newRow("absent") << QByteArray(R"({})") << qint64(-1);
    }

    void diagnosticsClockOffset()
    {
        QFETCH(QByteArray, serverInfo);
        QFETCH(qint64, offset);
        const auto got = DiagnosticsScreenState::clockOffset(parseJson(serverInfo), 1800000000);
        QCOMPARE(got.value_or(-1), offset);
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

QTEST_MAIN(TestSettingsScreen)
#include "test_settings_screen.moc"
