#pragma once

#include "core/errors.h"

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>

#include <exception>
#include <memory>
#include <vector>
#include <optional>
#include <type_traits>
#include <variant>

// Every service operation returns a QFuture that completes with its value or fails with a
// TavixError. Services chain their steps with andThen and recover; whoever shows a result
// receives it through deliver with a context object, so that a result arriving after its screen
// is gone is dropped. QFuture::then(context, …) is not used: Qt 6.4 asserts on a destroyed
// context in debug builds and reads the context pointer from the thread that finishes the future.
namespace tavix {

template <typename T> struct IsFuture : std::false_type
{
};
template <typename T> struct IsFuture<QFuture<T>> : std::true_type
{
};
template <typename Future> struct FutureValue;
template <typename T> struct FutureValue<QFuture<T>>
{
    using type = T;
};

template <typename T> QFuture<T> readyFuture(T value)
{
    return QtFuture::makeReadyFuture(std::move(value));
}

inline QFuture<void> readyFuture()
{
    return QtFuture::makeReadyFuture();
}

// Fails a started promise with the error, keeping the error's own type for onFailed handlers.
template <typename T> void failPromise(QPromise<T> &promise, const TavixError &error)
{
    try {
        error.raise();
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

template <typename T = void> QFuture<T> failedFuture(const TavixError &error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    failPromise(promise, error);
    return future;
}

// Fails a future on a later turn of the event loop, never inside the call that made it.
template <typename T = void> QFuture<T> failSoon(const TavixError &error)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    std::shared_ptr<TavixError> held(error.clone());
    auto fail = [promise, held] { failPromise(*promise, *held); };
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, fail, Qt::QueuedConnection);
    else
        fail();
    return future;
}

// The next step of a chain: f gets the value once the future succeeds (nothing for a void
// future); a failure passes on unchanged. When f returns a future, the chain waits for it. f runs
// on whichever thread finishes the future, so it must capture copies, never an object that may
// be gone by then.
template <typename T, typename F> auto andThen(const QFuture<T> &future, F &&f)
{
    auto next = QFuture<T>(future).then(QtFuture::Launch::Sync, std::forward<F>(f));
    if constexpr (IsFuture<typename FutureValue<decltype(next)>::type>::value)
        return next.unwrap();
    else
        return next;
}

// Turns a failure of type Error into the value that f makes of it; other failures pass on.
template <typename Error, typename T, typename F> QFuture<T> recover(const QFuture<T> &future, F f)
{
    return QFuture<T>(future).onFailed([f = std::move(f)](const Error &error) { return f(error); });
}

// Hands the outcome of future to context's thread: onValue gets the value (nothing for a void
// future), onFailure the TavixError. Nothing runs when context is destroyed first. Call it on
// context's thread; the future may finish on any thread. Always on a later turn of the event
// loop, even for a future that has already finished.
template <typename T, typename OnValue, typename OnFailure>
void deliver(const QFuture<T> &future, QObject *context, OnValue onValue, OnFailure onFailure)
{
    Q_ASSERT(context && context->thread() == QThread::currentThread());
    // The watcher belongs to context, so it goes with it; Qt detaches a destroyed watcher from
    // its future under the future's own lock and drops the events already posted to it.
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, onValue = std::move(onValue),
                      onFailure = std::move(onFailure)]() mutable {
        watcher->deleteLater();
        QFuture<T> done = watcher->future();
        std::unique_ptr<TavixError> failure;
        try {
            done.waitForFinished(); // rethrows the future's failure
        } catch (const TavixError &error) {
            failure.reset(error.clone()); // keeps its kind
        } catch (...) {
            failure = std::make_unique<TavixError>(
                Errors::tr("The operation failed unexpectedly."));
        }
        bool hasValue = !done.isCanceled();
        if constexpr (!std::is_void_v<T>)
            hasValue = hasValue && done.resultCount() > 0;
        if (!failure && !hasValue)
            failure = std::make_unique<TavixError>(Errors::tr("The operation was cancelled."));
        if (failure) {
            onFailure(*failure);
            return;
        }
        if constexpr (std::is_void_v<T>)
            onValue();
        else
            onValue(done.result());
    });
    watcher->setFuture(future);
}

