import QtQuick
import Tavix.Ui

// Cards are flat: the card colour, rounded corners, no shadow and no outer margin.
Rectangle {
    color: Theme.card
    radius: 12
}
