pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Screens

// The Live TV area: categories, the searchable channel list and the preview with its guide, in
// one row. In a window too narrow for the preview beside the two columns, the row scrolls
// sideways and the preview keeps a usable width.
FocusScope {
    id: screen
    objectName: "liveTvScreen"

    required property AreaContext context
    readonly property int columnsWidth: 280 + 1 + 390 + 1
    readonly property int minimumPreviewWidth: 360

    LiveTvScreenState {
        id: liveState
        objectName: "liveTvScreenState"
        context: screen.context
    }

    // Channel search from anywhere in the area (Ctrl+K is the shell's one search).
    Shortcut {
        sequence: "Ctrl+F"
        enabled: screen.visible
        onActivated: channelSearch.field.forceActiveFocus()
    }

    // The guide grid takes the area's place; Back returns to the list on the grid's channel.
    property bool gridShown: false
    function showGrid() {
        liveState.grid.open(channelList.currentIndex)
        gridShown = true
        guideGrid.forceActiveFocus()
    }
    function hideGrid() {
        const row = liveState.grid.currentRow
        liveState.grid.close()
        gridShown = false
        if (row >= 0) {
            channelList.currentIndex = row
            channelList.positionViewAtIndex(row, ListView.Contain)
        }
        channelList.forceActiveFocus()
    }
    Shortcut {
        sequence: "Ctrl+G"
        enabled: screen.visible && !screen.gridShown
        onActivated: screen.showGrid()
    }

    GuideGrid {
        id: guideGrid
        anchors.fill: parent
        visible: screen.gridShown
        shown: screen.gridShown
        z: 1
        grid: liveState.grid
        context: screen.context
        onClosed: screen.hideGrid()
    }

    Flickable {
        id: row
        visible: !screen.gridShown
        anchors.fill: parent
        contentWidth: Math.max(width, screen.columnsWidth + screen.minimumPreviewWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.horizontal: ScrollBar {
            objectName: "rowScrollBar"
            policy: row.contentWidth > row.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Row {
            width: row.contentWidth
            height: row.height

            // ---- categories
            ColumnLayout {
                width: 280
                height: parent.height
                spacing: 0

                Search {
                    id: categorySearch
                    objectName: "categorySearch"
                    Layout.fillWidth: true
                    hint: qsTr("Search countries / categories")
                    onEdited: (text) => liveState.browser.categoryQuery = text
                    field.KeyNavigation.down: editToggle
                }

                // The subscriber's layout: the edit mode and the hidden ones listed again. The two
                // go onto two lines where their words are too long for one.
                Flow {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    spacing: 4
                    Button {
                        id: editToggle
                        objectName: "editCategories"
                        flat: true
                        checkable: true
                        checked: liveState.browser.editMode
                        focusPolicy: Qt.StrongFocus
                        text: qsTr("Edit categories")
                        font.pixelSize: 13
                        font.capitalization: Font.MixedCase
                        leftPadding: 8
                        rightPadding: 8
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: text
                        Accessible.checkable: true
                        Accessible.checked: checked
                        onCheckedChanged: liveState.browser.editMode = checked
                        KeyNavigation.right: showHiddenSwitch
                        KeyNavigation.down: categoryList
                        Keys.onReturnPressed: toggle()
                        Keys.onEnterPressed: toggle()
                        FocusFrame { control: editToggle }
                    }
                    Switch {
                        id: showHiddenSwitch
                        objectName: "showHidden"
                        checked: liveState.browser.showHidden
                        focusPolicy: Qt.StrongFocus
                        text: qsTr("Show hidden")
                        font.pixelSize: 13
                        Accessible.name: text
                        onCheckedChanged: liveState.browser.showHidden = checked
                        KeyNavigation.left: editToggle
                        KeyNavigation.down: categoryList
                        FocusFrame { control: showHiddenSwitch }
                    }
                }

                ListView {
                    id: categoryList
                    objectName: "categoryList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    clip: true
                    spacing: 2
                    model: liveState.browser.categories
                    reuseItems: true
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    boundsBehavior: Flickable.StopAtBounds
                    highlightMoveDuration: 0
                    ScrollBar.vertical: ScrollBar {}
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Categories")
                    Keys.onReturnPressed: liveState.browser.chooseCategoryRow(currentIndex)
                    Keys.onEnterPressed: liveState.browser.chooseCategoryRow(currentIndex)
                    Keys.onSpacePressed: liveState.browser.chooseCategoryRow(currentIndex)
                    // The Menu key and Shift+F10 open the current category's layout menu.
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Menu
                                || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                            screen.openCategoryMenu(currentItem as CategoryRow)
                            event.accepted = true
                        }
                    }
                    // In the edit mode Tab goes on into the current category's controls.
                    Keys.onTabPressed: (event) => {
                        const row = currentItem as CategoryRow
                        if (row && row.editButtons.visible) {
                            row.editButtons.before = categoryList
                            row.editButtons.after = channelSearch.field
                            row.editButtons.focusFirst()
                        } else {
                            event.accepted = false
                        }
                    }
                    Connections {
                        target: liveState.browser
                        function onCategoryMoved(row) { categoryList.currentIndex = row }
                        function onPinWanted(row) {
                            categoryPin.targetRow = row
                            const item = categoryList.itemAtIndex(row) as CategoryRow
                            categoryPin.categoryName = item ? item.title : ""
                            categoryPin.open()
                        }
                    }
                    delegate: CategoryRow {
                        objectName: "categoryRow"
                        width: ListView.view.width
                        editMode: liveState.browser.editMode
                        canMoveUp: liveState.browser.editMode && liveState.browser.canMoveCategoryRow(index, -1)
                        canMoveDown: liveState.browser.editMode && liveState.browser.canMoveCategoryRow(index, 1)
                        onMenuWanted: {
                            categoryList.currentIndex = index
                            screen.openCategoryMenu(this)
                        }
                        onHideToggled: liveState.browser.setCategoryRowHidden(index, !hidden)
                        onMoveUp: liveState.browser.moveCategoryRow(index, -1)
                        onMoveDown: liveState.browser.moveCategoryRow(index, 1)
                        // See the channel rows.
                        ListView.onPooled: visible = false
                        ListView.onReused: visible = true
                        keyboardCurrent: ListView.isCurrentItem && categoryList.activeFocus
                        // A click puts the keyboard where the mouse was, so the keys go on from
                        // the row clicked.
                        onChosen: {
                            categoryList.currentIndex = index
                            categoryList.forceActiveFocus(Qt.MouseFocusReason)
                            liveState.browser.chooseCategoryRow(index)
                        }
                    }
                }
            }

            Rectangle { width: 1; height: parent.height; color: Theme.outlineVariant }

            // ---- channels
            ColumnLayout {
                width: 390
                height: parent.height
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Search {
                        id: channelSearch
                        objectName: "channelSearch"
                        Layout.fillWidth: true
                        hint: qsTr("Search live channels")
                        onEdited: (text) => liveState.browser.channelQuery = text
                        field.KeyNavigation.down: channelList
                    }
                    // The whole guide as a grid over these channels.
                    ToolButton {
                        id: guideButton
                        objectName: "guideGridButton"
                        Layout.rightMargin: 8
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: qsTr("Guide")
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Guide")
                        onClicked: screen.showGrid()
                        contentItem: TavixIcon { name: "view_timeline"; tint: Theme.onSurface }
                        FocusFrame { control: guideButton; inset: 2 }
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ListState {
                        objectName: "channelListState"
                        anchors.fill: parent
                        model: liveState.browser.channels
                        emptyText: liveState.browser.favoritesMode ? qsTr("No favorite channels yet")
                                                           : qsTr("No channels found")
                    }

                    ListView {
                        id: channelList
                        objectName: "channelList"
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        visible: !liveState.browser.channels.loading
                                 && liveState.browser.channels.error.length === 0
                        clip: true
                        spacing: 2
                        model: liveState.browser.channels
                        reuseItems: true
                        activeFocusOnTab: true
                        keyNavigationEnabled: true
                        boundsBehavior: Flickable.StopAtBounds
                        highlightMoveDuration: 0
                        ScrollBar.vertical: ScrollBar {}
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Channels")
                        // The rows in view, for the programmes on air; the model waits for them
                        // to stay put before asking.
                        readonly property int rowPitch: 64 + spacing
                        function reportRowsInView() {
                            // Hidden (another area, the player on top): no row is in view.
                            if (!visible || count === 0 || height <= 0) {
                                liveState.browser.channels.showRowsInView(-1, -1)
                                return
                            }
                            const top = contentY - originY
                            liveState.browser.channels.showRowsInView(
                                Math.max(0, Math.min(count - 1, Math.floor(top / rowPitch))),
                                Math.max(0, Math.min(count - 1, Math.floor((top + height - 1) / rowPitch))))
                        }
                        onContentYChanged: reportRowsInView()
                        onHeightChanged: reportRowsInView()
                        onCountChanged: reportRowsInView()
                        onVisibleChanged: reportRowsInView()
                        Keys.onReturnPressed: liveState.preview.playRow(currentIndex)
                        Keys.onEnterPressed: liveState.preview.playRow(currentIndex)
                        Keys.onSpacePressed: liveState.preview.playRow(currentIndex)
                        // The next programme's tooltip follows the keyboard's row once the
                        // keyboard moves through the list, not after a click.
                        property bool keyboardNavigating: false
                        // Left from the heart, the list keeps its row as where the keyboard comes
                        // back to (a focus scope comes back to what last had the focus).
                        onActiveFocusChanged: {
                            if (activeFocus)
                                return
                            keyboardNavigating = false
                            if (currentItem)
                                currentItem.focus = true
                        }
                        // Tab goes from the current row to its heart, and from there on out of
                        // the list; a Tab stop on every heart would make the list a long walk.
                        Keys.onTabPressed: (event) => {
                            const row = currentItem as ChannelRow
                            if (row && !row.heart.activeFocus)
                                row.heart.forceActiveFocus(Qt.TabFocusReason)
                            else
                                event.accepted = false
                        }
                        Keys.onBacktabPressed: (event) => {
                            const row = currentItem as ChannelRow
                            if (row && row.heart.activeFocus)
                                row.forceActiveFocus(Qt.BacktabFocusReason)
                            else
                                event.accepted = false
                        }
                        Keys.onPressed: (event) => {
                            keyboardNavigating = true
                            // F: the current channel's heart.
                            if (event.key === Qt.Key_F && event.modifiers === Qt.NoModifier) {
                                liveState.browser.toggleFavoriteRow(currentIndex)
                                event.accepted = true
                            } else if (event.key === Qt.Key_Menu
                                       || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                                screen.openChannelMenu(currentItem as ChannelRow)
                                event.accepted = true
                            }
                        }
                        delegate: ChannelRow {
                            objectName: "channelRow"
                            width: ListView.view.width
                            // The list only stops drawing a row it puts aside for reuse; Qt
                            // 6.4's accessibility still reports it shown (at its last place),
                            // so a screen reader read channels a search had removed. Hidden,
                            // it leaves the accessibility tree as well.
                            ListView.onPooled: visible = false
                            ListView.onReused: visible = true
                            keyboardCurrent: ListView.isCurrentItem && channelList.activeFocus
                            keyboardCurrentInView: keyboardCurrent && channelList.keyboardNavigating
                                && y + height > channelList.contentY
                                && y < channelList.contentY + channelList.height
                            namelessName: liveState.browser.channels.namelessName
                            // As with the categories, the keys act on the row clicked.
                            onChosen: {
                                channelList.currentIndex = index
                                channelList.forceActiveFocus(Qt.MouseFocusReason)
                                channelList.keyboardNavigating = false
                                liveState.preview.previewRow(index)
                            }
                            onActivated: {
                                channelList.currentIndex = index
                                channelList.forceActiveFocus(Qt.MouseFocusReason)
                                liveState.preview.playRow(index)
                            }
                            onHeld: liveState.preview.previewRowFullScreen(index)
                            onHeartToggled: liveState.browser.toggleFavoriteRow(index)
                            onMenuWanted: {
                                channelList.currentIndex = index
                                screen.openChannelMenu(this)
                            }
                        }
                    }

                    // The list follows the channel in the preview (also after channel up/down
                    // in the full-window player).
                    Connections {
                        target: liveState.preview
                        function onSelectedRowChanged() {
                            if (liveState.preview.selectedRow >= 0
                                    && channelList.currentIndex !== liveState.preview.selectedRow) {
                                channelList.currentIndex = liveState.preview.selectedRow
                                channelList.positionViewAtIndex(liveState.preview.selectedRow, ListView.Contain)
                            }
                        }
                    }
                }
            }

            Rectangle { width: 1; height: parent.height; color: Theme.outlineVariant }

            PreviewPanel {
                id: previewPanel
                objectName: "previewPanel"
                width: parent.width - screen.columnsWidth
                height: parent.height
                preview: liveState.preview
                guide: liveState.guide
            }
        }
    }

    // The layout menus of a category and of a channel, opened at their row.
    function openCategoryMenu(row: CategoryRow) {
        if (!row || row.kind !== CategoryModel.Category)
            return
        categoryMenu.targetRow = row.index
        categoryMenu.hidden = row.hidden
        categoryMenu.canMoveUp = liveState.browser.canMoveCategoryRow(row.index, -1)
        categoryMenu.canMoveDown = liveState.browser.canMoveCategoryRow(row.index, 1)
        categoryMenu.popup(row, 16, row.height / 2)
    }
    function openChannelMenu(row: ChannelRow) {
        if (!row)
            return
        channelMenu.targetRow = row.index
        channelMenu.hidden = row.hidden
        channelMenu.popup(row, 16, row.height / 2)
    }

    LayoutMenu {
        id: categoryMenu
        objectName: "categoryMenu"
        property int targetRow: -1
        onHideToggled: liveState.browser.setCategoryRowHidden(targetRow, !hidden)
        onMoveUp: liveState.browser.moveCategoryRow(targetRow, -1)
        onMoveDown: liveState.browser.moveCategoryRow(targetRow, 1)
        onClosed: categoryList.forceActiveFocus(Qt.TabFocusReason)
    }
    LayoutMenu {
        id: channelMenu
        objectName: "channelMenu"
        property int targetRow: -1
        movable: false
        onHideToggled: liveState.browser.setChannelRowHidden(targetRow, !hidden)
        onClosed: channelList.forceActiveFocus(Qt.TabFocusReason)
    }

    // A locked category asks for the PIN; once it is right the category is chosen.
    PinDialog {
        id: categoryPin
        property int targetRow: -1
        lock: screen.context ? screen.context.parentalLock : null
        onUnlocked: liveState.browser.chooseCategoryRow(targetRow)
        onClosed: categoryList.forceActiveFocus(Qt.TabFocusReason)
    }
}
