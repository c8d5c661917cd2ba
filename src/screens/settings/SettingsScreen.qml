pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services
import Tavix.Screens

// The Settings area: account, language and switches, local data, logout.
Item {
    id: screen
    objectName: "settingsScreen"

    required property AreaContext context

    SettingsScreenState {
        id: settingsState
        objectName: "settingsScreenState"
        context: screen.context
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Theme.outlineVariant
    }

    // The preferred track languages: codes in order, taken on Enter or on leaving
    // the field; a refused text stays in the field with its reason below.
    component LanguageRow: ColumnLayout {
        id: languageRow
        property string name
        property string title
        property string stored
        property string error
        signal taken(string text)
        signal errorShown(Item item)
        Layout.fillWidth: true
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        spacing: 4
        SettingsRow {
            Layout.fillWidth: true
            icon: "translate"
            title: languageRow.title
            subtitle: qsTr("Language codes in order, such as \"bs, hr, sr, en\"; empty for the file's own choice")
            TavixTextField {
                id: languageField
                objectName: languageRow.name + "Field"
                implicitWidth: 240
                label: qsTr("Auto")
                text: languageRow.stored
                Accessible.name: languageRow.title
                Accessible.description: languageRow.error
                onAccepted: languageRow.taken(text)
                onActiveFocusChanged: if (!activeFocus && text !== languageRow.stored)
                                          languageRow.taken(text)
            }
        }
        // Announced as an alert: a label keeps its own role, so the item around it carries it.
        Item {
            id: languageError
            objectName: languageRow.name + "Error"
            visible: languageRow.error.length > 0
            // The reason comes into view with the field it is about, once the page has grown
            // by it (its layout and scroll height follow on a later frame).
            onVisibleChanged: if (visible) revealLater.restart()
            Timer {
                id: revealLater
                interval: 100
                onTriggered: languageRow.errorShown(languageError)
            }
            Layout.fillWidth: true
            Layout.leftMargin: 40
            implicitHeight: errorText.implicitHeight
            Accessible.role: Accessible.AlertMessage
            Accessible.name: languageRow.error
            Label {
                id: errorText
                width: parent.width
                text: languageRow.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.error
                Accessible.ignored: true
            }
        }
    }

    // A control reached by the keyboard below or above the visible part scrolls into view.
    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() {
            const item = screen.Window.activeFocusItem
            for (let up = item; up; up = up.parent) {
                if (up === content) {
                    screen.reveal(item)
                    return
                }
            }
        }
    }

    function reveal(item) {
        const flick = scroller.contentItem
        const area = item.mapToItem(content, 0, 0, item.width, item.height)
        const margin = 16
        if (area.y - margin < flick.contentY)
            flick.contentY = Math.max(0, area.y - margin)
        else if (area.y + area.height + margin > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height,
                                      area.y + area.height + margin - flick.height)
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        ColumnLayout {
            id: content
            width: scroller.availableWidth - 56
            x: 28
            spacing: 20

            Item { Layout.preferredHeight: 8 }

            Label {
                objectName: "settingsHeading"
                text: Texts.settings
                font.pixelSize: 28
                font.weight: Font.Bold
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
            }

            // Account
            TavixCard {
                Layout.fillWidth: true
                Layout.preferredHeight: accountColumn.implicitHeight + 32
                ColumnLayout {
                    id: accountColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 14

                    RowLayout {
                        spacing: 16
                        Rectangle {
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            radius: 22
                            color: Theme.primaryContainer
                            TavixIcon {
                                anchors.centerIn: parent
                                name: "person"
                                tint: Theme.onPrimaryContainer
                            }
                        }
                        ColumnLayout {
                            spacing: 2
                            Layout.fillWidth: true
                            Label {
                                objectName: "accountName"
                                text: settingsState.displayName
                                textFormat: Text.PlainText
                                Layout.fillWidth: true
                                elide: Text.ElideRight
                                font.pixelSize: 17
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                            Label {
                                objectName: "accountLine"
                                text: Texts.account
                                font.pixelSize: 13
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                    Divider {}
                    SettingsRow {
                        Layout.fillWidth: true
                        icon: "dns"
                        title: qsTr("Provider")
                        subtitle: qsTr("TAVIX IPTV")
                    }
                    // The subscription as the login answer told it.
                    Divider {}
                    ColumnLayout {
                        objectName: "accountDetails"
                        Layout.fillWidth: true
                        Layout.leftMargin: 40
                        spacing: 6
                        // A fixed number of rows whose texts follow the state: rows made anew
                        // inside a layout that is being torn down (at logout) can crash it.
                        Repeater {
                            model: settingsState.accountRowCount
                            // Read as one: the title with its value.
                            delegate: RowLayout {
                                id: accountRow
                                required property int index
                                readonly property var modelData: settingsState.accountRows[index]
                                                                 ?? ({ name: "", title: "", value: "" })
                                Layout.fillWidth: true
                                spacing: 24
                                Accessible.role: Accessible.StaticText
                                Accessible.name: qsTr("%1: %2").arg(modelData.title)
                                                               .arg(modelData.value)
                                Label {
                                    objectName: accountRow.modelData.name + "Title"
                                    Layout.preferredWidth: 200
                                    text: accountRow.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 14
                                    color: Theme.onSurfaceVariant
                                    Accessible.ignored: true
                                }
                                Label {
                                    objectName: accountRow.modelData.name
                                    Layout.fillWidth: true
                                    text: accountRow.modelData.value
                                    // Panel values: never read as markup.
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 14
                                    color: Theme.onSurface
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }

            // Preferences
            TavixCard {
                Layout.fillWidth: true
                Layout.preferredHeight: preferencesColumn.implicitHeight + 32
                ColumnLayout {
                    id: preferencesColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 10

                    SettingsRow {
                        Layout.fillWidth: true
                        icon: "language"
                        title: Texts.language
                        ComboBox {
                            id: languageChooser
                            objectName: "languageChooser"
                            model: settingsState.languageNames
                            currentIndex: settingsState.languageIndex
                            implicitWidth: 320
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: Texts.language
                            FocusFrame { control: languageChooser }
                            // The style's own content is a read-only text field, which a
                            // screen reader would announce as an unnamed edit box.
                            contentItem: Label {
                                leftPadding: 16
                                rightPadding: languageChooser.indicator.width + 4
                                text: languageChooser.displayText
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                font.pixelSize: 15
                                color: Theme.onSurface
                            }
                            onActivated: index => {
                                settingsState.chooseLanguage(index)
                                // The chooser shows the stored language, not the last click.
                                currentIndex = Qt.binding(() => settingsState.languageIndex)
                            }
                        }
                    }
                    Divider {}

                    Repeater {
                        model: settingsState.switches
                        delegate: ItemDelegate {
                            id: switchRow
                            required property int index
                            required property string flag
                            required property string iconName
                            required property string title
                            required property string subtitle
                            required property bool on
                            objectName: "row_" + flag
                            Layout.fillWidth: true
                            leftPadding: 0
                            rightPadding: 0
                            // The switch is the one control a keyboard or a screen reader meets.
                            focusPolicy: Qt.NoFocus
                            Accessible.ignored: true
                            onClicked: settingsState.setFlag(index, !on)
                            background: Rectangle {
                                radius: 10
                                color: switchRow.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                            }
                            contentItem: SettingsRow {
                                icon: switchRow.iconName
                                title: switchRow.title
                                subtitle: switchRow.subtitle
                                Switch {
                                    objectName: "switch_" + switchRow.flag
                                    checked: switchRow.on
                                    focusPolicy: Qt.StrongFocus
                                    Accessible.name: switchRow.title
                                    onToggled: settingsState.setFlag(switchRow.index, checked)
                                }
                            }
                        }
                    }

                    Divider {}
                    SettingsRow {
                        Layout.fillWidth: true
                        icon: "more_time"
                        title: qsTr("Guide time offset")
                        subtitle: qsTr("Moves every guide time by whole hours, for a provider whose guide is off")
                        SpinBox {
                            id: guideOffset
                            objectName: "guideTimeOffset"
                            from: -12
                            to: 14
                            value: Settings.guideTimeOffset
                            editable: false
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: qsTr("Guide time offset")
                            textFromValue: (value, locale) => value > 0 ? qsTr("+%1 h").arg(value)
                                                                        : qsTr("%1 h").arg(value)
                            onValueModified: Settings.guideTimeOffset = value
                            FocusFrame { control: guideOffset }
                        }
                    }
                }
            }

            // Information
            TavixCard {
                Layout.fillWidth: true
                Layout.preferredHeight: infoColumn.implicitHeight + 32
                ColumnLayout {
                    id: infoColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 10

                    LanguageRow {
                        name: "subtitleLanguages"
                        title: qsTr("Preferred subtitle language")
                        stored: settingsState.subtitleLanguages
                        error: settingsState.subtitleLanguagesError
                        onTaken: (text) => settingsState.setSubtitleLanguages(text)
                        onErrorShown: (item) => screen.reveal(item)
                    }
                    Divider {}
                    LanguageRow {
                        name: "audioLanguages"
                        title: qsTr("Preferred audio language")
                        stored: settingsState.audioLanguages
                        error: settingsState.audioLanguagesError
                        onTaken: (text) => settingsState.setAudioLanguages(text)
                        onErrorShown: (item) => screen.reveal(item)
                    }
                    Divider {}
                    AbstractButton {
                        id: parentalRow
                        objectName: "parentalControlRow"
                        Layout.fillWidth: true
                        topPadding: 6
                        bottomPadding: 6
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Parental control")
                        Accessible.description: qsTr("PIN protection for adult categories")
                        onClicked: parentalDialog.open()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        contentItem: SettingsRow {
                            icon: "lock"
                            title: qsTr("Parental control")
                            subtitle: qsTr("PIN protection for adult categories")
                            TavixIcon { name: "chevron_right" }
                        }
                        background: Rectangle {
                            radius: 10
                            color: parentalRow.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                            FocusFrame { control: parentalRow; inset: -2 }
                        }
                    }
                    Divider {}
                    AbstractButton {
                        id: clearCacheRow
                        objectName: "clearCacheRow"
                        Layout.fillWidth: true
                        topPadding: 6
                        bottomPadding: 6
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: qsTr("Clear local cache")
                        Accessible.description: qsTr("EPG, images and playback history")
                        // Nothing goes before the user has said yes.
                        onClicked: clearCacheDialog.open()
                        background: Rectangle {
                            radius: 10
                            color: clearCacheRow.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                            FocusFrame { control: clearCacheRow; inset: -2 }
                        }
                        contentItem: SettingsRow {
                            icon: "cached"
                            title: clearCacheRow.Accessible.name
                            subtitle: clearCacheRow.Accessible.description
                        }
                    }
                    Divider {}
                    AbstractButton {
                        id: diagnosticsRow
                        objectName: "diagnosticsRow"
                        Layout.fillWidth: true
                        topPadding: 6
                        bottomPadding: 6
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Diagnostics")
                        Accessible.description: qsTr("Connection, codecs and app information")
                        onClicked: settingsState.openDiagnostics()
                        background: Rectangle {
                            radius: 10
                            color: diagnosticsRow.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                            FocusFrame { control: diagnosticsRow; inset: -2 }
                        }
                        contentItem: SettingsRow {
                            icon: "info"
                            title: diagnosticsRow.Accessible.name
                            subtitle: diagnosticsRow.Accessible.description
                            TavixIcon { name: "chevron_right" }
                        }
                    }
                    Divider {}
                    // How much of a live channel is kept for pausing and rewinding.
                    SettingsRow {
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        Layout.bottomMargin: 6
                        icon: "history"
                        title: qsTr("Time-shift buffer")
                        subtitle: qsTr("Disk space kept for pausing and rewinding live TV, in MB")
                        SpinBox {
                            id: timeShiftBox
                            objectName: "timeShiftBox"
                            // The bounds Settings keeps the value within.
                            from: 64
                            to: 65536
                            stepSize: 256
                            editable: true
                            value: Settings.timeShiftMegabytes
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: qsTr("Time-shift buffer")
                            Accessible.description: qsTr("%1 MB").arg(value)
                            onValueModified: Settings.timeShiftMegabytes = value
                            FocusFrame { control: timeShiftBox }
                        }
                    }
                    Divider {}
                    AbstractButton {
                        id: backUpRow
                        objectName: "backUpRow"
                        Layout.fillWidth: true
                        topPadding: 6
                        bottomPadding: 6
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Back up")
                        Accessible.description: qsTr("Save favourites, layouts, reminders, history and settings to a file")
                        onClicked: backUpDialog.open()
                        background: Rectangle {
                            radius: 10
                            color: backUpRow.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                            FocusFrame { control: backUpRow; inset: -2 }
                        }
                        contentItem: SettingsRow {
                            icon: "backup"
                            title: backUpRow.Accessible.name
                            subtitle: backUpRow.Accessible.description
                            TavixIcon { name: "chevron_right" }
                        }
                    }
                    Divider {}
                    AbstractButton {
                        id: restoreRow
                        objectName: "restoreRow"
                        Layout.fillWidth: true
                        topPadding: 6
                        bottomPadding: 6
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Restore")
                        Accessible.description: qsTr("Add what a backup file holds to this profile")
                        onClicked: restoreDialog.open()
                        background: Rectangle {
                            radius: 10
                            color: restoreRow.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                            FocusFrame { control: restoreRow; inset: -2 }
                        }
                        contentItem: SettingsRow {
                            icon: "restore"
                            title: restoreRow.Accessible.name
                            subtitle: restoreRow.Accessible.description
                            TavixIcon { name: "chevron_right" }
                        }
                    }
                }
            }

            // Where recordings and downloads go.
            TavixCard {
                Layout.fillWidth: true
                Layout.preferredHeight: recordingsColumn.implicitHeight + 32
                ColumnLayout {
                    id: recordingsColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    SettingsRow {
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        Layout.bottomMargin: 6
                        icon: "folder"
                        title: qsTr("Recordings folder")
                        subtitle: Settings.recordingsFolder
                        Button {
                            id: recordingsFolderButton
                            objectName: "recordingsFolderButton"
                            text: qsTr("Change…")
                            flat: true
                            focusPolicy: Qt.StrongFocus
                            Accessible.name: qsTr("Change the recordings folder")
                            onClicked: recordingsFolderDialog.open()
                            FocusFrame { control: recordingsFolderButton }
                        }
                    }
                }
            }

            Button {
                id: logoutButton
                objectName: "logoutButton"
                Layout.alignment: Qt.AlignLeft
                flat: true
                focusPolicy: Qt.StrongFocus
                text: Texts.logout
                Accessible.name: text
                onClicked: settingsState.logout()
                leftPadding: 20
                rightPadding: 24
                background: Rectangle {
                    implicitHeight: 44
                    radius: height / 2
                    color: logoutButton.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                    border.width: 1
                    border.color: Theme.outline
                    FocusFrame { control: logoutButton }
                }
                contentItem: RowLayout {
                    spacing: 10
                    TavixIcon { name: "logout"; tint: Theme.primary; size: 20 }
                    Label {
                        objectName: "logoutLabel"
                        text: logoutButton.text
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: Theme.primary
                    }
                }
            }

            Item { Layout.preferredHeight: 20 }
        }
    }

    // Clear local cache asks first, saying what goes; Cancel has the focus, so Enter or Space
    // pressed in passing removes nothing.
    Popup {
        id: clearCacheDialog
        objectName: "clearCacheDialog"
        parent: Overlay.overlay
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
        width: parent ? Math.min(520, parent.width - 64) : 520
        padding: 24

        Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.55) }

        // Shown as focused however the question was opened: the popup hands Cancel its focus for
        // a reason of its own, which draws no focus frame, so Cancel takes it afresh.
        onOpened: {
            cancelButton.focus = false
            cancelButton.forceActiveFocus(Qt.TabFocusReason)
        }
        // Back on the row the question came from, unless the focus went elsewhere while the
        // popup faded out (a click, or a key, on another control).
        property Item focusAtClose: null
        onAboutToHide: focusAtClose = clearCacheRow.Window.activeFocusItem
        onClosed: {
            if (clearCacheRow.Window.activeFocusItem === focusAtClose)
                clearCacheRow.forceActiveFocus(Qt.TabFocusReason)
            focusAtClose = null
        }

        background: Rectangle {
            color: Theme.surface
            radius: 20
            border.width: 1
            border.color: Theme.outlineVariant
        }

        contentItem: ColumnLayout {
            spacing: 16
            Accessible.role: Accessible.Dialog
            Accessible.name: clearCacheTitle.text
            Accessible.description: clearCacheBody.text

            Label {
                id: clearCacheTitle
                objectName: "clearCacheTitle"
                Layout.fillWidth: true
                text: qsTr("Clear local cache?")
                wrapMode: Text.Wrap
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
            }
            Label {
                id: clearCacheBody
                objectName: "clearCacheBody"
                Layout.fillWidth: true
                text: qsTr("This removes the remembered login, your favourites, the settings switches, the stored images and the playback history. The interface language is kept.")
                wrapMode: Text.Wrap
                font.pixelSize: 15
                lineHeight: 1.2
                color: Theme.onSurfaceVariant
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 8
                spacing: 12
                Button {
                    id: cancelButton
                    objectName: "clearCacheCancel"
                    flat: true
                    focusPolicy: Qt.StrongFocus
                    text: qsTr("Cancel")
                    Accessible.name: text
                    KeyNavigation.right: confirmButton
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: clearCacheDialog.close()
                    FocusFrame { control: cancelButton }
                }
                Button {
                    id: confirmButton
                    objectName: "clearCacheConfirm"
                    highlighted: true
                    focusPolicy: Qt.StrongFocus
                    text: qsTr("Clear")
                    Accessible.name: text
                    KeyNavigation.left: cancelButton
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: {
                        clearCacheDialog.close()
                        settingsState.clearCache()
                    }
                    FocusFrame { control: confirmButton }
                }
            }
        }
    }

    // The transient message, at the bottom of the window.
    Rectangle {
        id: message
        objectName: "settingsMessage"
        parent: Overlay.overlay
        visible: settingsState.message.length > 0
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        anchors.bottom: parent ? parent.bottom : undefined
        anchors.bottomMargin: 24
        width: messageText.implicitWidth + 48
        height: 48
        radius: 8
        color: Theme.onSurface
        Accessible.role: Accessible.AlertMessage
        Accessible.name: settingsState.message
        Label {
            id: messageText
            anchors.centerIn: parent
            text: settingsState.message
            font.pixelSize: 15
            color: Theme.screenBackground
        }
    }

    FolderDialog {
        id: recordingsFolderDialog
        title: qsTr("Recordings folder")
        currentFolder: "file://" + Settings.recordingsFolder
        onAccepted: Settings.chooseRecordingsFolder(String(selectedFolder))
    }

    // Backups are one JSON file each.
    FileDialog {
        id: backUpDialog
        title: qsTr("Back up")
        fileMode: FileDialog.SaveFile
        defaultSuffix: "json"
        nameFilters: [qsTr("Backups (*.json)")]
        onAccepted: settingsState.backUp(String(selectedFile))
        onRejected: backUpRow.forceActiveFocus(Qt.TabFocusReason)
    }

    FileDialog {
        id: restoreDialog
        title: qsTr("Restore")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Backups (*.json)")]
        onAccepted: settingsState.restore(String(selectedFile))
        onRejected: restoreRow.forceActiveFocus(Qt.TabFocusReason)
    }

    ParentalControlDialog {
        id: parentalDialog
        context: screen.context
        onClosed: parentalRow.forceActiveFocus(Qt.TabFocusReason)
    }
}
