/*
 * Writes a backup through the Settings screen from one profile and restores it into another, then
 * compares both the stored data and what the running stores show. A Profile bundles a temporary
 * machine with a signed-in context, and its restore() and backUp() wait for the screen's message,
 * which is how the outcome is learnt. Refusals are tested with hand-made files built by
 * backupText(). The switches in Settings and the default secret store belong to the whole process,
 * so init() and cleanup() set them up and put them back around each test.
 */
#include "await.h"
#include "memory_secret_store.h"
#include "temporary_config.h"
#include "screens/common/area_context.h"
#include "screens/settings/settings_screen.h"
#include "services/app_settings.h"
#include "services/backup.h"
#include "services/favorite_store.h"
#include "services/parental_lock.h"
#include "services/playback_history.h"
#include "services/preference_store.h"
#include "services/secret_store.h"
#include "services/track_choices.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

namespace {

// Unusual enough that finding it in an exported file could hardly be chance.
const QString password = QStringLiteral("Pa55-w0rd-only-here");

// One subscriber's profile on a machine of its own: a fresh preference file, data folder and
// history file, with the Settings screen over the areas' context.
struct Profile
{
    // The order of these members matters. config is built first and destroyed last, so the
    // temporary store outlives its users, and screen goes first, before the history and context it
    // is given as plain pointers.
    TemporaryConfig config;
    QTemporaryDir historyDir;
    XtreamApi api;
    std::unique_ptr<AreaContext> context;
    std::unique_ptr<PlaybackHistory> history;
    std::unique_ptr<SettingsScreenState> screen;

    Profile()
    {
        config.coverDesktopFolders();
        // The switches are the program's, not the profile's: read them afresh from this store.
        Settings::instance()->load();
        QTest::qWait(50);
        history = std::make_unique<PlaybackHistory>(historyDir.filePath("history.sqlite"));
        context = std::make_unique<AreaContext>(&api);
        // The session comes before the waits below, since the stores load what belongs to its
        // subscriber.
        context->setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("demo"), password), PanelValue()));
        await(history->setSubscriber(subscriber()));
        // Nothing may be changed before the stores have loaded: a test's first toggle has to build
        // on the stored list and not on one still being read.
        QTRY_VERIFY(context->favorites()->loaded());
        QTRY_VERIFY(context->layouts()->loaded());
        QTRY_VERIFY(context->parentalLock()->loaded());
        QTRY_VERIFY(context->recordings()->isLoaded());
        screen = std::make_unique<SettingsScreenState>();
        screen->setHistory(history.get());
        screen->setContext(context.get());
    }

    // Made from the credentials, which are the same in all profiles here. Two profiles therefore
    // share their keys, and a backup from one fits the other.
    QString subscriber() const { return context->session()->credentials().subscriberKey(); }

    // The screen's message once the call has answered.
    QString restore(const QString &file)
    {
        screen->restore(file);
        if (!QTest::qWaitFor([&] { return !screen->message().isEmpty(); }, 15000))
            return QStringLiteral("(no message)");
        return screen->message();
    }

    bool backUp(const QString &file)
    {
        screen->backUp(file);
        // Just the success text counts, so a backup that reports an error ends as false once the
        // time is up.
        return QTest::qWaitFor(
            [&] { return screen->message() == SettingsScreenState::backedUpText(); }, 15000);
    }

    QStringList storedFavorites() const
    {
        // Reads the preference store directly and not the context's favourites, so a test can tell
        // what was saved from what is merely shown.
        return await(PreferenceStore().readTextList(FavoriteStore(subscriber()).storedKey()))
            .value_or(QStringList{});
    }
};

qint64 tomorrow()
{
    // A day ahead, in seconds, so that reminders and recordings made with it are not already over.
    return QDateTime::currentSecsSinceEpoch() + 86400;
}

QByteArray backupText(const QByteArray &parts, int version = 1)
{
    // Wraps ready-made JSON members in a valid header, with a comma only when there are some.
    // backupText("\"locks\": []", 2) gives the format, version 2, the export time and then an
    // empty locks list.
    return "{\"format\": \"tavix-backup\", \"version\": " + QByteArray::number(version) +
           ", \"exported\": \"2027-01-04T12:00:00Z\"" + (parts.isEmpty() ? "" : ", " + parts) +
           "}";
}

} // namespace

// Backups: written from one profile and merged into another, refused whole when they are not
// sound, and never holding a secret.
class TestBackup : public QObject
{
    Q_OBJECT

