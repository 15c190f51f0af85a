pragma ComponentBehavior: Bound

import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// A list of a child screen's content area: server logos, or rows with an icon and two texts. As
// high as its rows, up to five of the usual height (more scroll). A row that is picked is
// reported selected; a list that no longer answers is drawn faded.
ContainerRoundedBorderSkin {
    id: box
    required property LoginList control
    backgroundColor: Theme.surface
    padding: 1
    readonly property int rowHeight: box.control.rowKind === "logo" ? 60 : Theme.rowHeight
    implicitHeight: list.height + 2
    ListView {
        id: list
        objectName: "list"
        width: parent ? parent.width : 0
        height: Math.max(box.rowHeight, Math.min(contentHeight, 5 * box.rowHeight))
        clip: true
        interactive: contentHeight > height
        model: box.control.model
        enabled: box.control.enabled
        Accessible.role: Accessible.List
        Accessible.name: "Keuzelijst"
        delegate: KitButton {
            id: row
            required property int index
            readonly property bool logoRow: box.control.rowKind === "logo"
            width: list.width
            // A row's texts take up to two lines each, and the row grows to hold them.
            height: logoRow ? box.rowHeight
                            : Math.max(box.rowHeight, titles.implicitHeight + 2 * Theme.spacing)
            flat: true
            Accessible.role: Accessible.ListItem
            // What the row shows: the server's name (drawn, or written in its logo), or
            // the row's title and, read after it, its description.
            Accessible.name: logoRow ? box.control.nameOf(index) : box.control.spokenLabelOf(index)
            Accessible.description: logoRow ? "" : box.control.spokenMessageOf(index)
            Accessible.selectable: true
            Accessible.selected: box.control.selectedIndex === index
            onClicked: box.control.tap(index)
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.rowTop }
                    GradientStop { position: Theme.rowGradientMiddle; color: Theme.rowTop }
                    GradientStop { position: 1; color: row.down ? Theme.rowBottomActive : Theme.rowBottom }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.rowRule }
            }
            Item {
                anchors.fill: parent
                anchors.leftMargin: Theme.margin
                anchors.rightMargin: Theme.margin
                anchors.topMargin: Theme.spacing
                anchors.bottomMargin: Theme.spacing
                // The server's logo; its name in its place when it has none, or when
                // the picture cannot be had.
                Item {
                    visible: row.logoRow
                    anchors.centerIn: parent
                    width: Math.min(202, parent.width)
                    height: 40
                    Image {
                        id: logo
                        objectName: "serverLogo"
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        source: row.logoRow ? box.control.pictureOf(row.index) : ""
                        visible: status === Image.Ready
                    }
                    // The faded logo while the picture loads.
                    Image {
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        source: box.control.placeholder
                        visible: logo.status === Image.Loading
                    }
                    Text {
                        objectName: "serverName"
                        anchors.fill: parent
                        visible: logo.status === Image.Error || logo.status === Image.Null
                        text: row.logoRow ? box.control.nameOf(row.index) : ""
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        fontSizeMode: Text.VerticalFit
                        minimumPixelSize: 11
                        font.pixelSize: Theme.styleValue("list-title", "pixelSize", 16)
                        font.bold: true
                        font.family: Theme.fontFamily
                        color: Theme.styleValue("list-title", "color", Theme.text)
                    }
                }
                // The picture at the left, the titles beside it, the decoration at the right.
                Item {
                    visible: !row.logoRow
                    anchors.fill: parent
                    Image {
                        id: icon
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        source: row.logoRow ? "" : box.control.pictureOf(row.index)
                        // The faded logo while the picture loads, or when it cannot.
                        Image {
                            anchors.fill: parent
                            fillMode: Image.PreserveAspectFit
                            source: box.control.placeholder
                            visible: icon.status !== Image.Ready
                        }
                    }
                    Column {
                        id: titles
                        anchors.left: icon.right
                        anchors.leftMargin: Theme.spacing
                        anchors.right: decoration.visible ? decoration.left : parent.right
                        anchors.rightMargin: decoration.visible ? Theme.spacing : 0
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            objectName: "rowTitle"
                            text: box.control.labelOf(row.index)
                            width: parent.width
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: Theme.styleValue("list-title", "pixelSize", 16)
                            font.bold: true
                            font.family: Theme.fontFamily
                            color: Theme.styleValue("list-title", "color", Theme.text)
                        }
                        Text {
                            objectName: "rowMessage"
                            text: box.control.messageOf(row.index)
                            visible: text.length > 0
                            width: parent.width
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: Theme.styleValue("list-sub-title", "pixelSize", 13)
                            font.family: Theme.fontFamily
                            color: Theme.styleValue("list-sub-title", "color", Theme.textSecondary)
                        }
                    }
                    Image {
                        id: decoration
                        source: box.control.decoration
                        // Null only while no picture is set.
                        visible: status !== Image.Null
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        fillMode: Image.PreserveAspectFit
                    }
                }
            }
        }
    }
}
