/*
 * Holds the navigator, the back-end and the list of uncaught errors that a search test works with.
 * start() has to succeed before reset() is called, because reset() uses the back-end that start()
 * creates. reset() then clears what an earlier test left behind, and operations() and lastNotice()
 * give back plain strings that a test can compare.
 */
#pragma once

// A session against the local back-end for the user search tests: the services registry on
// the back-end, a ticket of the sample assessor in tenant 101, a view for the notices.

#include "controller.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "utils.h"

#include <QStandardPaths>
#include <QtTest>

#include <memory>

struct SearchSession
{
    Navigator navigator;
    std::unique_ptr<KelvoranBackend> backend;
    QStringList uncaught;

    bool start()
    {
        QStandardPaths::setTestModeEnabled(true);
        Navigator::setCurrent(&navigator);
        backend = std::make_unique<KelvoranBackend>();
        QString error;
        if (!backend->start(0, QString(), QString(), &error)) {
            qWarning() << error;
            return false;
        }
        return true;
    }
    void reset()
    {
        navigator.popAll();
        navigator.push(&View::staticMetaObject); // notices need a view to show on
        uncaught.clear();
        // The handler captures this session, so the session must outlive any code that can still
        // report an error through Guard.
        Guard::setUncaughtErrorHandler([this](const QString &e) { uncaught << e; });
        backend->clearScript();
        backend->clearCalls();
        KorvaneServices::APP_WEBSERVICE = QStringLiteral("Oefen");
        // Set before initServices(), since the endpoint passed there is built from it.
        KorvaneServices::GALDRUN_SERVER = backend->serviceBase().toString();
        KorvaneServices::initServices(
            List{Record{{"name", "Galdrun"},
                        {"endpoint", KorvaneServices::GALDRUN_SERVER + "galdrun/amf.php"}}});
        KorvaneServices::TICKET = backend->newTicket(1, 101);
        KorvaneServices::LICENSE_ID = 101;
    }
    QStringList operations() const
    {
        QStringList out;
        for (const auto &call : backend->calls())
            out << call.operation;
        return out;
    }
    int notices() const { return Utils::notifier()->notifications().length(); }
    QString lastNotice() const
    {
        const List n = Utils::notifier()->notifications();
        // Without this check an empty list would be read at index -1.
        if (!n.length())
            return QString();
        const Value last = n.at(n.length() - 1);
        return last["title"].toString() + " | " + last["message"].toString();
    }
};
