#include "searchmomentusers.h"

#include "controller.h"
#include "utils.h"

const QString SearchMomentUsers::EVENT_USER_SELECTED = QStringLiteral("userSelected");
const QString SearchMomentUsers::EVENT_USERS_FOUND = QStringLiteral("usersFound");

namespace {
// The user search's columns, eleven entries, the last one empty.
const QStringList SearchColumns{"entity_id", "name", "first_name", "last_name", "login", "huidige_functies",
                                "brandweer_rang", "klasseer_name", "photo_media_id", "birthday", ""};
} // namespace

SearchMomentUsers::SearchMomentUsers(QObject *parent) : Component(parent), m_model(new ValueListModel(this)) {}

SearchMomentUsers::~SearchMomentUsers() = default;

QStringList SearchMomentUsers::searchColumns() const { return SearchColumns; }

void SearchMomentUsers::setProfiel(const Value &record) { m_profiel = record.isRecord() ? record : Value::null(); }

void SearchMomentUsers::setOpdracht(const Value &record)
{
    m_opdracht = record.isRecord() ? record : Value::null();
    searchUsers(m_searchText);
}

void SearchMomentUsers::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void SearchMomentUsers::setAllowMultipleSelection(bool on)
{
    if (on == m_allowMultiple)
        return;
    m_allowMultiple = on;
    emit allowMultipleSelectionChanged();
}

void SearchMomentUsers::searchUsers(const QString &)
{
    if (!m_profiel.has(QStringLiteral("id")) || !m_opdracht.isRecord())
        return;
    const QString before = m_state;
    const int query = ++m_query;
    callStarted();
    List columns;
    for (const QString &c : SearchColumns)
        columns.append(c);
    const Record parameters{{"filters", Record{{"object_id", m_profiel["id"]}, {"opdracht_id", m_opdracht["id"]}}},
                            {"columns", columns}};
    setCurrentState(QStringLiteral("loading"));
    QPointer<SearchMomentUsers> self(this);
    Controller::callSoapServiceTicketOperation(
        QStringLiteral("CompetentiesService"), QStringLiteral("getCompetentieProfielDeelnemers"),
        Record{{"parameters", parameters}},
        [self, query](const ResultEvent &e) {
            if (!self)
                return;
            self->callEnded();
            self->searchUsersResult(query, e);
        },
        [self, query, before](const FaultEvent &e) {
            if (self) {
                self->callEnded();
                // Back to where the picker stood, unless a newer query has taken over.
                if (query == self->m_query && self->m_state == QLatin1String("loading"))
                    self->setCurrentState(before == QLatin1String("loading") ? QStringLiteral("idle") : before);
            }
            Controller::handleLoadFault(e);
        });
}

namespace {
QString textOf(const Value &v) { return v.isNullish() ? QString() : v.toString(); }
} // namespace

