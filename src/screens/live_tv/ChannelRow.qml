import QtQuick
import Tavix.Ui

// One channel of the channel column: logo, name on at most two lines, the favourite heart.
// Plain items only: a search over many channels builds every row in view anew.
Rectangle {
    id: row
    required property int index
    required property string name
    required property string logo
    required property bool favorite
    required property bool selected
    property bool keyboardCurrent: false
    // Said in place of an empty name.
    property string namelessName
    readonly property string spokenName: name.trim().length > 0 ? name : namelessName

    signal chosen()
    // Played at once, whatever autoplay says.
    signal activated()
    signal held()
    signal heartToggled()

    height: 64
    color: selected ? Theme.secondaryContainer
         : mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
    radius: 12
    border.width: keyboardCurrent ? 2 : 0
    border.color: Theme.focusOutline

    Accessible.role: Accessible.ListItem
    Accessible.name: spokenName
    Accessible.selected: selected
    Accessible.onPressAction: row.chosen()

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.chosen()
        onDoubleClicked: row.activated()
        onPressAndHold: row.held()
    }

    ChannelLogo {
        id: logoBox
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        address: row.logo
    }

    Text {
        anchors.left: logoBox.right
        anchors.leftMargin: 12
        anchors.right: heart.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: row.name
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: 15
        color: row.selected ? Theme.onSecondaryContainer : Theme.onSurface
        Accessible.ignored: true
    }

    Item {
        id: heart
        objectName: "heartButton"
        width: 48
        height: 48
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        Accessible.role: Accessible.Button
        Accessible.name: row.favorite ? qsTr("Remove %1 from favorites").arg(row.spokenName)
                                      : qsTr("Add %1 to favorites").arg(row.spokenName)
        Accessible.onPressAction: row.heartToggled()

        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: heartMouse.containsMouse ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
        }
        TavixIcon {
            anchors.centerIn: parent
            name: row.favorite ? "favorite" : "favorite_border"
            tint: row.favorite ? "#FF4D72" : Theme.onSurfaceVariant
        }
        MouseArea {
            id: heartMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: row.heartToggled()
        }
    }
}
