import Kelvoran.Login

// The look of LoginKeuzeLicentie: the child-screen frame with the screen's content.
LoginBaseViewUi { }
