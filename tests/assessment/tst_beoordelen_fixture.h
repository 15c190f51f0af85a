#pragma once

// The assessment panel against the local back-end: a back-end with its sample data, the service
// registry pointed at it, a session filled from a real login of the sample assessor, and sample
// trainees and assignments to hand the panel.

#include "beoordelen.h"
#include "currentlicense.h"
#include "currentuser.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "licenseparameters.h"
#include "runtime/guard.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

class AssessFixture
{
public:
    std::unique_ptr<KelvoranBackend> backend;
    QStringList uncaught;
    List services; // the registry start() set up

    bool start()
    {
        Guard::setUncaughtErrorHandler([this](const QString &e) { uncaught << e; });
        backend = std::make_unique<KelvoranBackend>();
        QString error;
        if (!backend->start(0, QString(), QString(), &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        const QString base = backend->serviceBase().toString();
        KorvaneServices::APP_WEBSERVICE = QStringLiteral("Oefen");
        KorvaneServices::GALDRUN_SERVER = base;
        services = List();
        for (const auto &[name, endpoint] :
             QList<std::pair<QString, QString>>{{"Galdrun", "galdrun/"},
                                                {"AuthenticatieService", "authenticatie/"},
                                                {"OefenmomentenService", "oefenmomenten/"},
                                                {"MediaService", "media/"}})
            services.append(Record{{"name", name}, {"endpoint", base + endpoint + "amf.php"}});
        KorvaneServices::initServices(services);
        return login();
    }

    // The sample assessor's login, and the session filled from its answer.
    bool login()
    {
        Value answer;
        KorvaneServices::callAuthenticatie(QStringLiteral("loginAsUser"),
                                           List{KelvoranBackend::sampleUserName(),
                                                KelvoranBackend::samplePassword(), Value::null()},
                                           [&answer](const ResultEvent &e) { answer = e.result; },
                                           {});
        QElapsedTimer t;
        t.start();
        while (answer.isUndefined() && t.elapsed() < 5000)
            QTest::qWait(10);
        if (!answer["ticket"].isString())
            return false;
        KorvaneServices::TICKET = answer["ticket"];
        KorvaneServices::USER_ID = answer["user_id"].toInt();
        KorvaneServices::LICENSE_ID = answer["license_id"].toInt();
        CurrentUser::setData(answer["active_user"]);
        CurrentUser::ticket = answer["ticket"];
        CurrentLicense::id = answer["license_id"].toInt();
        return true;
    }

    // Trainees of the road from a profile: participant rows as the trainee picker gives them.
    static List trainees(int count)
    {
        static const QStringList names{"Jansen,,Jan,J.", "Vries,de,Anna,A.", "Bakker,,Pieter,P.H.",
                                       "Visser,,Sanne,S.", "Smit,,Tom,T."};
        List out = List::observable();
        for (int i = 0; i < count; ++i) {
            Record r = Record::observable();
            r.set("user_id", 1001 + i);
            r.set("entity_id", 5001 + i);
            r.set("name", names.at(i % names.size()));
            r.set("license_id", 101);
            r.set("nummer_medewerker", QStringLiteral("BW%1").arg(20311 + i));
            out.append(r);
        }
        return out;
    }

    // An assignment of profile 201; `op` is what it is assessed on (1 practised, 2 achieved).
    static Record opdracht(int id, int op)
    {
        Record r = Record::observable();
        r.set("id", id);
        r.set("name", "Binnenbrandbestrijding (Manschap A)");
        r.set("code", QStringLiteral("OK-%1").arg(id));
        r.set("kaart_id", 9000 + id);
        r.set("beoordeling_op", op);
        r.set("functie_id", 7);
        r.set("profiel_id", 201);
        r.set("profiel_name", "Manschap A");
        return r;
    }

    // Hands the panel its trainees and assignment and waits for the media answer.
    static bool enter(Beoordelen &panel, const List &trainees, const Record &opdracht)
    {
        panel.setUserData(trainees);
        panel.setOpdrachtData(opdracht);
        QElapsedTimer t;
        t.start();
        while ((panel.state() == Beoordelen::STATE_SAVING || panel.commitPending())
               && t.elapsed() < 5000)
            QTest::qWait(5);
        return panel.state() != Beoordelen::STATE_SAVING;
    }

    int count(const QString &sql, const QVariantList &params = {}) const
    {
        return backend->query(sql, params).size();
    }

    int calls(const QString &operation) const
    {
        int n = 0;
        for (const auto &c : backend->calls())
            n += c.operation == operation;
        return n;
    }
};
