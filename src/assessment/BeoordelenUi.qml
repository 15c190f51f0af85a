pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit
import Kelvoran.Assessment

// The assessment panel: header, then by state the busy display ("saving"), the fault with the
// entered values and a retry ("fault"), or the media, the pickers, the controls for all trainees
// and one row per trainee ("results", "beoordeling").
Rectangle {
    id: root
    required property Beoordelen panel
    readonly property bool editing: panel.state === "results" || panel.state === "beoordeling"
    readonly property bool faulted: panel.state === "fault"

    color: Theme.window
    Accessible.role: Accessible.Pane
    Accessible.name: panel.title

    Connections {
        target: root.panel
        function onRowsRebuilt() { userRows.model = null; userRows.model = root.panel.usersModel }
    }

    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: titleText.implicitHeight + 2 * Theme.spacing
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.headerTop }
            GradientStop { position: 1; color: Theme.headerBottom }
        }
        Text {
            id: titleText
            objectName: "title"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.margin }
            text: root.panel.title
            wrapMode: Text.Wrap
            color: Theme.textOnAccent
            font.pixelSize: Theme.fontTitle
            font.bold: true
            font.family: Theme.fontFamily
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    // "saving": the header and the busy display.
    Column {
        anchors.centerIn: parent
        spacing: Theme.margin
        visible: root.panel.state === "saving"
        BusyIndicator {
            objectName: "busy_indicator"
            running: parent.visible
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.name: "Bezig"
        }
        Text {
            objectName: "busyText"
            text: root.panel.saveRunning ? "De beoordeling wordt opgeslagen..." : "Een ogenblik geduld a.u.b..."
            color: Theme.textSecondary
            font.pixelSize: Theme.fontNormal
            font.family: Theme.fontFamily
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Flickable {
        id: flick
        objectName: "content"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: root.editing || root.faulted
        contentWidth: width
        contentHeight: page.implicitHeight + 2 * Theme.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: page
            x: Theme.margin
            y: Theme.margin
            width: flick.width - 2 * Theme.margin
            spacing: Theme.margin

            // "fault": what went wrong, a retry, and every entered value below it.
            Rectangle {
                objectName: "grp_fault"
                visible: root.faulted
                Layout.fillWidth: true
                implicitHeight: faultColumn.implicitHeight + 2 * Theme.margin
                radius: Theme.radius
                color: Theme.errorBackground
                border.color: Theme.error
                ColumnLayout {
                    id: faultColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
                    spacing: Theme.spacing
                    Text {
                        objectName: "lbl_fault"
                        text: root.panel.faultText
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: Theme.text
                        font.pixelSize: Theme.fontNormal
                        font.family: Theme.fontFamily
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                    }
                    Text {
                        text: "Uw invoer is bewaard gebleven."
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: Theme.textSecondary
                        font.pixelSize: Theme.fontSmall
                        font.family: Theme.fontFamily
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Theme.spacing
                        BeoordelenButton {
                            objectName: "retryButton"
                            text: "Opnieuw opslaan"
                            onClicked: root.panel.retry()
                        }
                        BeoordelenButton {
                            objectName: "backButton"
                            plain: true
                            text: "Terug naar invoer"
                            onClicked: root.panel.dismissFault()
                        }
                    }
                }
            }

            OrientationGroupUi {
                id: orientationGroup
                objectName: "orientation_group"
                Layout.fillWidth: true
                group.gap: Theme.margin
                readonly property real columnWidth: horizontal ? (page.width - Theme.margin) / 2 : page.width

                // Information: media, type and location. The type and location show as text
                // where they can no longer change: in the fault and once the moment holds them.
                Column {
                    id: informatie
                    objectName: "grp_informatie"
                    visible: root.editing || root.faulted
                    width: orientationGroup.horizontal ? orientationGroup.columnWidth * 0.8 : orientationGroup.columnWidth
                    Layout.preferredWidth: width
                    Layout.preferredHeight: implicitHeight
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing

                    Text {
                        objectName: "lblInformatie"
                        text: "Informatie"
                        font.pixelSize: Theme.fontLarge
                        font.bold: true
                        font.family: Theme.fontFamily
                        color: Theme.text
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Column {
                        objectName: "grp_media"
                        visible: root.panel.mediaVisible && root.editing
                        width: parent.width
                        Text {
                            objectName: "lbl_media"
                            text: "Media bij deze opdracht"
                            color: Theme.textSecondary
                            font.pixelSize: Theme.fontSmall
                            font.family: Theme.fontFamily
                            bottomPadding: 4
                        }
                        Repeater {
                            objectName: "listMedia"
                            model: root.panel.mediaModel
                            delegate: ListMediaRendererUi {
                                panel: root.panel
                                width: parent ? parent.width : 0
                            }
                        }
                    }
                    RowLayout {
                        width: parent.width
                        spacing: Theme.spacing
                        Text {
                            objectName: "lblType"
                            text: "Type"
                            Layout.preferredWidth: 64
                            font.pixelSize: Theme.fontNormal
                            font.family: Theme.fontFamily
                            color: Theme.text
                        }
                        BeoordelenButton {
                            id: inpType
                            objectName: "inpType"
                            visible: root.editing && !root.panel.picksStored
                            plain: true
                            styleName: root.panel.typeStyle
                            text: root.panel.typeCaption
                            Accessible.name: "Type: " + text
                            Layout.fillWidth: true
                            onClicked: typePopup.open()
                        }
                        Text {
                            objectName: "typeStored"
                            visible: !inpType.visible
                            text: root.panel.typeSummary
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.fontNormal
                            font.family: Theme.fontFamily
                            font.bold: true
                            color: Theme.text
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Type: " + text
                        }
                    }
                    RowLayout {
                        width: parent.width
                        spacing: Theme.spacing
                        Text {
                            objectName: "lblLocatie"
                            text: "Locatie"
                            Layout.preferredWidth: 64
                            font.pixelSize: Theme.fontNormal
                            font.family: Theme.fontFamily
                            color: Theme.text
                        }
                        BeoordelenButton {
                            id: inpLocatie
                            objectName: "inpLocatie"
                            visible: root.editing && !root.panel.picksStored
                            plain: true
                            styleName: root.panel.locatieStyle
                            text: root.panel.locatieCaption
                            Accessible.name: "Locatie: " + text
                            Layout.fillWidth: true
                            onClicked: locatiePopup.open()
                        }
                        Text {
                            objectName: "locatieStored"
                            visible: !inpLocatie.visible
                            text: root.panel.locatieSummary !== "" ? root.panel.locatieSummary : "Geen"
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.fontNormal
                            font.family: Theme.fontFamily
                            font.bold: true
                            color: Theme.text
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Locatie: " + text
                        }
                    }
                }

                // The assessment: controls for all trainees, then one row per trainee.
                Column {
                    objectName: "grp_beoordelen"
                    width: orientationGroup.horizontal && informatie.visible ? page.width - orientationGroup.columnWidth * 0.8 - Theme.margin : page.width
                    Layout.preferredWidth: width
                    Layout.preferredHeight: implicitHeight
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.spacing

                    Text {
                        objectName: "lblBeoordeling"
                        visible: root.editing
                        text: "Alle deelnemers"
                        font.pixelSize: Theme.fontLarge
                        font.bold: true
                        font.family: Theme.fontFamily
                        color: Theme.text
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Flow {
                        visible: root.editing
                        width: parent.width
                        spacing: Theme.spacing
                        ToggleSwitchSkin {
                            objectName: "toggleStatus"
                            text: "Iedereen aanwezig"
                            checked: root.panel.attendance
                            // The switch shows the records: bound again after every flip.
                            onToggled: {
                                root.panel.setAttendance(checked)
                                checked = Qt.binding(() => root.panel.attendance)
                            }
                        }
                        ButtonBarMultiColorUi {
                            objectName: "bbBeoordeling"
                            visible: root.panel.state === "beoordeling"
                            width: 132
                            accessibleName: "Beoordeling van alle deelnemers"
                            bar: ButtonBarMultiColor {
                                id: allBar
                                dataProvider: ["V", "X"]
                                defaultColors: [Theme.voldoende.toString(), Theme.waarschuwing.toString()]
                                onChange: index => root.panel.selectEvaluatie(index === root.panel.evaluatieIndex ? -1 : index)
                            }
                            Binding { target: allBar; property: "selectedIndex"; value: root.panel.evaluatieIndex }
                        }
                        Row {
                            spacing: Theme.spacing
                            Text {
                                objectName: "lblOpmerkingen"
                                text: "Opmerking voor allen"
                                height: allRemark.height
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: Theme.fontNormal
                                font.family: Theme.fontFamily
                                color: Theme.text
                                Accessible.ignored: true
                            }
                            // "Ja" or "Nee" once used.
                            BeoordelenButton {
                                id: allRemark
                                objectName: "call_opmerkingen"
                                plain: true
                                text: root.panel.opmerkingCaption === "" ? "Toevoegen" : root.panel.opmerkingCaption
                                Accessible.name: "Opmerking voor allen: " + text
                                onClicked: root.panel.openOpmerking(allRemark)
                            }
                        }
                    }
                    Text {
                        objectName: "lblResultaat"
                        text: root.faulted ? "Ingevoerde waarden" : "Deelnemers"
                        font.pixelSize: Theme.fontLarge
                        font.bold: true
                        font.family: Theme.fontFamily
                        color: Theme.text
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Rectangle {
                        width: parent.width
                        height: userList.implicitHeight
                        color: Theme.surface
                        border.color: Theme.borderLight
                        Column {
                            id: userList
                            objectName: "list_users"
                            width: parent.width
                            Repeater {
                                id: userRows
                                model: root.panel.usersModel
                                delegate: ListUserBeoordelItemRendererUi {
                                    rowPanel: root.panel
                                    editable: root.editing
                                    width: parent ? parent.width : 0
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The pop-overs of the type and location buttons.
    Popup {
        id: typePopup
        objectName: "typePopup"
        modal: true
        focus: true
        // A tap on a row, or Enter on the current one: that choice, and the pop-over closes.
        function pick(index: int) { root.panel.selectType(index); close() }
        onOpened: typeList.currentIndex = Math.max(0, root.panel.typeIndex)
        x: Theme.margin
        y: header.height + Theme.margin
        width: root.width - 2 * Theme.margin
        height: Math.min(root.height - header.height - 2 * Theme.margin, typeList.contentHeight + 2 * padding)
        padding: Theme.spacing
        ListView {
            id: typeList
            // The pop-over takes the focus on its list: the arrows move, Enter or Return picks,
            // Escape closes without a choice.
            focus: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            // From its own file, as Qt 6.4's list view cannot make a highlight bound to this
            // file; the list owns it, so the collector keeps it.
            highlight: Qt.createComponent("qrc:/Kelvoran/Assessment/PickHighlight.qml", Component.PreferSynchronous, typeList)
            Keys.onReturnPressed: if (currentItem) typePopup.pick(currentIndex)
            Keys.onEnterPressed: if (currentItem) typePopup.pick(currentIndex)
            objectName: "bar_typen"
            anchors.fill: parent
            clip: true
            model: root.panel.typenModel
            delegate: ItemDelegate {
                required property int index
                required property string label
                width: typeList.width
                height: Theme.touchTarget
                text: label
                highlighted: index === root.panel.typeIndex
                font.pixelSize: Theme.fontNormal
                Accessible.role: Accessible.ListItem
                Accessible.name: label
                Accessible.selectable: true
                Accessible.selected: highlighted
                Accessible.onPressAction: clicked()
                onClicked: typePopup.pick(index)
            }
        }
    }
    Popup {
        id: locatiePopup
        objectName: "locatiePopup"
        modal: true
        focus: true
        // A tap on a row, or Enter on the current one: that choice, and the pop-over closes.
        function pick(index: int) { root.panel.selectLocatie(index); close() }
        onOpened: locatieList.currentIndex = Math.max(0, root.panel.locatieIndex)
        x: Theme.margin
        y: header.height + Theme.margin
        width: root.width - 2 * Theme.margin
        height: Math.min(root.height - header.height - 2 * Theme.margin, Math.max(Theme.touchTarget, locatieList.contentHeight) + 2 * padding)
        padding: Theme.spacing
        ListView {
            id: locatieList
            // The pop-over takes the focus on its list: the arrows move, Enter or Return picks,
            // Escape closes without a choice.
            focus: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            // From its own file, as Qt 6.4's list view cannot make a highlight bound to this
            // file; the list owns it, so the collector keeps it.
            highlight: Qt.createComponent("qrc:/Kelvoran/Assessment/PickHighlight.qml", Component.PreferSynchronous, locatieList)
            Keys.onReturnPressed: if (currentItem) locatiePopup.pick(currentIndex)
            Keys.onEnterPressed: if (currentItem) locatiePopup.pick(currentIndex)
            objectName: "bar_locaties"
            anchors.fill: parent
            clip: true
            model: root.panel.locatiesModel
            delegate: ItemDelegate {
                required property int index
                required property string label
                width: locatieList.width
                height: Theme.touchTarget
                text: label
                highlighted: index === root.panel.locatieIndex
                font.pixelSize: Theme.fontNormal
                Accessible.role: Accessible.ListItem
                Accessible.name: label
                Accessible.selectable: true
                Accessible.selected: highlighted
                Accessible.onPressAction: clicked()
                onClicked: locatiePopup.pick(index)
            }
        }
        Text {
            objectName: "geenLocaties"
            visible: locatieList.count === 0
            anchors.centerIn: parent
            text: "Geen locaties ingesteld"
            color: Theme.textSecondary
            font.pixelSize: Theme.fontNormal
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    PopupAccessible { popup: typePopup; name: "Type kiezen" }
    PopupAccessible { popup: locatiePopup; name: "Locatie kiezen" }
}
