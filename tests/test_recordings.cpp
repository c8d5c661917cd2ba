/*
 * Checks recordings from the file on disk to the player that makes it: the scan of a folder and
 * the list built on it, the store of scheduled recordings, and the shell that opens a channel when
 * one starts. The schedule tests pass data through the preference store, writing with one
 * RecordingSchedule and reading with a newly built one, so what they compare is what was kept and
 * not what was in memory. Settings and PlayerOpener are reached through single instances that the
 * tests share, while folders and configuration are temporary for each test. Loading, timers and
 * folder changes finish later in the event loop, so those results are waited for.
 */
#include "player/recorder.h"
#include "screens/recordings/recordings_screen.h"
#include "screens/shell/shell_screen.h"
#include "services/app_settings.h"
#include "services/recording_schedule.h"
#include "await.h"
#include "player_opens.h"
#include "temporary_config.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tavix;

namespace {

// A failed QVERIFY here leaves only this helper: the test is marked as failed, but its caller runs
// on. The file is closed when the function returns, so its content is on disk before the caller
// scans the folder.
void writeFile(const QString &path, const QByteArray &content = "x")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// A schedule of subscriber as a new start of the program reads it.
std::unique_ptr<RecordingSchedule> readSchedule(const QString &subscriber)
{
    // Reading goes on after setSubscriber returns, so the schedule is handed out only once it is
    // loaded. After five seconds without that the caller gets null, which each caller checks
    // before using it.
    auto schedule = std::make_unique<RecordingSchedule>();
    schedule->setSubscriber(subscriber);
    if (!QTest::qWaitFor([&] { return schedule->isLoaded(); }, 5000))
        return nullptr;
    return schedule;
}

// The user name and password matter: they reappear in the stream path that the shell test expects.
TavixSessionPtr session()
{
    return std::make_shared<const TavixSession>(
        TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue());
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name.
class TestRecordings : public QObject
{
    Q_OBJECT

private slots:
    // The library: what plays, newest first; unfinished downloads, hidden and other files not.
    void theLibraryListsWhatPlays()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeFile(dir.filePath("Old – News – 2027-01-01 20-00.ts"));
        writeFile(dir.filePath("Film.MKV"), QByteArray(2048, 'x'));
        writeFile(dir.filePath("Episode.mp4"));
        writeFile(dir.filePath("Download.mp4.part"));
        writeFile(dir.filePath("Half.part"));
        writeFile(dir.filePath(".hidden.ts"));
        writeFile(dir.filePath("notes.txt"));
        // The length comes from the sidecar, in seconds: 3725 is 3600 + 2 * 60 + 5, shown as
        // 1:02:05 further down. The sidecar lies in the same folder and must not be listed itself.
        writeFile(Recorder::sidecarOf(dir.filePath("Old – News – 2027-01-01 20-00.ts")),
                  R"({"length":3725})");
        // A directory whose name ends like a recording must not be taken for one.
        QVERIFY(dir.mkdir("Folder.ts"));
        // Newest first: the recording was written last.
        const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
        for (const char *name : {"Film.MKV", "Episode.mp4"}) {
            QFile file(dir.filePath(name));
            // A file time can only be set on an open file. ReadWrite keeps the content, where
            // WriteOnly alone would empty the file and break the size of 2048 checked below.
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Film gets a time one hour back and Episode one a minute before that, so the order
            // does not hang on how fast the files were written.
            QVERIFY(file.setFileTime(earlier.addSecs(name[0] == 'F' ? 0 : -60),
                                     QFileDevice::FileModificationTime));
        }

        const QList<RecordingFile> files = scanRecordings(folder.path());
        QStringList names;
        for (const RecordingFile &file : files)
            names.append(file.name);
        QCOMPARE(names, (QStringList{"Old – News – 2027-01-01 20-00.ts", "Film.MKV", "Episode.mp4"}));
        QCOMPARE(files[0].length, 3725.0);
        // Without a sidecar the length is unknown, given as -1, and the model shows it as empty
        // text.
        QCOMPARE(files[1].length, -1.0);
        QCOMPARE(files[1].size, 2048);

        RecordingsModel model;
        model.setFiles(files);
        QCOMPARE(model.data(model.index(0), RecordingsModel::LengthRole).toString(),
                 QStringLiteral("1:02:05"));
        QCOMPARE(model.data(model.index(1), RecordingsModel::LengthRole).toString(), QString());
    }

    void aMissingFolderHoldsNothing()
    {
        QTemporaryDir folder;
        QVERIFY(scanRecordings(QDir(folder.path()).filePath("not there")).isEmpty());
        QVERIFY(scanRecordings(QString()).isEmpty());
    }

    // The area reads the folder Settings names, and deletes a file with its sidecar.
    void theAreaFollowsSettingsAndDeletes()
    {
        test::TemporaryConfig config;
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeFile(dir.filePath("One.ts"));
        writeFile(Recorder::sidecarOf(dir.filePath("One.ts")), R"({"length":10})");
        writeFile(dir.filePath("Two.ts"));
        Settings::instance()->chooseRecordingsFolder(QUrl::fromLocalFile(folder.path()).toString());
        QTRY_COMPARE(Settings::instance()->recordingsFolder(), folder.path());

        RecordingsScreenState state;
        QSignalSpy refreshed(&state, &RecordingsScreenState::refreshed);
        state.componentComplete();
        QTRY_COMPARE(state.recordings()->rowCount(), 2);
        // Both files were written almost at once, so either may come first; the row is looked up
        // by name.
        const int one = state.nameAt(0) == "One.ts" ? 0 : 1;
        QVERIFY(state.remove(one));
        QVERIFY(!QFile::exists(dir.filePath("One.ts")));
        QVERIFY(!QFile::exists(Recorder::sidecarOf(dir.filePath("One.ts"))));
        QTRY_COMPARE(state.recordings()->rowCount(), 1);
        QCOMPARE(state.nameAt(0), QStringLiteral("Two.ts"));
        // A file that appears (a recording ending) shows without asking.
        writeFile(dir.filePath("Three.ts"));
        QTRY_COMPARE(state.recordings()->rowCount(), 2);
        // Out-of-range rows do nothing.
        QVERIFY(!state.remove(7));
        QVERIFY(!state.remove(-1));
    }

    // Scheduled recordings outlast a restart and belong to their subscriber alone.
    void theScheduleIsKeptPerSubscriber()
    {
        test::TemporaryConfig config;
        // An hour ahead, so nothing falls due and leaves the list while the test runs.
        const qint64 start = now() + 3600;
        {
            auto alice = readSchedule("alice");
            QVERIFY(alice);
            QVERIFY(alice->schedule("7", "Demo 7", "Late news", start, start + 1800));
            QVERIFY(alice->schedule("8", "Demo 8", "Film", start, start + 5400));
            // The same programme again is no second one.
            QVERIFY(alice->schedule("7", "Demo 7", "Late news", start, start + 1800));
            QCOMPARE(alice->all().size(), 2);
        }
        auto again = readSchedule("alice");
        QVERIFY(again);
        QCOMPARE(again->all().size(), 2);
        QVERIFY(again->isScheduled("7", start));
        QCOMPARE(again->all().first().title, QStringLiteral("Late news"));
        auto bob = readSchedule("bob");
        QVERIFY(bob);
        QVERIFY(bob->all().isEmpty());
        QVERIFY(!bob->isScheduled("7", start));

        again->cancel("7", start);
        QVERIFY(!again->isScheduled("7", start));
        // The schedule that cancelled is still alive here, so the cancellation must already be
        // stored and cannot wait for its destructor.
        auto third = readSchedule("alice");
        QVERIFY(third);
        QCOMPARE(third->all().size(), 1);
        QVERIFY(third->isScheduled("8", start));
    }

    void impossibleRecordingsAreRefused_data()
    {
        QTest::addColumn<QString>("subscriber");
        QTest::addColumn<QString>("streamId");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("stop");
        // Each row breaks one condition and keeps the others valid. The distances of a minute or
        // more keep a row's meaning when a few seconds pass before it runs.
        const qint64 t = now();
        QTest::newRow("ended") << "alice" << "7" << t - 7200 << t - 3600;
        QTest::newRow("no length") << "alice" << "7" << t + 60 << t + 60;
        QTest::newRow("stop before start") << "alice" << "7" << t + 600 << t + 60;
        QTest::newRow("no channel") << "alice" << "" << t + 60 << t + 600;
        QTest::newRow("logged out") << "" << "7" << t + 60 << t + 600;
    }

    void impossibleRecordingsAreRefused()
    {
        QFETCH(QString, subscriber);
        QFETCH(QString, streamId);
        QFETCH(qint64, start);
        QFETCH(qint64, stop);
        test::TemporaryConfig config;
        RecordingSchedule schedule;
        schedule.setSubscriber(subscriber);
        QVERIFY(!schedule.schedule(streamId, "Demo", "Title", start, stop));
        QVERIFY(schedule.all().isEmpty());
    }

    // At its start a scheduled recording is due, and leaves the list; one whose programme is on
    // when the schedule is read is due at once, one that ended meanwhile is dropped.
    void aScheduledRecordingIsDueAtItsStart()
    {
        test::TemporaryConfig config;
        {
            auto schedule = readSchedule("alice");
            QVERIFY(schedule);
            QSignalSpy due(schedule.get(), &RecordingSchedule::due);
            QVERIFY(schedule->schedule("7", "Demo 7", "Soon", now() + 1, now() + 600));
            // Scheduling alone does not emit due; the signal comes later, when the start is
            // reached.
            QVERIFY(due.isEmpty());
            QTRY_COMPARE_WITH_TIMEOUT(due.size(), 1, 4000);
            QCOMPARE(due.first().first().value<ScheduledRecording>().title, QStringLiteral("Soon"));
            QVERIFY(schedule->all().isEmpty());
        }
        // Written as a previous run left it: one on now, one over.
        {
            auto schedule = readSchedule("alice");
            QVERIFY(schedule);
            QVERIFY(schedule->schedule("8", "Demo 8", "On now", now() + 3600, now() + 7200));
        }
        // The store holds one JSON text per recording under a key made from the subscriber, so
        // entries can be edited and added here as plain text.
        QStringList stored =
            test::await(PreferenceStore().readTextList(RecordingSchedule::storeKey("alice")))
                .value_or(QStringList());
        QCOMPARE(stored.size(), 1);
        stored[0].replace(QString::number(now() + 3600), QString::number(now() - 60));
        stored.append(QStringLiteral(R"({"streamId":"9","channel":"Demo 9","title":"Over","start":%1,"stop":%2})")
                          .arg(now() - 7200).arg(now() - 3600));
        // An entry that cannot be read must neither become a recording nor keep the others from
        // being read.
        stored.append(QStringLiteral("not a recording"));
        QVERIFY(test::settle(
            PreferenceStore().writeTextList(RecordingSchedule::storeKey("alice"), stored)));
        // Built here without readSchedule because the spy must be connected before setSubscriber
        // starts the reading; a signal sent while loading would otherwise be missed.
        RecordingSchedule schedule;
        QSignalSpy due(&schedule, &RecordingSchedule::due);
        schedule.setSubscriber("alice");
        QTRY_COMPARE(due.size(), 1);
        QCOMPARE(due.first().first().value<ScheduledRecording>().title, QStringLiteral("On now"));
        QVERIFY(schedule.all().isEmpty());
    }

    // At its start the channel opens full-window to record, unless a player screen is open:
    // then the user is asked, and "Keep watching" opens nothing.
    void aRecordingThatStartsWhileWatchingAsks()
    {
        test::TemporaryConfig config;
        test::PlayerOpens opens(false);
        ShellScreenState shell;
        shell.setSession(QVariant::fromValue(session()));
        // Began ten seconds ago and runs ten more minutes, so it is still worth recording.
        const ScheduledRecording recording{"7", "Demo 7", "Late news", now() - 10, now() + 600};

        shell.startRecording(recording);
        QCOMPARE(opens.opened.size(), 1);
        QCOMPARE(opens.opened[0].address.path(), QStringLiteral("/live/user/pass/7.ts"));
        QVERIFY(opens.opened[0].live);
        // The title and end time travel apart from the opened address, as an order the player side
        // takes from PlayerOpener. The recording is to end at the programme's stop.
        PlayerOpener::RecordOrder order = PlayerOpener::instance()->takeRecordOrder();
        QCOMPARE(order.title, QStringLiteral("Late news"));
        QCOMPARE(order.until, recording.stop);

        // Watching something (the screen opened above stays open).
        QVERIFY(PlayerOpener::instance()->isOpen());
        QSignalSpy asked(&shell, &ShellScreenState::recordingAsked);
        shell.startRecording(recording);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("Late news"));
        QCOMPARE(opens.opened.size(), 1);
        shell.keepWatching();
        // After keepWatching there is no pending question, so a late "Record" finds nothing to
        // start and the count stays at one.
        shell.recordAsked();
        QCOMPARE(opens.opened.size(), 1);

        // "Record": the screen open closes first, then the channel opens to record.
        shell.startRecording(recording);
        shell.recordAsked();
        opens.close();
        // The count goes from one to two only for the confirmed recording. It is waited for, since
        // the channel need not be open yet when close returns.
        QTRY_COMPARE(opens.opened.size(), 2);
        QCOMPARE(PlayerOpener::instance()->takeRecordOrder().title, QStringLiteral("Late news"));
    }
};

// Supplies main with an application object, whose event loop the waits above depend on. The moc
// output is included after it because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_MAIN(TestRecordings)
#include "test_recordings.moc"
