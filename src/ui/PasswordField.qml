import QtQuick

// A text field for a secret: hidden behind bullets until the screen shows it. Qt 6.4 gives a
// screen reader no name for a field that hides its text; the program's own accessibility
// interface for this type (hidden_text_accessible) says hiddenTextName instead.
TavixTextField {
    readonly property string hiddenTextName: label
    echoMode: TextInput.Password
    passwordCharacter: "•"
}
