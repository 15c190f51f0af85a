import QtQuick
import Kelvoran.Login

// The look of LoginStandaard: the child-screen frame; a pinch reveals or hides the login-as field.
LoginBaseViewUi {
    id: screen
    PinchHandler {
        target: null
        parent: screen
        onActiveChanged: if (!active) screen.view.pinch(activeScale)
    }
}
