import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui

// The "Edit categories" controls of one category: hide or show it, move it up or down. The
// keyboard goes through them with Tab and the arrows; focusFirst() is where it comes in.
RowLayout {
    id: buttons
    objectName: "layoutButtons"

    property bool hidden: false
    property bool canMoveUp: false
    property bool canMoveDown: false
    // Sideways lists (the category strip) draw their arrows sideways.
    property bool sideways: false
    // What Tab leads to after the last button, and Shift+Tab before the first.
    property Item after: null
    property Item before: null

    signal hideToggled()
    signal moveUp()
    signal moveDown()

    function focusFirst() { hideButton.forceActiveFocus(Qt.TabFocusReason) }

    spacing: 0

    component EditButton: ToolButton {
        id: control
        property string iconName
        implicitWidth: 36
        implicitHeight: 36
        padding: 0
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: text
        display: AbstractButton.IconOnly
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        contentItem: TavixIcon {
            name: control.iconName
            size: 20
            tint: control.enabled ? Theme.onSurfaceVariant : Theme.outlineVariant
        }
        ToolTip.visible: hovered || visualFocus
        ToolTip.delay: hovered ? 600 : 0
        ToolTip.text: text
        FocusFrame { control: control; inset: 0; radius: width / 2 }
    }

    EditButton {
        id: hideButton
        objectName: "layoutHide"
        text: buttons.hidden ? qsTr("Show") : qsTr("Hide")
        iconName: buttons.hidden ? "visibility" : "visibility_off"
        onClicked: buttons.hideToggled()
        KeyNavigation.right: upButton
        KeyNavigation.tab: upButton
        Keys.onBacktabPressed: (event) => {
            if (buttons.before)
                buttons.before.forceActiveFocus(Qt.BacktabFocusReason)
            else
                event.accepted = false
        }
    }
    EditButton {
        id: upButton
        objectName: "layoutUp"
        text: qsTr("Move up")
        iconName: buttons.sideways ? "arrow_back" : "arrow_upward"
        enabled: buttons.canMoveUp
        onClicked: buttons.moveUp()
        KeyNavigation.left: hideButton
        KeyNavigation.right: downButton
        KeyNavigation.tab: downButton
        KeyNavigation.backtab: hideButton
    }
    EditButton {
        id: downButton
        objectName: "layoutDown"
        text: qsTr("Move down")
        iconName: buttons.sideways ? "arrow_forward" : "arrow_downward"
        enabled: buttons.canMoveDown
        onClicked: buttons.moveDown()
        KeyNavigation.left: upButton
        KeyNavigation.backtab: upButton
        Keys.onTabPressed: (event) => {
            if (buttons.after)
                buttons.after.forceActiveFocus(Qt.TabFocusReason)
            else
                event.accepted = false
        }
    }
}
