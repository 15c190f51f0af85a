import QtQuick
import QtQuick.Controls
import Kelvoran.Kit

// The user search on a screen of its own; the busy indicator follows the search.
ScreenFrame {
    id: page
    required property UsersSearch view
    heading: view.title
    onBackPressed: view.back()
    actions: BusyIndicator {
        objectName: "busy"
        width: 32; height: 32
        running: page.view.search.busy
        visible: running
        Accessible.name: "Bezig"
    }
    SearchUsersUi {
        anchors.fill: parent
        view: page.view.search
    }
}