    QTemporaryDir files;
    std::shared_ptr<MemorySecretStore> secrets;

    // One folder serves all the tests, so each uses a file name of its own.
    QString file(const QString &name) const { return files.filePath(name); }

    static void write(const QString &path, const QByteArray &text)
    {
        // Opening for writing alone empties an existing file, which lets the refusal rows reuse
        // one name. The file is closed when this function returns, before the restore reads it.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(text), text.size());
    }

private slots:
    void init()
    {
        // Has to be in place before a test makes its Profile, so the profile's secrets go to
        // memory.
        secrets = std::make_shared<MemorySecretStore>();
        setDefaultSecretStore(secrets);
    }

    void cleanup()
    {
        // Settings outlives the profiles: put back the defaults the next test starts from.
        for (int row = 0; row < settingsFlagCount; ++row)
            Settings::instance()->setFlag(row, true);
        Settings::instance()->chooseAudioLanguages({});
        QTest::qWait(50);
        setDefaultSecretStore(nullptr);
    }

    void roundTripOntoAFreshProfile()
    {
        const QString path = file("round-trip.json");
        const qint64 start = tomorrow();
        {
            // The first profile lives in this block alone. It is gone before the second is made,
            // so the JSON file is all that carries over.
            Profile made;
            AreaContext &c = *made.context;
            await(c.favorites()->toggle("live:7"));
            await(c.favorites()->toggle("movie:12"));
            const QStringList arranged{"1", "2", "3"};
            // Moves "3" up by one place: 1, 2, 3 becomes 1, 3, 2, the order expected after the
            // restore.
            await(c.layouts()->moveCategory(FavoriteKind::Live, arranged, arranged, "3", -1));
            // Another kind than the move above, so the backup holds two layouts, Live and Movie,
            // as the restore message counts them.
            await(c.layouts()->setCategoryHidden(FavoriteKind::Movie, "40", true));
            await(c.parentalLock()->setLocked(FavoriteKind::Series, "9", false, true));
            c.reminders()->toggle("7", "News 24", "Evening news", start, start + 1800);
            QVERIFY(c.recordings()->schedule("8", "Sport", "Final", start, start + 7200));
            PlaybackPosition place;
            place.key = PlaybackHistory::movieKey("12");
            place.position = 600;
            place.duration = 5400;
            place.title = "A film";
            await(made.history->record(place));
            Settings::instance()->setFlag(settingsFlagRow("autoplay"), false);
            // The text is split at the comma and trimmed, giving "bs" and "en".
            Settings::instance()->chooseAudioLanguages("bs, en");
            QTRY_COMPARE(Settings::instance()->audioLanguages(), (QStringList{"bs", "en"}));
            await(TrackChoices().rememberAudio(TrackChoices::channelKey(made.subscriber(), "7"),
                                               "de"));
            QVERIFY(made.backUp(path));
        }

        Profile fresh;
        // The new profile has reloaded Settings from its empty store, so autoplay is on again.
        // Without this check the value found off at the end might just be left over from the first
        // profile.
        QVERIFY(Settings::instance()->autoplay());
        QVERIFY(fresh.storedFavorites().isEmpty());
        const QString said = fresh.restore(path);
        QCOMPARE(said, QStringLiteral("Restored 2 favourites, 2 list layouts, 1 locked category, "
                                      "1 reminder, 1 scheduled recording, 1 place in films and "
                                      "episodes, 1 track choice, settings"));
        AreaContext &c = *fresh.context;
        QCOMPARE(fresh.storedFavorites(), (QStringList{"live:7", "movie:12"}));
        // The running context must show the restored list too, not just the store, so the areas
        // follow without a restart.
        QCOMPARE(c.favorites()->all(), (QStringList{"live:7", "movie:12"}));
        QCOMPARE(c.layouts()->layout(FavoriteKind::Live).order, (QStringList{"1", "3", "2"}));
        QCOMPARE(c.layouts()->layout(FavoriteKind::Movie).hiddenCategories, QSet<QString>{"40"});
        QCOMPARE(c.parentalLock()->lockedKeys(), QStringList{"series:9"});
        QVERIFY(c.reminders()->isSet("7", start));
        QCOMPARE(c.reminders()->all().first().title, QStringLiteral("Evening news"));
        QVERIFY(c.recordings()->isScheduled("8", start));
        const auto place = await(fresh.history->position(PlaybackHistory::movieKey("12")));
        QVERIFY(place);
        QCOMPARE(place->position, 600.0);
        QCOMPARE(place->title, QStringLiteral("A film"));
        QVERIFY(!Settings::instance()->autoplay());
        QCOMPARE(Settings::instance()->audioLanguages(), (QStringList{"bs", "en"}));
        QCOMPARE(await(TrackChoices().read(TrackChoices::channelKey(fresh.subscriber(), "7"))).audio,
                 QStringLiteral("de"));

        // The same file again brings nothing new.
        fresh.screen = std::make_unique<SettingsScreenState>();
        // A new screen has no message yet, so what restore() returns below can only be the second
        // answer.
        fresh.screen->setHistory(fresh.history.get());
        fresh.screen->setContext(fresh.context.get());
        // Parts that bring nothing new are left out of the message. Settings are named again
        // although their values are the same.
        QCOMPARE(fresh.restore(path), QStringLiteral("Restored settings"));
        QCOMPARE(fresh.storedFavorites(), (QStringList{"live:7", "movie:12"}));
    }

