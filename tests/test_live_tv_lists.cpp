/*
 * Drives the Live TV screen's category and channel lists against answers scripted for each panel
 * request. A screen test first sets bodies, statuses or delays, then makes the screen, acts
 * through its browser and compares the models' rows. A plain comparison right after a call demands
 * an immediate effect, while the QTRY macros run the event loop until an answer or a stored change
 * has come through. Favourites, category order, hidden sets and locks outlast a single call, so
 * tests can write favourites through a store of their own before the screen exists. A few rules
 * are tested on bare models without any screen.
 */
#include "await.h"
#include "live_tv_panel.h"
#include "player/media_engine.h"
#include "screens/live_tv/guide_rules.h"
#include "services/favorite_store.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

// Live TV's lists against a scripted panel: categories, channels, favourites and the search.
class TestLiveTvLists : public LiveTvPanel
{
    Q_OBJECT

    // What the one search looks through.
    static QStringList searchedNames(LiveTvScreenState &screen)
    {
        // Reads the context's loaded list and not the channel model, so a change that reached only
        // the visible rows is caught here. A nameless channel gives its text form, not the
        // "Channel" its row shows.
        QStringList out;
        const LoadedList &loaded = screen.context()->loaded(FavoriteKind::Live);
        for (size_t i = 0; i < loaded.size(); ++i)
            out.append((*loaded.records)[i].member("name").textForm());
        return out;
    }
    static QList<bool> hiddenRows(LiveTvScreenState &screen)
    {
        // One flag per row in row order, so a comparison checks the number of rows too. Hidden
        // channels appear here only while the browser shows hidden ones; otherwise they have no
        // row at all.
        QList<bool> out;
        QAbstractListModel *model = screen.browser()->channels();
        for (int row = 0; row < model->rowCount(); ++row)
            out.append(model->index(row).data(ChannelModel::HiddenRole).toBool());
        return out;
    }

private slots:
    void initTestCase() { MediaEngine::initialise(); }
    // Qt Test calls this before every test function, and before each data row of the data-driven
    // ones. Tests leave favourites, statuses and delays behind and a later one expects no
    // favourites, so this pair has to give each a fresh start.
    void init() { setUpPanel(); }
    void cleanup() { tearDownPanel(); }

    void initialLoadFillsBothListsAndCountsEveryKindOfFavorite()
    {
        // One heart on a listed channel, one on a movie, one on a series and one on a live id no
        // channel has. All four count, though only live:1 marks a row. Each toggle is awaited so
        // that the store is settled before the screen reads it.
        FavoriteStore store;
        for (const char *key : {"live:1", "movie:7", "series:8", "live:999"})
            await(store.toggle(QString::fromLatin1(key)));

        // With false the test calls start() itself and can see that loading() already holds before
        // it. The tests that call makeScreen() without an argument read filled lists straight
        // afterwards.
        auto screen = makeScreen(false);
        QVERIFY(screen->browser()->loading());
        screen->start();
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(screen->browser()->loadError(), QString());
        // Rows 0 and 1 are fixed entries, so the panel's own categories begin at row 2. The row
        // numbers passed to chooseCategoryRow in the other tests count the same way.
        QCOMPARE(categoryTitles(*screen),
                 (QStringList{"All channels", "Favorites", "Bosna i Hercegovina", "Österreich",
                              "Nameless id"}));
        QCOMPARE(channelNames(*screen),
                 (QStringList{"čokolada TV", "Sport Klub", "Channel", "News 24", "Arhiv"}));
        QCOMPARE(screen->browser()->allChannels().size(), size_t(5));
        QCOMPARE(screen->browser()->favoriteCount(), 4);
        QCOMPARE(screen->browser()->categories()->index(1).data(CategoryModel::CountRole).toInt(), 4);
        QVERIFY(screen->browser()->categories()->index(0).data(CategoryModel::SelectedRole).toBool());
        QVERIFY(screen->browser()->channels()->index(0).data(ChannelModel::FavoriteRole).toBool());
        QVERIFY(!screen->browser()->channels()->index(1).data(ChannelModel::FavoriteRole).toBool());
        // Logos by the posters' rule: a web address, or none for the view to show its icon.
        const QStringList logos = [&] {
            QStringList out;
            for (int row = 0; row < 4; ++row)
                out << screen->browser()->channels()->index(row).data(ChannelModel::LogoRole).toString();
            return out;
        }();
        QCOMPARE(logos, (QStringList{"http://logo/1.png", "", "", ""}));
        QVERIFY(!screen->preview()->hasSelection());
        QCOMPARE(screen->preview()->title(), QStringLiteral("Live preview"));
    }

