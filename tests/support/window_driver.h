#pragma once

#include "app/app.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace tavix::test {

// Drives a real window the way a user does: finds items by objectName in the visual tree
// (Repeater and ListView delegates are not QObject children of the view), clicks their
// centres and types into whatever has the focus.
class WindowDriver
{
public:
    QQuickWindow *window = nullptr;
    QQmlApplicationEngine *engine = nullptr;

    // Opens the program's own window (native services, engine, TavixApp) at a desktop size,
    // against whatever panel the test has set.
    bool openProgram(QObject *owner)
    {
        registerNativeServices();
        engine = new QQmlApplicationEngine(owner);
        if (!tavixMain(*engine))
            return false;
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().value(0));
        if (!window)
            return false;
        window->resize(1280, 800);
        return QTest::qWaitForWindowExposed(window);
    }

    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems())
            if (QQuickItem *found = find(child, name))
                return found;
        return nullptr;
    }

    QQuickItem *item(const char *name) const
    {
        return find(window->contentItem(), QLatin1String(name));
    }

    void click(QQuickItem *target) const
    {
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    // Logs in through the login form by the keyboard and waits until the shell alone is shown.
    bool logIn(const char *username = "demo", const char *password = "pw") const
    {
        if (!QTest::qWaitFor([&] { return item("usernameField") && item("usernameField")->isVisible(); }))
            return false;
        item("usernameField")->forceActiveFocus();
        type(username);
        item("passwordField")->forceActiveFocus();
        type(password);
        QTest::keyClick(window, Qt::Key_Return);
        return QTest::qWaitFor([&] { return item("shellScreen") && !item("loginScreen"); });
    }

    void type(const char *text) const
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
    }
};

} // namespace tavix::test
