/*
 * Passes a future's outcome to callbacks on the context's thread, with thrown errors, cancellation
 * and a missing value all going to the failure callback. deliverLatest() adds a ticket, so an
 * answer counts only while no newer request has started or invalidated it.
 */
#pragma once

// Stand-in for the continuation helpers that core/async.h is gaining (deliver, LatestRequest,
// deliverLatest), with the same names and behaviour; removed once they are there.
#include "core/async.h"

#include <QFutureWatcher>
#include <QThread>

#include <memory>

namespace tavix {

template <typename T, typename OnValue, typename OnFailure>
void deliver(const QFuture<T> &future, QObject *context, OnValue onValue, OnFailure onFailure)
{
    Q_ASSERT(context && context->thread() == QThread::currentThread());
    // As a child of context the watcher dies with it, and the callbacks are then never called.
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, onValue = std::move(onValue),
                      onFailure = std::move(onFailure)]() mutable {
        watcher->deleteLater();
        QFuture<T> done = watcher->future();
        // The error is cloned to outlive its catch block, so the callbacks run outside the try and
        // their own exceptions are not taken for the future's.
        std::unique_ptr<TavixError> failure;
        try {
            done.waitForFinished();
        } catch (const TavixError &error) {
            failure.reset(error.clone());
        } catch (...) {
            failure = std::make_unique<TavixError>(
                QStringLiteral("The operation failed unexpectedly."));
        }
        // A cancelled future can finish without throwing, and result() must not be called when
        // there is none.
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
    // Set after connecting, so a future that has already finished is still reported.
    watcher->setFuture(future);
}

class LatestRequest
{
public:
    using Ticket = quint64;

    Ticket start() { return ++m_latest; }
    bool isLatest(Ticket ticket) const { return ticket == m_latest; }
    void invalidate() { ++m_latest; }

private:
    Ticket m_latest = 0;
};

template <typename T, typename OnValue, typename OnFailure>
void deliverLatest(const QFuture<T> &future, QObject *context, LatestRequest &latest,
                   OnValue onValue, OnFailure onFailure)
{
    const LatestRequest::Ticket ticket = latest.start();
    // Held by address, so the tracker must live as long as context; a member of the context object
    // does.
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

} // namespace tavix