    void selectCategoryClearsThePreviewBeforeItsAnswer()
    {
        auto screen = makeScreen();
        // Row 3 is News 24 with stream id 4, which is why its guide reads "Vijesti 4".
        screen->preview()->previewRow(3);
        QVERIFY(screen->preview()->hasSelection());
        // The guide must have arrived first, or the later check for no listings would hold without
        // anything having been cleared.
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(screen->guide()->listings()->index(0).data(GuideModel::TitleRole).toString(),
                 QStringLiteral("Vijesti 4"));
        QVERIFY(screen->guide()->catchupAvailable());

        // Holds back the answer for category 2 alone, so the checks below see the state between
        // the request and its answer: the old preview and guide gone, the new category already
        // selected.
        delays.insert(QStringLiteral("get_live_streams:2"), 300);
        screen->browser()->chooseCategoryRow(3); // Österreich, id 2
        QVERIFY(!screen->preview()->hasSelection());
        QCOMPARE(screen->guide()->listings()->rowCount(), 0);
        QVERIFY(screen->browser()->loading());
        QCOMPARE(screen->browser()->selectedCategoryId(), std::optional<QString>(QStringLiteral("2")));
        QVERIFY(screen->browser()->categories()->index(3).data(CategoryModel::SelectedRole).toBool());
        QVERIFY(!screen->browser()->categories()->index(0).data(CategoryModel::SelectedRole).toBool());
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(channelNames(*screen), (QStringList{"Sport Klub", "Kino"}));

        // A category without an id asks for the id text null.
        screen->browser()->chooseCategoryRow(4);
        QTRY_COMPARE(requests(QStringLiteral("get_live_streams:null")), 1);
    }

    void anOlderListAnswerAfterANewerOneIsDropped()
    {
        auto screen = makeScreen();
        // Category 1 is asked for first but answers last, 400 ms later, when category 2's list is
        // already in place.
        delays.insert(QStringLiteral("get_live_streams:1"), 400);
        screen->browser()->selectCategory(QStringLiteral("1"));
        screen->browser()->selectCategory(QStringLiteral("2"));
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(channelNames(*screen), (QStringList{"Sport Klub", "Kino"}));
        // Makes sure the older request really went out, as an unchanged list would otherwise prove
        // nothing. The 600 ms wait then outlasts its 400 ms delay.
        QTRY_COMPARE(requests(QStringLiteral("get_live_streams:1")), 1);
        QTest::qWait(600);
        QCOMPARE(channelNames(*screen), (QStringList{"Sport Klub", "Kino"}));

        // The favourites entry chosen while a category loads keeps its list too.
        delays.insert(QStringLiteral("get_live_streams:2"), 300);
        screen->browser()->selectCategory(QStringLiteral("2"));
        screen->browser()->showFavorites();
        // Favourites come from the channels already loaded, so switching to them ends the loading
        // state at once, even with a category's answer still on its way.
        QVERIFY(!screen->browser()->loading());
        QTest::qWait(500);
        QVERIFY(screen->browser()->favoritesMode());
        // Nothing is hearted in this test, so the right list is empty; Sport Klub and Kino showing
        // up here would mean that the late answer for category 2 was taken.
        QCOMPARE(channelNames(*screen), QStringList{});
    }

