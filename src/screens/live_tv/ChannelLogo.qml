import QtQuick
import Tavix.Ui

// A channel's logo in a 42 × 42 box: loaded when the address is a web address, the live-TV
// icon for any other address or when loading fails; nothing while it loads.
Item {
    id: logo
    property string address
    readonly property bool remote: address.startsWith("http")

    implicitWidth: 42
    implicitHeight: 42

    Image {
        id: image
        anchors.fill: parent
        source: logo.remote ? logo.address : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: 84
        sourceSize.height: 84
        visible: status === Image.Ready
        Accessible.ignored: true
    }

    TavixIcon {
        anchors.centerIn: parent
        name: "live_tv"
        visible: !logo.remote || image.status === Image.Error
    }
}
