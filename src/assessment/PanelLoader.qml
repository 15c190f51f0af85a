import QtQuick

// Shows a panel of the home view through its look: made when the panel exists, hidden while its
// state is not the current one (the panel and its look keep living).
Loader {
    id: loader
    property QtObject panel: null
    property string url: ""
    property bool shown: false
    // The look's required property that receives the panel.
    property string role: "panel"
    function load() {
        const initial = {}
        initial[role] = panel
        setSource(url, initial)
    }
    anchors.fill: parent
    visible: shown && status === Loader.Ready
    onPanelChanged: if (panel && url !== "") load()
    Component.onCompleted: if (panel && url !== "") load()
}
