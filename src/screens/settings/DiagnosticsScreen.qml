pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Screens

// Diagnostics: the panel, the connections, what plays now and the versions, with a Copy button
// that puts the same as text on the clipboard.
Item {
    id: screen
    objectName: "diagnosticsScreen"

    required property AreaContext context

    DiagnosticsScreenState {
        id: diagnostics
        objectName: "diagnosticsScreenState"
        context: screen.context
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.screenBackground
    }

    Keys.onEscapePressed: Navigator.pop()
    Keys.onBackPressed: Navigator.pop()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8

            BackButton { id: backButton }
            // A label keeps its own role: the item around it is the heading a reader meets.
            Item {
                objectName: "diagnosticsTitle"
                Layout.fillWidth: true
                implicitHeight: titleText.implicitHeight
                Accessible.role: Accessible.Heading
                Accessible.name: titleText.text
                Label {
                    id: titleText
                    width: parent.width
                    text: qsTr("Diagnostics")
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    color: Theme.onSurface
                    Accessible.ignored: true
                }
            }
            Button {
                id: copyButton
                objectName: "diagnosticsCopy"
                focusPolicy: Qt.StrongFocus
                text: qsTr("Copy")
                Accessible.name: qsTr("Copy diagnostics")
                icon.name: ""
                onClicked: {
                    diagnostics.copy()
                    copied.visible = true
                }
                FocusFrame { control: copyButton }
            }
        }

        // Announced as an alert: a label keeps its own role, so the item around it carries it.
        Item {
            id: copied
            objectName: "diagnosticsCopied"
            visible: false
            Layout.leftMargin: 28
            implicitWidth: copiedText.implicitWidth
            implicitHeight: copiedText.implicitHeight
            Accessible.role: Accessible.AlertMessage
            Accessible.name: copiedText.text
            Label {
                id: copiedText
                text: qsTr("Copied to the clipboard")
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                Accessible.ignored: true
            }
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            // A positioner, not a layout: the rows are made anew as the figures change.
            Column {
                width: scroller.availableWidth - 56
                x: 28
                spacing: 6

                Repeater {
                    model: diagnostics.rows
                    delegate: RowLayout {
                        id: line
                        required property var modelData
                        required property int index
                        objectName: "diagnosticsRow" + index
                        width: parent ? parent.width : 0
                        // Space above a section, inside the row so the positioner keeps it.
                        height: implicitHeight + (modelData.heading && index > 0 ? 18 : 0)
                        spacing: 16
                        // Read as one: a section's heading, or a title with its value.
                        Accessible.role: modelData.heading ? Accessible.Heading : Accessible.StaticText
                        Accessible.name: modelData.heading
                                         ? modelData.title
                                         : qsTr("%1: %2").arg(modelData.title).arg(modelData.value)
                        Label {
                            text: line.modelData.title
                            textFormat: Text.PlainText
                            Layout.preferredWidth: line.modelData.heading ? -1 : 260
                            font.pixelSize: line.modelData.heading ? 17 : 15
                            font.weight: line.modelData.heading ? Font.DemiBold : Font.Normal
                            color: line.modelData.heading ? Theme.primary : Theme.onSurfaceVariant
                            Accessible.ignored: true
                        }
                        Label {
                            visible: !line.modelData.heading
                            Layout.fillWidth: true
                            text: line.modelData.value
                            // Panel and stream values: never read as markup.
                            textFormat: Text.PlainText
                            wrapMode: Text.WrapAnywhere
                            font.pixelSize: 15
                            color: Theme.onSurface
                            Accessible.ignored: true
                        }
                    }
                }
                Item { width: 1; height: 20 }
            }
        }
    }

    // The keyboard starts on the page, so Escape and Tab work at once.
    StackView.onActivated: copyButton.forceActiveFocus(Qt.TabFocusReason)
}