    void aFailedLoadSaysWhyAndAllChannelsTriesAgain()
    {
        statuses.insert(QStringLiteral("get_live_streams"), 500);
        auto screen = makeScreen(false);
        screen->start();
        QTRY_VERIFY(!screen->browser()->loading());
        QVERIFY(!screen->browser()->loadError().isEmpty());
        // The message is meant for the screen and must not carry the login's password; the on-air
        // tests use "pass" as theirs.
        QVERIFY(!screen->browser()->loadError().contains(QLatin1String("pass")));
        QCOMPARE(screen->browser()->channels()->rowCount(), 0);

        statuses.clear();
        // Row 0 is there even though the first load failed, and choosing it starts that load
        // again. The check for loading() right after it shows that the retry begins within the
        // call.
        screen->browser()->chooseCategoryRow(0);
        QVERIFY(screen->browser()->loading());
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(screen->browser()->loadError(), QString());
        QCOMPARE(screen->browser()->channels()->rowCount(), 5);
        QCOMPARE(screen->browser()->categories()->rowCount(), 5); // the categories came with it

        // A failed category load, then a good one.
        statuses.insert(QStringLiteral("get_live_streams:1"), 404);
        screen->browser()->selectCategory(QStringLiteral("1"));
        QTRY_VERIFY(!screen->browser()->loadError().isEmpty());
        QVERIFY(!screen->browser()->loading());
        screen->browser()->selectCategory(QStringLiteral("2"));
        QTRY_COMPARE(screen->browser()->channels()->rowCount(), 2);
        QCOMPARE(screen->browser()->loadError(), QString());
    }

    void favoritesListChannelsOfTheInitialListAndDropUnheartedOnes()
    {
        // live:1, live:4 and live:5 have a channel. movie:1 shares its number with a channel but
        // is of another kind, and live:999 matches none, so three rows are listed while the count
        // stays at five.
        FavoriteStore store;
        for (const char *key : {"live:5", "live:1", "movie:1", "live:999", "live:4"})
            await(store.toggle(QString::fromLatin1(key)));
        auto screen = makeScreen();
        screen->preview()->previewRow(0);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);

        // Compared again after the switch to favourites: the list is built from the channels at
        // hand, without another request for them.
        const int before = requests(QStringLiteral("get_live_streams"));
        screen->browser()->chooseCategoryRow(1);
        QVERIFY(screen->browser()->favoritesMode());
        QVERIFY(!screen->preview()->hasSelection());
        QCOMPARE(screen->guide()->listings()->rowCount(), 0);
        // In the initial list's order; live:4 matches the text id "4" by its text form.
        QCOMPARE(channelNames(*screen), (QStringList{"čokolada TV", "News 24", "Arhiv"}));
        QCOMPARE(screen->browser()->favoriteCount(), 5);
        QCOMPARE(requests(QStringLiteral("get_live_streams")), before);

