import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// The frame of every login child screen: the chosen server's logo in a padded container, the
// info text and the content area the screen's builders fill. A screen's own look is this frame,
// with `extra` for what it draws beside the content.
Rectangle {
    id: page
    required property LoginBaseView view
    default property alias extra: extraArea.data
    readonly property string title: view.title
    color: Theme.window

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            y: Theme.margin
            width: Math.min(flick.width - 2 * Theme.margin, 560)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing * 1.5

            // The logo in its rounded box; a tap on it goes to the view, which decides. Armed,
            // it is the button that leads to the server choice; otherwise only a picture. A
            // server without a logo of its own (or whose logo cannot be had) has its name
            // written in its place.
            KitButton {
                id: logoContainer
                objectName: "logo_container"
                visible: page.view.logo_container.visible
                width: parent.width
                implicitHeight: 56 + 2 * Theme.margin
                color: Theme.surface
                downColor: page.view.logoClickEnabled ? Theme.lightGray : Theme.surface
                borderColor: Theme.border
                activeFocusOnTab: page.view.logoClickEnabled
                Accessible.role: Accessible.Button
                Accessible.name: "Dienst kiezen"
                Accessible.description: page.view.logoName
                Accessible.ignored: !page.view.logoClickEnabled
                onClicked: page.view.logoTapped()

                Item {
                    objectName: "logoFace"
                    anchors.centerIn: parent
                    width: Math.min(202, parent.width - 2 * Theme.margin)
                    height: 56
                    Accessible.role: Accessible.Graphic
                    Accessible.name: page.view.logoName
                    Accessible.ignored: page.view.logoClickEnabled

                    Image {
                        id: logoImage
                        objectName: "logo"
                        source: page.view.logo
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        sourceSize.height: 112
                        // Its own state, not the screen's: `visible` also turns false while
                        // the screen is hidden.
                        readonly property bool shown: page.view.serverLogo && status !== Image.Error
                        visible: shown
                    }
                    // The name is made only when it takes the logo's place.
                    Loader {
                        anchors.fill: parent
                        active: !logoImage.shown
                        Component.onCompleted: setSource("qrc:/Kelvoran/Login/LoginLogoName.qml", { view: page.view })
                    }
                }
            }

            Text {
                objectName: "lbl_info"
                text: page.view.lbl_info.text
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.WordWrap
                color: Theme.textSecondary
                font.pixelSize: Theme.fontNormal
                font.family: Theme.fontFamily
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Column {
                objectName: "content"
                width: parent.width
                spacing: Theme.spacing
                Repeater {
                    model: page.view.content
                    delegate: LoginControlItem {
                        required property LoginControl modelData
                        control: modelData
                        width: parent ? parent.width : 0
                    }
                }
            }

            Item {
                id: extraArea
                width: parent.width
                implicitHeight: childrenRect.height
            }
        }
    }
}
