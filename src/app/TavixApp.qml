import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavix.Ui

ApplicationWindow {
    id: window
    width: 1280
    height: 800
    minimumWidth: 720
    minimumHeight: 540
    visible: true
    title: qsTr("TAVIX IPTV Player")
    color: Theme.screenBackground

    font.family: Theme.fontFamily
    Material.theme: Material.Dark
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    Material.background: Theme.screenBackground
    Material.foreground: Theme.onSurface

    StackView {
        id: stack
        objectName: "navigationStack"
        anchors.fill: parent
        // The first and only initial screen.
        initialItem: Navigator.screenUrl(window.firstScreen)
        background: Rectangle { color: Theme.screenBackground }
    }

    property string firstScreen: "LoginScreen"

    // A pushed screen reports its closing when the stack destroys it.
    Component {
        id: closeWatcher
        QtObject {
            property int token
            Component.onDestruction: Navigator.screenClosed(token)
        }
    }

    function pushed(item, token) {
        if (!item) {
            Navigator.screenClosed(token)
            return
        }
        closeWatcher.createObject(item, { token: token })
    }

    Connections {
        target: Navigator
        function onPushRequested(url, properties, token) {
            window.pushed(stack.push(url, properties), token)
        }
        function onReplaceTopRequested(url, properties) {
            stack.replace(stack.currentItem, url, properties)
        }
        function onReplaceAllRequested(url, properties) {
            stack.clear()
            stack.push(url, properties)
        }
        function onPopRequested() {
            if (stack.depth > 1)
                stack.pop()
        }
    }
}
