import QtQuick
import Kelvoran.Login

// The look of LoginStandaard: the child-screen frame; a pinch reveals or hides the login-as field
// by its vertical scale.
LoginBaseViewUi {
    id: screen
    VerticalPinch {
        target: screen
        onFinished: (scaleY) => screen.view.pinch(scaleY)
    }
}
