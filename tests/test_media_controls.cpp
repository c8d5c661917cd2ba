#include "await.h"
#include "demo_shell.h"
#include "temporary_config.h"
#include "player/media_controls.h"
#include "player/now_playing.h"
#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/live_tv_screen.h"
#include "screens/player/player_screen.h"
#include "screens/shell/global_search.h"
#include "services/guide_service.h"
#include "services/playback_history.h"
#include "ui/navigator.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

namespace {

// The program's name on the bus: its own, or an instance name beside another copy's.
QString service = QString::fromLatin1(media_controls::serviceName);
const QString path = QString::fromLatin1(media_controls::objectPath);
const QString rootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The password of this run: distinctive, so any trace of it is found.
const QString password = QStringLiteral("Pw-mpris-7qz");

// A value read over the bus with its nested maps and lists made plain.
QVariant plain(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return plain(value.value<QDBusVariant>().variant());
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentType() == QDBusArgument::MapType) {
            QVariantMap map = qdbus_cast<QVariantMap>(argument);
            for (auto it = map.begin(); it != map.end(); ++it)
                it.value() = plain(it.value());
            return map;
        }
        if (argument.currentSignature() == QLatin1String("as"))
            return qdbus_cast<QStringList>(argument);
    }
    return value;
}

// Every text in a value, its map keys included.
void texts(const QVariant &value, QStringList &out)
{
    if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            out.append(it.key());
            texts(it.value(), out);
        }
    } else if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        out.append(value.value<QDBusObjectPath>().path());
    } else {
        out.append(value.toStringList().isEmpty() ? value.toString() : value.toStringList().join('\n'));
    }
}

// A name of the list that the keyboard can type letter by letter.
QString typableName(const LoadedList &list)
{
    for (const PanelRecord &record : *list.records) {
        const QString name = record.member("name").textForm();
        bool ascii = name.size() > 6;
        for (QChar c : name)
            ascii = ascii && c.unicode() < 128 && c.isPrint();
        if (ascii)
            return name;
    }
    return {};
}

} // namespace

// The desktop's media controls as the desktop meets them, on the session bus from a connection of
// its own: what plays in the preview and full-window, its controls, the absence of any secret;
// and the one search in the real window, by the keyboard.
class TestMediaControls : public QObject
{
    Q_OBJECT

    TemporaryConfig config;
    DemoShell shell;
    WindowDriver &driver = shell.driver;
    QQuickWindow *window = nullptr;
    LiveTvScreenState *live = nullptr;
    QDBusConnection desktop = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                            QStringLiteral("desktop"));
    // The PropertiesChanged signals heard, their changed properties each.
    QList<QVariantMap> announced;
    // The positions of the Seeked signals heard, in seconds.
    QList<double> seekedTo;

    // The live stream that the panel refuses (404), by stream id; none when empty.
    QString refusedStream;

    QQuickItem *item(const char *name) const { return driver.item(name); }

    // A call as the desktop makes it; the event loop runs meanwhile, as the program answers from it.
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &args = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(args);
        QDBusPendingCall pending = desktop.asyncCall(message, 10000);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 12000))
            return {};
        return pending.reply();
    }

    QVariant property(const QString &name, const QString &interface = playerInterface)
    {
        const QDBusMessage reply = call(propertiesInterface, QStringLiteral("Get"), {interface, name});
        return plain(reply.arguments().value(0));
    }

    QVariantMap metadata() { return property(QStringLiteral("Metadata")).toMap(); }

    QVariantMap allProperties(const QString &interface)
    {
        const QDBusMessage reply = call(propertiesInterface, QStringLiteral("GetAll"), {interface});
        return plain(reply.arguments().value(0)).toMap();
    }

    // No property of either interface holds the password, the user name or a stream address.
    void verifyNoSecret()
    {
        QStringList all;
        texts(allProperties(rootInterface), all);
        texts(allProperties(playerInterface), all);
        QVERIFY(all.size() > 10);
        for (const QString &text : std::as_const(all)) {
            QVERIFY2(!text.contains(password), qPrintable(text));
            QVERIFY2(!text.contains(QLatin1String("mpris-user")), qPrintable(text));
            for (const char *stream : {"/live/", "/movie/", "/series/", "/timeshift/", ".ts", ".mp4"})
                QVERIFY2(!text.contains(QLatin1String(stream)), qPrintable(text));
        }
    }

    QString channelName(int row) const
    {
        return live->browser()->channels()->index(row).data(ChannelModel::NameRole).toString();
    }

    void screenshot(const QString &name)
    {
        QDir().mkpath(QStringLiteral(TAVIX_TEST_OUTPUT_DIR));
        window->grabWindow().save(QStringLiteral(TAVIX_TEST_OUTPUT_DIR "/%1.png").arg(name));
    }

    // Every PlaybackStatus announced since the announcements were last cleared.
    QStringList statusesAnnounced() const
    {
        QStringList out;
        for (const QVariantMap &changed : announced)
            if (changed.contains("PlaybackStatus"))
                out.append(changed.value("PlaybackStatus").toString());
        return out;
    }

    // A Seeked heard, since seekedTo was cleared, to within a second of seconds.
    bool seekedNear(double seconds) const
    {
        return std::any_of(seekedTo.begin(), seekedTo.end(),
                           [seconds](double at) { return std::abs(at - seconds) < 1.0; });
    }

