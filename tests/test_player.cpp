#include "demo_fixture.h"
#include "player/mpv_core.h"
#include "player/mpv_player.h"
#include "player/mpv_video_item.h"
#include "player/recorder.h"
#include "full_disk.h"
#include "services/app_settings.h"

#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDBusConnectionInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

#include <mpv/client.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

using namespace tavix;

namespace {

// A player drawn by a video item in a window of its own, as a screen would show it.
struct HostedPlayer
{
    // The item is attached before the window is shown, so the first frame can already set up
    // drawing for the player. The player gets no parent, which lets a test delete it when it
    // likes.
    HostedPlayer()
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(480, 270);
        window->setColor(Qt::black);
        player = new MpvPlayer();
        attachItem();
        window->show();
    }
    // The player goes while its item still exists; the item belongs to the window and goes with
    // it. Deleting a null pointer does nothing, so a test may delete the player early if it then
    // clears the member.
    ~HostedPlayer()
    {
        delete player;
        window.reset();
    }

    // Also called again by a test that has deleted the first item. The new item is owned by the
    // window's content item and takes over the same player.
    void attachItem()
    {
        item = new MpvVideoItem(window->contentItem());
        item->setSize(QSizeF(480, 270));
        item->setPlayer(player);
    }

    // Requests go out at once from here on.
    bool ready() const
    {
        // Turns the event loop for up to ten seconds. The result has to be checked, because a
        // time-out only returns false.
        return QTest::qWaitFor([this] { return player->core()->hasRenderContext(); }, 10000);
    }

    // Whether the picture shows (the test pattern is bright where the bars are black).
    bool pictureShown() const
    {
        // The grabbed image is in device pixels, so the window coordinates are scaled: at a ratio
        // of 2, the point 120, 135 is read at 240, 270. One bright point in either half is enough.
        const QImage shot = window->grabWindow();
        const qreal dpr = shot.devicePixelRatio();
        return shot.pixelColor(int(120 * dpr), int(135 * dpr)).lightness() > 40 ||
               shot.pixelColor(int(360 * dpr), int(135 * dpr)).lightness() > 40;
    }

    std::unique_ptr<QQuickWindow> window;
    MpvVideoItem *item;
    MpvPlayer *player;
};

QString channel(const test::DemoPanel &panel, int id)
{
    return panel.url(QStringLiteral("/live/demo/secret/%1.ts").arg(id));
}

// Paths of the live streams requested so far, in order.
QList<QByteArray> liveRequests(const test::DemoPanel &panel)
{
    // Films and subtitles are left out, so fetching them does not disturb the counts or the last
    // entry that the tests look at.
    QList<QByteArray> out;
    for (const auto &request : panel.server.requests())
        if (request.path.startsWith("/live/"))
            out.append(request.path);
    return out;
}

// Bytes in the time-shift folder now.
qint64 timeShiftBytes()
{
    qint64 total = 0;
    for (const QFileInfo &file : QDir(MpvPlayer::timeShiftFolder()).entryInfoList(QDir::Files))
        total += file.size();
    return total;
}

// No live stream began while another of ours was still open.
void verifyOneLiveConnectionAtATime(const test::DemoPanel &panel)
{
    for (const auto &request : panel.server.requests())
        if (request.path.startsWith("/live/"))
            for (const QByteArray &other : request.openElsewhere)
                QVERIFY2(!other.startsWith("/live/"), other.constData());
}

QByteArray mpvProperty(MpvPlayer *player, const char *name)
{
    char *value = mpv_get_property_string(player->core()->handle(), name);
    const QByteArray out(value ? value : "");
    mpv_free(value);
    return out;
}

QStringList languages(const QList<MediaTrack> &tracks)
{
    QStringList out;
    for (const MediaTrack &t : tracks)
        out.append(t.language);
    return out;
}

// Null when no track has the title, so the result also serves as a yes or no in the waits below.
const MediaTrack *trackTitled(const QList<MediaTrack> &tracks, const QString &title)
{
    for (const MediaTrack &t : tracks)
        if (t.title == title)
            return &t;
    return nullptr;
}

// Stands in for the desktop's screensaver on the private session bus of the tests.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // The number of inhibitions in force: 1 while something plays and 0 once each one has been
    // given back.
    int inhibited = 0;
public slots:
    // The slot names are the D-Bus method names, since the object is exported with all its slots.
    // Only the cookie 42 is taken back, so a player that returned another one would leave the
    // count at 1.
    uint Inhibit(const QString &, const QString &) { ++inhibited; return 42; }
    void UnInhibit(uint cookie) { if (cookie == 42) --inhibited; }
};

// The length ffprobe reads from a media file, in seconds; -1 when it cannot read it.
double probedLength(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = probe.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

// The files a recording left in folder.
QStringList recordedFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
}

} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT

    test::DemoPanel panel;

