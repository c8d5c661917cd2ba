import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Player
import Tavix.Services
import Tavix.Screens

// One stream in the whole window: top bar with back, title, the track menus and the live
// badge; the video view below.
Item {
    id: screen
    objectName: "playerScreen"

    // What plays: pushed by the player opener.
    required property playable playable
    // Channel up/down for a live channel opened from a list.
    property Zapper zapper: null

    PlayerScreenState {
        id: screenState
        objectName: "playerScreenState"
        onChannelStepped: (title) => channelBanner.show(title)
        onStopRecordingAsked: (delta) => stopRecordingDialog.ask(delta)
    }

    Component.onCompleted: {
        screenState.start(playable, zapper)
        // A channel opened full-window says what it is and what is on, as a step does.
        if (screenState.live)
            channelBanner.show(screenState.title)
    }

    Rectangle {
        id: topBar
        objectName: "topBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56
        color: "black"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0

            BackButton {
                tint: "white"
                pops: false
                onClicked: screenState.close()
            }

            Label {
                objectName: "titleText"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: screenState.title
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 20
                elide: Text.ElideRight
            }

            ToolButton {
                id: audioButton
                objectName: "audioButton"
                contentItem: TavixIcon { name: "audiotrack"; tint: "white" }
                focusPolicy: Qt.TabFocus
                Accessible.name: ToolTip.text
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Audio tracks")
                onClicked: audioMenu.open()

                TrackMenu {
                    id: audioMenu
                    objectName: "audioMenu"
                    y: audioButton.height
                    onAboutToShow: labels = screenState.buildAudioMenu()
                    onChosen: (index) => screenState.chooseAudio(index)
                }
            }

            ToolButton {
                id: subtitleButton
                objectName: "subtitleButton"
                contentItem: TavixIcon { name: "subtitles"; tint: "white" }
                focusPolicy: Qt.TabFocus
                Accessible.name: ToolTip.text
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Subtitles")
                onClicked: subtitleMenu.open()

                TrackMenu {
                    id: subtitleMenu
                    objectName: "subtitleMenu"
                    y: subtitleButton.height
                    onAboutToShow: labels = screenState.buildSubtitleMenu()
                    onChosen: (index) => screenState.chooseSubtitle(index)
                }
            }

            // A live channel's programme on air from its start, from the archive.
            ToolButton {
                id: startProgrammeOver
                objectName: "startProgrammeOverButton"
                visible: screenState.canStartProgrammeOver
                contentItem: TavixIcon { name: "replay"; tint: "white" }
                focusPolicy: Qt.TabFocus
                Accessible.name: ToolTip.text
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Start over")
                onClicked: {
                    screenState.startProgrammeOver()
                    videoView.forceActiveFocus()
                }
            }
            // Recording the live channel shown: starts, or stops what records.
            ToolButton {
                id: recordButton
                objectName: "recordButton"
                visible: screenState.live
                readonly property bool recording: screenState.recorder.recording
                contentItem: TavixIcon {
                    name: recordButton.recording ? "stop" : "fiber_manual_record"
                    tint: recordButton.recording ? "#ff425c" : "white"
                }
                focusPolicy: Qt.TabFocus
                Accessible.name: ToolTip.text
                ToolTip.visible: hovered
                ToolTip.text: recording ? qsTr("Stop recording") : qsTr("Record")
                onClicked: recording ? screenState.stopRecording() : screenState.record()
                FocusFrame { control: recordButton }
            }

            // The local time, hours and minutes, when Settings asks for it.
            Label {
                id: clock
                objectName: "playerClock"
                visible: Settings.clock
                property date now: new Date()
                // The time's form is the language's own: translators may change it.
                text: Qt.formatTime(now, qsTr("HH:mm"))
                color: "white"
                font.pixelSize: 18
                font.weight: Font.DemiBold
                leftPadding: 12
                rightPadding: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Time %1").arg(text)

                // Wakes on the minute rather than polling.
                Timer {
                    running: clock.visible
                    repeat: false
                    interval: 60000 - (clock.now.getSeconds() * 1000 + clock.now.getMilliseconds())
                    onTriggered: {
                        clock.now = new Date()
                        restart()
                    }
                }
                onVisibleChanged: if (visible) now = new Date()
            }

            Label {
                objectName: "liveBadge"
                visible: screenState.live
                text: qsTr("UŽIVO")
                color: "#ff425c"
                font.weight: Font.ExtraBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                leftPadding: 18
                rightPadding: 18
            }
        }
    }

    VideoView {
        id: videoView
        objectName: "videoView"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        player: screenState.player
        focus: true
        channelKeys: !!screenState.zapper
        onChannelStep: (delta) => screenState.stepChannel(delta)
        // While the resume offer shows, its button is the first Tab stop from the picture.
        Keys.onTabPressed: (event) => {
            if (resumeOffer.shown && !controlsHaveFocus())
                startOver.forceActiveFocus(Qt.TabFocusReason)
            else
                event.accepted = false
        }
    }

    // A stream that fails says so in place of a black picture; the next stream that loads
    // (channel up/down) takes it away.
    ErrorOverlay {
        objectName: "playbackError"
        anchors.centerIn: videoView
        text: screenState.failure
    }

    // A dropped stream coming back, or given up with the way to try again.
    ReconnectOverlay {
        objectName: "playbackReconnect"
        anchors.fill: videoView
        reconnecting: screenState.reconnecting
        canRetry: screenState.canRetry
        onRetry: screenState.retry()
    }

    // After a resume: where playback went on, with the way back to the beginning. Shown for a
    // few seconds; Tab reaches its button.
    Rectangle {
        id: resumeOffer
        objectName: "resumeOffer"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 24
        anchors.bottomMargin: 96
        width: resumeRow.implicitWidth + 32
        height: resumeRow.implicitHeight + 20
        radius: 12
        color: "#e6000000"
        visible: opacity > 0
        opacity: shown ? 1 : 0
        property bool shown: false
        Behavior on opacity { NumberAnimation { duration: 150 } }
        // Read out when it appears, as no focus moves to it.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: resumeText.text

        Connections {
            target: screenState
            function onResumedAtChanged() {
                resumeOffer.shown = screenState.resumedAt.length > 0
                if (resumeOffer.shown)
                    resumeTimer.restart()
            }
        }
        Timer {
            id: resumeTimer
            interval: 8000
            onTriggered: resumeOffer.shown = resumeOffer.hovered || startOver.activeFocus
        }
        property bool hovered: resumeHover.hovered
        HoverHandler { id: resumeHover }

        RowLayout {
            id: resumeRow
            anchors.centerIn: parent
            spacing: 16
            TavixIcon { name: "history"; tint: "white" }
            Label {
                id: resumeText
                objectName: "resumeText"
                Accessible.ignored: true
                text: qsTr("Resumed from %1").arg(screenState.resumedAt)
                color: "white"
                font.pixelSize: 16
            }
            Button {
                id: startOver
                objectName: "startOverButton"
                text: qsTr("Start over")
                focusPolicy: Qt.TabFocus
                flat: true
                Accessible.name: text
                onClicked: {
                    screenState.startOver()
                    videoView.forceActiveFocus()
                }
                FocusFrame { control: startOver }
            }
        }
    }

    // While recording: a red dot with the time recorded; why it stopped, when it stopped by itself.
    Rectangle {
        id: recordingBadge
        objectName: "recordingIndicator"
        readonly property bool recording: screenState.recorder.recording
        readonly property string error: screenState.recorder.error
        anchors.left: parent.left
        anchors.top: topBar.bottom
        anchors.leftMargin: 24
        anchors.topMargin: 16
        visible: recording || error.length > 0
        width: recordingRow.implicitWidth + 28
        height: recordingRow.implicitHeight + 16
        radius: height / 2
        color: "#cc000000"
        Accessible.role: Accessible.StaticText
        Accessible.name: recordingText.text

        RowLayout {
            id: recordingRow
            anchors.centerIn: parent
            spacing: 10
            Rectangle {
                visible: recordingBadge.recording
                width: 12
                height: 12
                radius: 6
                color: "#ff425c"
            }
            Label {
                id: recordingText
                objectName: "recordingText"
                Accessible.ignored: true
                textFormat: Text.PlainText
                text: recordingBadge.recording
                      ? qsTr("Recording %1").arg(TimeText.clock(screenState.recorder.elapsed))
                      : recordingBadge.error
                color: "white"
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
        }
    }

    // Channel up/down while recording asks first; No stays on the channel.
    Dialog {
        id: stopRecordingDialog
        objectName: "stopRecordingDialog"
        property int delta: 0
        anchors.centerIn: parent
        modal: true
        title: qsTr("Stop the recording?")
        standardButtons: Dialog.Yes | Dialog.No
        function ask(step) {
            delta = step
            open()
        }
        onOpened: standardButton(Dialog.No).forceActiveFocus(Qt.TabFocusReason)
        onAccepted: screenState.stopRecordingAndStep(delta)
        onClosed: videoView.forceActiveFocus()
    }

    // The channel's name and what is on it now and next, for a moment after it opens and after
    // channel up/down.
    Rectangle {
        id: channelBanner
        objectName: "channelBanner"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: topBar.bottom
        anchors.topMargin: 24
        // From the texts' natural widths: an elided label's own width follows the banner's.
        width: Math.min(Math.max(titleMetrics.advanceWidth, guideMetrics.advanceWidth) + 56,
                        parent.width - 48)
        height: bannerText.implicitHeight + (bannerGuide.text.length > 0 ? bannerGuide.implicitHeight + 4 : 0) + 24
        radius: bannerGuide.text.length > 0 ? 20 : height / 2
        color: "#cc000000"
        visible: opacity > 0
        opacity: 0
        property alias text: bannerText.text
        Behavior on opacity { NumberAnimation { duration: 150 } }

        function show(title) {
            text = title
            opacity = 1
            bannerTimer.restart()
        }

        TextMetrics {
            id: titleMetrics
            font: bannerText.font
            text: bannerText.text
        }
        TextMetrics {
            id: guideMetrics
            font: bannerGuide.font
            text: bannerGuide.text
        }
        Label {
            id: bannerText
            objectName: "channelBannerText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 22
            font.weight: Font.DemiBold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Label {
            id: bannerGuide
            objectName: "channelBannerGuide"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: bannerText.bottom
            anchors.topMargin: 4
            width: parent.width - 48
            visible: text.length > 0
            text: screenState.onAirLine
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: "#e0ffffff"
            font.pixelSize: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Timer {
            id: bannerTimer
            interval: 2500
            onTriggered: channelBanner.opacity = 0
        }
    }

    // Takes keyboard focus for the controls once shown.
    StackView.onActivated: videoView.forceActiveFocus()
}
