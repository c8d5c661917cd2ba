/*
 * Tests the player screen from menu labels up to real playback, with a demo panel that runs for
 * the whole session and serves the streams and subtitles. Several tests load the screen alone in a
 * small window and reach its state object, its player and its QML items by object name; others
 * start the whole program and go through the navigator. Settings, playback history, translation,
 * the player opener and the panel are shared by all tests, so a test that changes one puts it back
 * with a scope guard or sets up its own starting point. Playback, saving and transitions finish
 * later than the call that starts them, hence the many waiting checks, while fixed waits serve
 * where nothing may change. After each test the count of live mpv cores has to fall back to zero.
 */
#include "app/app.h"
#include "demo_fixture.h"
#include "ui/navigator.h"
#include "player/mpv_core.h"
#include "player/now_playing.h"
#include "screens/common/player_opener.h"
#include "screens/player/player_screen.h"
#include "services/app_settings.h"
#include "services/playback_history.h"
#include "services/translation.h"
#include "ui/time_text.h"
#include "await.h"
#include "temporary_config.h"
#include "screens/common/zapper.h"
#include "services/track_choices.h"

#include <QAccessible>
#include <QDir>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace tavix;


namespace {

// The navigator's properties of a player screen for what the arguments describe.
QVariantMap playerProperties(const QString &title, const QUrl &address, bool live,
                             const QList<ProviderSubtitle> &subtitles = {},
                             const HistoryItem &item = {})
{
    // The last, empty field is the key under which track choices are remembered, so screens opened
    // through this helper have none. The test of remembered choices builds its properties itself
    // for that reason.
    return PlayerOpener::screenProperties({title, address, live, subtitles, item, {}});
}

// Keeps the menu's order and its duplicates, so one comparison with a string list checks both
// texts and positions.
QStringList labels(const QList<PlayerMenuItem> &items)
{
    QStringList out;
    for (const PlayerMenuItem &item : items)
        out.append(item.label);
    return out;
}

// libmpv's tracks of one kind after the two pseudo-tracks.
QList<MediaTrack> withPseudo(QList<MediaTrack> tracks)
{
    // The audio pseudo-tracks serve for subtitle lists too. This relies on both kinds starting
    // with the same two entries, ids "auto" and "no", as the expected menus below show.
    return TrackList::initial().audio + tracks;
}

// These addresses are never fetched: the rows that use them build menus from plain lists, without
// a player.
const QList<ProviderSubtitle> twoProviderSubtitles{{"http://h/en.srt", "English"},
                                                   {"http://h/bs.vtt", "Bosanski"}};

// The language of the audio track the player has selected.
QString audioLanguage(const MpvPlayer *player)
{
    // The selected id is looked up in the current track list. If no entry has it, the result is
    // "none: " followed by the id, which equals no language code and shows in the failure message
    // what was selected.
    for (const MediaTrack &track : player->trackList().audio)
        if (track.id == player->audioId())
            return track.language;
    return QStringLiteral("none: ") + player->audioId();
}

// Searches all descendants by objectName and gives null when there is none or when it is not a
// QQuickItem. Renaming an object in the QML therefore breaks the tests here, not the build.
QQuickItem *findItem(QObject *root, const char *name)
{
    return root->findChild<QQuickItem *>(QString::fromLatin1(name));
}

// A player screen by itself in a window of its own.
struct ScreenWindow
{
    // Leaves the outcome in the members instead of failing, since a constructor cannot end the
    // test. A caller checks screen first, with error as the message, and then exposed if it needs
    // the window drawn.
    explicit ScreenWindow(const QVariantMap &arguments)
    {
        // Lets the engine resolve the QML modules that are compiled into the resources.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine, QUrl(Navigator::screenUrl(QStringLiteral("PlayerScreen"))));
        // The arguments are set while the object is being created, so required properties are
        // filled and the first bindings already see them. Setting them afterwards would be too
        // late for both.
        object.reset(component.createWithInitialProperties(arguments));
        error = component.errorString();
        screen = qobject_cast<QQuickItem *>(object.get());
        // A screen that failed to load leaves the window unshown and exposed false.
        if (!screen)
            return;
        window.resize(800, 450);
        // This makes the window the visual parent, while the object itself still belongs to the
        // unique_ptr. Nothing resizes a plain visual child along with its window, so the size is
        // given by hand on the next line.
        screen->setParentItem(window.contentItem());
        screen->setSize(QSizeF(800, 450));
        window.show();
        // Key presses, focus and grabbed pictures need a window that is really on the screen, so
        // the constructor waits for that.
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // screen goes before the window that shows it and the engine that runs its bindings.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QObject> object;
    QQuickItem *screen = nullptr;
    QString error;
    bool exposed = false;
};

// Steps through live channels by their numbers on the demo panel.
class NumberZapper : public Zapper
{
public:
    // Keeps a reference to the panel, which has to outlive the zapper. Stepping starts from the
    // first id in the list.
    NumberZapper(const test::DemoPanel &panel, QList<int> ids) : m_panel(panel), m_ids(ids) {}
    Playable step(int delta) override
    {
        // Wraps round at both ends. With the ids 7 and 8 and m_at 0, a step of 1 gives (0 + 1 + 2)
        // % 2 = 1, channel 8, and a step of -1 gives (0 - 1 + 2) % 2 = 1 as well. Adding the size
        // keeps the sum from going negative for steps back of up to the list's length; the list
        // must not be empty.
        m_at = (m_at + delta + int(m_ids.size())) % int(m_ids.size());
        // Counted so that a test can tell a screen that asked for the next channel from one that
        // merely showed a question.
        ++steps;
        return {QStringLiteral("Channel %1").arg(m_ids[m_at]),
                QUrl(m_panel.url(QStringLiteral("/live/demo/secret/%1.ts").arg(m_ids[m_at]))),
                true, {}, {}, {}};
    }
    PanelRecord current() const override { return {}; }
    int count() const override { return int(m_ids.size()); }
    int steps = 0;

private:
    const test::DemoPanel &m_panel;
    QList<int> m_ids;
    int m_at = 0;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the slot of the same name. The panel is a member, so it serves every
// test from one start.
class TestPlayerScreen : public QObject
{
    Q_OBJECT

    test::DemoPanel panel;

private slots:
    void initTestCase()
    {
        // The style has to be chosen before any QML that imports Qt Quick Controls is loaded;
        // later calls have no effect.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        // Saving a picture does not create its folder, so the folder is made before the first test
        // needs it.
        QDir().mkpath(QStringLiteral(TAVIX_TEST_OUTPUT_DIR));
        // If the panel does not start, this fails and Qt Test skips all the tests.
        QVERIFY(panel.start());
    }

    // Runs before each test and each data row. It has to be here and not in initTestCase(),
    // because Qt Test forgets the pattern when a test function ends.
    void init()
    {
        // Any error of our views fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qt/qml/Tavix/")));
    }

    void cleanup()
    {
        // A core may outlive its screen for a moment, so this waits instead of checking once. It
        // runs after every row, also after a failed one, so a core that is never released is
        // reported against the test that created it.
        QTRY_COMPARE(MpvCore::liveCount(), 0);
    }

