#pragma once

#include "core/errors.h"

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QThread>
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

// Hands the outcome of future to context's thread: onValue gets the value (nothing for a void
// future), onFailure the TavixError. Nothing runs when context is destroyed first. Always on a
// later turn of the event loop, even for a future that has already finished.
template <typename T, typename OnValue, typename OnFailure>
void deliver(const QFuture<T> &future, QObject *context, OnValue onValue, OnFailure onFailure)
{
    Q_ASSERT(context && context->thread() == QThread::currentThread());
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, onValue = std::move(onValue),
                      onFailure = std::move(onFailure)]() mutable {
        watcher->deleteLater();
        QFuture<T> done = watcher->future();
        std::unique_ptr<TavixError> failure;
        try {
            done.waitForFinished();
        } catch (const TavixError &error) {
            failure.reset(error.clone());
        } catch (...) {
            failure = std::make_unique<TavixError>(
                QStringLiteral("The operation failed unexpectedly."));
        }
        bool hasValue = !done.isCanceled();
        if constexpr (!std::is_void_v<T>)
            hasValue = hasValue && done.resultCount() > 0;
        if (!failure && !hasValue)
            failure = std::make_unique<TavixError>(QStringLiteral("The operation was cancelled."));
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

} // namespace tavix
