import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavix

// A filled text field: no outline at rest, the accent outline while focused, and a label that
// floats above the text once the field holds text or focus.
TextField {
    id: field
    property string label
    readonly property bool floating: activeFocus || text.length > 0

    leftPadding: 16
    rightPadding: 16
    topPadding: 26
    bottomPadding: 10
    color: Theme.onSurface
    selectionColor: Theme.primaryContainer
    selectedTextColor: Theme.onPrimaryContainer
    placeholderText: ""
    font.pixelSize: 16

    background: Rectangle {
        implicitWidth: 280
        implicitHeight: 58
        radius: Theme.fieldRadius
        color: Theme.fieldFill
        border.width: field.activeFocus ? Theme.focusOutlineWidth : 0
        border.color: Theme.focusOutline

        Text {
            id: labelText
            text: field.label
            x: 16
            color: field.activeFocus ? Theme.focusOutline : Theme.onSurfaceVariant
            font.family: Theme.fontFamily
            font.pixelSize: field.floating ? 12 : 16
            y: field.floating ? 8 : (parent.height - height) / 2
            Behavior on y { NumberAnimation { duration: 120 } }
            Behavior on font.pixelSize { NumberAnimation { duration: 120 } }
        }
    }
}
