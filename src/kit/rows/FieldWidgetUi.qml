import QtQuick
import QtQuick.Layouts
import Kelvoran.Kit

// Draws one widget of a data-driven row by its kind, laid out in its share of the width the
// row (or its group) has. The look of each kind is a file of its own, handed the widget as its
// own type; it is made once, as a widget keeps its kind and parts.
Loader {
    id: root
    required property FieldWidget widget
    property real availableWidth: 0
    readonly property string kind: widget.kind
    readonly property bool fixedSize: kind === "icon" || kind === "boxLabel"
    Layout.fillWidth: !fixedSize
    Layout.fillHeight: kind === "group"
    Layout.preferredWidth: fixedSize ? -1 : availableWidth * widget.percentWidth / 100
    Layout.alignment: Qt.AlignVCenter
    visible: widget.includeInLayout
    Component.onCompleted: {
        if (kind === "group")
            setSource("FieldGroupUi.qml", { group: widget as FieldGroup })
        else if (kind === "icon")
            setSource("FilterImageUi.qml", { image: widget as FilterImage })
        else if (kind === "iconLabel")
            setSource("ImageLabelUi.qml", { imageLabel: widget as ImageLabel })
        else if (kind === "boxLabel")
            setSource("SkinnableLabelUi.qml", { skinnableLabel: widget as SkinnableLabel })
        else
            setSource("FieldLabelUi.qml", { label: widget as FieldLabel })
    }
}
