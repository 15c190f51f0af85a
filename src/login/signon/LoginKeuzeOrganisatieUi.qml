import Kelvoran.Login

// The look of LoginKeuzeOrganisatie: the child-screen frame with the organisation list; the
// sign-on page itself is drawn by the native web view over the screen.
LoginBaseViewUi { }
