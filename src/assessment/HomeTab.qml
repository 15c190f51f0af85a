import QtQuick
import Kelvoran.Kit
import Kelvoran.Assessment

// A tab of the home view's bar: the kit's button without a body, its label on one line or two,
// in the accent's colour and underlined while checked, dimmed while its step cannot be chosen,
// shaded while pressed.
KitButton {
    id: tab
    property bool checked: false

    flat: true
    padding: 6
    implicitHeight: HomeStyle.touch
    wrapMode: Text.WordWrap
    maximumLineCount: 2
    elide: Text.ElideNone
    textColor: !tab.enabled ? HomeStyle.disabledText : tab.checked ? HomeStyle.accent : HomeStyle.text
    textItem.objectName: "tabLabel"
    textItem.lineHeight: 0.9
    // Disabled shows in the text colour alone, not also faded as the kit's button is.
    textItem.opacity: 1

    Accessible.role: Accessible.PageTab
    Accessible.checkable: true
    Accessible.checked: checked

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
}
