pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services
import Tavix.Screens

// The Recordings area: the files of the recordings folder, newest first, to play, delete or
// show in the file manager.
Item {
    id: screen
    objectName: "recordingsScreen"

    required property AreaContext context

    RecordingsScreenState {
        id: recordingsState
        objectName: "recordingsScreenState"
        context: screen.context
    }

    // Read again whenever the area comes forward: a recording may have ended meanwhile.
    onVisibleChanged: if (visible) recordingsState.refresh()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 8

        Label {
            text: qsTr("Recordings")
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            objectName: "recordingsFolder"
            Layout.fillWidth: true
            Layout.bottomMargin: 16
            text: recordingsState.folder
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
        }

        ListView {
            id: list
            objectName: "recordingsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: recordingsState.recordings
            activeFocusOnTab: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Recordings")
            Keys.onReturnPressed: recordingsState.play(currentIndex)
            Keys.onEnterPressed: recordingsState.play(currentIndex)
            Keys.onDeletePressed: deleteDialog.ask(currentIndex)

            delegate: ItemDelegate {
                id: row
                objectName: "recordingRow" + index
                required property int index
                required property string name
                required property string size
                required property string date
                required property string length
                width: ListView.view.width
                height: 72
                focusPolicy: Qt.NoFocus
                highlighted: ListView.isCurrentItem && list.activeFocus
                Accessible.role: Accessible.ListItem
                readonly property string details: (length.length > 0 ? length + "  ·  " : "") + size + "  ·  " + date
                Accessible.name: name + ", " + details
                onClicked: list.currentIndex = index
                onDoubleClicked: recordingsState.play(index)
                background: Rectangle {
                    radius: 12
                    color: row.ListView.isCurrentItem ? Theme.secondaryContainer
                         : row.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                    border.width: row.highlighted ? 2 : 0
                    border.color: Theme.primary
                }
                contentItem: RowLayout {
                    spacing: 16
                    TavixIcon { name: "movie"; tint: Theme.onSurfaceVariant }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: row.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 16
                            color: Theme.onSurface
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.details
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: Theme.onSurfaceVariant
                        }
                    }
                    ToolButton {
                        id: playButton
                        objectName: "playRecording"
                        contentItem: TavixIcon { name: "play_arrow"; tint: Theme.onSurface }
                        focusPolicy: Qt.TabFocus
                        Accessible.name: qsTr("Play %1").arg(row.name)
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Play")
                        onClicked: recordingsState.play(row.index)
                        FocusFrame { control: playButton }
                    }
                    ToolButton {
                        id: folderButton
                        objectName: "showRecordingInFolder"
                        contentItem: TavixIcon { name: "folder_open"; tint: Theme.onSurface }
                        focusPolicy: Qt.TabFocus
                        Accessible.name: qsTr("Show in folder")
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Show in folder")
                        onClicked: recordingsState.showInFolder(row.index)
                        FocusFrame { control: folderButton }
                    }
                    ToolButton {
                        id: deleteButton
                        objectName: "deleteRecording"
                        contentItem: TavixIcon { name: "delete"; tint: Theme.onSurface }
                        focusPolicy: Qt.TabFocus
                        Accessible.name: qsTr("Delete %1").arg(row.name)
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("Delete")
                        onClicked: deleteDialog.ask(row.index)
                        FocusFrame { control: deleteButton }
                    }
                }
            }
        }
    }

    // A folder with nothing to play (or none yet) is no failure.
    Label {
        objectName: "recordingsEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 520)
        visible: !recordingsState.loading && list.count === 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("No recordings yet. Record a live channel with the Record button in the player.")
        color: Theme.onSurfaceVariant
        font.pixelSize: 16
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteRecordingDialog"
        property int row: -1
        anchors.centerIn: parent
        modal: true
        standardButtons: Dialog.Yes | Dialog.No
        function ask(index) {
            if (index < 0)
                return
            row = index
            title = qsTr("Delete %1?").arg(recordingsState.nameAt(index))
            open()
        }
        onOpened: standardButton(Dialog.No).forceActiveFocus(Qt.TabFocusReason)
        onAccepted: recordingsState.remove(row)
        onClosed: list.forceActiveFocus()
    }
}
