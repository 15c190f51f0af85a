import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit

// The camera screen: the live picture (uic), the last snapshot (preview), and by state the
// snapshot button (and the camera toggle) or the unsupported label.
ScreenFrame {
    id: page
    required property ImageEdit view
    heading: "Foto maken"
    onBackPressed: view.back()
    actions: BarButton {
        objectName: "btnSave"
        text: "Opslaan"
        onClicked: page.view.btnSave_clickHandler()
    }

    Connections {
        target: page.view
        function onUicRotated(from, by) { uicTurn.from = from; uicTurn.to = from + by; uicTurn.restart() }
        function onPreviewRotated(from, by) { previewTurn.from = from; previewTurn.to = from + by; previewTurn.restart() }
    }
    RotationAnimation { id: uicTurn; target: uic; duration: 500; direction: RotationAnimation.Numerical }
    RotationAnimation { id: previewTurn; target: preview; duration: 500; direction: RotationAnimation.Numerical }

    ColumnLayout {
        anchors { fill: parent; margins: Theme.margin }
        spacing: Theme.margin

        GridLayout {
            objectName: "firstGroup"
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: page.width > page.height ? 2 : 1
            columnSpacing: Theme.margin
            rowSpacing: Theme.margin
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: Theme.cameraBackground
                radius: Theme.radius
                clip: true
                CameraPicture {
                    id: uic
                    objectName: "uic"
                    anchors.centerIn: parent
                    width: parent.width; height: parent.height
                    // Qt 6.4's QML tooling has no type for QImage; the picture goes from the view's
                    // C++ property to the item's unchanged.
                    // qmllint disable type
                    image: page.view.frame
                    // qmllint enable type
                    Accessible.role: Accessible.Button
                    Accessible.name: "Foto nemen"
                    Accessible.onPressAction: page.view.setSnapShot()
                    TapHandler { onTapped: page.view.setSnapShot() }
                }
                Label {
                    anchors.centerIn: parent
                    visible: !page.view.hasFrame
                    text: page.view.currentState === "unsupported" ? "Geen camerabeeld" : "Camera wordt gestart..."
                    color: Theme.cameraText
                    font.pixelSize: Theme.fontNormal
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: Theme.surface
                border.color: Theme.border
                radius: Theme.radius
                clip: true
                CameraPicture {
                    id: preview
                    objectName: "preview"
                    anchors.fill: parent
                    anchors.margins: 4
                    // Qt 6.4's QML tooling has no type for QImage; the picture goes from the view's
                    // C++ property to the item's unchanged.
                    // qmllint disable type
                    image: page.view.preview
                    // qmllint enable type
                    TapHandler { onTapped: page.view.setSnapShot() }
                }
                Image {
                    anchors.fill: parent
                    anchors.margins: 4
                    visible: !page.view.hasPreview
                    fillMode: Image.PreserveAspectFit
                    sourceSize.width: width
                    sourceSize.height: height
                    source: page.view.previewSource.length > 0 ? page.view.previewSource : "qrc:/Kelvoran/Shell/assets/photo_portrait.svg"
                }
            }
        }

        RowLayout {
            objectName: "controls"
            Layout.fillWidth: true
            visible: page.view.currentState !== "unsupported"
            spacing: Theme.margin
            Button {
                id: btnCamera
                objectName: "btnCamera"
                text: "Foto nemen"
                Layout.fillWidth: true
                implicitHeight: Theme.touchTarget
                font.pixelSize: Theme.fontNormal
                font.bold: true
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: btnCamera.clicked()
                contentItem: Text { text: btnCamera.text; font: btnCamera.font; color: Theme.textOnAccent; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                background: Rectangle { radius: Theme.radius; color: btnCamera.down ? Theme.accentDark : Theme.accent }
                onClicked: page.view.setSnapShot()
            }
            Toggle12Skin {
                objectName: "toggleCamera"
                visible: page.view.currentState === "two"
                text: "Camera"
                checked: true
                onToggled: page.view.toggleCamera_changeHandler(checked)
            }
        }
        ContainerRoundedBorderSkin {
            objectName: "unsupported"
            Layout.fillWidth: true
            Layout.preferredHeight: unsupportedText.implicitHeight + 2 * Theme.margin
            visible: page.view.currentState === "unsupported"
            Label {
                id: unsupportedText
                objectName: "unsupportedText"
                anchors { fill: parent; margins: Theme.margin - 3 }
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                text: "Er kan geen foto worden gemaakt. " + page.view.unsupportedReason
                color: Theme.textSecondary
                font.pixelSize: Theme.fontNormal
            }
        }
    }
}
