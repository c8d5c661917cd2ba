/*
 * Gives Qt's accessibility system an interface of its own for Quick items whose type declares the
 * name property. installHiddenTextAccessible() registers hiddenTextFactory(), which uses
 * namesHiddenText() to pick the items and wraps each in a HiddenTextAccessible. That object stores
 * no state of the field: every answer is read from the item's properties or the item tree at the
 * moment of the call, and changes go back through the item's properties and methods. Its text,
 * character count and value come from shown(), so they agree with each other.
 */
#include "hidden_text_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace tavix {

namespace {

constexpr auto nameProperty = "hiddenTextName";

// TextInput.EchoMode: Normal, NoEcho, Password, PasswordEchoOnEdit.
bool hidesText(const QQuickItem *field)
{
    // An item without an echoMode yields an invalid variant, which converts to 0 and counts as not
    // hiding.
    const int mode = field->property("echoMode").toInt();
    return mode == 2 || mode == 3;
}

// The accessible children of item as Qt Quick lists them: items without an interface of their
// own are looked through.
void collectChildren(QQuickItem *item, QList<QQuickItem *> &out)
{
    // The descent stops at the first item that has an interface, since what lies below belongs to
    // that item. Siblings keep their order.
    for (QQuickItem *child : item->childItems()) {
        if (QAccessible::queryAccessibleInterface(child))
            out.append(child);
        else
            collectChildren(child, out);
    }
}

// The field as Qt Quick's own interface shows it, with the name it withholds. The text offered
// to a reader is the displayed one: bullets while hidden.
class HiddenTextAccessible : public QAccessibleObject,
                             public QAccessibleTextInterface,
                             public QAccessibleActionInterface
{
public:
    explicit HiddenTextAccessible(QQuickItem *field) : QAccessibleObject(field) {}

    // The cast holds because the constructor accepts only a QQuickItem. QAccessibleObject guards
    // its pointer, so this is null once the field is destroyed; the other methods use it
    // unchecked, so isValid() has to hold before they are called.
    QQuickItem *field() const { return static_cast<QQuickItem *>(object()); }

    QWindow *window() const override { return field()->window(); }

    // Screen coordinates: with the window's contents at (500, 200) and the field at (100, 40) in
    // the scene, the result starts at (600, 240). The size is the item's own width and height,
    // without any scaling by its ancestors.
    QRect rect() const override
    {
        QQuickItem *f = field();
        if (!f->window() || !f->isVisible() || qFuzzyIsNull(f->opacity()))
            return {};
        const QPoint at = f->window()->mapToGlobal(f->mapToScene(QPointF(0, 0)).toPoint());
        return {at, QSize(int(f->width()), int(f->height()))};
    }

    // Climbs to the nearest ancestor with an interface, mirroring how collectChildren() looks
    // through items without one. The window's content item is tested first, so that the window
    // itself stands as the parent there.
    QAccessibleInterface *parent() const override
    {
        QQuickWindow *window = field()->window();
        for (QQuickItem *up = field()->parentItem(); up; up = up->parentItem()) {
            if (window && up == window->contentItem())
                return QAccessible::queryAccessibleInterface(window);
            if (QAccessibleInterface *found = QAccessible::queryAccessibleInterface(up))
                return found;
        }
        return nullptr;
    }

    // Collected afresh on each call, so an index from indexOfChild() or child() holds only until
    // the item tree changes.
    QList<QQuickItem *> children() const
    {
        QList<QQuickItem *> out;
        collectChildren(field(), out);
        return out;
    }
    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QQuickItem *> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // An object that is no item casts to null, which the list does not contain, so that too
        // gives -1.
        return child ? int(children().indexOf(qobject_cast<QQuickItem *>(child->object()))) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QList<QQuickItem *> all = children();
        // Goes from last to first because later siblings are stacked over earlier ones of the same
        // z, so the topmost child under the point wins.
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            QAccessibleInterface *child = QAccessible::queryAccessibleInterface(*it);
            if (child && child->rect().contains(x, y))
                return child;
        }
        return nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return field()->property(nameProperty).toString();
        case QAccessible::Value:
            return shown();
        default:
            return {};
        }
    }
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QQuickItem *f = field();
        QAccessible::State s;
        s.invisible = !f->window() || !f->window()->isVisible() || !f->isVisible() ||
                      qFuzzyIsNull(f->opacity());
        s.disabled = !f->isEnabled();
        s.focusable = true;
        s.focused = f->hasActiveFocus();
        s.readOnly = f->property("readOnly").toBool();
        s.editable = !s.readOnly;
        // Follows the echo mode at the time of the call, so a field switched to show its text
        // stops reporting itself as a password.
        s.passwordEdit = hidesText(f);
        return s;
    }
    // The result is a void pointer, so each cast to the exact base is needed: with several bases,
    // their parts lie at different addresses, and a plain this would be read as the wrong type.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return QAccessibleObject::interface_cast(type);
    }

    // Text: what the field displays.
    QString shown() const { return field()->property("displayText").toString(); }
    // end is exclusive: text(2, 5) gives the three characters at 2, 3 and 4.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return field()->property("cursorPosition").toInt(); }
    void setCursorPosition(int position) override
    {
        field()->setProperty("cursorPosition", position);
    }
    // The field has at most one selection; equal ends mean there is none.
    int selectionCount() const override
    {
        return field()->property("selectionStart") != field()->property("selectionEnd") ? 1 : 0;
    }
    void selection(int index, int *start, int *end) const override
    {
        *start = index == 0 ? field()->property("selectionStart").toInt() : 0;
        *end = index == 0 ? field()->property("selectionEnd").toInt() : 0;
    }
    // The index is ignored because there is only one selection, so addSelection() replaces it
    // rather than adding a second.
    void setSelection(int, int start, int end) override
    {
        QMetaObject::invokeMethod(field(), "select", Q_ARG(int, start), Q_ARG(int, end));
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { QMetaObject::invokeMethod(field(), "deselect"); }
    // positionToRectangle gives the place the cursor would take at offset, in the field's
    // coordinates; it is mapped through the scene to the screen as in rect().
    QRect characterRect(int offset) const override
    {
        QRectF r;
        QMetaObject::invokeMethod(field(), "positionToRectangle", Q_RETURN_ARG(QRectF, r),
                                  Q_ARG(int, offset));
        if (!field()->window())
            return {};
        const QPointF scene = field()->mapToScene(r.topLeft());
        return {field()->window()->mapToGlobal(scene.toPoint()), r.size().toSize()};
    }
    // -1 reports that no offset is known for the point.
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        // An empty range at offset with no attributes: no formatting is reported.
        return {};
    }

    // Actions: a reader moves the keyboard focus into the field.
    QStringList actionNames() const override { return {setFocusAction()}; }
    void doAction(const QString &action) override
    {
        if (action == setFocusAction())
            field()->forceActiveFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// Answering at the most derived name comes before a factory that knows only a base class. Null
// leaves the object to Qt's other factories.
QAccessibleInterface *hiddenTextFactory(const QString &className, QObject *object)
{
    // Asked once per class of the object's hierarchy: answer at the most derived one.
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    return item && namesHiddenText(item) ? new HiddenTextAccessible(item) : nullptr;
}

} // namespace

bool namesHiddenText(const QObject *object)
{
    // Looks only at declared properties, inherited ones included; one added at run time with
    // setProperty() does not count.
    return object && object->metaObject()->indexOfProperty(nameProperty) >= 0;
}

// Qt keeps the interface it has made for an object, so a field asked about before this call would
// keep its earlier one.
void installHiddenTextAccessible()
{
    QAccessible::installFactory(hiddenTextFactory);
}

} // namespace tavix
