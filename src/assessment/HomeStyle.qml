pragma Singleton
import QtQuick
import Kelvoran.Kit

// The names the home view, its panels and rows use, all read from the kit's one Theme.
QtObject {
    readonly property color accent: Theme.accent
    readonly property color accentDark: Theme.accentDark
    readonly property color text: Theme.text
    readonly property color subText: Theme.textSecondary
    readonly property color disabledText: Theme.textPlaceholder
    readonly property color background: Theme.window
    readonly property color rowTop: Theme.rowTop
    readonly property color rowBottom: Theme.rowBottom
    readonly property color rowActiveBottom: Theme.rowBottomActive
    readonly property real rowMiddle: Theme.rowGradientMiddle
    readonly property color rule: Theme.rowRule
    readonly property color border: Theme.borderLight
    readonly property color voldoende: Theme.voldoende
    readonly property color error: Theme.error
    readonly property color bar: Theme.surface
    readonly property color accentText: Theme.textOnAccent
    readonly property color accentTextDisabled: Qt.lighter(Theme.accent, 1.6)
    readonly property color tabDown: Theme.tabDown
    readonly property int touch: Theme.touchTarget
    readonly property int rowHeight: Theme.rowHeight
    readonly property int margin: Theme.margin
    readonly property int small: Theme.fontSmall
    readonly property int normal: Theme.fontNormal
    readonly property int large: Theme.fontTitle
    readonly property int tabSmall: Theme.fontSmall - 1
}
