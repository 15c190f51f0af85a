import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit

// Draws the content group of a data-driven row: its descriptor widgets side by side, grouped
// ones stacked in their vertical groups.
RowLayout {
    id: content
    required property DataRenderer row
    spacing: Theme.spacing

    component FieldText: Label {
        required property FieldLabel label
        readonly property string styleName: label.styleName
        text: label.text
        textFormat: label.kind === "html" ? Text.RichText : Text.PlainText
        color: label.hasColor ? label.color : Theme.styleValue(styleName, "color", Theme.text)
        font.pixelSize: label.fontSize > 0 ? label.fontSize : Theme.styleValue(styleName, "pixelSize", Theme.fontNormal)
        font.bold: label.fontWeight ? label.fontWeight === "bold" : Theme.styleValue(styleName, "bold", false)
        font.italic: label.fontStyle === "italic"
        leftPadding: label.paddingLeft
        horizontalAlignment: label.textAlign === "right" ? Text.AlignRight : label.textAlign === "center" ? Text.AlignHCenter : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        visible: label.visible
        // The row says its texts itself (its name and description).
        Accessible.ignored: true
    }

    component Leaf: Loader {
        id: loader
        required property FieldWidget widget
        // The widget as the kind it is (null for the other kinds).
        readonly property FieldLabel fieldLabel: widget as FieldLabel
        readonly property FilterImage filterImage: widget as FilterImage
        readonly property ImageLabel imageLabel: widget as ImageLabel
        readonly property SkinnableLabel skinnableLabel: widget as SkinnableLabel
        property real availableWidth: 0
        readonly property string kind: widget.kind
        Layout.fillWidth: kind !== "icon" && kind !== "boxLabel"
        Layout.preferredWidth: kind === "icon" || kind === "boxLabel" ? -1 : availableWidth * widget.percentWidth / 100
        Layout.alignment: Qt.AlignVCenter
        visible: widget.includeInLayout
        sourceComponent: kind === "icon" ? iconView
                       : kind === "iconLabel" ? iconLabelView : kind === "boxLabel" ? boxView : textView
        Component { id: textView; FieldText { label: loader.fieldLabel } }
        Component { id: iconView; FilterImageUi { image: loader.filterImage } }
        Component {
            id: iconLabelView
            RowLayout {
                spacing: Theme.spacing
                layoutDirection: loader.imageLabel.labelFirst ? Qt.RightToLeft : Qt.LeftToRight
                FilterImageUi {
                    image: loader.imageLabel.image
                    visible: loader.imageLabel.image.includeInLayout
                    Layout.preferredWidth: Theme.iconSize / 2
                    Layout.preferredHeight: Theme.iconSize / 2
                }
                FieldText { label: loader.imageLabel.labelText; Layout.fillWidth: true }
            }
        }
        Component {
            id: boxView
            Rectangle {
                implicitWidth: loader.skinnableLabel.fixedWidth > 0 ? loader.skinnableLabel.fixedWidth : boxText.implicitWidth + 16
                implicitHeight: boxText.implicitHeight + 8
                radius: Theme.styleValue("skinnableLabel", "radius", 4)
                color: loader.skinnableLabel.hasBackgroundColor ? loader.skinnableLabel.backgroundColor : Theme.styleValue("skinnableLabel", "background", Theme.unknown)
                border.color: Theme.styleValue("skinnableLabel", "border", Theme.border)
                FieldText {
                    id: boxText
                    anchors.centerIn: parent
                    label: loader.skinnableLabel.labelText
                    color: loader.skinnableLabel.labelText.hasColor ? loader.skinnableLabel.labelText.color : Theme.styleValue("skinnableLabel", "color", Theme.textOnAccent)
                    font.bold: true
                }
            }
        }
    }

    Repeater {
        model: content.row.content
        delegate: Loader {
            id: loader
            required property FieldWidget modelData
            readonly property FieldWidget widget: modelData
            readonly property FieldGroup group: widget as FieldGroup
            readonly property real availableWidth: content.width - content.spacing * Math.max(0, content.row.content.length - 1)
            readonly property bool isGroup: widget.kind === "group"
            Layout.fillWidth: widget.kind !== "icon" && widget.kind !== "boxLabel"
            Layout.fillHeight: isGroup
            Layout.preferredWidth: Layout.fillWidth ? availableWidth * widget.percentWidth / 100 : -1
            Layout.alignment: Qt.AlignVCenter
            visible: widget.includeInLayout
            sourceComponent: isGroup ? groupView : leafView
            Component {
                id: leafView
                Leaf { widget: loader.widget; availableWidth: loader.availableWidth }
            }
            Component {
                id: groupView
                ColumnLayout {
                    spacing: loader.group.gap >= 0 ? loader.group.gap : 2
                    Item { Layout.preferredHeight: loader.group.paddingTop }
                    Repeater {
                        model: loader.group.members
                        delegate: Leaf {
                            required property FieldWidget modelData
                            widget: modelData
                            availableWidth: loader.width
                            Layout.leftMargin: loader.group.paddingLeft > 0 ? loader.group.paddingLeft : 0
                            Layout.rightMargin: loader.group.paddingRight > 0 ? loader.group.paddingRight : 0
                        }
                    }
                    Item { Layout.preferredHeight: loader.group.paddingBottom }
                }
            }
        }
    }
}
