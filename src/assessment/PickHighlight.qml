import QtQuick
import Kelvoran.Kit

// The frame around the current row of a pop-over's pick list (moved by the arrow keys).
Rectangle {
    width: ListView.view ? ListView.view.width : 0
    color: "transparent"
    border.color: Theme.accent
    border.width: 2
    radius: 2
}
