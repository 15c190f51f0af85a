pragma Singleton
import QtQuick

// The application's one look: colours, sizes and the style-name table. Every screen and row reads
// its colours and sizes here, never as literals of its own.
QtObject {
    id: theme

    // ---- Colours (the state colours are those of the code tables)
    readonly property color accent: "#1B95D9"          // selection and accent blue
    readonly property color accentDark: "#13709F"
    readonly property color voldoende: "#00AA00"        // "V": sufficient
    readonly property color waarschuwing: "#CC3333"     // "X": point of attention
    readonly property color error: "#CF5E4D"
    readonly property color unknown: "#AAAAAA"
    readonly property color buttonDefault: "#CCCCCC"    // a bar button without a colour of its own

    readonly property color window: "#EEF1F4"           // behind every view
    readonly property color surface: "#FFFFFF"          // panels, boxes, inputs
    readonly property color text: "#1F2A33"
    readonly property color textSecondary: "#5B6673"
    readonly property color textOnAccent: "#FFFFFF"
    readonly property color textPlaceholder: "#8E99A6"
    readonly property color border: "#B8C2CC"
    readonly property color borderLight: "#D7D7D7"
    readonly property color lightGray: "#E8ECEF"
    readonly property color shadow: "#222222"
    readonly property color headerTop: "#2A3A48"
    readonly property color headerBottom: "#1B2833"
    readonly property color errorBackground: "#FBEAE7"  // behind a fault's text
    readonly property color tabDown: "#E8F3FA"          // a pressed tab of the home view
    readonly property color gloss: "#FFFFFF"            // the sheen on a bar button's upper half
    readonly property color scrim: "#000000"            // dims what lies behind a modal callout
    readonly property color cameraBackground: "#1F2A33" // behind the camera's picture
    readonly property color cameraText: "#D7DDE3"       // the camera's state, over its background
    // The drop shadow of a framed picture, and its blurred core.
    readonly property color pictureShadow: Qt.rgba(0.13, 0.13, 0.13, 0.35)
    readonly property color pictureShadowCore: Qt.rgba(0.13, 0.13, 0.13, 0.5)

    // The shell's own screens: the maintenance and error views, the alert box, the notice panel.
    readonly property color messageBackground: "#F4F1EC" // behind a maintenance or error view
    readonly property color faultMark: "#C0392B"         // the round "!" of an error view
    readonly property color alertTitle: "#B3261E"        // the alert box's title bar
    readonly property color alertBorder: "#7F8B98"
    readonly property color noticeBackground: "#FCFCFD"  // the notice panel
    readonly property color noticeBackgroundClear: "#00FCFCFD" // the same, wholly transparent
    readonly property color noticeBorder: "#8E99A6"
    readonly property color noticeShadow: "#33000000"
    readonly property color noticeSelection: "#DCE9F8"   // the current notice
    readonly property color noticeText: "#3D4650"        // a notice's message
    readonly property color focusFrame: "#1B6FB3"        // round a control with the keyboard focus

    // The row gradient of every list: white down to the middle, then blue-grey (or blue while
    // pressed, hovered or selected) at the bottom edge, over a 2 px grey rule.
    readonly property color rowTop: "#FFFFFF"
    readonly property color rowBottom: "#E1E7EC"
    readonly property color rowBottomActive: "#97C3DD"
    readonly property color rowRule: "#D7D7D7"
    readonly property real rowGradientMiddle: 127 / 255

    // The dark base colour of the theme's buttons; a chrome colour other than it tints the fill.
    readonly property color darkBase: "#484848"

    // ---- Sizes
    // The screen density class (160, 240 or 320 dpi) that per-density skins choose metrics by.
    readonly property int densityClass: {
        const dpi = Screen.pixelDensity * 25.4
        return dpi >= 280 ? 320 : dpi >= 200 ? 240 : 160
    }
    readonly property int touchTarget: 44               // minimum height of a control
    readonly property int rowHeight: 64                 // a list row with title and sub-title
    readonly property int spacing: 8
    readonly property int margin: 12
    readonly property int radius: 6
    readonly property int iconSize: 48

    readonly property int fontSmall: 12
    readonly property int fontNormal: 15
    readonly property int fontTitle: 16
    readonly property int fontLarge: 20
    readonly property string fontFamily: "DejaVu Sans"

    // ---- Style names
    // A style name is one or more class names separated by blanks ("list-title selected").
    // An entry for the whole name wins; otherwise the classes merge from left to right.
    readonly property var styles: ({
        "list-title": { color: "#1F2A33", pixelSize: 16, bold: true },
        "list-sub-title": { color: "#5B6673", pixelSize: 13, bold: false },
        "list-title selected": { color: "#0E4F73", pixelSize: 16, bold: true },
        "list-sub-title selected": { color: "#13709F", pixelSize: 13, bold: false },
        "item-renderer": { background: "transparent" },
        "item-renderer selected": { background: "#D2E8F6" },
        "skinnableLabel": { color: "#FFFFFF", pixelSize: 13, bold: true, background: "#AAAAAA",
                            border: "#8E99A6", radius: 4 },
        "noCornerButtonBar": { radius: 0, background: "#CCCCCC", color: "#1F2A33" },
        "light-gray": { color: "#8E99A6", background: "#E8ECEF" },
        "navBackButton": { color: "#FFFFFF", background: "#3A4B5A", pixelSize: 14, bold: true },
        "selected": { color: "#13709F" }
    })

    // The merged properties of a style name (an empty object for an unknown name).
    function style(name) {
        if (!name)
            return {}
        if (styles[name] !== undefined)
            return styles[name]
        let merged = {}
        const classes = String(name).split(" ")
        for (let i = 0; i < classes.length; ++i) {
            const entry = styles[classes[i]]
            if (entry)
                for (const key in entry)
                    merged[key] = entry[key]
        }
        return merged
    }
    // Dark text on a light colour, white on a dark one.
    function textOn(background) {
        const c = Qt.color(background)
        return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) > 0.6 ? text : textOnAccent
    }
    // One property of a style name, or the fallback when the style does not set it.
    function styleValue(name, key, fallback) {
        const s = style(name)
        return s[key] !== undefined ? s[key] : fallback
    }
}
