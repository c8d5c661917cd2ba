import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tavix

// One series: its seasons as collapsible cards, each with its episodes; a row plays its episode.
Item {
    id: screen
    objectName: "seriesDetailsScreen"

    required property var seriesRecord
    required property var session
    required property QtObject api

    readonly property alias state: detailsState

    SeriesDetailsScreenState {
        id: detailsState
        objectName: "seriesDetailsScreenState"
        seriesRecord: screen.seriesRecord
        session: screen.session
        api: screen.api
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

            ToolButton {
                id: back
                objectName: "backButton"
                focusPolicy: Qt.StrongFocus
                Accessible.name: "Back"
                onClicked: Navigator.pop()
                contentItem: TavixIcon { name: "arrow_back"; tint: Theme.onSurface }
                FocusFrame { control: back; inset: 2 }
            }
            Label {
                objectName: "seriesTitle"
                Layout.fillWidth: true
                text: detailsState.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListState {
                anchors.fill: parent
                objectName: "seriesState"
                loading: detailsState.loading
                error: detailsState.hasError ? detailsState.error : ""
                emptyText: detailsState.noEpisodes ? "No episodes supplied by provider." : ""
                count: detailsState.noEpisodes ? 0 : 1
            }

            ListView {
                id: seasons
                objectName: "seasonList"
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                topMargin: 20
                bottomMargin: 20
                spacing: 12
                clip: true
                visible: !detailsState.loading && !detailsState.hasError && !detailsState.noEpisodes
                model: detailsState.seasons
                ScrollBar.vertical: ScrollBar {}

                delegate: TavixCard {
                    id: season
                    required property int index
                    required property string heading
                    required property bool expanded
                    required property QtObject episodes
                    objectName: "season" + index
                    width: seasons.width
                    height: column.implicitHeight

                    Column {
                        id: column
                        width: parent.width

                        ItemDelegate {
                            id: header
                            objectName: "seasonHeader"
                            width: parent.width
                            height: 56
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: season.heading
                            Accessible.checkable: true
                            Accessible.checked: season.expanded
                            onClicked: detailsState.toggleSeason(season.index)
                            background: Rectangle {
                                radius: 12
                                color: header.hovered ? Qt.rgba(1, 1, 1, 0.04) : "transparent"
                                FocusFrame { control: header; inset: 0 }
                            }
                            contentItem: RowLayout {
                                Label {
                                    objectName: "seasonHeading"
                                    Layout.fillWidth: true
                                    leftPadding: 8
                                    text: season.heading
                                    textFormat: Text.PlainText
                                    font.pixelSize: 17
                                    font.weight: Font.DemiBold
                                    color: Theme.onSurface
                                }
                                TavixIcon { name: season.expanded ? "expand_less" : "expand_more" }
                            }
                        }

                        Repeater {
                            model: season.expanded ? season.episodes : null
                            delegate: ItemDelegate {
                                id: row
                                required property int index
                                required property string heading
                                required property string numberLine
                                objectName: "episodeRow"
                                width: column.width
                                height: 64
                                focusPolicy: Qt.StrongFocus
                                Accessible.role: Accessible.Button
                                Accessible.name: heading + ", " + numberLine
                                onClicked: detailsState.playAt(season.index, index)
                                background: Rectangle {
                                    color: row.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                                    FocusFrame { control: row; inset: 0 }
                                }
                                contentItem: RowLayout {
                                    spacing: 14
                                    Rectangle {
                                        Layout.leftMargin: 8
                                        width: 40
                                        height: 40
                                        radius: 20
                                        color: Theme.primaryContainer
                                        TavixIcon {
                                            anchors.centerIn: parent
                                            name: "play_arrow"
                                            tint: Theme.onPrimaryContainer
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Label {
                                            objectName: "episodeHeading"
                                            Layout.fillWidth: true
                                            text: row.heading
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font.pixelSize: 15
                                            color: Theme.onSurface
                                        }
                                        Label {
                                            objectName: "episodeNumber"
                                            Layout.fillWidth: true
                                            text: row.numberLine
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            font.pixelSize: 13
                                            color: Theme.onSurfaceVariant
                                        }
                                    }
                                    TavixIcon { name: "chevron_right" }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
