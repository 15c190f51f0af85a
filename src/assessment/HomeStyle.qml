pragma Singleton
import QtQuick

// Colours and sizes of the home view, its panels and rows, in one place.
QtObject {
    readonly property color accent: "#1B95D9"
    readonly property color accentDark: "#13709F"
    readonly property color text: "#1F2A33"
    readonly property color subText: "#5B6873"
    readonly property color disabledText: "#A7B1B9"
    readonly property color background: "#F3F6F8"
    readonly property color rowTop: "#FFFFFF"
    readonly property color rowBottom: "#E1E7EC"
    readonly property color rowActiveBottom: "#97C3DD"
    readonly property color rule: "#C9D2D9"
    readonly property color border: "#D7D7D7"
    readonly property color voldoende: "#3BA55C"
    readonly property color waarschuwing: "#E8A317"
    readonly property color error: "#D64541"
    readonly property color bar: "#FFFFFF"
    readonly property int touch: 48
    readonly property int rowHeight: 64
    readonly property int margin: 12
    readonly property int small: 13
    readonly property int normal: 15
    readonly property int large: 17
}
