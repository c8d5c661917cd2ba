import QtQuick
import QtQuick.Controls

// A row's context menu for the subscriber's layout of a list: hide or show it again, and, for
// categories, move it. Opened by a right click, the Menu key or Shift+F10.
Menu {
    id: menu
    objectName: "layoutMenu"

    property bool hidden: false
    property bool movable: true
    property bool canMoveUp: false
    property bool canMoveDown: false

    signal hideToggled()
    signal moveUp()
    signal moveDown()

    MenuItem {
        objectName: "layoutMenuHide"
        text: menu.hidden ? qsTr("Show") : qsTr("Hide")
        onTriggered: menu.hideToggled()
    }
    MenuItem {
        objectName: "layoutMenuUp"
        visible: menu.movable
        height: visible ? implicitHeight : 0
        enabled: menu.canMoveUp
        text: qsTr("Move up")
        onTriggered: menu.moveUp()
    }
    MenuItem {
        objectName: "layoutMenuDown"
        visible: menu.movable
        height: visible ? implicitHeight : 0
        enabled: menu.canMoveDown
        text: qsTr("Move down")
        onTriggered: menu.moveDown()
    }
}
