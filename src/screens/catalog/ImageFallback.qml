import QtQuick
import Tavix.Ui

// Stands in for a poster that is missing, not a network address, or failed to load.
Rectangle {
    objectName: "imageFallback"
    color: "#0A1626"

    TavixIcon {
        anchors.centerIn: parent
        name: "play_circle"
        outlined: true
        size: 50
    }
}
