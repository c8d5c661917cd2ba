#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tavix {

// The navigation stack's driver. Screens ask it to push (and await the pushed screen's
// closing), replace the top screen or replace the whole stack; the StackView of TavixApp
// carries the requests out and reports back when a pushed screen has been removed.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Navigator *instance();
    static Navigator *create(QQmlEngine *, QJSEngine *);

    // Screens are named by their QML type ("LoginScreen"). The screens register their views here
    // (the navigator knows no screen's folder); asking for a name nobody registered is an error
    // written to the log, and nothing is shown or replaced.
    static void registerScreen(const QString &screen, const QUrl &view);

    QFuture<void> push(const QString &screen, const QVariantMap &properties = {});
    Q_INVOKABLE void replaceTop(const QString &screen, const QVariantMap &properties = {});
    Q_INVOKABLE void replaceAll(const QString &screen, const QVariantMap &properties = {});
    Q_INVOKABLE void pushScreen(const QString &screen, const QVariantMap &properties = {})
    {
        push(screen, properties);
    }
    Q_INVOKABLE void pop();

    // Called by the view when a pushed screen has left the stack.
    Q_INVOKABLE void screenClosed(int token);
    // The URL of a screen's QML file, or an empty text (and an error in the log) for a name
    // nobody registered.
    Q_INVOKABLE static QString screenUrl(const QString &screen);

signals:
    void pushRequested(const QString &url, const QVariantMap &properties, int token);
    void replaceTopRequested(const QString &url, const QVariantMap &properties);
    void replaceAllRequested(const QString &url, const QVariantMap &properties);
    void popRequested();

private:
    explicit Navigator(QObject *parent = nullptr) : QObject(parent) {}

    int m_nextToken = 1;
    QHash<int, std::shared_ptr<QPromise<void>>> m_waiting;
};

} // namespace tavix
