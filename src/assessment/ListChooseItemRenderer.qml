import QtQuick
import Kelvoran.Shell

// A row of the choose list: the option's picture, name and text, and the option's tip while the
// pointer is over it. A tap on the picture ends there ("ICON_CLICKED") and chooses no road.
HomeRow {
    id: row
    required property var record
    rounded: true
    rowData: record
    minimumHeight: 96
    accessibleName: record.name
    accessibleDescription: record.text
    // The option's picture by name, made again when the catalogue's entry changes (the
    // catalogue's map of all entries is made only where a row binds to it).
    property int pictureRevision: 0
    readonly property url picture: {
        pictureRevision
        return row.record.source ? Assets.picture(row.record.source) : Assets.picture("ImgInformationGrey")
    }
    Connections {
        target: Assets
        function onChanged(name: string) {
            if (name === row.record.source)
                ++row.pictureRevision
        }
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        height: Math.max(image.height, texts.implicitHeight)
        width: parent.width
        spacing: HomeStyle.margin
        Image {
            id: image
            objectName: "image"
            anchors.verticalCenter: parent.verticalCenter
            width: 56
            height: 56
            sourceSize.width: 112
            sourceSize.height: 112
            source: row.picture
            fillMode: Image.PreserveAspectFit
            // The tap ends at the picture: ICON_CLICKED, and no road is chosen.
            MouseArea { anchors.fill: parent; onClicked: row.iconClicked("source") }
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - image.width - parent.spacing
            spacing: 2
            Text {
                objectName: "title"
                width: parent.width
                text: row.record.name
                font.family: Theme.fontFamily
                font.pixelSize: HomeStyle.large
                font.bold: true
                color: HomeStyle.text
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                text: row.record.text
                font.family: Theme.fontFamily
                font.pixelSize: HomeStyle.small
                color: HomeStyle.subText
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                Accessible.ignored: true
            }
        }
    }
    Rectangle {
        objectName: "tip"
        visible: !!row.record.tip && row.hovered
        z: 1
        y: -height - 3
        width: Math.min(tipText.implicitWidth + HomeStyle.margin, parent.width)
        height: tipText.implicitHeight + HomeStyle.margin / 2
        color: HomeStyle.bar
        border.color: HomeStyle.border
        Text {
            id: tipText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, row.width - HomeStyle.margin)
            text: row.record.tip || ""
            font.family: Theme.fontFamily
            font.pixelSize: HomeStyle.small
            color: HomeStyle.text
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