    // The one form of positions and durations: the controls, the resume offer and the
    // "Continue watching" tiles all read it.
    void timeText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("shown");

        QTest::newRow("nothing yet") << 0.0 << "0:00";
        // Rounding would give 1:00 here, a second that has not been reached.
        QTest::newRow("parts of a second are dropped") << 59.99 << "0:59";
        QTest::newRow("minutes unpadded, seconds padded") << 725.0 << "12:05";
        QTest::newRow("last second before the hour") << 3599.9 << "59:59";
        QTest::newRow("an hour: minutes padded too") << 3600.0 << "1:00:00";
        // 3723 = 1 × 3600 + 2 × 60 + 3.
        QTest::newRow("hours") << 3723.0 << "1:02:03";
        // 90061 = 25 × 3600 + 61, so the hours pass 24 and do not turn into days.
        QTest::newRow("past a day, hours keep counting") << 90061.0 << "25:01:01";
        QTest::newRow("negative") << -5.0 << "0:00";
        // Converting NaN or an infinite value to an integer is undefined in C++, so both need a
        // fixed answer of their own.
        QTest::newRow("not a number") << std::nan("") << "0:00";
        QTest::newRow("infinite, clamped") << std::numeric_limits<double>::infinity()
                                           << "100000000:00:00";
    }

    void timeText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, shown);
        QCOMPARE(TimeText::clock(seconds), shown);
    }

