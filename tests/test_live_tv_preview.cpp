/*
 * Drives a Live TV screen against a panel whose answers the tests set, and checks what the
 * preview, the guide and the player opener do in turn. The usual path is to make the screen, fix
 * the clock, choose a channel row, wait for its guide rows, and then go full screen, play catch-up
 * or start over. What would be played is read from the Playables that PlayerOpens collects, often
 * as the path of their address. A panel answer must be set before the request it is meant for goes
 * out, and a clock before the action it judges. The player opener, the navigator and the settings
 * are shared by the whole process, so a changed setting is put back by a scope guard.
 */
#include "await.h"
#include "live_tv_panel.h"
#include "player_opens.h"
#include "player/media_engine.h"
#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/channel_zapper.h"
#include "screens/common/player_opener.h"
#include "screens/player/player_screen.h"
#include "services/app_settings.h"
#include "services/catchup_address.h"
#include "services/favorite_store.h"
#include "services/preference_store.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

namespace {

// The values a property takes: the one it had, then the one read at each of its notify signals.
class ValueRecorder : public QObject
{
    Q_OBJECT
public:
    // The first value is read before any signal can arrive, so values[0] is the state the action
    // started from.
    ValueRecorder(QObject *object, const QMetaProperty &property) : m_object(object), m_property(property)
    {
        values.append(property.read(object));
        // The property is known only at run time, so the connection is made from meta-methods
        // instead of function pointers. indexOfSlot() finds record() by its exact text, so
        // renaming the slot or giving it a parameter breaks the connection without a compile
        // error. The property must have a notify signal; the caller checks that first.
        connect(object, property.notifySignal(), this,
                staticMetaObject.method(staticMetaObject.indexOfSlot("record()")));
    }

    // Holds at least one entry: n signals give n + 1 values, so a size of 1 means the property was
    // not announced.
    QVariantList values;

public slots:
    // Reads the property afresh instead of taking the signal's argument, so it serves any property
    // type and signals that carry no argument.
    void record() { values.append(m_property.read(m_object)); }

private:
    // Not owned. After the constructor it is read only in answer to its own signal, so it is alive
    // whenever it is used.
    QObject *m_object;
    QMetaProperty m_property;
};

} // namespace

// The preview of the chosen channel, its guide with catch-up, and the player screens it opens.
class TestLiveTvPreview : public LiveTvPanel
{
    Q_OBJECT

private slots:
    void initTestCase() { MediaEngine::initialise(); }
    // Qt Test calls init() and cleanup() around every data row, not just around every function, so
    // each row gets a panel set up for itself.
    void init() { setUpPanel(); }
    void cleanup() { tearDownPanel(); }

