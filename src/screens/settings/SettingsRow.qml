import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui

// One row of a settings card: icon, title and second line, and whatever the row ends with.
RowLayout {
    id: row
    property string icon
    property string title
    property string subtitle
    default property alias trailing: end.data

    spacing: 16

    TavixIcon {
        name: row.icon
        tint: Theme.primary
        Layout.alignment: Qt.AlignVCenter
    }
    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true
        Label {
            objectName: "rowTitle"
            text: row.title
            textFormat: Text.PlainText
            Layout.fillWidth: true
            elide: Text.ElideRight
            font.pixelSize: 16
            color: Theme.onSurface
        }
        Label {
            text: row.subtitle
            textFormat: Text.PlainText
            visible: text.length > 0
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Theme.onSurfaceVariant
        }
    }
    RowLayout {
        id: end
        Layout.alignment: Qt.AlignVCenter
    }
}
