#pragma once

// What the tests of the home view and its panels set up alike: the session on the local
// back-end with the sample assessor logged in, a navigator of their own as the current one, and
// every uncaught error collected, so that a test fails on the errors of its own run.

#include "runtime/component.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "tst_home_session.h"

#include <QHash>
#include <QStandardPaths>
#include <QStringList>

class HomeFixture : public HomeSession
{
public:
    Navigator navigator;
    QStringList uncaught;

    ~HomeFixture() { Guard::setUncaughtErrorHandler({}); }

    // For initTestCase. `withView`: a bare view on the navigator, on which the default fault
    // notice shows, for tests that push no view of their own. False with a reason on failure.
    bool setUp(QString *problem, bool withView = true)
    {
        QStandardPaths::setTestModeEnabled(true);
        Navigator::setCurrent(&navigator);
        if (withView)
            navigator.push(&View::staticMetaObject);
        Guard::setUncaughtErrorHandler([this](const QString &e) { uncaught << e; });
        return start(problem) && login(problem);
    }
    // For init: no scripted answer, no call seen and no uncaught error yet.
    void reset()
    {
        backend->clearScript();
        backend->clearCalls();
        uncaught.clear();
    }
};

// Counts a component's named events by type.
struct Events
{
    QHash<QString, int> count;
    explicit Events(Component *c)
    {
        QObject::connect(c, &Component::namedEvent, c,
                         [this](const QString &type, const Value &, const QString &, Component *) {
                             ++count[type];
                         });
    }
};
