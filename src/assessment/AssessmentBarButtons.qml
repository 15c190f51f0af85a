import QtQuick
import Kelvoran.Assessment

// The action bar's buttons while assessing: cancel the practice moment (with a note) and
// finish it.
Row {
    id: buttons
    required property Kelvoran view

    HomeBarButton {
        objectName: "call_annuleren"
        height: buttons.height
        enabled: buttons.view.buttonsEnabled
        text: "Annuleren"
        name: "Oefenmoment annuleren"
        onClicked: buttons.view.openCancel(this)
    }
    HomeBarButton {
        objectName: "afronden"
        height: buttons.height
        enabled: buttons.view.buttonsEnabled
        text: "Afronden"
        name: "Oefenmoment afronden"
        font.bold: true
        onClicked: buttons.view.finish()
    }
}
