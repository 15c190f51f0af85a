import Kelvoran.Login

// The look of LoginInstellenPin: the child-screen frame with the screen's content.
LoginBaseViewUi { }
