import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui

// Stands in for an area screen that is not built yet: its heading and a search field whose
// text shows that the area keeps its state while hidden.
Item {
    id: area
    property string title
    property alias searchText: search.text

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 28
        spacing: 18

        Label {
            objectName: "areaTitle"
            text: area.title
            font.pixelSize: 28
            font.weight: Font.Bold
            color: Theme.onSurface
        }
        TavixTextField {
            id: search
            objectName: "areaSearch"
            label: "Search"
            leadingIcon: "search"
            Layout.preferredWidth: 360
        }
        Label {
            text: "Coming soon."
            color: Theme.onSurfaceVariant
        }
        Item { Layout.fillHeight: true }
    }
}
