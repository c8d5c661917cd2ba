import QtQuick
import QtQuick.Controls
import Tavix.Services

// A film's or an episode's download actions for the keyboard (the Menu key or Shift+F10 on
// the item), the same as the buttons on it.
Menu {
    id: menu

    property Download download
    property bool canDownload: false
    property string itemName
    signal downloadAsked()
    signal cancelAsked()

    readonly property bool running: !!download && !download.complete

    objectName: "downloadMenu"
    title: qsTr("Download of %1").arg(itemName)

    MenuItem {
        objectName: "menuDownload"
        text: menu.download && menu.download.complete ? qsTr("Download again") : qsTr("Download")
        enabled: menu.canDownload && !menu.running
        onTriggered: menu.downloadAsked()
    }
    MenuItem {
        objectName: "menuPause"
        text: qsTr("Pause")
        enabled: menu.running && menu.download.canPause
        onTriggered: menu.download.pause()
    }
    MenuItem {
        objectName: "menuResume"
        text: qsTr("Resume")
        enabled: menu.running && menu.download.canResume
        onTriggered: menu.download.resume()
    }
    MenuItem {
        objectName: "menuCancel"
        text: qsTr("Cancel download")
        enabled: menu.running
        onTriggered: menu.cancelAsked()
    }
}
