import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Shell

// Draws an Alert: a title window with a close control over the message, then OK and, on
// request, Annuleren. Centred over its parent and never taller than it: a long message scrolls
// between the title and the buttons.
//
// The box is a dialog for the keyboard and for assistive technology: opened, it gives OK the
// focus; Tab and Backtab go round its own controls only; Enter presses the focused button, or OK;
// Escape closes, as the close control does; Up and Down scroll a long message. It is named after its title, or its message when it
// has none.
Popup {
    id: popup
    required property Alert alert

    objectName: "alert"
    modal: alert.modal
    visible: alert.opened
    focus: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 320, 420)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    padding: 0
    onOpened: okButton.forceActiveFocus(Qt.PopupFocusReason)
    onClosed: alert.close()

    background: Rectangle {
        radius: 6
        color: Theme.surface
        border.color: Theme.alertBorder
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: 0
        focus: true
        Accessible.role: Accessible.AlertMessage
        Accessible.name: popup.alert.title.length > 0 ? popup.alert.title : popup.alert.message
        Accessible.description: popup.alert.title.length > 0 ? popup.alert.message : ""

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (closeButton.activeFocus)
                    popup.alert.close()
                else if (cancelButton.activeFocus)
                    popup.alert.cancel()
                else
                    popup.alert.ok()
                event.accepted = true
            } else if (event.key === Qt.Key_Escape) {
                popup.alert.close()
                event.accepted = true
            } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
                // A long message scrolls by the keys too.
                if (event.key === Qt.Key_Down)
                    scroller.ScrollBar.vertical.increase()
                else
                    scroller.ScrollBar.vertical.decrease()
                event.accepted = true
            }
        }

        Rectangle {
            objectName: "title"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            radius: 6
            color: Theme.alertTitle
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
                color: Theme.textOnAccent
                text: popup.alert.title
                Accessible.role: Accessible.TitleBar
                Accessible.name: text
            }
            ToolButton {
                id: closeButton
                objectName: "close"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2715"
                focusPolicy: Qt.StrongFocus
                palette.buttonText: Theme.textOnAccent
                background: Rectangle {
                    color: "transparent"
                    radius: 4
                    border.color: Theme.textOnAccent
                    border.width: closeButton.visualFocus ? 2 : 0
                }
                onClicked: popup.alert.close()
                Accessible.role: Accessible.Button
                Accessible.name: "Sluiten"
                Accessible.onPressAction: popup.alert.close()
            }
        }

        ScrollView {
            id: scroller
            objectName: "messageScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: message.implicitHeight
            Layout.margins: 12
            clip: true
            contentWidth: availableWidth

            TextArea {
                id: message
                objectName: "message"
                readOnly: true
                activeFocusOnPress: false
                activeFocusOnTab: false
                wrapMode: TextEdit.Wrap
                background: null
                padding: 0
                text: popup.alert.message
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.margins: 12
            spacing: 8
            Button {
                id: cancelButton
                objectName: "btn_cancel"
                visible: popup.alert.cancelShown
                text: "Annuleren"
                focusPolicy: Qt.StrongFocus
                onClicked: popup.alert.cancel()
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: popup.alert.cancel()
            }
            Button {
                id: okButton
                objectName: "btn_ok"
                text: "OK"
                highlighted: true
                focusPolicy: Qt.StrongFocus
                onClicked: popup.alert.ok()
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: popup.alert.ok()
            }
        }
    }
}
