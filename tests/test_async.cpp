/*
 * Pins down the rules for futures: outcomes reach their handlers through the event loop, are tied
 * to the life of a context object, pass through chains, and give way to a later request. The tests
 * make futures that succeed, fail or finish on a worker, pass them to deliver or deliverLatest,
 * and look at what the handlers recorded. For chains, await and failureOf turn the resulting
 * future back into a value or a failure that can be compared.
 */
#include "await.h"
#include "core/async.h"

#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

using namespace tavix;
using namespace tavix::test;

class TestAsync : public QObject
{
    Q_OBJECT

private slots:
    // Values and failures arrive on a later turn of the event loop, failures with their kind.
    void deliverHandsOverOutcomes()
    {
        QObject context;
        QStringList got;
        deliver(readyFuture(QStringLiteral("v")), &context,
                [&](const QString &value) { got << "value " + value; });
        deliver(failedFuture<int>(FormatError(QStringLiteral("bad"))), &context,
                [&](int) { got << QStringLiteral("unexpected value"); },
                [&](const TavixError &error) {
                    // The handler receives the base type, so the cast shows that the concrete
                    // error survived the trip and was not sliced to TavixError.
                    got << (dynamic_cast<const FormatError *>(&error) ? "format " : "other ") +
                               error.message();
                });
        deliver(completeSoon([] {}), &context, [&] { got << QStringLiteral("done"); });
        // No handler may run inside the deliver call itself. The list stays empty until the next
        // line lets the event loop turn.
        QVERIFY(got.isEmpty());
        QTRY_COMPARE(got, (QStringList{"value v", "format bad", "done"}));
    }

    // A context destroyed before the outcome arrives takes its handlers with it, also when the
    // future finishes on another thread at about the same time.
    void destroyedContextDropsTheOutcome()
    {
        // Atomic, so that a handler wrongly run on a worker thread is still counted properly.
        std::atomic<int> ran = 0;
        for (int i = 0; i < 200; ++i) {
            auto *context = new QObject;
            auto work = QtConcurrent::run([i] {
                // The worker sleeps 0 to 80 microseconds and the main thread, on odd rounds, 0 to
                // 90, so the delete falls on both sides of the finish. Round 9 has 80 against 30,
                // round 5 has 0 against 75.
                QThread::usleep(i % 5 * 20);
                return i;
            });
            deliver(work, context, [&](int) { ++ran; }, [&](const TavixError &) { ++ran; });
            if (i % 2)
                QThread::usleep(i % 7 * 15);
            delete context;
        }
        // First the workers end, then the event loop runs, so a delivery still queued would show
        // up before the count is read.
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(20);
        QCOMPARE(ran.load(), 0);

        // The counterpart with a living context: without it, a deliver that calls no handler at
        // all would pass the loop above.
        QObject kept;
        bool arrived = false;
        deliver(QtConcurrent::run([] { return 1; }), &kept, [&](int) { arrived = true; });
        QTRY_VERIFY(arrived);
    }

    void chainsPassValuesAndFailures()
    {
        // The step returns a future here and a plain int further down; andThen takes both and
        // hands on the inner value, 2 + 3 = 5.
        auto sum = andThen(completeSoon([] { return 2; }),
                           [](int v) { return completeSoon([v] { return v + 3; }); });
        QCOMPARE(await(sum), 5);
        auto failed = andThen(failedFuture<int>(StoreError(QStringLiteral("locked"))),
                              [](int v) { return v; });
        QCOMPARE(failureOf(failed)->kind, QStringLiteral("store"));
        QCOMPARE(await(recover<StoreError>(failed, [](const StoreError &) { return 7; })), 7);
        // Only the named kind is turned into a value.
        auto other = recover<StoreError>(failedFuture<int>(FormatError(QStringLiteral("x"))),
                                         [](const StoreError &) { return 7; });
        QCOMPARE(failureOf(other)->kind, QStringLiteral("format"));
    }

    void failSoonFailsOnALaterTurn()
    {
        auto future = failSoon<int>(TransportError(QStringLiteral("closed")));
        // The failure is already decided, yet the caller gets an unfinished future and has time to
        // attach its handlers.
        QVERIFY(!future.isFinished());
        const auto failure = failureOf(future);
        QVERIFY(failure);
        QCOMPARE(failure->kind, QStringLiteral("transport"));
    }

    // Overlapping loads: whatever order the answers come in, only the latest request's counts.
    void latestRequestWins_data()
    {
        QTest::addColumn<bool>("latestFirst");
        QTest::addColumn<bool>("latestFails");
        QTest::newRow("earlier answer arrives last") << false << false;
        QTest::newRow("earlier answer arrives first") << true << false;
        QTest::newRow("latest fails, earlier succeeds") << false << true;
    }

    void latestRequestWins()
    {
        QFETCH(bool, latestFirst);
        QFETCH(bool, latestFails);
        QObject context;
        // Shared by both deliverLatest calls: the second call makes the first one outdated, before
        // either has an answer.
        LatestRequest latest;
        QPromise<QString> first;
        QPromise<QString> second;
        first.start();
        second.start();
        QStringList shown;
        auto show = [&](const QString &v) { shown << v; };
        auto fail = [&](const TavixError &e) { shown << "error " + e.message(); };
        deliverLatest(first.future(), &context, latest, show, fail);
        deliverLatest(second.future(), &context, latest, show, fail);
        // Finishes one request and runs the event loop briefly, so its outcome is handled before
        // the next one finishes. Without the wait both could be handled in one go and the rows
        // would not differ in order.
        auto finish = [&](QPromise<QString> &p, const QString &v, bool failing) {
            if (failing)
                failPromise(p, TransportError(v));
            else {
                p.addResult(v);
                p.finish();
            }
            QTest::qWait(10);
        };
        if (latestFirst) {
            finish(second, "second", latestFails);
            finish(first, "first", false);
        } else {
            finish(first, "first", false);
            finish(second, "second", latestFails);
        }
        // In the third row the failure of the latest request stands, although the earlier one
        // succeeded.
        QCOMPARE(shown, QStringList{latestFails ? "error second" : "second"});

        // A ticket taken and then invalidated drops its answer as well.
        QPromise<QString> third;
        third.start();
        deliverLatest(third.future(), &context, latest, show, fail);
        latest.invalidate();
        // Had the dropped answer been shown, the list would hold two entries.
        finish(third, "third", false);
        QCOMPARE(shown.size(), 1);
    }
};

// The event loop is needed but no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestAsync)
#include "test_async.moc"
