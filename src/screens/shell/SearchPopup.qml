pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tavix.Ui
import Tavix.Services
import Tavix.Screens

// The one search over every channel, film and series loaded and the programmes of the guide:
// type, move with the arrows, Enter opens the highlighted result in its area. Escape closes it.
Popup {
    id: popup
    objectName: "searchPopup"

    required property AreaContext context
    readonly property GlobalSearch state: search
    // The arrows have moved the highlight since the last keystroke.
    property bool moved: false
    // What a screen reader says while the keyboard stays in the field: the results' count as
    // they change, then the result the arrows highlight. Qt 6.4 has no announcements; a reader
    // speaks a change of the focused control's description, so this is the field's.
    readonly property string spoken: results.count === 0 ? message.text
        : !moved || !results.currentItem ? qsTr("Results: %1").arg(results.count)
        : qsTr("%1, %2 of %3").arg(results.currentItem.Accessible.name)
              .arg(results.currentIndex + 1).arg(results.count)

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: Math.round((parent.width - width) / 2)
    y: 56
    width: Math.min(680, parent.width - 64)
    height: Math.min(implicitHeight, parent.height - 112)
    padding: 0

    GlobalSearch {
        id: search
        objectName: "globalSearch"
        context: popup.context
    }

    // What a kind of result is called: the name of its area, or the programmes.
    function kindLabel(kind, programme) {
        return programme ? qsTr("Programmes")
             : kind === FavoriteKind.Live ? Texts.live
             : kind === FavoriteKind.Movie ? Texts.movies : Texts.series
    }

    // Opens the highlighted result (the first one when none is) and closes.
    function openCurrent() {
        const row = results.currentIndex >= 0 ? results.currentIndex : 0
        if (search.openRow(row))
            popup.close()
    }
    function move(delta) {
        if (results.count === 0)
            return
        results.currentIndex = Math.max(0, Math.min(results.count - 1, results.currentIndex + delta))
        results.positionViewAtIndex(results.currentIndex, ListView.Contain)
        moved = true
    }

    onAboutToShow: {
        field.field.text = ""
        field.field.forceActiveFocus(Qt.ShortcutFocusReason)
    }

    background: Rectangle {
        color: Theme.surface
        radius: 20
        border.width: 1
        border.color: Theme.outlineVariant
    }

    contentItem: ColumnLayout {
        spacing: 0
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Search")
        // The arrows the field leaves alone move through the results.
        Keys.onDownPressed: popup.move(1)
        Keys.onUpPressed: popup.move(-1)

        Search {
            id: field
            objectName: "globalSearchInput"
            Layout.fillWidth: true
            hint: qsTr("Search channels, programmes, films and series")
            onEdited: (text) => {
                search.query = text
                results.currentIndex = results.count > 0 ? 0 : -1
                popup.moved = false
            }
            field.KeyNavigation.tab: results
        }
        Binding {
            target: field.field.Accessible
            property: "description"
            value: popup.spoken
        }
        // Enter in the field opens the highlighted result.
        Connections {
            target: field.field
            function onAccepted() { popup.openCurrent() }
        }

        Label {
            id: message
            objectName: "searchMessage"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 16
            visible: results.count === 0
            text: search.empty ? qsTr("Channels, films and series show here once they have loaded.")
                 : search.query.trim().length === 0 ? qsTr("Type a name to search every channel, film and series.")
                 : qsTr("Nothing found.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.onSurfaceVariant
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        ListView {
            id: results
            objectName: "searchResults"
            Layout.fillWidth: true
            Layout.preferredHeight: contentHeight
            Layout.maximumHeight: 560
            Layout.bottomMargin: results.count > 0 ? 12 : 0
            visible: count > 0
            clip: true
            model: search.results
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            // Rows taken away by a keystroke wait for the next one's rows.
            reuseItems: true
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Search results")
            Keys.onReturnPressed: popup.openCurrent()
            Keys.onEnterPressed: popup.openCurrent()
            Keys.onSpacePressed: popup.openCurrent()
            KeyNavigation.backtab: field.field

            // Each kind's first row carries the kind's heading (a ListView section's delegate
            // cannot be made from a bound component in Qt 6.4).
            delegate: Item {
                id: row
                objectName: "searchResult"
                required property int index
                required property string name
                required property int kind
                required property bool firstOfKind
                required property bool programme
                readonly property string kindLabel: popup.kindLabel(kind, programme)
                readonly property bool current: ListView.isCurrentItem
                width: ListView.view.width
                height: tile.y + tile.height
                // Out of the accessibility tree while pooled (Qt 6.4 reports it shown).
                ListView.onPooled: visible = false
                ListView.onReused: visible = true
                Accessible.role: Accessible.ListItem
                Accessible.name: name + ", " + kindLabel
                Accessible.selected: current
                Accessible.onPressAction: {
                    results.currentIndex = index
                    popup.openCurrent()
                }

                Label {
                    id: heading
                    visible: row.firstOfKind
                    width: parent.width
                    leftPadding: 24
                    topPadding: 10
                    bottomPadding: 4
                    text: row.kindLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.primary
                    Accessible.ignored: true
                }

                Rectangle {
                    id: tile
                    x: 8
                    y: heading.visible ? heading.height : 0
                    width: parent.width - 16
                    height: 48
                    radius: 12
                    color: row.current ? Theme.secondaryContainer
                         : mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.05) : "transparent"

                    MouseArea {
                        id: mouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            results.currentIndex = row.index
                            popup.openCurrent()
                        }
                    }

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 12

                        TavixIcon {
                            name: row.programme ? "schedule"
                                  : row.kind === FavoriteKind.Live ? "live_tv"
                                  : row.kind === FavoriteKind.Movie ? "movie" : "video_library"
                            outlined: true
                            size: 22
                            tint: row.current ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                        }
                        Text {
                            Layout.fillWidth: true
                            text: row.name
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: 15
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: row.current ? Theme.onSecondaryContainer : Theme.onSurface
                            Accessible.ignored: true
                        }
                    }

                    // The keyboard's place in the list while the list itself has the focus.
                    Rectangle {
                        anchors.fill: parent
                        radius: tile.radius
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.focusOutline
                        visible: row.current && results.activeFocus
                    }
                }
            }
        }
    }
}
