import QtQuick
import QtQuick.Controls

// A popup menu whose items are built each time it opens; nothing is marked as chosen.
Menu {
    id: menu

    property var build: () => []
    signal chosen(int index)

    property var labels: []
    onAboutToShow: labels = build()

    Repeater {
        model: menu.labels
        MenuItem {
            required property int index
            required property string modelData
            objectName: "menuItem" + index
            text: modelData
            onTriggered: menu.chosen(index)
        }
    }
}
