import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// The login view's back button, shown while an organisation's sign-on page is open.
KitButton {
    id: backButton
    required property LoginView view
    objectName: "backButton"
    text: "‹ Terug"
    topInset: 5
    bottomInset: 5
    padding: Theme.spacing
    font.pixelSize: Theme.styleValue("navBackButton", "pixelSize", Theme.fontSmall)
    font.bold: Theme.styleValue("navBackButton", "bold", true)
    textColor: Theme.styleValue("navBackButton", "color", Theme.textOnAccent)
    color: Theme.styleValue("navBackButton", "background", Theme.headerTop)
    downColor: Qt.darker(color, 1.3)
    borderColor: Qt.lighter(Theme.headerTop, 1.8)
    Accessible.name: "Terug naar de organisaties"
    onClicked: backButton.view.backClicked()
}
