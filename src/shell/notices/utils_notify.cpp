#include "utils.h"

#include "notifier.h"
#include "runtime/navigator.h"

#include <QCoreApplication>

Notifier *Utils::notifier()
{
    // Lives for the whole run, as a child of the application object when there is one.
    static Notifier *panel = new Notifier(QCoreApplication::instance());
    return panel;
}

void Utils::notify(const Value &notice, bool show)
{
    Notifier *panel = notifier();
    Navigator *navigator = Navigator::current();
    panel->raise(navigator ? navigator->activeView() : nullptr, notice, show);
}
