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
                    source: page.view.photoSource ? page.view.photoSource : "qrc:/Kelvoran/Shell/assets/photo_portrait.svg"
                    sourceSize.width: 192
                    sourceSize.height: 192
                    Accessible.role: Accessible.Button
                    Accessible.name: "Foto maken"
                    Accessible.onPressAction: page.view.image_clickHandler()
                    TapHandler { onTapped: page.view.image_clickHandler() }
                }
                Label {
                    Layout.fillWidth: true
                    text: page.view.fullName ? page.view.fullName : "Nieuwe persoon"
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
                text: page.view.notities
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
        background: ContainerRoundedBorderSkin { backgroundColor: Theme.surface }
        contentItem: DateSpinner {
            objectName: "ds"
            view: page.view
            open: callout.opened
        }
    }
}
