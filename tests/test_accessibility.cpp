#include "app/app.h"
#include "core/tavix_credentials.h"
#include "demo_fixture.h"
#include "memory_secret_store.h"
#include "temporary_config.h"
#include "window_driver.h"
#include "screens/common/player_opener.h"
#include "screens/player/player_screen.h"
#include "services/parental_lock.h"
#include "services/app_settings.h"
#include "services/secret_store.h"
#include "ui/navigator.h"

#include <QAccessible>
#include <QDBusInterface>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>

using namespace tavix;
using namespace tavix::test;

// Every screen as a screen reader meets it: each control that a person can operate has a
// role and a name that says what it does, and the keyboard reaches the controls in order.
// New screens are walked here too.
class TestAccessibility : public QObject, WindowDriver
{
    Q_OBJECT

    TemporaryConfig config;
    // Started in initTestCase and kept as a member, so it is still there when cleanupTestCase
    // deletes the engine.
    DemoPanel panel;

    // Decides which nodes walk holds to having a name. A role missing from this list is passed
    // over silently, so a new kind of control has to be added here before the tests can notice
    // that it is unnamed.
    static bool operable(QAccessible::Role role)
    {
        switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::ComboBox:
        case QAccessible::ListItem:
        case QAccessible::MenuItem:
        case QAccessible::PageTab:
        case QAccessible::Link:
            return true;
        default:
            return false;
        }
    }

    // A name a person can understand: not empty and not an icon font's private-use glyph.
    static bool meaningful(const QString &name)
    {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            return false;
        // One letter or digit is enough: "Favorites, 0" passes, while a lone "…" or a glyph from
        // U+E000 to U+F8FF does not. Each QChar is a single UTF-16 unit, so a letter written as a
        // surrogate pair does not count.
        return std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) {
            return c.isLetterOrNumber() && !(c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF);
        });
    }

    // Builds the text that a failed check prints for an unnamed control. An accessible node need
    // not have a QObject behind it; the object name and class are then left empty and the numeric
    // role is the only clue.
    static QString describe(QAccessibleInterface *node)
    {
        QObject *object = node->object();
        return QStringLiteral("%1 (role %2, class %3)")
            .arg(object ? object->objectName() : QString(), QString::number(int(node->role())),
                 object ? QString::fromLatin1(object->metaObject()->className()) : QString());
    }

    // The visible operable controls of the window, with those that have no usable name.
    struct Walk
    {
        // Names as the tree gives them, untrimmed and in the order walk meets them. The tests look
        // for whole entries, so "Pilot, Episode " matches only with its trailing space.
        QStringList names;
        QStringList unnamed;
    };

    // Goes through the tree depth first, adding to out, so one Walk can be filled from the whole
    // window or from a single list. The depth limit ends the recursion if the tree nests without
    // end; nodes deeper than 200 are left out without a failure.
    static void walk(QAccessibleInterface *node, Walk &out, int depth = 0)
    {
        if (!node || depth > 200)
            return;
        if (!node->state().invisible && operable(node->role())) {
            const QString name = node->text(QAccessible::Name);
            if (meaningful(name))
                out.names.append(name);
            else
                out.unnamed.append(describe(node));
        }
        // Outside the condition above on purpose: a pane or other node that is not operable still
        // has its children visited, and so has an operable one, such as a list row that holds a
        // heart button.
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), out, depth + 1);
    }

    // Whether a shown node of this role and name is in the tree below node.
    static bool hasNode(QAccessibleInterface *node, QAccessible::Role role, const QString &name,
                        int depth = 0)
    {
        if (!node || depth > 200 || node->state().invisible)
            return false;
        if (node->role() == role && node->text(QAccessible::Name) == name)
            return true;
        for (int i = 0; i < node->childCount(); ++i)
            if (hasNode(node->child(i), role, name, depth + 1))
                return true;
        return false;
    }

    // Takes a snapshot of the window as it is now. After a menu opens or a screen changes, the
    // tests call it again instead of reusing the earlier result.
    Walk walkWindow() const
    {
        Walk out;
        walk(QAccessible::queryAccessibleInterface(window), out);
        return out;
    }




    // Gives an empty string both when nothing has the focus and when the focused item has no
    // objectName, so the two look alike in a tab order.
    QString focusedName() const
    {
        QQuickItem *focused = window->activeFocusItem();
        return focused ? focused->objectName() : QString();
    }

    // The objectNames that Tab visits from the current focus (first), until it comes round.
    QStringList tabOrder(int limit = 40)
    {
        // The starting item is recorded before the first key press, so callers put the focus where
        // the order should begin.
        QStringList order{focusedName()};
        for (int i = 0; i < limit; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            const QString name = focusedName();
            // The round is recognised by name, not by item, so the starting control needs an
            // objectName that no other Tab stop shares. When it closes, the real focus is back on
            // that name, which some tests use straight afterwards. Otherwise the loop ends after
            // limit presses, with limit + 1 names in the list.
            if (!order.isEmpty() && name == order.first())
                break;
            order.append(name);
        }
        return order;
    }

    // Checks for a subsequence, so extra stops between the expected ones are allowed. With
    // expected {a, b}, the order {a, x, b} moves at from 0 to 1 to 2 and passes; {b, a} only gets
    // it to 1 and fails.
    static bool inOrder(const QStringList &order, const QStringList &expected)
    {
        qsizetype at = 0;
        for (const QString &name : order)
            if (at < expected.size() && name == expected[at])
                ++at;
        return at == expected.size();
    }

    // The shown node of this role and name below node, or null.
    static QAccessibleInterface *nodeOf(QAccessibleInterface *node, QAccessible::Role role,
                                        const QString &name, int depth = 0)
    {
        if (!node || depth > 200 || node->state().invisible)
            return nullptr;
        if (node->role() == role && node->text(QAccessible::Name) == name)
            return node;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface *found = nodeOf(node->child(i), role, name, depth + 1))
                return found;
        return nullptr;
    }
    QAccessibleInterface *shownNode(QAccessible::Role role, const QString &name) const
    {
        return nodeOf(QAccessible::queryAccessibleInterface(window), role, name);
    }
    // Presses a shown node as a screen reader does; false when there is none.
    bool press(QAccessible::Role role, const QString &name) const
    {
        QAccessibleInterface *node = shownNode(role, name);
        if (!node || !node->actionInterface())
            return false;
        const QStringList actions = node->actionInterface()->actionNames();
        const QString action = actions.contains(QAccessibleActionInterface::toggleAction())
                                   ? QAccessibleActionInterface::toggleAction()
                                   : QAccessibleActionInterface::pressAction();
        node->actionInterface()->doAction(action);
        return true;
    }
    static QStringList titles(QAbstractItemModel *model)
    {
        const int role = model->roleNames().key("title");
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data(role).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        // As with a screen reader running: once the session's accessibility bus is up, Qt
        // switches its accessibility on (the bus is started on demand here).
        QAccessible::isActive();
        QDBusInterface bus(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                           QStringLiteral("org.a11y.Bus"));
        QVERIFY2(bus.call(QStringLiteral("GetAddress")).type() == QDBusMessage::ReplyMessage,
                 "no accessibility bus in this session");
        QTRY_VERIFY(QAccessible::isActive());
        setDefaultSecretStore(std::make_shared<MemorySecretStore>());
        QVERIFY(panel.start());
        panel.override = [](const panel::Request &request) -> std::optional<panel::Response> {
            if (request.path != "/player_api.php")
                return std::nullopt;
            QString action = request.queryValue(QStringLiteral("action"));
            if (action == QLatin1String("get_live_streams") &&
                !request.queryValue(QStringLiteral("category_id")).isEmpty())
                action += QLatin1String(":") + request.queryValue(QStringLiteral("category_id"));
            if (action == QLatin1String("get_live_categories"))
                return panel::Response::json(R"([{"category_id":"1","category_name":"Sport"},)"
                                             R"({"category_id":"2","category_name":"Night 18+"}])");
            if (action == QLatin1String("get_live_streams:2"))
                return panel::Response::json(R"([{"stream_id":8,"category_id":"2"}])");
            if (action == QLatin1String("get_live_streams"))
                return panel::Response::json(
                    R"([{"stream_id":7,"name":"Demo Sport","tv_archive":1},)"
                    R"({"stream_id":8,"category_id":"2"}])");
            if (action == QLatin1String("get_short_epg"))
                return panel::Response::json(
                    R"({"epg_listings":[{"title":"VmlqZXN0aQ==","start":"2024-01-01 20:00:00"}]})");
            if (action == QLatin1String("get_vod_streams"))
                return panel::Response::json(R"([{"name":"Demo film","stream_id":1}])");
            if (action == QLatin1String("get_series"))
                return panel::Response::json(
                    R"([{"name":"Demo series","series_id":2},{"name":" ","series_id":5}])");
            if (action == QLatin1String("get_series_info"))
                return panel::Response::json(R"({"episodes":{"1":[{"id":3,"title":"Pilot"}]}})");
            // A subscription three days from its end, for the shell's warning.
            if (action.isEmpty())
                return panel::Response::json(
                    R"({"user_info":{"auth":1,"status":"Active","max_connections":"2",)"
                    R"("active_cons":"0","is_trial":"0","exp_date":")" +
                    QByteArray::number(QDateTime(QDate::currentDate().addDays(3), QTime(12, 0))
                                           .toSecsSinceEpoch()) +
                    R"("}})");
            return panel::Response::json("[]");
        };
        setPanelBaseUrl(panel.server.baseUrl());
        QVERIFY(openProgram(this));
        QTRY_VERIFY(item("loginScreen"));
    }

    // Has to run before the slot that logs in, because the login screen is gone from then on.
    void loginControlsAreNamedAndReachable()
    {
        // The password field says its name, keeps its password role and offers a reader the
        // bullets, never the text typed.
        QAccessibleInterface *password = QAccessible::queryAccessibleInterface(item("passwordField"));
        QVERIFY(password);
        QCOMPARE(password->text(QAccessible::Name), QStringLiteral("Password"));
        QCOMPARE(password->role(), QAccessible::EditableText);
        QVERIFY(password->state().passwordEdit);
        item("passwordField")->forceActiveFocus();
        type("pw");
        QCOMPARE(password->text(QAccessible::Value), QStringLiteral("••"));
        QCOMPARE(password->textInterface()->text(0, 2), QStringLiteral("••"));
        // Takes back the two characters typed above. The field must be empty again, or logIn in
        // the next slot would add its password to what is left here.
        QTest::keyClick(window, Qt::Key_Backspace);
        QTest::keyClick(window, Qt::Key_Backspace);

        const Walk walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Username", "Password", "Show password", "Zapamti prijavu",
                                 "PRIJAVI SE"})
            QVERIFY2(walk.names.contains(QLatin1String(name)), name);

        item("usernameField")->forceActiveFocus();
        const QStringList order = tabOrder();
        // Only the relative order of these five is required; another stop between them would not
        // fail the test.
        QVERIFY2(inOrder(order, {"usernameField", "passwordField", "eyeButton", "rememberSwitch",
                                 "loginButton"}),
                 qPrintable(order.join(QStringLiteral(", "))));
        // The eye's name follows what pressing it will do.
        item("eyeButton")->forceActiveFocus();
        // Space presses the focused button as a keyboard user would, and the new name is then
        // awaited in a fresh walk.
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(walkWindow().names.contains(QStringLiteral("Hide password")));
    }

    void shellControlsAreNamedAndReachable()
    {
        QVERIFY(logIn());

        const Walk walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Live TV", "Movies", "Series", "Settings", "Recordings", "Search"})
            QVERIFY2(walk.names.contains(QLatin1String(name)), name);

        item("destination0")->forceActiveFocus(Qt::TabFocusReason);
        const QStringList order = tabOrder();
        QVERIFY2(inOrder(order, {"destination0", "destination1", "destination2", "destination3",
                                 "destination4", "searchButton"}),
                 qPrintable(order.join(QStringLiteral(", "))));
        // Reached by the keyboard, the focus is drawn.
        QQuickItem *focused = window->activeFocusItem();
        QVERIFY(focused && focused->property("visualFocus").toBool());
    }

    void liveTvControlsAreNamedAndReachable()
    {
        // Two is the number of streams in the panel's answer; the list is filled only once that
        // answer has arrived.
        QTRY_VERIFY(item("channelList") && item("channelList")->property("count").toInt() == 2);
        auto *live = item("liveArea")->findChild<QObject *>(QStringLiteral("liveTvScreenState"));
        // Starts the preview of row 0, the channel with tv_archive set, directly on the state
        // object. The full screen and catch-up buttons checked below belong to that preview.
        QMetaObject::invokeMethod(live->property("preview").value<QObject *>(), "previewRow",
                                  Q_ARG(int, 0));
        // The button depends on the programme listing, which is a further request, so both its
        // existence and its visibility are awaited.
        QTRY_VERIFY(item("catchupButton") && item("catchupButton")->isVisible());

        const Walk walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Search countries / categories", "All channels", "Favorites, 0",
                                 "Sport", "Search live channels", "Demo Sport", "Channel",
                                 "Add Demo Sport to favorites", "Full screen",
                                 "Play catch-up: Vijesti"})
            QVERIFY2(walk.names.contains(QLatin1String(name)), name);

        item("categorySearchField")->forceActiveFocus(Qt::TabFocusReason);
        const QStringList order = tabOrder();
        QVERIFY2(inOrder(order, {"categorySearchField", "categoryRow", "channelSearchField",
                                 "channelRow", "previewFullScreenButton", "catchupButton"}),
                 qPrintable(order.join(QStringLiteral(", "))));
        item("previewFullScreenButton")->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(window->activeFocusItem()->property("visualFocus").toBool());

        // Stopped before the player screen of the next test opens its own stream.
        QMetaObject::invokeMethod(live->property("browser").value<QObject *>(), "chooseCategoryRow",
                                  Q_ARG(int, 0));
    }

    // The subscriber's layout and the parental lock as a keyboard user and a screen reader meet
    // them: the Menu key and Shift+F10 open a category's menu of Hide, Move up and Move down
    // (its items read, chosen with the arrows);
    // the Edit categories mode puts the same controls on every category, reached with Tab and
    // drawn focused; Show hidden lists a hidden category again with Show. A locked category
    // asks for the PIN in a dialog whose field hides the digits and whose wrong answer is an
    // alert; the right one opens it. Everything is as it was at the end.
    void layoutAndLockAreReachedByKeysAndReader()
    {
        auto *live = item("liveArea")->findChild<QObject *>(QStringLiteral("liveTvScreenState"));
        QObject *browser = live->property("browser").value<QObject *>();
        auto *categories = browser->property("categories").value<QAbstractItemModel *>();
        auto *channels = browser->property("channels").value<QAbstractItemModel *>();
        QTRY_COMPARE(titles(categories).mid(2), (QStringList{"Sport", "Night 18+"}));
        auto *list = qobject_cast<QQuickItem *>(item("categoryList"));
        const auto focusRow = [&](int row) {
            list->forceActiveFocus(Qt::TabFocusReason);
            list->setProperty("currentIndex", row);
        };

        // The menu, by the Menu key: its three items are read, and pressing one moves Sport.
        focusRow(2);
        QTest::keyClick(window, Qt::Key_Menu);
        QTRY_VERIFY(shownNode(QAccessible::MenuItem, "Move down"));
        QVERIFY(shownNode(QAccessible::MenuItem, "Hide"));
        QVERIFY(shownNode(QAccessible::MenuItem, "Move up"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(titles(categories).mid(2), (QStringList{"Night 18+", "Sport"}));
        QTRY_COMPARE(list->property("currentIndex").toInt(), 3);
        QTRY_VERIFY(!shownNode(QAccessible::MenuItem, "Move down"));
        // Shift+F10 opens it too; Escape closes it and leaves the keyboard on the list.
        QTRY_VERIFY2(list->hasActiveFocus(), qPrintable(focusedName()));
        QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(shownNode(QAccessible::MenuItem, "Move up"));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownNode(QAccessible::MenuItem, "Move up"));
        QTRY_VERIFY(list->hasActiveFocus());

        // The edit mode: a toggle read with its state; Tab goes into the row's controls.
        QAccessibleInterface *edit = shownNode(QAccessible::CheckBox, "Edit categories");
        QVERIFY(edit);
        QVERIFY(!edit->state().checked);
        QVERIFY(press(QAccessible::CheckBox, "Edit categories"));
        QTRY_VERIFY(browser->property("editMode").toBool());
        QVERIFY(shownNode(QAccessible::CheckBox, "Edit categories")->state().checked);
        focusRow(3);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(focusedName(), QStringLiteral("layoutHide"));
        QVERIFY(window->activeFocusItem()->property("visualFocus").toBool());
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("layoutUp"));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(titles(categories).mid(2), (QStringList{"Sport", "Night 18+"}));

        // Hidden, and listed again dimmed with Show.
        focusRow(2);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(focusedName(), QStringLiteral("layoutHide"));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_COMPARE(titles(categories).mid(2), QStringList{"Night 18+"});
        QVERIFY(press(QAccessible::CheckBox, "Show hidden"));
        QTRY_COMPARE(titles(categories).mid(2), (QStringList{"Sport", "Night 18+"}));
        QTRY_VERIFY(shownNode(QAccessible::Button, "Show"));
        QCOMPARE(shownNode(QAccessible::ListItem, "Sport")->text(QAccessible::Description),
                 QStringLiteral("Hidden"));
        focusRow(2);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(focusedName(), QStringLiteral("layoutHide"));
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!shownNode(QAccessible::Button, "Show"));
        QVERIFY(press(QAccessible::CheckBox, "Show hidden"));
        QVERIFY(press(QAccessible::CheckBox, "Edit categories"));
        QTRY_VERIFY(!browser->property("editMode").toBool());
        QTRY_COMPARE(titles(categories).mid(2), (QStringList{"Sport", "Night 18+"}));

        // Locked (an adult category, once there is a PIN): said so, and out of the list.
        auto *lock = live->property("context").value<QObject *>()->property("parentalLock")
                         .value<ParentalLock *>();
        QVERIFY(lock);
        QTRY_VERIFY(lock->loaded());
        QVERIFY(!lock->hasPin());
        const auto removePin = qScopeGuard([lock] { (void)lock->removePin("4826"); });
        const QFuture<void> set = lock->setPin("4826");
        QTRY_VERIFY(set.isFinished());
        QVERIFY(lock->hasPin());
        QTRY_COMPARE(channels->rowCount(), 1);
        // The category's mark comes with the lock's own change, not with the channels'.
        QAccessibleInterface *night = nullptr;
        QTRY_VERIFY((night = shownNode(QAccessible::ListItem, "Night 18+"))
                    && night->text(QAccessible::Description) == QStringLiteral("Locked"));
        focusRow(3);
        QTest::keyClick(window, Qt::Key_Return);
        QAccessibleInterface *field = nullptr;
        QTRY_VERIFY((field = shownNode(QAccessible::EditableText, "PIN")));
        QVERIFY(field->state().passwordEdit);
        QTRY_COMPARE(focusedName(), QStringLiteral("pinField"));
        QVERIFY(shownNode(QAccessible::Dialog, "Enter PIN"));
        type("1111");
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("••••"));
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(shownNode(QAccessible::AlertMessage, "Wrong PIN."));
        QCOMPARE(channels->rowCount(), 1);
        type("4826");
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(!shownNode(QAccessible::Dialog, "Enter PIN"));
        QTRY_COMPARE(browser->property("channels").value<QAbstractItemModel *>()->rowCount(), 1);
        QTRY_VERIFY(lock->isOpen());
        QTRY_VERIFY(!shownNode(QAccessible::ListItem, "Night 18+")->text(QAccessible::Description)
                         .contains(QLatin1String("Locked")));

        QMetaObject::invokeMethod(browser, "chooseCategoryRow", Q_ARG(int, 0));
        QTRY_COMPARE(channels->rowCount(), 2);
    }

    // After a search narrows the channels, a reader meets only the rows shown: rows the list
    // put aside stay out of the tree.
    void narrowedListHoldsOnlyTheShownRows()
    {
        // Starts from the full list left by the previous slot: one named channel and one without a
        // name.
        QQuickItem *list = item("channelList");
        QTRY_COMPARE(list->property("count").toInt(), 2);
        item("channelSearchField")->forceActiveFocus(Qt::TabFocusReason);
        type("demo");
        // "demo" matches "Demo Sport" despite the different case, and leaves out the channel shown
        // as "Channel".
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QTest::qWait(100); // a frame or two: the list lays its rows out again

        // The row shown and its heart, and nothing else of the list: no row put aside for
        // reuse, whichever channel it showed last.
        Walk rows;
        // Walks from the list instead of the window, so that the search fields and categories do
        // not mix with the rows.
        walk(QAccessible::queryAccessibleInterface(list), rows);
        // Compares the whole joined text, so an extra row, a missing heart or another order fails,
        // which a contains check would let through.
        QCOMPARE(rows.names.join(QStringLiteral(", ")),
                 QStringLiteral("Demo Sport, Add Demo Sport to favorites"));

        item("channelSearchField")->setProperty("text", QString());
        QTRY_COMPARE(list->property("count").toInt(), 2);
        // The heart of the unnamed channel proves that a row put aside comes back into the tree
        // once the search is cleared.
        QTRY_VERIFY(walkWindow().names.contains(QStringLiteral("Add Channel to favorites")));
    }

    // A list that found nothing says so as an alert, read out as it appears: no row takes the
    // focus to say it.
    void anEmptyListIsReadOut()
    {
        item("channelSearchField")->forceActiveFocus(Qt::TabFocusReason);
        type("nothing like it");
        QQuickItem *message = find(item("channelListState"), QStringLiteral("listAlert"));
        QTRY_VERIFY(message && message->isVisible());
        QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(message);
        QVERIFY(alert);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("No channels found"));
        QVERIFY(!alert->state().invisible);
        item("channelSearchField")->setProperty("text", QString());
        QTRY_VERIFY(!message->isVisible());
    }

    // The one search: its field and results are named, what the keyboard does in the field is
    // spoken, Tab moves from the field to the results, and Escape gives the keyboard back.
    void oneSearchIsNamedAndReachable()
    {
        item("searchButton")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item("globalSearchInputField") && item("globalSearchInputField")->hasActiveFocus());

        // A reader speaks what the focused field's description changes to: the count as the
        // results change, the result the arrows highlight, and that nothing was found.
        static QObject *field = nullptr;
        static QStringList spoken;
        field = item("globalSearchInputField");
        spoken.clear();
        const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            if (event->type() == QAccessible::DescriptionChanged && event->object() == field)
                spoken.append(event->accessibleInterface()->text(QAccessible::Description));
        });
        auto restore = qScopeGuard([previous] { QAccessible::installUpdateHandler(previous); });
        type("demo");
        QTRY_COMPARE(item("searchResults")->property("count").toInt(), 3);
        QTRY_COMPARE(spoken.value(spoken.size() - 1), QStringLiteral("Results: 3"));
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Up);
        type("x");
        QTest::keyClick(window, Qt::Key_Backspace);
        QTRY_COMPARE(spoken.value(spoken.size() - 1), QStringLiteral("Results: 3"));
        QCOMPARE(spoken.mid(spoken.indexOf(QStringLiteral("Results: 3"))),
                 (QStringList{"Results: 3", "Demo film, Movies, 2 of 3",
                              "Demo series, Series, 3 of 3", "Demo film, Movies, 2 of 3",
                              "Nothing found.", "Results: 3"}));
        restore.dismiss();
        QAccessible::installUpdateHandler(previous);
        QTest::qWait(100);

        const Walk walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Search channels, programmes, films and series", "Demo Sport, Live TV"})
            QVERIFY2(walk.names.contains(QLatin1String(name)), name);

        // Tab takes the keyboard to the highlighted result, whose place is drawn.
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_COMPARE(focusedName(), QStringLiteral("searchResult"));
        QVERIFY(item("searchResults")->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!item("globalSearchInputField") || !item("globalSearchInputField")->isVisible());
    }

    void settingsControlsAreNamedAndReachable()
    {
        item("destination3")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item("settingsArea") && item("settingsArea")->isVisible());

        const Walk walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Language", "Autoplay preview", "Resume playback",
                                 "Hardware decoding", "Provider subtitles", "Show clock in player",
                                 "Clear local cache", "Change the recordings folder", "Log out"})
            QVERIFY2(walk.names.contains(QLatin1String(name)), name);

        item("languageChooser")->forceActiveFocus(Qt::TabFocusReason);
        const QStringList order = tabOrder();
        QVERIFY2(inOrder(order, {"languageChooser", "switch_autoplay", "switch_resume",
                                 "switch_hardware", "switch_subtitles", "switch_clock",
                                 "clearCacheRow", "logoutButton"}),
                 qPrintable(order.join(QStringLiteral(", "))));
        // Our own backgrounds draw the keyboard focus.
        for (const char *name : {"clearCacheRow", "logoutButton"}) {
            item(name)->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY2(item(name)->property("visualFocus").toBool(), name);
        }

        // Clear local cache asks in a dialog a screen reader announces by its question, with its
        // two buttons named and reached by the keyboard; Escape leaves it.
        item("clearCacheRow")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item("clearCacheCancel") && item("clearCacheCancel")->hasActiveFocus());
        QVERIFY(hasNode(QAccessible::queryAccessibleInterface(window), QAccessible::Dialog,
                        QStringLiteral("Clear local cache?")));
        const Walk asked = walkWindow();
        QVERIFY2(asked.unnamed.isEmpty(), qPrintable(asked.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Cancel", "Clear"})
            QVERIFY2(asked.names.contains(QLatin1String(name)), name);
        const QStringList inDialog = tabOrder();
        QVERIFY2(inOrder(inDialog, {"clearCacheCancel", "clearCacheConfirm"}),
                 qPrintable(inDialog.join(QStringLiteral(", "))));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!item("clearCacheCancel"));
        item("destination0")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
    }

    void recordingsAreaIsNamedAndReachable()
    {
        item("destination4")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item("recordingsArea") && item("recordingsArea")->isVisible());
        // An empty (or missing) folder says so, as text.
        QTRY_VERIFY(item("recordingsEmpty") && item("recordingsEmpty")->isVisible());
        const Walk walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        QVERIFY(walk.names.contains(QStringLiteral("Recordings")));
    }

    // The subscription's rows are read with their titles, the warning near its end is announced
    // and dismissed by the keyboard, the language fields and the diagnostics row are named and
    // reached in order, a refused language list is announced, and the diagnostics page is named.
    void accountWarningAndDiagnosticsAreReadOut()
    {
        QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
        QTRY_VERIFY(item("expiryWarning") && item("expiryWarning")->isVisible());
        QCOMPARE(item("expiryWarningText")->property("text").toString(),
                 QStringLiteral("Your subscription ends in 3 days"));
        QVERIFY(hasNode(root, QAccessible::AlertMessage,
                        QStringLiteral("Your subscription ends in 3 days")));

        item("destination3")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item("settingsArea") && item("settingsArea")->isVisible());
        for (const char *name : {"Status: Active", "Connections allowed: 2",
                                 "Connections in use: 0", "Trial: No"})
            QVERIFY2(hasNode(root, QAccessible::StaticText, QLatin1String(name)), name);
        const QString expires = item("accountExpiry")->property("text").toString();
        QVERIFY(!expires.isEmpty() && expires != u"Unknown");
        QVERIFY(hasNode(root, QAccessible::StaticText, QStringLiteral("Expires: ") + expires));

        const Walk walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Preferred subtitle language", "Preferred audio language",
                                 "Diagnostics", "Dismiss"})
            QVERIFY2(walk.names.contains(QLatin1String(name)), name);
        item("languageChooser")->forceActiveFocus(Qt::TabFocusReason);
        const QStringList order = tabOrder();
        QVERIFY2(inOrder(order, {"languageChooser", "subtitleLanguagesField", "audioLanguagesField",
                                 "clearCacheRow", "diagnosticsRow", "logoutButton"}),
                 qPrintable(order.join(QStringLiteral(", "))));

        // A list that is no list of codes: the reason is announced, nothing is stored.
        item("audioLanguagesField")->forceActiveFocus(Qt::TabFocusReason);
        type("bs,");
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(item("audioLanguagesError") && item("audioLanguagesError")->isVisible());
        QVERIFY(hasNode(root, QAccessible::AlertMessage,
                        Settings::instance()->chooseAudioLanguages(QStringLiteral("bs,"))));
        QCOMPARE(Settings::instance()->audioLanguages(), QStringList());

        // The diagnostics page, opened from its row by the keyboard and left with Back.
        item("diagnosticsRow")->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(item("diagnosticsRow")->property("visualFocus").toBool());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(item("diagnosticsScreen") && item("diagnosticsScreen")->isVisible());
        QTRY_VERIFY(item("diagnosticsCopy")->hasActiveFocus());
        QVERIFY(hasNode(root, QAccessible::Heading, QStringLiteral("Diagnostics")));
        QVERIFY(hasNode(root, QAccessible::Heading, QStringLiteral("Playing now")));
        QVERIFY(hasNode(root, QAccessible::StaticText,
                        QStringLiteral("Connections: 0 in use of 2 allowed")));
        const Walk page = walkWindow();
        QVERIFY2(page.unnamed.isEmpty(), qPrintable(page.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Back", "Copy diagnostics"})
            QVERIFY2(page.names.contains(QLatin1String(name)), name);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!item("diagnosticsScreen"));

        // Dismissed from the keyboard, the warning is gone.
        item("expiryWarningDismiss")->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(item("expiryWarningDismiss")->property("visualFocus").toBool());
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(!item("expiryWarning")->isVisible());
        QVERIFY(!hasNode(root, QAccessible::AlertMessage,
                         QStringLiteral("Your subscription ends in 3 days")));
        item("destination0")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
    }

    void catalogueAndSeriesDetailsAreNamedAndReachable()
    {
        click(item("destination2"));
        QQuickItem *series = item("seriesArea");
        QTRY_VERIFY(series->isVisible());
        QTRY_VERIFY(find(series, QStringLiteral("catalogCard0")));

        Walk walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        // Each heart names its item; a card without a caption is named as the grid names it.
        for (const char *name : {"Pretraži…", "Refresh", "Sve", "Demo series",
                                 "Add Demo series to favorites", "Bez naziva",
                                 "Add Bez naziva to favorites"})
            QVERIFY2(walk.names.contains(QString::fromUtf8(name)), name);

        find(series, QStringLiteral("catalogSearch"))->forceActiveFocus(Qt::TabFocusReason);
        const QStringList order = tabOrder();
        QVERIFY2(inOrder(order, {"catalogSearch", "catalogRefresh", "chip0", "catalogCard0"}),
                 qPrintable(order.join(QStringLiteral(", "))));
        find(series, QStringLiteral("catalogGrid"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);

        QQuickItem *details = nullptr;
        QTRY_VERIFY((details = item("seriesDetailsScreen")));
        QTRY_VERIFY(find(details, QStringLiteral("episodeRow")));
        walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Back", "Season 1", "Pilot, Episode "})
            QVERIFY2(walk.names.contains(QLatin1String(name)), name);
        find(details, QStringLiteral("backButton"))->forceActiveFocus(Qt::TabFocusReason);
        const QStringList detailsOrder = tabOrder();
        QVERIFY2(inOrder(detailsOrder, {"backButton", "seasonHeader", "episodeRow"}),
                 qPrintable(detailsOrder.join(QStringLiteral(", "))));
        QVERIFY(window->activeFocusItem() && window->activeFocusItem()->property("visualFocus").toBool());
        Navigator::instance()->pop();
        QTRY_VERIFY(!item("seriesDetailsScreen"));
    }

    void playerControlsAndMenusAreNamed()
    {
        Navigator::instance()->push(
            QStringLiteral("PlayerScreen"),
            PlayerOpener::screenProperties({QStringLiteral("Demo film"), QUrl(panel.film()), false,
                                            {{panel.englishSrt(), QStringLiteral("English")}},
                                            {}, {}}));
        QQuickItem *screen = nullptr;
        QTRY_VERIFY((screen = item("playerScreen")));
        auto *player = screen->findChild<PlayerScreenState *>()->player();
        QTRY_VERIFY_WITH_TIMEOUT(player->trackList().audio.size() > 2, 15000);

        Walk walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        for (const char *name : {"Back", "Audio tracks", "Subtitles", "Full screen", "Volume"})
            QVERIFY2(walk.names.contains(QLatin1String(name)), name);

        // The menus' entries are named by what they choose.
        QObject *menu = screen->findChild<QObject *>(QStringLiteral("subtitleMenu"));
        QMetaObject::invokeMethod(menu, "open");
        QTRY_VERIFY(menu->property("opened").toBool());
        walk = walkWindow();
        QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(QStringLiteral(", "))));
        QVERIFY(walk.names.contains(QStringLiteral("English")));
        QMetaObject::invokeMethod(menu, "close");

        Navigator::instance()->pop();
        QTRY_VERIFY(!item("playerScreen"));
    }

    void cleanupTestCase()
    {
        // The engine goes first, while the panel and the secret store are still in place for the
        // objects it takes down. Deleting it also detaches it from its owner, this test object, so
        // it is not deleted twice.
        delete engine;
        setDefaultSecretStore(nullptr);
        setPanelBaseUrl(QString());
    }
};

// Creates a GUI application, which the real window and the simulated keys need.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
