pragma ComponentBehavior: Bound
import QtQuick
import Kelvoran.Kit
import Kelvoran.Assessment

// The home view: the action bar (logout; finish and cancel while assessing), the tab bar, and
// the content of the current state. Drawn with Qt Quick and the kit alone: the view's first state
// loads no control library, and the panels that use one load it when first shown.
Rectangle {
    id: page
    required property Kelvoran view
    color: HomeStyle.background
    Accessible.role: Accessible.Pane
    Accessible.name: "Kelvoran"

    Rectangle {
        id: actionBar
        objectName: "actionBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: HomeStyle.touch
        color: HomeStyle.accent
        Accessible.role: Accessible.ToolBar
        Accessible.name: "Acties"

        HomeBarButton {
            objectName: "logoutButton"
            anchors { left: parent.left; leftMargin: 4 }
            height: parent.height
            text: "Afmelden"
            onClicked: page.view.logout()
        }
        // The assessment's buttons and the busy panel below are made the first time they show.
        Loader {
            readonly property bool shown: page.view.currentState === "beoordelen"
            anchors { right: parent.right; rightMargin: 4 }
            height: parent.height
            visible: shown
            active: false
            onShownChanged: if (shown) active = true
            Component.onCompleted: {
                setSource("qrc:/Kelvoran/Assessment/AssessmentBarButtons.qml", {view: page.view})
                if (shown)
                    active = true
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "bbTabs"
        anchors { left: parent.left; right: parent.right; top: actionBar.bottom }
        height: HomeStyle.touch
        color: HomeStyle.bar
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Stappen"

        // Each tab as wide as its label: on one line where all fit, else a label with a
        // blank ("Beoordelen (3)") on two; what is left over is shared out. Only where even
        // that does not fit does the bar scroll (it keeps the current tab in view).
        readonly property real tabPadding: 6
        readonly property var tabWidths: {
            tabMetrics.font.pixelSize   // measured again at every change of size
            const labels = page.view.tabs.map(t => t.label)
            const n = Math.max(1, labels.length)
            const pad = 2 * tabPadding
            const oneLine = labels.map(l => Math.ceil(tabMetrics.advanceWidth(l)) + 1)
            const twoLines = labels.map(l => Math.max(...l.split(" ").map(w => Math.ceil(tabMetrics.advanceWidth(w)) + 1)))
            const sum = list => list.reduce((a, b) => a + b, 0) + pad * n
            const natural = sum(oneLine) <= page.width ? oneLine : twoLines
            const slack = Math.max(0, page.width - sum(natural)) / n
            return natural.map(w => w + pad + slack)
        }
        FontMetrics {
            id: tabMetrics
            font.family: Theme.fontFamily
            font.pixelSize: page.width < 480 ? HomeStyle.small : HomeStyle.normal
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: HomeStyle.rule
        }
        Flickable {
            id: tabStrip
            anchors.fill: parent
            contentWidth: tabRow.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true

            // The current tab brought into view when the bar scrolls.
            function showTab(index: int) {
                const tab = tabs.itemAt(index)
                if (!tab || !interactive)
                    return
                if (tab.x < contentX)
                    contentX = tab.x
                else if (tab.x + tab.width > contentX + width)
                    contentX = tab.x + tab.width - width
            }
            Connections {
                target: page.view
                function onSelectedTabChanged() { tabStrip.showTab(page.view.selectedTab) }
            }

            Row {
                id: tabRow
                height: tabStrip.height
                // By number, so the tabs stay and only their bindings follow a change of the
                // tabs (a step enabled, a label counted): a list as model would make them all
                // again.
                Repeater {
                    id: tabs
                    model: page.view.tabs.length
                    HomeTab {
                        id: tabButton
                        required property int index
                        readonly property var tab: page.view.tabs[index] || ({})
                        objectName: "tab_" + index
                        text: tab.label || ""
                        enabled: tab.enabled === true
                        checked: page.view.selectedTab === index
                        width: bar.tabWidths[index] || 0
                        height: tabRow.height
                        font.pixelSize: tabMetrics.font.pixelSize
                        leftPadding: bar.tabPadding
                        rightPadding: bar.tabPadding
                        onClicked: page.view.tapTab(index)
                    }
                }
            }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        ListView {
            id: chooseList
            objectName: "list_choose"
            anchors.fill: parent
            anchors.margins: HomeStyle.margin
            spacing: HomeStyle.margin
            visible: page.view.currentState === "choose"
            model: page.view.chooseModel
            Accessible.role: Accessible.List
            Accessible.name: "Kies hoe u wilt beginnen"
            // From its own file, as Qt 6.4's list view cannot make a header bound to this
            // file; the list owns it, so the collector keeps it.
            header: Qt.createComponent(page.view.chooseHeadingUi, Component.PreferSynchronous, chooseList)
            delegate: ListChooseItemRenderer {
                required property var modelData
                required property int index
                record: modelData
                selectedRow: page.view.chooseIndex === index
                onClicked: page.view.chooseRow(index)
            }
        }

        PanelLoader { panel: page.view.searchUser; url: page.view.searchUserUi; shown: page.view.currentState === "personen"; role: "view"; objectName: "search_user" }
        PanelLoader { panel: page.view.profielen; url: "qrc:/Kelvoran/Assessment/ProfielenUi.qml"; shown: page.view.currentState === "profielen"; objectName: "grp_profielen" }
        PanelLoader { panel: page.view.profielMomenten; url: "qrc:/Kelvoran/Assessment/ProfielenUi.qml"; shown: page.view.currentState === "profielmomenten"; objectName: "grp_profielmomenten" }
        PanelLoader { panel: page.view.opdrachten; url: "qrc:/Kelvoran/Assessment/OpdrachtenUi.qml"; shown: page.view.currentState === "opdrachten"; objectName: "grp_opdrachten" }
        PanelLoader { panel: page.view.searchMomentUser; url: page.view.searchMomentUserUi; shown: page.view.currentState === "moment_personen"; objectName: "search_moment_user" }
        PanelLoader { panel: page.view.beoordelen; url: page.view.beoordelenUi; shown: page.view.currentState === "beoordelen"; objectName: "grp_beoordelen" }

        Loader {
            readonly property bool shown: page.view.currentState === "loading"
            anchors.centerIn: parent
            visible: shown
            active: false
            onShownChanged: if (shown) active = true
            Component.onCompleted: if (shown) active = true
            source: "qrc:/Kelvoran/Assessment/HomeBusyPanel.qml"
        }
    }

    // The notice panel slides down from under the action bar and the tab bar, which stay within
    // reach while it is down.
    readonly property real noticeTop: bar.y + bar.height
}