        // Un-hearting there takes that row away alone: the others keep their rows and the
        // list its scroll.
        QSignalSpy removed(screen->browser()->channels(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(screen->browser()->channels(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(screen->browser()->channels(), &QAbstractItemModel::modelReset);
        // Row 1 is News 24, the channel of live:4.
        screen->browser()->toggleFavoriteRow(1);
        QTRY_COMPARE(channelNames(*screen), (QStringList{"čokolada TV", "Arhiv"}));
        QCOMPARE(screen->browser()->favoriteCount(), 4);
        QCOMPARE(removed.size(), 1);
        // The arguments of rowsRemoved are parent, first and last; 1 and 1 mean that exactly the
        // one row went. A model that rebuilt its list would show up in the insert and reset counts
        // below.
        QCOMPARE(removed[0].value(1).toInt(), 1);
        QCOMPARE(removed[0].value(2).toInt(), 1);
        QCOMPARE(inserted.size() + reset.size(), 0);

        // Outside favourites mode un-hearting changes the heart alone.
        screen->browser()->selectCategory(std::nullopt);
        QTRY_VERIFY(!screen->browser()->loading());
        screen->browser()->toggleFavoriteRow(0);
        QTRY_VERIFY(!screen->browser()->channels()->index(0).data(ChannelModel::FavoriteRole).toBool());
        QCOMPARE(screen->browser()->channels()->rowCount(), 5);
    }

    void favoritesAfterAFailedFirstLoadLoadThemOrSayWhy()
    {
        FavoriteStore store;
        // live:2 is Sport Klub, the single row expected once the panel answers again.
        await(store.toggle(QStringLiteral("live:2")));
        statuses.insert(QStringLiteral("get_live_streams"), 500);
        auto screen = makeScreen(false);
        screen->start();
        QTRY_VERIFY(!screen->browser()->loading());
        QVERIFY(!screen->browser()->loadError().isEmpty());

        // Still failing: the error, not a ring that never ends.
        screen->browser()->showFavorites();
        QTRY_VERIFY(!screen->browser()->loading());
        QVERIFY(!screen->browser()->loadError().isEmpty());

        statuses.clear();
        // Calling this again while the favourites were already asked for must start a new load.
        // With no channels from the first load there is nothing to pick favourites from.
        screen->browser()->showFavorites();
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(screen->browser()->loadError(), QString());
        QVERIFY(screen->browser()->favoritesMode());
        QCOMPARE(channelNames(*screen), QStringList{"Sport Klub"});
    }

    void everyRowOfTheSelectedChannelIsHighlighted()
    {
        ChannelModel model;
        model.setList(ChannelList::make(
            {record(R"({"stream_id":7,"name":"A"})"), record(R"({"stream_id":8,"name":"B"})"),
             record(R"({"stream_id":"7","name":"Text id"})"),
             record(R"({"stream_id":7,"name":"A again"})")}));
        // Rows 0 and 3 share the numeric id 7 and both light up. The text id "7" in row 2 does
        // not, so selection tells number from text, unlike favourites, where live:4 matches the id
        // "4".
        model.setSelected(model.record(3), 3);
        QList<bool> highlighted;
        for (int row = 0; row < model.rowCount(); ++row)
            highlighted << model.index(row).data(ChannelModel::SelectedRole).toBool();
        QCOMPARE(highlighted, (QList<bool>{true, false, false, true}));
        QCOMPARE(model.selectedRow(), 3); // the row chosen, not the first with that id
    }

    void searchReadsTheWholeName()
    {
        // Puts the searched word behind maxShownChars letters, past what a row shows. A search
        // through the shortened name would find index 1 only.
        const QString longName = QString(maxShownChars, QLatin1Char('a')) + QStringLiteral(" Finale");
        const ChannelListPtr list = ChannelList::make(
            parseJson(QStringLiteral(R"([{"stream_id":1,"name":"%1"},{"stream_id":2,"name":"Finale"}])")
                          .arg(longName).toUtf8())
                .elements());
        QCOMPARE(list->matching(QStringLiteral("finale")), (std::vector<int>{0, 1}));
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("channels");
        QTest::newRow("empty") << "" << QStringList{"čokolada TV", "Sport Klub", "Channel", "News 24", "Arhiv"};
        QTest::newRow("capitals match accented small letters") << "ČOKO" << QStringList{"čokolada TV"};
        QTest::newRow("a nameless channel is null to the search") << "NULL" << QStringList{"Channel"};
        QTest::newRow("but not its shown name") << "Channel" << QStringList{};
        QTest::newRow("blanks around ignored") << " sport klub " << QStringList{"Sport Klub"};
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, channels);
        auto screen = makeScreen();
        // Filters the channels already loaded, so the result is compared at once without waiting.
        screen->browser()->setChannelQuery(query);
        QCOMPARE(channelNames(*screen), channels);
    }

    // The subscriber's order and hidden sets: kept by id across a restart, so a panel that
    // reorders and renames its categories changes none of it, and a category new to the order
    // follows the ordered ones. Hidden ones are out of the lists and the one search; shown again
    // they come back dimmed, still out of the search.
    void orderAndHiddenSetsSurviveARestartAndThePanelsReorderAndRename()
    {
        // Gamma's id is a number here and a text after the restart, so the stored order must match
        // ids by their text form.
        bodies.insert("get_live_categories",
                      R"([{"category_id":"10","category_name":"Alpha"},)"
                      R"({"category_id":"20","category_name":"Beta"},)"
                      R"({"category_id":30,"category_name":"Gamma"}])");
        bodies.insert("get_live_streams",
                      R"([{"stream_id":1,"name":"A1","category_id":"10"},)"
                      R"({"stream_id":2,"name":"B1","category_id":"20"},)"
                      R"({"stream_id":3,"name":"G1","category_id":30},)"
                      R"({"stream_id":4,"name":"A2","category_id":"10"}])");
        const QStringList fixed{"All channels", "Favorites"};
        {
            auto screen = makeScreen();
            ChannelBrowser *browser = screen->browser();
            // Rows are 2 Alpha, 3 Beta, 4 Gamma. Hiding Beta also takes out its channel B1.
            browser->setCategoryRowHidden(3, true); // Beta
            QTRY_COMPARE(categoryTitles(*screen), (fixed + QStringList{"Alpha", "Gamma"}));
            QCOMPARE(channelNames(*screen), (QStringList{"A1", "G1", "A2"}));
            QSignalSpy moved(browser, &ChannelBrowser::categoryMoved);
            // With Beta hidden, Gamma is now row 3. Row numbers always refer to the list as
            // currently shown.
            browser->moveCategoryRow(3, -1); // Gamma up, past Alpha
            QTRY_COMPARE(categoryTitles(*screen), (fixed + QStringList{"Gamma", "Alpha"}));
            // The signal's first argument is the row the category landed on.
            QCOMPARE(moved.value(0).value(0).toInt(), 2);
            // Row 2 is the top place a category can take, as the two fixed entries stay above it.
            QVERIFY(!browser->canMoveCategoryRow(2, -1));
            browser->setChannelRowHidden(2, true); // A2
            QTRY_COMPARE(channelNames(*screen), (QStringList{"A1", "G1"}));
            QTRY_COMPARE(searchedNames(*screen), (QStringList{"A1", "G1"}));

            // The move swapped the places of the two visible neighbours: Alpha, Beta, Gamma became
            // Gamma, Beta, Alpha, with the hidden Beta still in the middle.
            browser->setShowHidden(true);
            // Beta kept its place among the others while Gamma moved past Alpha.
            QCOMPARE(categoryTitles(*screen), (fixed + QStringList{"Gamma", "Beta", "Alpha"}));
            QVERIFY(browser->categories()->index(3).data(CategoryModel::HiddenRole).toBool());
            QVERIFY(!browser->categories()->index(2).data(CategoryModel::HiddenRole).toBool());
            // Channels keep the panel's order whatever the category order is. B1 is dimmed through
            // its category and A2 on its own account.
            QCOMPARE(channelNames(*screen), (QStringList{"A1", "B1", "G1", "A2"}));
            QCOMPARE(hiddenRows(*screen), (QList<bool>{false, true, false, true}));
            QTRY_COMPARE(searchedNames(*screen), (QStringList{"A1", "G1"}));
            // Shown again through "Show": back in the lists.
            browser->setChannelRowHidden(3, false);
            QTRY_COMPARE(hiddenRows(*screen), (QList<bool>{false, true, false, false}));
            browser->setChannelRowHidden(3, true);
            QTRY_COMPARE(hiddenRows(*screen), (QList<bool>{false, true, false, true}));
        }
        // The first screen is gone by now, so the second can know the order and the hidden sets
        // only from what was kept.
        bodies.insert("get_live_categories",
                      R"([{"category_id":"40","category_name":"Delta"},)"
                      R"({"category_id":"20","category_name":"Beta"},)"
                      R"({"category_id":"10","category_name":"Alpha, renamed"},)"
                      R"({"category_id":"30","category_name":"Gamma"}])");
        auto again = makeScreen();
        // Beta stays hidden although the panel moved it, Alpha keeps its place under its new name,
        // and Delta, unknown to the stored order, comes last. Showing hidden ones is not carried
        // over.
        QCOMPARE(categoryTitles(*again), (fixed + QStringList{"Gamma", "Alpha, renamed", "Delta"}));
        QCOMPARE(channelNames(*again), (QStringList{"A1", "G1"}));
        QTRY_COMPARE(searchedNames(*again), (QStringList{"A1", "G1"}));
    }

    // A locked category's channels are out of every list and the one search until the right PIN
    // is entered; choosing it asks for the PIN instead. The panel's adult categories are locked
    // as soon as a PIN exists, and not before.
    void lockedCategoriesShowNothingUntilTheRightPin()
    {
        // Night xxx counts as adult by its name and Films by its flag. F1 gives its category as
        // the number 4 where the category has the text "4", and still has to be locked with it.
        bodies.insert("get_live_categories",
                      R"([{"category_id":"1","category_name":"News"},)"
                      R"({"category_id":"2","category_name":"Night xxx"},)"
                      R"({"category_id":"3","category_name":"Kids","is_adult":0},)"
                      R"({"category_id":"4","category_name":"Films","is_adult":"1"}])");
        bodies.insert("get_live_streams",
                      R"([{"stream_id":1,"name":"N1","category_id":"1"},)"
                      R"({"stream_id":2,"name":"X1","category_id":"2"},)"
                      R"({"stream_id":3,"name":"K1","category_id":"3"},)"
                      R"({"stream_id":4,"name":"F1","category_id":4}])");
        auto screen = makeScreen();
        ChannelBrowser *browser = screen->browser();
        ParentalLock *lock = screen->context()->parentalLock();
        const QStringList every{"N1", "X1", "K1", "F1"};
        // Without a PIN nothing is locked, adult or not.
        QCOMPARE(channelNames(*screen), every);

        // Setting the PIN locks the adult categories at once; having just entered it does not
        // leave them open.
        await(lock->setPin("2468"));
        QTRY_COMPARE(channelNames(*screen), (QStringList{"N1", "K1"}));
        QTRY_COMPARE(searchedNames(*screen), (QStringList{"N1", "K1"}));
        QVERIFY(browser->categories()->index(3).data(CategoryModel::LockedRole).toBool());
        QVERIFY(!browser->categories()->index(4).data(CategoryModel::LockedRole).toBool());
        QVERIFY(browser->categories()->index(5).data(CategoryModel::LockedRole).toBool());

        // Kids is not adult by the rule, so this lock is one set by hand.
        await(lock->setLocked(FavoriteKind::Live, "3", false, true));
        QTRY_COMPARE(channelNames(*screen), QStringList{"N1"});
        browser->showFavorites();
        await(screen->context()->favorites()->toggle("live:3"));
        QTRY_COMPARE(browser->favoriteCount(), 1);
        // The heart on K1 counts, but its row stays out of the favourites while its category is
        // locked.
        QCOMPARE(channelNames(*screen), QStringList{});

        QSignalSpy asked(browser, &ChannelBrowser::pinWanted);
        browser->chooseCategoryRow(4); // Kids
        QCOMPARE(asked.size(), 1);
        // The signal carries the row that was chosen, and the browser stays in favourites mode, so
        // a refused choice changes nothing on screen.
        QCOMPARE(asked.value(0).value(0).toInt(), 4);
        QVERIFY(browser->favoritesMode());

        const auto wrong = failureOf(lock->unlock("1357"));
        QVERIFY(wrong);
        QCOMPARE(wrong->message, QStringLiteral("Wrong PIN."));
        QCOMPARE(channelNames(*screen), QStringList{});
        QTRY_COMPARE(searchedNames(*screen), QStringList{"N1"});

        await(lock->unlock("2468"));
        // K1 appears in the favourites without a new choice. One right PIN opens all locked
        // categories, both adult ones and the one locked by hand.
        QTRY_COMPARE(channelNames(*screen), QStringList{"K1"});
        QTRY_COMPARE(searchedNames(*screen), every);
        browser->chooseCategoryRow(0);
        QTRY_COMPARE(channelNames(*screen), every);
        browser->chooseCategoryRow(4);
        // Still the one request from before: after unlocking, choosing Kids selects it without
        // asking for the PIN.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(browser->selectedCategoryId(), std::optional<QString>("3"));
    }

    void adultCategories_data()
    {
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<bool>("adult");
        QTest::newRow("is_adult 1") << QByteArray(R"({"is_adult":1,"category_name":"Kino"})") << true;
        QTest::newRow("is_adult \"1\"") << QByteArray(R"({"is_adult":"1"})") << true;
        QTest::newRow("is_adult 0, plain name") << QByteArray(R"({"is_adult":0,"category_name":"Kino"})") << false;
        // Flag and name are separate grounds: a flag of "0" does not overrule a name that sounds
        // adult.
        QTest::newRow("is_adult \"0\" but an adult name")
            << QByteArray(R"({"is_adult":"0","category_name":"Kino 18+"})") << true;
        QTest::newRow("XXX in any case") << QByteArray(R"({"category_name":"Night xXx"})") << true;
        QTest::newRow("Adult within a word") << QByteArray(R"({"category_name":"ADULTS only"})") << true;
        QTest::newRow("18 without the plus") << QByteArray(R"({"category_name":"Top 18"})") << false;
        // Only the number 1 or the text "1" counts as the flag; a JSON true does not.
        QTest::newRow("is_adult true is no 1") << QByteArray(R"({"is_adult":true})") << false;
        QTest::newRow("no members") << QByteArray("{}") << false;
    }

    void adultCategories()
    {
        QFETCH(QByteArray, category);
        QFETCH(bool, adult);
        // The rule works on a parsed category alone, with no screen and no PIN, so it says what is
        // adult and not what is locked.
        QCOMPARE(ParentalLock::isAdult(parseJson(category)), adult);
    }

    void searchStaysInForceAcrossModesAndCategoriesFilterToo()
    {
        await(FavoriteStore().toggle(QStringLiteral("live:2")));
        auto screen = makeScreen();
        screen->browser()->setChannelQuery(QStringLiteral("SPORT"));
        // Category 2 holds Sport Klub and Kino; the query typed before the switch must still
        // filter out Kino.
        screen->browser()->selectCategory(QStringLiteral("2"));
        QTRY_VERIFY(!screen->browser()->loading());
        QCOMPARE(channelNames(*screen), QStringList{"Sport Klub"});
        screen->browser()->showFavorites();
        QCOMPARE(channelNames(*screen), QStringList{"Sport Klub"});
        screen->browser()->setChannelQuery(QString());
        // Clearing the query changes nothing here, since Sport Klub is the only favourite.
        QCOMPARE(channelNames(*screen), QStringList{"Sport Klub"});

        screen->browser()->setCategoryQuery(QStringLiteral("ÖST"));
        QCOMPARE(categoryTitles(*screen), (QStringList{"All channels", "Favorites", "Österreich"}));
        // A query that matches no category still leaves the two fixed entries.
        screen->browser()->setCategoryQuery(QStringLiteral("zzz"));
        QCOMPARE(categoryTitles(*screen), (QStringList{"All channels", "Favorites"}));
    }
};

// The test class is defined in this source file, so its moc output must be included after it;
// without that the Q_OBJECT members would have no definitions.
QTEST_MAIN(TestLiveTvLists)
#include "test_live_tv_lists.moc"
