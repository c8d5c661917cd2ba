#include "await.h"
#include "live_tv_panel.h"
#include "player/media_engine.h"
#include "screens/live_tv/guide_rules.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

// The programmes on air in the channel rows: which guides are asked for when, and how long
// they are kept.
class TestLiveTvOnAir : public LiveTvPanel
{
    Q_OBJECT

private slots:
    void initTestCase() { MediaEngine::initialise(); }
    void init() { setUpPanel(); }
    void cleanup() { tearDownPanel(); }

    void guidesAreAskedForAFewAtATimeAndKeptUntilTheProgrammeEnds()
    {
        guideBody = twoProgrammes;
        QStringList ids;
        for (int id = 1; id <= 12; ++id) {
            ids.append(QString::number(id));
            delays.insert(QStringLiteral("get_short_epg:%1").arg(id), 200);
        }
        AreaContext context(api.get());
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue()));
        OnAirGuide guide;
        qint64 now = at(20, 30);
        guide.setClock([&] { return now; });
        guide.setContext(&context);

        guide.want(ids);
        QCOMPARE(guide.inFlight(), OnAirGuide::maxInFlight);
        QTRY_COMPARE(guide.size(), 12);
        QCOMPARE(numerically(guideRequests()), ids);
        // Never more than two at once: each asked for after an earlier one was answered.
        QCOMPARE(OnAirGuide::maxInFlight, 2);
        for (qsizetype i = OnAirGuide::maxInFlight; i < guideArrivals.size(); ++i)
            QVERIFY2(guideArrivals[i] - guideArrivals[i - OnAirGuide::maxInFlight] >= 180,
                     qPrintable(QStringLiteral("request %1").arg(i)));
        OnAirGuide::OnAir onAir = guide.onAir(QStringLiteral("3"));
        QVERIFY(onAir.now && onAir.next);
        QCOMPARE(onAir.now->title, QStringLiteral("Vijesti 3"));
        QCOMPARE(onAir.next->title, QStringLiteral("Film 3"));

        // Known and fresh: nothing is asked for again.
        guide.want(ids);
        QCOMPARE(guide.inFlight(), 0);
        // The news ended: the film is on air, and only the channels wanted now are asked again.
        now = at(21, 31);
        onAir = guide.onAir(QStringLiteral("3"));
        QVERIFY(onAir.now && !onAir.next);
        QCOMPARE(onAir.now->title, QStringLiteral("Film 3"));
        guide.want({QStringLiteral("3"), QStringLiteral("4")});
        QTRY_COMPARE(guideRequests().size(), 14);
        QCOMPARE(numerically(guideRequests().mid(12)), (QStringList{"3", "4"}));

        // Another login starts with no guides, and the answers for the last one are dropped.
        guide.want({QStringLiteral("5")});
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("other"), QStringLiteral("pass")), PanelValue()));
        QCOMPARE(guide.size(), 0);
        QTest::qWait(400);
        QCOMPARE(guide.size(), 0);
    }

    void aFailedOrEmptyGuideIsNotAskedForAgainForAWhile()
    {
        statuses.insert(QStringLiteral("get_short_epg:1"), 500);
        bodies.insert(QStringLiteral("get_short_epg:2"), R"({"epg_listings":[]})");
        bodies.insert(QStringLiteral("get_short_epg:3"), "{\"epg_listings\":[{\"title\":");
        // 4: the usual answer, long over by then.
        AreaContext context(api.get());
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue()));
        OnAirGuide guide;
        qint64 now = at(20, 0) + 86400;
        guide.setClock([&] { return now; });
        guide.setContext(&context);
        const QStringList ids{"1", "2", "3", "4"};

        guide.want(ids);
        QTRY_COMPARE(guide.size(), 4);
        for (const QString &id : ids)
            QVERIFY(!guide.onAir(id).now && !guide.onAir(id).next);
        now += OnAirGuide::unknownKeptSecs - 1;
        guide.want(ids);
        QTest::qWait(300);
        QCOMPARE(guideRequests().size(), 4);
        now += 2;
        guide.want(ids);
        QTRY_COMPARE(guideRequests().size(), 8);
    }

    void theGuidesKeptAreBoundedAndTheOnesLookedAtStay()
    {
        OnAirGuide guide;
        const PanelRecords listings = objectElements(parseJson(twoProgrammes(QStringLiteral("1"))).member("epg_listings"));
        guide.store(QStringLiteral("looked at"), listings);
        for (int id = 0; id < OnAirGuide::capacity * 2; ++id) {
            guide.store(QString::number(id), listings);
            if (id % 50 == 0)
                guide.want({QStringLiteral("looked at")});
            QVERIFY(guide.size() <= OnAirGuide::capacity);
        }
        QVERIFY(guide.find(QStringLiteral("looked at")));
        QVERIFY(!guide.find(QStringLiteral("0")));
        QVERIFY(guide.find(QString::number(OnAirGuide::capacity * 2 - 1)));
    }

    // Of an answer only keptListings listings are kept, from the first not over on, each with
    // the members that are read; what is on now and next is found among them.
    void aGuideKeepsItsListingsAroundTheOneOnAir_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<int>("firstKept");
        QTest::addColumn<int>("keptCount");
        // Half-hour listings from 10:00 on; the one from 20:30 is on air.
        QTest::newRow("a hundred, on air at the 21st") << 100 << true << 21 << 20;
        QTest::newRow("all over but the last") << 22 << true << 2 << 20;
        QTest::newRow("fewer than are kept") << 5 << true << 0 << 5;
        QTest::newRow("times that cannot be read") << 100 << false << 0 << 20;
    }

    void aGuideKeepsItsListingsAroundTheOneOnAir()
    {
        QFETCH(int, count);
        QFETCH(bool, timed);
        QFETCH(int, firstKept);
        QFETCH(int, keptCount);
        QByteArray json = "[";
        for (int i = 0; i < count; ++i) {
            const qint64 start = at(10, 0) + i * 1800;
            json += (i ? "," : "") + QByteArray("{\"id\":") + QByteArray::number(i) + ",\"title\":\"" +
                    ("P" + QByteArray::number(i)).toBase64() + "\",\"description\":\"" +
                    QByteArray(600, 'd') + "\"";
            if (timed)
                json += ",\"start_timestamp\":" + QByteArray::number(start) +
                        ",\"stop_timestamp\":" + QByteArray::number(start + 1800) + ",\"start\":\"" +
                        QDateTime::fromSecsSinceEpoch(start).toString(Qt::ISODate).toUtf8() + "\"";
            json += '}';
        }
        const PanelRecords listings = parseJson(json + "]").elements();
        OnAirGuide guide;
        guide.setClock([] { return at(20, 40); });
        guide.store(QStringLiteral("1"), listings);

        const OnAirGuide::Entry *kept = guide.find(QStringLiteral("1"));
        QVERIFY(kept);
        QCOMPARE(int(kept->listings.size()), keptCount);
        QCOMPARE(decodeGuideText(kept->listings.front().member("title")), "P" + QString::number(firstKept));
        for (const PanelRecord &listing : kept->listings) {
            QVERIFY(listing.member("id").isMissing());
            QVERIFY(listing.member("description").isMissing());
            QCOMPARE(listing.member("start").isMissing(), !timed);
        }
        QVERIFY(kept->bytes < listings.front().documentBytes() * std::size_t(keptCount) / std::size_t(count));
        const OnAirGuide::OnAir onAir = guide.onAir(QStringLiteral("1"));
        QCOMPARE(onAir.now ? onAir.now->title : QString(), timed && count > 21 ? QStringLiteral("P21") : QString());
        QCOMPARE(onAir.next ? onAir.next->title : QString(), timed && count > 22 ? QStringLiteral("P22") : QString());
    }

    // Guides of long titles pass the bound in bytes long before the one in number: the ones
    // looked at longest ago go, the latest stays.
    void theGuidesKeptAreBoundedInBytes()
    {
        OnAirGuide guide;
        QByteArray json = "{\"epg_listings\":[";
        for (int i = 0; i < OnAirGuide::keptListings; ++i)
            json += (i ? "," : "") + QByteArray("{\"title\":\"") + QByteArray(900, 't').toBase64() +
                    "\",\"start\":\"2024-03-07 20:00:00\",\"end\":\"2024-03-07 21:30:00\"}";
        const PanelRecords listings = objectElements(parseJson(json + "]}").member("epg_listings"));
        guide.store(QStringLiteral("looked at"), listings);
        for (int id = 0; id < OnAirGuide::capacity / 2; ++id) {
            guide.store(QString::number(id), listings);
            guide.want({QStringLiteral("looked at")});
            QVERIFY(guide.bytes() <= OnAirGuide::maxBytes);
        }
        QVERIFY(guide.size() < OnAirGuide::capacity / 4);
        QVERIFY(guide.find(QStringLiteral("looked at")));
        QVERIFY(!guide.find(QStringLiteral("0")));
        QVERIFY(guide.find(QString::number(OnAirGuide::capacity / 2 - 1)));
        QCOMPARE(guide.find(QStringLiteral("looked at"))->listings.size(), listings.size());
    }

    void rowsInViewAskForTheirGuidesOnceTheyStayPut()
    {
        bodies.insert(QStringLiteral("get_live_streams"), numberedChannels(300));
        guideBody = twoProgrammes;
        auto screen = makeScreen();
        qint64 now = at(20, 30);
        screen->onAir()->setClock([&] { return now; });
        ChannelModel *channels = screen->browser()->channels();
        auto ids = [](int from, int to) {
            QStringList out;
            for (int id = from; id <= to; ++id)
                out.append(QString::number(id));
            return out;
        };

        // The rows in view and half a view below them (there is nothing above).
        channels->showRowsInView(0, 9);
        QTest::qWait(ChannelModel::settleMs / 3);
        QCOMPARE(guideRequests().size(), 0);
        QTRY_COMPARE(guideRequests().size(), 15);
        QCOMPARE(numerically(guideRequests()), ids(1, 15));
        const QModelIndex first = channels->index(0);
        QTRY_COMPARE(first.data(ChannelModel::OnAirTitleRole).toString(), QStringLiteral("Vijesti 1"));
        QCOMPARE(first.data(ChannelModel::OnAirProgressRole).toDouble(), 1.0 / 3);
        QCOMPARE(first.data(ChannelModel::NextTitleRole).toString(), QStringLiteral("Film 1"));
        QCOMPARE(first.data(ChannelModel::NextStartRole).toString(), QStringLiteral("21:30"));
        // A row whose guide is not known shows nothing.
        QCOMPARE(channels->index(40).data(ChannelModel::OnAirTitleRole).toString(), QString());
        QCOMPARE(channels->index(40).data(ChannelModel::OnAirProgressRole).toDouble(), -1.0);

        // Scrolled on past rows that did not stay: only where it stopped is asked for.
        server->clearRequests();
        channels->showRowsInView(100, 109);
        QTest::qWait(ChannelModel::settleMs / 3);
        channels->showRowsInView(200, 209);
        QTRY_COMPARE(guideRequests().size(), 20);
        QCOMPARE(numerically(guideRequests()), ids(196, 215));
        // Back to the top: nothing is asked for again.
        server->clearRequests();
        channels->showRowsInView(0, 9);
        QTest::qWait(ChannelModel::settleMs * 3);
        QCOMPARE(guideRequests().size(), 0);

        // A search puts other channels in the rows in view.
        screen->browser()->setChannelQuery(QStringLiteral("Kanal 29"));
        QTRY_COMPARE(guideRequests().size(), 11);
        QCOMPARE(numerically(guideRequests()), QStringList{"29"} + ids(290, 299));
        QTRY_COMPARE(screen->onAir()->inFlight(), 0);

        // On the minute the bar moves on; once the news is over, the rows ask again.
        QSignalSpy changed(channels, &QAbstractItemModel::dataChanged);
        now = at(21, 0);
        emit screen->onAir()->minuteTurned();
        QCOMPARE(changed.size(), 11);
        QCOMPARE(channels->index(0).data(ChannelModel::OnAirProgressRole).toDouble(), 2.0 / 3);
        now = at(21, 31);
        emit screen->onAir()->minuteTurned();
        QTRY_COMPARE(guideRequests().size(), 22);
        QCOMPARE(channels->index(0).data(ChannelModel::OnAirTitleRole).toString(), QStringLiteral("Film 29"));
    }

    // Channels the whole guide knows read their rows from it and are never asked about; until
    // it is there, and for the others (no id, an empty one, one it does not have), the short
    // guides as before.
    void rowsReadTheWholeGuideWhereItKnowsTheChannel()
    {
        bodies.insert(QStringLiteral("get_live_streams"),
                      R"([{"stream_id":1,"name":"Kanal 1","epg_channel_id":"k1.ba"},)"
                      R"({"stream_id":2,"name":"Kanal 2","epg_channel_id":"k2.ba"},)"
                      R"({"stream_id":3,"name":"Bez oznake"},)"
                      R"({"stream_id":4,"name":"Nepoznat","epg_channel_id":"nowhere.ba"},)"
                      R"({"stream_id":5,"name":"Prazan","epg_channel_id":""}])");
        guideBody = twoProgrammes;
        xmltv = xmltvOf({{"k1.ba", at(20, 0), at(21, 0), QStringLiteral("Dnevnik 1")},
                         {"k1.ba", at(21, 0), at(22, 0), QStringLiteral("Serija 1")},
                         {"k2.ba", at(19, 0), at(20, 40), QStringLiteral("Utakmica 2")}});
        auto screen = makeScreen();
        qint64 now = at(20, 30);
        screen->onAir()->setClock([&] { return now; });
        ChannelModel *channels = screen->browser()->channels();
        auto title = [&](int row) { return channels->index(row).data(ChannelModel::OnAirTitleRole).toString(); };

        // No guide yet: every row asks.
        channels->showRowsInView(0, 4);
        QTRY_COMPARE(screen->onAir()->size(), 5);
        QCOMPARE(numerically(guideRequests()), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(title(0), QStringLiteral("Vijesti 1"));

        // The guide arrives: the rows read it in place, with no reset of the list.
        QSignalSpy reset(channels, &QAbstractItemModel::modelReset);
        QSignalSpy changed(channels, &QAbstractItemModel::dataChanged);
        fetchGuide(*screen->context());
        QTRY_COMPARE(title(0), QStringLiteral("Dnevnik 1"));
        QCOMPARE(reset.size(), 0);
        QVERIFY(!changed.isEmpty());
        const QModelIndex first = channels->index(0);
        QCOMPARE(first.data(ChannelModel::OnAirProgressRole).toDouble(), 0.5);
        QCOMPARE(first.data(ChannelModel::NextTitleRole).toString(), QStringLiteral("Serija 1"));
        QCOMPARE(first.data(ChannelModel::NextStartRole).toString(), QStringLiteral("21:00"));
        // Nothing after it in the guide: no next, even where the short guide had one.
        QCOMPARE(title(1), QStringLiteral("Utakmica 2"));
        QCOMPARE(channels->index(1).data(ChannelModel::NextTitleRole).toString(), QString());
        for (int row : {2, 3, 4})
            QCOMPARE(title(row), QStringLiteral("Vijesti %1").arg(row + 1));

        // Their short guides over, only the channels the guide does not know are asked again.
        server->clearRequests();
        now = at(21, 31);
        emit screen->onAir()->minuteTurned();
        QTRY_COMPARE(guideRequests().size(), 3);
        QTest::qWait(ChannelModel::settleMs * 2);
        QCOMPARE(numerically(guideRequests()), (QStringList{"3", "4", "5"}));
        QCOMPARE(title(0), QStringLiteral("Serija 1"));
        QCOMPARE(title(1), QString());

        // Rows of known channels that come into view ask nothing.
        server->clearRequests();
        screen->browser()->setChannelQuery(QStringLiteral("Kanal"));
        QTest::qWait(ChannelModel::settleMs * 3);
        QCOMPARE(guideRequests(), QStringList());

        // A guide read anew shows at once.
        xmltv = xmltvOf({{"k1.ba", at(21, 0), at(22, 0), QStringLiteral("Serija 1, nastavak")}});
        fetchGuide(*screen->context());
        QTRY_COMPARE(title(0), QStringLiteral("Serija 1, nastavak"));
    }

    // A panel that says it is busy is left alone: for as long as it asks, else for a first
    // while; the channel is asked about again after. Other failures do not hold anything up.
    void aBusyPanelIsLeftAlone_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<int>("pauseMs"); // at least; 0: none
        QTest::newRow("429, seconds") << 429 << QByteArray("2") << 2000;
        QTest::newRow("503, an HTTP date") << 503
            << QDateTime::currentDateTimeUtc().addSecs(3).toString(Qt::RFC2822Date).toLatin1() << 1000;
        QTest::newRow("503, no word") << 503 << QByteArray() << int(OnAirGuide::firstBackOffSecs * 1000);
        QTest::newRow("429, a word that is no time") << 429 << QByteArray("soon")
            << int(OnAirGuide::firstBackOffSecs * 1000);
        QTest::newRow("500 is no busy panel") << 500 << QByteArray("30") << 0;
    }

    void aBusyPanelIsLeftAlone()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, retryAfter);
        QFETCH(int, pauseMs);
        guideBody = twoProgrammes;
        statuses.insert(QStringLiteral("get_short_epg:1"), status);
        if (!retryAfter.isEmpty())
            this->retryAfter.insert(QStringLiteral("get_short_epg:1"), retryAfter);
        AreaContext context(api.get());
        context.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue()));
        OnAirGuide guide;
        guide.setClock([] { return at(20, 30); });
        guide.setContext(&context);

        guide.want(QStringList{"1", "2", "3", "4"});
        if (pauseMs == 0) {
            QTRY_COMPARE(guide.size(), 4);
            QVERIFY(!guide.backingOff());
            QCOMPARE(guideRequests().size(), 4);
            return;
        }
        QTRY_VERIFY(guide.backingOff());
        QElapsedTimer paused;
        paused.start();
        // The one sent beside it is kept; nothing more is asked meanwhile.
        QTRY_COMPARE(guide.size(), 1);
        statuses.remove(QStringLiteral("get_short_epg:1"));
        QTest::qWait(std::min(pauseMs - 300, 1500));
        QCOMPARE(guideRequests().size(), 2);
        QVERIFY(guide.backingOff());
        QTRY_VERIFY_WITH_TIMEOUT(guide.size() == 4, pauseMs + 3000);
        QVERIFY2(paused.elapsed() >= pauseMs - 1000 && paused.elapsed() < pauseMs + 2500,
                 qPrintable(QString::number(paused.elapsed())));
        QVERIFY(!guide.backingOff());
        QCOMPARE(numerically(guideRequests()), (QStringList{"1", "1", "2", "3", "4"}));
        QVERIFY(guide.onAir(QStringLiteral("1")).now);
    }

    void thePreviewsGuideShowsWhatTheRowsKnowAndMarksWhatIsOnAir()
    {
        guideBody = twoProgrammes;
        auto screen = makeScreen();
        qint64 now = at(21, 0);
        screen->onAir()->setClock([&] { return now; });
        screen->browser()->channels()->showRowsInView(0, 4);
        QTRY_COMPARE(screen->onAir()->size(), 5);

        GuideModel *listings = screen->guide()->listings();
        delays.insert(QStringLiteral("get_short_epg:2"), 300);
        screen->preview()->previewRow(1);
        QCOMPARE(listings->rowCount(), 2);
        QCOMPARE(listings->onAirRow(), 0);
        QVERIFY(listings->index(0).data(GuideModel::OnAirRole).toBool());
        // Its own request goes as before.
        QTRY_COMPARE(requests(QStringLiteral("get_short_epg:2")), 2);

        QSignalSpy moved(listings, &GuideModel::onAirRowChanged);
        now = at(21, 45);
        emit screen->onAir()->minuteTurned();
        QCOMPARE(moved.size(), 1);
        QCOMPARE(listings->onAirRow(), 1);
        QVERIFY(!listings->index(0).data(GuideModel::OnAirRole).toBool());
        QVERIFY(listings->index(1).data(GuideModel::OnAirRole).toBool());
        now = at(23, 30);
        emit screen->onAir()->minuteTurned();
        QCOMPARE(listings->onAirRow(), -1);
    }
};

QTEST_MAIN(TestLiveTvOnAir)
#include "test_live_tv_on_air.moc"
