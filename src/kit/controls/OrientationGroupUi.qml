import QtQuick
import Kelvoran.Kit
import QtQuick.Layouts
import QtQuick.Window

// Draws an OrientationGroup: its children side by side in landscape, one under the other in
// portrait, in the layout the group has put in (none until its orientation is known).
Item {
    id: root
    property OrientationGroup group: OrientationGroup {}
    default property alias content: layout.data
    readonly property bool horizontal: group.layoutKind === "horizontal"

    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight
    readonly property var stage: Window.window
    onStageChanged: if (stage) group.addedToStage(stage)

    GridLayout {
        id: layout
        objectName: "orientationLayout"
        anchors.fill: parent
        flow: root.horizontal ? GridLayout.LeftToRight : GridLayout.TopToBottom
        rows: root.horizontal ? 1 : -1
        columns: root.horizontal ? -1 : 1
        rowSpacing: root.group.layoutGap
        columnSpacing: root.group.layoutGap
    }
}
