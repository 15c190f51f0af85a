import QtQuick
import QtQuick.Controls
import Kelvoran.Kit

// Draws a FieldLabel: its text in the label's own style, else in its style name's from the Theme.
Label {
    id: root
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
