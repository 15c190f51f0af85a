import Kelvoran.Login

// The look of LoginWachtwoordAanvraag: the child-screen frame with the screen's content.
LoginBaseViewUi { }
