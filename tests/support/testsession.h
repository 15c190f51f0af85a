#pragma once

// The application's session globals back at their values before any login, between test cases
// and before a cold start. The ticket and the session ids go through the application's own reset,
// the one its logout uses; the holders of the user, account and licence, the launch address's
// login wishes and the push service's device state, which a logout keeps until the next login
// overwrites them, are reset here as well, so no test sees another's session.

#include <QString>

namespace testsupport {

void resetSession();

// Whether the application's own session reset has left nothing behind: both tickets null, the
// ids 0, the licence actions and the personal folder forgotten. Names what is left in *left.
bool sessionEnded(QString *left);

} // namespace testsupport
