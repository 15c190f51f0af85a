import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A list row with a check box (only with `show_checkbox`), a picture, a title and a sub-title.
// Its record carries `title`, `sub_title`, `icon` and `show_checkbox`. In the state "selected"
// the container, title and sub-title take their "selected" style names; the look comes from
// those names alone.
Control {
    id: row
    signal clicked()
    required property var modelData
    required property int index
    // The list says whether the row is selected, and takes its taps from `clicked`.
    required property bool selected
    property string containerStyle: "item-renderer"
    property string titleStyle: "list-title"
    property string subTitleStyle: "list-sub-title"
    property alias checkbox: checkbox
    property alias icon: icon
    property alias title: title
    property alias labelSubTitle: labelSubTitle
    readonly property var record: modelData || ({})

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(Theme.rowHeight, layout.implicitHeight + topPadding + bottomPadding)
    hoverEnabled: true
    padding: Theme.spacing
    leftPadding: Theme.margin
    rightPadding: Theme.margin

    Accessible.role: Accessible.ListItem
    Accessible.name: record.title || ""
    Accessible.description: record.sub_title || ""
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: row.clicked()

    state: selected ? "selected" : hovered ? "hovered" : "normal"
    states: [
        State { name: "normal" },
        State { name: "hovered" },
        State {
            name: "selected"
            PropertyChanges { target: row; containerStyle: "item-renderer selected" }
            PropertyChanges { target: row; titleStyle: "list-title selected" }
            PropertyChanges { target: row; subTitleStyle: "list-sub-title selected" }
        }
    ]

    TapHandler { onTapped: row.clicked() }

    background: Rectangle {
        objectName: "container"
        color: Theme.styleValue(row.containerStyle, "background", "transparent")
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: Theme.borderLight
        }
    }

    // Made as a child and handed over, so that its parts keep their ids (a contentItem made in
    // place is deferred, and ids inside it would make it immediate).
    contentItem: layout
    RowLayout {
        id: layout
        spacing: Theme.margin

        CheckBox {
            id: checkbox
            objectName: "checkbox"
            visible: !!row.record.show_checkbox
            checked: row.selected
            Accessible.name: row.record.title || ""
            Accessible.checkable: true
            Accessible.checked: checked
            Accessible.onPressAction: row.clicked()
            // The box shows the selection, also after a tap flipped it.
            onClicked: {
                row.clicked()
                checked = Qt.binding(() => row.selected)
            }
        }
        Rectangle {
            Layout.preferredWidth: Theme.iconSize
            Layout.preferredHeight: Theme.iconSize
            radius: 4
            color: Theme.lightGray
            clip: true
            Image {
                id: icon
                objectName: "icon"
                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: Theme.iconSize * 2
                sourceSize.height: Theme.iconSize * 2
                asynchronous: true
                source: row.record.icon ? row.record.icon : "qrc:/Kelvoran/Shell/assets/photo_portrait.svg"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                id: title
                objectName: "title"
                Layout.fillWidth: true
                text: row.record.title || ""
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.styleValue(row.titleStyle, "color", Theme.text)
                font.pixelSize: Theme.styleValue(row.titleStyle, "pixelSize", Theme.fontTitle)
                font.bold: Theme.styleValue(row.titleStyle, "bold", true)
                Accessible.ignored: true   // the row's name
            }
            Label {
                id: labelSubTitle
                objectName: "labelSubTitle"
                Layout.fillWidth: true
                text: row.record.sub_title || ""
                visible: text.length > 0
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.styleValue(row.subTitleStyle, "color", Theme.textSecondary)
                font.pixelSize: Theme.styleValue(row.subTitleStyle, "pixelSize", Theme.fontSmall)
                Accessible.ignored: true   // the row's description
            }
        }
    }
}
