#include "await.h"
#include "live_tv_panel.h"
#include "player_opens.h"
#include "player/media_engine.h"
#include "screens/live_tv/guide_rules.h"
#include "screens/live_tv/channel_zapper.h"
#include "screens/common/player_opener.h"
#include "services/app_settings.h"
#include "services/favorite_store.h"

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
    ValueRecorder(QObject *object, const QMetaProperty &property) : m_object(object), m_property(property)
    {
        values.append(property.read(object));
        connect(object, property.notifySignal(), this,
                staticMetaObject.method(staticMetaObject.indexOfSlot("record()")));
    }

    QVariantList values;

public slots:
    void record() { values.append(m_property.read(m_object)); }

private:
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
    void init() { setUpPanel(); }
    void cleanup() { tearDownPanel(); }

    // Each property of the parts has its own notify signal, and an action announces exactly the
    // properties whose value it changed (the guide's and the lists' answers included), each
    // announcement with a new value.
    void eachActionAnnouncesWhatItChangedAlone_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("another channel") << "preview 1" << QStringList{"preview.title", "preview.selectedRow"};
        QTest::newRow("an archived channel")
            << "preview 3" << QStringList{"guide.catchupAvailable", "preview.title", "preview.selectedRow"};
        QTest::newRow("the same channel again") << "preview 0" << QStringList{"preview.selectedRow"};
        QTest::newRow("favourites")
            << "favorites" << QStringList{"browser.favoritesMode", "channels.count", "preview.hasSelection",
                                          "preview.playing", "preview.title", "preview.selectedRow"};
        QTest::newRow("a category")
            << "category" << QStringList{"channels.count", "channels.loading", "preview.hasSelection",
                                         "preview.playing", "preview.title", "preview.selectedRow"};
        QTest::newRow("a heart") << "heart" << QStringList{"browser.favoriteCount"};
        QTest::newRow("a search") << "search" << QStringList{"browser.channelQuery", "channels.count",
                                                             "preview.selectedRow"};
    }

    void eachActionAnnouncesWhatItChangedAlone()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, announced);
        auto screen = makeScreen();
        screen->preview()->previewRow(0);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);

        std::vector<std::pair<QString, std::unique_ptr<ValueRecorder>>> recorders;
        const std::pair<const char *, QObject *> parts[] = {
            {"browser", screen->browser()}, {"channels", screen->browser()->channels()},
            {"preview", screen->preview()}, {"guide", screen->guide()}};
        for (const auto &[name, part] : parts) {
            QSet<int> notifiers;
            const QMetaObject *meta = part->metaObject();
            // A list model's own properties start at the row-model base.
            const int first = qobject_cast<RowListModel *>(part)
                                  ? RowListModel::staticMetaObject.propertyOffset()
                                  : meta->propertyOffset();
            for (int i = first; i < meta->propertyCount(); ++i) {
                const QMetaProperty property = meta->property(i);
                if (property.isConstant())
                    continue;
                QVERIFY2(property.hasNotifySignal(), property.name());
                QVERIFY2(!notifiers.contains(property.notifySignalIndex()), property.name());
                notifiers.insert(property.notifySignalIndex());
                recorders.emplace_back(QStringLiteral("%1.%2").arg(QLatin1String(name), QLatin1String(property.name())),
                                       std::make_unique<ValueRecorder>(part, property));
            }
        }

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
        QTRY_VERIFY(!screen->browser()->loading());
        if (screen->preview()->hasSelection())
            QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QTRY_COMPARE(screen->browser()->favoriteCount(), action == QLatin1String("heart") ? 1 : 0);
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
        seen.sort();
        announced.sort();
        QCOMPARE(seen, announced);
    }

    void aPlayerScreenSilencesThePreviewUntilItCloses()
    {
        auto screen = makeScreen();
        PlayerOpens player(false);
        MpvPlayer *preview = screen->preview()->player();
        screen->preview()->previewRow(1);
        QCOMPARE(preview->pendingRequests(), 1); // the open, waiting for a picture

        // A film from another area opens only once the preview's stream is closed.
        int pendingAtOpen = -1;
        quint64 stopAtOpen = 0;
        QObject context;
        connect(Navigator::instance(), &Navigator::pushRequested, &context, [&] {
            pendingAtOpen = preview->pendingRequests();
            stopAtOpen = preview->confirmedStop();
        });
        const Playable film{QStringLiteral("Film"),
                            QUrl(QStringLiteral("http://127.0.0.1:1/movie/u/p/1.mp4")), false, {}, {}, {}};
        QVERIFY(PlayerOpener::instance()->open(film));
        QTRY_COMPARE(player.opened.size(), 1);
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
        QTRY_COMPARE(preview->pendingRequests(), 1);
        QCOMPARE(screen->preview()->title(), QStringLiteral("News 24"));
        QVERIFY(!PlayerOpener::instance()->isOpen());
    }

    // Autoplay off: a chosen channel shows its guide and waits; Enter, Space, a double-click or
    // the preview's play control start it, and choosing another one lets the stream go.
    void withoutAutoplayAChosenChannelWaitsToBePlayed()
    {
        Settings::instance()->setAutoplay(false);
        const auto restore = qScopeGuard([] { Settings::instance()->setAutoplay(true); });
        auto screen = makeScreen();
        LivePreview *preview = screen->preview();
        MpvPlayer *player = preview->player();
        QSignalSpy playing(preview, &LivePreview::playingChanged);

        preview->previewRow(3);
        QCOMPARE(preview->title(), QStringLiteral("News 24"));
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(player->pendingRequests(), 0); // no stream opened
        QVERIFY(!preview->playing());
        QVERIFY(!preview->videoMade());

        const int guides = requests(QStringLiteral("get_short_epg:4"));
        preview->play();
        QVERIFY(preview->playing());
        QCOMPARE(playing.size(), 1);
        QCOMPARE(player->pendingRequests(), 1); // the open
        // The guide on show stays; it is not asked for again.
        QCOMPARE(screen->guide()->listings()->rowCount(), 1);
        QTest::qWait(100);
        QCOMPARE(requests(QStringLiteral("get_short_epg:4")), guides);

        // Another channel chosen: the stream goes, the new channel waits.
        preview->previewRow(1);
        QVERIFY(!preview->playing());
        QCOMPARE(playing.size(), 2);
        QCOMPARE(player->pendingRequests(), 1); // the stop, which dropped the waiting open

        preview->playRow(1);
        QVERIFY(preview->playing());
        QCOMPARE(playing.size(), 3);
    }

    void aGuideAnswerForAnotherChannelIsDropped()
    {
        auto screen = makeScreen();
        delays.insert(QStringLiteral("get_short_epg:1"), 400);
        screen->preview()->previewRow(0);
        screen->preview()->previewRow(1);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        QCOMPARE(screen->guide()->listings()->index(0).data(GuideModel::TitleRole).toString(),
                 QStringLiteral("Vijesti 2"));
        QTRY_COMPARE(requests(QStringLiteral("get_short_epg:1")), 1);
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
        screen->guide()->setClock([] { return QDateTime(QDate(2024, 3, 8), QTime(12, 0), Qt::LocalTime); });

        screen->preview()->previewRow(4); // Arhiv, tv_archive 1
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        screen->guide()->playCatchupRow(0);
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened[0].title, QStringLiteral("Vijesti 5"));
        QCOMPARE(opened[0].live, false);
        QCOMPARE(opened[0].address.path(),
                 QStringLiteral("/timeshift/user/pass/90/2024-03-07:20-00/5.ts"));
        screen->preview()->fullScreen(); // ignored while a player is open
        QCOMPARE(opened.size(), 1);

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
        auto *zapper = qobject_cast<ChannelZapper *>(player.zappers[1].data());
        QVERIFY(zapper);
        QCOMPARE(zapper->step(1).title, QStringLiteral("Live TV"));
        QCOMPARE(zapper->step(1).address.path(), QStringLiteral("/live/user/pass/4.ts"));
        QCOMPARE(zapper->step(-4).title, QStringLiteral("Arhiv")); // wraps
        player.close();
        QTRY_COMPARE(screen->preview()->title(), QStringLiteral("Arhiv"));
        QCOMPARE(screen->preview()->selectedRow(), 4);
    }

    void catchupOfAProgrammeStillToComeDoesNothing()
    {
        auto screen = makeScreen();
        PlayerOpens player;
        screen->guide()->setClock([] { return QDateTime(QDate(2024, 3, 7), QTime(19, 55), Qt::LocalTime); });
        screen->preview()->previewRow(4);
        QTRY_COMPARE(screen->guide()->listings()->rowCount(), 1);
        screen->guide()->playCatchupRow(0);
        QTest::qWait(200);
        QCOMPARE(player.opened.size(), 0);
        QVERIFY(screen->preview()->hasSelection());
    }

    void catchupButtonsFollowTheChannelsArchive_data()
    {
        QTest::addColumn<QByteArray>("channel");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("number 1") << QByteArray(R"({"stream_id":1,"tv_archive":1})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"stream_id":1,"tv_archive":"1"})") << true;
        QTest::newRow("number 0") << QByteArray(R"({"stream_id":1,"tv_archive":0})") << false;
        QTest::newRow("text 0") << QByteArray(R"({"stream_id":1,"tv_archive":"0"})") << false;
        QTest::newRow("missing") << QByteArray(R"({"stream_id":1})") << false;
        QTest::newRow("true") << QByteArray(R"({"stream_id":1,"tv_archive":true})") << false;
    }

    void catchupButtonsFollowTheChannelsArchive()
    {
        QFETCH(QByteArray, channel);
        QFETCH(bool, buttons);
        auto screen = makeScreen();
        QVERIFY(!screen->guide()->catchupAvailable());
        screen->preview()->preview(record(channel));
        QCOMPARE(screen->guide()->catchupAvailable(), buttons);
    }
};

QTEST_MAIN(TestLiveTvPreview)
#include "test_live_tv_preview.moc"
