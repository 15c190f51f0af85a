import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Shell

// Draws an Alert: a title window with a close control over the message, then OK and, on
// request, Annuleren. Centred over its parent.
Popup {
    id: popup
    required property Alert alert

    objectName: "alert"
    modal: alert.modal
    visible: alert.opened
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 320, 420)
    padding: 0
    onClosed: alert.close()

    background: Rectangle {
        radius: 6
        color: "#ffffff"
        border.color: "#7f8b98"
    }

    ColumnLayout {
        width: parent.width
        spacing: 0

        Rectangle {
            objectName: "title"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            radius: 6
            color: "#b3261e"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }
            Label {
                objectName: "titleText"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.right: closeButton.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                font.bold: true
                color: "#ffffff"
                text: popup.alert.title
            }
            ToolButton {
                id: closeButton
                objectName: "close"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2715"
                palette.buttonText: "#ffffff"
                background: Item {}
                onClicked: popup.alert.close()
            }
        }

        TextArea {
            objectName: "message"
            Layout.fillWidth: true
            Layout.margins: 12
            readOnly: true
            wrapMode: TextEdit.Wrap
            background: null
            text: popup.alert.message
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 12
            spacing: 8
            Button {
                objectName: "btn_cancel"
                visible: popup.alert.cancelShown
                text: "Annuleren"
                onClicked: popup.alert.cancel()
            }
            Button {
                objectName: "btn_ok"
                text: "OK"
                highlighted: true
                onClicked: popup.alert.ok()
            }
        }
    }
}
