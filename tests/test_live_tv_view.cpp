#include "demo_shell.h"
#include "temporary_config.h"
#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/live_tv_screen.h"
#include "services/app_settings.h"
#include "ui/navigator.h"

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

// The Live TV area in the real window against the demo catalogue and its media: the preview
// plays with its guide, zapping connects to as few channels as it can, full screen and
// catch-up hand the stream over to the player screen and come back.
class TestLiveTvView : public QObject
{
    Q_OBJECT

    TemporaryConfig config;
    // Members are built in the order they are declared: config exists before the shell, and the
    // shell before the reference to its server. They are destroyed in reverse.
    DemoShell shell;
    panel::PanelServer &server = shell.server;
    // Both pointers are borrowed from the shell. They are null until initTestCase has opened it
    // and are not deleted here.
    QQuickWindow *window = nullptr;
    LiveTvScreenState *live = nullptr;
    // Stream paths that answer 404.
    QSet<QByteArray> broken;

    // Looks the item up anew on each call, so a test can wait for one that comes and goes, such as
    // playerScreen, and read null as absent.
    QQuickItem *item(const char *name) const { return shell.driver.item(name); }

    // Keeps the order of the log and its duplicates, so last() is the latest stream asked for. It
    // covers everything since the last clearRequests().
    QStringList streamPaths(const char *prefix) const
    {
        QStringList out;
        for (const auto &request : server.requests())
            if (request.path.startsWith(prefix))
                out.append(QString::fromUtf8(request.path));
        return out;
    }

    // The streams that were still open elsewhere when a stream of prefix was asked for: none
    // when one stream plays at a time.
    QStringList overlapping(const char *prefix) const
    {
        // Connections other than streams are left out. If /timeshift/a is asked for while /live/b
        // is still open, the result is one entry, "/timeshift/a beside /live/b", which names both
        // sides when a comparison fails.
        QStringList out;
        for (const auto &request : server.requests())
            if (request.path.startsWith(prefix))
                for (const QByteArray &open : request.openElsewhere)
                    if (open.startsWith("/live/") || open.startsWith("/timeshift/"))
                        out.append(QString::fromUtf8(request.path + " beside " + open));
        return out;
    }

    // The stream ids of the guides asked for.
    QStringList guideRequests() const
    {
        QStringList out;
        for (const auto &request : server.requests())
            if (request.queryValue(QStringLiteral("action")) == QLatin1String("get_short_epg"))
                out.append(request.queryValue(QStringLiteral("stream_id")));
        return out;
    }

    // In the same text form as the stream_id of a guide request, so it can be compared with
    // guideRequests().
    QString streamId(int row) const
    {
        return live->browser()->channels()->record(row).member("stream_id").textForm();
    }

    // The row of the first archived channel in the list.
    int archivedRow()
    {
        for (int row = 0; row < live->browser()->channels()->rowCount(); ++row) {
            const PanelRecord channel = live->browser()->channels()->record(row);
            if (channel.member("tv_archive").textForm() == QLatin1String("1"))
                return row;
        }
        // The caller has to check for -1 before it uses the row.
        return -1;
    }

    // The row of list showing index, among the rows it has built and shows.
    static QQuickItem *rowAt(QQuickItem *list, const char *name, int index)
    {
        for (QQuickItem *row : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (row->objectName() == QLatin1String(name) && row->isVisible() &&
                row->property("index").toInt() == index)
                return row;
        return nullptr;
    }

    QString accessibleName(QQuickItem *target) const
    {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(target);
        return node ? node->text(QAccessible::Name) : QString();
    }

    void screenshot(const QString &name)
    {
        // The pictures are only written out: nothing compares them, and a failed save does not
        // fail a test.
        QDir().mkpath(QStringLiteral(TAVIX_TEST_OUTPUT_DIR));
        window->grabWindow().save(QStringLiteral(TAVIX_TEST_OUTPUT_DIR "/%1.png").arg(name));
    }

private slots:
    void initTestCase()
    {
        // Set before the shell opens. The set is consulted on each call, so a test can break a
        // stream later simply by inserting its path, which has to match the request byte for byte.
        shell.override = [this](const panel::Request &r) -> std::optional<panel::Response> {
            if (broken.contains(r.path))
                return panel::Response::json("{}", 404);
            return std::nullopt;
        };
        QVERIFY(shell.open(this, QStringLiteral("demo"), QStringLiteral("demo")));
        window = shell.driver.window;
        live = shell.live;
        QVERIFY2(live->browser()->loadError().isEmpty(), qPrintable(live->browser()->loadError()));
        // The tests below address channels by fixed row numbers, so they count on the whole
        // catalogue being listed.
        QCOMPARE(live->browser()->channels()->rowCount(), shell.catalogue->liveCount());
    }

    // Qt Test forgets these patterns after each test function, so this is set again before every
    // one. A warning that mentions the application's own QML then fails the test that caused it.
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qt/qml/Tavix/")));
    }

