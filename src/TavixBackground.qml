import QtQuick
import Tavix

// The login backdrop: the radial gradient and the fixed star field, stretched to the area.
TavixBackdrop {
    objectName: "tavixBackground"
}
