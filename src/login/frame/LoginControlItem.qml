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
        ContainerRoundedBorderSkin {
            backgroundColor: Theme.surface
            padding: 1
            implicitHeight: Math.min(Math.max(host.control.rowCount, 1), 5) * rowHeight + 2
            readonly property int rowHeight: host.control.rowKind === "logo" ? 60 : Theme.rowHeight
            ListView {
                id: list
                objectName: "list"
                width: parent ? parent.width : 0
                height: Math.min(Math.max(host.control.rowCount, 1), 5) * parent.parent.rowHeight
                clip: true
                interactive: contentHeight > height
                model: host.control.model
                enabled: host.control.enabled
                Accessible.role: Accessible.List
                Accessible.name: "Keuzelijst"
                delegate: KitButton {
                    id: row
                    required property int index
                    width: list.width
                    height: list.parent.parent.rowHeight
                    flat: true
                    Accessible.role: Accessible.ListItem
                    Accessible.name: host.control.rowKind === "logo" ? host.control.nameOf(index)
                                                                     : host.control.labelOf(index)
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
                        Image {
                            visible: host.control.rowKind === "logo"
                            anchors.centerIn: parent
                            width: 202
                            height: 40
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            source: status === Image.Error || host.control.pictureOf(row.index) === ""
                                    ? host.control.placeholder : host.control.pictureOf(row.index)
                            Image {
                                anchors.fill: parent
                                fillMode: Image.PreserveAspectFit
                                source: host.control.placeholder
                                visible: parent.status !== Image.Ready
                            }
                        }
                        // The picture at the left, the titles beside it, the decoration at the right.
                        Item {
                            visible: host.control.rowKind !== "logo"
                            anchors.fill: parent
                            Image {
                                id: icon
                                anchors.verticalCenter: parent.verticalCenter
                                width: 40
                                height: 40
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                source: host.control.pictureOf(row.index)
                                // The faded logo while the picture loads, or when it cannot.
                                Image {
                                    anchors.fill: parent
                                    fillMode: Image.PreserveAspectFit
                                    source: host.control.placeholder
                                    visible: icon.status !== Image.Ready
                                }
                            }
                            Column {
                                anchors.left: icon.right
                                anchors.leftMargin: Theme.spacing
                                anchors.right: decoration.visible ? decoration.left : parent.right
                                anchors.rightMargin: decoration.visible ? Theme.spacing : 0
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Text {
                                    text: host.control.labelOf(row.index)
                                    width: parent.width
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.styleValue("list-title", "pixelSize", 16)
                                    font.bold: true
                                    color: Theme.styleValue("list-title", "color", Theme.text)
                                }
                                Text {
                                    text: host.control.messageOf(row.index)
                                    visible: text.length > 0
                                    width: parent.width
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.styleValue("list-sub-title", "pixelSize", 13)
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
