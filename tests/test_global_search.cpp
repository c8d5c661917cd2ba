#include "player_opens.h"
#include "temporary_config.h"
#include "screens/catalog/catalog_models.h"
#include "screens/live_tv/live_tv_lists.h"
#include "screens/shell/global_search.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

namespace {

PanelRecords records(const QByteArray &json)
{
    return parseJson(json).elements();
}

LoadedList channels(const QByteArray &json)
{
    const ChannelListPtr list = ChannelList::make(records(json));
    return {{list, &list->records}, {list, &list->names}};
}

LoadedList catalogue(const QByteArray &json)
{
    const CatalogItemsPtr items = indexCatalogItems(records(json));
    return {{items, &items->records}, items->index};
}

const QByteArray channelsJson =
    R"([{"stream_id":1,"name":"Čokolada TV"},{"stream_id":2,"name":"Sport Klub 1"},)"
    R"({"stream_id":3},{"stream_id":4,"name":"Sport Klub 2"},{"stream_id":5,"name":"Kino Sport"}])";
// A film without a name goes by its title; one with neither has no text to match.
const QByteArray filmsJson =
    R"([{"stream_id":10,"name":"Sportski dan"},{"stream_id":11,"title":"Kino Tuzla"},)"
    R"({"stream_id":12},{"stream_id":13,"name":"<b>Tv</b> film"}])";
const QByteArray seriesJson = R"([{"series_id":20,"name":"Kino klub"},{"series_id":21,"name":"Čuvari"}])";

// Each result as "kind:name", in order.
QStringList shown(const GlobalSearch &search)
{
    QStringList out;
    const SearchResultModel *model = const_cast<GlobalSearch &>(search).results();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        // The first row of each kind heads its group: marked with a "*".
        out.append(QStringLiteral("%1%2:%3")
                       .arg(index.data(SearchResultModel::FirstOfKindRole).toBool() ? "*" : "")
                       .arg(index.data(SearchResultModel::KindRole).toInt())
                       .arg(index.data(SearchResultModel::NameRole).toString()));
    }
    return out;
}

// Seconds since the epoch of a local time on 2024-03-07 (a Thursday), days later.
qint64 at(int hour, int minute, int days = 0)
{
    return QDateTime(QDate(2024, 3, 7).addDays(days), QTime(hour, minute), Qt::LocalTime).toSecsSinceEpoch();
}

// Live channels with their guide ids; Sport Klub 1 keeps an archive.
const QByteArray guidedChannelsJson =
    R"([{"stream_id":1,"name":"Čokolada TV","epg_channel_id":"cok.ba"},)"
    R"({"stream_id":2,"name":"Sport Klub 1","epg_channel_id":"sk1.ba","tv_archive":1},)"
    R"({"stream_id":3,"name":"Kino Sport","epg_channel_id":"kino.ba","tv_archive":0}])";

// The context's whole guide, as if kept from an earlier login: opened, not fetched.
void keepGuide(AreaContext &context, const QList<std::tuple<const char *, qint64, qint64, const char *>> &programmes)
{
    ProgrammeGuideBuilder builder;
    for (const auto &[channel, start, stop, title] : programmes)
        builder.addProgramme(builder.channel(channel), start, stop, title, {});
    const ProgrammeGuidePtr guide = builder.build(QDateTime::currentSecsSinceEpoch());
    const QString path = context.guide()->keptFilePath(context.session()->credentials());
    QDir().mkpath(QFileInfo(path).path());
    QString error;
    QVERIFY2(guide->save(path, &error), qPrintable(error));
    context.guide()->start(context.session());
    QTRY_VERIFY(context.guide()->hasGuide());
}

// The programme rows, by caption, in order.
QStringList programmeRows(GlobalSearch &search)
{
    QStringList out;
    const SearchResultModel *model = search.results();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row).data(SearchResultModel::ProgrammeRole).toBool())
            out.append(model->index(row).data(SearchResultModel::NameRole).toString());
    return out;
}

} // namespace

// The one search: its results over the areas' loaded lists, and what choosing one asks for.
class TestGlobalSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<AreaContext> context;

