import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Assessment
import Kelvoran.Shell

// The home view: the action bar (logout; finish and cancel while assessing), the tab bar, and
// the content of the current state.
Page {
    id: page
    required property var view
    background: Rectangle { color: HomeStyle.background }

    header: ToolBar {
        objectName: "actionBar"
        background: Rectangle { color: HomeStyle.accent }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            ToolButton {
                objectName: "logoutButton"
                text: "Afmelden"
                font.pixelSize: HomeStyle.normal
                implicitHeight: HomeStyle.touch
                contentItem: Label {
                    text: parent.text
                    font: parent.font
                    color: HomeStyle.accentText
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { color: parent.down ? HomeStyle.accentDark : "transparent"; radius: 4 }
                Accessible.name: "Afmelden"
                Accessible.onPressAction: clicked()
                onClicked: page.view.logout()
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "call_annuleren"
                visible: page.view.currentState === "beoordelen"
                enabled: page.view.buttonsEnabled
                text: "Annuleren"
                font.pixelSize: HomeStyle.normal
                implicitHeight: HomeStyle.touch
                contentItem: Label {
                    text: parent.text
                    font: parent.font
                    color: parent.enabled ? HomeStyle.accentText : HomeStyle.accentTextDisabled
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { color: parent.down ? HomeStyle.accentDark : "transparent"; radius: 4 }
                Accessible.name: "Oefenmoment annuleren"
                Accessible.onPressAction: clicked()
                onClicked: page.view.openCancel(this)
            }
            ToolButton {
                objectName: "afronden"
                visible: page.view.currentState === "beoordelen"
                enabled: page.view.buttonsEnabled
                text: "Afronden"
                font.pixelSize: HomeStyle.normal
                font.bold: true
                implicitHeight: HomeStyle.touch
                contentItem: Label {
                    text: parent.text
                    font: parent.font
                    color: parent.enabled ? HomeStyle.accentText : HomeStyle.accentTextDisabled
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { color: parent.down ? HomeStyle.accentDark : "transparent"; radius: 4 }
                Accessible.name: "Oefenmoment afronden"
                Accessible.onPressAction: clicked()
                onClicked: page.view.finish()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TabBar {
            id: bar
            objectName: "bbTabs"
            Layout.fillWidth: true
            currentIndex: page.view.selectedTab
            background: Rectangle { color: HomeStyle.bar; Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: HomeStyle.rule } }
            Repeater {
                model: page.view.tabs
                TabButton {
                    id: tabButton
                    required property var modelData
                    required property int index
                    objectName: "tab_" + index
                    text: modelData.label
                    enabled: modelData.enabled
                    checked: page.view.selectedTab === index
                    implicitHeight: HomeStyle.touch
                    width: bar.width / Math.max(1, page.view.tabs.length)
                    font.pixelSize: page.width < 480 ? HomeStyle.tabSmall : HomeStyle.normal
                    leftPadding: 2
                    rightPadding: 2
                    Accessible.name: modelData.label
                    Accessible.onPressAction: page.view.tapTab(index)
                    onClicked: page.view.tapTab(index)
                    contentItem: Label {
                        text: tabButton.text
                        font.pixelSize: tabButton.font.pixelSize
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        lineHeight: 0.9
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        color: !tabButton.enabled ? HomeStyle.disabledText : tabButton.checked ? HomeStyle.accent : HomeStyle.text
                        font.bold: tabButton.checked
                    }
                    background: Rectangle {
                        color: tabButton.down ? "#E8F3FA" : "transparent"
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
                objectName: "list_choose"
                anchors.fill: parent
                anchors.margins: HomeStyle.margin
                spacing: HomeStyle.margin
                visible: page.view.currentState === "choose"
                model: page.view.chooseModel
                Accessible.role: Accessible.List
                Accessible.name: "Kies hoe u wilt beginnen"
                header: Label {
                    width: ListView.view.width
                    bottomPadding: HomeStyle.margin
                    text: "Waarmee wilt u beginnen?"
                    font.pixelSize: HomeStyle.large
                    color: HomeStyle.text
                }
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

            Column {
                objectName: "busy"
                anchors.centerIn: parent
                spacing: HomeStyle.margin
                visible: page.view.currentState === "loading"
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible; Accessible.name: "Bezig met laden" }
                Label { text: "Gegevens worden bijgewerkt..."; font.pixelSize: HomeStyle.normal; color: HomeStyle.subText }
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
