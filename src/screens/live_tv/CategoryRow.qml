import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Screens

// One entry of the categories column: "All channels", "Favorites" with its count, or a
// category.
Rectangle {
    id: row
    required property int index
    required property string title
    required property int kind
    required property int count
    required property bool selected
    property bool keyboardCurrent: false

    signal chosen()

    height: 48
    radius: height / 2
    color: selected ? Theme.secondaryContainer
         : mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.05) : "transparent"

    Accessible.role: Accessible.ListItem
    Accessible.name: kind === CategoryModel.Favorites ? title + ", " + count : title
    Accessible.selected: selected
    Accessible.onPressAction: row.chosen()

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.chosen()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        TavixIcon {
            name: row.kind === CategoryModel.AllChannels ? "public"
                  : row.kind === CategoryModel.Favorites ? "favorite" : "folder"
            outlined: row.kind === CategoryModel.Category
            size: 22
            tint: row.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
        }
        Text {
            Layout.fillWidth: true
            text: row.title
            font.family: Theme.fontFamily
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 15
            font.weight: row.selected ? Font.DemiBold : Font.Normal
            color: row.selected ? Theme.onSecondaryContainer : Theme.onSurface
            Accessible.ignored: true
        }
        Text {
            objectName: "favoriteCount"
            font.family: Theme.fontFamily
            visible: row.kind === CategoryModel.Favorites
            text: row.count
            color: Theme.onSurfaceVariant
            Accessible.ignored: true
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: row.radius
        color: "transparent"
        border.width: 2
        border.color: Theme.focusOutline
        visible: row.keyboardCurrent
    }
}
