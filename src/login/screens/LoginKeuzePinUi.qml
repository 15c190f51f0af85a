import Kelvoran.Login

// The look of LoginKeuzePin: the child-screen frame with the screen's content.
LoginBaseViewUi { }
