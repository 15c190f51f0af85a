import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// The login view: an action bar (exit and back at the left, the busy indicator at the right),
// the stack of child screens, the information group shown while busy, and the version label.
// Drawn with the kit's own controls, so its first frame loads no control library.
Rectangle {
    id: page
    required property LoginView view
    readonly property string title: view.title
    // The notice panel slides down from under the action bar, which stays within reach.
    readonly property real noticeTop: actionBar.height
    color: Theme.window

    Rectangle {
        id: actionBar
        objectName: "actionBar"
        // The touch target high: the sign-on web view is drawn over the stage from 80 px down,
        // just below this bar and the window's title bar.
        width: parent.width
        height: Theme.touchTarget
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.headerTop }
            GradientStop { position: 1; color: Theme.headerBottom }
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing
            height: parent.height
            spacing: Theme.spacing

            KitButton {
                id: exitButton
                objectName: "exitButton"
                text: "Afsluiten"
                visible: page.view.exitButtonShown
                height: parent.height
                topInset: 5
                bottomInset: 5
                padding: Theme.spacing
                font.pixelSize: Theme.fontSmall
                font.bold: true
                textColor: Theme.textOnAccent
                color: Qt.lighter(Theme.headerTop, 1.35)
                downColor: Qt.darker(Theme.headerBottom, 1.3)
                borderColor: Qt.lighter(Theme.headerTop, 1.8)
                Accessible.name: "Applicatie afsluiten"
                onClicked: page.view.exitClicked()
            }

            // Made only while shown: its own text size is used nowhere else at the start.
            Loader {
                active: page.view.backButtonShown
                visible: active
                height: parent.height
                Component.onCompleted: setSource("qrc:/Kelvoran/Login/LoginBackButton.qml", { view: page.view })
            }
        }

        KitBusyIndicator {
            objectName: "busy"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            color: Theme.textOnAccent
            running: page.view.busy
            Accessible.name: "Bezig met aanmelden"
        }
    }

    Loader {
        id: stackLook
        objectName: "sv"
        anchors.top: actionBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: versionLabel.top
        visible: !page.view.busy
        // Made the first time the view is not busy: while it waits for the server's answer at
        // the start, the first frame shows only the information group.
        function load() {
            if (source == "" && !page.view.busy)
                setSource(page.view.sv.uiUrlOf(page.view.sv), { view: page.view.sv })
        }
        Component.onCompleted: load()
        Connections {
            target: page.view
            enabled: stackLook.source == ""
            function onBusyChanged() { stackLook.load() }
        }
    }

    // Made only while busy: the first frame of the view does not show it.
    Loader {
        active: page.view.busy
        anchors.centerIn: stackLook
        width: Math.min(page.width - 2 * Theme.margin, 420)
        sourceComponent: Column {
            objectName: "grp_info"
            spacing: Theme.margin

            KitBusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                // The group exists only while the view is busy.
                running: true
                color: Theme.textSecondary
                Accessible.ignored: true
            }
            Text {
                objectName: "lbl_info"
                text: "Een ogenblik geduld a.u.b..."
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Theme.textSecondary
                font.pixelSize: Theme.fontNormal
                font.family: Theme.fontFamily
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Text {
        id: versionLabel
        objectName: "app_version"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        bottomPadding: Theme.spacing
        topPadding: Theme.spacing / 2
        color: Theme.textSecondary
        font.pixelSize: Theme.fontSmall
        font.family: Theme.fontFamily
        text: page.view.versionText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
