import Kelvoran.Login

// The look of LoginKeuzeServer: the child-screen frame with the screen's content.
LoginBaseViewUi { }
