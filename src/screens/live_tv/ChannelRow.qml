import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix

// One channel of the channel column: logo, name on at most two lines, the favourite heart.
Rectangle {
    id: row
    required property int index
    required property string name
    required property string logo
    required property bool favorite
    required property bool selected
    property bool keyboardCurrent: false

    signal chosen()
    signal held()
    signal heartToggled()

    height: 64
    color: selected ? Theme.secondaryContainer
         : mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
    radius: 12

    Accessible.role: Accessible.ListItem
    Accessible.name: name
    Accessible.selected: selected
    Accessible.onPressAction: row.chosen()

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.chosen()
        onPressAndHold: row.held()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 12

        ChannelLogo {
            address: row.logo
            Layout.preferredWidth: 42
            Layout.preferredHeight: 42
        }

        Label {
            Layout.fillWidth: true
            text: row.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 15
            color: row.selected ? Theme.onSecondaryContainer : Theme.onSurface
            Accessible.ignored: true
        }

        ToolButton {
            id: heart
            objectName: "heartButton"
            focusPolicy: Qt.NoFocus
            Accessible.name: row.favorite ? "Remove " + row.name + " from favorites"
                                          : "Add " + row.name + " to favorites"
            onClicked: row.heartToggled()
            contentItem: TavixIcon {
                name: row.favorite ? "favorite" : "favorite_border"
                tint: row.favorite ? "#FF4D72" : Theme.onSurfaceVariant
            }
        }
    }

    // The keyboard's place in the list.
    Rectangle {
        anchors.fill: parent
        radius: row.radius
        color: "transparent"
        border.width: 2
        border.color: Theme.focusOutline
        visible: row.keyboardCurrent
    }
}
