import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Screens

Item {
    id: screen
    objectName: "loginScreen"

    LoginScreenState {
        id: loginState
    }

    Backdrop {
        objectName: "backdrop"
        anchors.fill: parent
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, card.height + 48)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        TavixCard {
            id: card
            width: Math.min(460, scroller.width - 48)
            height: column.implicitHeight + 64
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (scroller.height - height) / 2)

            ColumnLayout {
                id: column
                anchors.fill: parent
                anchors.margins: 32
                spacing: 14

                Image {
                    source: Theme.logo
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredHeight: 118
                    Layout.preferredWidth: 118 * sourceSize.width / Math.max(1, sourceSize.height)
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                }

                Label {
                    text: qsTr("Dobrodošli")
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 28
                    font.weight: Font.ExtraBold
                    color: Theme.onSurface
                }

                Label {
                    text: qsTr("Prijavi se na TAVIX IPTV")
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 16
                    color: Qt.rgba(1, 1, 1, 0.7)
                }

                TavixTextField {
                    id: usernameField
                    objectName: "usernameField"
                    label: qsTr("Username")
                    leadingIcon: "person"
                    Layout.fillWidth: true
                    text: loginState.username
                    onTextEdited: loginState.username = text
                    enabled: !loginState.busy
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    Keys.onReturnPressed: passwordField.forceActiveFocus()
                    Keys.onEnterPressed: passwordField.forceActiveFocus()
                }

                PasswordField {
                    id: passwordField
                    objectName: "passwordField"
                    label: qsTr("Password")
                    leadingIcon: "lock"
                    Layout.fillWidth: true
                    text: loginState.password
                    onTextEdited: loginState.password = text
                    enabled: !loginState.busy
                    echoMode: loginState.obscurePassword ? TextInput.Password : TextInput.Normal
                    inputMethodHints: loginState.obscurePassword
                        ? (Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhHiddenText)
                        : (Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase)
                    Keys.onReturnPressed: loginState.login()
                    Keys.onEnterPressed: loginState.login()
                    trailing: ToolButton {
                        objectName: "eyeButton"
                        enabled: !loginState.busy
                        focusPolicy: Qt.TabFocus
                        Accessible.name: loginState.obscurePassword ? qsTr("Show password") : qsTr("Hide password")
                        contentItem: TavixIcon {
                            name: loginState.obscurePassword ? "visibility" : "visibility_off"
                        }
                        onClicked: loginState.toggleObscurePassword()
                    }
                }

                // The whole row toggles; its switch is the one control a keyboard or a screen
                // reader meets.
                ItemDelegate {
                    objectName: "rememberRow"
                    Layout.fillWidth: true
                    enabled: !loginState.busy
                    leftPadding: 4
                    rightPadding: 0
                    focusPolicy: Qt.NoFocus
                    Accessible.ignored: true
                    onClicked: loginState.remember = !loginState.remember
                    contentItem: RowLayout {
                        Label {
                            text: rememberSwitch.Accessible.name
                            Layout.fillWidth: true
                            font.pixelSize: 15
                            color: Theme.onSurface
                        }
                        Switch {
                            id: rememberSwitch
                            objectName: "rememberSwitch"
                            checked: loginState.remember
                            focusPolicy: Qt.TabFocus
                            Accessible.name: qsTr("Zapamti prijavu")
                            onToggled: loginState.remember = checked
                        }
                    }
                }

                Label {
                    objectName: "errorText"
                    visible: loginState.error.length > 0
                    text: loginState.error
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.error
                    font.pixelSize: 14
                }

                Button {
                    id: loginButton
                    objectName: "loginButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 52
                    enabled: !loginState.busy
                    highlighted: true
                    focusPolicy: Qt.TabFocus
                    text: loginState.busy ? qsTr("Prijava…") : qsTr("PRIJAVI SE")
                    Material.background: Theme.primary
                    Material.foreground: Theme.onPrimary
                    onClicked: loginState.login()
                    contentItem: RowLayout {
                        spacing: 10
                        Item { Layout.fillWidth: true }
                        // Made only while busy: nothing of it is built for a login screen
                        // that is only looked at.
                        Loader {
                            active: loginState.busy
                            visible: active
                            Layout.preferredWidth: 20
                            Layout.preferredHeight: 20
                            sourceComponent: ProgressRing {
                                color: Theme.onPrimary
                            }
                        }
                        TavixIcon {
                            visible: !loginState.busy
                            name: "login"
                            tint: Theme.onPrimary
                            size: 20
                        }
                        Label {
                            text: loginButton.text
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: Theme.onPrimary
                        }
                        Item { Layout.fillWidth: true }
                    }
                    background: Rectangle {
                        radius: 26
                        color: loginState.busy ? Qt.darker(Theme.primary, 1.4) : Theme.primary
                        FocusFrame { control: loginButton }
                    }
                }

                Label {
                    text: qsTr("Server: TAVIX IPTV")
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 12
                    color: Qt.rgba(1, 1, 1, 0.38)
                }
            }
        }
    }
}
