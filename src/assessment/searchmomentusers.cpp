/*
 * Loads the participants for a profile and an assignment, and then searches within that list
 * without asking the back-end again. setOpdracht() starts the query, its answer completes the rows
 * and fills the list, and a second call adds the photos to those same rows. Typing only goes
 * through search(), which sets a filter on the loaded list. The profile has to be set before the
 * assignment, because setProfiel() starts no query.
 */
#include "searchmomentusers.h"

#include "controller.h"
#include "utils.h"

namespace {
// Null becomes an empty text, so callers can test with isEmpty() alone.
QString textOf(const Value &v)
{
    return v.isNullish() ? QString() : v.toString();
}
} // namespace

SearchMomentUsers::SearchMomentUsers(QObject *parent) : SearchUsers(parent)
{
    setPlaceHolder(QStringLiteral("Naam, nummer of korps"));
}

void SearchMomentUsers::setProfiel(const Value &record)
{
    m_profiel = record.isRecord() ? record : Value::null();
}

void SearchMomentUsers::setOpdracht(const Value &record)
{
    m_opdracht = record.isRecord() ? record : Value::null();
    searchUsers(searchText());
}

// The search text is ignored: the query depends on profile and assignment only. If either is
// missing, nothing is sent and the list and state stay as they were.
void SearchMomentUsers::searchUsers(const QString &)
{
    if (!m_profiel.has(QStringLiteral("id")) || !m_opdracht.isRecord())
        return;
    const int query = startQuery();
    setCurrentState(QStringLiteral("loading"));
    const Record parameters{
        {"filters", Record{{"object_id", m_profiel["id"]}, {"opdracht_id", m_opdracht["id"]}}},
        {"columns", m_searchColumns}};
    sendCounted([&] {
        return Controller::callSoapServiceTicketOperation(
            QStringLiteral("CompetentiesService"),
            QStringLiteral("getCompetentieProfielDeelnemers"), Record{{"parameters", parameters}},
            answerOf(query, [this](const ResultEvent &e) { searchUsersResult(e); }),
            faultOf(query));
    });
}

void SearchMomentUsers::completeRow(Record row)
{
    // An empty user_name falls back to full_name. With number 1234 the title ends in " (1234)";
    // without a number the brackets are left out too.
    const QString userName = textOf(row.value("user_name"));
    const QString name = userName.isEmpty() ? textOf(row.value("full_name")) : userName;
    row.set("name", name);
    QString title = Utils::fullNameFromString(name);
    const QString number = textOf(row.value("nummer_medewerker"));
    if (!number.isEmpty())
        title += QStringLiteral(" (") + number + u')';
    row.set("title", title);
    row.set("sub_title", textOf(row.value("license_name")));
}

// Used both to ask for photos and to match them, so the two sides must keep the same rule:
// entity_id, or user_id when that is empty or 0.
Value SearchMomentUsers::photoId(const Value &row)
{
    const Value entity = row["entity_id"];
    return entity.toBool() ? entity : row["user_id"];
}

void SearchMomentUsers::searchUsersResult(const ResultEvent &event)
{
    List users = List::observable();
    List ids;
    for (const Value &item : event.result["records"].toList().items()) {
        // Anything that is no record is skipped for both lists, so no photo is asked for a row
        // that is not shown.
        if (!item.isRecord())
            continue;
        completeRow(item.toRecord());
        users.append(item);
        ids.append(photoId(item));
    }
    m_loaded = true;
    setUsers(users);
    if (users.length() > 0)
        loadUsersImages(ids);
    setCurrentState(users.length() > 0 ? QStringLiteral("results") : QStringLiteral("noresults"));
}

void SearchMomentUsers::loadUsersImages(const List &ids)
{
    // Held by the callback, so a late answer writes to the rows it was asked for, even if m_users
    // holds another list by then.
    const List forUsers = m_users;
    sendCounted([&] {
        const std::function<void()> end = callEnder();
        return Controller::loadUsersInfo(
            ids,
            [forUsers, end](const ResultEvent &event) {
                end();
                // Photos only for the list they were asked for, by the id they were asked by.
                const Record photos = Controller::processUsersInfoResult(event);
                for (const Value &row : forUsers.source()) {
                    const Value photo = photos.value(photoId(row).toString());
                    // A row without a photo in the answer keeps the icon it had.
                    if (!photo.isNullish() && !photo.toString().isEmpty())
                        row.toRecord().set("icon", photo);
                }
            },
            [end](const FaultEvent &event) {
                end();
                Controller::handleLoadFault(event);
            });
    });
}

void SearchMomentUsers::search()
{
    if (!m_loaded)
        return;
    const QString text = searchText();
    // The text is captured by value, so the filter keeps working with it after this function
    // returns.
    m_users.setFilter([text](const Value &row) { return filterUsers(row, text); });
    m_users.refresh();
}

bool SearchMomentUsers::filterUsers(const Value &row, const QString &text)
{
    // Case and outer spaces do not count: " KOR " finds a license_name "Korps Noord". A blank text
    // matches any row that has at least one of the three fields.
    const QString needle = text.trimmed().toLower();
    for (const char *field : {"user_name", "nummer_medewerker", "license_name"})
        if (row.has(QString::fromLatin1(field)) && textOf(row[field]).toLower().contains(needle))
            return true;
    return false;
}

bool SearchMomentUsers::isSelected(int index) const
{
    return selectedIndices().contains(index);
}
