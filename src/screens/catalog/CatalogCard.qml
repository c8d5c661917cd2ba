import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services
import Tavix.Screens

// One poster tile: the poster (decoded at tile size, from the network only), the caption and
// the heart. Tapping anywhere but the heart opens the item.
AbstractButton {
    id: card

    property string caption
    // Said in place of an empty caption.
    property string namelessCaption
    readonly property string spokenName: caption.trim().length > 0 ? caption : namelessCaption
    property url poster
    property bool favorite
    // The grid's keyboard position is on this tile.
    property bool current: false
    // A film can be downloaded; its download while there is one.
    property bool canDownload: false
    property Download download: null
    readonly property bool downloading: !!download && !download.complete
    signal open()
    signal toggleFavorite()
    signal downloadAsked()
    signal cancelDownloadAsked()

    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: spokenName
    Accessible.description: downloading ? (download.statusText.length > 0 && download.sizeText.length > 0
                                           ? download.statusText + ", " + download.sizeText
                                           : download.statusText + download.sizeText)
                          : download && download.complete ? qsTr("Downloaded") : ""
    onClicked: open()

    background: TavixCard {
        border.width: card.current ? 2 : 0
        border.color: Theme.focusOutline
    }

    contentItem: Item {
        clip: true

        Item {
            id: posterArea
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: captionRow.top
            clip: true

            Image {
                id: image
                objectName: "poster"
                anchors.fill: parent
                visible: status === Image.Ready
                // Nothing is requested before the tile has its size: a request without one would
                // decode the whole poster first.
                source: posterArea.width > 0 && posterArea.height > 0 ? card.poster : ""
                fillMode: Image.PreserveAspectCrop
                // Decode at the tile's size, not the poster's.
                sourceSize.width: Math.ceil(posterArea.width)
                sourceSize.height: Math.ceil(posterArea.height)
                asynchronous: true
                smooth: true
            }
            ImageFallback {
                anchors.fill: parent
                visible: String(card.poster).length === 0 || image.status === Image.Error
            }
            // The download's progress over the foot of the poster.
            Rectangle {
                objectName: "downloadStrip"
                visible: card.downloading
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: strip.implicitHeight + 12
                color: Qt.rgba(0.06, 0.07, 0.09, 0.92)
                // Made only while there is a download: most tiles never have one, and a grid
                // renews its tiles on every keystroke of a search.
                // qmllint disable unqualified
                Loader {
                    id: strip
                    anchors.fill: parent
                    anchors.margins: 6
                    anchors.leftMargin: 10
                    active: card.downloading
                    sourceComponent: DownloadPanel {
                        download: card.download
                        onCancelAsked: card.cancelDownloadAsked()
                    }
                }
                // qmllint enable unqualified
            }
        }

        RowLayout {
            id: captionRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 56
            anchors.leftMargin: 10
            anchors.rightMargin: 2
            spacing: 2

            Label {
                objectName: "caption"
                Layout.fillWidth: true
                text: card.caption
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Bold
                color: Theme.onSurface
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            ToolButton {
                id: downloadButton
                objectName: "downloadButton"
                visible: card.canDownload && !card.downloading
                focusPolicy: Qt.NoFocus
                readonly property bool done: !!card.download && card.download.complete
                Accessible.name: done ? qsTr("Download %1 again").arg(card.spokenName)
                                      : qsTr("Download %1").arg(card.spokenName)
                ToolTip.visible: hovered
                ToolTip.text: done ? qsTr("Downloaded") : qsTr("Download")
                onClicked: card.downloadAsked()
                contentItem: TavixIcon {
                    name: downloadButton.done ? "download_done" : "download"
                    tint: downloadButton.done ? Theme.primary : Theme.onSurfaceVariant
                }
            }
            ToolButton {
                id: heart
                objectName: "heart"
                focusPolicy: Qt.NoFocus
                readonly property string label: card.favorite
                                                ? qsTr("Remove %1 from favorites").arg(card.spokenName)
                                                : qsTr("Add %1 to favorites").arg(card.spokenName)
                Accessible.name: label
                // The tooltip reads markup, so it goes without the panel's name.
                ToolTip.visible: hovered
                ToolTip.text: card.favorite ? qsTr("Remove favorite") : qsTr("Add favorite")
                onClicked: card.toggleFavorite()
                contentItem: TavixIcon {
                    name: "favorite"
                    outlined: !card.favorite
                    tint: card.favorite ? "#FF4D72" : Theme.onSurfaceVariant
                }
            }
        }
    }
}
