#include "await.h"
#include "full_disk.h"
#include "services/playback_history.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tavix;
using namespace tavix::test;

class TestPlaybackHistory : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    QString file() const { return folder->filePath(QStringLiteral("history.sqlite")); }

    // Title and poster are derived from the key, so reading them back shows that they belong to
    // the right row. Whether the place counts as watched and when it was updated are left for the
    // history to fill in.
    static PlaybackPosition place(const QString &key, double position, double duration = 3600)
    {
        return {key, position, duration, QStringLiteral("Title ") + key,
                QStringLiteral("http://img/") + key, QStringLiteral("mkv")};
    }

    // Damaged databases are recognised by their file name alone; an empty list means that none was
    // set aside.
    QStringList setAside() const
    {
        return QDir(folder->path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
    }

    // A connection of the test's own to a file, as another program would hold it.
    struct Outside
    {
        explicit Outside(const QString &file)
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            db.open();
        }
        ~Outside() { QSqlDatabase::removeDatabase(name); }
        bool run(const QString &sql)
        {
            QSqlQuery query(QSqlDatabase::database(name));
            return query.exec(sql);
        }
        QVariant value(const QString &sql)
        {
            QSqlQuery query(QSqlDatabase::database(name));
            return query.exec(sql) && query.next() ? query.value(0) : QVariant();
        }
        // Closed before the connection goes.
        void close() { QSqlDatabase::database(name, false).close(); }
        const QString name = QStringLiteral("outside");
    };

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous folder with its files, so no history carries
        // over.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    // What a place becomes: nothing in the first half minute, watched in the last 5 % or the
    // last two minutes, whichever comes first; an unknown length never counts as watched.
    void keepsPlacesByTheRules_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("watched");
        // The border belongs to the kept side: 29.9 seconds leave nothing behind and 30.0 do.
        QTest::newRow("first half minute") << 29.9 << 3600.0 << false << false;
        QTest::newRow("half a minute") << 30.0 << 3600.0 << true << false;
        QTest::newRow("midway") << 1800.0 << 3600.0 << true << false;
        // For an hour, 5 % is 180 seconds, longer than two minutes, so watched begins at 3420. For
        // the 20 minutes below, 5 % is only 60 seconds, so the two minutes decide and it begins at
        // 1080.
        QTest::newRow("last 5 % of an hour") << 3420.0 << 3600.0 << true << true;
        QTest::newRow("just before them") << 3419.0 << 3600.0 << true << false;
        QTest::newRow("last two minutes of 20") << 1080.0 << 1200.0 << true << true;
        QTest::newRow("just before those") << 1079.0 << 1200.0 << true << false;
        // A duration of 0 stands for an unknown length. The time left would come out negative and
        // look like the end of the film, so this case needs its own rule.
        QTest::newRow("unknown length") << 5000.0 << 0.0 << true << false;
        // NaN compares false with everything, so a plain "less than 30" would let it through.
        QTest::newRow("not a number") << qQNaN() << 3600.0 << false << false;
    }

    void keepsPlacesByTheRules()
    {
        QFETCH(double, position);
        QFETCH(double, duration);
        QFETCH(bool, kept);
        QFETCH(bool, watched);
        PlaybackHistory history(file());
        await(history.record(place(QStringLiteral("movie:1"), position, duration)));
        const auto read = await(history.position(QStringLiteral("movie:1")));
        QCOMPARE(read.has_value(), kept);
        // A place that was not kept has no fields to compare.
        if (!read)
            return;
        QCOMPARE(read->position, position);
        QCOMPARE(read->duration, duration);
        QCOMPARE(read->watched, watched);
        QCOMPARE(read->title, QStringLiteral("Title movie:1"));
        QCOMPARE(read->poster, QStringLiteral("http://img/movie:1"));
        QCOMPARE(read->container, QStringLiteral("mkv"));
        QVERIFY(read->updated > 0);
    }

    // The row lists one kind, started and not watched, the latest first; a key's own
    // characters are never read as a pattern.
    void unfinishedListsOneKindLatestFirst()
    {
        PlaybackHistory history(file());
        for (const auto &p : {place("movie:a", 100), place("episode:b", 100),
                              place("movie:c", 3590), place("movie:%", 100),
                              place("movie:d", 200)})
            await(history.record(p));
        await(history.record(place("movie:a", 300))); // played again: the latest now

        const auto keys = [](const QList<PlaybackPosition> &list) {
            QStringList out;
            for (const PlaybackPosition &p : list)
                out << p.key;
            return out;
        };
        // "movie:c" stands at 3590 of 3600 seconds and is left out as watched. "movie:a" was
        // recorded first but leads the list, because playing it again renewed its time.
        QCOMPARE(keys(await(history.unfinished("movie:"))),
                 (QStringList{"movie:a", "movie:d", "movie:%"}));
        QCOMPARE(keys(await(history.unfinished("movie:", 2))), (QStringList{"movie:a", "movie:d"}));
        QCOMPARE(keys(await(history.unfinished("episode:"))), QStringList{"episode:b"});
        // As an SQL pattern the percent sign would match every film. Taken literally, it finds the
        // one key that contains it.
        QCOMPARE(keys(await(history.unfinished("movie:%"))), QStringList{"movie:%"});
        // Recording a key again replaces its place: 300 is read back, not the earlier 100.
        QCOMPARE(await(history.unfinished("movie:a")).value(0).position, 300.0);

        // Unlike unfinished, this lookup includes watched items. A key without a place is simply
        // absent, so three keys give two entries.
        const auto some = await(history.positions({"movie:c", "movie:zz", "episode:b"}));
        QCOMPARE(some.size(), 2);
        QVERIFY(some.value("movie:c").watched);
        QCOMPARE(some.value("episode:b").progress(), 100.0 / 3600);
    }

    void keepsTheLatestItemsUpToItsCapacity()
    {
        PlaybackHistory history(file());
        // These calls are not awaited. The test counts on the history carrying them out in the
        // order made, so that awaiting the one after the loop covers them all.
        for (int i = 0; i < PlaybackHistory::capacity + 5; ++i)
            history.record(place(QStringLiteral("movie:%1").arg(i), 60));
        await(history.record(place(QStringLiteral("movie:0"), 90))); // the oldest, played again
        // Asking for twice the capacity makes sure that the list's own limit does not hide surplus
        // rows.
        const auto all = await(history.unfinished("movie:", PlaybackHistory::capacity * 2));
        QCOMPARE(all.size(), PlaybackHistory::capacity);
        QCOMPARE(all.first().key, QStringLiteral("movie:0"));
        // 0 to 4 went first; 0 came back and pushed out 5.
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!await(history.position(QStringLiteral("movie:%1").arg(i))));
        QVERIFY(await(history.position(QStringLiteral("movie:6"))));
    }

    void forgetAndClearEmptyAndAnnounce()
    {
        PlaybackHistory history(file());
        QSignalSpy changed(&history, &PlaybackHistory::changed);
        await(history.record(place("movie:1", 100)));
        await(history.record(place("movie:2", 100)));
        // The signal may arrive after await has returned, so the count is waited for. Each record,
        // forget and clear adds exactly one.
        QTRY_COMPARE(changed.size(), 2);
        await(history.forget("movie:1"));
        QTRY_COMPARE(changed.size(), 3);
        QVERIFY(!await(history.position("movie:1")));
        QVERIFY(await(history.position("movie:2")));
        await(history.clear());
        QTRY_COMPARE(changed.size(), 4);
        QVERIFY(await(history.unfinished("movie:")).isEmpty());
    }

    // A file that is no sound database is set aside and the history starts again; a file that
    // cannot be opened at all fails the calls with our own words.
    void aDamagedFileIsSetAsideAndANewOneStarted_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("not a database at all\n");
        // The length is given because the text ends in a zero byte that belongs to SQLite's
        // 16-byte signature; without it the array would stop before that byte. The rest of the
        // header is absent.
        QTest::newRow("cut short header") << QByteArray("SQLite format 3\0", 16);
        QByteArray garbage(8192, '\0');
        // The noise differs from run to run, so recovery must not depend on which bytes are
        // broken.
        for (qsizetype i = 0; i < garbage.size(); ++i)
            garbage[i] = char(QRandomGenerator::global()->bounded(256));
        QTest::newRow("noise") << garbage;
    }

    // The damaged file's write-ahead log and shared index go aside with it: a log left behind
    // would be read into the new file, or keep it from starting.
    void aDamagedFileIsSetAsideAndANewOneStarted()
    {
        QFETCH(QByteArray, content);
        const QHash<QString, QByteArray> files{
            {QString(), content},
            {QStringLiteral("-wal"), QByteArray("a log of another file\n").repeated(40)},
            {QStringLiteral("-shm"), QByteArray(32768, '\x5a')}};
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile damaged(file() + it.key());
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(it.value());
        }

        PlaybackHistory history(file());
        QVERIFY(!await(history.position("movie:1")));
        await(history.record(place("movie:1", 100)));
        QCOMPARE(await(history.position("movie:1"))->position, 100.0);
        const QStringList aside = setAside();
        QCOMPARE(aside.size(), 3);
        const QString copy = aside.first(); // the shortest name sorts first
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile kept(folder->filePath(copy + it.key()));
            QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(kept.fileName()));
            QCOMPARE(kept.readAll(), it.value());
        }
    }

    // The schema's version is in the file: one of earlier builds, which had none or places of no
    // subscriber, is brought up to it with its places; one of a newer program is neither changed
    // nor set aside.
    void theSchemaVersionIsKeptAndAnOlderOneMigrated_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("opens");
        QTest::newRow("none, as earlier builds wrote") << 0 << true;
        QTest::newRow("1, places of no subscriber") << 1 << true;
        QTest::newRow("a newer program's") << PlaybackHistory::schemaVersion + 1 << false;
    }

    void theSchemaVersionIsKeptAndAnOlderOneMigrated()
    {
        QFETCH(int, version);
        QFETCH(bool, opens);
        {
            Outside old(file());
            QVERIFY(old.run("CREATE TABLE positions (key TEXT PRIMARY KEY NOT NULL, "
                            "position REAL NOT NULL, duration REAL NOT NULL, title TEXT NOT NULL, "
                            "poster TEXT NOT NULL, container TEXT NOT NULL, "
                            "watched INTEGER NOT NULL, updated INTEGER NOT NULL)"));
            QVERIFY(old.run("INSERT INTO positions VALUES ('movie:old', 500, 3600, 'Old', '', "
                            "'avi', 0, 1000)"));
            QVERIFY(old.run(QStringLiteral("PRAGMA user_version = %1").arg(version)));
            old.close();
        }
        {
            PlaybackHistory history(file());
            if (opens) {
                const auto kept = await(history.position("movie:old"));
                QVERIFY(kept);
                QCOMPARE(kept->container, QStringLiteral("avi"));
                await(history.record(place("movie:new", 100)));
                QCOMPARE(await(history.unfinished("movie:")).size(), 2);
            } else {
                const auto failure = failureOf(history.position("movie:old"));
                QVERIFY(failure);
                QCOMPARE(failure->message, QStringLiteral("The playback history could not be opened."));
                QVERIFY(failureOf(history.record(place("movie:new", 100))));
            }
        }
        Outside after(file());
        QCOMPARE(after.value("PRAGMA user_version").toInt(),
                 opens ? PlaybackHistory::schemaVersion : version);
        QCOMPARE(after.value("SELECT count(*) FROM positions").toInt(), opens ? 2 : 1);
        after.close();
        QCOMPARE(setAside(), QStringList());
    }

    // Places are the subscriber's who made them. Those kept before places had an owner (a file
    // of the first schema) go to the first subscriber set, once: a later one sees none of them,
    // also after the program starts again, and forgetting or trimming touches one owner alone.
    void placesBelongToTheirSubscriberAndTheOldOnesToTheFirst()
    {
        {
            Outside old(file());
            QVERIFY(old.run("CREATE TABLE positions (key TEXT PRIMARY KEY NOT NULL, "
                            "position REAL NOT NULL, duration REAL NOT NULL, title TEXT NOT NULL, "
                            "poster TEXT NOT NULL, container TEXT NOT NULL, "
                            "watched INTEGER NOT NULL, updated INTEGER NOT NULL)"));
            QVERIFY(old.run("INSERT INTO positions VALUES ('movie:old', 500, 3600, 'Old', '', "
                            "'avi', 0, 1000)"));
            QVERIFY(old.run("INSERT INTO positions VALUES ('episode:shared', 700, 3600, 'Ep', '', "
                            "'mkv', 0, 1000)"));
            QVERIFY(old.run("PRAGMA user_version = 1"));
            old.close();
        }
        {
            PlaybackHistory history(file());
            await(history.setSubscriber("first"));
            QCOMPARE(await(history.unfinished("")).size(), 2);
            await(history.record(place("movie:mine", 100)));

            await(history.setSubscriber("second"));
            QVERIFY(await(history.unfinished("")).isEmpty());
            QVERIFY(!await(history.position("movie:old")));
            QVERIFY(await(history.positions({"movie:old", "movie:mine"})).isEmpty());
            // The same item, the second's own place: the first's stays as it was.
            await(history.record(place("episode:shared", 40)));
            await(history.forget("movie:mine"));
            QCOMPARE(await(history.unfinished("")).size(), 1);
        }
        PlaybackHistory again(file());
        await(again.setSubscriber("first"));
        QCOMPARE(await(again.position("episode:shared"))->position, 700.0);
        QVERIFY(await(again.position("movie:mine")));
        QCOMPARE(await(again.unfinished("")).size(), 3);
        await(again.setSubscriber("third"));
        QVERIFY(await(again.unfinished("")).isEmpty());
    }

    // A write whose statement cannot be prepared (here another program has moved the table
    // away) is rolled back: the next writes succeed, and a clear holds after the program ends.
    void aFailedStatementLeavesNoTransactionOpen()
    {
        {
            PlaybackHistory history(file());
            await(history.record(place("movie:1", 100)));
            Outside other(file());
            QVERIFY(other.run("ALTER TABLE positions RENAME TO moved"));
            // A read fails and has the connection learn the table is gone, so the next write
            // fails as it prepares its statements, inside its transaction.
            QVERIFY(failureOf(history.position("movie:1")));
            const auto failure = failureOf(history.record(place("movie:2", 100)));
            QVERIFY(failure);
            QCOMPARE(failure->message, QStringLiteral("The playback history could not be saved."));
            QVERIFY(other.run("ALTER TABLE moved RENAME TO positions"));
            other.close();

            await(history.record(place("movie:3", 100)));
            QVERIFY(await(history.position("movie:3")));
            await(history.clear());
            QVERIFY(await(history.unfinished("movie:")).isEmpty());
        }
        PlaybackHistory again(file());
        QVERIFY(await(again.unfinished("movie:")).isEmpty());
    }

    // The program's own history finishes the last write before the program ends, even one asked
    // for as the program returns from its main.
    void theLastPlaceIsWrittenBeforeTheProgramEnds()
    {
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder->path());
        writer.setProcessEnvironment(environment);
        writer.start(QStringLiteral(TAVIX_HISTORY_WRITER), {QStringLiteral("--at-exit")});
        QVERIFY(writer.waitForFinished(20000));
        QCOMPARE(writer.exitCode(), 0);
        const QString written = QString::fromLocal8Bit(writer.readAllStandardOutput()).trimmed();
        QVERIFY2(written.startsWith(folder->path()), qPrintable(written));
        PlaybackHistory history(written);
        const auto last = await(history.position("movie:last"));
        QVERIFY(last);
        QCOMPARE(last->position, 90.0);
    }

    void aFolderThatCannotBeMadeFailsInOurWords()
    {
        // A plain file stands where the folder would have to be, so creating the folder fails
        // whatever rights the test runs with.
        QFile blocker(folder->filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        PlaybackHistory history(folder->filePath("blocker/history.sqlite"));
        const auto failure = failureOf(history.record(place("movie:1", 100)));
        QVERIFY(failure);
        QCOMPARE(failure->kind, QStringLiteral("store"));
        QCOMPARE(failure->message, QStringLiteral("The playback history could not be opened."));
    }

    // A full disk fails the write and keeps what was stored.
    void aFullDiskFailsTheWriteAndKeepsTheRest()
    {
        PlaybackHistory history(file());
        await(history.record(place("movie:kept", 100)));
        {
            // Gets the database's present size and lasts until the end of the block, so the writes
            // after it go through again.
            const FullDisk full(QFileInfo(file()).size());
            // A title of 200,000 characters cannot fit into the small file as it is, so storing it
            // has to make the file grow.
            QString title(200000, QLatin1Char('x'));
            PlaybackPosition big = place("movie:big", 100);
            big.title = title;
            const auto failure = failureOf(history.record(big));
            QVERIFY(failure);
            QCOMPARE(failure->message, QStringLiteral("The playback history could not be saved."));
        }
        QCOMPARE(await(history.position("movie:kept"))->position, 100.0);
        QVERIFY(!await(history.position("movie:big")));
        // The same history object must go on working after a failed write, without being reopened.
        await(history.record(place("movie:after", 100)));
        QVERIFY(await(history.position("movie:after")));
    }

    // A program killed while it writes leaves a sound file holding at least every write it had
    // reported done. A helper program loops writing and is killed at random moments.
    void killedWhileWritingLosesNothingReported()
    {
        // Kept across the rounds, as the database is: a round without a complete line still checks
        // the number known before.
        long long reported = -1;
        for (int round = 0; round < 20; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(TAVIX_HISTORY_WRITER), {file()});
            QVERIFY(writer.waitForStarted());
            QVERIFY2(writer.waitForReadyRead(10000), writer.readAllStandardError().constData());
            // Up to 59 ms, so that the kill lands at a different point of the writing each time.
            QTest::qSleep(QRandomGenerator::global()->bounded(60));
            writer.kill();
            QVERIFY(writer.waitForFinished(10000));
            const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
            // The piece after the last line break is empty or a line cut off by the kill, so the
            // one before it counts: "7\n8\n9" gives 8.
            if (lines.size() > 1)
                reported = lines.at(lines.size() - 2).toLongLong();

            PlaybackHistory history(file());
            // The check relies on the writer using 50 keys in turn. After 123 was reported,
            // "movie:23" must stand at 153 or more; more is allowed, since a later write may have
            // been stored but not reported.
            const auto last = await(history.position(QStringLiteral("movie:%1").arg(reported % 50)));
            QVERIFY(last);
            QVERIFY2(last->position >= 30.0 + double(reported),
                     qPrintable(QStringLiteral("%1 after %2 reported").arg(last->position).arg(reported)));
            // Opening after a kill must not take the file for a damaged one.
            QCOMPARE(setAside(), QStringList());
        }
    }
};

QTEST_MAIN(TestPlaybackHistory)
#include "test_playback_history.moc"
