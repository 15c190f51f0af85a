pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Assessment

// The home view: the action bar (logout; finish and cancel while assessing), the tab bar, and
// the content of the current state.
Rectangle {
    id: page
    required property Kelvoran view
    color: HomeStyle.background
    Accessible.role: Accessible.Pane
    Accessible.name: "Kelvoran"

    ToolBar {
        id: actionBar
        objectName: "actionBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        background: Rectangle { color: HomeStyle.accent }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            HomeBarButton {
                objectName: "logoutButton"
                text: "Afmelden"
                onClicked: page.view.logout()
            }
            Item { Layout.fillWidth: true }
            // The assessment's buttons and the busy panel below are made the first time they show.
            Loader {
                readonly property bool shown: page.view.currentState === "beoordelen"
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
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: actionBar.bottom; bottom: parent.bottom }
        spacing: 0

        TabBar {
            id: bar
            objectName: "bbTabs"
            Layout.fillWidth: true
            currentIndex: page.view.selectedTab
            spacing: 0
            background: Rectangle { color: HomeStyle.bar; Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: HomeStyle.rule } }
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
                font.pixelSize: page.width < 480 ? HomeStyle.small : HomeStyle.normal
            }

            // By number, so the buttons stay and only their bindings follow a change of the tabs
            // (a step enabled, a label counted): a list as model would make them all again.
            Repeater {
                model: page.view.tabs.length
                TabButton {
                    id: tabButton
                    required property int index
                    readonly property var tab: page.view.tabs[index] || ({})
                    objectName: "tab_" + index
                    text: tab.label || ""
                    enabled: tab.enabled === true
                    checked: page.view.selectedTab === index
                    implicitHeight: HomeStyle.touch
                    width: bar.tabWidths[index] || 0
                    font.pixelSize: tabMetrics.font.pixelSize
                    leftPadding: bar.tabPadding
                    rightPadding: bar.tabPadding
                    Accessible.name: text
                    Accessible.checkable: true
                    Accessible.checked: checked
                    Accessible.onPressAction: if (enabled) page.view.tapTab(index)
                    onClicked: page.view.tapTab(index)
                    contentItem: Label {
                        objectName: "tabLabel"
                        text: tabButton.text
                        font.pixelSize: tabButton.font.pixelSize
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        lineHeight: 0.9
                        color: !tabButton.enabled ? HomeStyle.disabledText : tabButton.checked ? HomeStyle.accent : HomeStyle.text
                        Accessible.ignored: true
                    }
                    background: Rectangle {
                        color: tabButton.down ? HomeStyle.tabDown : "transparent"
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 3
                            visible: tabButton.checked
                            color: HomeStyle.accent
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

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
                header: Qt.createComponent("qrc:/Kelvoran/Assessment/ChooseHeading.qml", Component.PreferSynchronous, chooseList)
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
    }

    // The notice panel slides down from under the action bar and the tab bar, which stay within
    // reach while it is down.
    readonly property real noticeTop: {
        let bottom = bar.y + bar.height
        for (let up = bar.parent; up && up !== page; up = up.parent)
            bottom += up.y
        return bottom
    }
}
