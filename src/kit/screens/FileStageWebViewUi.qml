import QtQuick
import QtQuick.Controls
import Kelvoran.Kit

// The document screen: the title bar; the native web view stands over the rest of the stage.
ScreenFrame {
    id: page
    required property FileStageWebView view
    heading: "Document"
    onBackPressed: view.back()
    Label {
        anchors.centerIn: parent
        text: "Het document wordt geladen..."
        color: Theme.textSecondary
        font.pixelSize: Theme.fontNormal
    }
}