    // The file is made from the profile alone: no password, no PIN or its hash, and it is
    // written whole (no temporary file left beside it).
    void exportHoldsNoSecret()
    {
        Profile profile;
        const QString pin = QStringLiteral("86420975");
        await(profile.context->parentalLock()->setPin(pin), 30000);
        // The hash lies in the same preference store as data the backup does take, which is why it
        // is searched for separately.
        const QString hash =
            await(PreferenceStore().readText(ParentalLock::pinKey(profile.subscriber())))
                .value_or(QString());
        // Proves that a PIN was really stored. Otherwise its absence from the file would mean
        // nothing.
        QVERIFY(!hash.isEmpty());
        await(profile.context->favorites()->toggle("live:1"));
        const QString path = file("secrets.json");
        QVERIFY(profile.backUp(path));

        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray text = in.readAll();
        // The expected content is looked for first, so an empty or wrong file cannot pass the
        // search for secrets.
        QVERIFY(text.contains("\"format\": \"tavix-backup\""));
        QVERIFY(text.contains("live:1"));
        for (const QString &secret : {password, pin, hash, QStringLiteral("tavix.pin")})
            QVERIFY2(!text.contains(secret.toUtf8()), qPrintable(secret));
        // The pattern also matches names that go on after .json, as a temporary file left by an
        // unfinished save would.
        QCOMPARE(QDir(files.path()).entryList({"secrets.json*"}, QDir::Files),
                 QStringList{"secrets.json"});
    }

