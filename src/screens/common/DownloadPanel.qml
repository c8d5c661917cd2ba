import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services

// A download where its film or episode is shown: what it does in words (queued, waiting for
// the one connection, trying again, why it stopped), the bar with its percentage and size, and
// Pause or Resume and Cancel. The keys of the grid or list around it reach the same actions.
ColumnLayout {
    id: panel

    required property Download download
    signal cancelAsked()

    spacing: 2

    Label {
        objectName: "downloadStatus"
        Layout.fillWidth: true
        visible: text.length > 0
        text: panel.download ? panel.download.statusText : ""
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: panel.download && panel.download.state === Download.Failed ? Theme.error
                                                                          : Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ProgressBar {
            id: bar
            objectName: "downloadProgress"
            Layout.fillWidth: true
            from: 0
            to: 100
            value: panel.download ? Math.max(0, panel.download.percent) : 0
            indeterminate: !!panel.download && panel.download.percent < 0
                           && panel.download.state === Download.Downloading
            // Qt 6.4 gives a progress bar no value over the accessibility bus: the description
            // carries it.
            Accessible.name: panel.download ? qsTr("Download of %1").arg(panel.download.title) : ""
            Accessible.description: percentLabel.text.length > 0 ? percentLabel.text + ", " + sizeLabel.text
                                                                 : sizeLabel.text
        }
        Label {
            id: percentLabel
            objectName: "downloadPercent"
            visible: text.length > 0
            text: panel.download && panel.download.percent >= 0 ? qsTr("%1 %").arg(panel.download.percent) : ""
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        Label {
            id: sizeLabel
            objectName: "downloadSize"
            Layout.fillWidth: true
            text: panel.download ? panel.download.sizeText : ""
            font.pixelSize: 11
            color: Theme.onSurfaceVariant
            elide: Text.ElideRight
        }
        ToolButton {
            id: pauseResume
            objectName: "downloadPauseResume"
            visible: !!panel.download && (panel.download.canPause || panel.download.canResume)
            focusPolicy: Qt.NoFocus
            implicitWidth: 32
            implicitHeight: 32
            padding: 4
            Accessible.name: panel.download && panel.download.canPause ? qsTr("Pause") : qsTr("Resume")
            ToolTip.visible: hovered
            ToolTip.text: Accessible.name
            onClicked: {
                if (panel.download.canPause)
                    panel.download.pause()
                else
                    panel.download.resume()
            }
            contentItem: TavixIcon {
                size: 20
                name: panel.download && panel.download.canPause ? "pause" : "play_arrow"
                tint: Theme.onSurface
            }
        }
        ToolButton {
            objectName: "downloadCancel"
            visible: !!panel.download && !panel.download.complete
            focusPolicy: Qt.NoFocus
            implicitWidth: 32
            implicitHeight: 32
            padding: 4
            Accessible.name: qsTr("Cancel")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Cancel download")
            onClicked: panel.cancelAsked()
            contentItem: TavixIcon { size: 20; name: "close"; tint: Theme.onSurface }
        }
    }
}
