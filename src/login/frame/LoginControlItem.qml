import QtQuick
import QtQuick.Layouts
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
    Layout.preferredHeight: control.includeInLayout && control.visible ? implicitHeight : 0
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
        RowLayout {
            spacing: Theme.spacing
            Repeater {
                model: host.control.fields
                delegate: LoginTextInput {
                    required property var modelData
                    field: modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    horizontalAlignment: TextInput.AlignHCenter
                    font.pixelSize: Theme.fontLarge
                }
            }
        }
    }

    Component {
        id: toggleKind
        RowLayout {
            spacing: Theme.spacing
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "switchLabel"
                    text: host.control.label
                    Layout.fillWidth: true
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
                    Layout.fillWidth: true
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
                objectName: "toggleSwitch"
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
                        RowLayout {
                            visible: host.control.rowKind !== "logo"
                            anchors.fill: parent
                            spacing: Theme.spacing
                            Image {
                                id: icon
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40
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
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    text: host.control.labelOf(row.index)
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.styleValue("list-title", "pixelSize", 16)
                                    font.bold: true
                                    color: Theme.styleValue("list-title", "color", Theme.text)
                                }
                                Text {
                                    text: host.control.messageOf(row.index)
                                    visible: text.length > 0
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.styleValue("list-sub-title", "pixelSize", 13)
                                    color: Theme.styleValue("list-sub-title", "color", Theme.textSecondary)
                                }
                            }
                            Image {
                                visible: host.control.decoration.toString() !== ""
                                source: host.control.decoration
                                Layout.preferredWidth: 24
                                Layout.preferredHeight: 24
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
        ColumnLayout {
            clip: true
            opacity: host.control.reveal
            spacing: Theme.spacing
            implicitHeight: childrenRect.height * host.control.reveal
            Repeater {
                model: host.control.controls
                // Loaded by address: a type cannot hold itself.
                delegate: Loader {
                    required property var modelData
                    Layout.fillWidth: true
                    Component.onCompleted: setSource("LoginControlItem.qml", { control: modelData })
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
