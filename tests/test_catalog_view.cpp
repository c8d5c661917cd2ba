/*
 * Runs the program's real window against a panel server in the same process and checks what its
 * items show, through their names and properties. A click or key goes to the window, the program
 * asks the server, route() answers, and the test polls until the items have changed. The test
 * slots share one window, one server and whatever the slot before them left, and Qt Test runs them
 * in the order they are declared, so moving one can break the next. initTestCase() sets up the
 * secret store, the server and its address before the program opens, and cleanupTestCase() takes
 * them back.
 */
#include "app/app.h"
#include "core/tavix_credentials.h"
#include "memory_secret_store.h"
#include "panel_server.h"
#include "temporary_config.h"
#include "window_driver.h"
#include "await.h"
#include "services/playback_history.h"
#include "services/poster_cache.h"
#include "services/secret_store.h"

#include <QBuffer>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>

using namespace tavix;
using namespace tavix::test;
using tavix::panel::PanelServer;
using tavix::panel::Request;
using tavix::panel::Response;

// The Movies and Series areas and the series details screen in a real window (offscreen):
// posters and placeholders, search, hearts, the keyboard, and the way to a series and back.
class TestCatalogView : public QObject, WindowDriver
{
    Q_OBJECT

    TemporaryConfig config;
    // Its address goes into the film list that route() builds, so route() reads baseUrl() at the
    // time of the request.
    PanelServer server;
    // Filled once in initTestCase(), before the server listens, and then sent as the body for each
    // path under /img/.
    QByteArray png;

    using WindowDriver::item;
    // Searches below root only. The Movies and Series areas both hold items named catalogGrid and
    // catalogSearch, so a search has to be tied to one area to find the right one. The using line
    // above keeps the base class's overloads visible, which this one would otherwise hide.
    QQuickItem *item(const char *name, QQuickItem *root) const
    {
        return find(root, QLatin1String(name));
    }

    // The index is the place in the grid, counted from 0: card(movies, 2) looks for catalogCard2,
    // the third film.
    QQuickItem *card(QQuickItem *area, int index) const
    {
        return find(area, QStringLiteral("catalogCard%1").arg(index));
    }

    // The path is looked at first, then the action. A path that is neither under /img/ nor under
    // /movie/ and has no action gets the log-in answer, and this includes /missing.png: its poster
    // fails because the body is JSON and not an image.
    Response route(const Request &request)
    {
        if (request.path.startsWith("/img/")) {
            Response r;
            r.contentType = "image/png";
            r.body = png;
            return r;
        }
        if (request.path.startsWith("/movie/")) {
            // A film that sends its first 4 KB and then nothing more.
            Response r;
            r.contentType = "video/mp4";
            // The length promises 100000 bytes while the body below writes 4000, so the download
            // stays unfinished at 4 % for as long as the test needs to look at it.
            r.headers.append({QByteArray("Content-Length"), QByteArray("100000")});
            r.streamBody = [](QTcpSocket *socket) {
                socket->write(QByteArray(4000, 'x'));
                // Pushes the bytes out now. The socket is not closed here, as a closed connection
                // would end the transfer instead of stalling it.
                socket->flush();
            };
            return r;
        }
        const QString action = request.queryValue(QStringLiteral("action"));
        if (action.isEmpty())
            return Response::json(R"({"user_info":{"auth":1}})");
        const QByteArray base = server.baseUrl().toUtf8();
        if (action == QLatin1String("get_vod_categories"))
            return Response::json(R"([{"category_id":1,"category_name":"Drama"}])");
        // One film for each poster case: 1 has a name and a full address that loads, 2 has no name
        // and a relative address, 3 has a full address that gives no image. The tests reach them
        // as cards 0, 1 and 2.
        if (action == QLatin1String("get_vod_streams"))
            return Response::json(R"([{"name":"Poster film","stream_id":1,"stream_icon":")" +
                                  base + R"(/img/1.png"},{"stream_id":2,"stream_icon":"/img/2.png"},)"
                                  R"({"name":"Broken","stream_id":3,"stream_icon":")" + base +
                                  R"(/missing.png"}])");
        if (action == QLatin1String("get_series_categories"))
            return Response::json("[]");
        if (action == QLatin1String("get_series"))
            return Response::json(R"([{"name":"Show A","series_id":1},{"name":"Show B","series_id":2}])");
        // The same answer goes out for whichever series is asked for, and it holds no series name,
        // so the title on the details screen has to come from elsewhere. Season 2 stands before
        // season 1 to show that the screen does not take the order of the text.
        if (action == QLatin1String("get_series_info"))
            return Response::json(R"({"episodes":{"2":[{"id":21,"title":"Later"}],)"
                                  R"("1":[{"id":11,"title":"Pilot","episode_num":1}]}})");
        // An action without a branch above gets an empty object with status 404.
        return Response::json("{}", 404);
    }

