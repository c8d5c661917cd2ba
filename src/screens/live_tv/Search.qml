import QtQuick
import QtQuick.Controls
import Tavix.Ui

// A dense search field with a search icon in front and the hint while empty. It keeps its own
// text; edited() hands over the whole text after every change.
Item {
    id: search
    property string hint
    property alias text: field.text
    property alias field: field
    signal edited(string text)

    implicitHeight: field.implicitHeight + 24

    TextField {
        id: field
        objectName: search.objectName + "Field"
        anchors.fill: parent
        anchors.margins: 12
        leftPadding: 44
        rightPadding: 12
        topPadding: 8
        bottomPadding: 8
        placeholderText: search.hint
        placeholderTextColor: Theme.onSurfaceVariant
        color: Theme.onSurface
        selectionColor: Theme.primaryContainer
        selectedTextColor: Theme.onPrimaryContainer
        font.pixelSize: 15
        Accessible.name: search.hint
        onTextChanged: search.edited(text)

        background: Rectangle {
            implicitHeight: 44
            radius: height / 2
            color: Theme.fieldFill
            border.width: field.activeFocus ? Theme.focusOutlineWidth : 0
            border.color: Theme.focusOutline

            TavixIcon {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 20
                tint: field.activeFocus ? Theme.focusOutline : Theme.onSurfaceVariant
            }
        }
    }
}