private slots:
    void initTestCase()
    {
        QVERIFY(panel.start());
    }

    void init()
    {
        // An override may refer to local variables of the test that set it, so it must not stay
        // for the next one. Clearing the requests lets each test count from zero.
        panel.override = nullptr;
        panel.server.clearRequests();
    }

    void cleanup()
    {
        // Every core is released once its player and video item are gone.
        QTRY_COMPARE(MpvCore::liveCount(), 0);
    }

    void nothingLoadsBeforeTheRenderContextExists()
    {
        auto player = std::make_unique<MpvPlayer>();
        QCOMPARE(player->trackList(), TrackList::initial());
        player->open(panel.film());
        // Half a second of turning events without a request shows that the open is being held
        // back, not merely slow.
        QTest::qWait(500);
        QCOMPARE(panel.requestsFor("/movie/"), 0);

        QQuickWindow window;
        window.resize(320, 180);
        auto *item = new MpvVideoItem(window.contentItem());
        item->setSize(QSizeF(320, 180));
        // Nothing asks for the film again: giving the player an item that can draw is what
        // releases the open made above.
        item->setPlayer(player.get());
        window.show();
        QTRY_VERIFY(player->loaded());
        QVERIFY(panel.requestsFor("/movie/") > 0);
        // The player goes first, while the item that was drawing it and the window still exist, so
        // the item has to cope with losing it.
        player.reset();
    }

    void reportsTheTracksOfAFilm()
    {
        HostedPlayer host;
        host.player->open(panel.film());
        // Each list begins with the choices "auto" and "no", so four entries mean two real sound
        // tracks, starting at index 2. Three entries for subtitles and video mean one track each.
        QTRY_COMPARE_WITH_TIMEOUT(host.player->trackList().audio.size(), 4, 10000);
        const TrackList tracks = host.player->trackList();
        QCOMPARE(tracks.audio.at(0).id, QStringLiteral("auto"));
        QCOMPARE(tracks.audio.at(1).id, QStringLiteral("no"));
        QCOMPARE(languages(tracks.audio.mid(2)), (QStringList{"eng", "bos"}));
        QCOMPARE(tracks.subtitle.size(), 3);
        QCOMPARE(tracks.subtitle.at(2).language, QStringLiteral("eng"));
        QCOMPARE(tracks.video.size(), 3);
        QVERIFY(!host.player->paused());
        // The embedded track shows in sub-text once chosen (libmpv draws none itself).
        host.player->selectSubtitle(tracks.subtitle.at(2).id);
        QTRY_COMPARE(host.player->subtitleText(),
                     QString::fromLatin1(demo::DemoMedia::embeddedSubtitleText));
    }

    void pictureFitsInsideOnBlack()
    {
        HostedPlayer host;
        host.window->resize(400, 400);
        host.item->setSize(QSizeF(400, 400));
        host.player->open(panel.film());
        // Before the first frame the whole window is black, so the picture can be checked only
        // once playback has moved.
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > 0.3, 10000);
        const QImage shot = host.window->grabWindow();
        const qreal dpr = shot.devicePixelRatio();
        const auto at = [&](int x, int y) { return shot.pixelColor(int(x * dpr), int(y * dpr)); };
        // 16:9 in a square: bars of about 87 px above and below, the picture in between.
        QCOMPARE(at(200, 20), QColor(Qt::black));
        QCOMPARE(at(200, 380), QColor(Qt::black));
        QVERIFY(at(30, 200).lightness() > 40);
        QVERIFY(at(370, 200).lightness() > 40);
    }

    void subtitleRequestedRightAfterOpenAppliesToThatFile()
    {
        HostedPlayer host;
        host.player->open(panel.film());
        // The file is not loaded yet, so the subtitle has to be kept back until it is, and then
        // added to this film.
        host.player->addSubtitle(panel.englishSrt(), QStringLiteral("English"));
        QTRY_VERIFY_WITH_TIMEOUT(trackTitled(host.player->trackList().subtitle, "English"), 10000);
        const MediaTrack *added = trackTitled(host.player->trackList().subtitle, "English");
        // Nothing selects the track here: a subtitle added this way is also shown.
        QTRY_COMPARE(host.player->subtitleId(), added->id);
        QTRY_COMPARE(host.player->subtitleText(),
                     QString::fromLatin1(demo::DemoMedia::englishSubtitleText));
        // No language given: libmpv was told "auto", not a language of ours.
        QVERIFY(added->language != QLatin1String("eng"));
    }

    void onlyAbsoluteHttpSubtitlesAreLoaded()
    {
        HostedPlayer host;
        host.player->open(panel.film());
        const QString local = panel.media.folder() + QStringLiteral("/english.srt");
        // These addresses include the upper-case one that does point at the running panel, so the
        // scheme has to be written exactly in lower case, followed by both slashes.
        const QStringList refused{
            QStringLiteral("file://") + local,
            local,
            QStringLiteral("/subtitles/english.srt"),
            QStringLiteral("HTTP://127.0.0.1:%1/subtitles/english.srt").arg(panel.server.port()),
            QStringLiteral("http:/subtitles/english.srt"),
        };
        for (const QString &address : refused)
            host.player->addSubtitle(address, QStringLiteral("Refused"));
        // The acceptable subtitle comes last. Once it shows, the ones requested before it have had
        // their turn, and their absence means something.
        host.player->addSubtitle(panel.bosnianVtt(), QStringLiteral("Bosanski"));
        QTRY_VERIFY_WITH_TIMEOUT(trackTitled(host.player->trackList().subtitle, "Bosanski"), 10000);
        QVERIFY(!trackTitled(host.player->trackList().subtitle, "Refused"));
        // Refused means not even asked for, rather than fetched and then dropped.
        QCOMPARE(panel.requestsFor("/subtitles/english.srt"), 0);
        QTRY_COMPARE(host.player->subtitleText(),
                     QString::fromLatin1(demo::DemoMedia::bosnianSubtitleText));
    }

    // Messages about a stream carry its address, that is the password: none may reach the
    // console, whatever fails.
    void failingStreamsWriteNothingAboutTheirAddress()
    {
        // Output is caught at the level of file descriptors, because a C library such as libmpv
        // writes there without passing through Qt's messages.
        QTemporaryFile capture;
        QVERIFY(capture.open());
        // Text still buffered from earlier must go to the real console before the descriptors are
        // switched, or it would land in the capture.
        std::fflush(stdout);
        std::fflush(stderr);
        const int savedOut = dup(STDOUT_FILENO);
        const int savedErr = dup(STDERR_FILENO);
        dup2(capture.handle(), STDOUT_FILENO);
        dup2(capture.handle(), STDERR_FILENO);
        // A failed check returns from the function at once, and without this guard the rest of the
        // run would write into the temporary file. Flushing comes first, so buffered text still
        // goes to the capture.
        const auto restore = qScopeGuard([&] {
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(savedOut, STDOUT_FILENO);
            dup2(savedErr, STDERR_FILENO);
            close(savedOut);
            close(savedErr);
        });
        {
            // The inner block destroys the player while the output is still being captured, so
            // messages from the teardown count too.
            HostedPlayer host;
            QSignalSpy ended(host.player, &MpvPlayer::fileEnded);
            // Three kinds of trouble follow: a missing file, a port where nothing listens, and a
            // missing subtitle for a film that plays. Each is waited for, so that its messages
            // have a chance to be written.
            host.player->open(panel.url(QStringLiteral("/missing/demo/Secret-Pw/1.mp4")));
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
            host.player->open(QStringLiteral("http://127.0.0.1:1/live/demo/Secret-Pw/1.ts"));
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 10000);
            host.player->open(panel.film());
            host.player->addSubtitle(panel.url(QStringLiteral("/subtitles/Secret-Pw.srt")));
            QTRY_VERIFY_WITH_TIMEOUT(panel.requestsFor("/subtitles/Secret-Pw.srt") > 0, 10000);
            QTest::qWait(300);
        }
        // Cores finish closing in the background after their player is gone and could still write
        // until then.
        QTRY_COMPARE(MpvCore::liveCount(), 0);
        std::fflush(stdout);
        std::fflush(stderr);
        // The duplicated descriptors share one file position with the capture, which now stands at
        // the end of what was written.
        capture.seek(0);
        const QByteArray written = capture.readAll();
        QVERIFY2(!written.contains("Secret-Pw"), written.constData());
    }

    void choosingAnAudioTrackSetsAid()
    {
        HostedPlayer host;
        host.player->open(panel.film());
        QTRY_COMPARE_WITH_TIMEOUT(host.player->trackList().audio.size(), 4, 10000);
        // Index 3 is the film's second sound track, after "auto", "no" and the first track.
        const QString second = host.player->trackList().audio.at(3).id;
        host.player->selectAudio(second);
        QTRY_COMPARE(host.player->audioId(), second);
        host.player->selectAudio(QStringLiteral("no"));
        QTRY_COMPARE(host.player->audioId(), QStringLiteral("no"));
    }

    // The hardware-decoding switch reaches libmpv: players made afterwards start with it, and
    // one that plays takes it without reopening its stream.
    void hardwareDecodingFollowsTheSwitch()
    {
        // The settings belong to the whole process, so the switch is put back even when a check
        // ends the test early.
        const auto restore = qScopeGuard([] { Settings::instance()->setHardware(true); });
        // Asks libmpv itself and not the player. The returned text is libmpv's memory, so it is
        // copied before mpv_free; null, meaning that the property could not be read, becomes an
        // empty array.
        const auto hwdec = [](MpvPlayer *player) {
            char *value = mpv_get_property_string(player->core()->handle(), "hwdec");
            const QByteArray out(value ? value : "");
            mpv_free(value);
            return out;
        };
        Settings::instance()->setHardware(false);
        // Created after the switch was turned off, so it has to start with "no" without any later
        // change.
        HostedPlayer host;
        QCOMPARE(hwdec(host.player), QByteArray("no"));
        host.player->open(panel.film());
        QTRY_VERIFY_WITH_TIMEOUT(host.player->loaded(), 10000);
        // Set up only after the film has loaded, so one more signal would mean that a change of
        // the switch opened the file again.
        QSignalSpy loaded(host.player, &MpvPlayer::fileLoaded);

        Settings::instance()->setHardware(true);
        QTRY_COMPARE(hwdec(host.player), QByteArray("auto"));
        Settings::instance()->setHardware(false);
        QTRY_COMPARE(hwdec(host.player), QByteArray("no"));
        QVERIFY(host.player->loaded());
        QCOMPARE(loaded.size(), 0); // the same file all along
    }

    void liveStreamSurvivesADroppedConnection_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("connection reset") << true;
        QTest::newRow("orderly close") << false;
    }

    void liveStreamSurvivesADroppedConnection()
    {
        QFETCH(bool, reset);
        int connections = 0;
        // Answering with nullopt leaves a request to the panel's usual handling, so only live
        // streams are changed here.
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (!request.path.startsWith("/live/"))
                return std::nullopt;
            // The first connection breaks off after two seconds.
            return panel.media.liveResponse(demo::LiveJoin::AtKeyframe,
                                            connections++ == 0 ? 2000 : -1, reset);
        };
        HostedPlayer host;
        host.player->open(panel.live());
        // The stream must really be playing before the drop; otherwise the test would show only a
        // repeated open.
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > 0.5, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(connections >= 2, 10000);
        // Measured after the second connection has arrived. Playback must then go on for three
        // more seconds, rather than just use up what was buffered.
        const double afterDrop = host.player->position();
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > afterDrop + 3, 10000);
        QVERIFY(host.player->loaded());
    }

    void creatingAndClosingWhileAStreamOpens()
    {
        // The panel takes a while to answer, so every player is closed mid-open.
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (!request.path.startsWith("/live/"))
                return std::nullopt;
            panel::Response response = panel.media.liveResponse();
            response.delayMs = 150;
            return response;
        };
        for (int round = 0; round < 20; ++round) {
            HostedPlayer host;
            host.player->open(panel.live());
            host.player->addSubtitle(panel.englishSrt());
            // The wait runs through 0, 60, 120, 180 and 240 ms, so the close meets the open at a
            // different stage from one round to the next.
            QTest::qWait((round % 5) * 60);
        }
        QTRY_COMPARE(MpvCore::liveCount(), 0);
    }

    void quickZapsPlayOnlyTheLastChannel()
    {
        HostedPlayer host;
        // Without this, all the opens would wait for the render context and the first channel
        // would never start. The test wants one open under way while the others pile up behind it.
        QVERIFY(host.ready());
        QSignalSpy failed(host.player, &MpvPlayer::failed);
        for (int id = 1; id <= 100; ++id) {
            host.player->open(channel(panel, id));
            // Belongs to the channel it follows: gone with it.
            if (id < 100)
                host.player->addSubtitle(panel.englishSrt());
        }
        QTRY_VERIFY_WITH_TIMEOUT(host.player->loaded(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > 0.5, 10000);
        // Leaves time for a late request to reach the panel before its list is read.
        QTest::qWait(300);
        const QList<QByteArray> requested = liveRequests(panel);
        QVERIFY(!requested.isEmpty());
        QCOMPARE(requested.last(), QByteArray("/live/demo/secret/100.ts"));
        // The first open goes out at once and each later one replaces the one still waiting, so
        // none from 2 to 99 may be asked for. Channel 1 may be absent if it was cut short early
        // enough.
        for (const QByteArray &path : requested)
            QVERIFY2(path == "/live/demo/secret/1.ts" || path == "/live/demo/secret/100.ts",
                     path.constData());
        // Channel 100 was given no subtitle, and the others lost theirs together with their
        // channel.
        QCOMPARE(panel.requestsFor("/subtitles/"), 0);
        QCOMPARE(failed.size(), 0);
    }

    // A channel whose server never answers would hold the next one for the network time-out.
    void aDeadChannelDoesNotHoldTheNext()
    {
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (request.path != "/live/demo/secret/1.ts")
                return std::nullopt;
            panel::Response silent;
            // A minute is far longer than any wait in this test, so for the player this server
            // never answers.
            silent.delayMs = 60000;
            return silent;
        };
        HostedPlayer host;
        QVERIFY(host.ready());
        QSignalSpy failed(host.player, &MpvPlayer::failed);
        host.player->open(channel(panel, 1));
        QTRY_COMPARE_WITH_TIMEOUT(liveRequests(panel).size(), 1, 10000);
        // The panel has the request by now; the extra moment lets the player settle into waiting
        // for the answer.
        QTest::qWait(200);
        host.player->open(channel(panel, 2));
        // Five seconds are far less than the minute of silence, so passing means that the first
        // open was broken off and not waited out.
        QTRY_VERIFY_WITH_TIMEOUT(host.player->loaded(), 5000);
        QCOMPARE(liveRequests(panel).last(), QByteArray("/live/demo/secret/2.ts"));
        // Cut short by a newer open is no failure.
        QCOMPARE(failed.size(), 0);
    }

    void stopClosesTheConnectionBeforeTheNextOpen_data()
    {
        QTest::addColumn<bool>("handOver");
        QTest::newRow("the same player opens next") << false;
        QTest::newRow("another player opens once stopped") << true;
    }

    void stopClosesTheConnectionBeforeTheNextOpen()
    {
        QFETCH(bool, handOver);
        // The first channel sends a few seconds at once and then stalls, as a busy server
        // does: the reader sits in a network wait when the stop comes, which libmpv takes a
        // moment to abort. The next connection must still wait for that.
        panel::Request recording;
        // This request is never sent. It is built by hand and given straight to the panel's
        // respond, to borrow the start of a recording as stream data.
        recording.path = "/timeshift/demo/secret/60/2024-01-01:00-00/1.ts";
        const QByteArray head = panel.media.respond(recording)->body.left(400 * 1024);
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (request.path != "/live/demo/secret/1.ts")
                return std::nullopt;
            panel::Response stalling;
            stalling.contentType = "video/mp2t";
            // Writes the data once and leaves the socket open, so the connection stays up with
            // nothing more to read. The bytes are captured by value, because the function runs
            // later, when the panel answers.
            stalling.streamBody = [head](QTcpSocket *socket) { socket->write(head); };
            return stalling;
        };
        HostedPlayer preview;
        preview.player->open(channel(panel, 1));
        QTRY_VERIFY_WITH_TIMEOUT(preview.player->position() > 0.3, 10000);

        std::unique_ptr<HostedPlayer> full;
        if (handOver) {
            // The second player is made ready before the stop, so its open goes out at once and
            // gives the old connection no extra time to close.
            full = std::make_unique<HostedPlayer>();
            QVERIFY(full->ready());
        }
        QSignalSpy stopped(preview.player, &MpvPlayer::stopped);
        QSignalSpy failed(preview.player, &MpvPlayer::failed);
        // With one player, open is called right after stop and the player itself must hold it
        // back. With two, the second opens from the first one's stopped signal, so that signal
        // must not come before the connection is closed.
        MpvPlayer *next = handOver ? full->player : preview.player;
        if (handOver)
            connect(preview.player, &MpvPlayer::stopped, next,
                    [&] { next->open(channel(panel, 2)); });
        preview.player->stop();
        if (!handOver)
            next->open(channel(panel, 2));

        QTRY_COMPARE_WITH_TIMEOUT(stopped.size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(liveRequests(panel).size(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(next->loaded(), 10000);
        // Being stopped on request must not be reported as a failure.
        QCOMPARE(failed.size(), 0);
        if (handOver)
            QVERIFY(!preview.player->loaded());
        const auto &requests = panel.server.requests();
        // Each recorded request knows which other paths were still connected when it arrived.
        // Channel 1 among them would mean that two streams were open at once.
        const auto second = std::find_if(requests.cbegin(), requests.cend(), [](const auto &r) {
            return r.path == "/live/demo/secret/2.ts";
        });
        QVERIFY(second != requests.cend());
        QVERIFY2(!second->openElsewhere.contains("/live/demo/secret/1.ts"),
                 "the first stream was still connected");
    }

    // A stream the player brings back by itself, with the old connection closed first.
    void aDroppedLiveStreamComesBack_data()
    {
        QTest::addColumn<bool>("stall");
        QTest::newRow("cut, then refused for a while") << false;
        QTest::newRow("stalled with its connection open") << true;
    }

    void aDroppedLiveStreamComesBack()
    {
        QFETCH(bool, stall);
        panel::Request recording;
        recording.path = "/timeshift/demo/secret/60/2024-01-01:00-00/1.ts";
        const QByteArray head = panel.media.respond(recording)->body.left(300 * 1024);
        int connections = 0;
        QElapsedTimer sinceFirst;
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (!request.path.startsWith("/live/"))
                return std::nullopt;
            if (connections++ == 0) {
                sinceFirst.start();
                if (!stall)
                    return panel.media.liveResponse(demo::LiveJoin::AtKeyframe, 1500);
                // A few seconds of picture, then nothing more on a connection left open.
                panel::Response stalling;
                stalling.contentType = "video/mp2t";
                stalling.streamBody = [head](QTcpSocket *socket) { socket->write(head); };
                return stalling;
            }
            // Down for longer than libmpv's own quick reconnect tries.
            if (!stall && sinceFirst.elapsed() < 4000)
                return panel::Response::json("{}", 503);
            return panel.media.liveResponse(demo::LiveJoin::AtKeyframe);
        };
        HostedPlayer host;
        host.player->setReconnectLimits({200, 800, 20000, 1500});
        QSignalSpy failed(host.player, &MpvPlayer::failed);
        QSignalSpy scheduled(host.player, &MpvPlayer::reconnectScheduled);
        host.player->open(panel.live(), MpvPlayer::Recovery::Reopen);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > 0.5, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->reconnecting(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!host.player->reconnecting(), 15000);
        QCOMPARE(host.player->connection(), MpvPlayer::Connection::Normal);
        const double back = host.player->position();
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > back + 1, 5000);
        QVERIFY(host.pictureShown());
        QVERIFY(!scheduled.isEmpty());
        QCOMPARE(failed.size(), 0);
        QVERIFY(connections >= 2);
        // Counted at the panel: each stream connection began with no other one still open.
        for (const auto &request : panel.server.requests())
            if (request.path.startsWith("/live/"))
                for (const QByteArray &other : request.openElsewhere)
                    QVERIFY2(!other.startsWith("/live/"), other.constData());
    }

    void reconnectingGivesUpAndRetryOpensAgain()
    {
        bool refusing = false;
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (!request.path.startsWith("/live/"))
                return std::nullopt;
            if (refusing)
                return panel::Response::json("{}", 503);
            // The first connection breaks off after a second, and the panel stays away.
            refusing = true;
            return panel.media.liveResponse(demo::LiveJoin::AtKeyframe, 1000);
        };
        HostedPlayer host;
        host.player->setReconnectLimits({100, 400, 2500, 2000});
        QSignalSpy failed(host.player, &MpvPlayer::failed);
        QSignalSpy scheduled(host.player, &MpvPlayer::reconnectScheduled);
        host.player->open(channel(panel, 3), MpvPlayer::Recovery::Reopen);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->loaded(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(host.player->connection(), MpvPlayer::Connection::Unreachable,
                                  20000);

        // The waits double up to the longest; the last one is cut to what the limit leaves.
        QList<int> waits;
        for (const auto &call : scheduled)
            waits.append(call.first().toInt());
        QVERIFY2(waits.size() >= 5, qPrintable(QString::number(waits.size())));
        for (int i = 0; i < waits.size(); ++i) {
            const int expected = std::min(100 << std::min(i, 8), 400);
            if (i + 1 < waits.size())
                QCOMPARE(waits[i], expected);
            else
                QVERIFY(waits[i] > 0 && waits[i] <= expected);
        }
        QCOMPARE(failed.size(), 1);
        const QString reason = failed.first().first().toString();
        QVERIFY(!reason.isEmpty());
        QVERIFY2(!reason.contains("secret") && !reason.contains("127.0.0.1"), qPrintable(reason));
        // Given up: the panel is left alone, and nothing of the stream stays connected.
        QVERIFY(!host.player->loaded());
        const qsizetype asked = liveRequests(panel).size();
        QTest::qWait(1000);
        QCOMPARE(liveRequests(panel).size(), asked);

        refusing = false;
        host.player->retry();
        QTRY_VERIFY_WITH_TIMEOUT(host.player->loaded(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > 1, 10000);
        QCOMPARE(host.player->connection(), MpvPlayer::Connection::Normal);
        QCOMPARE(liveRequests(panel).last(), QByteArray("/live/demo/secret/3.ts"));
    }

    void aUserActionEndsTheReconnecting_data()
    {
        QTest::addColumn<bool>("another");
        QTest::newRow("another channel") << true;
        QTest::newRow("stop") << false;
    }

    void aUserActionEndsTheReconnecting()
    {
        QFETCH(bool, another);
        bool refusing = false;
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (request.path != "/live/demo/secret/1.ts")
                return std::nullopt;
            if (refusing)
                return panel::Response::json("{}", 503);
            refusing = true;
            return panel.media.liveResponse(demo::LiveJoin::AtKeyframe, 1000);
        };
        HostedPlayer host;
        // Long waits: whatever asks for channel 1 after the user's action is the old reconnect.
        host.player->setReconnectLimits({1500, 1500, 60000, 5000});
        QSignalSpy scheduled(host.player, &MpvPlayer::reconnectScheduled);
        host.player->open(channel(panel, 1), MpvPlayer::Recovery::Reopen);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->loaded(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(scheduled.size(), 1, 15000);
        QVERIFY(host.player->reconnecting());
        if (another)
            host.player->open(channel(panel, 2), MpvPlayer::Recovery::Reopen);
        else
            host.player->stop();
        QVERIFY(!host.player->reconnecting());
        const qsizetype asked = panel.requestsFor("/live/demo/secret/1.ts");
        QTest::qWait(2500);
        QCOMPARE(panel.requestsFor("/live/demo/secret/1.ts"), asked);
        QCOMPARE(host.player->connection(), MpvPlayer::Connection::Normal);
        QCOMPARE(host.player->loaded(), another);
    }

    void aFilmCutMidWayGoesOnWhereItWas()
    {
        int films = 0;
        QElapsedTimer sinceCut;
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (!request.path.startsWith("/movie/"))
                return std::nullopt;
            if (films++ == 0) {
                // About five seconds of the film, then the connection closes.
                panel::Response cut = *panel.media.respond(request);
                cut.dropAfterBytes = 500 * 1024;
                sinceCut.start();
                return cut;
            }
            if (sinceCut.elapsed() < 3000)
                return panel::Response::json("{}", 503);
            return std::nullopt;
        };
        HostedPlayer host;
        host.player->setReconnectLimits({200, 800, 20000, 3000});
        QSignalSpy failed(host.player, &MpvPlayer::failed);
        double reached = 0;
        connect(host.player, &MpvPlayer::positionChanged, host.player, [&] {
            if (host.player->connection() == MpvPlayer::Connection::Normal)
                reached = std::max(reached, host.player->position());
        });
        host.player->open(panel.film(), MpvPlayer::Recovery::AtPosition);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->reconnecting(), 20000);
        const double before = reached;
        QVERIFY2(before > 2, qPrintable(QString::number(before)));
        QTRY_VERIFY_WITH_TIMEOUT(!host.player->reconnecting(), 15000);
        QVERIFY2(host.player->position() > before - 2, qPrintable(QString::number(host.player->position())));
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > before + 1, 5000);
        QCOMPARE(failed.size(), 0);
    }

    void reconnectLimitsDefaults()
    {
        MpvPlayer player;
        const MpvPlayer::ReconnectLimits &limits = player.reconnectLimits();
        QCOMPARE(limits.firstWaitMs, 1000);
        QCOMPARE(limits.longestWaitMs, 30000);
        QCOMPARE(limits.giveUpMs, 120000);
        QCOMPARE(limits.stallMs, 10000);
    }

    void failuresAreReportedInOurWords_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("servedAsNotMedia");
        // The panel was started in initTestCase, before any data slot runs, so its port is already
        // known here.
        const QString base = panel.server.baseUrl();
        QTest::newRow("not found") << base + "/missing/demo/Secret-Pw/1.ts" << false;
        QTest::newRow("nothing listening") << QStringLiteral("http://127.0.0.1:1/live/demo/Secret-Pw/1.ts")
                                           << false;
        // The panel would serve this path as a real stream, so the row asks for the override in
        // the test.
        QTest::newRow("not a media file") << base + "/live/demo/Secret-Pw/9.ts" << true;
    }

    void failuresAreReportedInOurWords()
    {
        QFETCH(QString, address);
        QFETCH(bool, servedAsNotMedia);
        if (servedAsNotMedia)
            panel.override = [](const panel::Request &) -> std::optional<panel::Response> {
                // The request succeeds and brings 64 KiB of the letter x, so the failure has to
                // come from reading the content and not from the network.
                return panel::Response::json(QByteArray(64 * 1024, 'x'));
            };
        HostedPlayer host;
        QSignalSpy failed(host.player, &MpvPlayer::failed);
        host.player->open(address);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        const QString reason = failed.first().first().toString();
        QVERIFY(!reason.isEmpty());
        // The reason is text for the user, so it must contain neither the password part of the
        // address nor the server.
        QVERIFY2(!reason.contains("Secret-Pw") && !reason.contains("127.0.0.1"), qPrintable(reason));
        QVERIFY(!host.player->loaded());
        // One failed open is reported once; a second report would have time to arrive during this
        // wait.
        QTest::qWait(300);
        QCOMPARE(failed.size(), 1);
    }

    void pauseRequestsDuringAPendingOpenAreNotLost_data()
    {
        QTest::addColumn<int>("toggles");
        QTest::newRow("once: paused") << 1;
        QTest::newRow("twice: playing") << 2;
        QTest::newRow("three times: paused") << 3;
    }

    void pauseRequestsDuringAPendingOpenAreNotLost()
    {
        QFETCH(int, toggles);
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (!request.path.startsWith("/live/"))
                return std::nullopt;
            panel::Response response = panel.media.liveResponse();
            // Leaves time for the presses below while the file is still opening.
            response.delayMs = 600;
            return response;
        };
        HostedPlayer host;
        QVERIFY(host.ready());
        host.player->open(panel.live());
        for (int i = 0; i < toggles; ++i)
            host.player->togglePause();
        QVERIFY(!host.player->loaded());
        QTRY_VERIFY_WITH_TIMEOUT(host.player->loaded(), 10000);
        // With no request left unanswered, the paused state is the final one and not one still on
        // its way.
        QTRY_COMPARE(host.player->pendingRequests(), 0);
        QTest::qWait(300);
        // An odd number of presses ends paused, an even number playing. Each press must build on
        // the one before: if both presses of the second row started from the state on show, they
        // would end paused.
        QCOMPARE(host.player->paused(), toggles % 2 == 1);
        // And the next press acts on what shows.
        host.player->togglePause();
        QTRY_COMPARE(host.player->paused(), toggles % 2 == 0);
    }

    // Pause, volume and mute take effect in libmpv at once, whatever the stream's requests are
    // waiting for; only the tracks and subtitles wait for the file.
    void controlsActWhileRequestsWait_data()
    {
        QTest::addColumn<QString>("waitingFor");
        QTest::newRow("an open before the render context") << "render context";
        QTest::newRow("an open on a stalled stream") << "stream";
        QTest::newRow("a subtitle download") << "subtitle";
    }

    void controlsActWhileRequestsWait()
    {
        QFETCH(QString, waitingFor);
        // Reads the property from libmpv, not the player's own copy. If reading fails, -1 remains,
        // which matches neither 0 nor 1.
        const auto flag = [](MpvPlayer *player, const char *name) {
            int value = -1;
            mpv_get_property(player->core()->handle(), name, MPV_FORMAT_FLAG, &value);
            return value;
        };
        const auto number = [](MpvPlayer *player, const char *name) {
            double value = -1;
            mpv_get_property(player->core()->handle(), name, MPV_FORMAT_DOUBLE, &value);
            return value;
        };
        // Servers that accept the connection and never answer.
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            // One override serves both the stream row and the subtitle row; the film is still
            // answered as usual.
            if (request.path != "/live/demo/secret/1.ts" && request.path != "/subtitles/stalled.srt")
                return std::nullopt;
            panel::Response silent;
            silent.delayMs = 60000;
            return silent;
        };
        std::unique_ptr<HostedPlayer> host;
        std::unique_ptr<MpvPlayer> unhosted;
        MpvPlayer *player = nullptr;
        if (waitingFor == QLatin1String("render context")) {
            // Has no video item and so never gets a render context, which keeps the open waiting
            // for the whole test.
            unhosted = std::make_unique<MpvPlayer>();
            player = unhosted.get();
            player->open(panel.film());
        } else {
            host = std::make_unique<HostedPlayer>();
            player = host->player;
            QVERIFY(host->ready());
            if (waitingFor == QLatin1String("stream")) {
                player->open(channel(panel, 1));
                // The request must have reached the panel first; otherwise the controls might be
                // set before anything waits on the stream.
                QTRY_COMPARE_WITH_TIMEOUT(liveRequests(panel).size(), 1, 10000);
            } else {
                player->open(panel.film());
                QTRY_VERIFY_WITH_TIMEOUT(player->loaded(), 10000);
                // Here the film itself plays, and only the subtitle download is stuck.
                player->addSubtitle(panel.url(QStringLiteral("/subtitles/stalled.srt")),
                                    QStringLiteral("Stalled"));
                QTRY_COMPARE_WITH_TIMEOUT(panel.requestsFor("/subtitles/stalled.srt"), 1, 10000);
            }
        }

        player->setPaused(true);
        player->setVolume(37);
        player->setMuted(true);
        // Two seconds are far less than the minute the server stays silent, so the controls cannot
        // have waited for the stream or subtitle.
        QTRY_COMPARE_WITH_TIMEOUT(flag(player, "pause"), 1, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(number(player, "volume"), 37.0, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(flag(player, "mute"), 1, 2000);
        // The player's own properties must follow libmpv too, since they are what the controls
        // show.
        QTRY_VERIFY(player->paused() && player->muted() && player->volume() == 37.0);
        // The last asked for wins, however quickly the requests follow each other.
        player->setPaused(false);
        player->setVolume(80);
        // libmpv may still report the earlier pause here. The press must turn around the last
        // value asked for, playing, and so end paused.
        player->togglePause();
        player->setVolume(12);
        player->setMuted(false);
        // Once the controls' sets are answered, only the waiting request is left.
        QTRY_COMPARE_WITH_TIMEOUT(player->pendingRequests(), 1, 2000);
        // No waiting is needed any more: every set has been answered, so libmpv already holds the
        // final values.
        QCOMPARE(flag(player, "pause"), 1);
        QCOMPARE(number(player, "volume"), 12.0);
        QCOMPARE(flag(player, "mute"), 0);

        // And still the request they did not wait for waits.
        if (waitingFor == QLatin1String("subtitle"))
            QVERIFY(!trackTitled(player->trackList().subtitle, "Stalled"));
        else
            QVERIFY(!player->loaded());
        if (waitingFor == QLatin1String("render context"))
            QCOMPARE(panel.requestsFor("/movie/"), 0);
    }

    // A preview closing while the full-window player opens: one core stops its sound output
    // while another starts its own. Several cores doing so at once, over and over, must never
    // hang (libmpv's SDL output, its last resort without a sound server, did within seconds).
    void soundOutputsOfSeveralCoresComeAndGo()
    {
        MpvCore::Options options = MpvPlayer::options(MpvPlayer::Profile::Tuned);
        // Without video no window or render context is needed, so the cores can run in plain
        // threads.
        options.append(qMakePair(QByteArray("vid"), QByteArray("no"))); // sound alone
        const QByteArray film = panel.film().toUtf8();
        constexpr int threads = 3;
        // Written by the workers and read by the test's thread, so both have to be atomic.
        std::atomic<int> finished{0}, failures{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                // Each round creates a core, starts its sound and drops it at the end of the loop
                // body, so the three threads go through 150 cores.
                for (int round = 0; round < 50; ++round) {
                    auto core = MpvCore::create(options);
                    // Giving up ends this worker's rounds but still counts it as finished, so the
                    // test reports the failure instead of a hang.
                    if (!core) {
                        ++failures;
                        break;
                    }
                    const char *load[] = {"loadfile", film.constData(), nullptr};
                    mpv_command(core->handle(), load);
                    // Waits until the sound output has been set up or playback has started. A core
                    // that does neither is given up after at most 100 waits of a tenth of a
                    // second.
                    for (int waits = 0; waits < 100; ++waits) {
                        const auto id = mpv_wait_event(core->handle(), 0.1)->event_id;
                        if (id == MPV_EVENT_AUDIO_RECONFIG || id == MPV_EVENT_PLAYBACK_RESTART)
                            break;
                    }
                    // Pauses of 0 to 39 ms that differ between the threads, for example 7, 20 and
                    // 33 ms in round 1, shift which core stops while another starts.
                    std::this_thread::sleep_for(std::chrono::milliseconds((round * 7 + t * 13) % 40));
                }
                ++finished;
            });
        // The panel answers from this thread, so it keeps turning while the cores work.
        const bool done = QTest::qWaitFor([&] { return finished == threads; }, 120000);
        // Joining a hung worker would hang the test as well, so after a time-out the threads are
        // let go and the check below reports it.
        for (std::thread &worker : workers)
            done ? worker.join() : worker.detach();
        QVERIFY2(done, "cores hung starting their sound output");
        QCOMPARE(failures.load(), 0);
        // Closing goes on in the background; every core must get through it.
        QVERIFY2(QTest::qWaitFor([] { return MpvCore::liveCount() == 0; }, 30000),
                 "a core hung stopping its sound output");
    }

    // libmpv's teardown waits for every client of the core: another one that does not let go
    // stands in for a hanging name lookup or audio device.
    void releasingThePlayerNeverBlocks()
    {
        auto host = std::make_unique<HostedPlayer>();
        host->player->open(panel.film());
        QTRY_VERIFY_WITH_TIMEOUT(host->player->loaded(), 10000);
        // A second client of the same core, outside the player's control, keeps the core from
        // finishing until it is destroyed.
        mpv_handle *holder = mpv_create_client(host->player->core()->handle(), "holder");
        QVERIFY(holder);

        // Set from several threads. Only frames drawn after shuttingDown was set count for
        // renderFree, since earlier ones prove nothing about the teardown.
        std::atomic<bool> shuttingDown{false}, uiFree{false}, renderFree{false}, released{false};
        QQuickWindow *window = host->window.get();
        // The signal is emitted on the render thread. The direct connection runs the function
        // there; a queued one would run on the UI thread and say nothing about the render thread.
        connect(window, &QQuickWindow::afterRendering, window,
                [&] { if (shuttingDown) renderFree = true; }, Qt::DirectConnection);
        std::thread holderThread([&] {
            // Skips every other event, without a time limit, until the core announces that it is
            // shutting down.
            while (mpv_wait_event(holder, -1)->event_id != MPV_EVENT_SHUTDOWN) {
            }
            shuttingDown = true;
            // This call is queued to the window's thread, so it runs only if that thread is free.
            // It also asks for a new frame, which gives the render thread its chance to answer.
            QMetaObject::invokeMethod(window, [&] { uiFree = true; window->update(); });
            // Holds the core until both threads have shown that they are free, or for about five
            // seconds. The limit turns a blocked thread into a failed check instead of a deadlock.
            for (int i = 0; i < 500 && !(uiFree && renderFree); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            mpv_destroy(holder);
            released = true;
        });
        // Both go while the other client still holds the core, which is the moment when waiting
        // for libmpv would block.
        delete host->item;
        delete host->player;
        // Keeps the host's destructor from deleting the player a second time.
        host->player = nullptr;
        // Longer than the five seconds of holding, so the thread has reached its end before it is
        // joined.
        QTRY_VERIFY_WITH_TIMEOUT(released, 15000);
        holderThread.join();
        QVERIFY2(uiFree, "the UI thread waited for libmpv");
        QVERIFY2(renderFree, "the render thread waited for libmpv");
    }

    // A preview hidden and shown again: its item goes and a new one comes for the same player.
    void theVideoItemCanComeAndGo()
    {
        HostedPlayer host;
        host.player->open(panel.film());
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > 0.3, 10000);
        QTRY_VERIFY(host.pictureShown());

        delete host.item;
        QTRY_VERIFY(!host.pictureShown());
        // With no item left to draw it, the player must keep playing: half a second more has to
        // pass.
        const double hidden = host.player->position();
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > hidden + 0.5, 5000);

        host.attachItem();
        // The picture has to return in the new item without the film being opened again.
        QTRY_VERIFY_WITH_TIMEOUT(host.pictureShown(), 5000);
        // Requests still go through.
        host.player->setPaused(true);
        QTRY_VERIFY(host.player->paused());
    }

    // Paused, a live channel goes on receiving on the connection it has; played again, it goes
    // on from where it paused, now behind live by the pause.
    void pausedLiveGoesOnWhereItPausedOnTheSameConnection()
    {
        HostedPlayer host;
        host.player->open(panel.live(), MpvPlayer::Recovery::Reopen,
                          MpvPlayer::Buffering::TimeShift);
        QVERIFY(host.player->timeShift());
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(host.pictureShown(), 5000);
        QCOMPARE(host.player->behindLive(), 0.0);
        // The buffer is a file in the cache folder while the channel plays.
        QTRY_VERIFY(timeShiftBytes() > 0);
        host.player->setPaused(true);
        QTRY_VERIFY(host.player->paused());
        const double pausedAt = host.player->position();
        const qint64 bytesAtPause = timeShiftBytes();
        QTest::qWait(10000);
        // Still receiving: the live edge moved on by the pause.
        QVERIFY(timeShiftBytes() > bytesAtPause);
        QTRY_VERIFY(host.player->behindLive() >= 8);
        QCOMPARE(host.player->connection(), MpvPlayer::Connection::Normal);
        QSignalSpy moved(host.player, &MpvPlayer::positionChanged);
        host.player->setPaused(false);
        QTRY_VERIFY(!moved.isEmpty());
        const double resumedAt = host.player->position();
        QVERIFY2(resumedAt >= pausedAt - 0.1 && resumedAt < pausedAt + 1.5,
                 qPrintable(QStringLiteral("%1 after %2").arg(resumedAt).arg(pausedAt)));
        QTRY_VERIFY(host.player->position() > pausedAt + 1);
        QVERIFY(host.player->behindLive() >= 8);
        QCOMPARE(liveRequests(panel).size(), 1);
        // Closing the stream removes its buffer.
        host.player->stop();
        QTRY_COMPARE(timeShiftBytes(), 0);
    }

    // Back ten seconds within what was received, then to the edge with Live: both are jumps
    // the desktop hears of, and neither asks the panel for anything.
    void rewindAndLiveStayWithinTheBuffer()
    {
        HostedPlayer host;
        QSignalSpy seeked(host.player, &MpvPlayer::seeked);
        host.player->open(panel.live(), MpvPlayer::Recovery::Reopen,
                          MpvPlayer::Buffering::TimeShift);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->seekEnd() - host.player->seekStart() > 14, 25000);
        QVERIFY(host.player->seekable());
        const double before = host.player->position();
        host.player->seek(-10, true);
        QTRY_COMPARE(seeked.size(), 1);
        const double landed = seeked.takeFirst().at(0).toDouble();
        // A keyframe near the target (the demo's are two seconds apart).
        QVERIFY2(qAbs(landed - (before - 10)) < 2.5,
                 qPrintable(QStringLiteral("%1 from %2").arg(landed).arg(before)));
        QTRY_VERIFY(host.player->behindLive() >= 8);
        // Further back than was kept stops at its start.
        host.player->seek(-3600, true);
        QTRY_COMPARE(seeked.size(), 1);
        QVERIFY(seeked.takeFirst().at(0).toDouble() >= host.player->seekStart() - 2.5);
        QVERIFY(host.player->loaded());
        host.player->jumpToLive();
        QTRY_COMPARE(seeked.size(), 1);
        QTRY_COMPARE(host.player->behindLive(), 0.0);
        QVERIFY(!host.player->paused());
        QVERIFY(host.player->loaded());
        QCOMPARE(liveRequests(panel).size(), 1);
    }

    // The buffer file grows as the channel arrives; at its budget, watched at the edge, it
    // starts anew, closing the stream before opening it again.
    void theBudgetBoundsTheBufferFile()
    {
        HostedPlayer host;
        const qint64 budget = 600 * 1024; // about five seconds of the demo channel
        host.player->setTimeShiftBudget(budget);
        QSignalSpy restarted(host.player, &MpvPlayer::timeShiftRestarted);
        QSignalSpy failed(host.player, &MpvPlayer::failed);
        host.player->open(panel.live(), MpvPlayer::Recovery::Reopen,
                          MpvPlayer::Buffering::TimeShift);
        qint64 largest = 0;
        QElapsedTimer watching;
        watching.start();
        while (watching.elapsed() < 25000 && restarted.size() < 2) {
            largest = std::max(largest, timeShiftBytes());
            QTest::qWait(100);
        }
        QVERIFY2(restarted.size() >= 2, qPrintable(QStringLiteral("%1 restarts, %2 bytes").arg(restarted.size()).arg(largest)));
        // One state report past the budget at most (about a second of the channel).
        QVERIFY2(largest < budget + 300 * 1024, qPrintable(QString::number(largest)));
        QTRY_VERIFY_WITH_TIMEOUT(host.player->ready(), 10000);
        QCOMPARE(failed.size(), 0);
        verifyOneLiveConnectionAtATime(panel);
    }

    // Films play as they always have: from memory, with libmpv's own limits, also in a player
    // that had a live channel before.
    void filmsKeepLibmpvsCacheAfterALiveChannel()
    {
        HostedPlayer host;
        host.player->open(panel.live(), MpvPlayer::Recovery::Reopen,
                          MpvPlayer::Buffering::TimeShift);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->ready(), 10000);
        QCOMPARE(mpvProperty(host.player, "cache-on-disk"), QByteArray("yes"));
        host.player->open(panel.film());
        QTRY_VERIFY_WITH_TIMEOUT(host.player->ready(), 10000);
        QVERIFY(!host.player->timeShift());
        QCOMPARE(mpvProperty(host.player, "cache-on-disk"), QByteArray("no"));
        QCOMPARE(mpvProperty(host.player, "cache"), QByteArray("auto"));
        QCOMPARE(host.player->seekStart(), 0.0);
        QTRY_COMPARE(host.player->seekEnd(), host.player->duration());
        QVERIFY(host.player->duration() > 200);
    }

    void refusedOptionsAreFound_data()
    {
        QTest::addColumn<MpvCore::Options>("options");
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("ours") << MpvPlayer::options(MpvPlayer::Profile::Tuned) << QStringList{};
        QTest::newRow("ours on libmpv's defaults")
            << MpvPlayer::options(MpvPlayer::Profile::LibmpvDefaults) << QStringList{};
        QTest::newRow("time shift")
            << MpvPlayer::bufferingOptions(MpvPlayer::Buffering::TimeShift, qint64(1024) << 20)
            << QStringList{};
        QTest::newRow("back from time shift")
            << MpvPlayer::bufferingOptions(MpvPlayer::Buffering::Normal, 0) << QStringList{};
        QTest::newRow("unknown name and bad value")
            << MpvCore::Options{{"vo", "libmpv"}, {"no-such-option", "1"}, {"network-timeout", "soon"}}
            << QStringList{"no-such-option", "network-timeout"};
    }

    void refusedOptionsAreFound()
    {
        QFETCH(MpvCore::Options, options);
        QFETCH(QStringList, refused);
        QStringList names;
        // Only the name before the first colon is compared, so the test does not depend on the
        // rest of the entry.
        for (const QString &entry : MpvCore::refusedOptions(options))
            names.append(entry.section(QLatin1Char(':'), 0, 0));
        QCOMPARE(names, refused);
    }

    // libmpv's built-in scripts bring every player a Lua state and threads of their own; ours
    // start none. Shown against the same options with the scripts left on.
    void playersStartNoScripts()
    {
        // Counts this process's threads by name through Linux's /proc. A thread may end between
        // the listing and the reading; its file then fails to open and it is not counted.
        const auto scriptThreads = [] {
            int n = 0;
            for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
                if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("mpv/lua"))
                    ++n;
            }
            return n;
        };
        // The player's options without those beginning with "load-", except load-scripts itself,
        // so libmpv's built-in scripts are left at their defaults.
        MpvCore::Options withScripts;
        for (const auto &option : MpvPlayer::options(MpvPlayer::Profile::Tuned))
            if (!option.first.startsWith("load-") || option.first == "load-scripts")
                withScripts.append(option);
        // Cores of earlier tests may still be closing, and their threads would be counted here.
        QVERIFY(MpvCore::waitForReleases(30000));
        {
            const auto core = MpvCore::create(withScripts);
            QVERIFY(core);
            // Shows that the count does find script threads. Without this, the zero at the end
            // could just mean that the name had changed.
            QTRY_VERIFY_WITH_TIMEOUT(scriptThreads() > 0, 10000);
        }
        QVERIFY(MpvCore::waitForReleases(30000));
        QTRY_COMPARE_WITH_TIMEOUT(scriptThreads(), 0, 10000);

        const auto core = MpvCore::create(MpvPlayer::options(MpvPlayer::Profile::Tuned));
        QVERIFY(core);
        // Script threads may start a while after the core is created, so an immediate zero would
        // prove little.
        QTest::qWait(1500);
        QCOMPARE(scriptThreads(), 0);
    }

    void subtitleAddressesAreLoadedAsPanelsWriteThem_data()
    {
        QTest::addColumn<QString>("path");
        // The path as it must arrive at the panel, in bytes, so that the encoding itself is
        // compared.
        QTest::addColumn<QByteArray>("requested");
        QTest::newRow("space") << "/subs/My Film.srt" << QByteArray("/subs/My%20Film.srt");
        // The brackets are encoded too, and the accented letter becomes its two UTF-8 bytes, C3
        // and A9.
        QTest::newRow("brackets and accents") << QStringLiteral("/subs/Film [2020] é.srt")
                                              << QByteArray("/subs/Film%20%5B2020%5D%20%C3%A9.srt");
        // A percent sign that already starts an escape must be left alone; encoding it again would
        // ask for "%2520".
        QTest::newRow("already encoded") << "/subs/My%20Film.srt" << QByteArray("/subs/My%20Film.srt");
    }

    void subtitleAddressesAreLoadedAsPanelsWriteThem()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, requested);
        HostedPlayer host;
        host.player->open(panel.film());
        host.player->addSubtitle(panel.url(path), QStringLiteral("Panel's"));
        QTRY_VERIFY_WITH_TIMEOUT(trackTitled(host.player->trackList().subtitle, "Panel's"), 10000);
        // Exactly one request in the expected form, so the address was not tried in another
        // spelling first and then in this one.
        QCOMPARE(panel.requestsFor(requested), 1);
    }

    // Recording: from the stream already open, never a connection of its own.
    void aRecordingIsWrittenFromTheOpenStream()
    {
        QTemporaryDir folder;
        HostedPlayer host;
        Recorder recorder(host.player);
        host.player->open(panel.live(), MpvPlayer::Recovery::Reopen);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->ready(), 10000);
        QVERIFY(recorder.start(folder.path(), QStringLiteral("Demo 1"), QStringLiteral("News")));
        QVERIFY(recorder.recording());
        QTest::qWait(15500);
        QVERIFY2(recorder.recording(), qPrintable(recorder.error()));
        QVERIFY(recorder.elapsed() >= 15);
        QSignalSpy finished(&recorder, &Recorder::finished);
        recorder.stop();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!recorder.recording());
        QVERIFY(recorder.error().isEmpty());
        // The stream plays on after the recording stopped.
        QVERIFY(host.player->ready());
        const QStringList files = recordedFiles(folder.path());
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().startsWith(QStringLiteral("Demo 1 – News – ")), qPrintable(files.first()));
        const QString path = folder.filePath(files.first());
        const double length = probedLength(path);
        QVERIFY2(length >= 14, qPrintable(QString::number(length)));
        QCOMPARE(Recorder::keptLength(path) >= 15, true);
        // The stream opened for watching, and once more probed in full for writing, never two
        // at once.
        QVERIFY(panel.requestsFor("/live/") <= 2);
        for (const auto &request : panel.server.requests())
            if (request.path.startsWith("/live/"))
                for (const QByteArray &other : request.openElsewhere)
                    QVERIFY2(!other.startsWith("/live/"), other.constData());
    }

    // A stream the panel cuts comes back on a new connection; the recording goes on through it
    // and ends as one playable file.
    void aRecordingGoesOnThroughACut()
    {
        int connections = 0;
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (!request.path.startsWith("/live/"))
                return std::nullopt;
            // The second connection, the one the recording is written from, is cut.
            return panel.media.liveResponse(demo::LiveJoin::AtKeyframe,
                                            connections++ == 1 ? 4000 : -1);
        };
        QTemporaryDir folder;
        HostedPlayer host;
        host.player->setReconnectLimits({200, 800, 20000, 1500});
        Recorder recorder(host.player);
        host.player->open(panel.live(), MpvPlayer::Recovery::Reopen);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->ready(), 10000);
        QVERIFY(recorder.start(folder.path(), QStringLiteral("Demo"), QString()));
        QTRY_VERIFY_WITH_TIMEOUT(connections >= 3 && host.player->ready(), 20000);
        const double back = host.player->position();
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > back + 3, 10000);
        recorder.stop();
        QVERIFY(recorder.error().isEmpty());
        // The part after the cut was joined to the first: one file.
        const QStringList files = recordedFiles(folder.path());
        QCOMPARE(files.size(), 1);
        const double length = probedLength(folder.filePath(files.first()));
        QVERIFY2(length >= 5, qPrintable(QString::number(length)));
    }

    // Run by the next test in a process of its own, which it kills mid-recording.
    void recordUntilKilled()
    {
        const QString folder = qEnvironmentVariable("TAVIX_TEST_RECORD_INTO");
        if (folder.isEmpty())
            QSKIP("only as the process the next test kills");
        HostedPlayer host;
        Recorder recorder(host.player);
        host.player->open(panel.live(), MpvPlayer::Recovery::Reopen);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->ready(), 10000);
        QVERIFY(recorder.start(folder, QStringLiteral("Demo"), QStringLiteral("Killed")));
        QTest::qWait(60000);
    }

    void aKilledProgramLeavesAPlayableRecording()
    {
        QTemporaryDir folder;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAVIX_TEST_RECORD_INTO"), folder.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("recordUntilKilled")});
        QVERIFY(child.waitForStarted());
        // Killed once a few seconds are written.
        const auto written = [&] {
            const QStringList files = recordedFiles(folder.path());
            return files.isEmpty() ? 0 : QFileInfo(folder.filePath(files.first())).size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(written() > 1000 * 1000 || child.state() != QProcess::Running,
                                 60000);
        QVERIFY(child.state() == QProcess::Running);
        child.kill();
        QVERIFY(child.waitForFinished());
        const QStringList files = recordedFiles(folder.path());
        QCOMPARE(files.size(), 1);
        const double length = probedLength(folder.filePath(files.first()));
        QVERIFY2(length >= 4, qPrintable(QString::number(length)));
    }

    // A disk that takes no more stops the recording with a message; what was written stays.
    void aFullDiskStopsTheRecordingAndKeepsWhatWasWritten()
    {
        QTemporaryDir folder;
        HostedPlayer host;
        Recorder recorder(host.player);
        recorder.setLimits({0, 3000, 500});
        host.player->open(panel.live(), MpvPlayer::Recovery::Reopen);
        QTRY_VERIFY_WITH_TIMEOUT(host.player->ready(), 10000);
        QSignalSpy finished(&recorder, &Recorder::finished);
        {
            test::FullDisk disk(400 * 1024);
            QVERIFY(recorder.start(folder.path(), QStringLiteral("Demo"), QStringLiteral("Full")));
            QTRY_VERIFY_WITH_TIMEOUT(!recorder.recording(), 30000);
        }
        QCOMPARE(finished.size(), 1);
        QVERIFY(!recorder.error().isEmpty());
        const QStringList files = recordedFiles(folder.path());
        QCOMPARE(files.size(), 1);
        const QFileInfo file(folder.filePath(files.first()));
        QVERIFY(file.size() > 100 * 1024);
        QVERIFY(probedLength(file.filePath()) > 0);
        // Watching goes on.
        QVERIFY(host.player->ready());
    }

    // A folder that cannot be made (its place is taken by a file; root may write anywhere else).
    void aFolderThatCannotBeWrittenIsSaid()
    {
        QTemporaryDir root;
        QFile blocker(root.filePath("taken"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        HostedPlayer host;
        Recorder recorder(host.player);
        QVERIFY(!recorder.start(root.filePath("taken/Recordings"), QStringLiteral("Demo"), QString()));
        QVERIFY(!recorder.recording());
        QVERIFY(!recorder.error().isEmpty());
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), QStringList{"taken"});
    }

    // Panel names never choose the folder written to, nor hide the file.
    void recordingNamesAreSafe_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "HRT 1" << "Dnevnik" << "HRT 1 – Dnevnik – 2027-01-04 20-00.ts";
        QTest::newRow("no programme") << "HRT 1" << "" << "HRT 1 – 2027-01-04 20-00.ts";
        QTest::newRow("separators") << "../../etc/passwd" << "a\\b/c"
                                    << "-..-etc-passwd – a-b-c – 2027-01-04 20-00.ts";
        QTest::newRow("leading dots") << "..." << ".hidden" << "hidden – 2027-01-04 20-00.ts";
        QTest::newRow("control characters") << "News\n24\t\x7f" << "Late\r\nShow"
                                            << "News 24 – Late Show – 2027-01-04 20-00.ts";
        QTest::newRow("refused by other file systems") << "A:B*C?" << "\"Q\" <1>|"
                                                       << "A-B-C- – -Q- -1-- – 2027-01-04 20-00.ts";
        QTest::newRow("bidi override") << QString::fromUtf8("Sport\u202Est.exe") << "Finale"
                                       << "Sportst.exe – Finale – 2027-01-04 20-00.ts";
        QTest::newRow("not latin") << QString::fromUtf8("Šport Ćirilica Ж") << QString::fromUtf8("Вести")
                                   << QString::fromUtf8("Šport Ćirilica Ж – Вести – 2027-01-04 20-00.ts");
        QTest::newRow("very long") << QString(300, u'x') << QString()
                                   << QString(80, u'x') + " – 2027-01-04 20-00.ts";
    }

    void recordingNamesAreSafe()
    {
        QFETCH(QString, channel);
        QFETCH(QString, programme);
        QFETCH(QString, expected);
        const QDateTime start(QDate(2027, 1, 4), QTime(20, 0, 31));
        const QString name = Recorder::fileNameFor(channel, programme, start);
        QCOMPARE(name, expected);
        QTemporaryDir folder;
        const QString path = Recorder::freePathIn(folder.path(), name);
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(folder.path()).absolutePath());
        // A name taken already gets a number.
        QFile taken(path);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        const QString next = Recorder::freePathIn(folder.path(), name);
        QCOMPARE(QFileInfo(next).fileName(), expected.chopped(3) + " (2).ts");
    }

    void pausesWhenHiddenAndHoldsTheWakeLockWhilePlaying()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Without a session bus there is nothing to hold the wake lock with, so the test is
        // skipped rather than failed.
        if (!bus.isConnected())
            QSKIP("no session bus");
        // Lives outside the block of the player, so it can still receive the call that ends the
        // inhibition. It is registered before the player exists, so the first request finds it.
        FakeScreenSaver saver;
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                   QDBusConnection::ExportAllSlots));

        {
            HostedPlayer host;
            host.player->open(panel.film());
            QTRY_VERIFY_WITH_TIMEOUT(host.item->playing(), 10000);
            QTRY_COMPARE(saver.inhibited, 1);

            host.window->requestActivate();
            // Hiding the window must do two things: pause the player and, since nothing plays any
            // more, give back the wake lock.
            host.window->hide();
            QTRY_VERIFY(host.player->paused());
            QTRY_COMPARE(saver.inhibited, 0);
            // Back on screen it stays paused until asked.
            host.window->show();
            // Gives a wrong automatic resume time to happen before the paused state is checked.
            QTest::qWait(300);
            QVERIFY(host.player->paused());
            host.player->setPaused(false);
            QTRY_COMPARE(saver.inhibited, 1);
        }
        // Closing the player ends the inhibition.
        QTRY_COMPARE(saver.inhibited, 0);
        // The object is taken off the bus before it goes out of scope at the end of the function.
        bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    }
};

QTEST_MAIN(TestPlayer)
#include "test_player.moc"
