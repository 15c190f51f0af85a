// Competence profiles, profile moments, assignments, participants and the evaluator role.

#include "operations.h"

#include <QCryptographicHash>

namespace backendops {
namespace {

Value getEntityObjectRoles(B &b, const List &args)
{
    // Sent without ticket check by the application; answer the evaluator role.
    Q_UNUSED(b);
    Q_UNUSED(args);
    return List{Record{{"id", 54}, {"name", "Competentieprofiel evaluator"}}};
}

Value profielen(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    return listOf(b.query(QStringLiteral("SELECT id, naam, omschrijving FROM profielen WHERE license_id = ? ORDER BY id"), {s.licenseId}));
}

Value profielMomenten(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Record r = argumentRecord(args);
    if (r.has("profiel_id"))
        return listOf(b.query(QStringLiteral("SELECT id, profiel_id, naam, datum, locatie FROM profiel_momenten WHERE profiel_id = ? ORDER BY datum"), {r.value("profiel_id").toInt()}));
    return listOf(b.query(QStringLiteral("SELECT m.id, m.profiel_id, m.naam, m.datum, m.locatie FROM profiel_momenten m "
                                         "JOIN profielen p ON p.id = m.profiel_id WHERE p.license_id = ? ORDER BY m.datum"), {s.licenseId}));
}

Value profielOpdrachten(B &b, const List &args)
{
    b.requireTicket(args);
    const Record r = argumentRecord(args);
    return listOf(b.query(QStringLiteral("SELECT id, profiel_id, naam, omschrijving, beoordeling_op, volgorde FROM opdrachten WHERE profiel_id = ? ORDER BY volgorde"),
                          {r.value("profiel_id").toInt()}));
}

Value profielDeelnemers(B &b, const List &args)
{
    b.requireTicket(args);
    const Record r = argumentRecord(args);
    return listOf(b.query(QStringLiteral("SELECT t.id, t.personeelsnummer, t.voornaam, t.tussenvoegsel, t.achternaam, t.initialen FROM trainees t "
                                         "JOIN profiel_deelnemers d ON d.trainee_id = t.id WHERE d.profiel_id = ? ORDER BY t.achternaam, t.voornaam"),
                          {r.value("profiel_id").toInt()}));
}

} // namespace

void addCompetentieOperations(Table &t)
{
    t["Galdrun"].insert("getEntityObjectRoles", getEntityObjectRoles);
    t["CompetentiesService"].insert(QHash<QString, H>{
        {"getCompetentieProfielDeelnemerTrevikInfo", profielen},
        {"getCompetentieProfielMomenten", profielMomenten},
        {"getCompetentieProfielOpdrachten", profielOpdrachten},
        {"getCompetentieProfielDeelnemers", profielDeelnemers},
    });
}

} // namespace backendops
