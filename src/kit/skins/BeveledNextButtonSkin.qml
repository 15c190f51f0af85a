import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes

// A next button with a beveled, pointed right end; paddings and default size by the screen
// density class. Its fill has the theme's dark base colour; a chrome colour other than that
// tints it, and a chrome colour back at the base colour shows the fill's own colours again.
// It takes taps over at least the touch target, around its drawn size.
KitButton {
    id: button
    property int densityClass: Theme.densityClass
    property color chromeColor: Theme.darkBase
    readonly property bool tinted: !Qt.colorEqual(chromeColor, Theme.darkBase)
    // left padding, right padding, default width, default height
    readonly property var metrics: densityClass === 320 ? [32, 20, 116, 54]
                                   : densityClass === 240 ? [23, 15, 87, 42] : [10, 16, 58, 28]

    leftPadding: metrics[0]
    rightPadding: metrics[1]
    topPadding: 0
    bottomPadding: 0
    implicitWidth: Math.max(metrics[2], textItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: metrics[3]
    // Never lower than the default height (in a layout).
    readonly property int minimumHeight: metrics[3]
    Layout.minimumHeight: minimumHeight
    hitMargin: Math.max(0, (Theme.touchTarget - Math.min(width, height)) / 2)
    font.family: Theme.fontFamily
    font.pixelSize: Math.round(metrics[3] * 0.45)
    font.bold: true
    flat: true
    textColor: Theme.textOnAccent

    Shape {
        id: fill
        objectName: "fill"
        anchors.fill: parent
        readonly property real tip: height * 0.38
        readonly property color base: button.tinted ? button.chromeColor : Theme.darkBase
        ShapePath {
            strokeColor: Qt.darker(fill.base, 1.5)
            strokeWidth: 1
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: 0; y2: fill.height
                GradientStop { position: 0; color: Qt.lighter(fill.base, button.down ? 1.0 : 1.45) }
                GradientStop { position: 0.5; color: fill.base }
                GradientStop { position: 1; color: Qt.darker(fill.base, 1.25) }
            }
            startX: 4; startY: 0.5
            PathLine { x: fill.width - fill.tip; y: 0.5 }
            PathLine { x: fill.width - 0.5; y: fill.height / 2 }
            PathLine { x: fill.width - fill.tip; y: fill.height - 0.5 }
            PathLine { x: 4; y: fill.height - 0.5 }
            PathArc { x: 0.5; y: fill.height - 4; radiusX: 3.5; radiusY: 3.5 }
            PathLine { x: 0.5; y: 4 }
            PathArc { x: 4; y: 0.5; radiusX: 3.5; radiusY: 3.5 }
        }
    }
}
