#pragma once

// The assessment tests' session: the local back-end on loopback, the service registry pointed
// at it, and a login of the sample assessor through the back-end's own "loginAsUser" and
// "setActiveUser", whose answers fill the session fields the panels read.

#include "controller.h"
#include "currentlicense.h"
#include "currentuser.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

class HomeSession
{
public:
    std::unique_ptr<KelvoranBackend> backend = std::make_unique<KelvoranBackend>();

    // Starts the back-end and builds the registry; false with a reason on failure.
    bool start(QString *problem)
    {
        if (!backend->start(0, QString(), QString(), problem))
            return false;
        KorvaneServices::APP_WEBSERVICE = QStringLiteral("Oefen");
        const QString base = backend->serviceBase().toString();
        KorvaneServices::GALDRUN_SERVER = base;
        KorvaneServices::SERVER_URL = base;
        KorvaneServices::initServices(List{
            Record{{"name", "Galdrun"}, {"endpoint", base + "galdrun/amf.php"}},
            Record{{"name", "AuthenticatieService"}, {"endpoint", base + "authenticatie/amf.php"}},
            Record{{"name", "CompetentiesService"}, {"endpoint", base + "competenties/amf.php"}},
            Record{{"name", "OefenmomentenService"}, {"endpoint", base + "oefenmomenten/amf.php"}},
            Record{{"name", "MediaService"}, {"endpoint", base + "media/amf.php"}}});
        return true;
    }

    // Logs the sample assessor in and activates its entity; the answers fill the session.
    bool login(QString *problem)
    {
        Value result;
        bool done = false;
        KorvaneServices::callAuthenticatie(
            QStringLiteral("loginAsUser"),
            List{KelvoranBackend::sampleUserName(), KelvoranBackend::samplePassword(),
                 Value::null()},
            [&](const ResultEvent &e) {
                result = e.result;
                done = true;
            },
            [&](const FaultEvent &e) {
                *problem = e.fault.faultString;
                done = true;
            });
        if (!QTest::qWaitFor([&] { return done; }, 5000) || !result["ticket"].isString()) {
            if (problem->isEmpty())
                *problem = QStringLiteral("no ticket from loginAsUser");
            return false;
        }
        KorvaneServices::TICKET = result["ticket"];
        KorvaneServices::USER_ID = result["user_id"].toInt();
        KorvaneServices::LICENSE_ID = result["license_id"].toInt();
        CurrentUser::ticket = result["ticket"];
        CurrentLicense::id = result["license_id"].toInt();
        done = false;
        Value active;
        KorvaneServices::callAuthenticatie(
            QStringLiteral("setActiveUser"),
            List{result["ticket"], result["entiteit_type"].at(0)["id"]},
            [&](const ResultEvent &e) {
                active = e.result;
                done = true;
            },
            [&](const FaultEvent &e) {
                *problem = e.fault.faultString;
                done = true;
            });
        if (!QTest::qWaitFor([&] { return done; }, 5000) || !active["user"].isRecord()) {
            if (problem->isEmpty())
                *problem = QStringLiteral("no active user from setActiveUser");
            return false;
        }
        CurrentUser::setData(active);
        KorvaneServices::LICENSE_ID = active["license"]["id"].toInt();
        backend->clearCalls();
        return true;
    }

    // The calls the back-end received of one operation.
    QList<KelvoranBackend::Call> callsOf(const QString &operation) const
    {
        QList<KelvoranBackend::Call> out;
        for (const KelvoranBackend::Call &c : backend->calls())
            if (c.operation == operation)
                out << c;
        return out;
    }
};
