import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Shell

// An assignment: its code and name, its progress and an information picture whose tap opens the
// callout with the row's counts (and ends there: it chooses no assignment).
HomeRow {
    id: row
    required property var panel
    required property int index
    readonly property var texts: panel.rowTexts(index)
    selectedRow: panel.selectedIndex === index
    accessibleText: texts.protocol + " " + texts.title + ", " + texts.voortgang
    onClicked: panel.selectRow(index)

    RowLayout {
        anchors.fill: parent
        spacing: HomeStyle.margin
        Rectangle {
            objectName: "icon"
            Layout.preferredWidth: 10
            Layout.preferredHeight: 10
            radius: 5
            color: row.texts.behaald ? HomeStyle.voldoende : HomeStyle.accent
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { objectName: "protocol"; text: row.texts.protocol; font.pixelSize: HomeStyle.small; font.bold: true; color: HomeStyle.accent }
            Label { objectName: "title"; Layout.fillWidth: true; text: row.texts.title; font.pixelSize: HomeStyle.normal; color: HomeStyle.text; elide: Text.ElideRight }
        }
        Label { text: row.texts.voortgang; font.pixelSize: HomeStyle.small; color: HomeStyle.subText }
        ToolButton {
            objectName: "image"
            Layout.preferredWidth: HomeStyle.touch
            Layout.preferredHeight: HomeStyle.touch
            icon.source: Assets.pictures.ImgInformation
            icon.color: "transparent"
            background: Rectangle { color: parent.down ? HomeStyle.rowActiveBottom : "transparent"; radius: width / 2 }
            Accessible.name: "Informatie over " + row.texts.protocol
            Accessible.onPressAction: clicked()
            onClicked: { row.iconClicked("image"); row.panel.showCallOut(row.index) }
        }
    }
}
