import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Assessment

// A trainee's running profile: name, assignments to fulfil, period and progress.
HomeRow {
    id: row
    required property Profielen panel
    required property int index
    readonly property var texts: panel.rowTexts(index)
    selectedRow: panel.selectedIndex === index
    minimumHeight: HomeStyle.rowHeight + 14
    accessibleName: texts.naam
    accessibleDescription: [texts.opdrachten, texts.periode, texts.procenten].filter(t => t !== "").join(", ")
    onClicked: panel.selectRow(index)

    RowLayout {
        anchors.fill: parent
        spacing: HomeStyle.margin
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { objectName: "naam"; Layout.fillWidth: true; text: row.texts.naam; font.pixelSize: HomeStyle.normal; font.bold: true; color: HomeStyle.text; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; Accessible.ignored: true }
            Label { objectName: "opdrachten"; Layout.fillWidth: true; text: row.texts.opdrachten; font.pixelSize: HomeStyle.small; color: HomeStyle.subText; elide: Text.ElideRight; Accessible.ignored: true }
            Label { objectName: "periode"; Layout.fillWidth: true; text: row.texts.periode; font.pixelSize: HomeStyle.small; color: HomeStyle.subText; elide: Text.ElideRight; Accessible.ignored: true }
        }
        Label { objectName: "procenten"; text: row.texts.procenten; font.pixelSize: HomeStyle.large; font.bold: true; color: HomeStyle.accent; Accessible.ignored: true }
    }
}
