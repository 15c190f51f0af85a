import QtQuick
import QtQuick.Controls
import Kelvoran.Kit

// A ready list row: the framework's gradient behind the descriptor widgets. As a delegate:
// `GradientDataRendererUi { dataFields: [...] }`; it is selected while it is its list's current
// item and makes itself current when tapped.
GradientDataRenderer {
    id: row
    required property var modelData
    required property int index
    rowData: modelData
    drawBackgroundEnabled: true
    selected: ListView.view ? ListView.view.currentIndex === index : false
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(Theme.rowHeight, content.implicitHeight + 2 * Theme.spacing)
    onClicked: if (ListView.view) ListView.view.currentIndex = index

    // What the row says to assistive technology: its name (by default its first text) and,
    // as its description, the other texts it shows.
    property string accessibleText: ""
    readonly property string accessibleName: accessibleText !== "" ? accessibleText : (texts.length > 0 ? texts[0] : "")

    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleName
    Accessible.description: otherTexts(accessibleName)

    // The texts it shows but the given one, joined.
    function otherTexts(name: string): string {
        let out = []
        for (let i = 0; i < texts.length; ++i)
            if (texts[i] !== name)
                out.push(texts[i])
        return out.join(", ")
    }
    Accessible.selectable: true
    Accessible.selected: row.selected
    Accessible.onPressAction: row.clicked()

    DataRendererContent {
        id: content
        row: row
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin; topMargin: Theme.spacing; bottomMargin: Theme.spacing }
    }
}
