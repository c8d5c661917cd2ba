pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services
import Tavix.Screens

Item {
    id: shell
    objectName: "shellScreen"

    required property var session
    readonly property bool railExtended: shellState.railExtended(width)

    ShellScreenState {
        id: shellState
        objectName: "shellScreenState"
        session: shell.session
    }

    readonly property var destinations: [
        { icon: "live_tv", key: "live" },
        { icon: "movie", key: "movies" },
        { icon: "video_library", key: "series" },
        { icon: "settings", key: "settings" },
        { icon: "fiber_smart_record", key: "recordings" }
    ]

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: rail
            objectName: "navigationRail"
            Layout.fillHeight: true
            Layout.preferredWidth: shell.railExtended ? 232 : 108
            color: "#071222"

            ColumnLayout {
                anchors.fill: parent
                anchors.topMargin: 20
                anchors.bottomMargin: 16
                spacing: 8

                Image {
                    source: Theme.logo
                    Layout.preferredWidth: 92
                    Layout.preferredHeight: 54
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 16
                    fillMode: Image.PreserveAspectFit
                    mipmap: true
                }

                Repeater {
                    model: shell.destinations
                    delegate: ItemDelegate {
                        id: destination
                        objectName: "destination" + index
                        required property int index
                        required property var modelData
                        readonly property bool selected: shellState.selectedIndex === index
                        readonly property string label: modelData.key === "recordings"
                                                        ? qsTr("Recordings") : Texts[modelData.key]
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: shell.railExtended ? 208 : 64
                        Layout.preferredHeight: shell.railExtended ? 52 : 60
                        // A click leaves the keyboard on the destination clicked.
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: label
                        Accessible.selected: selected
                        onClicked: shellState.selectedIndex = index
                        ToolTip.visible: !shell.railExtended && hovered
                        ToolTip.text: label
                        background: Rectangle {
                            radius: height / 2
                            color: destination.selected ? Theme.secondaryContainer
                                 : destination.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                            FocusFrame { control: destination; inset: 0 }
                        }
                        contentItem: RowLayout {
                            spacing: 14
                            Item { Layout.fillWidth: !shell.railExtended }
                            TavixIcon {
                                Layout.leftMargin: shell.railExtended ? 8 : 0
                                name: destination.modelData.icon
                                outlined: !destination.selected
                                tint: destination.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                            }
                            Label {
                                objectName: "railLabel"
                                visible: shell.railExtended
                                text: destination.label
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                font.pixelSize: 15
                                font.weight: destination.selected ? Font.DemiBold : Font.Normal
                                color: destination.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                            }
                            Item { Layout.fillWidth: !shell.railExtended }
                        }
                    }
                }

                // The one search over every area; Ctrl+K from anywhere in the shell.
                ItemDelegate {
                    id: searchButton
                    objectName: "searchButton"
                    readonly property string label: qsTr("Search")
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    Layout.preferredWidth: shell.railExtended ? 208 : 64
                    Layout.preferredHeight: shell.railExtended ? 52 : 60
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: label
                    onClicked: searchPopup.open()
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Search (Ctrl+K)")
                    background: Rectangle {
                        radius: height / 2
                        color: searchButton.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                        FocusFrame { control: searchButton; inset: 0 }
                    }
                    contentItem: RowLayout {
                        spacing: 14
                        Item { Layout.fillWidth: !shell.railExtended }
                        TavixIcon {
                            Layout.leftMargin: shell.railExtended ? 8 : 0
                            name: "search"
                            tint: Theme.onSurfaceVariant
                        }
                        Label {
                            visible: shell.railExtended
                            text: searchButton.label
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            font.pixelSize: 15
                            color: Theme.onSurfaceVariant
                        }
                        Item { Layout.fillWidth: !shell.railExtended }
                    }
                }

                Item { Layout.fillHeight: true }
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Theme.outlineVariant
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // A quiet line above the areas near the subscription's end, until dismissed.
            Rectangle {
                id: expiryWarning
                objectName: "expiryWarning"
                visible: shellState.expiryWarning.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                color: Theme.surface
                Accessible.role: Accessible.AlertMessage
                Accessible.name: shellState.expiryWarning
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.outlineVariant
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 24
                    anchors.rightMargin: 8
                    spacing: 12
                    TavixIcon { name: "event"; tint: Theme.primary; size: 20 }
                    Label {
                        objectName: "expiryWarningText"
                        Layout.fillWidth: true
                        text: shellState.expiryWarning
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        color: Theme.onSurface
                        Accessible.ignored: true
                    }
                    ToolButton {
                        id: dismissExpiry
                        objectName: "expiryWarningDismiss"
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: qsTr("Dismiss")
                        ToolTip.visible: hovered
                        ToolTip.text: Accessible.name
                        onClicked: shellState.dismissExpiryWarning()
                        contentItem: TavixIcon { name: "close"; tint: Theme.onSurfaceVariant; size: 20 }
                        FocusFrame { control: dismissExpiry; inset: 2 }
                    }
                }
            }

            StackLayout {
                id: areas
                objectName: "areas"
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: shellState.selectedIndex

                LiveTvScreen { objectName: "liveArea"; context: shellState.context }
                CatalogScreen {
                    objectName: "moviesArea"; title: Texts.movies; icon: "movie_creation"
                    type: CatalogScreenState.Movie; context: shellState.context
                }
                CatalogScreen {
                    objectName: "seriesArea"; title: Texts.series; icon: "video_library"
                    type: CatalogScreenState.Series; context: shellState.context
                }
                SettingsScreen { objectName: "settingsArea"; context: shellState.context }
                RecordingsScreen { objectName: "recordingsArea"; context: shellState.context }
            }
        }
    }

    // A screen opened over the shell (details, player) gives the keyboard back where it was,
    // on the card or row it was opened from.
    property Item focusBeforeCover: null
    StackView.onDeactivating: focusBeforeCover = Window.activeFocusItem
    StackView.onActivated: {
        if (focusBeforeCover && focusBeforeCover.visible)
            focusBeforeCover.forceActiveFocus(Qt.OtherFocusReason)
        focusBeforeCover = null
    }

    Shortcut {
        sequence: "Ctrl+K"
        // Only while the shell is the screen shown (not under a player or details screen).
        enabled: shell.visible
        onActivated: searchPopup.open()
    }

    SearchPopup {
        id: searchPopup
        context: shellState.context
    }

    // A reminded programme starts: said over the areas until watched or dismissed, and heard
    // by a screen reader as an alert.
    ReminderOffer {
        id: reminderOffer
        objectName: "reminderOffer"
        context: shellState.context
    }
    Rectangle {
        id: reminderBar
        objectName: "reminderBar"
        visible: reminderOffer.shown
        // Centred over the areas, which take the width right of the rail.
        x: shell.width - areas.width + (areas.width - width) / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(areas.width - 48, reminderRow.implicitWidth + 32)
        height: reminderRow.implicitHeight + 24
        radius: 14
        color: Theme.secondaryContainer
        border.width: 1
        border.color: Theme.outline
        Accessible.role: Accessible.AlertMessage
        Accessible.name: reminderOffer.text
        // The keyboard goes to the offer as it comes (unless the user is typing), and back where
        // it was once it goes.
        property Item focusBefore: null
        onVisibleChanged: {
            const typing = Window.activeFocusItem instanceof TextInput
                || Window.activeFocusItem instanceof TextEdit
            if (visible && !typing) {
                focusBefore = Window.activeFocusItem
                watchButton.forceActiveFocus(Qt.TabFocusReason)
            } else if (!visible && focusBefore) {
                focusBefore.forceActiveFocus(Qt.OtherFocusReason)
                focusBefore = null
            }
        }

        RowLayout {
            id: reminderRow
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 12
            TavixIcon { name: "notifications_active"; tint: Theme.onSecondaryContainer }
            Label {
                objectName: "reminderText"
                Layout.fillWidth: true
                text: reminderOffer.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                color: Theme.onSecondaryContainer
                // Read once, as the alert's name.
                Accessible.ignored: true
            }
            Button {
                id: watchButton
                objectName: "reminderWatch"
                text: qsTr("Watch")
                highlighted: true
                focusPolicy: Qt.StrongFocus
                Accessible.name: text
                onClicked: reminderOffer.watch()
                KeyNavigation.right: dismissButton
                FocusFrame { control: watchButton }
            }
            Button {
                id: dismissButton
                objectName: "reminderDismiss"
                text: qsTr("Dismiss")
                flat: true
                focusPolicy: Qt.StrongFocus
                Accessible.name: text
                onClicked: reminderOffer.dismiss()
                Keys.onEscapePressed: reminderOffer.dismiss()
                FocusFrame { control: dismissButton }
            }
        }
    }
    // A scheduled recording starts while something else plays full-window: one of them wins.
    Connections {
        target: shellState
        function onRecordingAsked(title) {
            recordNowDialog.title = qsTr("Record %1 now?").arg(title)
            recordNowDialog.open()
        }
    }
    Dialog {
        id: recordNowDialog
        objectName: "recordNowDialog"
        // Over whatever screen is shown, the player's included.
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        standardButtons: Dialog.Ok | Dialog.Cancel
        Component.onCompleted: {
            standardButton(Dialog.Ok).text = qsTr("Record")
            standardButton(Dialog.Cancel).text = qsTr("Keep watching")
        }
        onOpened: standardButton(Dialog.Ok).forceActiveFocus(Qt.TabFocusReason)
        onAccepted: shellState.recordAsked()
        onRejected: shellState.keepWatching()
    }
}
