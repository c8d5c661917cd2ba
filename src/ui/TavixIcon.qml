import QtQuick
import Tavix.Ui

// A Material icon by its ligature name. `outlined` draws the glyph's outline only: the
// unselected form of an icon whose filled form marks a selection. Every icon is one of these
// (buttons take it as their content item), so the icon font, sizes and tints are set here.
Text {
    property string name
    property bool outlined: false
    property color tint: Theme.onSurfaceVariant
    property int size: 24

    text: name
    textFormat: Text.PlainText

    // The glyph's ligature name means nothing to a listener; the control around it is named.
    Accessible.ignored: true
    font.family: Theme.iconFontFamily
    font.pixelSize: size
    color: outlined ? "transparent" : tint
    style: outlined ? Text.Outline : Text.Normal
    styleColor: tint
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
}
