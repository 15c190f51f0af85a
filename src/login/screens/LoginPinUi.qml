import Kelvoran.Login

// The look of LoginPin: the child-screen frame with the screen's content.
LoginBaseViewUi { }