template <typename T, typename OnValue>
void deliver(const QFuture<T> &future, QObject *context, OnValue onValue)
{
    deliver(future, context, std::move(onValue), [](const TavixError &) {});
}

// For screens whose loads overlap: only the answer to the latest request counts. Take a ticket
// when a request starts and check it when its answer arrives (deliverLatest does both).
class LatestRequest
{
public:
    using Ticket = quint64;

    // A new request: every earlier ticket is stale from now on.
    Ticket start() { return ++m_latest; }
    bool isLatest(Ticket ticket) const { return ticket == m_latest; }
    // Makes every outstanding ticket stale, e.g. when the screen stops showing their answers.
    void invalidate() { ++m_latest; }

private:
    Ticket m_latest = 0;
};

// deliver for the latest request of latest alone: the outcome of an earlier request is dropped.
// latest must live as long as context (a member of it).
template <typename T, typename OnValue, typename OnFailure>
void deliverLatest(const QFuture<T> &future, QObject *context, LatestRequest &latest,
                   OnValue onValue, OnFailure onFailure)
{
    const LatestRequest::Ticket ticket = latest.start();
    const LatestRequest *tracker = &latest;
    deliver(
        future, context,
        [tracker, ticket, onValue = std::move(onValue)](auto &&...value) mutable {
            if (tracker->isLatest(ticket))
                onValue(std::forward<decltype(value)>(value)...);
        },
        [tracker, ticket, onFailure = std::move(onFailure)](const TavixError &error) mutable {
            if (tracker->isLatest(ticket))
                onFailure(error);
        });
}

// Holds a promise that a queued call completes. When the application goes away with the call
// still queued, Qt deletes it while holding its own event-queue lock: an unfinished promise
// going then would cancel and run its continuations, which post events and wait for that lock
// for ever. Such a promise is kept, never finished, for the rest of the process.
template <typename T> class CompletionGuard
{
public:
    explicit CompletionGuard(std::shared_ptr<QPromise<T>> promise) : m_promise(std::move(promise)) {}
    CompletionGuard(CompletionGuard &&) noexcept = default;
    CompletionGuard(const CompletionGuard &) = default;
    ~CompletionGuard()
    {
        if (m_promise && m_promise.use_count() == 1 && QCoreApplication::closingDown() &&
            !m_promise->future().isFinished()) {
            static auto *kept = new std::vector<std::shared_ptr<void>>();
            kept->push_back(std::move(m_promise));
        }
    }
    QPromise<T> *operator->() const { return m_promise.get(); }

private:
    std::shared_ptr<QPromise<T>> m_promise;
};

// Runs work at once and completes the future with its value or its TavixError on a later turn
// of the event loop. The local stores answer synchronously, but a caller must never see its
// continuation run inside the call that started it; doing the work at once keeps the effects of
// successive calls in the order they were made.
template <typename Work> auto completeSoon(Work &&work) -> QFuture<std::invoke_result_t<Work>>
{
    using T = std::invoke_result_t<Work>;
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    auto value = std::make_shared<std::optional<Value>>();
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            work();
            value->emplace();
        } else {
            value->emplace(work());
        }
    } catch (const TavixError &) {
        failure = std::current_exception();
    }

    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    auto complete = [promise = CompletionGuard<T>(promise), value, failure]() mutable {
        if (failure)
            promise->setException(failure);
        else if constexpr (!std::is_void_v<T>)
            promise->addResult(std::move(**value));
        promise->finish();
    };
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(complete), Qt::QueuedConnection);
    else
        complete();
    return future;
}

} // namespace tavix
