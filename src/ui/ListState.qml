import QtQuick
import QtQuick.Controls
import Tavix.Ui

// What a list shows instead of its rows: a progress ring while it loads, the failure in an
// ErrorOverlay when it failed, or a short message when it loaded nothing. Hidden once there are
// rows. It follows the list's model (a RowListModel: loading, error, count).
Item {
    id: listState
    property RowListModel model: null
    property bool loading: model ? model.loading : false
    property string error: model ? model.error : ""
    property string emptyText
    property int count: model ? model.count : 0

    readonly property bool showsError: !loading && error.length > 0
    readonly property bool showsEmpty: !loading && !showsError && count === 0 && emptyText.length > 0
    visible: loading || showsError || showsEmpty

    ProgressRing {
        objectName: "listLoading"
        anchors.centerIn: parent
        visible: listState.loading
        width: 36
        height: 36
        color: Theme.primary
        Accessible.role: Accessible.Animation
        Accessible.name: qsTr("Loading")
    }

    ErrorOverlay {
        objectName: "listError"
        anchors.centerIn: parent
        text: listState.showsError ? listState.error : ""
    }

    Label {
        id: message
        objectName: "listMessage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        visible: listState.showsEmpty
        text: listState.emptyText
        textFormat: Text.PlainText
        color: Theme.onSurfaceVariant
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 15
        Accessible.ignored: true
    }

    // A failed or empty list is read out when it shows: no row takes the focus to say it. (A
    // Label sets its own role once a reader is about, so the alert is an item of its own.)
    Item {
        objectName: "listAlert"
        anchors.fill: message
        visible: message.visible
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text
    }
}
