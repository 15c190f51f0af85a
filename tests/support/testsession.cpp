/*
 * Puts the process-wide session values back to their state before a login, and reports what the
 * application's own reset has left behind. resetSession writes to several holders at once.
 * sessionEnded only reads, so it tells something about a logout only when no resetSession ran in
 * between.
 */
#include "testsession.h"

#include "controller.h"
#include "currentaccount.h"
#include "currentlicense.h"
#include "currentuser.h"
#include "korvaneservices.h"
#include "licenseparameters.h"
#include "notivoservice.h"

namespace testsupport {

void resetSession()
{
    KorvaneServices::resetSession();
    CurrentUser::reset();
    CurrentAccount::reset();
    CurrentLicense::reset();
    LicenseParameters::parameters = Value::null();
    Controller::INVOKE_LOGIN_SSO_URL = Value::null();
    Controller::INVOKE_LOGIN_VIEW = Value::null();
    NotivoService::resetForTests();
}

// Gathers one label per value that is still set; the result is true just when no label was added.
bool sessionEnded(QString *left)
{
    QStringList out;
    if (!KorvaneServices::TICKET.isNull())
        out << QStringLiteral("the services' ticket");
    if (!CurrentUser::ticket.isNull())
        out << QStringLiteral("the user's ticket");
    if (KorvaneServices::LICENSE_ID != 0)
        out << QStringLiteral("the licence id");
    if (KorvaneServices::USER_ID != 0)
        out << QStringLiteral("the user id");
    if (KorvaneServices::USER_PERSONAL_FOLDER_ID != 0)
        out << QStringLiteral("the personal folder");
    if (KorvaneServices::LICENSE_ACTIONS.length() != 0)
        out << QStringLiteral("the licence actions");
    // Written on success too, as an empty string, so a text from an earlier call does not linger.
    if (left)
        *left = out.join(QStringLiteral(", "));
    return out.isEmpty();
}

} // namespace testsupport
