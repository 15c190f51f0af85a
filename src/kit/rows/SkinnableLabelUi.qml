import QtQuick
import Kelvoran.Kit

// Draws a SkinnableLabel: its text bold on a rounded box, coloured by the label or its skin.
Rectangle {
    id: root
    required property SkinnableLabel skinnableLabel
    implicitWidth: skinnableLabel.fixedWidth > 0 ? skinnableLabel.fixedWidth : boxText.implicitWidth + 16
    implicitHeight: boxText.implicitHeight + 8
    radius: Theme.styleValue("skinnableLabel", "radius", 4)
    color: skinnableLabel.hasBackgroundColor ? skinnableLabel.backgroundColor : Theme.styleValue("skinnableLabel", "background", Theme.unknown)
    border.color: Theme.styleValue("skinnableLabel", "border", Theme.border)
    FieldLabelUi {
        id: boxText
        anchors.centerIn: parent
        label: root.skinnableLabel.labelText
        color: root.skinnableLabel.labelText.hasColor ? root.skinnableLabel.labelText.color : Theme.styleValue("skinnableLabel", "color", Theme.textOnAccent)
        font.bold: true
    }
}