private slots:
    void init()
    {
        context = std::make_unique<AreaContext>(nullptr);
        context->setLoaded(FavoriteKind::Live, channels(channelsJson));
        context->setLoaded(FavoriteKind::Movie, catalogue(filmsJson));
        context->setLoaded(FavoriteKind::Series, catalogue(seriesJson));
    }

    void resultsAreGroupedByKind_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("every kind, channels first") << "kino"
            << QStringList{"*0:Kino Sport", "*1:Kino Tuzla", "*2:Kino klub"};
        QTest::newRow("folded both sides") << "SPORT"
            << QStringList{"*0:Sport Klub 1", "0:Sport Klub 2", "0:Kino Sport", "*1:Sportski dan"};
        QTest::newRow("letters beyond ASCII") << "čo" << QStringList{"*0:Čokolada TV"};
        QTest::newRow("one kind alone") << "čuv" << QStringList{"*2:Čuvari"};
        QTest::newRow("inside a word, across a space") << "t kl" << QStringList{"*0:Sport Klub 1", "0:Sport Klub 2"};
        QTest::newRow("markup is only text") << "<b>tv" << QStringList{"*1:<b>Tv</b> film"};
        QTest::newRow("no match") << "xyz" << QStringList{};
        QTest::newRow("empty finds nothing") << "" << QStringList{};
        QTest::newRow("blank finds nothing") << "   " << QStringList{};
        // A match may not run from one name into the next.
        QTest::newRow("across two names") << "tvsport" << QStringList{};
        QTest::newRow("spaces around ignored") << "  sport klub 2 " << QStringList{"*0:Sport Klub 2"};
        QTest::newRow("typed without the carons") << "cuvari" << QStringList{"*2:Čuvari"};
    }

    void resultsAreGroupedByKind()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, results);
        GlobalSearch search;
        search.setContext(context.get());
        search.setQuery(query);
        QCOMPARE(shown(search), results);
        QVERIFY(!search.empty());
    }

    // However many match, each kind shows its first few, so a keystroke stays cheap to show.
    void eachKindShowsItsFirstFew()
    {
        QByteArray many = "[";
        for (int i = 0; i < 50; ++i)
            many += (i ? "," : "") + QStringLiteral(R"({"stream_id":%1,"name":"Kanal %1"})").arg(i).toUtf8();
        context->setLoaded(FavoriteKind::Live, channels(many + "]"));
        GlobalSearch search;
        search.setContext(context.get());
        search.setQuery(QStringLiteral("kan"));
        QStringList first;
        for (size_t i = 0; i < GlobalSearch::rowsPerKind; ++i)
            first.append(QStringLiteral("%1:Kanal %2").arg(i == 0 ? "*0" : "0").arg(i));
        QCOMPARE(shown(search), first);
        // The kinds after it still show.
        search.setQuery(QStringLiteral("k"));
        QCOMPARE(shown(search).filter(QRegularExpression("^\\*?0:")).size(), int(GlobalSearch::rowsPerKind));
        QVERIFY(shown(search).contains("*1:Sportski dan"));
        QVERIFY(shown(search).contains("*2:Kino klub"));
    }

    // A list loaded while the search is open shows at once; before any load the search says so.
    void followsTheListsAsTheyLoad()
    {
        AreaContext fresh(nullptr);
        GlobalSearch search;
        QSignalSpy emptied(&search, &GlobalSearch::emptyChanged);
        search.setContext(&fresh);
        search.setQuery(QStringLiteral("kino"));
        QVERIFY(search.empty());
        QCOMPARE(shown(search), QStringList());
        fresh.setLoaded(FavoriteKind::Series, catalogue(seriesJson));
        QVERIFY(!search.empty());
        QCOMPARE(emptied.count(), 1);
        QCOMPARE(shown(search), QStringList{"*2:Kino klub"});
        // Loaded again with other items, the rows follow the new list.
        fresh.setLoaded(FavoriteKind::Series, catalogue(R"([{"series_id":30,"name":"Kino 2"}])"));
        QCOMPARE(shown(search), QStringList{"*2:Kino 2"});
    }

    // Programmes are found by their title, folded as names are, after the channels: on air,
    // then to come, then over on a channel with an archive. Programmes of channels not in the
    // live list, and past ones without an archive, are not offered.
    void findsProgrammesByTitle_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("programmes");
        const QString friday = QLocale().dayName(5, QLocale::ShortFormat);
        QTest::newRow("folded, on air first") << "sport" << QStringList{
            "Šport uživo — Sport Klub 1, 20:00–21:00", "Sportski film — Kino Sport, 22:00–23:30"};
        QTest::newRow("to come, soonest first, then the archive") << "VIJESTI" << QStringList{
            "Vijesti — Sport Klub 1, 21:00–22:00",
            QStringLiteral("Vijesti — Sport Klub 1, %1 21:00–22:00").arg(friday),
            "Vijesti — Sport Klub 1, 18:00–19:00"};
        QTest::newRow("inside a title, beyond ASCII") << "uživ"
            << QStringList{"Šport uživo — Sport Klub 1, 20:00–21:00"};
        QTest::newRow("typed without the carons") << "kuhanje cevapa"
            << QStringList{"Kuhanje ćevapa — Čokolada TV, 20:00–21:00"};
        QTest::newRow("not across two titles") << "uživovijesti" << QStringList{};
        QTest::newRow("blank") << "  " << QStringList{};
    }

    void findsProgrammesByTitle()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, programmes);
        TemporaryConfig config;
        config.coverDesktopFolders();
        AreaContext guided(nullptr);
        guided.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue()));
        guided.setLoaded(FavoriteKind::Live, channels(guidedChannelsJson));
        keepGuide(guided, {{"sk1.ba", at(18, 0), at(19, 0), "Vijesti"},
                           {"sk1.ba", at(20, 0), at(21, 0), "Šport uživo"},
                           {"sk1.ba", at(21, 0), at(22, 0), "Vijesti"},
                           {"sk1.ba", at(21, 0, 1), at(22, 0, 1), "Vijesti"},
                           {"kino.ba", at(19, 0), at(20, 0), "Vijesti"},
                           {"kino.ba", at(22, 0), at(23, 30), "Sportski film"},
                           {"cok.ba", at(20, 0), at(21, 0), "Kuhanje ćevapa"},
                           {"other.ba", at(20, 0), at(21, 0), "Vijesti"}});
        GlobalSearch search;
        search.setClock([] { return at(20, 30); });
        search.setContext(&guided);
        QTRY_VERIFY(search.programmeTitles());
        // Each title once, however many programmes carry it.
        QCOMPARE(search.programmeTitles()->titles().size(), size_t(4));
        search.setQuery(query);
        QCOMPARE(programmeRows(search), programmes);
        if (programmes.isEmpty())
            return;
        // A group of its own, after the channels.
        const QStringList all = shown(search);
        const qsizetype first = all.indexOf(QRegularExpression("^\\*0:" + QRegularExpression::escape(programmes.first())));
        QVERIFY2(first >= 0, qPrintable(all.join(u'|')));
        for (qsizetype i = 0; i < first; ++i)
            QVERIFY(!all[i].contains(u'—'));
    }

    // A programme on air or to come opens its channel in Live TV; one over plays from the
    // archive, as the preview's guide plays it.
    void openingAProgramme_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("catchup"); // the archive's address, or "" for the channel
        QTest::newRow("on air") << "uživo" << "";
        QTest::newRow("to come") << "film" << "";
        QTest::newRow("over, archived") << "jutro" << "/timeshift/user/pass/60/2024-03-07:18-00/2.ts";
    }

    void openingAProgramme()
    {
        QFETCH(QString, query);
        QFETCH(QString, catchup);
        TemporaryConfig config;
        config.coverDesktopFolders();
        AreaContext guided(nullptr);
        guided.setSession(std::make_shared<const TavixSession>(
            TavixCredentials(QStringLiteral("user"), QStringLiteral("pass")), PanelValue()));
        guided.setLoaded(FavoriteKind::Live, channels(guidedChannelsJson));
        keepGuide(guided, {{"sk1.ba", at(18, 0), at(19, 0), "Jutro"},
                           {"sk1.ba", at(20, 0), at(21, 0), "Šport uživo"},
                           {"kino.ba", at(22, 0), at(23, 30), "Sportski film"}});
        GlobalSearch search;
        search.setClock([] { return at(20, 30); });
        search.setContext(&guided);
        QTRY_VERIFY(search.programmeTitles());
        search.setQuery(query);
        QCOMPARE(programmeRows(search).size(), 1);
        const int row = search.results()->rowCount() - 1;
        PlayerOpens player;
        QSignalSpy asked(&guided, &AreaContext::openAsked);
        QVERIFY(search.openRow(row));
        if (catchup.isEmpty()) {
            QCOMPARE(asked.count(), 1);
            QCOMPARE(asked[0][1].value<PanelRecord>().member("stream_id").textForm(),
                     query == "film" ? QStringLiteral("3") : QStringLiteral("2"));
            QCOMPARE(player.opened.size(), 0);
        } else {
            QCOMPARE(asked.count(), 0);
            QTRY_COMPARE(player.opened.size(), 1);
            QCOMPARE(player.opened[0].title, QStringLiteral("Jutro"));
            QCOMPARE(player.opened[0].address.path(), catchup);
        }
    }

    // Choosing a result asks its area to open that very item; a row that is not there asks nothing.
    void openingAsksTheAreaOfItsKind_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::newRow("channel") << "kino" << 0 << int(FavoriteKind::Live) << "5";
        QTest::newRow("film") << "kino" << 1 << int(FavoriteKind::Movie) << "11";
        QTest::newRow("series") << "kino" << 2 << int(FavoriteKind::Series) << "20";
        QTest::newRow("past the end") << "kino" << 3 << -1 << "";
        QTest::newRow("before the start") << "kino" << -1 << -1 << "";
    }

    void openingAsksTheAreaOfItsKind()
    {
        QFETCH(QString, query);
        QFETCH(int, row);
        QFETCH(int, kind);
        QFETCH(QString, id);
        GlobalSearch search;
        search.setContext(context.get());
        search.setQuery(query);
        QSignalSpy asked(context.get(), &AreaContext::openAsked);
        QCOMPARE(search.openRow(row), kind >= 0);
        if (kind < 0) {
            QCOMPARE(asked.count(), 0);
            return;
        }
        QCOMPARE(asked.count(), 1);
        QCOMPARE(int(asked[0][0].value<FavoriteKind>()), kind);
        const PanelRecord item = asked[0][1].value<PanelRecord>();
        QCOMPARE(item.member(kind == int(FavoriteKind::Series) ? "series_id" : "stream_id").textForm(), id);
    }
};

QTEST_MAIN(TestGlobalSearch)
#include "test_global_search.moc"
