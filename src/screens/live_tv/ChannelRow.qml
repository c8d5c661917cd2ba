import QtQuick
import QtQuick.Controls
import Tavix.Services
import Tavix.Ui

// One channel of the channel column: logo, name, the programme on air with how much of it has
// passed (the name takes two lines where no guide is known), the favourite heart. The next
// programme shows as a tooltip on hover and keyboard focus. Plain items only, few of them: a
// search over many channels hands every row in view a new channel.
Rectangle {
    id: row
    required property int index
    required property string name
    required property string logo
    required property bool favorite
    required property bool selected
    required property string onAirTitle
    required property real onAirProgress
    required property string nextTitle
    required property string nextStart
    // Hidden by the subscriber: listed, dimmed, while hidden ones show.
    required property bool hidden
    property bool keyboardCurrent: false
    readonly property alias heart: heart
    // The keyboard's row is kept when scrolled out of view; its tooltip is not shown then.
    property bool keyboardCurrentInView: keyboardCurrent
    // Said in place of an empty name.
    property string namelessName
    readonly property string spokenName: name.trim().length > 0 ? name : namelessName

    signal chosen()
    // Played at once, whatever autoplay says.
    signal activated()
    signal held()
    signal heartToggled()
    // A right click: the view opens the row's layout menu.
    signal menuWanted()

    height: 64
    color: selected ? Theme.secondaryContainer
         : mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
    radius: 12
    border.width: keyboardCurrent ? 2 : 0
    border.color: Theme.focusOutline

    Accessible.role: Accessible.ListItem
    Accessible.name: spokenName
    Accessible.description: (hidden ? qsTr("Hidden") + (onAirTitle.length > 0 ? ". " : "") : "") + (onAirTitle.length === 0 ? ""
        : nextTitle.length === 0 ? qsTr("On air: %1").arg(onAirTitle)
        : Texts.fill(qsTr("On air: %1. Next at %2: %3"), [onAirTitle, nextStart, nextTitle]))
    Accessible.selected: selected
    Accessible.onPressAction: row.chosen()

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (event) => event.button === Qt.RightButton ? row.menuWanted() : row.chosen()
        onDoubleClicked: row.activated()
        onPressAndHold: row.held()
    }

    ChannelLogo {
        id: logoBox
        opacity: row.hidden ? 0.45 : 1
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        address: row.logo
    }

    Column {
        opacity: row.hidden ? 0.45 : 1
        anchors.left: logoBox.right
        anchors.leftMargin: 12
        anchors.right: heart.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            width: parent.width
            text: row.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: row.onAirTitle.length > 0 ? 1 : 2
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 15
            color: row.selected ? Theme.onSecondaryContainer : Theme.onSurface
            Accessible.ignored: true
        }
        Text {
            objectName: "onAirTitle"
            visible: row.onAirTitle.length > 0
            width: parent.width
            text: row.onAirTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 12
            color: row.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
            Accessible.ignored: true
        }
        Rectangle {
            objectName: "onAirProgress"
            visible: row.onAirProgress >= 0
            width: parent.width
            height: 3
            radius: 1.5
            color: Theme.outlineVariant
            Rectangle {
                width: parent.width * Math.max(0, row.onAirProgress)
                height: parent.height
                radius: parent.radius
                color: Theme.primary
            }
        }
    }

    // The next programme's tooltip, made the first time it is wanted: a search shows many rows
    // that are never hovered, and a popup each would weigh on every keystroke. Once made it
    // stays, as the row is reused.
    readonly property bool nextTipWanted: nextTitle.length > 0 && (mouse.containsMouse || keyboardCurrentInView)
    property bool nextTipMade: false
    onNextTipWantedChanged: if (nextTipWanted) nextTipMade = true
    // qmllint disable unqualified
    Loader {
        anchors.fill: parent
        active: row.nextTipMade || row.nextTipWanted
        // Its text is plain: a title from the panel is never markup.
        sourceComponent: ToolTip {
            id: nextTip
            objectName: "nextProgramme"
            visible: row.nextTipWanted
            // Shown and hidden by the binding alone: closing on a press elsewhere would swallow
            // that press (a click on another row lost) and break the binding.
            closePolicy: Popup.NoAutoClose
            delay: mouse.containsMouse ? 600 : 0
            text: Texts.fill(qsTr("Next at %1: %2"), [row.nextStart, row.nextTitle])
            contentItem: Text {
                text: nextTip.text
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 13
                color: Theme.onSurface
            }
        }
    }
    // qmllint enable unqualified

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
        // The list's Tab leads here from the current row (not through every row's heart).
        Keys.onSpacePressed: row.heartToggled()
        Keys.onReturnPressed: row.heartToggled()
        Keys.onEnterPressed: row.heartToggled()

        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: heartMouse.containsMouse ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
            border.width: heart.activeFocus ? 2 : 0
            border.color: Theme.focusOutline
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
