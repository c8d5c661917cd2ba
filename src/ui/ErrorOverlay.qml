import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui

// A failure said in place of what could not be shown (a picture, a list): the error icon and
// the text in a dark box, as wide as the text needs within its parent. Shown while there is a
// text; a screen reader hears it as an alert.
Rectangle {
    id: overlay
    property string text

    visible: text.length > 0
    width: Math.min(parent ? parent.width - 32 : 0, row.implicitWidth + 32)
    height: row.implicitHeight + 24
    radius: 12
    color: "#cc000000"
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    RowLayout {
        id: row
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 10
        TavixIcon { name: "error_outline"; tint: Theme.error }
        Label {
            objectName: "errorOverlayText"
            Layout.fillWidth: true
            text: overlay.text
            textFormat: Text.PlainText
            color: "white"
            wrapMode: Text.Wrap
            // Read once, as the alert's name.
            Accessible.ignored: true
        }
    }
}
