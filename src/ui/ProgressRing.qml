import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A small spinning ring for busy buttons and loading lists: the style's own busy indicator,
// which the scene graph draws directly. (A ring of our own shape needed another module and an
// offscreen layer; with software rendering the first frame that showed one took a third of a
// second, right after Enter on the login screen.)
BusyIndicator {
    id: ring
    property color color: "white"
    implicitWidth: 20
    implicitHeight: 20
    padding: 0
    running: visible
    Material.accent: ring.color
}
