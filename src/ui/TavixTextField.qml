import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavix.Ui

// A filled text field: no outline at rest, the accent outline while focused, and a label that
// floats above the text once the field holds text or focus. Optional icon before the text and
// an item (such as an icon button) after it.
TextField {
    id: field
    property string label
    property string leadingIcon
    property Item trailing: null
    readonly property bool floating: activeFocus || text.length > 0

    leftPadding: leadingIcon ? 52 : 16
    rightPadding: trailing ? 52 : 16
    topPadding: 26
    bottomPadding: 10
    color: Theme.onSurface
    selectionColor: Theme.primaryContainer
    selectedTextColor: Theme.onPrimaryContainer
    placeholderText: ""
    font.pixelSize: 16
    opacity: enabled ? 1 : 0.6
    // A screen reader names the field by its label: the visible label is drawn by the background.
    // Qt 6.4 withholds the name of a hidden-text field; a reader then announces its role
    // ("password text") and the label text inside it.
    Accessible.name: label

    onTrailingChanged: if (trailing) {
        trailing.parent = field
        trailing.anchors.right = field.right
        trailing.anchors.rightMargin = 6
        trailing.anchors.verticalCenter = field.verticalCenter
    }

    background: Rectangle {
        implicitWidth: 280
        implicitHeight: 58
        radius: Theme.fieldRadius
        color: Theme.fieldFill
        border.width: field.activeFocus ? Theme.focusOutlineWidth : 0
        border.color: Theme.focusOutline

        TavixIcon {
            visible: field.leadingIcon.length > 0
            name: field.leadingIcon
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            tint: field.activeFocus ? Theme.focusOutline : Theme.onSurfaceVariant
        }

        Text {
            text: field.label
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            x: field.leftPadding
            color: field.activeFocus ? Theme.focusOutline : Theme.onSurfaceVariant
            font.family: Theme.fontFamily
            font.pixelSize: field.floating ? 12 : 16
            y: field.floating ? 8 : (parent.height - height) / 2
            Behavior on y { NumberAnimation { duration: 120 } }
            Behavior on font.pixelSize { NumberAnimation { duration: 120 } }
        }
    }
}
