import Kelvoran.Login

// The look of LoginKeuze: the child-screen frame with the screen's content.
LoginBaseViewUi { }