private slots:
    // A QVERIFY that fails here ends the set-up, and Qt Test then skips the test slots and goes on
    // to cleanupTestCase().
    void initTestCase()
    {
        // Has to come first: from here on QStandardPaths gives test locations instead of the
        // user's own.
        QStandardPaths::setTestModeEnabled(true);
        clearPosterCache();
        QImage image(60, 90, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // The buffer writes straight into png, and it must be open for writing before save() can
        // use it.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");

        // The store is replaced before the program opens, so the log-in below already runs with
        // the one in memory.
        setDefaultSecretStore(std::make_shared<MemorySecretStore>());
        QVERIFY(server.listen());
        server.setHandler([this](const Request &r) { return route(r); });
        setPanelBaseUrl(server.baseUrl());
        QVERIFY(openProgram(this));

        QVERIFY(logIn());
    }

    void moviesShowPostersPlaceholdersAndCaptions()
    {
        click(item("destination1"));
        QQuickItem *movies = item("moviesArea");
        // The QTRY_ macros run the event loop while they poll, which lets requests and animations
        // go on. A plain QVERIFY or QCOMPARE is used where the state must already hold.
        QTRY_VERIFY(movies->isVisible());
        QTRY_COMPARE(item("catalogGrid", movies)->property("count").toInt(), 3);
        QCOMPARE(item("catalogTitle", movies)->property("text").toString(), QStringLiteral("Movies"));
        QTRY_VERIFY(card(movies, 2));

        // A network poster loads and fills its area; no placeholder behind it.
        QQuickItem *poster = item("poster", card(movies, 0));
        QTRY_COMPARE(poster->property("status").toInt(), 1); // Image.Ready
        QVERIFY(poster->isVisible());
        QVERIFY(!item("imageFallback", card(movies, 0))->isVisible());
        // Decoded at tile size, not at the image's own.
        QVERIFY(poster->property("sourceSize").toSize().width() <= int(card(movies, 0)->width()) + 1);

        // A relative address is never loaded; a failed load gives the placeholder too.
        QVERIFY(item("imageFallback", card(movies, 1))->isVisible());
        // An empty source means that the item was given nothing to load, so this placeholder does
        // not depend on a failed request.
        QCOMPARE(item("poster", card(movies, 1))->property("source").toUrl(), QUrl());
        // This one has to be waited for, because the failure is known only once the answer has
        // come.
        QTRY_VERIFY(item("imageFallback", card(movies, 2))->isVisible());

        // Film 2 comes without a name, so its caption is the fallback text.
        QCOMPARE(item("caption", card(movies, 1))->property("text").toString(),
                 QStringLiteral("Bez naziva"));
        QCOMPARE(item("caption", card(movies, 0))->property("text").toString(),
                 QStringLiteral("Poster film"));
        // Chips: "Sve" and the one category.
        QVERIFY(item("chip0", movies));
        QTRY_VERIFY(item("chip1", movies));
    }

    // Clicks no destination: it works on the Movies area that the slot before it left open.
    void searchNarrowsTheGridAndHeartsToggle()
    {
        QQuickItem *movies = item("moviesArea");
        QQuickItem *search = item("catalogSearch", movies);
        QQuickItem *grid = item("catalogGrid", movies);
        search->forceActiveFocus();
        // Capitals on purpose: "BROK" has to find "Broken", so the search ignores case. It is the
        // only match among the three films.
        type("BROK");
        QTRY_COMPARE(grid->property("count").toInt(), 1);
        // Emptying the field brings all three films back, which the slots after this one count on.
        search->setProperty("text", QString());
        QTRY_COMPARE(grid->property("count").toInt(), 3);

        QQuickItem *heart = item("heart", card(movies, 0));
        // Reads the property anew on each call, so QTRY_COMPARE sees the label change while it
        // polls.
        auto label = [&] { return heart->property("label").toString(); };
        // The heart names its film.
        QCOMPARE(label(), QStringLiteral("Add Poster film to favorites"));
        click(heart);
        QTRY_COMPARE(label(), QStringLiteral("Remove Poster film from favorites"));
        // The second click puts the film back as it was, outside the favorites.
        click(heart);
        QTRY_COMPARE(label(), QStringLiteral("Add Poster film to favorites"));
    }

    void keyboardOpensASeriesAndBackReturns()
    {
        click(item("destination2"));
        QQuickItem *series = item("seriesArea");
        QTRY_VERIFY(series->isVisible());
        QQuickItem *grid = item("catalogGrid", series);
        QTRY_COMPARE(grid->property("count").toInt(), 2);

        // The find key puts the keyboard in this area's search field, not the hidden one's.
        QTest::keySequence(window, QKeySequence::Find);
        QTRY_VERIFY(item("catalogSearch", series)->hasActiveFocus());
        // Down leaves the search field for the grid, Right goes from card 0 to card 1, and Return
        // opens it. Card 1 is "Show B", so the title checked below proves that the current card
        // was opened and not simply the first.
        QTest::keyClick(window, Qt::Key_Down);
        QTRY_VERIFY(grid->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(grid->property("currentIndex").toInt(), 1);
        QTest::keyClick(window, Qt::Key_Return);

        QQuickItem *details = nullptr;
        // The assignment inside the macro is repeated at each poll, so details is set as soon as
        // the screen exists. The second pair of parentheses marks it as intended.
        QTRY_VERIFY((details = item("seriesDetailsScreen")));
        // The stack is busy while its transition runs; the clicks below need the screen at rest.
        QTRY_VERIFY(!item("navigationStack")->property("busy").toBool());
        QTRY_COMPARE(item("seriesTitle", details)->property("text").toString(),
                     QStringLiteral("Show B"));
        QTRY_VERIFY(item("season1", details));
        QCOMPARE(item("seasonHeading", item("season0", details))->property("text").toString(),
                 QStringLiteral("Season 1"));
        // Two seasons: both collapsed until opened.
        QVERIFY(!item("episodeRow", details));
        click(item("seasonHeader", item("season0", details)));
        QTRY_VERIFY(item("episodeRow", details));
        QCOMPARE(item("episodeHeading", details)->property("text").toString(), QStringLiteral("Pilot"));
        QCOMPARE(item("episodeNumber", details)->property("text").toString(),
                 QStringLiteral("Episode 1"));

        click(item("backButton", details));
        QTRY_VERIFY(!item("seriesDetailsScreen"));
        // The area stayed alive under the details screen, so the same grid pointer still serves,
        // with its place and its entries kept.
        QCOMPARE(grid->property("currentIndex").toInt(), 1);
        QCOMPARE(grid->property("count").toInt(), 2);
    }

    // A click leaves the keyboard on what was clicked: the arrows go on from the chip clicked,
    // and the card opened is the grid's keyboard place when its screen closes.
    void aClickGivesTheListTheKeys()
    {
        click(item("destination1"));
        QQuickItem *movies = item("moviesArea");
        QTRY_VERIFY(movies->isVisible());
        QVERIFY(item("destination1")->hasActiveFocus());
        QTRY_VERIFY(item("chip1", movies));
        QQuickItem *grid = item("catalogGrid", movies);
        QTRY_COMPARE(grid->property("count").toInt(), 3);

        click(item("chip1", movies));
        QTRY_COMPARE(item("chip1", movies)->property("selected").toBool(), true);
        QVERIFY(item("chip1", movies)->hasActiveFocus());
        // Left moves the keyboard from chip 1 to chip 0, and Space then selects the chip that has
        // it. That also sets the grid back to all three films for the later slots.
        QTest::keyClick(window, Qt::Key_Left);
        QTRY_VERIFY(item("chip0", movies)->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(item("chip0", movies)->property("selected").toBool(), true);
        QTRY_COMPARE(grid->property("count").toInt(), 3);

        click(item("destination2"));
        QQuickItem *series = item("seriesArea");
        QQuickItem *seriesGrid = item("catalogGrid", series);
        QTRY_COMPARE(seriesGrid->property("count").toInt(), 2);
        QTRY_VERIFY(card(series, 1));
        click(card(series, 1));
        QTRY_VERIFY(item("seriesDetailsScreen"));
        QTRY_VERIFY(!item("navigationStack")->property("busy").toBool());
        click(item("backButton", item("seriesDetailsScreen")));
        QTRY_VERIFY(!item("seriesDetailsScreen"));
        QTRY_VERIFY(seriesGrid->hasActiveFocus());
        QCOMPARE(seriesGrid->property("currentIndex").toInt(), 1);
        // The card itself has the focus: it is what a reader names.
        QCOMPARE(window->activeFocusItem(), card(series, 1));
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(seriesGrid->property("currentIndex").toInt(), 0);
    }

    // The Continue watching row keeps the keyboard on its entry when the history changes: when
    // an entry is added before it, when it moves to the front, and, when it goes, the keyboard
    // stays at its place in the row.
    void continueWatchingKeepsTheKeyboardsPlace()
    {
        PlaybackHistory *history = PlaybackHistory::instance();
        await(history->clear());
        // The row shows the latest entry first, so these three stand as 3, 2, 1. The title is the
        // key itself, which lets current() tell the entries apart.
        for (const char *key : {"movie:1", "movie:2", "movie:3"}) {
            await(history->record({key, 100, 3600, QString::fromLatin1(key), "", "mp4"}));
            QTest::qWait(5); // one after another
        }
        click(item("destination1"));
        QQuickItem *movies = item("moviesArea");
        QQuickItem *row = item("continueRow", movies);
        QTRY_COMPARE(row->property("count").toInt(), 3);
        // The view can be without a current item while it takes a change in; the empty string then
        // fails the comparison instead of reading through null.
        const auto current = [&] {
            QQuickItem *shown = row->property("currentItem").value<QQuickItem *>();
            return shown ? shown->property("title").toString() : QString();
        };
        row->setProperty("currentIndex", 0);
        row->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(current(), QStringLiteral("movie:2"));

        // The row becomes 4, 3, 2, 1, so movie:2 moves from index 1 to index 2 and the keyboard
        // must move with it.
        await(history->record({"movie:4", 100, 3600, "movie:4", "", "mp4"}));
        QTRY_COMPARE(row->property("count").toInt(), 4);
        // The view takes the change in at its next layout.
        QTRY_COMPARE(row->property("currentIndex").toInt(), 2);
        QCOMPARE(current(), QStringLiteral("movie:2"));

        // Recording a key again moves its entry instead of adding a second one: the row is now 2,
        // 4, 3, 1.
        await(history->record({"movie:2", 200, 3600, "movie:2", "", "mp4"}));
        QTRY_COMPARE(row->property("currentIndex").toInt(), 0);
        QCOMPARE(current(), QStringLiteral("movie:2"));

        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(current(), QStringLiteral("movie:4"));
        // With movie:4 gone the row is 2, 3, 1. Index 1 stays current and now holds movie:3.
        await(history->record({"movie:4", 3590, 3600, "movie:4", "", "mp4"})); // watched: it goes
        QTRY_COMPARE(row->property("count").toInt(), 3);
        QTRY_COMPARE(row->property("currentIndex").toInt(), 1);
        QVERIFY(row->hasActiveFocus());
        await(history->clear());
    }

    // A film is downloaded from its card: the strip over the poster shows how far it is; the
    // keys pause and resume it, and Delete asks before it cancels.
    void aFilmDownloadsFromItsCard()
    {
        click(item("destination1"));
        QQuickItem *movies = item("moviesArea");
        QTRY_VERIFY(movies->isVisible());
        QQuickItem *grid = item("catalogGrid", movies);
        QTRY_COMPARE(grid->property("count").toInt(), 3);
        QTRY_VERIFY(card(movies, 0));
        QQuickItem *button = item("downloadButton", card(movies, 0));
        QQuickItem *strip = item("downloadStrip", card(movies, 0));
        QVERIFY(button->isVisible());
        QVERIFY(!strip->isVisible());
        // Looks the item up in the card on each call and reads its text as it is at that moment.
        const auto text = [&](const char *name) {
            return item(name, card(movies, 0))->property("text").toString();
        };

        click(button);
        QTRY_VERIFY(strip->isVisible());
        QVERIFY(!button->isVisible());
        // Sizes count in thousands: 4000 bytes are 4 KB and 100000 are 100 KB, which makes 4 %.
        // The status text stays empty while the download runs.
        QTRY_COMPARE(text("downloadSize"), QStringLiteral("4 KB of 100 KB"));
        QCOMPARE(text("downloadPercent"), QStringLiteral("4 %"));
        QCOMPARE(text("downloadStatus"), QString());

        grid->setProperty("currentIndex", 0);
        grid->forceActiveFocus(Qt::TabFocusReason);
        // The same key pauses and resumes, and it acts on the grid's current card, so index and
        // focus are set first.
        QTest::keyClick(window, Qt::Key_D);
        QTRY_COMPARE(text("downloadStatus"), QStringLiteral("Paused"));
        QTest::keyClick(window, Qt::Key_D);
        QTRY_COMPARE(text("downloadStatus"), QString());
        QTRY_COMPARE(text("downloadSize"), QStringLiteral("4 KB of 100 KB"));

        // The safe answer has the keyboard: Space keeps the download.
        QTest::keyClick(window, Qt::Key_Delete);
        QQuickItem *keep = nullptr;
        // The dialog's button may not exist yet, so the pointer is tested before isVisible() is
        // called on it.
        QTRY_VERIFY((keep = item("keepDownloading")) && keep->isVisible());
        QTRY_VERIFY(keep->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!keep->isVisible());
        QVERIFY(strip->isVisible());
        // The keyboard has to be back on the grid, or the next Delete would not reach the card.
        QTRY_VERIFY(grid->hasActiveFocus());

        QTest::keyClick(window, Qt::Key_Delete);
        QTRY_VERIFY(item("confirmCancelDownload") && item("confirmCancelDownload")->isVisible());
        click(item("confirmCancelDownload"));
        QTRY_VERIFY(!strip->isVisible());
        QVERIFY(button->isVisible());
    }

    void cleanupTestCase()
    {
        // The engine goes first, while the secret store and the panel address are still the ones
        // the program ran with.
        delete engine;
        setDefaultSecretStore(nullptr);
        setPanelBaseUrl(QString());
        clearPosterCache();
    }
};

// A window needs a GUI application object, which this main() creates. The moc file is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCatalogView)
#include "test_catalog_view.moc"
