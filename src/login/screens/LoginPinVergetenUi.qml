import Kelvoran.Login

// The look of LoginPinVergeten: the child-screen frame with the screen's content.
LoginBaseViewUi { }
