import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit

// The question whether to download the document and open it, with "without asking from now on".
ScreenFrame {
    id: page
    required property FileSaveAndOpen view
    heading: "Document openen"
    onBackPressed: view.back()

    ContainerRoundedBorderSkin {
        id: grpLogin
        objectName: "grpLogin"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin * 2 }
        height: column.implicitHeight + 2 * Theme.margin * 2
        backgroundColor: Theme.surface
        ColumnLayout {
            id: column
            anchors { fill: parent; margins: Theme.margin * 2 - 3 }
            spacing: Theme.margin * 1.5
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Wilt u het document \"" + page.view.name + "\" downloaden en openen?"
                color: Theme.text
                font.pixelSize: Theme.fontTitle
            }
            CheckBox {
                id: openLocalDirect
                objectName: "open_local_direct"
                Layout.fillWidth: true
                text: "Voortaan zonder te vragen openen"
                checked: page.view.openLocalDirect
                Accessible.name: text
                Accessible.onPressAction: openLocalDirect.toggle()
                onToggled: page.view.openLocalDirect = checked
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.margin
                Button {
                    id: cancel
                    objectName: "cancel"
                    text: "Annuleren"
                    Layout.fillWidth: true
                    implicitHeight: Theme.touchTarget
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.onPressAction: cancel.clicked()
                    onClicked: page.view.cancel_clickHandler()
                }
                Button {
                    id: ok
                    objectName: "ok"
                    text: "Openen"
                    Layout.fillWidth: true
                    implicitHeight: Theme.touchTarget
                    font.bold: true
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.onPressAction: ok.clicked()
                    contentItem: Text { text: ok.text; font: ok.font; color: Theme.textOnAccent; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    background: Rectangle { radius: Theme.radius; color: ok.down ? Theme.accentDark : Theme.accent }
                    onClicked: page.view.ok_clickHandler()
                }
            }
        }
    }
}
