import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Screens

// One entry of the categories column: "All channels", "Favorites" with its count, or a
// category. A hidden category (listed while hidden ones show) is dimmed; a locked one shows a
// padlock. In the edit mode a category shows its Hide/Show and Move controls.
Rectangle {
    id: row
    required property int index
    required property string title
    required property int kind
    required property int count
    required property bool selected
    required property bool hidden
    required property bool locked
    property bool keyboardCurrent: false
    property bool editMode: false
    property bool canMoveUp: false
    property bool canMoveDown: false
    readonly property alias editButtons: editButtons

    signal chosen()
    // A right click: the view opens the row's layout menu.
    signal menuWanted()
    signal hideToggled()
    signal moveUp()
    signal moveDown()

    height: 48
    radius: height / 2
    color: selected ? Theme.secondaryContainer
         : mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.05) : "transparent"

    Accessible.role: Accessible.ListItem
    Accessible.name: kind === CategoryModel.Favorites ? title + ", " + count : title
    Accessible.description: locked ? qsTr("Locked") : hidden ? qsTr("Hidden") : ""
    Accessible.selected: selected
    Accessible.onPressAction: row.chosen()

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (event) => {
            if (event.button === Qt.RightButton) {
                if (row.kind === CategoryModel.Category)
                    row.menuWanted()
            } else {
                row.chosen()
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        TavixIcon {
            opacity: row.hidden ? 0.45 : 1
            name: row.kind === CategoryModel.AllChannels ? "public"
                  : row.kind === CategoryModel.Favorites ? "favorite" : "folder"
            outlined: row.kind === CategoryModel.Category
            size: 22
            tint: row.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
        }
        Text {
            Layout.fillWidth: true
            opacity: row.hidden ? 0.45 : 1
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
        TavixIcon {
            objectName: "lockedMark"
            visible: row.locked && !row.editMode
            name: "lock"
            size: 18
            tint: Theme.onSurfaceVariant
        }
        LayoutButtons {
            id: editButtons
            visible: row.editMode && row.kind === CategoryModel.Category
            hidden: row.hidden
            canMoveUp: row.canMoveUp
            canMoveDown: row.canMoveDown
            onHideToggled: row.hideToggled()
            onMoveUp: row.moveUp()
            onMoveDown: row.moveDown()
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
