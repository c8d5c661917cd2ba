import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services

// Asks before a download is cancelled: what was downloaded of it is removed.
Dialog {
    id: dialog

    property Download download
    // Opens for download, asking first.
    function ask(d) {
        download = d
        open()
    }

    objectName: "cancelDownloadDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(460, parent ? parent.width - 48 : 460)
    title: qsTr("Cancel the download?")
    focus: true

    Label {
        width: dialog.availableWidth
        text: dialog.download ? qsTr("“%1” stops downloading and what was downloaded of it is removed.").arg(dialog.download.title) : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.onSurface
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            id: keep
            objectName: "keepDownloading"
            Layout.bottomMargin: 8
            text: qsTr("Keep downloading")
            flat: true
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Button {
            objectName: "confirmCancelDownload"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            text: qsTr("Cancel download")
            flat: true
            Accessible.name: text
            onClicked: dialog.accept()
        }
    }
    // The safe answer has the keyboard first.
    onOpened: keep.forceActiveFocus(Qt.TabFocusReason)
    onAccepted: if (download) download.cancel()
}
