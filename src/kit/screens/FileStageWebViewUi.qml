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
        width: Math.min(implicitWidth, parent.width - 2 * Theme.margin)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: page.view.message
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        color: Theme.textSecondary
        font.pixelSize: Theme.fontNormal
    }
}
