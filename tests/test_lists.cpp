/*
 * Checks the text search and the row model built on it, at two levels. The search tests feed names
 * to a SearchIndex and compare the row numbers it returns, folding and limits included. The model
 * tests drive a TextList: items and their index go in together through setTexts, a query or an
 * explicit set of items chooses what is shown, and the result is read back through the model's
 * data and signals. Item numbers are positions in the texts, row numbers are positions in what is
 * shown, and the two part as soon as something is filtered out.
 */
#include "ui/row_list_model.h"
#include "ui/search_index.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tavix;

namespace {

// The smallest list: its items are texts, searched by the shared index.
class TextList : public RowListModel
{
public:
    void setTexts(const QStringList &texts)
    {
        // The texts are replaced before the index is handed over: setSearchIndex renews the rows
        // and its signals make listeners read them at once, through itemData, which must find the
        // new texts by then.
        m_texts = texts;
        auto index = std::make_shared<SearchIndex>();
        // Empty texts are appended too, so that a number found by the index is also the position
        // in m_texts.
        for (const QString &text : texts)
            index->append(text);
        setSearchIndex(std::move(index));
    }
    using RowListModel::hideRows;
    using RowListModel::Renewal;
    using RowListModel::setQuery;
    using RowListModel::setRenewal;
    using RowListModel::showItemsAt;
    using RowListModel::showRows;

    // Reads through rowCount, index and data as a view does, so the mapping from row to item is
    // tested along with the texts.
    QStringList shown() const
    {
        QStringList out;
        for (int row = 0; row < rowCount(); ++row)
            out << data(index(row), Qt::DisplayRole).toString();
        return out;
    }

protected:
    // The first argument is an item number, not a row: with items 0 and 3 shown, row 1 asks for
    // item 3. It is not range-checked here, so the model may only ask for items of the current
    // texts.
    QVariant itemData(int item, int, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(m_texts[item]) : QVariant();
    }

private:
    QStringList m_texts;
};

// Searches without a limit. The numbers returned are positions in texts, because each call fills a
// new index in that order.
std::vector<int> matching(const QStringList &texts, const QString &query)
{
    SearchIndex index;
    for (const QString &text : texts)
        index.append(text);
    return index.matching(query);
}

} // namespace