    // Behind live as shown (a minus sign, minutes padded) and as a screen reader says it (in
    // English, whose plurals have no catalogue).
    void behindLiveText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("at the edge") << 0.0 << QString::fromUtf8("\u221200:00")
                                     << "0 seconds behind live";
        // The 0.4 s is dropped, and the spoken form takes the singular.
        QTest::newRow("one second") << 1.4 << QString::fromUtf8("\u221200:01")
                                    << "1 second behind live";
        QTest::newRow("minutes and seconds") << 135.0 << QString::fromUtf8("\u221202:15")
                                             << "2 minutes 15 seconds behind live";
        // The spoken form leaves out a part that is zero: "1 minute", with no "0 seconds". When
        // everything is zero the seconds stay, as the first row shows.
        QTest::newRow("a whole minute") << 60.0 << QString::fromUtf8("\u221201:00")
                                        << "1 minute behind live";
        // 3735 = 1 × 3600 + 2 × 60 + 15. The hours are not padded, the minutes are.
        QTest::newRow("hours") << 3735.0 << QString::fromUtf8("\u22121:02:15")
                               << "1 hour 2 minutes 15 seconds behind live";
        QTest::newRow("negative") << -3.0 << QString::fromUtf8("\u221200:00")
                                  << "0 seconds behind live";
    }

    void behindLiveText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QCOMPARE(TimeText::behindLive(seconds), shown);
        QCOMPARE(TimeText::behindLiveSpoken(seconds), spoken);
    }

    // The menus are built by static functions from a track list and the provider's subtitles, so
    // these rows need no player and no window.
    void menus_data()
    {
        QTest::addColumn<TrackList>("tracks");
        QTest::addColumn<QList<ProviderSubtitle>>("subtitles");
        QTest::addColumn<QStringList>("audioMenu");
        QTest::addColumn<QStringList>("subtitleMenu");

        // Before the player reports its tracks the lists hold just the pseudo-tracks. They have no
        // title or language, so their labels fall back to the kind and the id.
        QTest::newRow("before the first update, no provider subtitles")
            << TrackList::initial() << QList<ProviderSubtitle>{}
            << QStringList{"Auto audio", "Audio auto", "Audio no"}
            << QStringList{"Subtitles off", "Subtitle auto", "Subtitle no"};
        QTest::newRow("before the first update, two provider subtitles")
            << TrackList::initial() << twoProviderSubtitles
            << QStringList{"Auto audio", "Audio auto", "Audio no"}
            << QStringList{"Subtitles off", "Subtitle auto", "Subtitle no", "English", "Bosanski"};

        // Each audio track exercises one step of the label's fallback: track 1 has a title and a
        // language and shows "Director", track 2 has a language and shows "bos", track 3 has
        // neither and shows "Audio 3".
        TrackList tracks = TrackList::initial();
        tracks.audio = withPseudo({{"1", "Director", "eng"}, {"2", "", "bos"}, {"3", "", ""}});
        // Track 5 is titled "English" and so is the first provider subtitle. Both entries stay in
        // the menu, so an entry is told by its position and not by its label.
        tracks.subtitle = withPseudo({{"3", "", ""}, {"4", "", "hrv"}, {"5", "English", ""}});
        QTest::newRow("title, else language, else kind and id; provider entries last")
            << tracks << twoProviderSubtitles
            << QStringList{"Auto audio", "Audio auto", "Audio no", "Director", "bos", "Audio 3"}
            << QStringList{"Subtitles off", "Subtitle auto", "Subtitle no", "Subtitle 3", "hrv",
                           "English", "English", "Bosanski"};
    }

    void menus()
    {
        QFETCH(TrackList, tracks);
        QFETCH(QList<ProviderSubtitle>, subtitles);
        QFETCH(QStringList, audioMenu);
        QFETCH(QStringList, subtitleMenu);

        const QList<PlayerMenuItem> audio = PlayerScreenState::audioMenu(tracks);
        const QList<PlayerMenuItem> subs = PlayerScreenState::subtitleMenu(tracks, subtitles);
        QCOMPARE(labels(audio), audioMenu);
        QCOMPARE(labels(subs), subtitleMenu);

        // What each item does: the fixed first items, one track per entry, providers last.
        QCOMPARE(audio.first().trackId, QStringLiteral("auto"));
        // The first entries differ: audio starts with the automatic choice, subtitles with "off",
        // which is the track id "no".
        QCOMPARE(subs.first().trackId, QStringLiteral("no"));
        // One fixed entry comes before the tracks, so entry i stands for track i - 1. In the last
        // row audio[3], "Director", is tracks.audio[2] with the id "1".
        for (int i = 1; i < audio.size(); ++i)
            QCOMPARE(audio[i].trackId, tracks.audio[i - 1].id);
        for (int i = 1; i <= tracks.subtitle.size(); ++i) {
            QCOMPARE(subs[i].action, PlayerMenuItem::Action::SelectTrack);
            QCOMPARE(subs[i].trackId, tracks.subtitle[i - 1].id);
        }
        // The provider's entries follow the fixed entry and all tracks. In the last row there are
        // 2 pseudo-tracks and 3 real ones, so they start at 5 + 1 = 6, and entry 7 is the second
        // of them.
        for (int i = 0; i < subtitles.size(); ++i) {
            const PlayerMenuItem &item = subs[tracks.subtitle.size() + 1 + i];
            QCOMPARE(item.action, PlayerMenuItem::Action::LoadProviderSubtitle);
            QCOMPARE(item.subtitle, subtitles[i]);
        }
    }

    void liveBadgeOnlyWhenLive_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("live") << true;
        QTest::newRow("not live") << false;
    }

    // Both rows play the same live stream and differ just in the flag, so the badge has to follow
    // what the screen was told and not what the stream looks like.
    void liveBadgeOnlyWhenLive()
    {
        QFETCH(bool, live);
        ScreenWindow shown(playerProperties(QStringLiteral("Kanal"),
                                                        QUrl(panel.live()), live, {}));
        QVERIFY2(shown.screen, qPrintable(shown.error));
        QVERIFY(shown.exposed);
        QQuickItem *item = shown.screen;

        QQuickItem *badge = findItem(item, "liveBadge");
        QVERIFY(badge);
        // isVisible() also takes the parents into account, so the live row fails if the bar around
        // the badge is hidden.
        QCOMPARE(badge->isVisible(), live);
        QCOMPARE(badge->property("text").toString(), QStringLiteral("UŽIVO"));
        QCOMPARE(badge->property("color").value<QColor>(), QColor(0xFF, 0x42, 0x5C));
        QCOMPARE(badge->property("font").value<QFont>().weight(), QFont::ExtraBold);
        QCOMPARE(badge->property("leftPadding").toReal(), 18.0);
        QCOMPARE(badge->property("rightPadding").toReal(), 18.0);
        // x() is relative to an item's own parent, so this comparison has a meaning while the
        // badge and the button share one.
        if (live) // after both menu buttons
            QVERIFY(badge->x() > findItem(item, "subtitleButton")->x());
        QCOMPARE(findItem(item, "titleText")->property("text").toString(), QStringLiteral("Kanal"));
    }

    // The clock in the top bar follows its switch and shows the local hours and minutes.
    void clockFollowsItsSwitch()
    {
        // The setting is shared by all tests. The guard also runs when a failed check returns
        // early, so later tests still find the clock switched on.
        const auto restore = qScopeGuard([] { Settings::instance()->setClock(true); });
        ScreenWindow shown(playerProperties(QStringLiteral("Kanal"),
                                                        QUrl(panel.live()), true, {}));
        QVERIFY2(shown.screen, qPrintable(shown.error));
        QQuickItem *clock = findItem(shown.screen, "playerClock");
        QVERIFY(clock);
        QVERIFY(clock->isVisible());
        // The clock's text is read first and the time after it, so the minute can turn in between.
        // A text of 12:59 read just before 13:00 still matches through the time 60 seconds
        // earlier.
        const QString text = clock->property("text").toString();
        const QTime now = QTime::currentTime();
        QVERIFY2(text == now.toString(QStringLiteral("HH:mm")) ||
                     text == now.addSecs(-60).toString(QStringLiteral("HH:mm")),
                 qPrintable(text));
        Settings::instance()->setClock(false);
        QTRY_VERIFY(!clock->isVisible());
    }

    // The preferred audio languages pick the film's track: "bs" finds the file's "bos", the
    // second of its two; a language the file lacks leads on to the next in the list.
    void preferredAudioLanguagePicksItsTrack_data()
    {
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("language");
        QTest::newRow("two-letter code") << "bs, en" << "bos";
        QTest::newRow("first missing") << "fr, bos, en" << "bos";
        QTest::newRow("file's first") << "en" << "eng";
    }

    void preferredAudioLanguagePicksItsTrack()
    {
        QFETCH(QString, preferred);
        QFETCH(QString, language);
        // Declared before the guard, so the guard runs first at the end and resets the languages
        // while the temporary configuration is still in place.
        test::TemporaryConfig config;
        const auto restore = qScopeGuard([] { Settings::instance()->chooseAudioLanguages({}); });
        // The call answers with a text, which has to be empty for these lists.
        QCOMPARE(Settings::instance()->chooseAudioLanguages(preferred), QString());
        // The new list shows up in the settings some time after the call. The screen is opened
        // after that, so its player starts with the languages under test.
        QTRY_COMPARE(Settings::instance()->audioLanguages(),
                     *Settings::parseLanguageList(preferred));

        ScreenWindow shown(playerProperties(QStringLiteral("Demo film"), QUrl(panel.film()), false));
        QVERIFY2(shown.screen, qPrintable(shown.error));
        MpvPlayer *player = shown.screen->findChild<PlayerScreenState *>()->player();
        QTRY_VERIFY_WITH_TIMEOUT(player->ready(), 15000);
        // Being ready does not mean that the film's tracks are known, so the selected language is
        // waited for separately.
        QTRY_COMPARE(audioLanguage(player), language);
    }

    // An audio or subtitle choice in the menus holds for that channel the next time it plays,
    // over the preferred languages, and for that channel alone.
    void menuChoiceIsRememberedPerChannel()
    {
        test::TemporaryConfig config;
        // Two channels of the same account: the keys differ in the channel's id alone, which is
        // what has to keep their choices apart.
        const QString channel = TrackChoices::channelKey(QStringLiteral("subscriber"), "7");
        const QString other = TrackChoices::channelKey(QStringLiteral("subscriber"), "8");
        // Returns the window by unique_ptr so that each block below closes its screen at its end.
        // The same stream is used each time; just the key changes.
        auto open = [this](const QString &choicesKey) {
            return std::make_unique<ScreenWindow>(PlayerOpener::screenProperties(
                {QStringLiteral("Kanal"), QUrl(panel.live()), true, {}, {}, choicesKey}));
        };
        {
            auto shown = open(channel);
            QVERIFY2(shown->screen, qPrintable(shown->error));
            auto *state = shown->screen->findChild<PlayerScreenState *>();
            MpvPlayer *player = state->player();
            QTRY_VERIFY_WITH_TIMEOUT(player->ready(), 15000);
            QTRY_COMPARE(audioLanguage(player), QStringLiteral("eng"));
            // Two pseudo-tracks and the file's "eng" and "bos". The menu is built from this list,
            // so without the wait "bos" could be absent and indexOf() would give -1.
            QTRY_COMPARE(player->trackList().audio.size(), 4);
            const QStringList menu = state->buildAudioMenu();
            // The choice is made by position in the menu just built. After "Auto audio", "Audio
            // auto", "Audio no" and "eng", "bos" is entry 4.
            state->chooseAudio(int(menu.indexOf(QStringLiteral("bos"))));
            QTRY_COMPARE(audioLanguage(player), QStringLiteral("bos"));
            state->buildSubtitleMenu();
            // Entry 0 is "Subtitles off", with the track id "no". That id is what the kept choice
            // below holds, while the audio choice is kept as a language.
            state->chooseSubtitle(0); // off
            // The choice is written in the background, so each try reads the store again until
            // both halves are there.
            QTRY_COMPARE(test::await(TrackChoices().read(channel)),
                         (TrackChoices::Choice{QStringLiteral("bos"), QStringLiteral("no")}));
        }
        // The first player has to be gone before the channel is opened again, so that what the
        // second one selects comes from the store and not from a player still running.
        QTRY_COMPARE(MpvCore::liveCount(), 0);
        {
            auto shown = open(channel);
            MpvPlayer *player = shown->screen->findChild<PlayerScreenState *>()->player();
            QTRY_VERIFY_WITH_TIMEOUT(player->ready(), 15000);
            QTRY_COMPARE(audioLanguage(player), QStringLiteral("bos"));
            QTRY_COMPARE(player->subtitleId(), QStringLiteral("no"));
        }
        QTRY_COMPARE(MpvCore::liveCount(), 0);
        {
            auto shown = open(other);
            MpvPlayer *player = shown->screen->findChild<PlayerScreenState *>()->player();
            QTRY_VERIFY_WITH_TIMEOUT(player->ready(), 15000);
            QTest::qWait(500); // time enough for a remembered choice to have been applied
            // Checked once, after the wait above: a waiting check would pass at the first look and
            // miss a choice applied late.
            QCOMPARE(audioLanguage(player), QStringLiteral("eng"));
        }
    }

    // A film reopens where it was left, within two seconds, with the offer to start over; the
    // place reached is kept when the screen closes. With resuming off it starts from the
    // beginning and nothing is kept.
    void resumesAFilmWhereItWasLeft()
    {
        const auto restore = qScopeGuard([] { Settings::instance()->setResume(true); });
        PlaybackHistory *history = PlaybackHistory::instance();
        test::await(history->clear());
        // The key "movie:1" ties this entry to the item in the arguments below; 75 is the kept
        // position in seconds.
        test::await(history->record({QStringLiteral("movie:1"), 75, 240, QStringLiteral("Demo film"),
                                     QString(), QStringLiteral("mp4")}));
        const QVariantMap arguments = playerProperties(
            QStringLiteral("Demo film"), QUrl(panel.film()), false, {},
            {QStringLiteral("movie:1"), QString(), QStringLiteral("mp4")});
        {
            ScreenWindow shown(arguments);
            QVERIFY2(shown.screen, qPrintable(shown.error));
            auto *state = shown.screen->findChild<PlayerScreenState *>();
            MpvPlayer *player = state->player();
            QTRY_VERIFY_WITH_TIMEOUT(player->loaded(), 15000);
            // Loading and jumping to the kept place are separate steps, so the position is waited
            // for after loaded(). The failure message gives the position that was reached.
            QTRY_VERIFY2(qAbs(player->position() - 75) < 2, qPrintable(QString::number(player->position())));
            // 75 s = 1 × 60 + 15, in the form that TimeText::clock() gives.
            QCOMPARE(state->resumedAt(), QStringLiteral("1:15"));
            QTRY_VERIFY(findItem(shown.screen, "resumeOffer")->isVisible());
            QCOMPARE(findItem(shown.screen, "resumeText")->property("text").toString(),
                     QStringLiteral("Resumed from 1:15"));
            // Read out as it appears, and Start over is the first Tab stop from the picture.
            QAccessibleInterface *offer =
                QAccessible::queryAccessibleInterface(findItem(shown.screen, "resumeOffer"));
            QVERIFY(offer);
            QCOMPARE(offer->role(), QAccessible::AlertMessage);
            QCOMPARE(offer->text(QAccessible::Name), QStringLiteral("Resumed from 1:15"));
            QQuickItem *view = findItem(shown.screen, "videoView");
            // Tab moves on from the item with the focus, so the picture takes it first. The test
            // then proves that one press is enough.
            view->forceActiveFocus();
            QTest::keyClick(&shown.window, Qt::Key_Tab);
            QVERIFY(findItem(shown.screen, "startOverButton")->hasActiveFocus());
            // Qt Quick Controls sets visualFocus when the focus came by the keyboard, so this
            // checks that the focus mark is shown and not just that the button has the focus.
            QVERIFY(findItem(shown.screen, "startOverButton")->property("visualFocus").toBool());
            shown.window.grabWindow().save(QStringLiteral(TAVIX_TEST_OUTPUT_DIR "/player-start-over-focus.png"));

            // Emits the button's own signal, so its QML handler runs as for a real click, without
            // depending on where the button lies.
            QMetaObject::invokeMethod(findItem(shown.screen, "startOverButton"), "clicked");
            QTRY_VERIFY(player->position() < 5);
            QVERIFY(state->resumedAt().isEmpty());
            QTRY_VERIFY(!findItem(shown.screen, "resumeOffer")->isVisible());
        }
        // Started over and closed at once: the old place is given up.
        QTRY_VERIFY(!test::await(history->position(QStringLiteral("movie:1"))));

        // Starting over has removed the entry, so it is written again for the next part.
        test::await(history->record({QStringLiteral("movie:1"), 75, 240, QStringLiteral("Demo film"),
                                     QString(), QStringLiteral("mp4")}));
        {
            ScreenWindow shown(arguments);
            auto *state = shown.screen->findChild<PlayerScreenState *>();
            MpvPlayer *player = state->player();
            // One wait covers both loading and the jump, hence the long limit.
            QTRY_VERIFY_WITH_TIMEOUT(qAbs(player->position() - 75) < 2, 15000);
            // Moves on from 75 so that the place kept at closing can be told from the one stored
            // before.
            player->seek(100, false);
            QTRY_VERIFY(player->position() >= 100);
        }
        // The place reached is kept when the screen closes.
        QTRY_VERIFY(test::await(history->position(QStringLiteral("movie:1")))->position >= 100);

        // Resuming is turned off before the entry is written. The entry is still stored, since
        // record() is called directly here, so there is a place that the screen has to ignore.
        Settings::instance()->setResume(false);
        test::await(history->clear());
        test::await(history->record({QStringLiteral("movie:1"), 75, 240, QStringLiteral("Demo film"),
                                     QString(), QStringLiteral("mp4")}));
        {
            ScreenWindow shown(arguments);
            auto *state = shown.screen->findChild<PlayerScreenState *>();
            MpvPlayer *player = state->player();
            QTRY_VERIFY_WITH_TIMEOUT(player->loaded(), 15000);
            // Gives a late jump to 75 time to happen, so that the check of the position means
            // something.
            QTest::qWait(500);
            // The limit leaves room for what has played meanwhile and is still far from 75.
            QVERIFY(player->position() < 10);
            QVERIFY(state->resumedAt().isEmpty());
            // Goes well past the stored 75. If closing the screen kept the place after all, the
            // entry would change to 120 or more.
            player->seek(120, false);
            QTRY_VERIFY(player->position() >= 120);
        }
        // Nothing is expected to change, so a waiting check would pass at once. The fixed wait
        // gives a wrong write time to arrive.
        QTest::qWait(300);
        QCOMPARE(test::await(history->position(QStringLiteral("movie:1")))->position, 75.0);
    }

    // A stream that cannot seek does not go on from the kept place: the screen does not claim
    // it did, and what plays short of that place does not replace it.
    void resumeOnAStreamThatCannotSeekClaimsNothing()
    {
        // Resuming is on here without being set: the guard of the test before has turned it on
        // again.
        PlaybackHistory *history = PlaybackHistory::instance();
        test::await(history->clear());
        test::await(history->record({QStringLiteral("movie:1"), 75, 240, QStringLiteral("Demo film"),
                                     QString(), QStringLiteral("mp4")}));
        {
            // Sent in real time with no ranges: libmpv cannot seek in it.
            ScreenWindow shown(playerProperties(QStringLiteral("Demo film"), QUrl(panel.live()),
                                                false, {},
                                                {QStringLiteral("movie:1"), QString(),
                                                 QStringLiteral("mp4")}));
            QVERIFY2(shown.screen, qPrintable(shown.error));
            auto *state = shown.screen->findChild<PlayerScreenState *>();
            MpvPlayer *player = state->player();
            QTRY_VERIFY_WITH_TIMEOUT(player->loaded(), 15000);
            // Waits for real playback, so that a jump to the kept place has had its chance before
            // the checks that follow.
            QTRY_VERIFY_WITH_TIMEOUT(player->position() > 2, 10000);
            // Below 60 the stream cannot have reached the kept 75, so it has played from its
            // start.
            QVERIFY2(player->position() < 60, qPrintable(QString::number(player->position())));
            QVERIFY(state->resumedAt().isEmpty());
            QVERIFY(!findItem(shown.screen, "resumeOffer")->isVisible());
            // Asks for the place to be kept outright instead of relying on the closing. The few
            // seconds played must still not replace the stored 75.
            state->keepPlace();
        }
        QTest::qWait(300);
        QCOMPARE(test::await(history->position(QStringLiteral("movie:1")))->position, 75.0);
    }

    // A stream that cannot be opened says so over the picture instead of leaving it black.
    void failedStreamSaysSo()
    {
        // The address contains "secret" and the panel's host, the two things that the shown
        // message is searched for further down.
        ScreenWindow shown(playerProperties(
            QStringLiteral("Kanal"), QUrl(panel.url(QStringLiteral("/gone/demo/secret/7.ts"))),
            true, {}));
        QVERIFY2(shown.screen, qPrintable(shown.error));
        QVERIFY(shown.exposed);
        QQuickItem *error = findItem(shown.screen, "playbackError");
        QVERIFY(error);
        // The limit is long because the screen may try for a while before it reports the failure.
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 20000);
        const QString text = error->property("text").toString();
        QVERIFY(!text.isEmpty());
        // A screen reader reads it out as it appears.
        QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(error);
        QVERIFY(alert);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), text);
        // A message that quoted the address would put these parts on the screen and have them read
        // aloud.
        QVERIFY2(!text.contains(QStringLiteral("secret")) && !text.contains(QStringLiteral("127.0.0.1")),
                 qPrintable(text));
        // Worded when it came, read in a language chosen after it.
        auto *state = shown.screen->findChild<PlayerScreenState *>();
        // The language is shared by all tests, so the one in use is noted and the guard returns to
        // it even if a check fails.
        const QString language = Translation::instance()->code();
        const auto restore = qScopeGuard([language] { Translation::instance()->use(language); });
        QSignalSpy announced(state, &PlayerScreenState::failureChanged);
        // Picks a language other than the current one, because the test needs a real change:
        // Italian if German is in use, otherwise German.
        Translation::instance()->use(language == QLatin1String("de") ? QStringLiteral("it")
                                                                      : QStringLiteral("de"));
        // Checked without waiting: the signal has to come during the change of language, and once.
        QCOMPARE(announced.count(), 1);
        QVERIFY(!state->failure().isEmpty());
        QVERIFY2(state->failure() != text, qPrintable(text));
        QCOMPARE(error->property("text").toString(), state->failure());
        Translation::instance()->use(language);
        // Back in the first language the wording is the same again, so the screen has to word the
        // failure anew from what it keeps, not translate a finished text.
        QCOMPARE(state->failure(), text);
    }

    // A channel that drops and stays away: "Reconnecting…" as a status, then the failure with
    // Retry, which the keyboard reaches and which opens the channel again.
    // Channel up/down while recording asks first; No stays on the channel and records on, Yes
    // stops the recording and steps.
    void steppingChannelWhileRecordingAsks()
    {
        test::TemporaryConfig config;
        // Declared before the window, so the screen and its recorder are gone before the folder is
        // deleted with what is in it.
        QTemporaryDir folder;
        Settings::instance()->chooseRecordingsFolder(folder.path());
        QTRY_COMPARE(Settings::instance()->recordingsFolder(), folder.path());
        // Starts at channel 7, which matches the title given to the screen. The screen gets a bare
        // pointer to it, so it too is declared before the window and outlives the screen.
        NumberZapper zapper(panel, {7, 8});
        QVariantMap arguments = playerProperties(QStringLiteral("Channel 7"),
                                                 QUrl(panel.live()), true);
        // The value has to be stored as a QObject pointer for QML to be able to assign it to the
        // property.
        arguments.insert(QStringLiteral("zapper"), QVariant::fromValue<QObject *>(&zapper));
        ScreenWindow shown(arguments);
        QVERIFY2(shown.screen, qPrintable(shown.error));
        auto *state = shown.screen->findChild<PlayerScreenState *>();
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(state->player()->ready(), 15000);
        QQuickItem *record = findItem(shown.screen, "recordButton");
        QVERIFY(record && record->isVisible());
        QMetaObject::invokeMethod(record, "clicked");
        // The recorder reports recording as soon as the click has been handled; the indicator on
        // the screen may follow later.
        QVERIFY(state->recorder()->recording());
        QTRY_VERIFY(findItem(shown.screen, "recordingIndicator")->isVisible());
        const QString path = state->recorder()->path();
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(folder.path()).absolutePath());
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("Channel 7 – ")));
        // An empty file would not show that anything was recorded, so the test goes on when the
        // first bytes are written.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 15000);
        QSignalSpy asked(state, &PlayerScreenState::stopRecordingAsked);

        // False means that the channel was not changed. The question is announced by the signal
        // during this call, while the dialog opens afterwards.
        QVERIFY(!state->stepChannel(1));
        QCOMPARE(asked.size(), 1);
        QObject *dialog = shown.screen->findChild<QObject *>(QStringLiteral("stopRecordingDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("visible").toBool());
        // No: the same channel, still recording.
        QMetaObject::invokeMethod(dialog, "reject");
        QTRY_VERIFY(!dialog->property("visible").toBool());
        // The zapper has not been touched while the question is open. Had it been stepped first,
        // "No" would leave the channel list one ahead of the picture.
        QCOMPARE(zapper.steps, 0);
        QVERIFY(state->recorder()->recording());
        QCOMPARE(state->title(), QStringLiteral("Channel 7"));

        QVERIFY(!state->stepChannel(1));
        QTRY_VERIFY(dialog->property("visible").toBool());
        QMetaObject::invokeMethod(dialog, "accept");
        // Accepting stops the recording and then carries out the step that was asked for, without
        // another call to stepChannel().
        QTRY_VERIFY(!state->recorder()->recording());
        // Two questions, one step: the refused one left no trace. The list goes from index 0 to 1,
        // so the title becomes "Channel 8".
        QCOMPARE(zapper.steps, 1);
        QCOMPARE(state->title(), QStringLiteral("Channel 8"));
        // The recording made so far stays on the disk after the channel has changed.
        QVERIFY(QFileInfo(path).size() > 0);
    }

    // Opened for a scheduled recording, the screen records its programme from the first
    // picture until the programme's end.
    void aScheduledRecordingRecordsOnceTheChannelPlays()
    {
        test::TemporaryConfig config;
        QTemporaryDir folder;
        Settings::instance()->chooseRecordingsFolder(folder.path());
        QTRY_COMPARE(Settings::instance()->recordingsFolder(), folder.path());
        // Ten minutes ahead, far enough that the recording cannot reach its end during the test.
        const qint64 until = QDateTime::currentSecsSinceEpoch() + 600;
        // The order waits in the opener until a screen takes it, so it has to be set before the
        // screen is created.
        PlayerOpener::instance()->setRecordOrder({QStringLiteral("Late/news"), until});
        ScreenWindow shown(playerProperties(QStringLiteral("Channel 7"), QUrl(panel.live()), true));
        QVERIFY2(shown.screen, qPrintable(shown.error));
        auto *state = shown.screen->findChild<PlayerScreenState *>();
        QVERIFY(state);
        // Taken by this screen: the next one opened records nothing.
        QCOMPARE(PlayerOpener::instance()->takeRecordOrder().until, 0);
        // Recording starts by itself, with no click, and not before the channel plays, hence the
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(state->recorder()->recording(), 15000);
        QCOMPARE(state->recorder()->stopAt().toSecsSinceEpoch(), until);
        // The slash in "Late/news" becomes a hyphen, since in a file name it would start a
        // subfolder. The check of the folder below confirms that the file lies directly in it.
        QVERIFY2(state->recorder()->fileName().startsWith(QStringLiteral("Channel 7 – Late-news – ")),
                 qPrintable(state->recorder()->fileName()));
        QCOMPARE(QFileInfo(state->recorder()->path()).absolutePath(), QDir(folder.path()).absolutePath());
    }

    void aChannelThatStaysAwayOffersRetry()
    {
        // The panel's handler holds this by reference. The screen is destroyed first, then the
        // guard removes the handler, and this variable goes last.
        bool refusing = false;
        panel.override = [&](const panel::Request &request) -> std::optional<panel::Response> {
            // No answer from here for other paths, so just the live stream is affected.
            if (!request.path.startsWith("/live/"))
                return std::nullopt;
            if (refusing)
                return panel::Response::json("{}", 503);
            // Answers one live request and refuses those after it, so the channel plays, drops and
            // cannot be reached again until the test clears the flag.
            refusing = true;
            return panel.media.liveResponse(demo::LiveJoin::AtKeyframe, 1500);
        };
        const auto noOverride = qScopeGuard([this] { panel.override = nullptr; });
        ScreenWindow shown(playerProperties(QStringLiteral("Kanal"), QUrl(panel.live()), true));
        QVERIFY2(shown.screen, qPrintable(shown.error));
        QVERIFY(shown.exposed);
        auto *state = shown.screen->findChild<PlayerScreenState *>();
        // The limits have to be set before the stream drops, so that the player gives up within
        // the waits below.
        state->player()->setReconnectLimits({100, 300, 2000, 2000});
        QQuickItem *status = findItem(shown.screen, "reconnectingStatus");
        QQuickItem *retry = findItem(shown.screen, "retryButton");
        QQuickItem *error = findItem(shown.screen, "playbackError");
        QVERIFY(status && retry && error);

        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), 15000);
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(status);
        QVERIFY(told);
        QCOMPARE(told->role(), QAccessible::StatusBar);
        QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Reconnecting…"));
        // Status and failure exclude each other: while the player still tries, nothing may say
        // that it has failed.
        QVERIFY(!error->isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(retry->isVisible(), 15000);
        QVERIFY(!status->isVisible());
        QVERIFY(error->isVisible());
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(retry);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Retry"));

        // Has to come before Retry is pressed. The next live request is then served, and sets the
        // flag again as the first one did.
        refusing = false;
        findItem(shown.screen, "videoView")->forceActiveFocus();
        // The bound makes a button that Tab cannot reach fail the check below instead of looping
        // for ever. Where in the Tab order the button comes is left open.
        for (int tab = 0; tab < 20 && !retry->hasActiveFocus(); ++tab)
            QTest::keyClick(&shown.window, Qt::Key_Tab);
        QVERIFY(retry->hasActiveFocus());
        QTest::keyClick(&shown.window, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(state->player()->loaded(), 10000);
        QTRY_VERIFY(!retry->isVisible() && !error->isVisible() && !status->isVisible());
    }

    void keysAndControls()
    {
        ScreenWindow shown(playerProperties(QStringLiteral("Film"), QUrl(panel.film()),
                                                        false, {}));
        QVERIFY2(shown.screen, qPrintable(shown.error));
        auto *player = shown.screen->findChild<PlayerScreenState *>()->player();
        QQuickItem *view = findItem(shown.screen, "videoView");
        QQuickItem *video = findItem(view, "video");
        // The shortcuts are sent to the window and go to the item with the focus, so the picture
        // has to have it.
        view->forceActiveFocus();
        QTRY_VERIFY_WITH_TIMEOUT(player->loaded() && !player->paused(), 10000);

        // Paused before the seek, so that playing on cannot account for the new position.
        QTest::keyClick(&shown.window, Qt::Key_Space);
        QTRY_VERIFY(player->paused());
        QTest::keyClick(&shown.window, Qt::Key_Right);
        // One press moves 10 s; a second is allowed for where the seek lands.
        QTRY_VERIFY(player->position() >= 9);
        QTest::keyClick(&shown.window, Qt::Key_Space);
        QTRY_VERIFY(!player->paused());

        QTest::keyClick(&shown.window, Qt::Key_F);
        QTRY_VERIFY(video->property("fullScreen").toBool());
        QTest::keyClick(&shown.window, Qt::Key_Escape);
        QTRY_VERIFY(!video->property("fullScreen").toBool());

        // The controls go after a few quiet seconds and come back with the mouse.
        QTRY_VERIFY_WITH_TIMEOUT(!view->property("controlsShown").toBool(), 6000);
        // Two different points, so that the pointer really moves within the window and does not
        // just appear in it.
        QTest::mouseMove(&shown.window, QPoint(400, 200));
        QTest::mouseMove(&shown.window, QPoint(420, 220));
        QTRY_VERIFY(view->property("controlsShown").toBool());
    }

    // A paused live channel says so and how far behind live it falls, in words for a screen
    // reader too; the seek bar spans what was received; Live, reached by the keyboard, takes it
    // back to the edge, and the signs of being behind go.
    void pausedLiveShowsHowFarBehindAndLiveReturnsToTheEdge()
    {
        ScreenWindow shown(playerProperties(QStringLiteral("Kanal"), QUrl(panel.live()), true, {}));
        QVERIFY2(shown.screen, qPrintable(shown.error));
        MpvPlayer *player = shown.screen->findChild<PlayerScreenState *>()->player();
        QQuickItem *view = findItem(shown.screen, "videoView");
        QQuickItem *behind = findItem(shown.screen, "behindLive");
        QQuickItem *behindText = findItem(shown.screen, "behindLiveText");
        QQuickItem *liveButton = findItem(shown.screen, "liveButton");
        QQuickItem *seek = findItem(shown.screen, "seekBar");
        // Pausing a live channel and falling behind depend on the time-shift buffer, so being
        // loaded is not enough.
        QTRY_VERIFY_WITH_TIMEOUT(player->loaded() && player->timeShift(), 10000);
        QVERIFY(!behind->isVisible());
        QVERIFY(!liveButton->isVisible());

        view->forceActiveFocus();
        QTest::keyClick(&shown.window, Qt::Key_Space);
        QTRY_VERIFY(player->paused());
        QTRY_VERIFY(behind->isVisible());
        // The distance grows in real time while paused, so this takes at least six seconds.
        QTRY_VERIFY_WITH_TIMEOUT(player->behindLive() >= 6, 15000);
        const QString shownText = behindText->property("text").toString();
        // The time goes on growing, so just its start is compared: "00:0" fits 6 to 9 seconds
        // behind.
        QVERIFY2(shownText.startsWith(QString::fromUtf8("Paused \u221200:0")), qPrintable(shownText));
        // From two seconds on the plural is right, so the fixed ending holds whatever the number
        // in the middle.
        const QString spoken =
            QAccessible::queryAccessibleInterface(behindText)->text(QAccessible::Name);
        QVERIFY2(spoken.startsWith(QLatin1String("Paused, ")) &&
                     spoken.endsWith(QLatin1String(" seconds behind live")),
                 qPrintable(spoken));
        // The bar runs over the buffer up to the live edge, the knob behind it.
        const auto showControls = [&] {
            QTest::mouseMove(&shown.window, QPoint(400, 200));
            QTest::mouseMove(&shown.window, QPoint(420, 220));
        };
        showControls();
        QTRY_VERIFY(seek->isVisible());
        QCOMPARE(seek->property("to").toDouble(), player->seekEnd());
        QCOMPARE(seek->property("from").toDouble(), player->seekStart());
        // At least 6 s behind was reached above; asking for 5 leaves a second between the knob and
        // the player's figures.
        QVERIFY(seek->property("value").toDouble() < player->seekEnd() - 5);

        // Playing on does not catch up by itself: the channel stays behind, and that is when the
        // Live button is offered.
        QTest::keyClick(&shown.window, Qt::Key_Space);
        QTRY_VERIFY(!player->paused());
        showControls();
        QTRY_VERIFY(liveButton->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(liveButton)->text(QAccessible::Name),
                 QStringLiteral("Live"));
        // The focus is given as if by Tab, and Space then presses the button as a keyboard user
        // would.
        liveButton->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&shown.window, Qt::Key_Space);
        // A comparison with 0.0 leaves no margin, so at the edge the player has to report exactly
        // zero and not the small delay of the stream.
        QTRY_COMPARE(player->behindLive(), 0.0);
        QTRY_VERIFY(!liveButton->isVisible());
        QVERIFY(!behind->isVisible());
        QVERIFY(!player->paused());
    }

    // The focused sliders step from where playback and the volume are: the seek bar 10 s a
    // press and a minute a page, seeking on each press; the volume 5.
    void slidersStepFromWhereTheyAre()
    {
        ScreenWindow shown(playerProperties(QStringLiteral("Film"), QUrl(panel.film()),
                                                        false, {}));
        QVERIFY2(shown.screen, qPrintable(shown.error));
        MpvPlayer *player = shown.screen->findChild<PlayerScreenState *>()->player();
        // The film has to be long enough for each target below, the furthest being 90 s, so that
        // no step is cut off at the end.
        QTRY_VERIFY_WITH_TIMEOUT(player->loaded() && player->duration() > 150, 15000);
        // While paused the position changes by the keys alone, so each target can be worked out.
        player->togglePause();
        QTRY_VERIFY(player->paused());
        player->seek(60, false);
        QTRY_VERIFY(qAbs(player->position() - 60) < 1);
        // The margin of 6 s is smaller than a step of 10, so a lost press shows: near(90) takes 84
        // to 96, and two presses would end at 80.
        const auto near = [player](double at) { return qAbs(player->position() - at) <= 6; };

        QQuickItem *seek = findItem(shown.screen, "seekBar");
        QTRY_VERIFY(seek->isVisible());
        seek->forceActiveFocus(Qt::TabFocusReason);
        // 60 + 3 × 10 = 90. The presses come without a pause, so each has to count from the target
        // of the one before; counting from a position not yet updated would end at 70.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&shown.window, Qt::Key_Right);
        QTRY_VERIFY2(near(90), qPrintable(QString::number(player->position())));
        QTest::keyClick(&shown.window, Qt::Key_Left);
        QTRY_VERIFY2(near(80), qPrintable(QString::number(player->position())));
        // Page Down goes back a minute, 80 - 60 = 20, and Page Up returns to 80.
        QTest::keyClick(&shown.window, Qt::Key_PageDown);
        QTRY_VERIFY2(near(20), qPrintable(QString::number(player->position())));
        QTest::keyClick(&shown.window, Qt::Key_PageUp);
        QTRY_VERIFY2(near(80), qPrintable(QString::number(player->position())));
        // The knob has to settle on the player's position again and not stay where the keys had
        // put it.
        QTRY_VERIFY(qAbs(seek->property("value").toDouble() - player->position()) < 1);
        shown.window.grabWindow().save(QStringLiteral(TAVIX_TEST_OUTPUT_DIR "/player-seek-focus.png"));

        player->setVolume(50);
        QTRY_COMPARE(player->volume(), 50.0);
        findItem(shown.screen, "volumeSlider")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&shown.window, Qt::Key_Right);
        QTRY_COMPARE(player->volume(), 55.0);
        // Presses faster than the player answers: each steps from the one before.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&shown.window, Qt::Key_Left);
        // 55 - 3 × 5 = 40. If each press started from the volume last reported, it could stop at
        // 50.
        QTRY_COMPARE(player->volume(), 40.0);
    }

    void closingInFullScreenRestoresTheWindow_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("back button") << false;
        QTest::newRow("another screen replaces it") << true;
    }

    void closingInFullScreenRestoresTheWindow()
    {
        QFETCH(bool, replaced);
        // Comes before tavixMain() in each test that starts the whole program.
        registerNativeServices();
        QQmlApplicationEngine engine;
        QVERIFY(tavixMain(engine));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        Navigator::instance()->push(QStringLiteral("PlayerScreen"),
                                    playerProperties(QStringLiteral("Kanal"),
                                                                 QUrl(panel.live()), true, {}));
        QQuickItem *screen = nullptr;
        // The navigator adds the screen later, so the search is repeated, and the result kept, on
        // each try.
        QTRY_VERIFY((screen = findItem(window, "playerScreen")));
        QQuickItem *video = findItem(screen, "video");
        QMetaObject::invokeMethod(video, "toggleFullScreen");
        QTRY_COMPARE(window->visibility(), QWindow::FullScreen);

        // Becomes null when the item is destroyed, which is how the test knows that the old screen
        // is really gone and not just hidden.
        QPointer<QQuickItem> closing(screen);
        // In this row a new player screen is on top while the old one goes. The window still has
        // to leave full screen, as that belonged to the old screen.
        if (replaced)
            Navigator::instance()->replaceTop(QStringLiteral("PlayerScreen"),
                                              playerProperties(QStringLiteral("Film"),
                                                                           QUrl(panel.film()), false, {}));
        else
            QMetaObject::invokeMethod(findItem(screen, "backButton"), "clicked");
        QTRY_VERIFY(!closing);
        QTRY_COMPARE(window->visibility(), QWindow::Windowed);
    }

    // The desktop's Stop closes the player screen alone: a second Stop while it is still on its
    // way out leaves the screen under it (here a second login screen, as series details are
    // under an episode).
    void stopTwiceClosesOnlyThePlayerScreen()
    {
        registerNativeServices();
        QQmlApplicationEngine engine;
        QVERIFY(tavixMain(engine));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *stack = findItem(window, "navigationStack");
        // Gives the stack a second screen under the player, so that one Stop too many would be
        // seen in the depth.
        Navigator::instance()->push(QStringLiteral("LoginScreen"));
        QTRY_COMPARE(stack->property("depth").toInt(), 2);

        // Opened through the opener and not the navigator, because isOpen() is checked at the end.
        QVERIFY(PlayerOpener::instance()->open({QStringLiteral("Kanal"), QUrl(panel.live()), true,
                                                {}, {}, {}}));
        QQuickItem *screen = nullptr;
        QTRY_VERIFY((screen = findItem(window, "playerScreen")));
        // Waits for the opening transition, so that the first Stop meets a settled stack.
        QTRY_VERIFY(!stack->property("busy").toBool());
        QPointer<QQuickItem> closing(screen);
        // The two calls follow each other with no return to the event loop, so the second comes
        // before the screen can have been destroyed.
        NowPlaying::instance()->stop();
        NowPlaying::instance()->stop();
        QTRY_VERIFY(!closing);
        QTRY_VERIFY(!PlayerOpener::instance()->isOpen());
        // The two login screens are left; a depth of 1 would mean that the second Stop had closed
        // one of them.
        QCOMPARE(stack->property("depth").toInt(), 2);
    }

    // The whole screen as the program shows it: a film with two provider subtitles.
    void playsAFilmWithItsProviderSubtitles()
    {
        registerNativeServices();
        QQmlApplicationEngine engine;
        QVERIFY(tavixMain(engine));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        window->resize(1280, 800);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const QList<ProviderSubtitle> subtitles{{panel.englishSrt(), "English"},
                                                {panel.bosnianVtt(), "Bosanski"}};
        // The future finishes when this screen is closed, which the end of the test checks.
        QFuture<void> closed = Navigator::instance()->push(
            QStringLiteral("PlayerScreen"),
            playerProperties(QStringLiteral("Demo film"), QUrl(panel.film()), false,
                                         subtitles));
        QQuickItem *screen = nullptr;
        QTRY_VERIFY((screen = findItem(window, "playerScreen")));
        auto *state = screen->findChild<PlayerScreenState *>();
        QVERIFY(state);
        MpvPlayer *player = state->player();

        // The first provider subtitle is loaded under its label and shown; the second is not.
        QTRY_COMPARE_WITH_TIMEOUT(player->subtitleText(),
                                  QString::fromLatin1(demo::DemoMedia::englishSubtitleText), 15000);
        // The count for the second file is 0: a provider subtitle is fetched when it is needed,
        // not when the screen opens.
        QCOMPARE(panel.requestsFor("/subtitles/english.srt"), 1);
        QCOMPARE(panel.requestsFor("/subtitles/bosanski.vtt"), 0);
        // Drawn by the view in the one subtitle style.
        QQuickItem *text = findItem(screen, "subtitleText");
        QCOMPARE(text->property("text").toString(), player->subtitleText());
        const QFont font = text->property("font").value<QFont>();
        QCOMPARE(font.pixelSize(), 32);
        QCOMPARE(font.weight(), QFont::Normal);
        QCOMPARE(font.letterSpacing(), 0.0);
        QCOMPARE(font.wordSpacing(), 0.0);
        QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::white));
        QCOMPARE(text->property("lineHeight").toReal(), 1.4);
        QCOMPARE(text->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        // The colour is written as alpha, red, green, blue: black with an alpha of 0xAA, 170 of
        // 255, so about two thirds opaque.
        QCOMPARE(findItem(screen, "subtitleBackground")->property("color").value<QColor>(),
                 QColor::fromRgba(0xAA000000));
        // The text lies in items of its own, so its rectangle is converted to the view's
        // coordinates before the margins of 16 on the left and right are measured.
        const QRectF inView = text->mapRectToItem(
            findItem(screen, "videoView"), QRectF(0, 0, text->width(), text->height()));
        QCOMPARE(inView.left(), 16.0);
        QCOMPARE(findItem(screen, "videoView")->width() - inView.right(), 16.0);

        // The first "English" is the provider subtitle that has been loaded and is now a track;
        // the second is the provider's own entry, which stays. "eng" is a track of the film.
        QCOMPARE(state->buildSubtitleMenu(),
                 (QStringList{"Subtitles off", "Subtitle auto", "Subtitle no", "eng", "English",
                              "English", "Bosanski"}));
        QCOMPARE(findItem(screen, "liveBadge")->isVisible(), false);

        // The audio menu as the user opens it.
        QMetaObject::invokeMethod(findItem(screen, "audioButton"), "clicked");
        QObject *audioMenu = screen->findChild<QObject *>(QStringLiteral("audioMenu"));
        QTRY_VERIFY(audioMenu->property("opened").toBool());
        QTRY_COMPARE(audioMenu->property("labels").toStringList(),
                     (QStringList{"Auto audio", "Audio auto", "Audio no", "eng", "bos"}));
        QTest::qWait(400); // let the menu and a few frames settle for the picture
        const QString shots = QStringLiteral(TAVIX_TEST_OUTPUT_DIR);
        QDir().mkpath(shots);
        QVERIFY(window->grabWindow().save(shots + QStringLiteral("/player_screen.png")));

        // Choosing the second audio track and the second provider subtitle.
        state->chooseAudio(4);
        QTRY_COMPARE(player->audioId(), player->trackList().audio.at(3).id);
        QMetaObject::invokeMethod(audioMenu, "close");
        state->buildSubtitleMenu();
        // Entry 6 in the menu compared above is "Bosanski", which has not been fetched until now.
        state->chooseSubtitle(6);
        QTRY_COMPARE(player->subtitleText(),
                     QString::fromLatin1(demo::DemoMedia::bosnianSubtitleText));

        // Back closes the screen and releases the player.
        QMetaObject::invokeMethod(findItem(screen, "backButton"), "clicked");
        // The future tells that the navigator has closed the screen, and the count of cores that
        // the player behind it has been released too.
        QTRY_VERIFY(closed.isFinished());
        QTRY_COMPARE(MpvCore::liveCount(), 0);
    }
};

// Supplies main() with an application object and runs the class. The moc file is included because
// a class with Q_OBJECT in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestPlayerScreen)
#include "test_player_screen.moc"
