#include "live_tv_panel.h"
#include "player_opens.h"
#include "core/programme_guide.h"
#include "player/media_engine.h"
#include "screens/live_tv/guide_grid.h"
#include "services/app_settings.h"

#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

namespace {

// 20:00 on the test day, local time; the clock stands ten minutes later.
const qint64 base = at(20, 0);
const qint64 now = base + 600;
constexpr qint64 hour = 3600;

// Row 0 keeps two days of archive, row 1 none, row 2 has no guide channel, row 3 keeps one day
// (sent as texts).
const QByteArray channelsJson =
    R"([{"stream_id":1,"name":"Jedan","epg_channel_id":"one","tv_archive":1,"tv_archive_duration":2},)"
    R"({"stream_id":2,"name":"Dva","epg_channel_id":"two","tv_archive":0},)"
    R"({"stream_id":3,"name":"Tri"},)"
    R"({"stream_id":4,"name":"Četiri","epg_channel_id":"four","tv_archive":"1","tv_archive_duration":"1"}])";
const QByteArray gridCategory2Json =
    R"([{"stream_id":2,"name":"Dva","epg_channel_id":"two"},)"
    R"({"stream_id":4,"name":"Četiri","epg_channel_id":"four","tv_archive":"1","tv_archive_duration":"1"}])";

// "one": an hour each from three days back to a day ahead, "One <hours from 20:00>".
// "two": half hours for a day back and four hours ahead, "Two <half hours from 20:00>", but
// 20:00-22:00 is one long programme. "four": three programmes, one older than its archive.
ProgrammeGuidePtr makeGuide()
{
    ProgrammeGuideBuilder builder;
    const auto add = [&](std::uint32_t channel, qint64 start, qint64 stop, const QString &title) {
        builder.addProgramme(channel, start, stop, title.toStdString(),
                             (QStringLiteral("About ") + title).toStdString());
    };
    const std::uint32_t one = builder.channel("one", "One");
    for (int h = -72; h < 24; ++h)
        add(one, base + h * hour, base + (h + 1) * hour, QStringLiteral("One %1").arg(h));
    const std::uint32_t two = builder.channel("two", "Two");
    for (int k = -48; k < 8; ++k)
        if (k < 0 || k >= 4)
            add(two, base + k * 1800, base + (k + 1) * 1800, QStringLiteral("Two %1").arg(k));
    add(two, base, base + 2 * hour, QStringLiteral("Two long"));
    const std::uint32_t four = builder.channel("four", "Four");
    add(four, base - 30 * hour, base - 29 * hour, QStringLiteral("Four old"));
    add(four, base - 2 * hour, base - hour, QStringLiteral("Four recent"));
    add(four, base + hour, base + 2 * hour, QStringLiteral("Four late"));
    return builder.build(now);
}

} // namespace

// The guide grid over Live TV's channel column and a small generated guide: its rows, the cells
// of the time in view, the keyboard's moves, what a screen reader hears and what Enter does.
class TestGuideGrid : public LiveTvPanel
{
    Q_OBJECT

    std::unique_ptr<LiveTvScreenState> makeGrid()
    {
        bodies.insert(QStringLiteral("get_live_streams"), channelsJson);
        bodies.insert(QStringLiteral("get_live_streams:2"), gridCategory2Json);
        auto screen = makeScreen();
        GuideGridState *grid = screen->grid();
        grid->setClock([] { return now; });
        // Reminders are for programmes still to come by the same clock.
        qobject_cast<AreaContext *>(screen->context())->reminders()->setClock([] { return now; });
        grid->setGuide(makeGuide());
        return screen;
    }

    static QString currentTitle(const GuideGridState &grid)
    {
        return grid.current() ? grid.guide()->title(*grid.current()) : QString();
    }

private slots:
    void initTestCase() { MediaEngine::initialise(); }
    void init() { setUpPanel(); }
    void cleanup() { tearDownPanel(); }

    // Until there is a guide the grid says how it comes: loading while it is fetched, the
    // service's error and a retry when that failed; a guide that arrives is shown at once.
    void whatStandsInTheGridsPlace()
    {
        statuses.insert(QString(), 500); // xmltv.php asks no action
        delays.insert(QString(), 200);
        bodies.insert(QStringLiteral("get_live_streams"), channelsJson);
        auto screen = makeScreen();
        GuideGridState *grid = screen->grid();
        auto *context = qobject_cast<AreaContext *>(screen->context());
        QCOMPARE(int(grid->phase()), int(GuideGridState::Missing));
        context->guide()->start(context->session());
        QTRY_COMPARE(int(grid->phase()), int(GuideGridState::Loading));
        QVERIFY(!grid->updating());
        QTRY_COMPARE(int(grid->phase()), int(GuideGridState::Failed));
        QVERIFY(!context->guide()->errorText().isEmpty());
        QVERIFY(!context->guide()->errorText().contains(QLatin1String("pass")));
        context->guide()->refresh();
        QTRY_COMPARE(int(grid->phase()), int(GuideGridState::Loading));
        QTRY_COMPARE(int(grid->phase()), int(GuideGridState::Failed));

        grid->setClock([] { return now; });
        grid->setGuide(makeGuide());
        QCOMPARE(int(grid->phase()), int(GuideGridState::Showing));
        grid->open(0);
        QCOMPARE(currentTitle(*grid), QStringLiteral("One 0"));
    }

