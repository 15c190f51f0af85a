import QtQuick
import QtQuick.Layouts
import Kelvoran.Kit
import Kelvoran.Assessment

// One trainee: name and remark button, then attendance and (state "beoordeling") the V/X bar.
// Where nothing can be edited (the fault), the values as text: the remark, present or not and
// the evaluation. The row draws no background of its own: the list behind it shows through.
ListUserBeoordelItemRenderer {
    id: row
    required property int index
    required property Beoordelen rowPanel
    property bool editable: true
    readonly property ListUserBeoordelItemRenderer renderer: row
    readonly property bool assessed: row.state === "beoordeling"
    readonly property string attendanceText: row.renderer.behandeld ? "Aanwezig" : "Niet aanwezig"
    readonly property string evaluatieText: row.renderer.evaluatieIndex === 0 ? "Beoordeling: V"
                                          : row.renderer.evaluatieIndex === 1 ? "Beoordeling: X" : "Geen beoordeling"
    readonly property string opmerkingText: row.renderer.opmerking !== "" ? "Opmerking: " + row.renderer.opmerking : "Geen opmerking"

    panel: rowPanel
    rowData: rowPanel.recordAt(index)
    state: rowPanel.rowState
    objectName: "userRow" + index
    implicitHeight: content.implicitHeight + 2 * Theme.spacing
    Accessible.role: Accessible.ListItem
    Accessible.name: renderer.name
    // The values, where the row shows them as text.
    // Qt 6.4's lint types an array literal as a QVariantList, which lacks JavaScript's array
    // methods; at run time it is a JavaScript array.
    // qmllint disable type
    Accessible.description: editable ? "" : [opmerkingText, attendanceText, assessed ? evaluatieText : ""].filter(t => t !== "").join(", ")
    // qmllint enable type
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.rowRule }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spacing }
        spacing: Theme.spacing / 2

        RowLayout {
            Layout.fillWidth: true
            // A name too long for one line takes a second rather than losing its end.
            Text {
                objectName: "lbl_name"
                text: row.renderer.name
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.fontTitle
                font.bold: true
                font.family: Theme.fontFamily
                color: Theme.text
            }
            BeoordelenButton {
                id: remark
                objectName: "call_opmerkingen"
                visible: row.editable
                plain: true
                text: "Opmerking: " + row.renderer.opmerkingCaption
                Accessible.name: "Opmerking van " + row.renderer.name + ": " + row.renderer.opmerkingCaption
                onClicked: row.renderer.handleOpmerking(remark)
            }
        }
        RowLayout {
            visible: row.editable
            Layout.fillWidth: true
            spacing: Theme.spacing
            ToggleSwitchSkin {
                objectName: "toggleStatus"
                text: "Aanwezig"
                checked: row.renderer.behandeld
                Accessible.name: row.renderer.name + " aanwezig"
                // The switch shows the record, also after the panel changed every trainee.
                onToggled: {
                    row.renderer.setBehandeld(checked)
                    checked = Qt.binding(() => row.renderer.behandeld)
                }
            }
            Item { Layout.fillWidth: true }
            ButtonBarMultiColorUi {
                objectName: "bbBeoordeling"
                visible: row.assessed
                accessibleName: "Beoordeling van " + row.renderer.name
                Layout.preferredWidth: 132
                bar: ButtonBarMultiColor {
                    id: bar
                    dataProvider: ["V", "X"]
                    defaultColors: [Theme.voldoende.toString(), Theme.waarschuwing.toString()]
                    onChange: index => row.renderer.tapEvaluatie(index)
                }
                Binding { target: bar; property: "selectedIndex"; value: row.renderer.evaluatieIndex }
            }
        }
        // Where nothing can be edited (the fault): what will be sent, as text.
        Text {
            objectName: "opmerkingText"
            visible: !row.editable
            Layout.fillWidth: true
            text: row.opmerkingText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontNormal
            font.family: Theme.fontFamily
            color: row.renderer.opmerking !== "" ? Theme.text : Theme.textSecondary
            Accessible.ignored: true
        }
        Text {
            objectName: "valuesText"
            visible: !row.editable
            Layout.fillWidth: true
            text: row.attendanceText + (row.assessed ? "  ·  " + row.evaluatieText : "")
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontNormal
            font.family: Theme.fontFamily
            color: Theme.text
            Accessible.ignored: true
        }
    }
}
