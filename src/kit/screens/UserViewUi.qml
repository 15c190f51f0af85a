pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit

// The profile of one person: the picture, sixteen labels (two of them e-mail links) and the
// edit button.
ScreenFrame {
    id: page
    required property UserView view
    heading: view.displayName.length > 0 ? view.displayName : "Profiel"
    onBackPressed: view.back()
    actions: BarButton {
        objectName: "btnEdit"
        text: "Bewerken"
        onClicked: page.view.btnEdit_clickHandler()
    }

    // caption, field, e-mail link
    readonly property var labels: [
        ["Naam", "full_name", false], ["Voornaam", "first_name", false], ["Tussenvoegsel", "last_name_prefix", false],
        ["Achternaam", "last_name", false], ["Voorletters", "initials", false], ["Gebruikersnaam", "user_name", false],
        ["E-mail", "email", true], ["Personeelsnummer", "nummer_medewerker", false], ["Rang", "brandweer_rang", false],
        ["Functies", "huidige_functies", false], ["Soort", "entiteit_type_name", false], ["Kazerne", "license_name", false],
        ["Geboortedatum", "birthday", false], ["Geboorteplaats", "city_of_birth_name", false],
        ["Telefoon", "telefoon", false], ["E-mail werk", "email", true]
    ]

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 2 * Theme.margin
        clip: true
        ColumnLayout {
            id: content
            x: Theme.margin; y: Theme.margin
            width: parent.width - 2 * Theme.margin
            spacing: Theme.margin
            ImageRoundedShadow {
                id: image
                objectName: "image"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 140
                Layout.preferredHeight: 140
                source: page.view.image
                Accessible.role: Accessible.Graphic
                Accessible.name: "Foto van " + page.view.displayName
                TapHandler { onTapped: page.view.image_clickHandler() }
            }
            ContainerRoundedBorderSkin {
                Layout.fillWidth: true
                Layout.preferredHeight: grid.implicitHeight + 2 * Theme.margin
                GridLayout {
                    id: grid
                    anchors { fill: parent; margins: Theme.margin - 3 }
                    columns: 2
                    columnSpacing: Theme.margin
                    rowSpacing: 6
                    Repeater {
                        model: page.labels
                        delegate: Label {
                            required property var modelData
                            required property int index
                            Layout.row: index
                            Layout.column: 0
                            text: modelData[0]
                            color: Theme.textSecondary
                            font.pixelSize: Theme.fontSmall
                        }
                    }
                    Repeater {
                        model: page.labels
                        delegate: Label {
                            id: value
                            required property var modelData
                            required property int index
                            objectName: modelData[2] ? "email" + index : "label" + index
                            Layout.row: index
                            Layout.column: 1
                            Layout.fillWidth: true
                            text: page.view.record && page.view.fieldText(modelData[1]) !== "" ? page.view.fieldText(modelData[1]) : "-"
                            wrapMode: Text.WordWrap
                            color: modelData[2] ? Theme.accent : Theme.text
                            font.underline: modelData[2]
                            font.pixelSize: Theme.fontNormal
                            Accessible.role: modelData[2] ? Accessible.Link : Accessible.StaticText
                            Accessible.name: modelData[0] + ": " + text
                            Accessible.onPressAction: if (modelData[2]) page.view.email_clickHandler()
                            TapHandler { enabled: value.modelData[2]; onTapped: page.view.email_clickHandler() }
                        }
                    }
                }
            }
        }
    }
}
