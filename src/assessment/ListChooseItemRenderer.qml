import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Shell

// A row of the choose list: the option's picture, name and text. A tap on the picture ends
// there ("ICON_CLICKED") and chooses no road.
HomeRow {
    id: row
    required property var record
    rounded: true
    rowData: record
    minimumHeight: 96
    accessibleName: record.name
    accessibleDescription: record.text
    ToolTip.text: record.tip || ""
    ToolTip.visible: !!record.tip && row.hovered

    RowLayout {
        anchors.fill: parent
        spacing: HomeStyle.margin
        Image {
            objectName: "image"
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            sourceSize.width: 112
            sourceSize.height: 112
            source: row.record.source ? Assets.pictures[row.record.source] : Assets.picture("ImgInformationGrey")
            fillMode: Image.PreserveAspectFit
            // The tap ends at the picture: ICON_CLICKED, and no road is chosen.
            MouseArea { anchors.fill: parent; onClicked: row.iconClicked("source") }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "title"
                Layout.fillWidth: true
                text: row.record.name
                font.pixelSize: HomeStyle.large
                font.bold: true
                color: HomeStyle.text
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            Label {
                Layout.fillWidth: true
                text: row.record.text
                font.pixelSize: HomeStyle.small
                color: HomeStyle.subText
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                Accessible.ignored: true
            }
        }
    }
}
