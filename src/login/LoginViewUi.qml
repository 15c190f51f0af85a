import QtQuick
import QtQuick.Controls
import Kelvoran.Login

Page {
    id: page
    required property LoginView view
    title: view.title

    BusyIndicator {
        objectName: "busy"
        anchors.centerIn: parent
        running: page.view.busy
        visible: running
    }
    Label {
        objectName: "screen"
        anchors.centerIn: parent
        visible: !page.view.busy
        text: page.view.screen
    }
    Label {
        objectName: "app_version"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 12
        color: "#777777"
        text: page.view.versionText
    }
}
