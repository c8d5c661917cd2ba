#pragma once

#include "core/errors.h"

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

// Every service operation returns a QFuture that completes with its value or fails with a
// TavixError. Callers attach continuations with a context object (then(context, …),
// onFailed(context, …)) so that a result arriving after its screen is gone is dropped.
namespace tavix {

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
    auto complete = [promise, value, failure] {
        if (failure)
            promise->setException(failure);
        else if constexpr (!std::is_void_v<T>)
            promise->addResult(std::move(**value));
        promise->finish();
    };
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, complete, Qt::QueuedConnection);
    else
        complete();
    return future;
}

// Delivers the future's outcome to onValue or onFailure (a TavixError) on context's thread, on a
// later turn of its event loop; nothing is delivered once context is gone.
template <typename T, typename OnValue, typename OnFailure>
void deliver(QFuture<T> future, QObject *context, OnValue onValue, OnFailure onFailure)
{
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, onValue = std::move(onValue), onFailure = std::move(onFailure)] {
                         watcher->deleteLater();
                         QFuture<T> done = watcher->future();
                         using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
                         std::optional<Value> value;
                         try {
                             if constexpr (std::is_void_v<T>) {
                                 done.waitForFinished();
                                 value.emplace();
                             } else if (done.resultCount() > 0) {
                                 value.emplace(done.result());
                             } else {
                                 done.waitForFinished();
                             }
                         } catch (const TavixError &error) {
                             onFailure(error);
                             return;
                         }
                         if (!value) {
                             onFailure(TavixError(QStringLiteral("The operation was cancelled.")));
                             return;
                         }
                         if constexpr (std::is_void_v<T>)
                             onValue();
                         else
                             onValue(std::move(*value));
                     });
    watcher->setFuture(future);
}

// A generation counter for loads that may overlap: only the latest started one counts.
class LatestRequest
{
public:
    using Ticket = quint64;
    Ticket start() { return ++m_generation; }
    bool isLatest(Ticket ticket) const { return ticket == m_generation; }
    // Makes every outstanding request stale.
    void invalidate() { ++m_generation; }

private:
    Ticket m_generation = 0;
};

// deliver() for a request started now that counts only while no later one has started.
template <typename T, typename OnValue, typename OnFailure>
void deliverLatest(QFuture<T> future, QObject *context, LatestRequest &latest, OnValue onValue,
                   OnFailure onFailure)
{
    const LatestRequest::Ticket ticket = latest.start();
    auto *tracker = &latest;
    if constexpr (std::is_void_v<T>) {
        deliver(future, context,
                [tracker, ticket, onValue = std::move(onValue)] {
                    if (tracker->isLatest(ticket))
                        onValue();
                },
                [tracker, ticket, onFailure = std::move(onFailure)](const TavixError &error) {
                    if (tracker->isLatest(ticket))
                        onFailure(error);
                });
    } else {
        deliver(future, context,
                [tracker, ticket, onValue = std::move(onValue)](T value) {
                    if (tracker->isLatest(ticket))
                        onValue(std::move(value));
                },
                [tracker, ticket, onFailure = std::move(onFailure)](const TavixError &error) {
                    if (tracker->isLatest(ticket))
                        onFailure(error);
                });
    }
}

} // namespace tavix