void SearchMomentUsers::completeRow(Record row)
{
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

Value SearchMomentUsers::photoId(const Value &row)
{
    const Value entity = row["entity_id"];
    return entity.toBool() ? entity : row["user_id"];
}

void SearchMomentUsers::searchUsersResult(int query, const ResultEvent &event)
{
    if (query != m_query)
        return;   // the answer for an assignment that a newer one replaced
    m_users = List::observable();
    m_hasUsers = true;
    List ids;
    for (const Value &item : event.result["records"].toList().items()) {
        if (!item.isRecord())
            continue;
        completeRow(item.toRecord());
        m_users.append(item);
        ids.append(photoId(item));
    }
    m_model->setList(m_users, {"name", "title", "sub_title", "icon", "user_id", "entity_id"});
    m_selection.clear();
    ++m_selectionGeneration;
    emit selectionChanged();
    if (m_users.length() > 0)
        loadUsersImages(ids);
    setCurrentState(m_users.length() > 0 ? QStringLiteral("results") : QStringLiteral("noresults"));
}

void SearchMomentUsers::loadUsersImages(const List &ids)
{
    callStarted();
    const List forList = m_users;
    QPointer<SearchMomentUsers> self(this);
    const Value arguments = ids.length() > 0 && ids.at(0).isInt() ? Value(Record{{"users", ids}}) : Value(ids);
    Controller::callSoapTicketOperation(
        QStringLiteral("getUsersInfo"), List{arguments},
        [self, forList](const ResultEvent &e) {
            if (!self)
                return;
            self->callEnded();
            self->handleUsersImagesLoad(forList, e);
        },
        [self](const FaultEvent &e) {
            if (self)
                self->callEnded();
            Controller::handleLoadFault(e);
        });
}

void SearchMomentUsers::handleUsersImagesLoad(const List &forList, const ResultEvent &event)
{
    if (!forList.isSame(m_users))
        return;   // photos of a list that has been replaced
    QHash<QString, QString> photos;
    for (const Value &u : event.result["users"].toList().items())
        photos.insert(u["entity_id"].toString(), u["photo_url"].toString());
    for (const Value &row : m_users.source()) {
        const QString photo = photos.value(photoId(row).toString());
        if (!photo.isEmpty())
            row.toRecord().set("icon", photo);
    }
}

void SearchMomentUsers::search()
{
    if (!m_hasUsers)
        return;
    const QString text = m_searchText;
    m_users.setFilter([text](const Value &row) { return filterUsers(row, text); });
    m_users.refresh();
}

bool SearchMomentUsers::filterUsers(const Value &row, const QString &text)
{
    const QString needle = text.trimmed().toLower();
    for (const char *field : {"user_name", "nummer_medewerker", "license_name"})
        if (row.has(QString::fromLatin1(field)) && textOf(row[field]).toLower().contains(needle))
            return true;
    return false;
}

void SearchMomentUsers::toggleRow(int index)
{
    const Value row = m_users.at(index);
    if (!row.isRecord())
        return;
    const Record r = row.toRecord();
    const auto at = std::find_if(m_selection.begin(), m_selection.end(), [&](const Record &s) { return s.isSame(r); });
    if (at != m_selection.end()) {
        m_selection.erase(at);
    } else {
        if (!m_allowMultiple)
            m_selection.clear();
        m_selection.prepend(r);
    }
    selectionChangedByUser();
}

void SearchMomentUsers::selectionChangedByUser()
{
    if (!m_selection.isEmpty()) {
        Record last = m_selection.first();
        if (last.value("name").toString().isEmpty())
            last.set("name", last.value("full_name"));
        m_returnObject = last;
    }
    List selected;
    for (const Record &r : m_selection)
        selected.append(r);
    m_selectedItems = selected;
    ++m_selectionGeneration;
    emit selectionChanged();
    dispatchEvent(EVENT_USER_SELECTED);
}

bool SearchMomentUsers::isSelected(int index) const
{
    const Value row = m_users.at(index);
    if (!row.isRecord())
        return false;
    for (const Record &s : m_selection)
        if (s.isSame(row.toRecord()))
            return true;
    return false;
}

void SearchMomentUsers::setSelectedItems(const Value &list)
{
    m_selectedItems = list.isList() ? list.toList() : List();
    m_selectedItemsChanged = true;
    invalidateProperties();
}

void SearchMomentUsers::commitProperties()
{
    if (m_selectedItemsChanged && m_hasUsers) {
        m_selectedItemsChanged = false;
        m_selection.clear();
        for (const Value &v : m_selectedItems.items())
            if (v.isRecord())
                m_selection.append(v.toRecord());
        ++m_selectionGeneration;
        emit selectionChanged();
    }
}

QVariantMap SearchMomentUsers::rowTexts(int index) const
{
    const Value r = m_users.at(index);
    return {{QStringLiteral("title"), textOf(r["title"])},
            {QStringLiteral("sub_title"), textOf(r["sub_title"])},
            {QStringLiteral("icon"), textOf(r["icon"])}};
}

void SearchMomentUsers::setCurrentState(const QString &state)
{
    const bool changed = state != m_state;
    m_state = state;
    if (changed)
        emit currentStateChanged();
    if (state == QLatin1String("results"))
        dispatchEvent(EVENT_USERS_FOUND);
}

void SearchMomentUsers::callStarted()
{
    if (m_inFlight++ == 0)
        emit busyChanged();
}

void SearchMomentUsers::callEnded()
{
    if (m_inFlight > 0 && --m_inFlight == 0)
        emit busyChanged();
}
