import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Shell
import Kelvoran.Assessment

// An assignment: its code and name, its progress and an information picture whose tap opens the
// callout with the row's counts (and ends there: it chooses no assignment).
HomeRow {
    id: row
    required property Opdrachten panel
    required property int index
    readonly property var texts: panel.rowTexts(index)
    selectedRow: panel.selectedIndex === index
    readonly property string assignment: [texts.protocol, texts.title].filter(t => t !== "").join(" ")
    accessibleName: assignment
    accessibleDescription: texts.voortgang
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
            Label { objectName: "protocol"; text: row.texts.protocol; font.pixelSize: HomeStyle.small; font.bold: true; color: HomeStyle.accent; Accessible.ignored: true }
            // A long name takes a second line rather than losing its end.
            Label { objectName: "title"; Layout.fillWidth: true; text: row.texts.title; font.pixelSize: HomeStyle.normal; color: HomeStyle.text; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; Accessible.ignored: true }
        }
        Label { text: row.texts.voortgang; font.pixelSize: HomeStyle.small; color: HomeStyle.subText; Accessible.ignored: true }
        ToolButton {
            id: info
            objectName: "image"
            Layout.preferredWidth: HomeStyle.touch
            Layout.preferredHeight: HomeStyle.touch
            icon.source: Assets.picture("ImgInformation")
            icon.color: "transparent"
            background: Rectangle { color: info.down ? HomeStyle.rowActiveBottom : "transparent"; radius: width / 2 }
            // Named after the assignment: the assignments of one card share its code.
            Accessible.name: "Informatie over " + row.assignment
            Accessible.onPressAction: clicked()
            onClicked: { row.iconClicked("image"); row.panel.showCallOut(row.index) }
        }
    }
}
