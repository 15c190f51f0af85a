import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Shell

// A participant with the progress on its assignments: a check box (only in a list that allows
// several picks), the name with the employee number, the licence, the assignments, the
// percentage achieved and a tick once that reaches 100.
//
// It reads the record fields `title`, `sub_title`, `opdrachten` (a text, shown as it stands) and
// `procenten` (a number; none shows no percentage and no tick). `panel` is the list's owner:
// `allowMultipleSelection`, `selectedIndices` and `rowClicked(index)`, as the trainee picker has
// them. No list of the application shows this row yet.
HomeRow {
    id: row
    property var panel: null
    required property int index
    required property var model
    readonly property string title: model.title || ""
    readonly property string sub_title: model.sub_title || ""
    readonly property string opdrachtenText: model.opdrachten || ""
    readonly property bool hasPercentage: typeof model.procenten === "number" && isFinite(model.procenten)
    readonly property int percentage: hasPercentage ? Math.round(model.procenten) : 0
    readonly property bool achieved: hasPercentage && percentage >= 100
    // The check box shows, and takes room, only in a list whose owner allows several picks.
    readonly property bool multiple: !!ListView.view && !!panel && !!panel.allowMultipleSelection
    readonly property bool picked: !!panel && !!panel.selectedIndices && panel.selectedIndices.indexOf(index) >= 0
    selectedRow: picked
    // A name too long for one line takes a second, so the employee number stays readable.
    minimumHeight: HomeStyle.rowHeight + 14
    accessibleName: title
    // Qt 6.4's lint types an array literal as a QVariantList, which lacks JavaScript's array
    // methods; at run time it is a JavaScript array.
    // qmllint disable type
    accessibleDescription: [sub_title, opdrachtenText, hasPercentage ? percentage + "%" : "",
                            achieved ? "behaald" : ""].filter(t => t !== "").join(", ")
    // qmllint enable type
    Accessible.checkable: multiple
    Accessible.checked: picked
    onClicked: if (panel) panel.rowClicked(index)

    // The base's three states, declared again; none changes anything in the row.
    states: [
        State { name: "normal" },
        State { name: "hovered" },
        State { name: "selected" }
    ]

    RowLayout {
        anchors.fill: parent
        spacing: HomeStyle.margin
        CheckBox {
            objectName: "checkbox"
            visible: row.multiple
            checked: row.picked
            Accessible.name: "Kies " + row.title
            Accessible.checkable: true
            Accessible.checked: checked
            Accessible.onPressAction: row.clicked()
            onClicked: {
                row.clicked()
                checked = Qt.binding(() => row.picked)
            }
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            spacing: 2
            Label { objectName: "title"; Layout.fillWidth: true; text: row.title; font.pixelSize: HomeStyle.normal; font.bold: true; color: HomeStyle.text; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; Accessible.ignored: true }
            Label { objectName: "labelSubTitle"; Layout.fillWidth: true; text: row.sub_title; font.pixelSize: HomeStyle.small; color: HomeStyle.subText; elide: Text.ElideRight; Accessible.ignored: true }
            Label { objectName: "opdrachten"; Layout.fillWidth: true; text: row.opdrachtenText; visible: text !== ""; font.pixelSize: HomeStyle.small; color: HomeStyle.subText; elide: Text.ElideRight; Accessible.ignored: true }
        }
        Label {
            objectName: "procenten"
            text: row.hasPercentage ? row.percentage + "%" : ""
            font.pixelSize: HomeStyle.large
            font.bold: true
            color: row.achieved ? HomeStyle.voldoende : HomeStyle.accent
            Accessible.ignored: true
        }
        Image {
            objectName: "vink"
            visible: row.achieved
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            sourceSize.width: 48
            sourceSize.height: 48
            // An observable entry of the catalogue's property map, bound so that a new picture
            // shows; Qt 6.4's lint does not see a property map's entries, made at run time.
            // qmllint disable type
            source: Assets.pictures.ICON_CHECK_SMALL
            // qmllint enable type
        }
    }
}