public slots:
    void seeked(qlonglong position) { seekedTo.append(double(position) / 1e6); }

    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface != playerInterface)
            return;
        QVariantMap values;
        for (auto it = changed.begin(); it != changed.end(); ++it)
            values.insert(it.key(), plain(it.value()));
        announced.append(values);
    }

private slots:
    void initTestCase()
    {
        // Another copy of the program holds the name (here the desktop's connection stands in
        // for it): this one takes an instance name of its own, on which it answers.
        QVERIFY(desktop.isConnected());
        QVERIFY(desktop.registerService(service));
        const std::optional<QString> error = media_controls::install();
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        const QString instance =
            QStringLiteral("%1.instance%2").arg(service).arg(QCoreApplication::applicationPid());
        QCOMPARE(media_controls::busName(), instance);
        QCOMPARE(desktop.interface()->serviceOwner(instance).value(),
                 QDBusConnection::sessionBus().baseService());
        QVERIFY(desktop.unregisterService(service));
        service = instance;
        QVERIFY(desktop.connect(service, path, propertiesInterface, QStringLiteral("PropertiesChanged"),
                                this, SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        QVERIFY(desktop.connect(service, path, playerInterface, QStringLiteral("Seeked"), this,
                                SLOT(seeked(qlonglong))));

        // The catalogue answers whatever password this run signs in with.
        shell.override = [this](const panel::Request &r) -> std::optional<panel::Response> {
            if (!refusedStream.isEmpty() && r.path.startsWith("/live/") &&
                r.path.contains(("/" + refusedStream + ".").toUtf8()))
                return panel::Response::json("{}", 404);
            // The whole guide too, as the demo subscriber gets it.
            if (r.path == "/xmltv.php") {
                panel::Request asDemo = r;
                asDemo.rawQuery = "username=demo&password=demo";
                return shell.catalogue->answer(asDemo);
            }
            const QString action = r.queryValue(QStringLiteral("action"));
            if (r.path != "/player_api.php" || action.isEmpty())
                return std::nullopt;
            QString param;
            for (const auto &[key, value] : r.query())
                if (key != QLatin1String("username") && key != QLatin1String("password") &&
                    key != QLatin1String("action"))
                    param = value;
            return panel::Response::json(
                shell.catalogue->apiAnswer(action, param, QDateTime::currentDateTime()));
        };
        QVERIFY(shell.open(this, QStringLiteral("mpris-user"), password));
        window = driver.window;
        live = shell.live;
    }

    void init()
    {
        // The views this test brings in; posters that cannot be fetched (hosts that do not
        // resolve here) warn elsewhere, and are not this test's business.
        QTest::failOnWarning(QRegularExpression(
            QStringLiteral("qrc:/qt/qml/Tavix/Screens/(shell|player)/|Component is not ready")));
    }

    void theRootNamesTheProgram()
    {
        const QVariantMap root = allProperties(rootInterface);
        QCOMPARE(root.value("Identity").toString(), QStringLiteral("TAVIX IPTV Player"));
        QCOMPARE(root.value("DesktopEntry").toString(), QStringLiteral("tavix-player"));
        QCOMPARE(root.value("CanRaise").toBool(), true);
        QCOMPARE(root.value("CanQuit").toBool(), true);
        QCOMPARE(root.value("HasTrackList").toBool(), false);
        // Nothing plays yet: nothing to control.
        QCOMPARE(property("PlaybackStatus").toString(), QStringLiteral("Stopped"));
        QCOMPARE(property("CanPlay").toBool(), false);
        QCOMPARE(property("CanGoNext").toBool(), false);
    }

    void aPreviewedChannelIsWhatPlays()
    {
        // Read from the whole guide once it is there: it has come first.
        QTRY_VERIFY_WITH_TIMEOUT(live->onAir()->fullGuide(), 20000);
        announced.clear();
        live->preview()->playRow(3);
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
        const PanelRecord channel = live->preview()->selectedChannel();
        const QVariantMap now = metadata();
        QCOMPARE(now.value("xesam:title").toString(), channelName(3));
        const QString logo = channel.member("stream_icon").textForm();
        if (logo.startsWith(QLatin1String("http://")) || logo.startsWith(QLatin1String("https://")))
            QCOMPARE(now.value("mpris:artUrl").toString(), logo);
        else
            QVERIFY(!now.contains("mpris:artUrl"));
        // Live: no length; an opaque track id.
        QVERIFY(!now.contains("mpris:length"));
        QVERIFY(now.value("mpris:trackid").value<QDBusObjectPath>().path().startsWith("/org/tavix/track/"));
        // The programme on air, once the channel's guide has come, is the artist, and the
        // desktop hears of it.
        QString onAir;
        QTRY_VERIFY([&] {
            const OnAirGuide::OnAir known = live->onAir()->onAir(channel);
            onAir = known.now ? known.now->title : QString();
            return !onAir.isEmpty();
        }());
        QTRY_COMPARE(metadata().value("xesam:artist").toStringList(), QStringList{onAir});
        QTRY_VERIFY(std::any_of(announced.begin(), announced.end(), [&](const QVariantMap &changed) {
            return changed.value("Metadata").toMap().value("xesam:artist").toStringList() ==
                   QStringList{onAir};
        }));
        QCOMPARE(property("PlaybackStatus").toString(), QStringLiteral("Playing"));
        // Seeking only once the time-shift buffer holds something (aLiveChannelSeeksInItsBuffer).
        QCOMPARE(property("CanSeek").toBool(), live->preview()->player()->seekable());
        QCOMPARE(property("CanGoNext").toBool(), true);
        QCOMPARE(property("CanGoPrevious").toBool(), true);
        QCOMPARE(property("CanPause").toBool(), true);
        // The desktop heard of it without asking.
        QTRY_VERIFY(std::any_of(announced.begin(), announced.end(), [&](const QVariantMap &changed) {
            return changed.value("Metadata").toMap().value("xesam:title").toString() == channelName(3);
        }));
        verifyNoSecret();

        // Next and Previous step through the channel column in the preview too.
        call(playerInterface, QStringLiteral("Next"));
        QTRY_COMPARE(live->preview()->selectedRow(), 4);
        QTRY_COMPARE(metadata().value("xesam:title").toString(), channelName(4));
        call(playerInterface, QStringLiteral("Previous"));
        QTRY_COMPARE(live->preview()->selectedRow(), 3);
    }

    void playPauseTogglesPause()
    {
        live->preview()->playRow(3);
        // Ready, not merely loaded: the stream before may still be loaded while this one opens.
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->ready(), 15000);
        MpvPlayer *player = live->preview()->player();
        QTRY_VERIFY(!player->paused());
        call(playerInterface, QStringLiteral("PlayPause"));
        QTRY_VERIFY(player->paused());
        QTRY_COMPARE(property("PlaybackStatus").toString(), QStringLiteral("Paused"));
        QTRY_VERIFY(std::any_of(announced.begin(), announced.end(), [](const QVariantMap &changed) {
            return changed.value("PlaybackStatus").toString() == QLatin1String("Paused");
        }));
        call(playerInterface, QStringLiteral("PlayPause"));
        QTRY_VERIFY(!player->paused());
        QTRY_COMPARE(property("PlaybackStatus").toString(), QStringLiteral("Playing"));
        // Pause and Play say what they want, whatever the state.
        call(playerInterface, QStringLiteral("Pause"));
        call(playerInterface, QStringLiteral("Pause"));
        QTRY_VERIFY(player->paused());
        call(playerInterface, QStringLiteral("Play"));
        QTRY_VERIFY(!player->paused());
    }

    // A live channel can seek within what it has received: the desktop may seek once there is
    // something to seek in, and hears of a rewind and of the jump back to live.
    void aLiveChannelSeeksInItsBuffer()
    {
        live->preview()->playRow(3);
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->ready(), 15000);
        MpvPlayer *player = live->preview()->player();
        QTRY_VERIFY_WITH_TIMEOUT(player->seekEnd() - player->seekStart() > 8, 20000);
        QTRY_COMPARE(property("CanSeek").toBool(), true);
        seekedTo.clear();
        call(playerInterface, QStringLiteral("Seek"), {qlonglong(-5'000'000)});
        QTRY_COMPARE(seekedTo.size(), 1);
        QTRY_VERIFY(player->behindLive() > 0);
        player->jumpToLive();
        QTRY_COMPARE(seekedTo.size(), 2);
        QVERIFY(seekedTo[1] > seekedTo[0] + 3);
        QTRY_COMPARE(player->behindLive(), 0.0);
    }

    // Playing is said only of a stream that plays: not while the next channel opens, nor of
    // one the panel refuses, and neither can be played or paused from the desktop meanwhile.
    void theStatusSaysPlayingOnlyOfAStreamThatPlays()
    {
        live->preview()->playRow(3);
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->ready(), 15000);
        QTRY_COMPARE(property("PlaybackStatus").toString(), QStringLiteral("Playing"));
        QTRY_COMPARE(property("CanPlay").toBool(), true);

        announced.clear();
        live->preview()->playRow(7);
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->ready(), 15000);
        QTRY_COMPARE(property("PlaybackStatus").toString(), QStringLiteral("Playing"));
        QCOMPARE(metadata().value("xesam:title").toString(), channelName(7));
        QTRY_COMPARE(statusesAnnounced(), (QStringList{"Stopped", "Playing"}));

        const PanelRecord refused = live->browser()->channels()->record(9);
        refusedStream = streamIdText(refused);
        announced.clear();
        live->preview()->playRow(9);
        QTRY_VERIFY_WITH_TIMEOUT(!live->preview()->error().isEmpty(), 15000);
        QCOMPARE(metadata().value("xesam:title").toString(), channelName(9));
        QCOMPARE(property("PlaybackStatus").toString(), QStringLiteral("Stopped"));
        QCOMPARE(property("CanPlay").toBool(), false);
        QCOMPARE(property("CanPause").toBool(), false);
        QVERIFY(!statusesAnnounced().contains("Playing"));
        // Play from the desktop does nothing to a stream that failed.
        call(playerInterface, QStringLiteral("Play"));
        QTest::qWait(300);
        QCOMPARE(property("PlaybackStatus").toString(), QStringLiteral("Stopped"));
        refusedStream.clear();
    }

    void nextMovesToTheNextChannelFullWindow()
    {
        live->preview()->previewRow(5);
        live->preview()->fullScreen();
        QTRY_VERIFY(item("playerScreen"));
        auto *screen = item("playerScreen")->findChild<PlayerScreenState *>();
        QVERIFY(screen);
        // The full-window player is what plays now, and it has a list to step through.
        QTRY_COMPARE(metadata().value("xesam:title").toString(), channelName(5));
        QTRY_VERIFY_WITH_TIMEOUT(screen->player()->loaded(), 15000);
        QCOMPARE(property("CanGoNext").toBool(), true);
        QCOMPARE(property("PlaybackStatus").toString(), QStringLiteral("Playing"));

        call(playerInterface, QStringLiteral("Next"));
        QTRY_COMPARE(item("titleText")->property("text").toString(), channelName(6));
        QTRY_COMPARE(metadata().value("xesam:title").toString(), channelName(6));
        QTRY_VERIFY(item("channelBanner")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(screen->player()->ready(), 15000);
        call(playerInterface, QStringLiteral("PlayPause"));
        QTRY_VERIFY(screen->player()->paused());
        verifyNoSecret();
        QTest::qWait(500);
        screenshot(QStringLiteral("media-controls-full-window"));

        // Stop leaves the player, and the preview, back on the last channel, stays silent: from
        // the Stop on, the desktop never hears that anything plays, the stopped preview under
        // the closing screen included.
        QTRY_COMPARE(property("PlaybackStatus").toString(), QStringLiteral("Paused"));
        screen->player()->setPaused(false);
        QTRY_COMPARE(property("PlaybackStatus").toString(), QStringLiteral("Playing"));
        announced.clear();
        call(playerInterface, QStringLiteral("Stop"));
        QStringList seen;
        QTRY_VERIFY([&] {
            seen << property("PlaybackStatus").toString();
            return !item("playerScreen") && !NowPlaying::instance()->active();
        }());
        QVERIFY2(!seen.contains("Playing"), qPrintable(seen.join(' ')));
        QCOMPARE(statusesAnnounced(), QStringList{"Stopped"});
        QTRY_COMPARE(live->preview()->title(), channelName(6));
        QTest::qWait(500);
        QVERIFY(!live->preview()->playing());
        QVERIFY(!live->preview()->player()->loaded());
        QCOMPARE(property("PlaybackStatus").toString(), QStringLiteral("Stopped"));
        // Played again, it is what plays.
        live->preview()->play();
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
        QTRY_COMPARE(metadata().value("xesam:title").toString(), channelName(6));
    }

    // Ctrl+K, a few letters, Enter: the result chosen opens in its area (a film plays, a
    // channel previews in Live TV), and a film's length and seeking reach the desktop.
    void theOneSearchOpensWhatIsChosen()
    {
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const AreaContext *context = item("shellScreen")->findChild<AreaContext *>();
        QVERIFY(context);
        QTRY_VERIFY_WITH_TIMEOUT(context->loaded(FavoriteKind::Movie).size() > 0, 15000);
        const QString film = typableName(context->loaded(FavoriteKind::Movie));
        QVERIFY(!film.isEmpty());
        // The film was left two minutes in: it resumes there.
        QString filmId;
        for (const PanelRecord &record : *context->loaded(FavoriteKind::Movie).records)
            if (filmId.isEmpty() && record.member("name").textForm() == film)
                filmId = record.member("stream_id").textForm();
        await(PlaybackHistory::instance()->record(
            {PlaybackHistory::movieKey(filmId), 120, 3600, film, {}, QStringLiteral("mp4")}));
        seekedTo.clear();

        QObject *popup = item("shellScreen")->findChild<QObject *>(QStringLiteral("searchPopup"));
        QVERIFY(popup);
        QVERIFY(!popup->property("visible").toBool());
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(popup->property("opened").toBool());
        QTRY_VERIFY(item("globalSearchInputField")->hasActiveFocus());
        driver.type(film.toLatin1().constData());
        auto *search = popup->property("state").value<GlobalSearch *>();
        QVERIFY(search);
        QCOMPARE(search->query(), film);
        // Down to the film among the results, then Enter.
        int row = -1;
        for (int r = 0; r < search->results()->count(); ++r)
            if (search->results()->kind(r) == FavoriteKind::Movie && row < 0)
                row = r;
        QVERIFY(row >= 0);
        QTest::qWait(300);
        screenshot(QStringLiteral("global-search"));
        for (int i = 0; i < row; ++i)
            QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(item("playerScreen"), 15000);
        QTRY_COMPARE(item("titleText")->property("text").toString(), film);
        auto *screen = item("playerScreen")->findChild<PlayerScreenState *>();
        QTRY_VERIFY_WITH_TIMEOUT(screen->player()->loaded(), 15000);
        QTRY_VERIFY(metadata().value("mpris:length").toLongLong() > 0);
        QTRY_COMPARE(property("CanSeek").toBool(), true);
        QCOMPARE(property("CanGoNext").toBool(), false);
        verifyNoSecret();

        // Every jump reaches the desktop as Seeked, with where it landed: the resume, the arrow
        // keys, Start over and the desktop's own SetPosition.
        QTRY_VERIFY_WITH_TIMEOUT(seekedNear(120), 10000);
        QTRY_VERIFY(!screen->resumedAt().isEmpty());
        const auto seekedPast = [this](double seconds) {
            return std::any_of(seekedTo.begin(), seekedTo.end(),
                               [seconds](double at) { return at > seconds; });
        };
        seekedTo.clear();
        const double before = screen->player()->position();
        item("videoView")->forceActiveFocus();
        QTRY_VERIFY(item("videoView")->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(seekedPast(before + 5), 10000);
        seekedTo.clear();
        screen->startOver();
        QTRY_VERIFY_WITH_TIMEOUT(seekedNear(0), 10000);
        seekedTo.clear();
        const QString track = metadata().value("mpris:trackid").value<QDBusObjectPath>().path();
        call(playerInterface, QStringLiteral("SetPosition"),
             {QVariant::fromValue(QDBusObjectPath(track)), qlonglong(60000000)});
        QTRY_VERIFY_WITH_TIMEOUT(seekedNear(60), 10000);
        QCOMPARE(seekedTo.size(), 1);
        Navigator::instance()->pop();
        QTRY_VERIFY(!item("playerScreen"));

        // A channel from another area: Live TV comes forward with it in the preview.
        QObject *shell = item("shellScreen")->findChild<QObject *>("shellScreenState");
        shell->setProperty("selectedIndex", 1);
        const QString channel = typableName(context->loaded(FavoriteKind::Live));
        QVERIFY(!channel.isEmpty());
        QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(item("globalSearchInputField")->hasActiveFocus());
        driver.type(channel.toLatin1().constData());
        QTRY_VERIFY(search->results()->count() > 0);
        QCOMPARE(search->results()->kind(0), FavoriteKind::Live);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(shell->property("selectedIndex").toInt(), 0);
        QTRY_COMPARE(live->preview()->title(), search->results()->record(0).member("name").textForm());
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
    }

    // Ctrl+K finds a programme on air by its title, in a group of its own after the channels,
    // named for a screen reader; Enter opens its channel in Live TV.
    void theOneSearchFindsWhatIsOnByTitle()
    {
        AreaContext *context = item("shellScreen")->findChild<AreaContext *>();
        QVERIFY(context);
        QTRY_VERIFY_WITH_TIMEOUT(context->guide()->hasGuide(), 20000);
        QObject *popup = item("shellScreen")->findChild<QObject *>(QStringLiteral("searchPopup"));
        auto *search = popup->property("state").value<GlobalSearch *>();
        QTRY_VERIFY_WITH_TIMEOUT(search->programmeTitles() &&
                                     search->programmeTitles()->guide() == context->guide()->guide(),
                                 20000);
        // A programme on air now, with a title that can be typed.
        const ProgrammeGuide &guide = *context->guide()->guide();
        QString title, channel;
        for (const PanelRecord &record : *context->loaded(FavoriteKind::Live).records) {
            const int c = guideChannelOf(guide, record);
            const GuideEntry *on = c < 0 ? nullptr : guide.onAir(c, QDateTime::currentSecsSinceEpoch());
            const QString t = on ? guide.title(*on) : QString();
            if (t.size() > 4 && std::all_of(t.begin(), t.end(), [](QChar ch) { return ch.isLetter() && ch.unicode() < 128; })) {
                title = t;
                channel = record.member("name").textForm();
                break;
            }
        }
        QVERIFY(!title.isEmpty());

        QObject *shell = item("shellScreen")->findChild<QObject *>("shellScreenState");
        shell->setProperty("selectedIndex", 1);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Opened as Ctrl+K opens it (the focus may be in a text field now, where Ctrl+K is the
        // field's own key).
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        QTRY_VERIFY(item("globalSearchInputField") && item("globalSearchInputField")->hasActiveFocus());
        driver.type(title.toLatin1().constData());
        int row = -1;
        QTRY_VERIFY((row = [&] {
            for (int r = 0; r < search->results()->count(); ++r)
                if (search->results()->programme(r))
                    return r;
            return -1;
        }()) >= 0);
        QCOMPARE(search->results()->programme(row)->when, ProgrammeHit::When::OnAir);
        const QString caption = search->results()->index(row).data(SearchResultModel::NameRole).toString();
        QVERIFY2(caption.startsWith(title + QStringLiteral(" — ")), qPrintable(caption));
        // The delegate says what it is.
        QList<QQuickItem *> rows;
        std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
            for (QQuickItem *child : at->childItems()) {
                if (child->objectName() == QLatin1String("searchResult"))
                    rows.append(child);
                collect(child);
            }
        };
        QTRY_VERIFY((rows.clear(), collect(item("searchResults")), rows.size() > row));
        QStringList names;
        for (QQuickItem *r : rows)
            if (QAccessibleInterface *node = QAccessible::queryAccessibleInterface(r))
                names.append(node->text(QAccessible::Name));
        QVERIFY2(names.contains(caption + QStringLiteral(", Programmes")), qPrintable(names.join(u'|')));
        QTest::qWait(300);
        screenshot(QStringLiteral("global-search-programmes"));

        for (int i = 0; i < row; ++i)
            QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QTRY_COMPARE(shell->property("selectedIndex").toInt(), 0);
        QTRY_COMPARE(live->preview()->title(), search->results()->record(row).member("name").textForm());
        Q_UNUSED(channel);
    }

    void cleanupTestCase() { QVERIFY(shell.close()); }
};

QTEST_MAIN(TestMediaControls)
#include "test_media_controls.moc"
