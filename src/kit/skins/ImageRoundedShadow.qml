pragma ComponentBehavior: Bound
import QtQuick
// Qt 6.4's Qt5Compat module names a private type file it does not install, and the lint says so.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import

// An image control's look: the picture with rounded corners (radius 5), a glass overlay, a drop
// shadow and a glow. The picture keeps its aspect ratio, fits the control's box and is never
// enlarged; the parts stand in a box of that size at the top-left corner. Without a picture of
// some size only the empty box remains.
//
// The rounding mask, the shadow and the glow are shader effects. The software renderer (the
// offscreen platform) draws no shader effect, so there the picture goes unmasked over a plain
// offset shadow rectangle.
Item {
    id: skin
    property alias source: imageDisplay.source
    property alias status: imageDisplay.status
    property color bgFill: Theme.surface
    readonly property real cornerRadius: 5
    readonly property bool shadersDrawn: GraphicsInfo.api !== GraphicsInfo.Software
    // The picture's natural size and the scale that fits it into the box without enlarging.
    readonly property int sw: Math.round(imageDisplay.implicitWidth)
    readonly property int sh: Math.round(imageDisplay.implicitHeight)
    readonly property bool hasPicture: sw > 0 && sh > 0
    readonly property real fitScale: hasPicture ? Math.min(Math.min(Math.floor(width), sw) / sw, Math.min(Math.floor(height), sh) / sh) : 1
    property alias imageBox: box

    implicitWidth: 1
    implicitHeight: 1
    state: !enabled ? "disabled" : ["uninitialized", "ready", "loading", "invalid"][imageDisplay.status]
    states: [
        State { name: "uninitialized" }, State { name: "loading" }, State { name: "ready" },
        State { name: "invalid" },
        State { name: "disabled"; PropertyChanges { target: skin; opacity: 0.5 } }
    ]

    Rectangle {
        objectName: "plainShadow"
        visible: skin.hasPicture && !skin.shadersDrawn
        x: box.x + 3; y: box.y + 3
        width: box.width; height: box.height
        radius: skin.cornerRadius
        color: Theme.pictureShadow
    }

    Item {
        id: box
        objectName: "imageBox"
        width: skin.hasPicture ? skin.sw * skin.fitScale : skin.width
        height: skin.hasPicture ? skin.sh * skin.fitScale : skin.height
        layer.enabled: skin.shadersDrawn && skin.hasPicture
        layer.effect: DropShadow {
            horizontalOffset: 4 * Math.cos(Math.PI / 4)
            verticalOffset: 4 * Math.sin(Math.PI / 4)
            radius: 2.5 * 2
            samples: 11
            color: Theme.pictureShadowCore
            spread: 0
        }

        Rectangle {
            id: background
            objectName: "background"
            anchors.fill: parent
            visible: skin.hasPicture
            radius: skin.cornerRadius
            color: skin.bgFill
        }
        Rectangle {
            id: bmpMask
            objectName: "bmpMask"
            anchors.fill: parent
            radius: skin.cornerRadius
            visible: false
        }
        Image {
            id: imageDisplay
            objectName: "imageDisplay"
            anchors.fill: parent
            fillMode: Image.Stretch
            smooth: true
            visible: skin.hasPicture && !skin.shadersDrawn
        }
        OpacityMask {
            objectName: "maskedImage"
            anchors.fill: parent
            visible: skin.hasPicture && skin.shadersDrawn
            source: imageDisplay
            maskSource: bmpMask
        }
        Image {
            id: imageOverlay
            objectName: "imageOverlay"
            anchors.fill: parent
            visible: skin.hasPicture
            source: "qrc:/Kelvoran/Kit/assets/overlay_glass.svg"
            sourceSize.width: Math.max(1, width)
            sourceSize.height: Math.max(1, height)
            layer.enabled: skin.shadersDrawn
            layer.effect: OpacityMask { maskSource: bmpMask }
        }
    }
    Glow {
        objectName: "glow"
        anchors.fill: box
        visible: skin.shadersDrawn && skin.hasPicture
        source: box
        radius: 2.5 * 2
        samples: 11
        color: Theme.pictureShadowCore
        spread: 0
        z: -1
    }
}
