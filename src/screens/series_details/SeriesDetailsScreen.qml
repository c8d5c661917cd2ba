pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services
import Tavix.Screens

// One series: its seasons as collapsible cards, each with its episodes; a row plays its episode.
// The cards are drawn row by row from one flat list of headers and episodes.
Item {
    id: screen
    objectName: "seriesDetailsScreen"

    required property var seriesRecord
    required property AreaContext context

    readonly property alias screenState: detailsState

    SeriesDetailsScreenState {
        id: detailsState
        objectName: "seriesDetailsScreenState"
        seriesRecord: screen.seriesRecord
        context: screen.context
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.screenBackground
    }

    Keys.onEscapePressed: Navigator.pop()
    Keys.onBackPressed: Navigator.pop()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8

            BackButton {}
            Label {
                objectName: "seriesTitle"
                Layout.fillWidth: true
                text: detailsState.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListState {
                anchors.fill: parent
                objectName: "seriesState"
                model: detailsState.rows
                emptyText: detailsState.noEpisodes ? qsTr("No episodes supplied by provider.") : ""
            }

            // Season headers and episodes as one list, so only the rows in view are built. The
            // list takes the keyboard: arrows and Tab move between rows, Return, Enter or Space
            // chooses one; Tab past the last row (Shift+Tab before the first) leaves the list.
            ListView {
                id: rows
                objectName: "seasonList"
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                topMargin: 20
                bottomMargin: 20
                clip: true
                visible: !detailsState.rows.loading && detailsState.rows.error.length === 0
                         && !detailsState.noEpisodes
                model: detailsState.rows
                activeFocusOnTab: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                highlightMoveDuration: 0
                ScrollBar.vertical: ScrollBar {}
                Accessible.role: Accessible.List
                Accessible.name: detailsState.title

                function choose(row) {
                    currentIndex = row
                    detailsState.activateRow(row)
                }

                Keys.onReturnPressed: choose(currentIndex)
                Keys.onEnterPressed: choose(currentIndex)
                Keys.onSpacePressed: choose(currentIndex)
                // The current episode's download: D starts, pauses or resumes it, Delete asks to
                // cancel it, the Menu key (Shift+F10) shows its actions.
                Keys.onPressed: (event) => {
                    const key = detailsState.downloadKeyAt(currentIndex)
                    if (key.length === 0)
                        return
                    const download = screen.context.downloads.find(key)
                    const running = !!download && !download.complete
                    if (event.key === Qt.Key_D && event.modifiers === Qt.NoModifier) {
                        if (!running)
                            detailsState.downloadAt(currentIndex)
                        else if (download.canPause)
                            download.pause()
                        else
                            download.resume()
                        event.accepted = true
                    } else if (event.key === Qt.Key_Delete && running) {
                        cancelDialog.ask(download)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Menu
                               || (event.key === Qt.Key_F10 && event.modifiers & Qt.ShiftModifier)) {
                        downloadMenu.download = download
                        downloadMenu.row = currentIndex
                        downloadMenu.itemName = currentItem ? currentItem.heading : ""
                        downloadMenu.popup(currentItem, 62, 12)
                        event.accepted = true
                    }
                }
                Keys.onTabPressed: (event) => {
                    if (currentIndex < count - 1)
                        incrementCurrentIndex()
                    else
                        event.accepted = false
                }
                Keys.onBacktabPressed: (event) => {
                    if (currentIndex > 0)
                        decrementCurrentIndex()
                    else
                        event.accepted = false
                }

                delegate: FocusScope {
                    id: row
                    required property int index
                    required property bool header
                    required property string heading
                    required property string numberLine
                    required property bool expanded
                    required property int season
                    required property bool cardEnd
                    required property real progress
                    required property bool watched
                    readonly property string downloadKey: row.header ? "" : detailsState.downloadKeyAt(row.index)
                    // Found again whenever downloads come or go.
                    readonly property Download download: downloadKey.length > 0
                                                         && screen.context.downloads.revision >= 0
                                                         ? screen.context.downloads.find(downloadKey) : null
                    readonly property bool downloading: !!download && !download.complete
                    // Drawn as the keyboard's row while the list has the keyboard.
                    readonly property bool keyboardCurrent: ListView.isCurrentItem && rows.activeFocus
                    // Seasons' cards stand apart; a card's own rows join up.
                    readonly property int gap: row.header && row.index > 0 ? 12 : 0

                    objectName: row.header ? "season" + row.season : "episodeSlot"
                    // Focus given to a row from outside (a screen reader) makes it the keyboard's
                    // row, so the keys act on it.
                    onActiveFocusChanged: if (activeFocus) rows.currentIndex = row.index
                    width: ListView.view.width
                    height: gap + (row.header ? 56 : 64)

                    // The season's card behind the row: rounded only where the card begins
                    // or ends.
                    TavixCard {
                        id: card
                        y: row.gap
                        width: parent.width
                        height: parent.height - row.gap
                    }
                    Rectangle {
                        visible: !row.header
                        y: card.y
                        width: card.width
                        height: card.radius
                        color: card.color
                    }
                    Rectangle {
                        visible: !row.cardEnd
                        y: card.y + card.height - height
                        width: card.width
                        height: card.radius
                        color: card.color
                    }

                    // Plain items only: every row scrolled or unfolded into view is built
                    // anew, and one screenful must not hold up the window.
                    Rectangle {
                        id: control
                        objectName: row.header ? "seasonHeader" : "episodeRow"
                        y: row.gap
                        width: parent.width
                        height: parent.height - row.gap
                        focus: true
                        radius: 12
                        color: mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                        border.width: row.keyboardCurrent ? 2 : 0
                        border.color: Theme.focusOutline
                        Accessible.role: Accessible.Button
                        Accessible.name: row.header ? row.heading : row.heading + ", " + row.numberLine
                        Accessible.description: row.header ? (row.expanded ? qsTr("Expanded") : qsTr("Collapsed"))
                                              : row.downloading ? (row.download.statusText.length > 0 && row.download.sizeText.length > 0
                                                                   ? row.download.statusText + ", " + row.download.sizeText
                                                                   : row.download.statusText + row.download.sizeText)
                                              : row.watched ? qsTr("Watched")
                                              : row.progress > 0 ? qsTr("Partly watched, %1 %").arg(Math.round(row.progress * 100))
                                              : ""
                        Accessible.checkable: row.header
                        Accessible.checked: row.header && row.expanded
                        Accessible.onPressAction: rows.choose(row.index)

                        MouseArea {
                            id: mouse
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: rows.choose(row.index)
                        }

                        Rectangle {
                            id: playCircle
                            visible: !row.header
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 40
                            radius: 20
                            color: Theme.primaryContainer
                            TavixIcon {
                                anchors.centerIn: parent
                                name: row.watched ? "check" : "play_arrow"
                                tint: Theme.onPrimaryContainer
                            }
                        }
                        // How much of a started episode has been seen.
                        Rectangle {
                            objectName: "episodeProgress"
                            visible: !row.header && !row.watched && row.progress > 0
                            x: 62
                            y: parent.height - 10
                            width: Math.max(0, icon.x - 8 - x)
                            height: 3
                            radius: 1.5
                            color: Qt.rgba(1, 1, 1, 0.15)
                            Rectangle {
                                width: parent.width * row.progress
                                height: parent.height
                                radius: 1.5
                                color: Theme.primary
                            }
                        }

                        Column {
                            anchors.left: parent.left
                            anchors.leftMargin: row.header ? 16 : 62
                            anchors.right: row.downloading ? progressLoader.left : downloadButton.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                objectName: row.header ? "seasonHeading" : "episodeHeading"
                                width: parent.width
                                text: row.heading
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.fontFamily
                                font.pixelSize: row.header ? 17 : 15
                                font.weight: row.header ? Font.DemiBold : Font.Normal
                                color: Theme.onSurface
                                Accessible.ignored: true
                            }
                            Text {
                                objectName: row.header ? "" : "episodeNumber"
                                visible: !row.header
                                width: parent.width
                                text: row.numberLine
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.fontFamily
                                font.pixelSize: 13
                                color: Theme.onSurfaceVariant
                                Accessible.ignored: true
                            }
                        }

                        // Made only for an episode being downloaded: few rows at a time.
                        Loader {
                            id: progressLoader
                            active: row.downloading
                            visible: active
                            anchors.right: downloadButton.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(300, parent.width * 0.4)
                            sourceComponent: DownloadPanel {
                                download: row.download
                                onCancelAsked: cancelDialog.ask(row.download)
                            }
                        }
                        // A plain item, not a control: every row scrolled into view builds one.
                        Item {
                            id: downloadButton
                            objectName: "episodeDownload"
                            visible: !row.header && row.downloadKey.length > 0
                            readonly property bool done: !!row.download && row.download.complete
                            anchors.right: icon.left
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            width: visible && !row.downloading ? 40 : 0
                            height: 40
                            Accessible.role: Accessible.Button
                            Accessible.name: done ? qsTr("Download %1 again").arg(row.heading)
                                                  : qsTr("Download %1").arg(row.heading)
                            Accessible.ignored: !visible || row.downloading
                            Accessible.onPressAction: detailsState.downloadAt(row.index)
                            Rectangle {
                                anchors.fill: parent
                                radius: 20
                                color: downloadMouse.containsMouse ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
                            }
                            TavixIcon {
                                anchors.centerIn: parent
                                visible: !row.downloading
                                name: downloadButton.done ? "download_done" : "download"
                                tint: downloadButton.done ? Theme.primary : Theme.onSurfaceVariant
                            }
                            MouseArea {
                                id: downloadMouse
                                anchors.fill: parent
                                enabled: !row.downloading
                                hoverEnabled: true
                                onClicked: {
                                    rows.currentIndex = row.index
                                    detailsState.downloadAt(row.index)
                                }
                            }
                        }

                        TavixIcon {
                            id: icon
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            name: !row.header ? "chevron_right" : row.expanded ? "expand_less" : "expand_more"
                        }
                    }
                }
            }
        }
    }

    DownloadMenu {
        id: downloadMenu
        property int row: -1
        canDownload: row >= 0
        onDownloadAsked: detailsState.downloadAt(row)
        onCancelAsked: cancelDialog.ask(download)
        onClosed: rows.forceActiveFocus(Qt.OtherFocusReason)
    }
    CancelDownloadDialog {
        id: cancelDialog
        parent: Overlay.overlay
        onClosed: rows.forceActiveFocus(Qt.OtherFocusReason)
    }
}
