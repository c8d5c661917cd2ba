import QtQuick
import QtQuick.Templates as T
import Tavix.Ui

// The visible keyboard focus of a control whose background is our own: an accent outline
// around the control while it has focus from the keyboard (not after a click).
Rectangle {
    property T.Control control: parent as T.Control
    property real inset: -3
    // The control's own shape, where its background is a rectangle, so the outline follows it.
    readonly property Rectangle shape: control ? control.background as Rectangle : null
    anchors.fill: parent
    anchors.margins: inset
    radius: shape ? shape.radius - inset : 8
    color: "transparent"
    border.width: 2
    border.color: Theme.focusOutline
    visible: !!control && control.visualFocus
}
