import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Player
import Tavix.Screens

// The right-hand panel: the 16:9 preview picture, the channel's title row with the full-screen
// button, and its short programme guide with catch-up buttons for archived channels.
Item {
    id: panel
    required property LivePreview preview
    required property LiveGuide guide
    readonly property alias fullScreenButton: fullScreenButton

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: picture
            objectName: "previewPicture"
            Layout.fillWidth: true
            Layout.preferredHeight: width * 9 / 16
            color: "black"
            clip: true

            Label {
                objectName: "previewPlaceholder"
                anchors.centerIn: parent
                visible: !panel.preview.hasSelection
                text: qsTr("Select a channel for preview")
                color: Theme.onSurfaceVariant
                font.pixelSize: 15
            }

            // Made the first time a channel is shown and kept: the preview reuses one output.
            // The file cannot be bound (pragma ComponentBehavior: Bound): Qt 6.4's Loader then
            // refuses the component. The outer ids below are meant, so qmllint lets them be.
            // qmllint disable unqualified
            Loader {
                id: videoLoader
                objectName: "previewVideoLoader"
                anchors.fill: parent
                active: panel.preview.videoMade
                visible: panel.preview.playing
                sourceComponent: VideoView {
                    objectName: "previewVideo"
                    player: panel.preview.player
                    nativeFullScreen: false
                    focus: false
                    onFullScreenRequested: panel.preview.fullScreen()
                }
            }
            // qmllint enable unqualified

            // Without autoplay a chosen channel waits here until asked for.
            RoundButton {
                id: playButton
                objectName: "previewPlayButton"
                anchors.centerIn: parent
                visible: panel.preview.hasSelection && !panel.preview.playing
                width: 72
                height: 72
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Play")
                ToolTip.visible: hovered
                ToolTip.text: Accessible.name
                onClicked: panel.preview.play()
                contentItem: TavixIcon {
                    name: "play_arrow"
                    size: 40
                    tint: "white"
                }
                background: Rectangle {
                    radius: width / 2
                    color: playButton.hovered ? Qt.rgba(1, 1, 1, 0.24) : Qt.rgba(1, 1, 1, 0.14)
                    FocusFrame { control: playButton }
                }
            }

            ErrorOverlay {
                objectName: "previewError"
                anchors.centerIn: parent
                text: panel.preview.hasSelection ? panel.preview.error : ""
            }

            // A dropped channel coming back, or given up with the way to try again.
            ReconnectOverlay {
                objectName: "previewReconnect"
                anchors.fill: parent
                reconnecting: panel.preview.reconnecting
                canRetry: panel.preview.canRetry
                onRetry: panel.preview.retry()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 12
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "previewTitle"
                    Layout.fillWidth: true
                    text: panel.preview.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Double-click player for full screen")
                    elide: Text.ElideRight
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 13
                }
            }

            // The programme on air from its start, from the channel's archive.
            ToolButton {
                id: startOverButton
                objectName: "previewStartOverButton"
                visible: panel.guide.canStartOver
                focusPolicy: Qt.StrongFocus
                Accessible.name: qsTr("Start over")
                ToolTip.visible: hovered
                ToolTip.text: Accessible.name
                onClicked: panel.guide.startOver()
                contentItem: TavixIcon {
                    name: "replay"
                    size: 28
                }
                FocusFrame { control: startOverButton }
            }
            // Records the channel in the preview, or stops its recording.
            ToolButton {
                id: previewRecordButton
                objectName: "previewRecordButton"
                readonly property bool recording: panel.preview.recorder.recording
                enabled: recording || panel.preview.playing
                focusPolicy: Qt.StrongFocus
                Accessible.name: ToolTip.text
                ToolTip.visible: hovered
                ToolTip.text: recording
                              ? qsTr("Stop recording (%1)").arg(TimeText.clock(panel.preview.recorder.elapsed))
                              : qsTr("Record")
                onClicked: recording ? panel.preview.recorder.stop() : panel.preview.record()
                contentItem: TavixIcon {
                    name: previewRecordButton.recording ? "stop" : "fiber_manual_record"
                    tint: "#ff425c"
                    size: 28
                    opacity: previewRecordButton.enabled ? 1 : 0.4
                }
                FocusFrame { control: previewRecordButton }
            }

            ToolButton {
                id: fullScreenButton
                objectName: "previewFullScreenButton"
                enabled: panel.preview.hasSelection
                focusPolicy: Qt.StrongFocus
                Accessible.name: qsTr("Full screen")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Full screen")
                onClicked: panel.preview.fullScreen()
                contentItem: TavixIcon {
                    name: "fullscreen"
                    size: 28
                    opacity: fullScreenButton.enabled ? 1 : 0.4
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outlineVariant
        }

        RowLayout {
            objectName: "guideHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 12
            Layout.bottomMargin: 6
            spacing: 10
            TavixIcon { name: "event"; size: 20 }
            Label {
                Layout.fillWidth: true
                text: qsTr("Electronic Program Guide")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            Label {
                text: qsTr("Catch-up")
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "guideEmpty"
                anchors.centerIn: parent
                visible: guideList.count === 0
                text: qsTr("No EPG supplied by provider")
                color: Theme.onSurfaceVariant
            }

            ListView {
                id: guideList
                objectName: "guideList"
                anchors.fill: parent
                clip: true
                model: panel.guide.listings
                boundsBehavior: Flickable.StopAtBounds
                activeFocusOnTab: true
                keyNavigationEnabled: true
                highlightMoveDuration: 0
                ScrollBar.vertical: ScrollBar {}
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Electronic Program Guide")
                // Catch-up itself refuses a programme still to come.
                function playCurrent() {
                    if (panel.guide.catchupAvailable)
                        panel.guide.playCatchupRow(currentIndex)
                }
                // Tab goes from the current row to its catch-up, where that can play, then on.
                Keys.onTabPressed: (event) => {
                    const button = currentItem ? currentItem.catchupButton : null
                    if (button && button.visible && button.enabled && !button.activeFocus)
                        button.forceActiveFocus(Qt.TabFocusReason)
                    else
                        event.accepted = false
                }
                Keys.onBacktabPressed: (event) => {
                    const button = currentItem ? currentItem.catchupButton : null
                    if (button && button.activeFocus)
                        currentItem.forceActiveFocus(Qt.BacktabFocusReason)
                    else
                        event.accepted = false
                }
                // The keyboard is on a row while in the guide, also where the rows came after
                // the guide last had the focus; left from a catch-up button, it comes back to the
                // row.
                onActiveFocusChanged: {
                    if (currentIndex < 0 && count > 0)
                        currentIndex = 0
                    if (currentItem && (!activeFocus || Window.activeFocusItem === guideList))
                        currentItem.focus = true
                }
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_R && event.modifiers === Qt.NoModifier) {
                        panel.guide.recordRow(currentIndex)
                        event.accepted = true
                    }
                }
                Keys.onReturnPressed: playCurrent()
                Keys.onEnterPressed: playCurrent()
                Keys.onSpacePressed: playCurrent()
                // qmllint disable unqualified
                delegate: Rectangle {
                    id: guideRow
                    objectName: "guideRow"
                    required property int index
                    required property string title
                    required property string times
                    required property bool onAir
                    required property bool begun
                    readonly property alias catchupButton: catchup
                    width: ListView.view.width
                    height: 56
                    radius: 12
                    color: "transparent"
                    border.width: ListView.isCurrentItem && guideList.activeFocus ? 2 : 0
                    border.color: Theme.focusOutline
                    Accessible.role: Accessible.ListItem
                    Accessible.name: title + ", " + times
                    Accessible.description: onAir ? qsTr("On air") : ""

                    // The programme on air: a bar at the edge, its title stronger, "On air".
                    Rectangle {
                        visible: guideRow.onAir
                        x: 8
                        width: 4
                        height: parent.height - 16
                        anchors.verticalCenter: parent.verticalCenter
                        radius: 2
                        color: Theme.primary
                    }

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 20
                        anchors.rightMargin: 8
                        spacing: 8
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "guideTitle"
                                Accessible.ignored: true
                                Layout.fillWidth: true
                                text: guideRow.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: Theme.onSurface
                                font.pixelSize: 14
                                font.weight: guideRow.onAir ? Font.DemiBold : Font.Normal
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                Label {
                                    objectName: "guideOnAir"
                                    Accessible.ignored: true
                                    visible: guideRow.onAir
                                    text: qsTr("On air")
                                    color: Theme.primary
                                    font.pixelSize: 12
                                    font.weight: Font.DemiBold
                                }
                                Label {
                                    objectName: "guideTimes"
                                    Accessible.ignored: true
                                    Layout.fillWidth: true
                                    text: guideRow.times
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: Theme.onSurfaceVariant
                                    font.pixelSize: 12
                                }
                            }
                        }
                        // A programme to come can be scheduled for recording (R on the row).
                        ToolButton {
                            id: recordLater
                            objectName: "recordProgrammeButton"
                            visible: !guideRow.begun
                            readonly property bool scheduled: panel.guide.scheduleRevision >= 0
                                                              && panel.guide.rowScheduled(guideRow.index)
                            focusPolicy: Qt.ClickFocus
                            Accessible.name: scheduled ? qsTr("Cancel the recording of %1").arg(guideRow.title)
                                                       : qsTr("Record %1").arg(guideRow.title)
                            ToolTip.visible: hovered
                            ToolTip.text: scheduled ? qsTr("Cancel recording") : qsTr("Record")
                            onClicked: panel.guide.recordRow(guideRow.index)
                            contentItem: TavixIcon {
                                name: "fiber_manual_record"
                                outlined: !recordLater.scheduled
                                tint: "#ff425c"
                            }
                            FocusFrame { control: recordLater; inset: 2 }
                        }
                        // Shown on every row of an archived channel; a programme still to come
                        // cannot be played yet, and says so by being disabled. The list's Tab
                        // leads to the current row's button alone.
                        ToolButton {
                            id: catchup
                            objectName: "catchupButton"
                            visible: panel.guide.catchupAvailable
                            enabled: guideRow.begun
                            focusPolicy: Qt.ClickFocus
                            Accessible.name: qsTr("Play catch-up: %1").arg(guideRow.title)
                            // Qt 6.4 does not tell a reader that an item is disabled.
                            Accessible.description: enabled ? "" : qsTr("Not yet available")
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("Play catch-up")
                            onClicked: {
                                guideList.currentIndex = guideRow.index
                                panel.guide.playCatchupRow(guideRow.index)
                            }
                            contentItem: TavixIcon { name: "history"; opacity: catchup.enabled ? 1 : 0.38 }
                            FocusFrame { control: catchup; inset: 2 }
                        }
                    }
                }
                // qmllint enable unqualified

                // The programme on air at the top, when a guide arrives and when the next one
                // begins; the keyboard starts there, unless it is in the guide already.
                Connections {
                    target: panel.guide.listings
                    function onOnAirRowChanged() {
                        if (panel.guide.listings.onAirRow < 0)
                            return
                        if (!guideList.activeFocus)
                            guideList.currentIndex = panel.guide.listings.onAirRow
                        guideList.positionViewAtIndex(panel.guide.listings.onAirRow, ListView.Beginning)
                    }
                }
            }
        }
    }

    // Another channel chosen while recording asks first; No stays on the channel.
    Dialog {
        id: previewStopRecordingDialog
        objectName: "previewStopRecordingDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Stop the recording?")
        standardButtons: Dialog.Yes | Dialog.No
        onOpened: standardButton(Dialog.No).forceActiveFocus(Qt.TabFocusReason)
        onAccepted: panel.preview.stopRecordingAndSwitch()
    }
    Connections {
        target: panel.preview
        function onStopRecordingAsked() { previewStopRecordingDialog.open() }
    }
}
