pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit

// The edit form of a person: name fields, birthday with its date spinner in a callout, the
// picture (to the camera screen) and the save button.
ScreenFrame {
    id: page
    required property UserEdit view
    heading: "Profiel bewerken"
    onBackPressed: view.back()
    actions: BarButton {
        objectName: "btnSave"
        text: "Opslaan"
        onClicked: page.view.btnSave_clickHandler()
    }

    readonly property var fields: [
        ["titel", "Titel"], ["initials", "Voorletters"], ["first_name", "Voornaam"],
        ["last_name_prefix", "Tussenvoegsel"], ["last_name", "Achternaam"], ["email", "E-mail"],
        ["bsn", "BSN"], ["beroep", "Beroep"], ["city_of_birth_name", "Geboorteplaats"]
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: edit.implicitHeight + 2 * Theme.margin
        clip: true
        ColumnLayout {
            id: edit
            objectName: "edit"
            x: Theme.margin; y: Theme.margin
            width: parent.width - 2 * Theme.margin
            spacing: Theme.spacing

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.margin
                Image {
                    id: image
                    objectName: "image"
                    Layout.preferredWidth: 96
                    Layout.preferredHeight: 96
                    fillMode: Image.PreserveAspectCrop
                    source: page.view.record.source ? page.view.record.source : "qrc:/Kelvoran/Shell/assets/photo_portrait.svg"
                    sourceSize.width: 192
                    sourceSize.height: 192
                    Accessible.role: Accessible.Button
                    Accessible.name: "Foto maken"
                    Accessible.onPressAction: page.view.image_clickHandler()
                    TapHandler { onTapped: page.view.image_clickHandler() }
                }
                Label {
                    Layout.fillWidth: true
                    text: page.view.record.full_name ? page.view.record.full_name : "Nieuwe persoon"
                    font.pixelSize: Theme.fontLarge
                    font.bold: true
                    color: Theme.text
                    wrapMode: Text.WordWrap
                }
            }

            Label { id: lblDate; objectName: "lblDate"; text: "Geboortedatum"; color: Theme.textSecondary; font.pixelSize: Theme.fontSmall }
            // The birthday and its now area: the callout hangs below the two, so a press on "Nu"
            // is no press outside it and moves the open spinner instead of closing it.
            RowLayout {
                id: dateRow
                Layout.fillWidth: true
                spacing: Theme.spacing
                Rectangle {
                    id: birthdayBox
                    Layout.fillWidth: true
                    implicitHeight: Theme.touchTarget
                    radius: Theme.radius
                    color: Theme.surface
                    border.color: page.view.calloutOpen ? Theme.accent : Theme.border
                    Image {
                        id: imgCalendar
                        objectName: "imgCalendar"
                        anchors { left: parent.left; leftMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
                        source: "qrc:/Kelvoran/Kit/assets/calendar.svg"
                        sourceSize.width: 24
                        sourceSize.height: 24
                    }
                    Label {
                        id: birthday
                        objectName: "birthday"
                        anchors { left: imgCalendar.right; leftMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
                        text: page.view.birthdayText.length > 0 ? page.view.birthdayText : "Kies een datum"
                        color: page.view.birthdayText.length > 0 ? Theme.text : Theme.textPlaceholder
                        font.pixelSize: Theme.fontNormal
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: "Geboortedatum kiezen"
                    Accessible.onPressAction: page.view.dateclickHandler("birthday")
                    TapHandler { onTapped: page.view.dateclickHandler("birthday") }
                }
                BarButton {
                    objectName: "now"
                    text: "Nu"
                    onClicked: page.view.setNow("birthday")
                }
            }

            Repeater {
                model: page.fields
                delegate: ColumnLayout {
                    id: field
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 2
                    Label { text: field.modelData[1]; color: Theme.textSecondary; font.pixelSize: Theme.fontSmall }
                    TextField {
                        objectName: field.modelData[0]
                        Layout.fillWidth: true
                        implicitHeight: Theme.touchTarget
                        text: page.view.record[field.modelData[0]] !== undefined && page.view.record[field.modelData[0]] !== null ? page.view.record[field.modelData[0]] : ""
                        Accessible.name: field.modelData[1]
                        onTextEdited: page.view.setField(field.modelData[0], text)
                    }
                }
            }

            Label { text: "Notities"; color: Theme.textSecondary; font.pixelSize: Theme.fontSmall }
            TextArea {
                objectName: "notities"
                Layout.fillWidth: true
                Layout.preferredHeight: 96
                wrapMode: TextEdit.Wrap
                text: page.view.record.notities ? page.view.record.notities : ""
                Accessible.name: "Notities"
                background: Rectangle { radius: Theme.radius; color: Theme.surface; border.color: Theme.border }
                onTextChanged: if (activeFocus) page.view.setField("notities", text)
            }
        }
    }

    Popup {
        id: callout
        objectName: "callout"
        parent: dateRow
        y: dateRow.height + 4
        width: Math.min(400, page.width - 2 * Theme.margin)
        modal: false
        focus: true
        visible: page.view.calloutOpen
        closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnEscape
        onClosed: page.view.callout_focusOut()
        onOpened: ds.showDate()
        background: ContainerRoundedBorderSkin { backgroundColor: Theme.surface }
        contentItem: RowLayout {
            id: ds
            objectName: "ds"
            readonly property date shown: page.view.spinnerDate
            readonly property int maxYear: isNaN(page.view.spinnerMaximum.getFullYear()) ? 2100 : page.view.spinnerMaximum.getFullYear()
            spacing: Theme.spacing
            // The wheels follow the spinner's date (a wheel the user moved has lost its binding).
            function showDate() {
                year.value = shown.getFullYear()
                month.value = shown.getMonth() + 1
                day.value = shown.getDate()
            }
            function wheelsMoved() { page.view.setSpinnerParts(day.value, month.value, year.value) }
            Connections { target: page.view; function onSpinnerChanged() { if (callout.opened) ds.showDate() } }
            // Narrower steps than the style's, so three wheels side by side leave room for
            // their values on a phone.
            component Step: Rectangle {
                required property string sign
                required property bool held
                implicitWidth: 30
                implicitHeight: Theme.touchTarget
                radius: Theme.radius
                color: held ? Qt.darker(Theme.lightGray, 1.15) : Theme.lightGray
                Text {
                    anchors.centerIn: parent
                    text: parent.sign
                    font.pixelSize: Theme.fontTitle
                    color: Theme.text
                }
            }
            component Wheel: SpinBox {
                id: wheel
                Layout.fillWidth: true
                implicitHeight: Theme.touchTarget
                editable: false
                font.pixelSize: Theme.fontNormal
                leftPadding: down.indicator.width + 2
                rightPadding: up.indicator.width + 2
                down.indicator: Step { x: 0; height: wheel.height; sign: "\u2212"; held: wheel.down.pressed }
                up.indicator: Step { x: wheel.width - width; height: wheel.height; sign: "+"; held: wheel.up.pressed }
                contentItem: Text {
                    text: wheel.displayText
                    font: wheel.font
                    color: Theme.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onValueModified: ds.wheelsMoved()
            }
            Wheel { id: day; objectName: "dsDay"; from: 1; to: 31; Accessible.name: "Dag" }
            Wheel {
                id: month
                objectName: "dsMonth"
                from: 1; to: 12
                readonly property var names: ["jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"]
                textFromValue: function(value) { return names[value - 1] }
                Accessible.name: "Maand"
            }
            Wheel { id: year; objectName: "dsYear"; from: 1900; to: ds.maxYear; textFromValue: function(value) { return String(value) } Accessible.name: "Jaar" }
        }
    }
}
