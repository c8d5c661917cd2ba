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
    QQmlEngine::setObjectOwnership(n, QQmlEngine::CppOwnership);
    return n;
}

QString Navigator::screenUrl(const QString &screen)
{
    // Each screen lives in its own folder named after it: "SeriesDetailsScreen" in
    // screens/series_details/.
    QString folder;
    const QStringView stem = QStringView(screen).chopped(
        screen.endsWith(QLatin1String("Screen")) ? 6 : 0);
    for (qsizetype i = 0; i < stem.size(); ++i) {
        if (stem[i].isUpper() && i > 0)
            folder += QLatin1Char('_');
        folder += stem[i].toLower();
    }
    return QStringLiteral("qrc:/qt/qml/Tavix/screens/%1/%2.qml").arg(folder, screen);
}

QFuture<void> Navigator::push(const QString &screen, const QVariantMap &properties)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const int token = m_nextToken++;
    m_waiting.insert(token, promise);
    emit pushRequested(screenUrl(screen), properties, token);
    return promise->future();
}

void Navigator::replaceTop(const QString &screen, const QVariantMap &properties)
{
    emit replaceTopRequested(screenUrl(screen), properties);
}

void Navigator::replaceAll(const QString &screen, const QVariantMap &properties)
{
    emit replaceAllRequested(screenUrl(screen), properties);
}

void Navigator::pop()
{
    emit popRequested();
}

void Navigator::screenClosed(int token)
{
    if (auto promise = m_waiting.take(token))
        promise->finish();
}

} // namespace tavix
