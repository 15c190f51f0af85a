import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A profile moment: name, number of participants and period.
HomeRow {
    id: row
    required property var panel
    required property int index
    readonly property var texts: panel.rowTexts(index)
    selectedRow: panel.selectedIndex === index
    accessibleText: texts.naam + ", " + texts.opdrachten
    onClicked: panel.selectRow(index)

    ColumnLayout {
        anchors.fill: parent
        spacing: 2
        Label { objectName: "naam"; Layout.fillWidth: true; text: row.texts.naam; font.pixelSize: HomeStyle.normal; font.bold: true; color: HomeStyle.text; elide: Text.ElideRight }
        RowLayout {
            Layout.fillWidth: true
            Label { objectName: "opdrachten"; text: row.texts.opdrachten; font.pixelSize: HomeStyle.small; color: HomeStyle.subText }
            Label { objectName: "periode"; Layout.fillWidth: true; horizontalAlignment: Text.AlignRight; text: row.texts.periode; font.pixelSize: HomeStyle.small; color: HomeStyle.subText; elide: Text.ElideLeft }
        }
    }
}
