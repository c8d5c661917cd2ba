import QtQuick
import Tavix.Ui

// A channel's logo in a 42 × 42 box: loaded from the address, the live-TV icon when there is
// none or loading fails; nothing while it loads. The list gives only web addresses (the same
// rule as posters), anything else as none.
Item {
    id: logo
    property string address
    readonly property bool remote: address.length > 0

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
