import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Player

// The video view: the picture fitted inside on black, the current subtitle text, and the
// desktop controls, which hide after a few seconds without mouse movement.
FocusScope {
    id: view

    property MpvPlayer player
    readonly property bool controlsShown: controls.visible
    readonly property alias video: video
    // Where double-click, F and the full-screen button lead: the item's own full screen, or
    // fullScreenRequested() for an owner with a full-window player of its own.
    property bool nativeFullScreen: true
    signal fullScreenRequested()
    // Up/Down and Page Up/Page Down step through channels instead of seeking.
    property bool channelKeys: false
    signal channelStep(int delta)

    function requestFullScreen() {
        if (nativeFullScreen)
            video.toggleFullScreen()
        else
            fullScreenRequested()
    }

    focus: true

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    MpvVideoItem {
        id: video
        objectName: "video"
        anchors.fill: parent
        player: view.player
        // Named for screen readers and for checks from outside that look at the picture.
        Accessible.role: Accessible.Animation
        Accessible.name: qsTr("Video")
    }

    // The item keeps the last frame it drew: until the stream now asked for has loaded, cover it
    // so a new channel's name never stands over the previous channel's picture.
    Rectangle {
        objectName: "staleFrameCover"
        anchors.fill: parent
        color: "black"
        visible: !view.player || !view.player.loaded
    }

    // The subtitle text in the one house style, over the bottom of the picture and above the
    // controls while they are shown.
    Item {
        id: subtitleArea
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 0
        anchors.bottomMargin: 24 + (view.controlsShown ? controls.height : 0)

        Rectangle {
            objectName: "subtitleBackground"
            visible: subtitle.text.length > 0
            color: "#aa000000"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: Math.min(subtitle.contentWidth, parent.width)
            height: subtitle.contentHeight
        }

        Text {
            id: subtitle
            objectName: "subtitleText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            text: view.player ? view.player.subtitleText : ""
            // A screen reader reads the subtitle out as it changes.
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            textFormat: Text.PlainText
            color: "white"
            font.family: Theme.fontFamily
            font.pixelSize: 32
            font.weight: Font.Normal
            font.letterSpacing: 0
            font.wordSpacing: 0
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.4
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        cursorShape: view.controlsShown ? Qt.ArrowCursor : Qt.BlankCursor
        onPositionChanged: view.showControls()
        onClicked: { view.showControls(); view.forceActiveFocus() }
        onDoubleClicked: view.requestFullScreen()
    }

    function showControls() {
        controls.shown = true
        hideTimer.restart()
    }

    // A control reached by the keyboard keeps the controls up.
    function controlsHaveFocus() {
        return playPause.activeFocus || seek.activeFocus || mute.activeFocus || volume.activeFocus
            || fullScreen.activeFocus || liveButton.activeFocus
    }

    Timer {
        id: hideTimer
        interval: 3000
        running: true
        onTriggered: if (!seek.pressed && !volume.pressed && !view.controlsHaveFocus())
                         controls.shown = false
    }

    Keys.onPressed: (event) => {
        if (!view.player)
            return
        switch (event.key) {
        case Qt.Key_Space: view.player.togglePause(); break
        case Qt.Key_F: view.requestFullScreen(); break
        case Qt.Key_Escape: video.leaveFullScreen(); break
        case Qt.Key_Left: view.player.seek(-10, true); break
        case Qt.Key_Right: view.player.seek(10, true); break
        case Qt.Key_Down:
        case Qt.Key_PageDown:
            if (view.channelKeys)
                view.channelStep(1)
            else if (event.key === Qt.Key_Down)
                view.player.seek(-60, true)
            else
                return
            break
        case Qt.Key_Up:
        case Qt.Key_PageUp:
            if (view.channelKeys)
                view.channelStep(-1)
            else if (event.key === Qt.Key_Up)
                view.player.seek(60, true)
            else
                return
            break
        case Qt.Key_Tab:
        case Qt.Key_Backtab:
            // Bring the controls up so that focus can move into them.
            view.showControls()
            event.accepted = false
            return
        default: return
        }
        event.accepted = true
        view.showControls()
    }

    // Time shift: how far behind live a live channel plays, and that it is paused.
    readonly property bool timeShift: !!view.player && view.player.timeShift
    readonly property bool behindLive: timeShift && view.player.behindLive > 0

    Rectangle {
        objectName: "behindLive"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 12
        visible: view.timeShift && view.player.loaded && (view.behindLive || view.player.paused)
        width: behindRow.implicitWidth + 20
        height: behindRow.implicitHeight + 10
        radius: height / 2
        color: "#cc000000"

        RowLayout {
            id: behindRow
            anchors.centerIn: parent
            spacing: 8
            TavixIcon {
                name: view.player && view.player.paused ? "pause" : "history"
                size: 18
                tint: "white"
                Accessible.ignored: true
            }
            Label {
                id: behindText
                objectName: "behindLiveText"
                text: {
                    if (!view.player)
                        return ""
                    const behind = TimeText.behindLive(view.player.behindLive)
                    return view.player.paused ? qsTr("Paused %1").arg(behind) : behind
                }
                color: "white"
                font.pixelSize: 15
                font.weight: Font.DemiBold
                Accessible.role: Accessible.StaticText
                Accessible.name: {
                    if (!view.player)
                        return ""
                    const spoken = TimeText.behindLiveSpoken(view.player.behindLive)
                    return view.player.paused ? qsTr("Paused, %1").arg(spoken) : spoken
                }
            }
        }
    }

    Rectangle {
        id: controls
        objectName: "controls"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 64
        color: "#b0000000"
        property bool shown: true
        opacity: shown ? 1 : 0
        visible: shown || opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }

        // Keeps the controls up while the mouse rests on them.
        HoverHandler { onHoveredChanged: if (hovered) view.showControls() }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8

            ToolButton {
                id: playPause
                objectName: "playPauseButton"
                contentItem: TavixIcon {
                    name: view.player && !view.player.paused ? "pause" : "play_arrow"
                    size: 28
                    tint: "white"
                }
                focusPolicy: Qt.TabFocus
                Accessible.name: view.player && !view.player.paused ? qsTr("Pause") : qsTr("Play")
                onClicked: view.player.togglePause()
            }

            Label {
                objectName: "positionText"
                visible: seek.visible && !view.timeShift
                text: TimeText.clock(view.player ? view.player.position : 0)
                color: "white"
            }

            Slider {
                id: seek
                objectName: "seekBar"
                Layout.fillWidth: true
                visible: !!view.player && view.player.seekable
                         && view.player.seekEnd > view.player.seekStart
                // A film from its start to its end; a live channel over what it has kept, up to
                // the live edge.
                from: view.player ? view.player.seekStart : 0
                to: view.player ? view.player.seekEnd : 1
                stepSize: 10
                focusPolicy: Qt.TabFocus
                Accessible.name: qsTr("Position")
                onPressedChanged: if (!pressed) view.player.seek(value, false)
                // Each key seeks at once from where playback is. The slider's own keys hold it
                // pressed until release, which seeks to the knob, and the knob had jumped back
                // to where it was before the position was first bound.
                Keys.onPressed: (event) => {
                    const step = event.key === Qt.Key_Right ? 10 : event.key === Qt.Key_Left ? -10
                               : event.key === Qt.Key_PageUp ? 60 : event.key === Qt.Key_PageDown ? -60
                               : 0
                    if (step === 0)
                        return
                    view.player.seek(step, true)
                    view.showControls()
                    event.accepted = true
                }
                // While the mouse drags, the knob stays where it is dragged (not where it was
                // before the binding).
                Binding on value {
                    when: !seek.pressed
                    value: view.player ? view.player.position : 0
                    restoreMode: Binding.RestoreNone
                }
            }

            Item { Layout.fillWidth: true; visible: !seek.visible }

            Label {
                objectName: "durationText"
                visible: seek.visible && !view.timeShift
                text: TimeText.clock(view.player ? view.player.duration : 0)
                color: "white"
            }

            // Live channels: back to the live edge once behind it.
            Button {
                id: liveButton
                objectName: "liveButton"
                visible: view.behindLive
                text: qsTr("Live")
                flat: true
                focusPolicy: Qt.TabFocus
                Accessible.name: text
                Accessible.description: behindText.Accessible.name
                onClicked: view.player.jumpToLive()
                FocusFrame { control: liveButton }
            }

            ToolButton {
                id: mute
                objectName: "muteButton"
                contentItem: TavixIcon {
                    name: view.player && view.player.muted ? "volume_off" : "volume_up"
                    tint: "white"
                }
                focusPolicy: Qt.TabFocus
                Accessible.name: view.player && view.player.muted ? qsTr("Unmute") : qsTr("Mute")
                onClicked: view.player.setMuted(!view.player.muted)
            }

            Slider {
                id: volume
                objectName: "volumeSlider"
                Layout.preferredWidth: 110
                from: 0
                to: 100
                stepSize: 5
                focusPolicy: Qt.TabFocus
                Accessible.name: qsTr("Volume")
                onMoved: view.player.setVolume(value)
                // A key or a press steps from the knob as it stands, not from where it stood
                // before the binding. While the keyboard is on it the knob leads: the player's
                // volume comes back later than the next key press.
                Binding on value {
                    when: !volume.pressed && !volume.activeFocus
                    value: view.player ? view.player.volume : 100
                    restoreMode: Binding.RestoreNone
                }
            }

            ToolButton {
                id: fullScreen
                objectName: "fullScreenButton"
                contentItem: TavixIcon {
                    name: video.fullScreen ? "fullscreen_exit" : "fullscreen"
                    size: 28
                    tint: "white"
                }
                focusPolicy: Qt.TabFocus
                Accessible.name: video.fullScreen ? qsTr("Exit full screen") : qsTr("Full screen")
                onClicked: view.requestFullScreen()
            }
        }
    }
}
