// The user search and user information.

#include "operations.h"

#include <QCryptographicHash>

namespace backendops {
namespace {

// People search: the typed text is the second argument (or the `search` field of a record).
Value getUsers(B &b, const List &args)
{
    b.requireTicket(args);
    const Value a = args.at(1);
    const QString text = (a.isRecord() ? a["search"] : a).toString().trimmed();
    const QString like = QLatin1Char('%') + text + QLatin1Char('%');
    return listOf(b.query(QStringLiteral(
        "SELECT id AS user_id, id AS entity_id, voornaam AS first_name, tussenvoegsel AS last_name_prefix, achternaam AS last_name, "
        "personeelsnummer AS nummer_medewerker, license_id FROM trainees "
        "WHERE voornaam LIKE ? OR achternaam LIKE ? OR personeelsnummer LIKE ? ORDER BY achternaam, voornaam LIMIT 100"),
        {like, like, like}));
}

} // namespace

void addPeopleOperations(Table &t)
{
    t["Galdrun"].insert(QHash<QString, H>{
        {"getUsers", getUsers},
        {"getUsersFromGroups", getUsers},
        {"getUsersInfo", getUsers},
    });
}

} // namespace backendops