    void aChosenChannelPlaysInThePreviewWithItsGuide()
    {
        QVERIFY(item("previewPlaceholder")->isVisible());
        QVERIFY(item("guideEmpty")->isVisible());
        live->preview()->previewRow(3);
        QVERIFY(!item("previewPlaceholder")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
        QTRY_VERIFY(live->guide()->listings()->rowCount() > 0);
        QTRY_VERIFY(!item("guideEmpty")->isVisible());
        QCOMPARE(item("previewTitle")->property("text").toString(),
                 live->browser()->channels()->index(3).data(ChannelModel::NameRole).toString());
        QTest::qWait(500);
        screenshot(QStringLiteral("live-preview"));
    }

    void zappingTenChannelsConnectsToTheFirstAndTheLastAtMost()
    {
        // The channel left by the test before must have connected by now, or its request could
        // land in the cleared log and be counted here.
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
        server.clearRequests();
        // The ten calls run without a turn of the event loop between them, ending on row 19.
        for (int row = 10; row < 20; ++row)
            live->preview()->previewRow(row);
        const QString last = QStringLiteral("/live/demo/demo/%1.ts")
                                 .arg(live->preview()->selectedChannel().member("stream_id").textForm());
        QTRY_VERIFY_WITH_TIMEOUT(streamPaths("/live/").contains(last), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
        // Leaves time for a stray connection to a skipped channel to show up in the log.
        QTest::qWait(500);
        QStringList opened = streamPaths("/live/");
        QCOMPARE(opened.last(), last);
        // Done after the check of last(), because only the first of equal paths is kept. Rows 10,
        // 19, 19 count as two channels.
        opened.removeDuplicates(); // a live stream may reconnect
        QVERIFY2(opened.size() <= 2, qPrintable(opened.join(", ")));
    }

    void catchupPlaysTheArchiveAndReturnsToTheSameChannel()
    {
        const int row = archivedRow();
        QVERIFY(row >= 0);
        live->preview()->previewRow(row);
        QTRY_VERIFY(live->guide()->listings()->rowCount() > 0);
        QTRY_VERIFY(item("catchupButton") && item("catchupButton")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
        const QString title = live->preview()->title();
        server.clearRequests();

        live->guide()->playCatchupRow(0); // two hours ago
        QTRY_VERIFY(item("playerScreen"));
        QVERIFY(item("playerScreen")->property("playable").value<Playable>().address.path().startsWith(
            "/timeshift/demo/demo/"));
        QTRY_VERIFY_WITH_TIMEOUT(!streamPaths("/timeshift/").isEmpty(), 15000);
        // The preview's connection was closed before the archive was asked for.
        QCOMPARE(overlapping("/timeshift/"), QStringList());

        server.clearRequests();
        Navigator::instance()->pop();
        QTRY_VERIFY(!item("playerScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(!streamPaths("/live/").isEmpty(), 15000);
        // And the archive's before the preview plays again.
        QCOMPARE(overlapping("/live/"), QStringList());
        QCOMPARE(live->preview()->title(), title);
        QTRY_VERIFY(live->guide()->listings()->rowCount() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
    }

    void fullScreenStepsThroughTheListAndComesBackToTheLastChannel()
    {
        live->preview()->previewRow(5);
        const QString next = live->browser()->channels()->index(6).data(ChannelModel::NameRole).toString();
        live->preview()->fullScreen();
        QTRY_VERIFY(item("playerScreen"));
        // The keys reach the player once it has taken the focus.
        QTRY_VERIFY(item("videoView") && item("videoView")->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Down);
        QTRY_COMPARE(item("titleText")->property("text").toString(), next);
        QTRY_VERIFY(item("channelBanner")->isVisible());
        QCOMPARE(item("channelBannerText")->property("text").toString(), next);
        // And what is on it now, from the whole guide or the channel's short one.
        QTRY_VERIFY(item("channelBannerGuide")->property("text").toString().startsWith(QStringLiteral("Now: ")));
        QTest::keyClick(window, Qt::Key_PageUp);
        QTest::keyClick(window, Qt::Key_PageDown);
        QTRY_COMPARE(item("titleText")->property("text").toString(), next);
        QTest::qWait(800);
        screenshot(QStringLiteral("live-full-screen"));

        server.clearRequests();
        Navigator::instance()->pop();
        QTRY_VERIFY(!item("playerScreen"));
        // The preview comes back on a later turn of the event loop, on the same channel as the
        // player, once the player's connection is closed.
        QTRY_COMPARE(live->preview()->title(), next);
        QCOMPARE(live->preview()->selectedRow(), 6);
        QTRY_VERIFY_WITH_TIMEOUT(!streamPaths("/live/").isEmpty(), 15000);
        QCOMPARE(overlapping("/live/"), QStringList());
    }

    void theKeyboardRowStaysWhenAHeartOrAGuideChanges()
    {
        QQuickItem *list = item("channelList");
        live->preview()->previewRow(2);
        list->forceActiveFocus();
        QCOMPARE(list->property("currentIndex").toInt(), 2);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(list->property("currentIndex").toInt(), 5);
        const auto heart = [&] {
            return live->browser()->channels()->index(5).data(ChannelModel::FavoriteRole).toBool();
        };
        const bool before = heart();
        QTest::keyClick(window, Qt::Key_F);
        QTRY_COMPARE(heart(), !before);
        QTRY_VERIFY(live->guide()->listings()->rowCount() > 0);
        QTest::qWait(200);
        QCOMPARE(list->property("currentIndex").toInt(), 5);
        QCOMPARE(live->preview()->selectedRow(), 2);
        QTest::keyClick(window, Qt::Key_F);
        QTRY_COMPARE(heart(), before);
        QCOMPARE(list->property("currentIndex").toInt(), 5);
    }

    void aStreamThatFailsSaysSoOverThePicture()
    {
        const PanelRecord channel = live->browser()->channels()->record(20);
        broken.insert("/live/demo/demo/" + channel.member("stream_id").textForm().toUtf8() + ".ts");
        live->preview()->previewRow(20);
        QTRY_VERIFY_WITH_TIMEOUT(item("previewError")->isVisible(), 15000);
        QVERIFY(!live->preview()->error().isEmpty());
        QVERIFY(!live->preview()->error().contains(QLatin1String("demo")));
        // A screen reader reads it out as it appears: nothing takes the focus to say it.
        QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(item("previewError"));
        QVERIFY(alert);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), live->preview()->error());
        live->preview()->previewRow(21); // the next channel clears it
        QVERIFY(!item("previewError")->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
        QVERIFY(!item("previewError")->isVisible());
        broken.clear();
    }

    void keyboardMovesThroughTheChannelsAndPreviews()
    {
        window->requestActivate();
        // Keyboard focus needs an active window, and the checks of hasActiveFocus() below depend
        // on it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(item("channelSearchField")->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Down);
        QTRY_VERIFY(item("channelList")->hasActiveFocus());
        // Read rather than assumed, since the earlier tests decide where the keyboard row stands.
        const int from = item("channelList")->property("currentIndex").toInt();
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(item("channelList")->property("currentIndex").toInt(), from + 2);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(live->preview()->selectedRow(), from + 2);
    }

    // Without autoplay a click only chooses; the keys that follow act on the row or category
    // clicked, not on wherever the keyboard was before.
    void aClickedRowTakesTheKeys()
    {
        Settings::instance()->setAutoplay(false);
        const auto restore = qScopeGuard([] { Settings::instance()->setAutoplay(true); });
        QQuickItem *channels = item("channelList");
        QQuickItem *categories = item("categoryList");
        item("channelSearchField")->forceActiveFocus();
        channels->setProperty("contentY", 0);
        // Inside the view, not only made: a busy machine lays the list out late.
        QTRY_VERIFY([&] {
            QQuickItem *row = rowAt(channels, "channelRow", 3);
            const qreal y = row ? row->mapToItem(channels, QPointF(0, 0)).y() : -1;
            return row && y >= 0 && y + row->height() <= channels->height();
        }());

        shell.driver.click(rowAt(channels, "channelRow", 3));
        QTRY_COMPARE(live->preview()->selectedRow(), 3);
        QVERIFY(!live->preview()->playing());
        QVERIFY(channels->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(channels->property("currentIndex").toInt(), 4);
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(live->preview()->selectedRow(), 4);
        QTRY_VERIFY_WITH_TIMEOUT(live->preview()->player()->loaded(), 15000);
        screenshot(QStringLiteral("live-clicked-row-keys"));

        // The same for the categories: Down and Enter choose the one below the one clicked.
        shell.driver.click(rowAt(categories, "categoryRow", 2));
        QTRY_VERIFY(categories->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(live->browser()->categories()->index(3)
                         .data(CategoryModel::SelectedRole).toBool(), true);
        shell.driver.click(rowAt(categories, "categoryRow", 0));
        QTRY_COMPARE(live->browser()->channels()->rowCount(), shell.catalogue->liveCount());
    }

    // Tab goes from the keyboard's row to its heart, which Space toggles, and on out of the list
    // rather than through every row's heart; Shift+Tab comes back to the row.
    void tabReachesTheCurrentRowsHeart()
    {
        QQuickItem *list = item("channelList");
        live->preview()->previewRow(2);
        QTest::qWait(300); // the list follows the preview's row on a later turn
        list->forceActiveFocus(Qt::TabFocusReason);
        const int row = list->property("currentIndex").toInt();
        QTRY_VERIFY(rowAt(list, "channelRow", row));
        QQuickItem *heart = WindowDriver::find(rowAt(list, "channelRow", row), QStringLiteral("heartButton"));
        const auto favorite = [&] {
            return live->browser()->channels()->index(row).data(ChannelModel::FavoriteRole).toBool();
        };
        const bool before = favorite();

        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(heart->hasActiveFocus());
        screenshot(QStringLiteral("live-heart-focus"));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(favorite(), !before);
        QCOMPARE(live->preview()->selectedRow(), 2); // Space on the heart plays nothing new
        QTRY_VERIFY2(accessibleName(heart).startsWith(before ? QLatin1String("Add ") : QLatin1String("Remove ")),
                     qPrintable(accessibleName(heart)));
        // On out of the list, not to the next row's heart; Shift+Tab comes back to the row.
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(!list->hasActiveFocus());
        list->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(heart->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Backtab);
        QVERIFY(list->hasActiveFocus() && !heart->hasActiveFocus());
        QCOMPARE(window->activeFocusItem()->objectName(), QStringLiteral("channelRow"));
        QCOMPARE(list->property("currentIndex").toInt(), row);
        QTest::keyClick(window, Qt::Key_F);
        QTRY_COMPARE(favorite(), before);
    }

    // The guide is a Tab stop of its own, starting on the programme on air; its rows say title
    // and times, and a programme still to come has its catch-up disabled and plays nothing.
    void theGuideIsReachedAndReadByTheKeyboard()
    {
        const int row = archivedRow();
        live->preview()->previewRow(row);
        GuideModel *listings = live->guide()->listings();
        QTRY_VERIFY(listings->onAirRow() >= 0);
        const int onAir = listings->onAirRow();
        QVERIFY(onAir + 1 < listings->rowCount());
        QQuickItem *guide = item("guideList");
        item("previewFullScreenButton")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(guide->hasActiveFocus());
        QCOMPARE(guide->property("currentIndex").toInt(), onAir);
        QQuickItem *focused = window->activeFocusItem();
        QCOMPARE(focused->objectName(), QStringLiteral("guideRow"));
        const QModelIndex shown = listings->index(onAir);
        QCOMPARE(accessibleName(focused), shown.data(GuideModel::TitleRole).toString() + ", " +
                                              shown.data(GuideModel::TimesRole).toString());
        QTRY_VERIFY(WindowDriver::find(focused, QStringLiteral("catchupButton"))->isEnabled());

        QTest::keyClick(window, Qt::Key_Down);
        QQuickItem *next = window->activeFocusItem();
        QCOMPARE(next->property("index").toInt(), onAir + 1);
        QQuickItem *later = WindowDriver::find(next, QStringLiteral("catchupButton"));
        QVERIFY(later->isVisible());
        QVERIFY(!later->isEnabled());
        QAccessibleInterface *laterNode = QAccessible::queryAccessibleInterface(later);
        QVERIFY(laterNode);
        QCOMPARE(laterNode->text(QAccessible::Description), QStringLiteral("Not yet available"));
        screenshot(QStringLiteral("live-guide-focus"));
        QTest::keyClick(window, Qt::Key_Return);
        QTest::qWait(300);
        QVERIFY(!item("playerScreen"));
        // Tab goes on to the current row's catch-up only when it can play.
        QTest::keyClick(window, Qt::Key_Up);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(window->activeFocusItem()->objectName(), QStringLiteral("catchupButton"));
        QVERIFY(window->activeFocusItem()->property("visualFocus").toBool());
    }

    void rowsInViewShowWhatIsOnAirAndAskForNoMore()
    {
        QQuickItem *list = item("channelList");
        const qreal pitch = list->property("rowPitch").toReal();
        // What the tests before asked for has been answered.
        QTest::qWait(ChannelModel::settleMs * 2);
        QTRY_COMPARE(live->onAir()->inFlight(), 0);
        // The panel's whole guide is read by now: the channels it knows are never asked about.
        QTRY_VERIFY_WITH_TIMEOUT(live->onAir()->fullGuide(), 20000);
        QTest::qWait(300);
        server.clearRequests();
        // Scrolled through a hundred rows a frame at a time, then left at row 150.
        for (int row = 50; row <= 150; row += 5) {
            list->setProperty("contentY", row * pitch);
            QTest::qWait(16);
        }
        const int rowsInView = int(list->height() / pitch) + 1;
        QTest::qWait(ChannelModel::settleMs + 500);
        // At most the rows in view and half a view below and above them; the rows scrolled
        // past, none; and of those only channels the whole guide does not know.
        QVERIFY2(guideRequests().size() <= rowsInView * 2 + 1, qPrintable(guideRequests().join(u',')));
        QVERIFY(!guideRequests().contains(streamId(100)));
        for (const PanelRecord &channel : live->browser()->channels()->list()->records)
            if (guideRequests().contains(streamIdText(channel)))
                QCOMPARE(live->onAir()->guideChannel(channel), -1);

        QList<QQuickItem *> rows;
        QTRY_VERIFY([&] {
            rows.clear();
            for (QQuickItem *row : list->property("contentItem").value<QQuickItem *>()->childItems())
                if (row->objectName() == QLatin1String("channelRow") && row->isVisible() &&
                    row->property("index").toInt() >= 150 &&
                    row->property("index").toInt() < 150 + rowsInView - 1)
                    rows.append(row);
            return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [](QQuickItem *row) {
                return !row->property("onAirTitle").toString().isEmpty();
            });
        }());
        for (QQuickItem *row : rows) {
            const qreal progress = row->property("onAirProgress").toReal();
            QVERIFY(progress >= 0 && progress <= 1);
            QVERIFY(WindowDriver::find(row, QStringLiteral("onAirProgress"))->isVisible());
            // A screen reader hears it with the name.
            const QString description =
                QAccessible::queryAccessibleInterface(row)->text(QAccessible::Description);
            QVERIFY2(description.startsWith(QLatin1String("On air: ") +
                                            row->property("onAirTitle").toString()),
                     qPrintable(description));
        }
        screenshot(QStringLiteral("live-on-air"));
        list->setProperty("contentY", 0);
    }

    void aNarrowWindowScrollsTheRowSideways()
    {
        window->resize(900, 700);
        QTRY_VERIFY(item("rowScrollBar")->isVisible());
        // The preview keeps at least this width in the narrow window; the row scrolls instead of
        // squeezing it.
        QVERIFY(item("previewPanel")->width() >= 360);
        window->resize(1280, 800);
        QTRY_VERIFY(!item("rowScrollBar")->isVisible());
    }

    void panelTitlesInOurSentencesStayAsSent_data()
    {
        QTest::addColumn<QString>("onAir");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("a later value's marker")
            << "Top %2 Hits" << "News" << "On air: Top %2 Hits. Next at 21:00: News"
            << "Next at 21:00: News";
        QTest::newRow("its own marker, and markers after the last value")
            << "%1 Live" << "%3 or %2" << "On air: %1 Live. Next at 21:00: %3 or %2"
            << "Next at 21:00: %3 or %2";
    }

    // A programme title is put into our sentences as it is, whatever place markers it holds.
    void panelTitlesInOurSentencesStayAsSent()
    {
        QFETCH(QString, onAir);
        QFETCH(QString, next);
        QFETCH(QString, description);
        QFETCH(QString, tooltip);
        QQmlComponent component(shell.driver.engine,
                                QUrl(QStringLiteral("qrc:/qt/qml/Tavix/Screens/live_tv/ChannelRow.qml")));
        std::unique_ptr<QQuickItem> row(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{"index", 0}, {"name", "Kanal 1"}, {"logo", ""}, {"favorite", false},
             {"selected", false}, {"onAirTitle", onAir}, {"onAirProgress", 0.5},
             {"nextTitle", next}, {"nextStart", "21:00"}, {"hidden", false}})));
        QVERIFY2(row, qPrintable(component.errorString()));
        row->setParentItem(window->contentItem());
        QCOMPARE(QAccessible::queryAccessibleInterface(row.get())->text(QAccessible::Description),
                 description);
        // The tooltip is made the first time it is wanted, not with the row.
        QVERIFY(!row->findChild<QObject *>(QStringLiteral("nextProgramme")));
        row->setProperty("keyboardCurrentInView", true);
        QObject *nextTip = row->findChild<QObject *>(QStringLiteral("nextProgramme"));
        QVERIFY(nextTip);
        QCOMPARE(nextTip->property("text").toString(), tooltip);
    }

    // The Guide button puts the grid in the area's place on the list's channel, with the keys
    // on the programme on air, a cell that says so; the arrows move between programmes and
    // channels, and Escape comes back to the list on the grid's channel.
    void theGuideGridOpensOnTheListsChannelAndComesBack()
    {
        GuideGridState *grid = live->grid();
        QTRY_VERIFY_WITH_TIMEOUT(grid->hasGuide(), 30000);
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QQuickItem *channels = item("channelList");
        channels->forceActiveFocus();
        channels->setProperty("currentIndex", 2);
        shell.driver.click(item("guideGridButton"));
        QTRY_VERIFY(item("guideGrid")->isVisible());
        QVERIFY(!item("previewPanel")->isVisible());
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(int(grid->currentAction()), int(GuideGridState::PlayLive));
        const auto focusedName = [this] {
            return window->activeFocusItem() ? accessibleName(window->activeFocusItem()) : QString();
        };
        QTRY_VERIFY2(focusedName().endsWith(QLatin1String(", on air")), qPrintable(focusedName()));
        QCOMPARE(item("guideGridDetailsTitle")->property("text").toString(), grid->currentTitle());

        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 3);
        QTest::keyClick(window, Qt::Key_Right);
        QTRY_VERIFY2(!focusedName().endsWith(QLatin1String(", on air")) &&
                         focusedName().startsWith(grid->currentTitle()),
                     qPrintable(focusedName()));
        screenshot(QStringLiteral("live-guide-grid"));

        // Enter on air plays the channel full-window; closed, the keys are on the grid again.
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(int(grid->currentAction()), int(GuideGridState::PlayLive));
        const QString onAir = focusedName();
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(item("playerScreen"));
        QTRY_VERIFY(item("videoView") && item("videoView")->hasActiveFocus());
        QCOMPARE(item("titleText")->property("text").toString(), grid->currentChannel());
        Navigator::instance()->pop();
        QTRY_VERIFY(!item("playerScreen"));
        QTRY_COMPARE(focusedName(), onAir);
        QCOMPARE(live->preview()->selectedRow(), 3);

        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!item("guideGrid")->isVisible());
        QVERIFY(item("previewPanel")->isVisible());
        QCOMPARE(channels->property("currentIndex").toInt(), 3);
        QTRY_VERIFY(channels->hasActiveFocus());
    }

    void cleanupTestCase() { QVERIFY(shell.close()); }
};

// Supplies main() with a GUI application. The moc output is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestLiveTvView)
#include "test_live_tv_view.moc"
