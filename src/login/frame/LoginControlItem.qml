import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit
import Kelvoran.Login

// One control of a child screen's content area, drawn by its kind. Taps, keys and focus go to
// the control, which decides; the look only shows its state.
Loader {
    id: item
    required property var control
    visible: control.visible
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
        Label {
            text: item.control.text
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
        Button {
            id: button
            text: item.control.text
            enabled: item.control.enabled
            implicitHeight: Theme.touchTarget + 4
            font.pixelSize: Theme.fontNormal
            font.bold: item.control.primary
            font.family: Theme.fontFamily
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: item.control.click()
            onClicked: item.control.click()
            contentItem: Text {
                text: button.text
                font: button.font
                color: item.control.primary ? Theme.textOnAccent
                                            : Theme.styleValue(item.control.styleName, "color", Theme.textSecondary)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Rectangle {
                radius: Theme.radius
                opacity: button.enabled ? 1 : 0.45
                color: item.control.primary ? (button.down ? Theme.accentDark : Theme.accent)
                                            : (button.down ? Theme.borderLight
                                                           : Theme.styleValue(item.control.styleName, "background", Theme.lightGray))
                border.color: item.control.primary ? Theme.accentDark : Theme.border
            }
        }
    }

    Component {
        id: fieldKind
        LoginTextInput { field: item.control }
    }

    Component {
        id: pinKind
        RowLayout {
            spacing: Theme.spacing
            Repeater {
                model: item.control.fields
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
            Label {
                objectName: "toggleText"
                text: item.control.text
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: Theme.text
                font.pixelSize: Theme.fontNormal
                font.family: Theme.fontFamily
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                TapHandler { onTapped: item.control.tapLabel() }
            }
            ToggleSwitchSkin {
                objectName: "toggleSwitch"
                text: ""
                checkable: false
                checked: item.control.selected
                enabled: item.control.enabled
                selectedLabel: "AAN"
                unselectedLabel: "UIT"
                Accessible.name: item.control.label
                Accessible.onPressAction: item.control.toggle()
                Accessible.onToggleAction: item.control.toggle()
                onClicked: item.control.toggle()
            }
        }
    }

    Component {
        id: listKind
        ContainerRoundedBorderSkin {
            backgroundColor: Theme.surface
            padding: 1
            implicitHeight: Math.min(Math.max(item.control.rowCount, 1), 5) * rowHeight + 2
            readonly property int rowHeight: item.control.rowKind === "logo" ? 60 : Theme.rowHeight
            ListView {
                id: list
                objectName: "list"
                width: parent ? parent.width : 0
                height: Math.min(Math.max(item.control.rowCount, 1), 5) * parent.parent.rowHeight
                clip: true
                interactive: contentHeight > height
                model: item.control.model
                enabled: item.control.enabled
                Accessible.role: Accessible.List
                Accessible.name: "Keuzelijst"
                delegate: ItemDelegate {
                    id: row
                    required property int index
                    width: list.width
                    height: list.parent.parent.rowHeight
                    Accessible.role: Accessible.ListItem
                    Accessible.name: item.control.rowKind === "logo" ? item.control.nameOf(index)
                                                                     : item.control.labelOf(index)
                    Accessible.onPressAction: item.control.tap(index)
                    onClicked: item.control.tap(index)
                    background: Rectangle {
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.rowTop }
                            GradientStop { position: Theme.rowGradientMiddle; color: Theme.rowTop }
                            GradientStop { position: 1; color: row.down ? Theme.rowBottomActive : Theme.rowBottom }
                        }
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.rowRule }
                    }
                    contentItem: Item {
                        Image {
                            visible: item.control.rowKind === "logo"
                            anchors.centerIn: parent
                            width: 202
                            height: 40
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            source: status === Image.Error || item.control.pictureOf(row.index) === ""
                                    ? item.control.placeholder : item.control.pictureOf(row.index)
                            Image {
                                anchors.fill: parent
                                fillMode: Image.PreserveAspectFit
                                source: item.control.placeholder
                                visible: parent.status !== Image.Ready
                            }
                        }
                        RowLayout {
                            visible: item.control.rowKind !== "logo"
                            anchors.fill: parent
                            spacing: Theme.spacing
                            Image {
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40
                                fillMode: Image.PreserveAspectFit
                                asynchronous: true
                                source: item.control.pictureOf(row.index) !== "" ? item.control.pictureOf(row.index)
                                                                                : item.control.placeholder
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    text: item.control.labelOf(row.index)
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.styleValue("list-title", "pixelSize", 16)
                                    font.bold: true
                                    color: Theme.styleValue("list-title", "color", Theme.text)
                                }
                                Label {
                                    text: item.control.messageOf(row.index)
                                    visible: text.length > 0
                                    Layout.fillWidth: true
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.styleValue("list-sub-title", "pixelSize", 13)
                                    color: Theme.styleValue("list-sub-title", "color", Theme.textSecondary)
                                }
                            }
                            Image {
                                visible: item.control.decoration.toString() !== ""
                                source: item.control.decoration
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
            opacity: item.control.reveal
            spacing: Theme.spacing
            implicitHeight: childrenRect.height * item.control.reveal
            Repeater {
                model: item.control.controls
                delegate: LoginControlItem {
                    required property var modelData
                    control: modelData
                    Layout.fillWidth: true
                }
            }
        }
    }

    Component {
        id: slotKind
        Item {
            implicitHeight: item.control.includeInLayout ? item.control.minimumHeight : 0
        }
    }
}