    // The rows are the column's: another category shows its channels with their own guides,
    // and the keyboard's row stays within them.
    void rowsFollowTheChannelColumn()
    {
        auto screen = makeGrid();
        GuideGridState *grid = screen->grid();
        QCOMPARE(channelNames(*screen), (QStringList{"Jedan", "Dva", "Tri", "Četiri"}));
        grid->open(3);
        QCOMPARE(currentTitle(*grid), QStringLiteral("Four late"));

        screen->browser()->selectCategory(QStringLiteral("2"));
        QTRY_COMPARE(channelNames(*screen), (QStringList{"Dva", "Četiri"}));
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentChannel(), QStringLiteral("Četiri"));
        QCOMPARE(grid->programmesOf(0).size(), std::size_t(53));
        grid->open(0);
        QCOMPARE(currentTitle(*grid), QStringLiteral("Two long"));

        // Without a guide channel, or before any guide: the row says so.
        screen->browser()->selectCategory(std::nullopt);
        QTRY_COMPARE(grid->rows()->rowCount(), 4);
        grid->open(2);
        QVERIFY(!grid->current());
        QCOMPARE(grid->currentTitle(), QStringLiteral("No programme information"));
        grid->setGuide(nullptr);
        grid->open(0);
        QVERIFY(!grid->current());
    }

    // A row holds the programmes overlapping the window alone, in order; a small scroll adds
    // cells at an end without making the others again; a row with nothing there has one cell
    // that says so.
    void cellsCoverTheWindowOnly_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("hasProgrammes");
        QTest::newRow("hourly") << 0 << true;
        QTest::newRow("long programme") << 1 << true;
        QTest::newRow("no guide channel") << 2 << false;
    }
    void cellsCoverTheWindowOnly()
    {
        QFETCH(int, row);
        QFETCH(bool, hasProgrammes);
        auto screen = makeGrid();
        GuideGridState *grid = screen->grid();
        grid->setViewSpan(4 * hour);
        grid->open(row);
        GuideRowCells cells;
        cells.setGrid(grid);
        cells.setRow(row);

        const auto check = [&] {
            QVERIFY(cells.rowCount() > 0);
            qint64 last = 0;
            for (int i = 0; i < cells.rowCount(); ++i) {
                const QModelIndex at = cells.index(i);
                const qint64 start = at.data(GuideRowCells::StartRole).toLongLong();
                const qint64 stop = at.data(GuideRowCells::StopRole).toLongLong();
                QCOMPARE(at.data(GuideRowCells::EmptyRole).toBool(), !hasProgrammes);
                QVERIFY2(stop > grid->windowStart() && start < grid->windowEnd(), "outside the window");
                QVERIFY(start >= last);
                last = stop;
            }
            // Nothing of the window left out at either end, as far as the row's guide goes.
            const std::span<const GuideEntry> run = grid->programmesOf(row);
            const qint64 from = run.empty() ? grid->windowStart() : std::max<qint64>(grid->windowStart(), run.front().start);
            const qint64 to = run.empty() ? grid->windowEnd() : std::min<qint64>(grid->windowEnd(), GuideGridState::stopOf(run.back()));
            QVERIFY(cells.index(0).data(GuideRowCells::StartRole).toLongLong() <= from);
            QVERIFY(last >= to);
        };
        check();
        QVERIFY(grid->windowStart() <= grid->viewStart());
        QVERIFY(grid->windowEnd() >= grid->viewStart() + grid->viewSpan());
        if (!hasProgrammes)
            QCOMPARE(cells.index(0).data(GuideRowCells::TitleRole).toString(),
                     QStringLiteral("No programme information"));

        QSignalSpy resets(&cells, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&cells, &QAbstractItemModel::rowsInserted);
        const qint64 windowEnd = grid->windowEnd();
        // Just past the window's next step.
        grid->setViewStart(grid->viewStart() + GuideGridState::windowStep / 2 + 60);
        QVERIFY(grid->windowEnd() > windowEnd);
        check();
        if (hasProgrammes)
            QCOMPARE(resets.size(), 0);
        if (row == 0)
            QVERIFY(inserted.size() > 0);
        // Far ahead, past what the guide holds for the half-hourly row.
        grid->setViewStart(base + 20 * hour);
        hasProgrammes = row == 0;
        check();
    }

    // Left and Right walk a row's programmes, scrolling time to show them; Up and Down keep to
    // one time across a long programme and a row without a guide; the past reaches back as far
    // as the archive (a few hours without one); Page Down stops at the last row; Home is now.
    void keyboardMoves_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("keys"); // L R U D P (a page of 10 rows down) H
        QTest::addColumn<int>("expectedRow");
        QTest::addColumn<QString>("expectedTitle"); // empty: the row without information
        QTest::newRow("opens on air") << 0 << "" << 0 << "One 0";
        QTest::newRow("right") << 0 << "RRR" << 0 << "One 3";
        QTest::newRow("left") << 0 << "L" << 0 << "One -1";
        QTest::newRow("down onto a long one") << 0 << "RD" << 1 << "Two long";
        QTest::newRow("down to no information") << 0 << "DD" << 2 << "";
        QTest::newRow("down past no information") << 0 << "RDDD" << 3 << "Four late";
        QTest::newRow("back up at the same time") << 0 << "RDDDUUU" << 0 << "One 1";
        QTest::newRow("up at the top stays") << 0 << "U" << 0 << "One 0";
        QTest::newRow("page down stops at the last") << 0 << "P" << 3 << "Four late";
        QTest::newRow("home after moving") << 0 << "RRRRRDH" << 1 << "Two long";
        // Two days of archive: 20:00 two days back is the first that can be reached.
        QTest::newRow("archive bound") << 0 << QString(60, QLatin1Char('L')) << 0 << "One -48";
        // No archive: back to the programme running three hours ago (17:10), not before.
        QTest::newRow("no archive bound") << 1 << QString(10, QLatin1Char('L')) << 1 << "Two -6";
        QTest::newRow("right at the end stays") << 1 << QString(10, QLatin1Char('R')) << 1 << "Two 7";
    }
    void keyboardMoves()
    {
        QFETCH(int, row);
        QFETCH(QString, keys);
        QFETCH(int, expectedRow);
        QFETCH(QString, expectedTitle);
        auto screen = makeGrid();
        GuideGridState *grid = screen->grid();
        grid->setViewSpan(4 * hour);
        grid->open(row);
        for (const QChar key : keys) {
            switch (key.toLatin1()) {
            case 'L': grid->moveLeft(); break;
            case 'R': grid->moveRight(); break;
            case 'U': grid->moveUp(); break;
            case 'D': grid->moveDown(); break;
            case 'P': grid->moveRows(10); break;
            case 'H': grid->home(); break;
            }
            // The programme the keyboard is on is always in view.
            if (grid->current()) {
                QVERIFY(grid->current()->start < grid->viewStart() + grid->viewSpan());
                QVERIFY(GuideGridState::stopOf(*grid->current()) > grid->viewStart());
            }
        }
        QCOMPARE(grid->currentRow(), expectedRow);
        QCOMPARE(currentTitle(*grid), expectedTitle);
        if (keys.endsWith(QLatin1Char('H')) || keys.isEmpty())
            QVERIFY(grid->viewStart() <= now && now < grid->viewStart() + grid->viewSpan());
        QVERIFY(grid->viewStart() >= grid->earliest());
    }

    // "Title, 20:00–21:00", the one on air and one with a reminder saying so.
    void accessibleNames_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<QString>("name");
        QTest::newRow("past") << base - hour << false << "One -1, 19:00–20:00";
        QTest::newRow("on air") << base << false << "One 0, 20:00–21:00, on air";
        QTest::newRow("to come") << base + hour << false << "One 1, 21:00–22:00";
        QTest::newRow("reminder") << base + hour << true << "One 1, 21:00–22:00, reminder set";
    }
    void accessibleNames()
    {
        QFETCH(qint64, start);
        QFETCH(bool, reminder);
        QFETCH(QString, name);
        auto screen = makeGrid();
        GuideGridState *grid = screen->grid();
        grid->setViewSpan(4 * hour);
        grid->open(0);
        grid->select(0, start);
        if (reminder)
            grid->activate();
        QCOMPARE(grid->accessibleName(0, *grid->current()), name);
        // The cell of the row model says the same.
        GuideRowCells cells;
        cells.setGrid(grid);
        cells.setRow(0);
        QStringList names;
        for (int i = 0; i < cells.rowCount(); ++i)
            names.append(cells.index(i).data(GuideRowCells::AccessibleNameRole).toString());
        QVERIFY2(names.contains(name), qPrintable(names.join(QLatin1String(" | "))));
    }

    // The guide time offset moves what the grid shows, what catch-up plays and when a reminder
    // is due; the programmes stay where the guide has them.
    void theGuideTimeOffsetMovesShownAndPlayedTimes()
    {
        Settings::instance()->setGuideTimeOffset(1);
        auto screen = makeGrid();
        GuideGridState *grid = screen->grid();
        PlayerOpens player(false);
        grid->open(0);
        // An hour later by the shown clock, the programme that started at 20:00 is still on.
        grid->select(0, base - hour);
        QCOMPARE(grid->accessibleName(0, *grid->current()), QStringLiteral("One -1, 20:00–21:00, on air"));
        grid->select(0, base - 2 * hour);
        QCOMPARE(int(grid->currentAction()), int(GuideGridState::PlayCatchup));
        grid->activate();
        QTRY_COMPARE(player.opened.size(), 1);
        const QDateTime shown = QDateTime::fromSecsSinceEpoch(base - hour, Qt::UTC);
        QVERIFY2(player.opened[0].address.path().contains(shown.toString(QStringLiteral("yyyy-MM-dd:HH-mm"))),
                 qPrintable(player.opened[0].address.path()));
        player.close();
        QTRY_VERIFY(!PlayerOpener::instance()->isOpen());
        Settings::instance()->setGuideTimeOffset(0);
        QCOMPARE(grid->accessibleName(0, *grid->current()), QStringLiteral("One -2, 18:00–19:00"));
    }

    // Enter: on air plays the channel, a past programme within the archive plays from its
    // start, one outside it or on a channel without archive does nothing, one to come sets and
    // removes a reminder.
    void enterActs_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("action");
        QTest::newRow("on air") << 0 << base << int(GuideGridState::PlayLive);
        QTest::newRow("past, in the archive") << 0 << base - 24 * hour << int(GuideGridState::PlayCatchup);
        QTest::newRow("past, archive in texts") << 3 << base - 2 * hour << int(GuideGridState::PlayCatchup);
        QTest::newRow("past, older than the archive") << 3 << base - 30 * hour << int(GuideGridState::NoAction);
        QTest::newRow("past, no archive") << 1 << base - hour << int(GuideGridState::NoAction);
        QTest::newRow("to come") << 0 << base + 2 * hour << int(GuideGridState::SetReminder);
    }
    void enterActs()
    {
        QFETCH(int, row);
        QFETCH(qint64, start);
        QFETCH(int, action);
        auto screen = makeGrid();
        GuideGridState *grid = screen->grid();
        PlayerOpens player(false);
        Reminders *reminders = qobject_cast<AreaContext *>(screen->context())->reminders();
        grid->open(row);
        grid->select(row, start);
        QVERIFY(grid->current());
        QCOMPARE(grid->current()->start, start);
        QCOMPARE(int(grid->currentAction()), action);
        grid->activate();

        const QString id = grid->streamIdOf(row);
        switch (action) {
        case GuideGridState::PlayLive:
            QTRY_COMPARE(player.opened.size(), 1);
            QVERIFY(player.opened[0].live);
            QVERIFY(player.opened[0].address.path().endsWith(QLatin1String("/1.ts")));
            // The channel is the one selected when the grid is left.
            QCOMPARE(screen->preview()->title(), QStringLiteral("Jedan"));
            break;
        case GuideGridState::PlayCatchup: {
            QTRY_COMPARE(player.opened.size(), 1);
            const QDateTime utc = QDateTime::fromSecsSinceEpoch(start, Qt::UTC);
            QCOMPARE(player.opened[0].address.path(),
                     QStringLiteral("/timeshift/user/pass/60/%1/%2.ts")
                         .arg(utc.toString(QStringLiteral("yyyy-MM-dd:HH-mm")), id));
            QCOMPARE(player.opened[0].title, currentTitle(*grid));
            break;
        }
        case GuideGridState::NoAction:
            QTest::qWait(50);
            QCOMPARE(player.opened.size(), 0);
            QVERIFY(reminders->all().isEmpty());
            break;
        case GuideGridState::SetReminder: {
            QCOMPARE(player.opened.size(), 0);
            QVERIFY(reminders->isSet(id, start));
            QCOMPARE(reminders->all().value(0).title, QStringLiteral("One 2"));
            QCOMPARE(reminders->all().value(0).stop, start + hour);
            QCOMPARE(int(grid->currentAction()), int(GuideGridState::RemoveReminder));
            grid->activate();
            QVERIFY(!reminders->isSet(id, start));
            break;
        }
        }
        player.close();
    }
};

QTEST_MAIN(TestGuideGrid)
#include "test_guide_grid.moc"
