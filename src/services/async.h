#pragma once

#include "services/errors.h"

#include <QFuture>
#include <QPromise>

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

template <typename T = void> QFuture<T> failedFuture(const TavixError &error)
{
    QPromise<T> promise;
    QFuture<T> future = promise.future();
    promise.start();
    try {
        error.raise(); // keeps the error's own type for onFailed handlers
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
    return future;
}

} // namespace tavix
