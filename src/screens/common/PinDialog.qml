import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services
import Tavix.Screens

// Asks for the parental PIN before a locked category shows. The field hides the digits; what
// went wrong (a wrong PIN, the wait after too many, with the seconds left) is announced.
Popup {
    id: dialog
    objectName: "pinDialog"

    property ParentalLock lock
    // The category asked for, as the panel names it.
    property string categoryName
    // The PIN was right: the lock is open until the program closes.
    signal unlocked()

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: parent ? Math.min(440, parent.width - 64) : 440
    padding: 24

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.55) }

    PinEntry {
        id: entry
        lock: dialog.lock
        onSucceeded: {
            dialog.close()
            dialog.unlocked()
        }
    }

    function tryPin() {
        if (!entry.busy && pinField.text.length > 0)
            entry.unlock(pinField.text)
        pinField.text = ""
    }

    onOpened: {
        pinField.text = ""
        entry.clearError()
        pinField.forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: pinField.text = ""

    background: Rectangle {
        color: Theme.surface
        radius: 20
        border.width: 1
        border.color: Theme.outlineVariant
    }

    contentItem: ColumnLayout {
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: pinTitle.text
        Accessible.description: pinBody.text

        Label {
            id: pinTitle
            Layout.fillWidth: true
            text: qsTr("Enter PIN")
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
        }
        Label {
            id: pinBody
            Layout.fillWidth: true
            text: Texts.fill(qsTr("“%1” is locked. Enter the parental PIN to show it."),
                             [dialog.categoryName])
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: Theme.onSurfaceVariant
        }
        PasswordField {
            id: pinField
            objectName: "pinField"
            Layout.fillWidth: true
            label: qsTr("PIN")
            leadingIcon: "lock"
            maximumLength: 8
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,8}/ }
            enabled: !entry.busy
            onAccepted: dialog.tryPin()
            KeyNavigation.down: unlockButton
        }
        Label {
            id: pinError
            objectName: "pinError"
            Layout.fillWidth: true
            visible: entry.error.length > 0
            text: entry.error
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: Theme.error
            // A Label sets its own role once a reader is about: the alert is an item of its own.
            Item {
                objectName: "pinErrorAlert"
                anchors.fill: parent
                visible: parent.visible
                Accessible.role: Accessible.AlertMessage
                Accessible.name: parent.text
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 12
            Button {
                id: cancelButton
                objectName: "pinCancel"
                flat: true
                focusPolicy: Qt.StrongFocus
                text: qsTr("Cancel")
                Accessible.name: text
                KeyNavigation.right: unlockButton
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: dialog.close()
                FocusFrame { control: cancelButton }
            }
            Button {
                id: unlockButton
                objectName: "pinUnlock"
                highlighted: true
                focusPolicy: Qt.StrongFocus
                enabled: !entry.busy
                text: qsTr("Unlock")
                Accessible.name: text
                KeyNavigation.left: cancelButton
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: dialog.tryPin()
                FocusFrame { control: unlockButton }
            }
        }
    }
}
