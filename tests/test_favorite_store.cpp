/*
 * Checks how favourites are kept as an ordered list of `kind:id` texts in the preferences.
 * `toggle()` removes a key that is there or appends one that is not, and its future gives the
 * resulting set; the tests compare that with what `read()` and the raw preference show, often
 * again after a simulated later run. Each data row gets a configuration of its own from `init()`,
 * and anything stored beforehand must be written before the store is asked.
 */
#include "services/favorite_store.h"

#include "await.h"
#include "temporary_config.h"

#include <QTest>

using namespace tavix;
using namespace tavix::test;

using Sets = QList<QStringList>;

// Lets the enum travel through a test data column. It has to stand at global scope with the full
// name, outside any namespace.
Q_DECLARE_METATYPE(tavix::FavoriteKind)

class TestFavoriteStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryConfig> config;
    PreferenceStore preferences;

    // Reads past `FavoriteStore` to what is really stored. An invalid variant means that there is
    // no list at all, which differs from a stored empty one.
    QVariant storedList() const
    {
        const auto list = await(preferences.readTextList(FavoriteStore::key));
        return list ? QVariant(*list) : QVariant();
    }

private slots:
    void init() { config = std::make_unique<TemporaryConfig>(); }
    void cleanup() { config.reset(); }

    // An invalid `stored` means that nothing is written beforehand. `read` is the set expected
    // before the first toggle, and `results` needs one entry for each toggle.
    void toggle_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<Sets>("results");

        QTest::newRow("first toggle on an empty store")
            << QVariant() << QStringList{} << QStringList{"live:1"} << Sets{{"live:1"}};
        QTest::newRow("a key removed and added again goes to the end")
            << QVariant(QStringList{"live:1", "movie:2"}) << QStringList{"live:1", "movie:2"}
            << QStringList{"live:1", "live:1"} << Sets{{"movie:2"}, {"movie:2", "live:1"}};
        QTest::newRow("removing keeps the order of the others")
            << QVariant(QStringList{"a:1", "b:2", "c:3"}) << QStringList{"a:1", "b:2", "c:3"}
            << QStringList{"b:2"} << Sets{{"a:1", "c:3"}};
        // The duplicates are already gone from the first `read()`, and the toggle then stores the
        // cleaned list with the new key at its end.
        QTest::newRow("duplicates are dropped, first place kept")
            << QVariant(QStringList{"live:1", "movie:2", "live:1", "series:3", "movie:2"})
            << QStringList{"live:1", "movie:2", "series:3"} << QStringList{"live:4"}
            << Sets{{"live:1", "movie:2", "series:3", "live:4"}};
        QTest::newRow("same id, different kinds")
            << QVariant(QStringList{"live:5"}) << QStringList{"live:5"}
            << QStringList{"movie:5", "live:5"} << Sets{{"live:5", "movie:5"}, {"movie:5"}};
        // The double braces make one result that is an empty set, not a list without results, on
        // which `results.last()` would have nothing to return.
        QTest::newRow("the last key toggled off")
            << QVariant(QStringList{"live:1"}) << QStringList{"live:1"}
            << QStringList{"live:1"} << Sets{{}};
        QTest::newRow("an empty stored list")
            << QVariant(QStringList{}) << QStringList{} << QStringList{"series:null"}
            << Sets{{"series:null"}};
    }

    // Each toggle completes with the whole set, and exactly that set is stored, in a later run
    // too (without duplicates).
    void toggle()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, read);
        QFETCH(QStringList, toggles);
        QFETCH(Sets, results);

        if (stored.isValid())
            await(preferences.writeTextList(FavoriteStore::key, stored.toStringList()));
        const FavoriteStore favorites;
        QCOMPARE(await(favorites.read()), read);
        for (qsizetype i = 0; i < toggles.size(); ++i)
            QCOMPARE(await(favorites.toggle(toggles[i])), results[i]);

        config->startLaterRun();
        // After the last key is toggled off this expects a stored empty list, not a missing one.
        QCOMPARE(storedList(), QVariant(results.last()));
        QCOMPARE(await(FavoriteStore().read()), results.last());
    }

    void togglesStartedTogether_data()
    {
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<Sets>("results");

        QTest::newRow("two keys") << QStringList{"live:1", "movie:2"}
                                  << Sets{{"live:1"}, {"live:1", "movie:2"}};
        // The second toggle must see what the first one added: it then removes the key and the set
        // ends empty. Working on the same old list, both would have added it.
        QTest::newRow("double click on one key")
            << QStringList{"live:1", "live:1"} << Sets{{"live:1"}, {}};
        QTest::newRow("three keys, one twice")
            << QStringList{"live:1", "series:3", "live:1"}
            << Sets{{"live:1"}, {"live:1", "series:3"}, {"series:3"}};
    }

    // Toggles started before any has completed, from different stores (two screens): each works
    // on the list as the one before left it, and all take effect.
    void togglesStartedTogether()
    {
        QFETCH(QStringList, toggles);
        QFETCH(Sets, results);

        // Each store is a temporary that is destroyed at the end of its statement, perhaps before
        // its toggle is done. The futures must not depend on it, and the order has to hold across
        // stores, not just within one.
        QList<QFuture<FavoriteSet>> started;
        for (const QString &key : std::as_const(toggles))
            started << FavoriteStore().toggle(key);
        for (qsizetype i = 0; i < started.size(); ++i)
            QCOMPARE(await(started[i]), results[i]);
        config->startLaterRun();
        QCOMPARE(await(FavoriteStore().read()), results.last());
    }

    void storedValueNotAListOfTexts_data()
    {
        QTest::addColumn<QByteArray>("line");
        // Both rows use the notation of QSettings for typed values in an INI file. The name before
        // the equals sign has to match `FavoriteStore::key`, or the store would find nothing and
        // report an empty set instead of a failure.
        QTest::newRow("bytes") << QByteArray("tavix.favorites=@ByteArray(live:1)");
        QTest::newRow("a number")
            << QByteArray("tavix.favorites=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\0\\x5)");
    }

    // Both operations fail, and toggle leaves the stored value alone.
    void storedValueNotAListOfTexts()
    {
        QFETCH(QByteArray, line);
        config->writeRaw("[General]\n" + line + "\n");
        const FavoriteStore favorites;
        // `value_or` supplies a default failure when the call succeeded, so an unexpected success
        // ends in a failed comparison, not in reading an empty optional.
        QCOMPARE(failureOf(favorites.read()).value_or(Failure{}).kind, "store");
        QCOMPARE(failureOf(favorites.toggle("live:1")).value_or(Failure{}).kind, "store");
        config->startLaterRun();
        // Still failing in a later run shows that `toggle()` did not replace the value it could
        // not read with a new list.
        QCOMPARE(failureOf(favorites.read()).value_or(Failure{}).kind, "store");
    }

    void failedWriteReachesTheCaller()
    {
        config->makeUnreachable();
        QCOMPARE(failureOf(FavoriteStore().toggle("live:1")).value_or(Failure{}).kind, "store");
        // Reading is not an error here: it gives an empty set, so the key whose write failed does
        // not appear as a favourite.
        QCOMPARE(await(FavoriteStore().read()), FavoriteSet{});
    }

    // Favourites are their subscriber's: a second one sees none of the first one's. The list of
    // before (no subscriber) is the first subscriber's to read, joined to theirs, and then gone,
    // so the next subscriber does not get it too.
    void eachSubscriberHasTheirOwnAndTheOldListGoesToTheFirst()
    {
        await(preferences.writeTextList(FavoriteStore::key, {"live:1", "movie:2"}));
        const FavoriteStore first("aaaa"), second("bbbb");
        // `toggle()` returns the subscriber's own keys only. The old list is joined by the
        // `read()` that follows, behind the keys already there, which gives `series:3`, `live:1`,
        // `movie:2`.
        QCOMPARE(await(first.toggle("series:3")), FavoriteSet({"series:3"}));
        QCOMPARE(await(FavoriteStore("aaaa").read()), FavoriteSet({"series:3", "live:1", "movie:2"}));
        QCOMPARE(storedList(), QVariant());
        QCOMPARE(await(second.read()), FavoriteSet{});
        QCOMPARE(await(second.toggle("live:1")), FavoriteSet({"live:1"}));
        // Both subscribers now have `live:1`. Removing it for the first must leave the second's
        // list as it was, in the result and under its own `storedKey()`.
        QCOMPARE(await(first.toggle("live:1")), FavoriteSet({"series:3", "movie:2"}));
        QCOMPARE(await(second.read()), FavoriteSet({"live:1"}));
        QCOMPARE(await(preferences.readTextList(second.storedKey())), std::optional(QStringList{"live:1"}));
    }

    void key_data()
    {
        QTest::addColumn<FavoriteKind>("kind");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("expected");

        QTest::newRow("live number") << FavoriteKind::Live << QByteArray(R"({"stream_id":1234})")
                                     << "live:1234";
        // Ids are taken as they are written: the leading space and the zero stay, and `5.0` does
        // not become `5`. Tidying them would change the key, and a stored favourite would no
        // longer match its record.
        QTest::newRow("movie text id unchanged")
            << FavoriteKind::Movie << QByteArray(R"({"stream_id":" 07"})") << "movie: 07";
        QTest::newRow("movie fractional number")
            << FavoriteKind::Movie << QByteArray(R"({"stream_id":5.0})") << "movie:5.0";
        QTest::newRow("series uses series_id")
            << FavoriteKind::Series << QByteArray(R"({"stream_id":1,"series_id":77})")
            << "series:77";
        // A missing id and a null one give the same text, so all such records of one kind share a
        // key.
        QTest::newRow("missing id") << FavoriteKind::Live << QByteArray(R"({"name":"x"})")
                                    << "live:null";
        QTest::newRow("null id") << FavoriteKind::Series << QByteArray(R"({"series_id":null})")
                                 << "series:null";
    }

    void key()
    {
        QFETCH(FavoriteKind, kind);
        QFETCH(QByteArray, record);
        QFETCH(QString, expected);
        QCOMPARE(favoriteKey(kind, parseJson(record)), expected);
    }
};

QTEST_GUILESS_MAIN(TestFavoriteStore)
#include "test_favorite_store.moc"