    // Each property of the parts has its own notify signal, and an action announces exactly the
    // properties whose value it changed (the guide's and the lists' answers included), each
    // announcement with a new value.
    void eachActionAnnouncesWhatItChangedAlone_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("announced");
        // Neither row 0 nor row 1 has an archive, so guide.catchupAvailable keeps its value and
        // must stay silent.
        QTest::newRow("another channel") << "preview 1" << QStringList{"preview.title", "preview.selectedRow"};
        QTest::newRow("an archived channel")
            << "preview 3" << QStringList{"guide.catchupAvailable", "preview.title", "preview.selectedRow"};
        // The title and the playing state do not change here. The selected row is still announced,
        // and the check below exempts it from having to differ.
        QTest::newRow("the same channel again") << "preview 0" << QStringList{"preview.selectedRow"};
        // There are no favourites at this point, so the list empties, and the selection, the
        // playing state and the title go with it. The favourites come without a loading phase,
        // unlike a category.
        QTest::newRow("favourites")
            << "favorites" << QStringList{"browser.favoritesMode", "channels.count", "preview.hasSelection",
                                          "preview.playing", "preview.title", "preview.selectedRow"};
        // The category's channels have to be fetched, so channels.loading goes up and down as
        // well.
        QTest::newRow("a category")
            << "category" << QStringList{"channels.count", "channels.loading", "preview.hasSelection",
                                         "preview.playing", "preview.title", "preview.selectedRow"};
        QTest::newRow("a heart") << "heart" << QStringList{"browser.favoriteCount"};
        // The filter changes the number of rows but not the choice: preview.hasSelection and
        // preview.title must not be announced.
        QTest::newRow("a search") << "search" << QStringList{"browser.channelQuery", "channels.count",
                                                             "preview.selectedRow"};
    }

    void eachActionAnnouncesWhatItChangedAlone()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, announced);
        auto screen = makeScreen();
        // Starts from a settled state: row 0 is chosen and its guide has arrived before any
        // recorder is attached. Otherwise signals from this set-up would be counted as the
        // action's.
        screen->preview()->previewRow(0);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);

        // A QObject can be neither copied nor moved, so the recorders sit behind pointers that the
        // vector can move as it grows. Being declared after the screen, they are destroyed before
        // the objects they watch.
        std::vector<std::pair<QString, std::unique_ptr<ValueRecorder>>> recorders;
        const std::pair<const char *, QObject *> parts[] = {
            {"browser", screen->browser()}, {"channels", screen->browser()->channels()},
            {"preview", screen->preview()}, {"guide", screen->guide()}};
        for (const auto &[name, part] : parts) {
            // Signal indexes can be compared only within one object, so the set starts empty for
            // each part.
            QSet<int> notifiers;
            const QMetaObject *meta = part->metaObject();
            // A list model's own properties start at the row-model base.
            const int first = qobject_cast<RowListModel *>(part)
                                  ? RowListModel::staticMetaObject.propertyOffset()
                                  : meta->propertyOffset();
            // Starting at propertyOffset() leaves out inherited properties such as QObject's
            // objectName. For the list model the start is the offset of RowListModel, which takes
            // in the properties of that base as well as those of the model derived from it.
            for (int i = first; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (property.isConstant())
                    continue;
                QVERIFY2(property.hasNotifySignal(), property.name());
                // Two properties sharing one signal would both be announced when just one of them
                // changed, which the comparison at the end could not tell apart from a real
                // change.
                QVERIFY2(!notifiers.contains(property.notifySignalIndex()), property.name());
                notifiers.insert(property.notifySignalIndex());
                // The key has the form used in the data rows, for example "preview.title".
                recorders.emplace_back(QStringLiteral("%1.%2").arg(QLatin1String(name), QLatin1String(property.name())),
                                       std::make_unique<ValueRecorder>(part, property));
            }
        }

        // The row number follows the space: "preview 3" gives section 1, "3", and so
        // previewRow(3).
        if (action.startsWith(QLatin1String("preview ")))
            screen->preview()->previewRow(action.section(QLatin1Char(' '), 1).toInt());
        else if (action == QLatin1String("favorites"))
            screen->browser()->showFavorites();
        else if (action == QLatin1String("category"))
            screen->browser()->selectCategory(QStringLiteral("2"));
        else if (action == QLatin1String("heart"))
            screen->browser()->toggleFavoriteRow(2);
        else if (action == QLatin1String("search"))
            screen->browser()->setChannelQuery(QStringLiteral("o"));
        // The action's answers come in later, so the channel list, then the guide and the
        // favourites are waited for before anything is counted.
        QTRY_VERIFY(!screen->browser()->loading());
        if (screen->preview()->hasSelection())
            QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QTRY_COMPARE(screen->browser()->favoriteCount(), action == QLatin1String("heart") ? 1 : 0);
        // Leaves time for a late or repeated announcement, which would otherwise come after the
        // recorders were read and go unnoticed.
        QTest::qWait(50);

        QStringList seen;
        for (const auto &[name, recorder] : recorders) {
            const QVariantList &values = recorder->values;
            if (values.size() > 1)
                seen.append(name);
            // The selected row is announced again when the rows around it are rebuilt.
            if (name != QLatin1String("preview.selectedRow"))
                for (qsizetype i = 1; i < values.size(); ++i)
                    QVERIFY2(values[i] != values[i - 1], qPrintable(name + QLatin1String(" announced unchanged")));
        }
        // The recorders follow the order in which properties are declared and the data rows an
        // order of their own. QCOMPARE on lists looks at the order, so both are sorted.
        seen.sort();
        announced.sort();
        QCOMPARE(seen, announced);
    }

    void aPlayerScreenSilencesThePreviewUntilItCloses()
    {
        auto screen = makeScreen();
        // The player screen stays open here until the test calls player.close(), so the time in
        // between can be examined.
        PlayerOpens player(false);
        MpvPlayer *preview = screen->preview()->player();
        screen->preview()->previewRow(1);
        QCOMPARE(preview->pendingRequests(), 1); // the open, waiting for a picture

        // A film from another area opens only once the preview's stream is closed.
        int pendingAtOpen = -1;
        quint64 stopAtOpen = 0;
        // Ends the connection when the function is left, early or not. The lambda refers to local
        // variables while the navigator lives on, and the context, declared after those variables,
        // is destroyed before them.
        QObject context;
        // The preview's state is sampled inside the signal, at the very moment the player screen
        // is pushed. Read after the wait below, it would not show whether the stop came before the
        // push.
        connect(Navigator::instance(), &Navigator::pushRequested, &context, [&] {
            pendingAtOpen = preview->pendingRequests();
            stopAtOpen = preview->confirmedStop();
        });
        const Playable film{QStringLiteral("Film"),
                            QUrl(QStringLiteral("http://127.0.0.1:1/movie/u/p/1.mp4")), false, {}, {}, {}};
        // open() accepts the film at once, but the push follows later, when the preview has let go
        // of its stream. That is why the next line waits.
        QVERIFY(PlayerOpener::instance()->open(film));
        QTRY_COMPARE(player.opened.size(), 1);
        // The starting values, -1 and 0, fail these two checks, so passing them also proves that
        // the handler ran.
        QCOMPARE(pendingAtOpen, 0);
        QVERIFY(stopAtOpen > 0);
        QVERIFY(!PlayerOpener::instance()->open(film)); // one player screen at a time
        screen->preview()->fullScreen();
        QCOMPARE(player.opened.size(), 1);

        // Chosen meanwhile: selected with its guide, not played.
        screen->preview()->previewRow(3);
        QCOMPARE(screen->preview()->title(), QStringLiteral("News 24"));
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(preview->pendingRequests(), 0);

        player.close();
        // The one pending request is the preview opening its stream again, now for the channel
        // chosen while the player was open.
        QTRY_COMPARE(preview->pendingRequests(), 1);
        QCOMPARE(screen->preview()->title(), QStringLiteral("News 24"));
        QVERIFY(!PlayerOpener::instance()->isOpen());
    }

    // Autoplay off: a chosen channel shows its guide and waits; Enter, Space, a double-click or
    // the preview's play control start it, and choosing another one lets the stream go.
    void withoutAutoplayAChosenChannelWaitsToBePlayed()
    {
        Settings::instance()->setAutoplay(false);
        // QCOMPARE and QVERIFY leave the function when they fail, so the shared setting is put
        // back by a guard and not by a last line that might not be reached.
        const auto restore = qScopeGuard([] { Settings::instance()->setAutoplay(true); });
        auto screen = makeScreen();
        LivePreview *preview = screen->preview();
        MpvPlayer *player = preview->player();
        // Counts over the whole test, so the sizes below are running totals: 1 after play(), 2
        // when another channel drops the stream, 3 after playRow(). Choosing a channel without
        // playing it adds nothing.
        QSignalSpy playing(preview, &LivePreview::playingChanged);

        preview->previewRow(3);
        QCOMPARE(preview->title(), QStringLiteral("News 24"));
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(player->pendingRequests(), 0); // no stream opened
        QVERIFY(!preview->playing());
        QVERIFY(!preview->videoMade());

        // Taken once the guide is in, so a later rise in the count could only be a second request
        // for the same channel.
        const int guides = requests(QStringLiteral("get_short_epg:4"));
        preview->play();
        QVERIFY(preview->playing());
        QCOMPARE(playing.size(), 1);
        QCOMPARE(player->pendingRequests(), 1); // the open
        // The guide on show stays; it is not asked for again.
        QCOMPARE(screen->guide()->listings()->rowCount(), 1);
        // A repeated request would go out a little later, so it is given time to show up before
        // the count is compared.
        QTest::qWait(100);
        QCOMPARE(requests(QStringLiteral("get_short_epg:4")), guides);

        // Another channel chosen: the stream goes, the new channel waits.
        preview->previewRow(1);
        QVERIFY(!preview->playing());
        QCOMPARE(playing.size(), 2);
        QCOMPARE(player->pendingRequests(), 1); // the stop, which dropped the waiting open

        // Row 1 is already selected and waiting, so this shows that playRow() starts a channel
        // that is chosen but not playing.
        preview->playRow(1);
        QVERIFY(preview->playing());
        QCOMPARE(playing.size(), 3);
    }

    void aGuideAnswerForAnotherChannelIsDropped()
    {
        auto screen = makeScreen();
        // Set before the first preview, so that the answer for channel 1 arrives well after the
        // one for channel 2.
        delays.insert(QStringLiteral("get_short_epg:1"), 400);
        screen->preview()->previewRow(0);
        screen->preview()->previewRow(1);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(screen->guide()->listings()->index(0).data(GuideModel::TitleRole).toString(),
                 QStringLiteral("Vijesti 2"));
        // Makes sure that channel 1 was asked for at all. Without that request there would be no
        // late answer to drop, and the checks below would pass for nothing.
        QTRY_COMPARE(requests(QStringLiteral("get_short_epg:1")), 1);
        // Longer than the 400 ms delay, so the late answer has come in by the time the title is
        // read again.
        QTest::qWait(600);
        QCOMPARE(screen->guide()->listings()->index(0).data(GuideModel::TitleRole).toString(),
                 QStringLiteral("Vijesti 2"));
        // The highlight follows the received id.
        QCOMPARE(screen->preview()->selectedRow(), 1);
        QVERIFY(screen->browser()->channels()->index(1).data(ChannelModel::SelectedRole).toBool());
        QVERIFY(!screen->browser()->channels()->index(0).data(ChannelModel::SelectedRole).toBool());
    }

    void fullScreenAndCatchupOpenThePlayerAndComeBack()
    {
        auto screen = makeScreen();
        PlayerOpens player(false);
        const QList<Playable> &opened = player.opened;
        // The day after the programme, which runs from 20:00 to 21:30 on 7 March, so it is over
        // and can be played from the archive.
        screen->guide()->setClock([] { return QDateTime(QDate(2024, 3, 8), QTime(12, 0), Qt::LocalTime); });

        screen->preview()->previewRow(4); // Arhiv, tv_archive 1
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        screen->guide()->playCatchupRow(0);
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened[0].title, QStringLiteral("Vijesti 5"));
        QCOMPARE(opened[0].live, false);
        // The path carries the length in minutes, the start and the stream id: 20:00 to 21:30
        // gives 90, the start is written 2024-03-07:20-00, and row 4 is stream 5.
        QCOMPARE(opened[0].address.path(),
                 QStringLiteral("/timeshift/user/pass/90/2024-03-07:20-00/5.ts"));
        screen->preview()->fullScreen(); // ignored while a player is open
        QCOMPARE(opened.size(), 1);

        // The count before closing. Coming back from the player makes the preview ask for the
        // channel's guide once more, hence guides + 1 below.
        const int guides = requests(QStringLiteral("get_short_epg:5"));
        player.close();
        QTRY_COMPARE(requests(QStringLiteral("get_short_epg:5")), guides + 1);
        QCOMPARE(screen->preview()->title(), QStringLiteral("Arhiv"));
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);

        // Full screen, two channels on with the zapper, back: the preview shows the last one.
        screen->preview()->previewRow(1);
        screen->preview()->fullScreen();
        QTRY_COMPARE(opened.size(), 2);
        QCOMPARE(opened[1].title, QStringLiteral("Sport Klub"));
        QCOMPARE(opened[1].live, true);
        QCOMPARE(opened[1].address.path(), QStringLiteral("/live/user/pass/2.ts"));
        // The second opening's zapper; index 0 belongs to the catch-up opened earlier.
        auto *zapper = qobject_cast<ChannelZapper *>(player.zappers[1].data());
        QVERIFY(zapper);
        // Each step() goes on from where the last one ended: from row 1 to row 2, then to row 3,
        // which is stream 4. Four back from there is -1, which comes round to row 4.
        QCOMPARE(zapper->step(1).title, QStringLiteral("Live TV"));
        QCOMPARE(zapper->step(1).address.path(), QStringLiteral("/live/user/pass/4.ts"));
        QCOMPARE(zapper->step(-4).title, QStringLiteral("Arhiv")); // wraps
        player.close();
        QTRY_COMPARE(screen->preview()->title(), QStringLiteral("Arhiv"));
        QCOMPARE(screen->preview()->selectedRow(), 4);
    }

    // Start over plays the programme on air by the clock from its start, as catch-up; before
    // its start, after its end or on a channel without archive there is none to offer.
    void startOverPlaysTheProgrammeOnAirFromItsStart_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QTime>("clock");
        QTest::addColumn<QString>("path"); // empty: no Start over
        // The same address is expected at any moment of the programme, since the start comes from
        // the guide and not from the clock.
        const QString fromStart = QStringLiteral("/timeshift/user/pass/90/2024-03-07:20-00/5.ts");
        // The start belongs to the programme and the end does not: 20:00 is offered, 21:29 still
        // is, and 21:30 is not.
        QTest::newRow("just begun") << 4 << QTime(20, 0) << fromStart;
        QTest::newRow("half-way") << 4 << QTime(20, 45) << fromStart;
        QTest::newRow("last minute") << 4 << QTime(21, 29) << fromStart;
        QTest::newRow("still to come") << 4 << QTime(19, 59) << QString();
        QTest::newRow("over") << 4 << QTime(21, 30) << QString();
        // The clock is the one of the half-way row, which does offer Start over, so the channel's
        // missing archive is the only reason for the refusal.
        QTest::newRow("no archive") << 1 << QTime(20, 45) << QString();
    }

    void startOverPlaysTheProgrammeOnAirFromItsStart()
    {
        QFETCH(int, row);
        QFETCH(QTime, clock);
        QFETCH(QString, path);
        auto screen = makeScreen();
        PlayerOpens player;
        screen->guide()->setClock([clock] { return QDateTime(QDate(2024, 3, 7), clock, Qt::LocalTime); });
        screen->preview()->previewRow(row);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(screen->guide()->canStartOver(), !path.isEmpty());
        // Called even when canStartOver() is false, to show that the action itself does nothing
        // then, whatever a button may show.
        screen->guide()->startOver();
        if (path.isEmpty()) {
            // There is no event to wait for when nothing should happen, so a fixed time is given
            // in which a wrong opening would show.
            QTest::qWait(200);
            QCOMPARE(player.opened.size(), 0);
            return;
        }
        QTRY_COMPARE(player.opened.size(), 1);
        QCOMPARE(player.opened[0].live, false);
        QCOMPARE(player.opened[0].title, QStringLiteral("Vijesti 5"));
        QCOMPARE(player.opened[0].address.path(), path);
    }

    // Full-window, Start over follows the channel that plays there: the programme on air on an
    // archived one, nothing on a channel without archive.
    void startOverFollowsTheChannelPlayingFullWindow()
    {
        auto screen = makeScreen();
        PlayerOpens player(false);
        screen->guide()->setClock([] { return QDateTime(QDate(2024, 3, 7), QTime(20, 45), Qt::LocalTime); });
        screen->preview()->previewRow(4); // Arhiv, tv_archive 1
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        screen->preview()->fullScreen();
        QTRY_COMPARE(player.opened.size(), 1);
        Zapper *zapper = player.zappers[0].data();
        QVERIFY(zapper);
        // The zapper hands back the Playable, or an empty optional when there is nothing to start
        // over.
        const std::optional<Playable> fromStart = zapper->startOver();
        QVERIFY(fromStart);
        QCOMPARE(fromStart->live, false);
        QCOMPARE(fromStart->title, QStringLiteral("Vijesti 5"));
        QCOMPARE(fromStart->address.path(),
                 QStringLiteral("/timeshift/user/pass/90/2024-03-07:20-00/5.ts"));
        // Three back from row 4 is row 1. The guide clock still stands at 20:45, so the answer
        // changes because of the channel alone.
        zapper->step(-3); // Sport Klub, no archive
        QCOMPARE(zapper->current().member("name").textForm(), QStringLiteral("Sport Klub"));
        QVERIFY(!zapper->startOver());
        player.close();
    }

    // The first catch-up on a panel asks which address it serves: the path, or, refused with
    // 404 or 400, the timeshift.php script, asked once. The form that answers is kept for the
    // panel, and the next catch-up opens it without asking.
    void catchupFindsTheAddressThePanelServes_data()
    {
        QTest::addColumn<int>("pathStatus");
        QTest::addColumn<int>("scriptStatus");
        QTest::addColumn<bool>("script"); // opened
        QTest::addColumn<QString>("kept");
        QTest::newRow("path served") << 200 << 200 << false << "path";
        QTest::newRow("path refused with 404") << 404 << 200 << true << "script";
        QTest::newRow("path refused with 400") << 400 << 200 << true << "script";
        // With both forms refused the path is opened all the same, and the store stays empty so
        // that the next catch-up asks again.
        QTest::newRow("neither: the path, nothing kept") << 404 << 404 << false << "";
        // A 503 says nothing about the form of the address, so it does not count as a refusal: the
        // script is not tried, although here it would answer 200.
        QTest::newRow("panel down: the path, nothing kept") << 503 << 200 << false << "";
    }

    void catchupFindsTheAddressThePanelServes()
    {
        QFETCH(int, pathStatus);
        QFETCH(int, scriptStatus);
        QFETCH(bool, script);
        QFETCH(QString, kept);
        pathStatuses.insert("/timeshift/", pathStatus);
        pathStatuses.insert("/streaming/timeshift.php", scriptStatus);
        auto screen = makeScreen();
        PlayerOpens player(false);
        screen->guide()->setClock([] { return QDateTime(QDate(2024, 3, 8), QTime(12, 0), Qt::LocalTime); });
        screen->preview()->previewRow(4);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);

        // The same programme in the script's form: the stream, the start and the length are query
        // items, and the colon in the start is percent-encoded. The whole address is compared, so
        // the encoding counts too.
        const QUrl scriptAddress(panelBaseUrl() +
                                 "/streaming/timeshift.php?username=user&password=pass&stream=5"
                                 "&start=2024-03-07%3A20-00&duration=90");
        const QString path = QStringLiteral("/timeshift/user/pass/90/2024-03-07:20-00/5.ts");
        // 1 for the paths refused with 404 or 400, 0 for 200 and 503, where the script must not be
        // asked at all.
        const int scriptAsked = CatchupAddress::refused(pathStatus) ? 1 : 0;
        // The first round finds the address; the second shows whether what was learnt is used
        // again.
        for (int round = 0; round < 2; ++round) {
            screen->guide()->playCatchupRow(0);
            QTRY_COMPARE(player.opened.size(), round + 1);
            const Playable &opened = player.opened.last();
            if (script)
                QCOMPARE(opened.address, scriptAddress);
            else
                QCOMPARE(opened.address.path(), path);
            QCOMPARE(opened.title, QStringLiteral("Vijesti 5"));
            // Each asked at most once while nothing is known; never again once a form is kept.
            const int askedAgain = kept.isEmpty() ? round : 0;
            // Worked through for the second round: with the script kept, the path and the script
            // have been asked once each. With neither served, askedAgain is 1 and both stand at 2.
            // With the panel down, the path stands at 2 and the script at 0.
            QCOMPARE(pathRequests("/timeshift/"), 1 + askedAgain);
            QCOMPARE(pathRequests("/streaming/timeshift.php"), scriptAsked * (1 + askedAgain));
            // Read straight from the store under the panel's own key. A missing entry gives the
            // empty text, which is what the rows with nothing kept expect.
            QCOMPARE(await(PreferenceStore().readText(CatchupAddress::formKey(panelBaseUrl())))
                         .value_or(QString()),
                     kept);
            player.close();
            // One player screen may be open at a time, so the next round has to wait until this
            // one is gone, or its catch-up would be refused.
            QTRY_VERIFY(!PlayerOpener::instance()->isOpen());
        }
    }

    // The guide time offset moves the rows' times as they are shown, the programme on air, and
    // the start the catch-up plays from; its length stays.
    void theGuideTimeOffsetMovesTheGuideAndItsCatchup()
    {
        // The offset lives in the shared settings and would move the guide times of the tests that
        // follow.
        const auto reset = qScopeGuard([] { Settings::instance()->setGuideTimeOffset(0); });
        // On the panel's clock, which is UTC for this session, whatever the zone of the test.
        guideBody = [](const QString &) {
            return QByteArray(R"({"epg_listings":[)"
                              R"({"title":"TmV3cw==","start":"2024-03-07 20:00:00","end":"2024-03-07 21:30:00"},)"
                              R"({"title":"RmlsbQ==","start":"2024-03-07 21:30:00","end":"2024-03-07 23:00:00"}]})");
        };
        const auto utc = [](int hour, int minute) {
            return QDateTime(QDate(2024, 3, 7), QTime(hour, minute), QTimeZone::utc());
        };
        auto screen = makeScreen();
        PlayerOpens player;
        // 21:10 lies in the first programme both before the offset, 20:00 to 21:30, and after it,
        // 21:00 to 22:30. Row 0 therefore has to stay on air.
        screen->onAir()->setClock([utc] { return utc(21, 10).toSecsSinceEpoch(); });
        // At 21:40 the second programme has begun by its original start, 21:30, but not by the
        // moved one, 22:30. That its catch-up is refused below shows that the offset counts there
        // too.
        screen->guide()->setClock([utc] { return utc(21, 40); });
        screen->preview()->previewRow(4);
        GuideModel *rows = screen->guide()->listings();
        QTRY_COMPARE(rows->rowCount(), 2);
        const auto times = [rows](int row) { return rows->index(row).data(GuideModel::TimesRole).toString(); };
        // Shown on the viewer's clock.
        const auto shown = [utc](int hour, int minute) {
            // Turned into local time in the same way as the rows, so the expected text holds in
            // any zone where the test is not skipped.
            return utc(hour, minute).toLocalTime().toString(QStringLiteral("HH:mm"));
        };
        const QDate today = utc(21, 10).toLocalTime().date();
        // 20:00 is the earliest and 22:30 the latest time compared. Two hours ahead of UTC, for
        // example, 22:30 becomes 00:30 on the next day, and the test is skipped.
        if (utc(20, 0).toLocalTime().date() != today || utc(22, 30).toLocalTime().date() != today)
            QSKIP("the programmes fall on another day in this zone");
        QCOMPARE(times(0), shown(20, 0) + QStringLiteral("  \u2013  ") + shown(21, 30));
        QCOMPARE(rows->onAirRow(), 0);

        // Changed while the guide is on show: the rows already there must move, without the
        // channel being chosen again.
        Settings::instance()->setGuideTimeOffset(1);
        QCOMPARE(times(0), shown(21, 0) + QStringLiteral("  \u2013  ") + shown(22, 30));
        QCOMPARE(rows->onAirRow(), 0);
        QVERIFY(rows->index(0).data(GuideModel::BegunRole).toBool());
        QVERIFY(!rows->index(1).data(GuideModel::BegunRole).toBool()); // at 22:30 now

        // The second programme, from 22:30 moved, has not begun; the first plays from 21:00.
        screen->guide()->playCatchupRow(1);
        QTest::qWait(100);
        QCOMPARE(player.opened.size(), 0);
        screen->guide()->playCatchupRow(0);
        QTRY_COMPARE(player.opened.size(), 1);
        // One hour of offset turns the start from 20-00 into 21-00, while the length stays 90.
        QCOMPARE(player.opened[0].address.path(),
                 QStringLiteral("/timeshift/user/pass/90/2024-03-07:21-00/5.ts"));
    }

    // Where the panel has no short guide for the channel (an empty answer, a failed one), the
    // whole guide's programmes stand in, in the same rows with the same catch-up; where it has
    // one, that is shown.
    void theWholeGuideStandsInForAMissingShortGuide_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("titles");
        const QStringList whole{"Dnevnik", "Film u 21"};
        QTest::newRow("empty") << 200 << QByteArray(R"({"epg_listings":[]})") << whole;
        QTest::newRow("no listings at all") << 200 << QByteArray("{}") << whole;
        QTest::newRow("failed") << 500 << QByteArray() << whole;
        // The whole guide knows this channel as well, so this row shows that the panel's own
        // answer takes precedence.
        QTest::newRow("answered") << 200 << twoProgrammes(QStringLiteral("5"))
                                  << QStringList{"Vijesti 5", "Film 5"};
    }

    void theWholeGuideStandsInForAMissingShortGuide()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, titles);
        // The list holds this one channel, so Arhiv is row 0 here. Its epg_channel_id is what ties
        // it to the programmes of the whole guide set below.
        bodies.insert(QStringLiteral("get_live_streams"),
                      R"([{"stream_id":5,"name":"Arhiv","tv_archive":1,"epg_channel_id":"arhiv.ba"}])");
        statuses.insert(QStringLiteral("get_short_epg:5"), status);
        // The failed row has no body of its own; its status of 500 is what counts.
        if (!answer.isEmpty())
            bodies.insert(QStringLiteral("get_short_epg:5"), answer);
        // The first programme ended at 20:00, before the clock's 20:30. It is missing from the
        // expected titles: the rows begin with the programme on air.
        xmltv = xmltvOf({{"arhiv.ba", at(19, 0), at(20, 0), QStringLiteral("Jutro")},
                         {"arhiv.ba", at(20, 0), at(21, 0), QStringLiteral("Dnevnik")},
                         {"arhiv.ba", at(21, 0), at(22, 30), QStringLiteral("Film u 21")}});
        auto screen = makeScreen();
        // The whole guide has to be in before the channel is chosen, or there would be nothing to
        // stand in.
        fetchGuide(*screen->context());
        // 20:30 falls in the first listed programme of either guide, 20:00 to 21:00 in the whole
        // one and 20:00 to 21:30 in the short one. The checks on the rows can therefore be the
        // same for all data rows.
        screen->onAir()->setClock([] { return at(20, 30); });
        screen->guide()->setClock([] { return QDateTime(QDate(2024, 3, 7), QTime(20, 30), Qt::LocalTime); });
        PlayerOpens player;

        screen->preview()->previewRow(0);
        GuideModel *listings = screen->guide()->listings();
        // The short guide is asked for even though the whole guide is there; its programmes step
        // in after that answer.
        QTRY_COMPARE(requests(QStringLiteral("get_short_epg:5")), 1);
        QTRY_COMPARE(listings->rowCount(), int(titles.size()));
        QStringList shown;
        for (int row = 0; row < listings->rowCount(); ++row)
            shown.append(listings->index(row).data(GuideModel::TitleRole).toString());
        QCOMPARE(shown, titles);
        QCOMPARE(listings->onAirRow(), 0);
        QVERIFY(listings->index(0).data(GuideModel::BegunRole).toBool());
        QVERIFY(!listings->index(1).data(GuideModel::BegunRole).toBool());

        // Catch-up of the programme begun, as from a panel's listing.
        screen->guide()->playCatchupRow(0);
        QTRY_COMPARE(player.opened.size(), 1);
        const bool whole = titles.first() == QLatin1String("Dnevnik");
        QCOMPARE(player.opened[0].title, whole ? QStringLiteral("Dnevnik") : QStringLiteral("Vijesti 5"));
        // The length shows which guide the programme came from: 60 minutes for Dnevnik in the
        // whole guide, 90 for the panel's own listing.
        QCOMPARE(player.opened[0].address.path(),
                 whole ? QStringLiteral("/timeshift/user/pass/60/2024-03-07:20-00/5.ts")
                       : QStringLiteral("/timeshift/user/pass/90/2024-03-07:20-00/5.ts"));
    }

    // The full-window player's banner: what is on now and next, from the whole guide where it
    // knows the channel, else from its short guide, asked for when a step reaches it.
    void theBannerSaysWhatIsOn()
    {
        // Kanal 2 has no epg_channel_id, so the whole guide cannot know it and its line has to
        // come from the short guide.
        bodies.insert(QStringLiteral("get_live_streams"),
                      R"([{"stream_id":1,"name":"Kanal 1","epg_channel_id":"k1.ba"},)"
                      R"({"stream_id":2,"name":"Kanal 2"}])");
        guideBody = twoProgrammes;
        xmltv = xmltvOf({{"k1.ba", at(20, 0), at(21, 0), QStringLiteral("Dnevnik 1")},
                         {"k1.ba", at(21, 0), at(22, 0), QStringLiteral("Serija 1")}});
        auto screen = makeScreen();
        fetchGuide(*screen->context());
        screen->onAir()->setClock([] { return at(20, 30); });
        PlayerOpens player(false);

        screen->preview()->previewRow(0);
        screen->preview()->fullScreen();
        QTRY_COMPARE(player.zappers.size(), 1);
        Zapper *zapper = player.zappers[0];
        QVERIFY(zapper);
        // The time shown is the start of the next programme, which here is also the end of the
        // present one.
        QCOMPARE(zapper->onAirLine(), QStringLiteral("Now: Dnevnik 1  ·  21:00 next: Serija 1"));
        // Choosing the channel above may already have asked for guides, so only requests after
        // this point are counted.
        const int asked = guideRequests().size();

        // The state of the player screen is driven directly with the opened Playable and its
        // zapper, so no screen has to be shown.
        PlayerScreenState state;
        state.start(player.opened[0], zapper);
        QCOMPARE(state.onAirLine(), zapper->onAirLine());
        QSignalSpy changed(&state, &PlayerScreenState::onAirLineChanged);
        QVERIFY(state.stepChannel(1));
        // The line is waited for because the short guide is requested by the step itself and its
        // answer comes later.
        QTRY_COMPARE(state.onAirLine(), QStringLiteral("Now: Vijesti 2  ·  21:30 next: Film 2"));
        QVERIFY(!changed.isEmpty());
        // Kanal 2 is asked for exactly once. Kanal 1 is not asked for again, since the whole guide
        // already covers it.
        QCOMPARE(guideRequests().mid(asked).count(QStringLiteral("2")), 1);
        QCOMPARE(guideRequests().mid(asked).count(QStringLiteral("1")), 0);
        state.close(true);
    }

    void catchupOfAProgrammeStillToComeDoesNothing()
    {
        auto screen = makeScreen();
        PlayerOpens player;
        screen->guide()->setClock([] { return QDateTime(QDate(2024, 3, 7), QTime(19, 55), QTimeZone::utc()); });
        screen->preview()->previewRow(4);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        screen->guide()->playCatchupRow(0);
        QTest::qWait(200);
        QCOMPARE(player.opened.size(), 0);
        // The refused catch-up must leave the chosen channel as it was.
        QVERIFY(screen->preview()->hasSelection());
    }

    void catchupButtonsFollowTheChannelsArchive_data()
    {
        QTest::addColumn<QByteArray>("channel");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("number 1") << QByteArray(R"({"stream_id":1,"tv_archive":1})") << true;
        // Panels may send the flag as a number or as text, and both forms of 1 have to count.
        QTest::newRow("text 1") << QByteArray(R"({"stream_id":1,"tv_archive":"1"})") << true;
        QTest::newRow("number 0") << QByteArray(R"({"stream_id":1,"tv_archive":0})") << false;
        QTest::newRow("text 0") << QByteArray(R"({"stream_id":1,"tv_archive":"0"})") << false;
        QTest::newRow("missing") << QByteArray(R"({"stream_id":1})") << false;
        // A JSON true is neither the number nor the text 1, so it does not turn the buttons on.
        QTest::newRow("true") << QByteArray(R"({"stream_id":1,"tv_archive":true})") << false;
    }

    void catchupButtonsFollowTheChannelsArchive()
    {
        QFETCH(QByteArray, channel);
        QFETCH(bool, buttons);
        auto screen = makeScreen();
        // With no channel chosen there is nothing to catch up on.
        QVERIFY(!screen->guide()->catchupAvailable());
        // The record goes straight to the preview, past the channel list. The result is read
        // without waiting, so it has to come from the record's own flag and not from a guide
        // answer.
        screen->preview()->preview(record(channel));
        QCOMPARE(screen->guide()->catchupAvailable(), buttons);
    }
};

// Both Q_OBJECT classes are defined in this .cpp, so their generated moc code has to be included
// at its end; without it the build fails at linking.
QTEST_MAIN(TestLiveTvPreview)
#include "test_live_tv_preview.moc"
