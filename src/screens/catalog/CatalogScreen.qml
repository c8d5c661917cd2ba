pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services
import Tavix.Screens

// The Movies or Series area: header with search and refresh, the category strip, and the
// poster grid. Everything it shows comes from CatalogScreenState.
Item {
    id: screen

    required property string title
    required property string icon
    required property int type
    required property AreaContext context

    readonly property alias screenState: catalogState
    property alias searchText: search.text

    CatalogScreenState {
        id: catalogState
        objectName: "catalogScreenState"
        type: screen.type
        context: screen.context
    }

    // The same key as in Live TV puts the keyboard in the search field.
    Shortcut {
        sequence: "Ctrl+F"
        enabled: screen.visible
        onActivated: search.forceActiveFocus(Qt.ShortcutFocusReason)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 20
            spacing: 0

            TavixIcon {
                name: screen.icon
                size: 30
                outlined: true
                tint: Theme.primary
            }
            Label {
                objectName: "catalogTitle"
                Layout.leftMargin: 12
                text: screen.title
                font.pixelSize: 26
                font.weight: Font.Bold
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
            }
            Item { Layout.fillWidth: true }
            TavixTextField {
                id: search
                objectName: "catalogSearch"
                Layout.preferredWidth: 320
                Layout.preferredHeight: 48
                topPadding: 12
                bottomPadding: 12
                label: text.length > 0 || activeFocus ? "" : qsTr("Pretraži…")
                Accessible.name: qsTr("Pretraži…")
                leadingIcon: "search"
                onTextChanged: catalogState.query = text
                Keys.onDownPressed: grid.forceActiveFocus(Qt.TabFocusReason)
            }
            ToolButton {
                id: refresh
                objectName: "catalogRefresh"
                Layout.leftMargin: 8
                focusPolicy: Qt.StrongFocus
                Accessible.name: qsTr("Refresh")
                ToolTip.visible: hovered
                ToolTip.text: Accessible.name
                onClicked: catalogState.load()
                contentItem: TavixIcon { name: "refresh" }
                FocusFrame { control: refresh; inset: 2 }
            }
        }

        // Downloads an earlier run left unfinished: offered again once, here.
        Rectangle {
            objectName: "restoredDownloads"
            visible: !!screen.context && screen.context.downloads.restoredCount > 0
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 12
            Layout.preferredHeight: visible ? 52 : 0
            radius: 12
            color: Theme.secondaryContainer
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Unfinished downloads from last time: %1").arg(screen.context ? screen.context.downloads.restoredCount : 0)
                    color: Theme.onSecondaryContainer
                    elide: Text.ElideRight
                }
                Button {
                    id: resumeRestored
                    objectName: "resumeRestored"
                    text: qsTr("Resume downloads")
                    flat: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: text
                    onClicked: screen.context.downloads.resumeRestored()
                }
                Button {
                    id: dismissRestored
                    objectName: "dismissRestored"
                    text: qsTr("Not now")
                    flat: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: text
                    onClicked: screen.context.downloads.dismissRestored()
                }
            }
        }

        // The subscriber's layout of the strip: the edit mode and the hidden ones listed again.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 4
            spacing: 8
            Button {
                id: editToggle
                objectName: "editCategories"
                flat: true
                checkable: true
                checked: catalogState.editMode
                focusPolicy: Qt.StrongFocus
                text: qsTr("Edit categories")
                font.pixelSize: 13
                font.capitalization: Font.MixedCase
                Accessible.role: Accessible.CheckBox
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: checked
                onCheckedChanged: catalogState.editMode = checked
                Keys.onReturnPressed: toggle()
                Keys.onEnterPressed: toggle()
                FocusFrame { control: editToggle }
            }
            Switch {
                id: showHiddenSwitch
                objectName: "showHidden"
                checked: catalogState.showHidden
                focusPolicy: Qt.StrongFocus
                text: qsTr("Show hidden")
                font.pixelSize: 13
                Accessible.name: text
                onCheckedChanged: catalogState.showHidden = checked
                FocusFrame { control: showHiddenSwitch }
            }
            Item { Layout.fillWidth: true }
        }

        ListView {
            id: chips
            objectName: "categoryStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 54
            Layout.topMargin: 8
            orientation: ListView.Horizontal
            leftMargin: 24
            rightMargin: 24
            spacing: 8
            clip: true
            model: catalogState.categories
            boundsBehavior: Flickable.StopAtBounds
            Connections {
                target: catalogState
                function onChipMoved(row) {
                    chips.currentIndex = row
                    const item = chips.itemAtIndex(row)
                    if (item)
                        item.forceActiveFocus(Qt.TabFocusReason)
                }
                function onPinWanted(row) {
                    chipPin.targetRow = row
                    const item = chips.itemAtIndex(row)
                    chipPin.categoryName = item ? (item as Button).Accessible.name : ""
                    chipPin.open()
                }
            }
            delegate: Button {
                id: chip
                required property int index
                required property string label
                required property bool selected
                required property bool hidden
                required property bool locked
                readonly property bool editing: catalogState.editMode && index > 0
                objectName: "chip" + index
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                height: 36
                focusPolicy: Qt.StrongFocus
                checkable: false
                Accessible.role: Accessible.Button
                Accessible.name: label
                Accessible.description: locked ? qsTr("Locked") : hidden ? qsTr("Hidden") : ""
                Accessible.checkable: true
                Accessible.checked: selected
                opacity: hidden ? 0.5 : 1
                function openMenu() {
                    if (index === 0)
                        return
                    chipMenu.targetRow = index
                    chipMenu.hidden = hidden
                    chipMenu.canMoveUp = catalogState.canMoveChip(index, -1)
                    chipMenu.canMoveDown = catalogState.canMoveChip(index, 1)
                    chipMenu.popup(chip, 0, chip.height)
                }
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Menu
                            || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                        openMenu()
                        event.accepted = true
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    onClicked: chip.openMenu()
                }
                // The strip's arrows go on from the chip clicked.
                onClicked: {
                    chips.currentIndex = index
                    catalogState.selectChip(index)
                }
                contentItem: RowLayout {
                    spacing: 2
                    Label {
                        text: chip.label
                        textFormat: Text.PlainText
                        leftPadding: 6
                        rightPadding: 6
                        verticalAlignment: Text.AlignVCenter
                        color: chip.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                        font.pixelSize: 14
                        font.weight: chip.selected ? Font.DemiBold : Font.Normal
                    }
                    TavixIcon {
                        visible: chip.locked && !chip.editing
                        name: "lock"
                        size: 16
                        tint: Theme.onSurfaceVariant
                    }
                    LayoutButtons {
                        visible: chip.editing
                        sideways: true
                        hidden: chip.hidden
                        canMoveUp: chip.editing && catalogState.canMoveChip(chip.index, -1)
                        canMoveDown: chip.editing && catalogState.canMoveChip(chip.index, 1)
                        onHideToggled: catalogState.setChipHidden(chip.index, !chip.hidden)
                        onMoveUp: catalogState.moveChip(chip.index, -1)
                        onMoveDown: catalogState.moveChip(chip.index, 1)
                    }
                }
                background: Rectangle {
                    radius: 18
                    color: chip.selected ? Theme.secondaryContainer
                         : chip.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
                    border.width: chip.selected ? 0 : 1
                    border.color: Theme.outlineVariant
                    FocusFrame { control: chip }
                }
            }
        }

        // Started and not finished, the latest first; hidden while empty.
        Label {
            objectName: "continueHeading"
            visible: continueRow.visible
            Layout.leftMargin: 24
            Layout.topMargin: 8
            text: qsTr("Continue watching")
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
        }
        ListView {
            id: continueRow
            objectName: "continueRow"
            visible: count > 0
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 104 : 0
            Layout.topMargin: 8
            orientation: ListView.Horizontal
            leftMargin: 24
            rightMargin: 24
            spacing: 12
            clip: true
            model: catalogState.continueWatching
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightFollowsCurrentItem: true
            highlightMoveDuration: 0
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Continue watching")
            Keys.onReturnPressed: catalogState.openContinueAt(currentIndex)
            Keys.onEnterPressed: catalogState.openContinueAt(currentIndex)
            Keys.onSpacePressed: catalogState.openContinueAt(currentIndex)
            delegate: AbstractButton {
                id: started
                required property int index
                required property string title
                required property url poster
                required property real progress
                required property string place
                objectName: "continueItem" + index
                width: 300
                height: 96
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.Button
                Accessible.name: title
                Accessible.description: qsTr("Continue from %1, %2 % seen")
                                            .arg(place).arg(Math.round(progress * 100))
                // The keyboard is on the item clicked when the player closes.
                onClicked: {
                    continueRow.currentIndex = index
                    continueRow.forceActiveFocus(Qt.MouseFocusReason)
                    catalogState.openContinueAt(index)
                }
                background: TavixCard {
                    border.width: continueRow.activeFocus && continueRow.currentIndex === started.index ? 2 : 0
                    border.color: Theme.focusOutline
                }
                contentItem: Item {
                    clip: true
                    Item {
                        id: thumb
                        width: 66
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.left: parent.left
                        Image {
                            id: thumbImage
                            anchors.fill: parent
                            visible: status === Image.Ready
                            source: started.poster
                            fillMode: Image.PreserveAspectCrop
                            sourceSize.width: 66
                            sourceSize.height: 96
                            asynchronous: true
                        }
                        ImageFallback {
                            anchors.fill: parent
                            visible: String(started.poster).length === 0 || thumbImage.status === Image.Error
                        }
                    }
                    ColumnLayout {
                        anchors.left: thumb.right
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        spacing: 6
                        Label {
                            Layout.fillWidth: true
                            text: started.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: Theme.onSurface
                        }
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Continue from %1").arg(started.place)
                            font.pixelSize: 12
                            color: Theme.onSurfaceVariant
                        }
                        Rectangle {
                            objectName: "continueProgress"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 4
                            radius: 2
                            color: Qt.rgba(1, 1, 1, 0.15)
                            Rectangle {
                                width: parent.width * started.progress
                                height: parent.height
                                radius: 2
                                color: Theme.primary
                            }
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListState {
                anchors.fill: parent
                objectName: "catalogState"
                model: catalogState.items
            }

            GridView {
                id: grid
                objectName: "catalogGrid"
                anchors.fill: parent
                // The margins are 24 on every side; each cell carries the 14 between tiles on
                // its right and bottom, so the last column and row end flush with the margin.
                anchors.leftMargin: 24
                // One pixel more than the cells need, so rounding never drops a column.
                anchors.rightMargin: 24 - 14 - 1
                topMargin: 24
                bottomMargin: 24 - 14
                readonly property real innerWidth: width - 14 - 1
                readonly property real tileWidth: catalogState.tileWidth(innerWidth)
                cellWidth: tileWidth + 14
                cellHeight: 260 + 14
                visible: !catalogState.items.loading && catalogState.items.error.length === 0
                clip: true
                model: catalogState.items
                // Rows within about one screen of the view are built ahead; no further.
                cacheBuffer: 2 * cellHeight
                activeFocusOnTab: true
                keyNavigationEnabled: true
                currentIndex: 0
                highlightFollowsCurrentItem: false
                Accessible.role: Accessible.List
                Accessible.name: screen.title
                Keys.onReturnPressed: catalogState.openItemAt(currentIndex)
                Keys.onEnterPressed: catalogState.openItemAt(currentIndex)
                Keys.onSpacePressed: catalogState.openItemAt(currentIndex)
                // The current film's download: D starts, pauses or resumes it, Delete asks to
                // cancel it, the Menu key (Shift+F10) shows its actions.
                Keys.onPressed: (event) => {
                    const key = catalogState.downloadKeyAt(currentIndex)
                    if (key.length === 0 || !screen.context)
                        return
                    const download = screen.context.downloads.find(key)
                    const running = !!download && !download.complete
                    if (event.key === Qt.Key_D && event.modifiers === Qt.NoModifier) {
                        if (!running)
                            catalogState.downloadAt(currentIndex)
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
                        downloadMenu.itemName = currentItem ? currentItem.caption : ""
                        downloadMenu.popup(currentItem, 12, 12)
                        event.accepted = true
                    }
                }
                ScrollBar.vertical: ScrollBar {}

                delegate: FocusScope {
                    id: cell
                    // The grid hands its keyboard focus to the current cell, and the cell to its
                    // card, so a reader hears the card the keys are on.
                    objectName: "catalogTile" + index
                    required property int index
                    required property string caption
                    required property url poster
                    required property bool favorite
                    readonly property string downloadKey: catalogState.downloadKeyAt(cell.index)
                    // Found again whenever downloads come or go.
                    readonly property Download download: downloadKey.length > 0 && screen.context
                                                         && screen.context.downloads.revision >= 0
                                                         ? screen.context.downloads.find(downloadKey) : null
                    width: grid.cellWidth
                    height: grid.cellHeight

                    CatalogCard {
                        objectName: "catalogCard" + cell.index
                        focus: true
                        width: grid.tileWidth
                        height: 260
                        caption: cell.caption
                        namelessCaption: catalogState.items.namelessCaption
                        poster: cell.poster
                        favorite: cell.favorite
                        current: grid.activeFocus && grid.currentIndex === cell.index
                        // The keyboard is on the card clicked when the opened screen closes.
                        onOpen: {
                            grid.currentIndex = cell.index
                            grid.forceActiveFocus(Qt.MouseFocusReason)
                            catalogState.openItemAt(cell.index)
                        }
                        onToggleFavorite: catalogState.toggleFavoriteAt(cell.index)
                        canDownload: cell.downloadKey.length > 0
                        download: cell.download
                        onDownloadAsked: catalogState.downloadAt(cell.index)
                        onCancelDownloadAsked: cancelDialog.ask(cell.download)
                    }
                }
            }
        }
    }

    DownloadMenu {
        id: downloadMenu
        property int row: -1
        canDownload: row >= 0
        onDownloadAsked: catalogState.downloadAt(row)
        onCancelAsked: cancelDialog.ask(download)
        onClosed: grid.forceActiveFocus(Qt.OtherFocusReason)
    }
    CancelDownloadDialog {
        id: cancelDialog
        parent: Overlay.overlay
        onClosed: grid.forceActiveFocus(Qt.OtherFocusReason)
    }

    LayoutMenu {
        id: chipMenu
        objectName: "chipMenu"
        property int targetRow: -1
        onHideToggled: catalogState.setChipHidden(targetRow, !hidden)
        onMoveUp: catalogState.moveChip(targetRow, -1)
        onMoveDown: catalogState.moveChip(targetRow, 1)
    }

    // A locked category asks for the PIN; once it is right the category is chosen.
    PinDialog {
        id: chipPin
        property int targetRow: -1
        lock: screen.context ? screen.context.parentalLock : null
        onUnlocked: catalogState.selectChip(targetRow)
    }
}
