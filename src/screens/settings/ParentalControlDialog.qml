pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services
import Tavix.Screens

// Parental control: set the PIN, change or remove it (each needs the current PIN), and lock
// categories one by one. The switches change only once the PIN has been entered in this run.
Popup {
    id: dialog
    objectName: "parentalControlDialog"

    required property AreaContext context
    readonly property ParentalLock lock: context ? context.parentalLock : null
    readonly property bool hasPin: lock ? lock.hasPin : false
    readonly property bool open_: lock ? lock.open : false

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: parent ? Math.min(600, parent.width - 64) : 600
    height: parent ? Math.min(720, parent.height - 64) : 720
    padding: 24

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.55) }

    PinEntry {
        id: entry
        lock: dialog.lock
        onSucceeded: dialog.clearFields()
    }
    ParentalControlModel {
        id: categories
        context: dialog.context
    }

    function clearFields() {
        currentPin.text = ""
        newPin.text = ""
        repeatPin.text = ""
    }

    onOpened: {
        clearFields()
        entry.clearError()
        const first = dialog.hasPin ? currentPin : newPin
        first.forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: clearFields()

    background: Rectangle {
        color: Theme.surface
        radius: 20
        border.width: 1
        border.color: Theme.outlineVariant
    }

    contentItem: ColumnLayout {
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: heading.text

        RowLayout {
            Layout.fillWidth: true
            Label {
                id: heading
                Layout.fillWidth: true
                text: qsTr("Parental control")
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
            }
            ToolButton {
                id: closeButton
                objectName: "parentalClose"
                focusPolicy: Qt.StrongFocus
                Accessible.name: qsTr("Close")
                contentItem: TavixIcon { name: "close" }
                onClicked: dialog.close()
                FocusFrame { control: closeButton; inset: 2 }
            }
        }
        Label {
            Layout.fillWidth: true
            text: !dialog.hasPin ? qsTr("Set a PIN of 4 to 8 digits. Adult categories are locked as soon as it exists.")
                 : dialog.open_ ? qsTr("Unlocked until the program closes. Locked categories show nothing until the PIN is entered.")
                 : qsTr("Enter the PIN to change the locks, change the PIN or remove it.")
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: Theme.onSurfaceVariant
        }

        PasswordField {
            id: currentPin
            objectName: "currentPin"
            visible: dialog.hasPin
            Layout.fillWidth: true
            label: qsTr("Current PIN")
            maximumLength: 8
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,8}/ }
            enabled: !entry.busy
            onAccepted: if (!dialog.open_) entry.unlock(text)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            PasswordField {
                id: newPin
                objectName: "newPin"
                Layout.fillWidth: true
                label: dialog.hasPin ? qsTr("New PIN") : qsTr("PIN")
                maximumLength: 8
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                validator: RegularExpressionValidator { regularExpression: /[0-9]{0,8}/ }
                enabled: !entry.busy
            }
            PasswordField {
                id: repeatPin
                objectName: "repeatPin"
                Layout.fillWidth: true
                label: qsTr("Repeat PIN")
                maximumLength: 8
                inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                validator: RegularExpressionValidator { regularExpression: /[0-9]{0,8}/ }
                enabled: !entry.busy
            }
        }
        Label {
            objectName: "parentalError"
            Layout.fillWidth: true
            visible: entry.error.length > 0
            text: entry.error
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: Theme.error
            // A Label sets its own role once a reader is about: the alert is an item of its own.
            Item {
                objectName: "parentalErrorAlert"
                anchors.fill: parent
                visible: parent.visible
                Accessible.role: Accessible.AlertMessage
                Accessible.name: parent.text
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Button {
                id: setButton
                objectName: "setPin"
                visible: !dialog.hasPin
                highlighted: true
                enabled: !entry.busy
                focusPolicy: Qt.StrongFocus
                text: qsTr("Set PIN")
                Accessible.name: text
                onClicked: entry.setPin(newPin.text, repeatPin.text)
                FocusFrame { control: setButton }
            }
            Button {
                id: unlockButton
                objectName: "unlockPin"
                visible: dialog.hasPin && !dialog.open_
                highlighted: true
                enabled: !entry.busy
                focusPolicy: Qt.StrongFocus
                text: qsTr("Unlock")
                Accessible.name: text
                onClicked: entry.unlock(currentPin.text)
                FocusFrame { control: unlockButton }
            }
            Button {
                id: changeButton
                objectName: "changePin"
                visible: dialog.hasPin
                enabled: !entry.busy
                focusPolicy: Qt.StrongFocus
                text: qsTr("Change PIN")
                Accessible.name: text
                onClicked: entry.changePin(currentPin.text, newPin.text, repeatPin.text)
                FocusFrame { control: changeButton }
            }
            Button {
                id: removeButton
                objectName: "removePin"
                visible: dialog.hasPin
                flat: true
                enabled: !entry.busy
                focusPolicy: Qt.StrongFocus
                text: qsTr("Remove PIN")
                Accessible.name: text
                onClicked: entry.removePin(currentPin.text)
                FocusFrame { control: removeButton }
            }
        }

        Label {
            Layout.topMargin: 8
            text: qsTr("Categories")
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
        }
        ListView {
            id: categoryLocks
            objectName: "categoryLocks"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: categories
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Categories")
            Keys.onSpacePressed: {
                const row = currentItem as LockRow
                if (row && row.lockSwitch.enabled)
                    row.lockSwitch.toggle()
                if (row)
                    categories.setLocked(row.index, row.lockSwitch.checked)
            }
            delegate: LockRow {}
        }
    }

    component LockRow: Rectangle {
        id: lockRow
        required property int index
        required property string title
        required property string area
        required property bool locked
        readonly property alias lockSwitch: lockSwitch
        width: ListView.view ? ListView.view.width : 0
        height: 48
        radius: 10
        color: "transparent"
        border.width: ListView.isCurrentItem && categoryLocks.activeFocus ? 2 : 0
        border.color: Theme.focusOutline
        Accessible.role: Accessible.CheckBox
        Accessible.name: Texts.fill(qsTr("%1, %2"), [title, area])
        Accessible.checkable: true
        Accessible.checked: locked
        Accessible.onToggleAction: if (lockSwitch.enabled) categories.setLocked(index, !locked)
        Accessible.onPressAction: if (lockSwitch.enabled) categories.setLocked(index, !locked)

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 4
            Label {
                Layout.fillWidth: true
                text: lockRow.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                color: Theme.onSurface
                Accessible.ignored: true
            }
            Label {
                text: lockRow.area
                font.pixelSize: 13
                color: Theme.onSurfaceVariant
                Accessible.ignored: true
            }
            Switch {
                id: lockSwitch
                checked: lockRow.locked
                enabled: dialog.hasPin && dialog.open_
                focusPolicy: Qt.NoFocus
                Accessible.ignored: true
                onToggled: categories.setLocked(lockRow.index, checked)
            }
        }
    }
}
