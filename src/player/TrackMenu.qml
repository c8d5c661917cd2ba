pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A popup menu whose items its owner sets each time it opens (onAboutToShow: labels = ...);
// nothing is marked as chosen.
Menu {
    id: menu

    signal chosen(int index)

    property var labels: []

    Repeater {
        model: menu.labels
        MenuItem {
            id: entry
            required property int index
            required property string modelData
            objectName: "menuItem" + index
            text: modelData
            onTriggered: menu.chosen(index)
            // Track names come from the stream and the panel: the style's own label reads
            // markup, so the entry draws its name as plain text.
            contentItem: Label {
                text: entry.text
                textFormat: Text.PlainText
                font: entry.font
                color: entry.enabled ? entry.Material.foreground : entry.Material.hintTextColor
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
