import QtQuick
import Kelvoran.Kit

// Draws a FilterImage: the picture through its colour matrix and its blend with what lies below
// (ColorMatrixItem: GPU blending; the software renderer of the offscreen platform draws the
// picture unfiltered and normally blended).
Item {
    id: root
    required property FilterImage image
    readonly property bool shadersDrawn: GraphicsInfo.api !== GraphicsInfo.Software
    readonly property var m: image.matrix

    implicitWidth: image.width > 0 ? image.width : picture.implicitWidth
    implicitHeight: image.height > 0 ? image.height : picture.implicitHeight
    visible: image.visible && image.source.length > 0

    Accessible.role: Accessible.Graphic
    Accessible.name: root.image.fieldId
    Accessible.onPressAction: root.image.tap()

    Image {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        source: root.image.source
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: !(root.shadersDrawn && root.image.filtered)
        onStatusChanged: if (status === Image.Ready) root.image.pictureLoaded(implicitWidth, implicitHeight)
    }
    // The matrix and the blend, over the picture's painted area.
    ColorMatrixItem {
        objectName: "filter"
        x: (picture.width - picture.paintedWidth) / 2
        y: (picture.height - picture.paintedHeight) / 2
        width: picture.paintedWidth
        height: picture.paintedHeight
        visible: root.shadersDrawn && root.image.filtered && picture.status === Image.Ready
        source: picture
        matrix: root.m
        blendMode: root.image.blendMode
    }
    TapHandler { onTapped: root.image.tap() }
}
