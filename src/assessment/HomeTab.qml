import QtQuick
import Kelvoran.Kit
import Kelvoran.Assessment

// A tab of the home view's bar: its label on one line or two, in the accent's colour and
// underlined while checked, dimmed while its step cannot be chosen, shaded while pressed. A tap,
// Space, Enter or Return on it, or the press action of assistive technology, raises clicked().
KitPressable {
    id: tab
    property alias text: label.text
    property alias font: label.font
    property bool checked: false
    property real leftPadding: 6
    property real rightPadding: 6
    readonly property bool down: area.pressed || keyHeld

    signal clicked()

    implicitWidth: label.implicitWidth + leftPadding + rightPadding
    implicitHeight: HomeStyle.touch

    Accessible.role: Accessible.PageTab
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: if (tab.enabled) tab.clicked()

    onActivated: tab.clicked()

    Rectangle {
        anchors.fill: parent
        color: tab.down ? HomeStyle.tabDown : "transparent"
    }
    Rectangle {
        objectName: "underline"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 3
        visible: tab.checked
        color: HomeStyle.accent
    }
    Text {
        id: label
        objectName: "tabLabel"
        x: tab.leftPadding
        width: tab.width - tab.leftPadding - tab.rightPadding
        height: tab.height
        font.family: Theme.fontFamily
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        lineHeight: 0.9
        color: !tab.enabled ? HomeStyle.disabledText : tab.checked ? HomeStyle.accent : HomeStyle.text
        Accessible.ignored: true
    }
    MouseArea {
        id: area
        objectName: "hitArea"
        anchors.fill: parent
        enabled: tab.enabled
        onClicked: tab.clicked()
    }
}