// The list foundation every screen's lists stand on: the search index, and the row model's rows,
// search and loading state.
class TestLists : public QObject
{
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("query");
        QTest::addColumn<std::vector<int>>("rows");
        // The empty name in the middle holds number 2, so "ČT 1 HD" is 3 and "bbc two" is 4; an
        // index that skipped it would shift both.
        const QStringList names{"BBC One", "Sky Sports", "", "ČT 1 HD", "bbc two"};
        QTest::newRow("empty query: every row") << names << "" << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("either case") << names << "BbC" << std::vector<int>{0, 4};
        QTest::newRow("letters beyond ASCII") << names << "čt" << std::vector<int>{3};
        QTest::newRow("within the name, not at its start") << names << "ports" << std::vector<int>{1};
        // "aaaa" holds the letter four times, yet row 0 may appear once.
        QTest::newRow("a row matching twice counts once") << QStringList{"aaaa", "a"} << "a"
                                                          << std::vector<int>{0, 1};
        // Run together, the names would read "abcd" and hold "bc"; a match has to lie within one
        // name.
        QTest::newRow("never across two names") << QStringList{"ab", "cd"} << "bc"
                                                << std::vector<int>{};
        QTest::newRow("never across two names, by a line break")
            << QStringList{"ab", "cd"} << "b\nc" << std::vector<int>{};
        // This is a query of one character, not an empty one, so it must not fall under the rule
        // that shows every row.
        QTest::newRow("a NUL typed matches nothing") << QStringList{"ab", "cd"} << QString(QChar(0))
                                                     << std::vector<int>{};
        // With its spaces kept the query would miss "Sky Sports", which has none before its first
        // letter.
        QTest::newRow("spaces around the query ignored") << names << "  sky " << std::vector<int>{1};
        QTest::newRow("a blank query: every row") << names << "   " << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("longer than every name") << names << "Sky Sports Extra" << std::vector<int>{};
        QTest::newRow("an empty name") << QStringList{""} << "a" << std::vector<int>{};
        // A short query is looked for by its rarest letter ("b" here), wherever it stands.
        QTest::newRow("by the rarest letter") << QStringList{"aaab", "ba", "xb", "Ab"} << "ab"
                                              << std::vector<int>{0, 3};
    }

    void search()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, query);
        QFETCH(std::vector<int>, rows);
        // The whole vector is compared, so the order of the rows and a row listed twice count as
        // well.
        QCOMPARE(matching(texts, query), rows);
    }

    // Names are found as people type them on a keyboard without their letters, from either
    // side: the query folds as the names do.
    void searchFoldsAsPeopleType_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<std::vector<int>>("rows");
        // Row 5 is in Cyrillic, so folding has to bring both scripts to the same letters besides
        // dropping the caron.
        QTest::newRow("without the caron, composed or not, any script")
            << "sport" << std::vector<int>{0, 4, 5, 7};
        QTest::newRow("with the caron") << "Šport" << std::vector<int>{0, 4, 5, 7};
        QTest::newRow("the caron on its own, typed decomposed") << "S\u030Cport"
                                                                << std::vector<int>{0, 4, 5, 7};
        // Accented Latin letters take a shorter way than "ø"; both must meet.
        QTest::newRow("a letter without a decomposition") << "oresund" << std::vector<int>{7};
        QTest::newRow("both kinds in one query") << "Øresund Š" << std::vector<int>{7};
        // Unicode decomposes "≠" into "=" and a combining stroke; dropping that mark as if it were
        // an accent would make row 8 match here.
        QTest::newRow("a stroke is not an accent") << "a=b" << std::vector<int>{};
        QTest::newRow("the stroke kept") << "A≠B" << std::vector<int>{8};
        QTest::newRow("without the acute") << "cokolada" << std::vector<int>{1};
        QTest::newRow("upper case beyond ASCII") << "ČOKOLADA" << std::vector<int>{1};
        QTest::newRow("sharp s as two letters") << "strasse" << std::vector<int>{3};
        QTest::newRow("sharp s as typed") << "straße" << std::vector<int>{3};
        // "Đorđe" must answer to two spellings, "djordje" here and "dorde" in the next row, so one
        // folded form is not enough for it.
        QTest::newRow("đ as dj") << "djordje" << std::vector<int>{2};
        QTest::newRow("đ as d") << "dorde" << std::vector<int>{2};
        QTest::newRow("đ as typed") << "Đorđe" << std::vector<int>{2};
        QTest::newRow("đ in Cyrillic") << "Ђорђе" << std::vector<int>{2};
        QTest::newRow("dj alone") << "dj" << std::vector<int>{2, 6};
        // Row 2 has the letter in both of its spellings and is still listed once; row 7 has it at
        // the end of "Øresund".
        QTest::newRow("d alone, each name once") << "d" << std::vector<int>{1, 2, 6, 7};
        // The two spellings of a name are kept side by side; no match runs from one into the other.
        QTest::newRow("never across the two spellings") << "jedo" << std::vector<int>{};
        QTest::newRow("the mark between them typed matches nothing") << QString(QChar(1))
                                                                    << std::vector<int>{};
    }

    void searchFoldsAsPeopleType()
    {
        QFETCH(QString, query);
        QFETCH(std::vector<int>, rows);
        // The expected rows are positions in this list. Items 0 and 4 start with the same word,
        // with the caron composed in one and as a separate character in the other.
        const QStringList names{"Šport Klub", "Čokolada", "Đorđe", "Straße", "S\u030Cport Arena",
                                "Спорт 1", "Djokovic", "Øresund Šport", "a≠b"};
        QCOMPARE(matching(names, query), rows);
        // A list copied from another (favourites) keeps both spellings.
        SearchIndex index;
        for (const QString &name : names)
            index.append(name);
        SearchIndex copy;
        // What is copied is the folded form, not the name. If only one spelling came over,
        // "djordje" or "dorde" would no longer find row 2 in the copy.
        for (size_t i = 0; i < index.size(); ++i)
            copy.appendFolded(index.folded(i));
        QCOMPARE(copy.matching(query), rows);
    }

    // With a limit the scan stops at the first matches, in order, and the limit counts rows (a
    // row that matches twice counts once).
    void searchStopsAtTheLimit_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("limit");
        QTest::addColumn<std::vector<int>>("rows");
        // All five names hold an "a", and "anna" holds two. Counting matches instead of rows would
        // use up the limit of 2 on row 0 alone.
        QTest::newRow("one letter") << "a" << 2 << std::vector<int>{0, 1};
        // Rows 0, 2 and 4 match; the scan ends before it gets to the last.
        QTest::newRow("longer") << "an" << 2 << std::vector<int>{0, 2};
        QTest::newRow("fewer than the limit") << "ann" << 5 << std::vector<int>{0};
        QTest::newRow("empty query") << "" << 3 << std::vector<int>{0, 1, 2};
        // A limit of zero means no rows, not "no limit".
        QTest::newRow("none wanted") << "a" << 0 << std::vector<int>{};
    }

    void searchStopsAtTheLimit()
    {
        QFETCH(QString, query);
        QFETCH(int, limit);
        QFETCH(std::vector<int>, rows);
        SearchIndex index;
        for (const char *text : {"anna", "ba", "can", "dora", "an"})
            index.append(QString::fromLatin1(text));
        QCOMPARE(index.matching(query, size_t(limit)), rows);
    }

    void aNewIndexForgetsTheResultsOfTheOldOne()
    {
        TextList list;
        // The tester follows the model's signals and turns a breach of the item model's contract
        // into a test failure. Declared after the list, it is destroyed first.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setTexts({"alpha", "beta"});
        list.setQuery("a");
        QCOMPARE(list.shown(), (QStringList{"alpha", "beta"}));
        list.setQuery("al");
        // The same query over new items is searched again, not taken from before.
        list.setTexts({"gamma", "alps"});
        // Under the old texts "al" matched item 0. Had that result been kept, "gamma" would be
        // shown here in place of "alps", which is item 1.
        QCOMPARE(list.shown(), QStringList{"alps"});
        // Going back to the shorter query has to bring "gamma" back, which the rows for "al" do
        // not hold.
        list.setQuery("a");
        QCOMPARE(list.shown(), (QStringList{"gamma", "alps"}));
        // A query that folds to the one shown changes nothing.
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        // False tells the caller that the rows are as they were. The spy starts only now, so the
        // resets of the earlier steps are not counted.
        QVERIFY(!list.setQuery("A"));
        QCOMPARE(reset.count(), 0);
    }

    void rowsComeAndGoInOrder()
    {
        TextList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy count(&list, &RowListModel::countChanged);
        list.setTexts({"h1", "e1", "e2", "h2", "e3"});
        // The arguments are item numbers: items 0 and 3 become rows 0 and 1, and a hidden item has
        // the row -1.
        list.showRows({0, 3});
        QCOMPARE(list.rowOf(3), 1);
        QCOMPARE(list.rowOf(1), -1);
        // Items 1 and 2 go in before row 1, which pushes "h2" from row 1 to row 3.
        list.showItemsAt(1, {1, 2});
        QCOMPARE(list.shown(), (QStringList{"h1", "e1", "e2", "h2"}));
        QCOMPARE(list.rowOf(3), 3);
        list.hideRows(1, 2);
        QCOMPARE(list.shown(), (QStringList{"h1", "h2"}));
        // With "e1" and "e2" gone, "h2" is back at row 1. A row past the end or below zero gives
        // -1 instead of an item.
        QCOMPARE(list.itemIndex(1), 3);
        QCOMPARE(list.itemIndex(2), -1);
        QCOMPARE(list.itemIndex(-1), -1);
        // A lower bound: setTexts, showRows, showItemsAt and hideRows each change the number of
        // rows, and more signals than that are allowed.
        QVERIFY(count.count() >= 4);
    }

    // Rows renewed in place: the rows both have change where they stand and only the difference
    // in number comes or goes after, so a view keeps its delegates; the rows a view has heard of
    // read as the new ones whenever it reads them.
    void rowsRenewedInPlace_data()
    {
        QTest::addColumn<std::vector<int>>("before");
        QTest::addColumn<std::vector<int>>("after");
        QTest::addColumn<QStringList>("announced");
        // Four rows become two: the two that both have are announced as changed, then the surplus
        // rows 2 and 3 as removed.
        QTest::newRow("fewer") << std::vector<int>{0, 1, 2, 3} << std::vector<int>{1, 3}
                               << QStringList{"changed 0-1", "removed 2-3"};
        QTest::newRow("more") << std::vector<int>{2} << std::vector<int>{0, 2, 3}
                              << QStringList{"changed 0-0", "inserted 1-2"};
        QTest::newRow("as many") << std::vector<int>{0, 1} << std::vector<int>{2, 3}
                                 << QStringList{"changed 0-1"};
        // No row is common to both sides, so no change is announced, only the removal.
        QTest::newRow("to none") << std::vector<int>{0, 1} << std::vector<int>{}
                                 << QStringList{"removed 0-1"};
        QTest::newRow("from none") << std::vector<int>{} << std::vector<int>{1, 2}
                                   << QStringList{"inserted 0-1"};
        QTest::newRow("none to none") << std::vector<int>{} << std::vector<int>{} << QStringList{};
    }

    void rowsRenewedInPlace()
    {
        QFETCH(std::vector<int>, before);
        QFETCH(std::vector<int>, after);
        QFETCH(QStringList, announced);
        const QStringList texts{"a", "b", "c", "d"};
        TextList list;
        list.setRenewal(TextList::Renewal::InPlace);
        list.setTexts(texts);
        list.showRows(before);
        // The tester and the listeners come after the first showRows, so what is heard belongs to
        // the second one alone.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList expected;
        for (int item : after)
            expected << texts[item];

        QStringList heard;
        // Rows up to last: the rows changed so far, or every row once the number is right.
        const auto readAs = [&](int last) {
            QStringList shown;
            for (int row = 0; row <= last; ++row)
                shown << list.data(list.index(row), Qt::DisplayRole).toString();
            // A failing QCOMPARE leaves only this lambda; the failure is recorded and the test
            // runs on. With last at -1, as after "to none", both sides are empty.
            QCOMPARE(shown, expected.mid(0, last + 1));
        };
        const auto hear = [&](const char *what) {
            // The pointer is captured by value because the parameter ends when hear returns; the
            // rest are locals of the test, which outlive the call to showRows.
            return [&, what](const QModelIndex &, int first, int last) {
                heard << QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
                // Once rows have come or gone the number is right, so the whole list has to read
                // as new.
                readAs(list.rowCount() - 1);
            };
        };
        connect(&list, &QAbstractItemModel::rowsRemoved, this, hear("removed"));
        connect(&list, &QAbstractItemModel::rowsInserted, this, hear("inserted"));
        connect(&list, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    heard << QStringLiteral("changed %1-%2").arg(from.row()).arg(to.row());
                    // Only the rows up to the last one changed are checked: when rows are still to
                    // be removed, those after it are old at this moment.
                    readAs(to.row());
                });
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        list.showRows(after);
        QCOMPARE(heard, announced);
        QCOMPARE(list.shown(), expected);
        // A reset would leave the same texts on show, but a view would drop its delegates, which
        // renewing in place is there to avoid.
        QCOMPARE(reset.count(), 0);
    }

    // New items fewer than the old rows' numbers: no view reads a row through an old number.
    void rowsRenewedInPlaceOverFewerItems()
    {
        TextList list;
        list.setRenewal(TextList::Renewal::InPlace);
        list.setTexts({"alpha", "beta", "gamma", "delta", "epsilon"});
        list.setQuery("l");
        // These are items 0, 3 and 4. The texts set below have only items 0 and 1, so reading
        // through a number left from before would run past their end.
        QCOMPARE(list.shown(), (QStringList{"alpha", "delta", "epsilon"}));
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList read;
        connect(&list, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    for (int row = from.row(); row <= to.row(); ++row)
                        read << list.data(list.index(row), Qt::DisplayRole).toString();
                });
        connect(&list, &QAbstractItemModel::rowsRemoved, this, [&] { read << list.shown(); });
        list.setTexts({"lima", "oslo"});
        // Three rows become two: the first pair is read when rows 0 and 1 change, the second when
        // row 2 is removed.
        QCOMPARE(read, (QStringList{"lima", "oslo", "lima", "oslo"}));
        QCOMPARE(list.shown(), (QStringList{"lima", "oslo"}));
    }

    void loadingAndErrorAnnounceOnlyChanges()
    {
        TextList list;
        QSignalSpy loading(&list, &RowListModel::loadingChanged);
        QSignalSpy error(&list, &RowListModel::errorChanged);
        list.setLoading(true);
        list.setLoading(true);
        // The error is handed over as a function that makes the text, not as the text itself.
        const auto failed = [] { return QStringLiteral("Učitavanje nije uspjelo (404)."); };
        list.setError(failed);
        list.setError(failed);
        QCOMPARE(loading.count(), 1);
        QCOMPARE(error.count(), 1);
        QVERIFY(list.hasError());
        list.clearError();
        QVERIFY(!list.hasError());
        // Clearing an error that is set is a change too, so it adds one to the count.
        QCOMPARE(error.count(), 2);
    }
};

// Nothing here draws, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestLists)
#include "test_lists.moc"
