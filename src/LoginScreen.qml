import QtQuick
import QtQuick.Controls
import Tavix

// Placeholder until the login screen lands.
Item {
    objectName: "loginScreen"
    TavixCard {
        anchors.centerIn: parent
        width: 420
        height: 220
        Column {
            anchors.centerIn: parent
            spacing: 16
            Label {
                text: "TAVIX IPTV Player"
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            TavixTextField { label: "Username"; width: 320 }
        }
    }
}
