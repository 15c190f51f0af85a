/*
 * Reads the account name and the licence's group name from shared state on every call, with empty
 * text for a missing value, and handles the logout by replacing the whole view stack.
 */
#include "afterloginview.h"

#include "controller.h"
#include "currentaccount.h"
#include "korvaneservices.h"
#include "utils.h"

#include "runtime/guard.h"

AfterLoginView::AfterLoginView(QObject *parent) : View(parent)
{
    setTitle(QStringLiteral("Kelvoran"));
}

QString AfterLoginView::entityName() const
{
    const Value name = CurrentAccount::active_user["name"];
    return name.isNullish() ? QString() : name.toString();
}

QString AfterLoginView::licenseName() const
{
    const Value license = Utils::findValue(KorvaneServices::USER_LICENSES, QStringLiteral("id"),
                                           KorvaneServices::LICENSE_ID);
    return license["group_name"].isNullish() ? QString() : license["group_name"].toString();
}

void AfterLoginView::logout()
{
    Guard::run([] {
        // Popping comes first: in the other order the new login view would be popped too.
        Controller::popAll();
        Controller::pushView(Controller::loginView, Record());
    });
}
