import QtQuick
import QtQuick.Controls
import Tavix.Ui

// The way back from a screen pushed over another, reached with Tab like the controls beside it.
ToolButton {
    id: back
    objectName: "backButton"
    property color tint: Theme.onSurface
    // A screen that closes itself in its own way turns this off and handles clicked itself.
    property bool pops: true

    focusPolicy: Qt.TabFocus
    Accessible.name: qsTr("Back")
    onClicked: if (pops) Navigator.pop()
    contentItem: TavixIcon { name: "arrow_back"; tint: back.tint }
    FocusFrame { control: back; inset: 2 }
}
