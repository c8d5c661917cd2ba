#include "demo_fixture.h"
#include "player/mpv_core.h"
#include "player/mpv_player.h"
#include "player/mpv_video_item.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace tavix;

namespace {

// A player drawn by a video item in a window of its own, as a screen would show it.
struct HostedPlayer
{
    HostedPlayer()
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(480, 270);
        item = new MpvVideoItem(window->contentItem());
        item->setSize(QSizeF(480, 270));
        player = new MpvPlayer();
        item->setPlayer(player);
        window->show();
    }
    ~HostedPlayer()
    {
        delete player;
        window.reset();
    }

    std::unique_ptr<QQuickWindow> window;
    MpvVideoItem *item;
    MpvPlayer *player;
};

QStringList languages(const QList<MediaTrack> &tracks)
{
    QStringList out;
    for (const MediaTrack &t : tracks)
        out.append(t.language);
    return out;
}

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
    int inhibited = 0;
public slots:
    uint Inhibit(const QString &, const QString &) { ++inhibited; return 42; }
    void UnInhibit(uint cookie) { if (cookie == 42) --inhibited; }
};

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
        QTest::qWait(500);
        QCOMPARE(panel.requestsFor("/movie/"), 0);

        QQuickWindow window;
        window.resize(320, 180);
        auto *item = new MpvVideoItem(window.contentItem());
        item->setSize(QSizeF(320, 180));
        item->setPlayer(player.get());
        window.show();
        QTRY_VERIFY(player->loaded());
        QVERIFY(panel.requestsFor("/movie/") > 0);
        player.reset();
    }

    void reportsTheTracksOfAFilm()
    {
        HostedPlayer host;
        host.player->open(panel.film());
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
        host.player->addSubtitle(panel.englishSrt(), QStringLiteral("English"));
        QTRY_VERIFY_WITH_TIMEOUT(trackTitled(host.player->trackList().subtitle, "English"), 10000);
        const MediaTrack *added = trackTitled(host.player->trackList().subtitle, "English");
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
        const QStringList refused{
            QStringLiteral("file://") + local,
            local,
            QStringLiteral("/subtitles/english.srt"),
            QStringLiteral("HTTP://127.0.0.1:%1/subtitles/english.srt").arg(panel.server.port()),
            QStringLiteral("http:/subtitles/english.srt"),
        };
        for (const QString &address : refused)
            host.player->addSubtitle(address, QStringLiteral("Refused"));
        host.player->addSubtitle(panel.bosnianVtt(), QStringLiteral("Bosanski"));
        QTRY_VERIFY_WITH_TIMEOUT(trackTitled(host.player->trackList().subtitle, "Bosanski"), 10000);
        QVERIFY(!trackTitled(host.player->trackList().subtitle, "Refused"));
        QCOMPARE(panel.requestsFor("/subtitles/english.srt"), 0);
        QTRY_COMPARE(host.player->subtitleText(),
                     QString::fromLatin1(demo::DemoMedia::bosnianSubtitleText));
    }

    // Messages about a stream carry its address, that is the password: none may reach the
    // console, whatever fails.
    void failingStreamsWriteNothingAboutTheirAddress()
    {
        QTemporaryFile capture;
        QVERIFY(capture.open());
        std::fflush(stdout);
        std::fflush(stderr);
        const int savedOut = dup(STDOUT_FILENO);
        const int savedErr = dup(STDERR_FILENO);
        dup2(capture.handle(), STDOUT_FILENO);
        dup2(capture.handle(), STDERR_FILENO);
        const auto restore = qScopeGuard([&] {
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(savedOut, STDOUT_FILENO);
            dup2(savedErr, STDERR_FILENO);
            close(savedOut);
            close(savedErr);
        });
        {
            HostedPlayer host;
            QSignalSpy ended(host.player, &MpvPlayer::fileEnded);
            host.player->open(panel.url(QStringLiteral("/missing/demo/Secret-Pw/1.mp4")));
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
            host.player->open(QStringLiteral("http://127.0.0.1:1/live/demo/Secret-Pw/1.ts"));
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 10000);
            host.player->open(panel.film());
            host.player->addSubtitle(panel.url(QStringLiteral("/subtitles/Secret-Pw.srt")));
            QTRY_VERIFY_WITH_TIMEOUT(panel.requestsFor("/subtitles/Secret-Pw.srt") > 0, 10000);
            QTest::qWait(300);
        }
        QTRY_COMPARE(MpvCore::liveCount(), 0);
        std::fflush(stdout);
        std::fflush(stderr);
        capture.seek(0);
        const QByteArray written = capture.readAll();
        QVERIFY2(!written.contains("Secret-Pw"), written.constData());
    }

    void choosingAnAudioTrackSetsAid()
    {
        HostedPlayer host;
        host.player->open(panel.film());
        QTRY_COMPARE_WITH_TIMEOUT(host.player->trackList().audio.size(), 4, 10000);
        const QString second = host.player->trackList().audio.at(3).id;
        host.player->selectAudio(second);
        QTRY_COMPARE(host.player->audioId(), second);
        host.player->selectAudio(QStringLiteral("no"));
        QTRY_COMPARE(host.player->audioId(), QStringLiteral("no"));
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
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            if (!request.path.startsWith("/live/"))
                return std::nullopt;
            // The first connection breaks off after two seconds.
            return panel.media.liveResponse(demo::LiveJoin::AtKeyframe,
                                            connections++ == 0 ? 2000 : -1, reset);
        };
        HostedPlayer host;
        host.player->open(panel.live());
        QTRY_VERIFY_WITH_TIMEOUT(host.player->position() > 0.5, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(connections >= 2, 10000);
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
            QTest::qWait((round % 5) * 60);
        }
        QTRY_COMPARE(MpvCore::liveCount(), 0);
    }

    void pausesWhenHiddenAndHoldsTheWakeLockWhilePlaying()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no session bus");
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
            host.window->hide();
            QTRY_VERIFY(host.player->paused());
            QTRY_COMPARE(saver.inhibited, 0);
            // Back on screen it stays paused until asked.
            host.window->show();
            QTest::qWait(300);
            QVERIFY(host.player->paused());
            host.player->setPaused(false);
            QTRY_COMPARE(saver.inhibited, 1);
        }
        // Closing the player ends the inhibition.
        QTRY_COMPARE(saver.inhibited, 0);
        bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    }
};

QTEST_MAIN(TestPlayer)
#include "test_player.moc"
