import Kelvoran.Login

// The look of LoginKeuzeEntiteit: the child-screen frame with the screen's content.
LoginBaseViewUi { }
