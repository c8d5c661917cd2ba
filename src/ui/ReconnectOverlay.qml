import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui

// Over a picture whose stream dropped: "Reconnecting…" while the player brings it back (a
// status a screen reader reads out), and, once the player gave up and the failure is said
// above it, the Retry button. Fills the picture; takes no input but the button's.
Item {
    id: overlay
    property bool reconnecting
    property bool canRetry
    readonly property alias retryButton: retryButton
    signal retry()

    Rectangle {
        objectName: "reconnectingStatus"
        anchors.centerIn: parent
        visible: overlay.reconnecting
        width: statusRow.implicitWidth + 32
        height: statusRow.implicitHeight + 24
        radius: 12
        color: "#cc000000"
        Accessible.role: Accessible.StatusBar
        Accessible.name: statusText.text

        RowLayout {
            id: statusRow
            anchors.centerIn: parent
            spacing: 10
            ProgressRing { Accessible.ignored: true }
            Label {
                id: statusText
                text: qsTr("Reconnecting…")
                textFormat: Text.PlainText
                color: "white"
                Accessible.ignored: true
            }
        }
    }

    Button {
        id: retryButton
        objectName: "retryButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.verticalCenter
        anchors.topMargin: 48
        visible: overlay.canRetry
        text: qsTr("Retry")
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: text
        onClicked: overlay.retry()
        Keys.onReturnPressed: overlay.retry()
        Keys.onEnterPressed: overlay.retry()
        FocusFrame { control: retryButton }
    }
}
