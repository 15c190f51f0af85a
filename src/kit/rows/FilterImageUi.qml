import QtQuick
import Kelvoran.Kit

// Draws a FilterImage: the picture through its colour matrix (a shader effect; the software
// renderer of the offscreen platform draws the picture unfiltered).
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
    ShaderEffect {
        anchors.fill: parent
        visible: root.shadersDrawn && root.image.filtered && picture.status === Image.Ready
        property variant source: ShaderEffectSource { sourceItem: picture; hideSource: false; live: true }
        property matrix4x4 colorMatrix: root.m.length === 20
            ? Qt.matrix4x4(root.m[0], root.m[1], root.m[2], root.m[3], root.m[5], root.m[6], root.m[7], root.m[8],
                           root.m[10], root.m[11], root.m[12], root.m[13], root.m[15], root.m[16], root.m[17], root.m[18])
            : Qt.matrix4x4()
        property vector4d colorOffset: root.m.length === 20
            ? Qt.vector4d(root.m[4] / 255, root.m[9] / 255, root.m[14] / 255, root.m[19] / 255) : Qt.vector4d(0, 0, 0, 0)
        fragmentShader: "qrc:/Kelvoran/Kit/rows/colormatrix.frag.qsb"
    }
    TapHandler { onTapped: root.image.tap() }
}
