pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Screens

// The programme guide as a grid in Live TV's place: channels down, time across, a line at now,
// the keyboard's programme in a panel below. Only the rows in view exist, and each holds cells
// for the grid's window of time alone; scrolling time moves the cells, not the rows.
FocusScope {
    id: view
    objectName: "guideGrid"

    required property GuideGridState grid
    required property AreaContext context
    // Shown in the area's place. Not the same as visible, which a player screen over the shell
    // also turns off: the rows, and the cell the keyboard comes back to, stay under it.
    property bool shown: false
    // Back, Escape or the back button.
    signal closed()

    readonly property real pixelsPerSecond: 4 / 60
    readonly property int channelWidth: 220
    readonly property int rowHeight: 56
    readonly property real timeWidth: Math.max(1, width - channelWidth)
    // Where the keyboard's focus goes when the grid has it: the current cell, or the list.
    property bool keyboardInGrid: rows.activeFocus

    function moveBy(key, modifiers) {
        const g = view.grid
        switch (key) {
        case Qt.Key_Left: g.moveLeft(); return true
        case Qt.Key_Right: g.moveRight(); return true
        case Qt.Key_Up: g.moveUp(); return true
        case Qt.Key_Down: g.moveDown(); return true
        case Qt.Key_PageUp:
            if (modifiers & Qt.ControlModifier) g.moveDays(-1)
            else g.moveRows(-Math.max(1, Math.floor(rows.height / view.rowHeight)))
            return true
        case Qt.Key_PageDown:
            if (modifiers & Qt.ControlModifier) g.moveDays(1)
            else g.moveRows(Math.max(1, Math.floor(rows.height / view.rowHeight)))
            return true
        case Qt.Key_Home: g.home(); return true
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space: g.activate(); return true
        }
        return false
    }

    Keys.onEscapePressed: view.closed()
    Keys.onBackPressed: view.closed()
    onWidthChanged: grid.viewSpan = Math.round(timeWidth / pixelsPerSecond)
    Component.onCompleted: grid.viewSpan = Math.round(timeWidth / pixelsPerSecond)

    Rectangle {
        anchors.fill: parent
        color: Theme.screenBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- header: back, the day in view, days and now
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 12
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 8

            BackButton {
                objectName: "guideGridBack"
                pops: false
                onClicked: view.closed()
            }
            Label {
                text: qsTr("Programme guide")
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            Label {
                objectName: "guideGridDay"
                Layout.leftMargin: 16
                Layout.fillWidth: true
                text: view.grid.phase === GuideGridState.Showing ? view.grid.dayText : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.onSurfaceVariant
                font.pixelSize: 15
            }
            // A newer guide on its way behind the one shown.
            RowLayout {
                visible: view.grid.updating
                spacing: 6
                ProgressRing { color: Theme.primary; implicitWidth: 16; implicitHeight: 16 }
                Label {
                    objectName: "guideGridUpdating"
                    text: qsTr("Updating guide…")
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 13
                }
            }
            Repeater {
                model: [
                    { name: "guideGridEarlier", icon: "keyboard_double_arrow_left", label: qsTr("Previous day"), act: () => view.grid.moveDays(-1) },
                    { name: "guideGridNow", icon: "schedule", label: qsTr("Now"), act: () => view.grid.home() },
                    { name: "guideGridLater", icon: "keyboard_double_arrow_right", label: qsTr("Next day"), act: () => view.grid.moveDays(1) }
                ]
                delegate: ToolButton {
                    id: dayButton
                    required property var modelData
                    objectName: modelData.name
                    enabled: view.grid.phase === GuideGridState.Showing
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.label
                    ToolTip.visible: hovered
                    ToolTip.text: modelData.label
                    onClicked: modelData.act()
                    contentItem: TavixIcon { name: dayButton.modelData.icon; opacity: dayButton.enabled ? 1 : 0.4 }
                    FocusFrame { control: dayButton; inset: 2 }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.outlineVariant }

        // ---- the grid, or what stands in its place
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // No guide yet: how far its reading has come, or why it failed.
            ColumnLayout {
                objectName: "guideGridState"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 520)
                visible: view.grid.phase !== GuideGridState.Showing
                spacing: 12

                ProgressBar {
                    objectName: "guideGridProgress"
                    Layout.fillWidth: true
                    visible: view.grid.phase === GuideGridState.Loading
                    indeterminate: true
                    Accessible.name: qsTr("Loading guide…")
                }
                Label {
                    objectName: "guideGridMessage"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: view.grid.phase === GuideGridState.Failed ? Theme.error : Theme.onSurface
                    font.pixelSize: 16
                    text: view.grid.phase === GuideGridState.Loading ? qsTr("Loading guide…")
                        : view.grid.phase === GuideGridState.Failed ? view.context.guide.errorText
                        : qsTr("The programme guide has not been loaded.")
                }
                Label {
                    objectName: "guideGridCounts"
                    Layout.fillWidth: true
                    visible: view.grid.phase === GuideGridState.Loading
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.onSurfaceVariant
                    text: qsTr("%1 MB received, %2 programmes read")
                        .arg((view.grid.bytesReceived / 1048576).toLocaleString(Qt.locale(), 'f', 1))
                        .arg(view.grid.programmesRead.toLocaleString(Qt.locale(), 'f', 0))
                }
                Button {
                    id: retry
                    objectName: "guideGridRetry"
                    Layout.alignment: Qt.AlignHCenter
                    visible: view.grid.phase === GuideGridState.Failed
                             || view.grid.phase === GuideGridState.Missing
                    text: qsTr("Retry")
                    focusPolicy: Qt.StrongFocus
                    onClicked: view.context.guide.refresh()
                    FocusFrame { control: retry }
                }
            }

            ColumnLayout {
                anchors.fill: parent
                visible: view.grid.phase === GuideGridState.Showing
                spacing: 0

                // ---- time ruler, every half hour of the window
                Item {
                    id: ruler
                    objectName: "guideGridRuler"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    clip: true
                    Item {
                        x: view.channelWidth + (view.grid.windowStart - view.grid.viewStart) * view.pixelsPerSecond
                        height: parent.height
                        Repeater {
                            model: Math.max(0, Math.ceil((view.grid.windowEnd - view.grid.windowStart) / 1800))
                            delegate: Item {
                                id: tick
                                required property int index
                                readonly property real at: view.grid.windowStart + index * 1800
                                x: index * 1800 * view.pixelsPerSecond
                                height: ruler.height
                                Rectangle {
                                    width: 1
                                    height: 8
                                    anchors.bottom: parent.bottom
                                    color: Theme.outline
                                }
                                Label {
                                    x: 4
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: TimeText.timeOfDay(view.grid.shownTime(tick.at))
                                    color: Theme.onSurfaceVariant
                                    font.pixelSize: 12
                                }
                            }
                        }
                    }
                    Rectangle {
                        width: view.channelWidth
                        height: parent.height
                        color: Theme.screenBackground
                    }
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ListView {
                        id: rows
                        objectName: "guideGridRows"
                        anchors.fill: parent
                        clip: true
                        focus: true
                        // No rows are made while the grid is not shown.
                        model: view.shown ? view.grid.rows : null
                        reuseItems: true
                        boundsBehavior: Flickable.StopAtBounds
                        highlightMoveDuration: 0
                        currentIndex: view.grid.currentRow
                        activeFocusOnTab: true
                        ScrollBar.vertical: ScrollBar {}
                        Accessible.role: Accessible.Table
                        Accessible.name: qsTr("Programme guide")
                        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
                        keyNavigationEnabled: false
                        Keys.onPressed: (event) => { event.accepted = view.moveBy(event.key, event.modifiers) }
                        // One channel: its name, then its programmes placed by their times.
                        delegate: Item {
                            id: rowItem
                            required property int index
                            required property string name
                            width: ListView.view ? ListView.view.width : 0
                            height: view.rowHeight
                            // Put aside for reuse, it leaves the accessibility tree (as the channel rows do).
                            ListView.onPooled: {
                                visible = false
                                // The keyboard's cell goes with it: the list keeps the keys.
                                if (rows.activeFocus)
                                    rows.forceActiveFocus()
                            }
                            ListView.onReused: visible = true

                            GuideRowCells {
                                id: cells
                                grid: view.grid
                                row: rowItem.index
                            }

                            Rectangle {
                                width: view.channelWidth - 4
                                height: parent.height - 4
                                y: 2
                                radius: 6
                                color: Theme.card
                                Label {
                                    anchors.fill: parent
                                    anchors.leftMargin: 12
                                    anchors.rightMargin: 8
                                    verticalAlignment: Text.AlignVCenter
                                    text: rowItem.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: Theme.onSurface
                                    font.pixelSize: 14
                                    Accessible.ignored: true
                                }
                            }

                            Item {
                                id: timeArea
                                x: view.channelWidth
                                width: parent.width - view.channelWidth
                                height: parent.height
                                clip: true
                                // One for the row rather than a handler in every cell: the
                                // time under the pointer picks the programme.
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: (mouse) => {
                                        view.grid.select(rowItem.index, view.grid.viewStart + mouse.x / view.pixelsPerSecond)
                                        rows.forceActiveFocus(Qt.MouseFocusReason)
                                    }
                                    onDoubleClicked: view.grid.activate()
                                }
                                Item {
                                    x: (view.grid.windowStart - view.grid.viewStart) * view.pixelsPerSecond
                                    height: parent.height
                                    Repeater {
                                        id: cellRepeater
                                        model: cells
                                        delegate: Rectangle {
                                            id: cell
                                            required property string title
                                            required property real start
                                            required property real stop
                                            required property bool onAir
                                            required property bool reminder
                                            required property string accessibleName
                                            required property bool empty
                                            readonly property int rowIndex: rowItem.index
                                            readonly property bool current: rowIndex === view.grid.currentRow
                                                && (empty ? view.grid.currentStart === 0 : start === view.grid.currentStart)
                                            readonly property bool past: !empty && stop <= view.grid.now

                                            x: (start - view.grid.windowStart) * view.pixelsPerSecond + 1
                                            y: 2
                                            width: Math.max(2, (stop - start) * view.pixelsPerSecond - 2)
                                            height: view.rowHeight - 4
                                            radius: 6
                                            color: empty ? "transparent" : onAir ? Theme.primaryContainer : past ? Theme.surface : Theme.surfaceVariant
                                            border.width: current ? (activeFocus ? 3 : 1) : (empty ? 1 : 0)
                                            border.color: current ? Theme.focusOutline : Theme.outlineVariant
                                            activeFocusOnTab: false
                                            Accessible.role: Accessible.Cell
                                            Accessible.name: accessibleName
                                            Accessible.focusable: true
                                            Accessible.focused: activeFocus

                                            // The keyboard is on the current cell whenever it is in the grid, so that a screen
                                            // reader follows it.
                                            readonly property bool takesFocus: current && view.keyboardInGrid
                                            onTakesFocusChanged: if (takesFocus) forceActiveFocus()
                                            Component.onCompleted: if (takesFocus) forceActiveFocus()
                                            // Gone with the keyboard on it (scrolled away by the mouse): the
                                // list keeps the keys.
                                            Component.onDestruction: if (activeFocus) rows.forceActiveFocus()

                                            // The title stays in view while the start is scrolled off.
                                            readonly property real hiddenLeft: Math.max(0, (view.grid.viewStart - start) * view.pixelsPerSecond)
                                            Label {
                                                x: Math.min(cell.hiddenLeft, Math.max(0, cell.width - 40)) + 8
                                                width: cell.width - x - (bell.visible ? 28 : 8)
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: cell.title
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                color: cell.empty || cell.past ? Theme.onSurfaceVariant : cell.onAir ? Theme.onPrimaryContainer : Theme.onSurface
                                                font.pixelSize: 13
                                                font.weight: cell.onAir ? Font.DemiBold : Font.Normal
                                                Accessible.ignored: true
                                                visible: width > 12
                                            }
                                            TavixIcon {
                                                id: bell
                                                visible: cell.reminder && cell.width > 36
                                                anchors.right: parent.right
                                                anchors.rightMargin: 6
                                                anchors.verticalCenter: parent.verticalCenter
                                                name: "notifications"
                                                size: 18
                                                tint: Theme.primary
                                            }
                                                    }
                                    }
                                }
                            }
                        }
                    }

                    // Sideways: a horizontal wheel or Shift with the wheel moves time.
                    MouseArea {
                        anchors.fill: parent
                        anchors.leftMargin: view.channelWidth
                        acceptedButtons: Qt.NoButton
                        onWheel: (wheel) => {
                            const dx = wheel.angleDelta.x !== 0 ? wheel.angleDelta.x
                                     : (wheel.modifiers & Qt.ShiftModifier) ? wheel.angleDelta.y : 0
                            if (dx === 0) {
                                wheel.accepted = false
                                return
                            }
                            view.grid.viewStart = view.grid.viewStart - Math.round(dx / 120 * 900)
                        }
                    }

                    // Now, over every row.
                    Rectangle {
                        objectName: "guideGridNowLine"
                        readonly property real at: (view.grid.now - view.grid.viewStart) * view.pixelsPerSecond
                        visible: at >= 0 && at < view.timeWidth
                        x: view.channelWidth + at - 1
                        width: 2
                        height: parent.height
                        color: Theme.tertiary
                    }
                }

                ScrollBar {
                    id: timeBar
                    objectName: "guideGridTimeBar"
                    Layout.fillWidth: true
                    Layout.leftMargin: view.channelWidth
                    orientation: Qt.Horizontal
                    policy: ScrollBar.AlwaysOn
                    readonly property real range: Math.max(1, view.grid.latest - view.grid.earliest)
                    size: Math.min(1, view.grid.viewSpan / range)
                    Binding on position {
                        when: !timeBar.pressed
                        value: (view.grid.viewStart - view.grid.earliest) / timeBar.range
                    }
                    onPositionChanged: if (pressed) view.grid.viewStart = view.grid.earliest + Math.round(position * range)
                }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.outlineVariant }

        // ---- the keyboard's programme
        ColumnLayout {
            objectName: "guideGridDetails"
            Layout.fillWidth: true
            Layout.preferredHeight: 112
            Layout.maximumHeight: 112
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            visible: view.grid.phase === GuideGridState.Showing
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Label {
                    objectName: "guideGridDetailsTitle"
                    Layout.fillWidth: true
                    text: view.grid.currentTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                Label {
                    objectName: "guideGridDetailsAction"
                    text: {
                        switch (view.grid.currentAction) {
                        case GuideGridState.PlayLive: return qsTr("On air: Enter plays the channel")
                        case GuideGridState.PlayCatchup: return qsTr("Enter plays it from the archive")
                        case GuideGridState.SetReminder: return qsTr("Enter sets a reminder")
                        case GuideGridState.RemoveReminder: return qsTr("Reminder set: Enter removes it")
                        }
                        return ""
                    }
                    color: Theme.primary
                    font.pixelSize: 13
                }
            }
            Label {
                objectName: "guideGridDetailsWhen"
                Layout.fillWidth: true
                text: view.grid.currentTimes.length > 0
                      ? qsTr("%1 · %2").arg(view.grid.currentChannel).arg(view.grid.currentTimes)
                      : view.grid.currentChannel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
            }
            Label {
                objectName: "guideGridDetailsDescription"
                Layout.fillWidth: true
                text: view.grid.currentDescription
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 3
                color: Theme.onSurface
                font.pixelSize: 13
            }
        }
    }
}
