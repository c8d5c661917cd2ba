#pragma once

#include "core/errors.h"

#include <QFuture>
#include <QTest>

#include <optional>

namespace tavix::test {

// Runs the event loop until the future finishes (or the wait runs out).
template <typename T> bool settle(const QFuture<T> &future, int timeoutMs = 15000)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

// The future's value; its failure is rethrown.
template <typename T> T await(QFuture<T> future, int timeoutMs = 15000)
{
    if (!settle(future, timeoutMs))
        throw std::runtime_error("future did not finish in time");
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        return future.result();
}

// The failure of the future as (kind, message); nothing when it succeeded.
struct Failure
{
    QString kind;
    QString message;
};

template <typename T> std::optional<Failure> failureOf(QFuture<T> future, int timeoutMs = 15000)
{
    try {
        await(future, timeoutMs);
    } catch (const XtreamApiException &e) {
        return Failure{QStringLiteral("api"), e.message()};
    } catch (const TimeoutError &e) {
        return Failure{QStringLiteral("timeout"), e.message()};
    } catch (const FormatError &e) {
        return Failure{QStringLiteral("format"), e.message()};
    } catch (const TransportError &e) {
        return Failure{QStringLiteral("transport"), e.message()};
    } catch (const StoreError &e) {
        return Failure{QStringLiteral("store"), e.message()};
    } catch (const TavixError &e) {
        return Failure{QStringLiteral("other"), e.message()};
    }
    return std::nullopt;
}

} // namespace tavix::test
