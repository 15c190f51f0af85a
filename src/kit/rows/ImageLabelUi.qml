import QtQuick
import QtQuick.Layouts
import Kelvoran.Kit

// Draws an ImageLabel: its small picture beside its text, the text first when it says so.
RowLayout {
    id: root
    required property ImageLabel imageLabel
    spacing: Theme.spacing
    layoutDirection: imageLabel.labelFirst ? Qt.RightToLeft : Qt.LeftToRight
    FilterImageUi {
        image: root.imageLabel.image
        visible: root.imageLabel.image.includeInLayout
        Layout.preferredWidth: Theme.iconSize / 2
        Layout.preferredHeight: Theme.iconSize / 2
    }
    FieldLabelUi {
        label: root.imageLabel.labelText
        Layout.fillWidth: true
    }
}
