import QtQuick
import Tavix

// The visible keyboard focus of a control whose background is our own: an accent outline
// around the control while it has focus from the keyboard (not after a click).
Rectangle {
    property Item control: parent
    property real inset: -3
    anchors.fill: parent
    anchors.margins: inset
    radius: control && control.background ? control.background.radius - inset : 8
    color: "transparent"
    border.width: 2
    border.color: Theme.focusOutline
    visible: !!control && !!control.visualFocus
}