    // A file refused is refused before anything is taken: a sound part ahead of the damaged
    // one changes nothing either.
    void refusedFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        const QString damaged = QStringLiteral("The file is damaged: some of what it holds is not "
                                               "as a backup keeps it. Nothing was restored.");
        const QString notJson = QStringLiteral("The file is not a backup: it is not JSON.");
        const QString notOurs = QStringLiteral("The file is not a backup of this program.");
        // A sound part with its comma, placed ahead of the faulty one. If parts were taken as they
        // are read, live:99 would be in the store by the time the fault is found.
        const QByteArray favorite = "\"favorites\": [\"live:99\"], ";
        QTest::newRow("empty") << QByteArray() << notJson;
        QTest::newRow("not JSON") << QByteArray("favorites: live:99") << notJson;
        // Cutting three characters removes the closing "[]}", so the text stops after "locks": and
        // is no longer JSON.
        QTest::newRow("cut short") << backupText(favorite + "\"locks\": []").chopped(3) << notJson;
        // Valid JSON, but not an object at the top, and it gets the same message as text that is
        // not JSON.
        QTest::newRow("an array") << QByteArray("[1, 2]") << notJson;
        QTest::newRow("another format")
            << QByteArray("{\"format\": \"playlist\", \"version\": 1, \"favorites\": []}")
            << notOurs;
        QTest::newRow("no format") << QByteArray("{\"version\": 1}") << notOurs;
        // A higher version has its own message, while version 0 and a version given as text count
        // as damage.
        QTest::newRow("newer version")
            << backupText(favorite + "\"locks\": []", 2)
            << QStringLiteral("The backup was made by a newer version of the program. Nothing "
                              "was restored.");
        QTest::newRow("version as text")
            << QByteArray("{\"format\": \"tavix-backup\", \"version\": \"1\"}") << damaged;
        QTest::newRow("version 0") << backupText(favorite + "\"locks\": []", 0) << damaged;
        QTest::newRow("favourites as text") << backupText("\"favorites\": \"live:99\"") << damaged;
        // An entry needs its kind in front, as in "live:99". The bare number could belong to any
        // list.
        QTest::newRow("favourite without kind") << backupText("\"favorites\": [\"99\"]") << damaged;
        QTest::newRow("reminder start as text")
            << backupText(favorite + "\"reminders\": [{\"streamId\": \"7\", \"channelName\": "
                                     "\"N\", \"title\": \"T\", \"start\": \"soon\", \"stop\": 5}]")
            << damaged;
        // Both times are proper numbers here. What is refused is their order, 9 before 5.
        QTest::newRow("recording ends before it starts")
            << backupText(favorite + "\"scheduledRecordings\": [{\"streamId\": \"7\", "
                                     "\"channelName\": \"N\", \"title\": \"T\", \"start\": 9, "
                                     "\"stop\": 5}]")
            << damaged;
        // The types are strict: "60" in quotes is not converted into the number 60.
        QTest::newRow("history position as text")
            << backupText(favorite + "\"history\": [{\"key\": \"movie:1\", \"position\": \"60\", "
                                     "\"duration\": 0, \"title\": \"\", \"poster\": \"\", "
                                     "\"container\": \"\", \"watched\": false, \"updated\": 1, "
                                     "\"category\": \"\"}]")
            << damaged;
        QTest::newRow("layout order as number")
            << backupText(favorite + "\"layouts\": {\"live\": {\"order\": 3, "
                                     "\"hiddenCategories\": [], \"hiddenItems\": []}}")
            << damaged;
        QTest::newRow("switch as text")
            << backupText(favorite + "\"settings\": {\"flags\": {\"autoplay\": \"off\"}}")
            << damaged;
        QTest::newRow("track choice reaching another key")
            << backupText(favorite + "\"trackChoices\": {\"../../tavix.pin/audio\": \"de\"}")
            << damaged;
    }

    void refusedFileChangesNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        Profile profile;
        // Something of the profile's own has to be there, so the checks below show that a refusal
        // neither adds live:99 nor loses live:1.
        await(profile.context->favorites()->toggle("live:1"));
        const QString path = file("refused.json");
        write(path, text);
        QCOMPARE(profile.restore(path), message);
        QCOMPARE(profile.storedFavorites(), QStringList{"live:1"});
        QCOMPARE(profile.context->favorites()->all(), QStringList{"live:1"});
        QVERIFY(profile.context->reminders()->all().isEmpty());
        QVERIFY(Settings::instance()->autoplay());
    }

    // Over 50 MB is refused without being read as JSON; the size alone decides.
    void oversizedFileIsRefused()
    {
        Profile profile;
        const QString path = file("big.json");
        QByteArray text = backupText("\"favorites\": [\"live:99\"]");
        // Pads a sound backup to exactly one byte over the limit. JSON allows spaces after the
        // closing brace, so nothing but the size can be the reason for the refusal.
        text.append(QByteArray(Backup::maximumBytes + 1 - text.size(), ' '));
        write(path, text);
        QCOMPARE(profile.restore(path),
                 QStringLiteral("The file is too large for a backup (over 50 MB). Nothing was "
                                "restored."));
        QVERIFY(profile.storedFavorites().isEmpty());
    }

    // Favourites and hidden sets are united; an order is taken only where none is; programmes
    // over or already there are left out; of two places for one item the newer wins.
    void importMergesWithWhatIsThere()
    {
        Profile profile;
        AreaContext &c = *profile.context;
        const qint64 start = tomorrow();
        await(c.favorites()->toggle("live:1"));
        const QStringList arranged{"a", "b"};
        // Puts "b" before "a", which gives this profile a Live order of its own that the file must
        // not replace.
        await(c.layouts()->moveCategory(FavoriteKind::Live, arranged, arranged, "b", -1));
        // A change builds on the layout shown, which follows the store a turn later.
        QTRY_COMPARE(c.layouts()->layout(FavoriteKind::Live).order, (QStringList{"b", "a"}));
        await(c.layouts()->setCategoryHidden(FavoriteKind::Live, "x", true));
        c.reminders()->toggle("7", "News", "Kept", start, start + 60);
        // Sets the time of change by hand, which the comparison of older and newer places depends
        // on.
        const auto place = [](const char *id, double position, qint64 updated) {
            PlaybackPosition p;
            p.key = PlaybackHistory::movieKey(id);
            p.position = position;
            p.updated = updated;
            return p;
        };
        // Here now: film 1 later than in the file, film 2 earlier.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // merge() keeps the given times, so film 2 can be five seconds old, and it answers with
        // the number of places taken. These times are in milliseconds, while reminders count in
        // seconds.
        QCOMPARE(await(profile.history->merge({place("1", 100, now), place("2", 200, now - 5000)})),
                 2);

        // The %1 and %2 are filled in below with replace(), as QByteArray has no arg().
        const auto entry = [](qint64 at) {
            return "{\"key\": \"movie:%1\", \"position\": %2, \"duration\": 0, \"title\": \"\", "
                   "\"poster\": \"\", \"container\": \"mp4\", \"watched\": false, \"updated\": " +
                   QByteArray::number(at) + ", \"category\": \"\"}";
        };
        const QByteArray s = QByteArray::number(start);
        const QByteArray past = QByteArray::number(QDateTime::currentSecsSinceEpoch() - 7200);
        // Each part mixes something known with something new: live:1 is already a favourite, Live
        // already has an order, and the reminder for 7 is already set. The reminder for 9 ended
        // two hours ago. A stop equal to its start is still accepted.
        const QByteArray text = backupText(
            "\"favorites\": [\"live:1\", \"series:4\"], "
            "\"layouts\": {\"live\": {\"order\": [\"c\", \"a\"], \"hiddenCategories\": [\"y\"], "
            "\"hiddenItems\": []}, \"movie\": {\"order\": [\"m2\", \"m1\"], "
            "\"hiddenCategories\": [], \"hiddenItems\": []}}, "
            "\"reminders\": [{\"streamId\": \"7\", \"channelName\": \"News\", \"title\": \"Kept\", "
            "\"start\": " + s + ", \"stop\": " + s + "}, "
            "{\"streamId\": \"8\", \"channelName\": \"Film\", \"title\": \"New\", \"start\": " + s +
            ", \"stop\": " + s + "}, "
            "{\"streamId\": \"9\", \"channelName\": \"Old\", \"title\": \"Over\", \"start\": " +
            past + ", \"stop\": " + past + "}], "
            "\"history\": [" + entry(now - 1000).replace("%1", "1").replace("%2", "900") + ", " +
            entry(now - 1000).replace("%1", "2").replace("%2", "800") + ", " +
            entry(now - 1000).replace("%1", "3").replace("%2", "700") + "]");
        const QString path = file("merge.json");
        write(path, text);
        // The message counts what was taken. Of the favourites only series:4 is new. Live gains
        // the hidden "y" and Movie a whole layout, which makes two. Of the reminders only 8
        // remains. Film 2 is newer in the file and film 3 is unknown here, so two places are
        // taken.
        QCOMPARE(profile.restore(path),
                 QStringLiteral("Restored 1 favourite, 2 list layouts, 1 reminder, 2 places in "
                                "films and episodes"));

        QCOMPARE(profile.storedFavorites(), (QStringList{"live:1", "series:4"}));
        const ListLayout live = c.layouts()->layout(FavoriteKind::Live);
        // The file's order of "c" and "a" is dropped as a whole and not blended in, while the
        // hidden categories of the same layout are united.
        QCOMPARE(live.order, (QStringList{"b", "a"}));
        QCOMPARE(live.hiddenCategories, (QSet<QString>{"x", "y"}));
        QCOMPARE(c.layouts()->layout(FavoriteKind::Movie).order, (QStringList{"m2", "m1"}));
        QCOMPARE(c.reminders()->all().size(), 2);
        QVERIFY(c.reminders()->isSet("8", start));
        const auto places = await(profile.history->positions(
            {PlaybackHistory::movieKey("1"), PlaybackHistory::movieKey("2"),
             PlaybackHistory::movieKey("3")}));
        // Film 1 was changed now and the file's copy is a second older, so 100 stays. Film 2 here
        // is five seconds old against one second in the file, so 800 replaces 200.
        QCOMPARE(places.value(PlaybackHistory::movieKey("1")).position, 100.0);
        QCOMPARE(places.value(PlaybackHistory::movieKey("2")).position, 800.0);
        QCOMPARE(places.value(PlaybackHistory::movieKey("3")).position, 700.0);
    }
};

// The Settings screen's state and the area context run without a window here, but under a full
// test application with an event loop, on which the waits depend.
QTEST_MAIN(TestBackup)
#include "test_backup.moc"
