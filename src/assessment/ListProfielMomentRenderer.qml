import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Assessment

// A profile moment: name, number of participants and period.
HomeRow {
    id: row
    required property Profielen panel
    required property int index
    readonly property var texts: panel.rowTexts(index)
    selectedRow: panel.selectedIndex === index
    accessibleName: texts.naam
    accessibleDescription: [texts.opdrachten, texts.periode].filter(t => t !== "").join(", ")
    onClicked: panel.selectRow(index)

    ColumnLayout {
        anchors.fill: parent
        spacing: 2
        Label { objectName: "naam"; Layout.fillWidth: true; text: row.texts.naam; font.pixelSize: HomeStyle.normal; font.bold: true; color: HomeStyle.text; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; Accessible.ignored: true }
        RowLayout {
            Layout.fillWidth: true
            Label { objectName: "opdrachten"; text: row.texts.opdrachten; font.pixelSize: HomeStyle.small; color: HomeStyle.subText; Accessible.ignored: true }
            Label { objectName: "periode"; Layout.fillWidth: true; horizontalAlignment: Text.AlignRight; text: row.texts.periode; font.pixelSize: HomeStyle.small; color: HomeStyle.subText; elide: Text.ElideLeft; Accessible.ignored: true }
        }
    }
}
