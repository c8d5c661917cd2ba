/*
 * Turns requests for named screens into signals carrying the URL of a registered view, and lets
 * the caller of push() wait for that screen to close. push() stores a promise under a fresh token
 * and sends the token along; screenClosed() with the same token finishes it. Screens must be
 * registered before they are asked for.
 */
#include "ui/navigator.h"

#include <QQmlEngine>

namespace tavix {

Navigator *Navigator::instance()
{
    static Navigator *navigator = new Navigator();
    return navigator;
}

Navigator *Navigator::create(QQmlEngine *, QJSEngine *)
{
    Navigator *n = instance();
    // Without this the QML engine could delete the instance that C++ code shares.
    QQmlEngine::setObjectOwnership(n, QQmlEngine::CppOwnership);
    return n;
}

namespace {

QHash<QString, QString> &screenViews()
{
    static QHash<QString, QString> views;
    return views;
}

} // namespace

void Navigator::registerScreen(const QString &screen, const QUrl &view)
{
    screenViews().insert(screen, view.toString());
}

QString Navigator::screenUrl(const QString &screen)
{
    const QString url = screenViews().value(screen);
    if (url.isEmpty())
        qCritical("Navigator: no screen is registered as \"%s\"", qUtf8Printable(screen));
    return url;
}

QFuture<void> Navigator::push(const QString &screen, const QVariantMap &properties)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QString url = screenUrl(screen);
    if (url.isEmpty()) {
        // Nothing was pushed, so nothing will close: whoever awaits it goes on at once.
        promise->finish();
        return promise->future();
    }
    const int token = m_nextToken++;
    // Stored before the signal: a directly connected receiver may call screenClosed() during the
    // emit.
    m_waiting.insert(token, promise);
    emit pushRequested(url, properties, token);
    return promise->future();
}

void Navigator::replaceTop(const QString &screen, const QVariantMap &properties)
{
    if (const QString url = screenUrl(screen); !url.isEmpty())
        emit replaceTopRequested(url, properties);
}

void Navigator::replaceAll(const QString &screen, const QVariantMap &properties)
{
    if (const QString url = screenUrl(screen); !url.isEmpty())
        emit replaceAllRequested(url, properties);
}

void Navigator::pop()
{
    emit popRequested();
}

void Navigator::screenClosed(int token)
{
    // An unknown or already closed token yields a null pointer and is ignored.
    if (auto promise = m_waiting.take(token))
        promise->finish();
}

} // namespace tavix
