import QtQuick
import QtQuick.Controls

// The home view's wait while its data are brought up to date.
Column {
    id: busy
    objectName: "busy"
    spacing: HomeStyle.margin
    BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: busy.visible; Accessible.name: "Bezig met laden" }
    Label { text: "Gegevens worden bijgewerkt..."; font.pixelSize: HomeStyle.normal; color: HomeStyle.subText }
}
