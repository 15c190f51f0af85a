import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// One control of a child screen's content area, drawn by its kind. Taps, keys and focus go to
// the control, which decides; the look only shows its state.
Loader {
    id: host
    required property var control
    // A collapsed group takes no room, not even the spacing around it.
    visible: control.visible && (control.kind !== "group" || control.reveal > 0)
    enabled: control.enabled
    objectName: control.objectName
    height: control.includeInLayout && control.visible ? implicitHeight : 0
    sourceComponent: {
        switch (control.kind) {
        case "label": return labelKind
        case "button": return buttonKind
        case "field": return fieldKind
        case "pin": return pinKind
        case "toggle": return toggleKind
        case "list": return listKind
        case "group": return groupKind
        default: return slotKind
        }
    }

    Component {
        id: labelKind
        Text {
            text: host.control.text
            wrapMode: Text.WordWrap
            topPadding: Theme.spacing
            bottomPadding: Theme.spacing
            color: Theme.text
            font.pixelSize: Theme.fontNormal
            font.family: Theme.fontFamily
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Component {
        id: buttonKind
        KitButton {
            text: host.control.text
            enabled: host.control.enabled
            implicitHeight: Theme.touchTarget + 4
            font.pixelSize: Theme.fontNormal
            font.bold: host.control.primary
            textColor: host.control.primary ? Theme.textOnAccent : Theme.accentDark
            color: host.control.primary ? Theme.accent
                                        : Theme.styleValue(host.control.styleName, "background", Theme.lightGray)
            downColor: host.control.primary ? Theme.accentDark : Theme.borderLight
            borderColor: host.control.primary ? Theme.accentDark : Theme.border
            onClicked: host.control.click()
        }
    }

    Component {
        id: fieldKind
        LoginTextInput { field: host.control }
    }

    Component {
        id: pinKind
        // The fields share the row's width equally.
        Row {
            id: pinRow
            spacing: Theme.spacing
            Repeater {
                id: pinFields
                model: host.control.fields
                delegate: LoginTextInput {
                    required property var modelData
                    field: modelData
                    width: (pinRow.width - (pinFields.count - 1) * pinRow.spacing) / Math.max(1, pinFields.count)
                    horizontalAlignment: TextInput.AlignHCenter
                    font.pixelSize: Theme.fontLarge
                }
            }
        }
    }

    Component {
        id: toggleKind
        // The label and its text at the left, the switch at the right, both centred in the row.
        Item {
            implicitHeight: Math.max(texts.implicitHeight, toggleSwitch.implicitHeight)
            Column {
                id: texts
                width: parent.width - toggleSwitch.width - Theme.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "switchLabel"
                    text: host.control.label
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.text
                    font.pixelSize: Theme.fontNormal
                    font.family: Theme.fontFamily
                    Accessible.ignored: true
                    TapHandler { onTapped: host.control.tapLabel() }
                }
                Text {
                    objectName: "toggleText"
                    text: host.control.text
                    visible: text.length > 0
                    width: parent.width
                    wrapMode: Text.WordWrap
                    color: Theme.textSecondary
                    font.pixelSize: Theme.fontSmall
                    font.family: Theme.fontFamily
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    TapHandler { onTapped: host.control.tapLabel() }
                }
            }
            ToggleSwitchSkin {
                id: toggleSwitch
                objectName: "toggleSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: ""
                checkable: false
                checked: host.control.selected
                enabled: host.control.enabled
                selectedLabel: "Aan"
                unselectedLabel: "Uit"
                Accessible.name: host.control.label
                onClicked: host.control.toggle()
            }
        }
    }

    Component {
        id: listKind
        // As high as its rows, up to five of the usual height (more scroll). A row that is
        // picked is reported selected; a list that no longer answers is drawn faded.
        ContainerRoundedBorderSkin {
            id: box
            backgroundColor: Theme.surface
            padding: 1
            readonly property int rowHeight: host.control.rowKind === "logo" ? 60 : Theme.rowHeight
            implicitHeight: list.height + 2
            ListView {
                id: list
                objectName: "list"
                width: parent ? parent.width : 0
                height: Math.max(box.rowHeight, Math.min(contentHeight, 5 * box.rowHeight))
                clip: true
                interactive: contentHeight > height
                model: host.control.model
                enabled: host.control.enabled
                Accessible.role: Accessible.List
                Accessible.name: "Keuzelijst"
                delegate: KitButton {
                    id: row
                    required property int index
                    readonly property bool logoRow: host.control.rowKind === "logo"
                    width: list.width
                    // A row's texts take up to two lines each, and the row grows to hold them.
                    height: logoRow ? box.rowHeight
                                    : Math.max(box.rowHeight, titles.implicitHeight + 2 * Theme.spacing)
                    flat: true
                    Accessible.role: Accessible.ListItem
                    // What the row shows: the server's name (drawn, or written in its logo), or
                    // the row's title and, read after it, its description.
                    Accessible.name: logoRow ? host.control.nameOf(index) : host.control.spokenLabelOf(index)
                    Accessible.description: logoRow ? "" : host.control.spokenMessageOf(index)
                    Accessible.selectable: true
                    Accessible.selected: host.control.selectedIndex === index
                    onClicked: host.control.tap(index)
                    Rectangle {
                        anchors.fill: parent
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.rowTop }
                            GradientStop { position: Theme.rowGradientMiddle; color: Theme.rowTop }
                            GradientStop { position: 1; color: row.down ? Theme.rowBottomActive : Theme.rowBottom }
                        }
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.rowRule }
                    }
                    Item {
                        anchors.fill: parent
                        anchors.leftMargin: Theme.margin
                        anchors.rightMargin: Theme.margin
                        anchors.topMargin: Theme.spacing
                        anchors.bottomMargin: Theme.spacing
                        // The server's logo; its name in its place when it has none, or when
                        // the picture cannot be had.
                        Item {
                            visible: row.logoRow
                            anchors.centerIn: parent
                            width: Math.min(202, parent.width)
                            height: 40
                            Image {
                                id: logo
                                objectName: "serverLogo"
                                anchors.fill: parent
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                source: row.logoRow ? host.control.pictureOf(row.index) : ""
                                visible: status === Image.Ready
                            }
                            // The faded logo while the picture loads.
                            Image {
                                anchors.fill: parent
                                fillMode: Image.PreserveAspectFit
                                source: host.control.placeholder
                                visible: logo.status === Image.Loading
                            }
                            Text {
                                objectName: "serverName"
                                anchors.fill: parent
                                visible: logo.status === Image.Error || logo.status === Image.Null
                                text: row.logoRow ? host.control.nameOf(row.index) : ""
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                fontSizeMode: Text.VerticalFit
                                minimumPixelSize: 11
                                font.pixelSize: Theme.styleValue("list-title", "pixelSize", 16)
                                font.bold: true
                                font.family: Theme.fontFamily
                                color: Theme.styleValue("list-title", "color", Theme.text)
                            }
                        }
                        // The picture at the left, the titles beside it, the decoration at the right.
                        Item {
                            visible: !row.logoRow
                            anchors.fill: parent
                            Image {
                                id: icon
                                anchors.verticalCenter: parent.verticalCenter
                                width: 40
                                height: 40
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                source: row.logoRow ? "" : host.control.pictureOf(row.index)
                                // The faded logo while the picture loads, or when it cannot.
                                Image {
                                    anchors.fill: parent
                                    fillMode: Image.PreserveAspectFit
                                    source: host.control.placeholder
                                    visible: icon.status !== Image.Ready
                                }
                            }
                            Column {
                                id: titles
                                anchors.left: icon.right
                                anchors.leftMargin: Theme.spacing
                                anchors.right: decoration.visible ? decoration.left : parent.right
                                anchors.rightMargin: decoration.visible ? Theme.spacing : 0
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Text {
                                    objectName: "rowTitle"
                                    text: host.control.labelOf(row.index)
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.styleValue("list-title", "pixelSize", 16)
                                    font.bold: true
                                    font.family: Theme.fontFamily
                                    color: Theme.styleValue("list-title", "color", Theme.text)
                                }
                                Text {
                                    objectName: "rowMessage"
                                    text: host.control.messageOf(row.index)
                                    visible: text.length > 0
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.styleValue("list-sub-title", "pixelSize", 13)
                                    font.family: Theme.fontFamily
                                    color: Theme.styleValue("list-sub-title", "color", Theme.textSecondary)
                                }
                            }
                            Image {
                                id: decoration
                                visible: host.control.decoration.toString() !== ""
                                source: host.control.decoration
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: 24
                                height: 24
                                fillMode: Image.PreserveAspectFit
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: groupKind
        // Opens by its reveal (0 closed, 1 open): as high as that share of its controls.
        Item {
            clip: true
            opacity: host.control.reveal
            implicitHeight: groupColumn.implicitHeight * host.control.reveal
            Column {
                id: groupColumn
                width: parent.width
                spacing: Theme.spacing
                Repeater {
                    model: host.control.controls
                    // Loaded by address: a type cannot hold itself.
                    delegate: Loader {
                        required property var modelData
                        width: parent ? parent.width : 0
                        Component.onCompleted: setSource("LoginControlItem.qml", { control: modelData })
                    }
                }
            }
        }
    }

    Component {
        id: slotKind
        Item {
            implicitHeight: host.control.includeInLayout ? host.control.minimumHeight : 0
        }
    }
}
