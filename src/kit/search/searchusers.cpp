/*
 * Searches users through SOAP operations, lists them and keeps track of which are selected. A
 * search sets the state to loading and sends one of two operations; the answer is turned into
 * completed rows, the rows go to the model, their photos are requested and the state becomes
 * results or noresults, the latter also after a fault. A serial number per query keeps late
 * answers to an older query out of the list, while a separate count of running calls drives
 * busyChanged. Rows are shared records, so photos that arrive later are written into rows already
 * listed. The selection is kept in click order and given out newest first.
 */
#include "searchusers.h"

#include "controller.h"
#include "korvaneservices.h"
#include "runtime/guard.h"
#include "utils.h"

#include <utility>

SearchUsers::SearchUsers(QObject *parent)
    : UserSearchPanel(parent), m_model(new ValueListModel(this))
{
    // Sent as `columns` with both operations. setSearchColumns replaces the whole list, while the
    // rows are still read by names such as entity_id and huidige_functies.
    m_searchColumns = List{"entity_id",
                           "name",
                           "first_name",
                           "last_name",
                           "login",
                           "huidige_functies",
                           "brandweer_rang",
                           "klasseer_name",
                           "photo_media_id",
                           "birthday",
                           ""};
}

void SearchUsers::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void SearchUsers::setPlaceHolder(const QString &text)
{
    if (m_placeHolder == text)
        return;
    m_placeHolder = text;
    emit placeHolderChanged();
}

void SearchUsers::setSearchFunction(const QString &name)
{
    m_searchFunction = name;
    emit searchFunctionChanged();
}

void SearchUsers::setSearchColumns(const List &columns)
{
    // This compares identity, not content: another list with equal columns counts as a change,
    // while the same list edited in place does not.
    if (columns.isSame(m_searchColumns))
        return;
    m_searchColumns = columns;
    emit searchColumnsChanged();
}

void SearchUsers::setSearchColumnsVariant(const QVariant &columns)
{
    const Value v = Value::fromVariant(columns);
    if (v.isList())
        setSearchColumns(v.toList());
}

void SearchUsers::setData(const Value &settings)
{
    if (!settings.isRecord())
        return;
    // Null and "" both count as not given, so a partial settings record leaves the other settings
    // alone: placeHolder "" keeps the present placeholder.
    auto given = [&](const char *key) {
        const Value v = settings[key];
        return !v.isNullish() && !(v.isString() && v.toString().isEmpty());
    };
    if (given("placeHolder"))
        setPlaceHolder(settings["placeHolder"].toString());
    if (given("searchColumns") && settings["searchColumns"].isList())
        setSearchColumns(settings["searchColumns"].toList());
    if (given("searchFunction"))
        setSearchFunction(settings["searchFunction"].toString());
}

void SearchUsers::setRowFactory(QQmlComponent *factory)
{
    m_rowFactory = factory;
    emit rowFactoryChanged();
}

void SearchUsers::setAllowMultipleSelection(bool on)
{
    if (m_allow_multiple_select == on)
        return;
    m_allow_multiple_select = on;
    emit allowMultipleSelectionChanged();
}

void SearchUsers::setCurrentState(const QString &state)
{
    // Worked out before m_state is overwritten, but announced only after partsChanged, so whoever
    // reacts to the new state finds the list or the no-results panel already made.
    const bool changed = m_state != state;
    m_state = state;
    if (state == QLatin1String("results") && !m_listMade) {
        m_listMade = true;
        emit partsChanged();
        invalidateProperties(); // a selection written before the list existed
    }
    if (state == QLatin1String("noresults") && !m_noResultsMade) {
        m_noResultsMade = true;
        emit partsChanged();
    }
    if (changed)
        emit currentStateChanged();
    // Outside the check on `changed`, so setting results again announces the users again.
    if (state == QLatin1String("results")) {
        dispatchEvent(EVENT_USERS_FOUND);
        emit usersFound();
    }
}

void SearchUsers::searchText_keyDownHandler(int key)
{
    // Qt has separate codes for the main Return key and the Enter key of the keypad.
    if (key == 13 || key == Qt::Key_Return || key == Qt::Key_Enter)
        runSearch();
}

// ---- Queries ----------------------------------------------------------------------------------

int SearchUsers::startQuery()
{
    // A new query clears the failure of the previous one and takes the next serial; callbacks made
    // for an earlier number then no longer count as the latest.
    setSearchFailed(false);
    return ++m_querySerial;
}

void SearchUsers::setSearchFailed(bool failed)
{
    if (m_searchFailed == failed)
        return;
    m_searchFailed = failed;
    emit searchFailedChanged();
}

void SearchUsers::callStarted()
{
    // Only the steps between 0 and 1 are announced: two overlapping calls take the count through
    // 1, 2, 1, 0 and emit busyChanged twice.
    if (m_inFlight++ == 0)
        emit busyChanged();
}

void SearchUsers::callEnded()
{
    if (m_inFlight == 0)
        return;
    if (--m_inFlight == 0)
        emit busyChanged();
}

std::function<void()> SearchUsers::callEnder()
{
    // The function returned here lowers the count at most once, however often it is called. Enders
    // made while sendCounted runs its `send` share one flag through m_sending, so the answer, the
    // fault and a refusal together end a call once. The weak pointer lets a callback outlive the
    // panel.
    QPointer<SearchUsers> self(this);
    // Outside sendCounted the ender stands for one call of its own.
    const std::shared_ptr<bool> ended = m_sending ? m_sending : std::make_shared<bool>(false);
    return [self, ended] {
        if (*ended)
            return;
        *ended = true;
        if (self)
            self->callEnded();
    };
}

CallHandle SearchUsers::sendCounted(const std::function<CallHandle()> &send)
{
    // Runs one call and keeps the count right whichever way it ends. `send` has to create its
    // callbacks itself, while m_sending holds this call's flag. The outer flag is put back
    // afterwards because calls can nest: an answer delivered inside `send` starts the photo
    // request, which comes through here again.
    const auto ended = std::make_shared<bool>(false);
    const std::shared_ptr<bool> outer = std::exchange(m_sending, ended);
    // Counted before sending, since the answer may come within send(). Counting afterwards would
    // let callEnded find 0 and do nothing, and the count would then stay at 1.
    callStarted();
    const std::function<void()> end = callEnder();
    CallHandle handle;
    try {
        handle = send();
    } catch (...) {
        // After an exception no callback can be relied on, so the flag is restored and the call
        // ended before the exception goes on to the caller.
        m_sending = outer;
        end();
        throw;
    }
    m_sending = outer;
    // Refused: no answer will come. Its fault may have run already; the call ends once.
    if (!handle)
        end();
    return handle;
}

ResultCallback SearchUsers::answerOf(int query, std::function<void(const ResultEvent &)> handler)
{
    QPointer<SearchUsers> self(this);
    // Made here and not in the callback, because m_sending points to the right call only while
    // `send` runs.
    const std::function<void()> end = callEnder();
    return [self, query, handler, end](const ResultEvent &event) {
        // An outdated answer ends its call too. With queries 1 and 2 running, the answer to 1
        // takes the count from 2 to 1 and its handler is skipped.
        end();
        if (self && self->isLatestQuery(query))
            handler(event);
    };
}

FaultCallback SearchUsers::faultOf(int query)
{
    QPointer<SearchUsers> self(this);
    const std::function<void()> end = callEnder();
    return [self, query, end](const FaultEvent &event) {
        end();
        // A fault of an older query must not empty the list of the newer one, yet it is still
        // passed to handleLoadFault.
        if (self && self->isLatestQuery(query))
            self->queryFailed();
        Controller::handleLoadFault(event);
    };
}

void SearchUsers::queryFailed()
{
    // The rows of the earlier search go as well. searchFailed is set before the state, so whoever
    // reacts to noresults can tell a failed query from an empty answer.
    setUsers(List::observable());
    showParts(false);
    setSearchFailed(true);
    setCurrentState(QStringLiteral("noresults"));
}

void SearchUsers::search()
{
    // Tested before the state turns to loading, as no query would follow to lead it out again; the
    // present results stay. The text is trimmed only for this test and sent as typed.
    if (m_searchText.trimmed().isEmpty())
        return;
    setCurrentState(QStringLiteral("loading"));
    if (m_searchFunction == SEARCH_USERS)
        searchUsers(m_searchText);
    else if (m_searchFunction == SEARCH_USERS_FROM_GROUPS)
        searchUsersFromGroups(m_searchText);
}

void SearchUsers::searchUsers(const QString &text)
{
    // The serial is taken before sending, because both callbacks carry it and may run during the
    // call.
    const int query = startQuery();
    const Record arguments{{"quick_search", text},
                           {"show_active", true},
                           {"show_inactive", false},
                           {"license_id", KorvaneServices::LICENSE_ID},
                           {"columns", m_searchColumns}};
    sendCounted([&] {
        return Controller::callSoapTicketOperation(
            QStringLiteral("getUsers"), List{arguments},
            answerOf(query, [this](const ResultEvent &e) { searchUsersResult(e); }),
            faultOf(query));
    });
}

void SearchUsers::searchUsersFromGroups(const QString &text)
{
    const int query = startQuery();
    const Record arguments{{"license_id", KorvaneServices::LICENSE_ID},
                           {"quick_search", text},
                           {"columns", m_searchColumns},
                           {"show_inactive", 0},
                           {"sort_key", "name"},
                           {"sort_order", "asc"}};
    sendCounted([&] {
        return Controller::callSoapTicketOperation(
            QStringLiteral("getUsersFromGroups"), List{arguments},
            answerOf(query, [this](const ResultEvent &e) { searchUsersResult(e); }),
            faultOf(query));
    });
}

void SearchUsers::completeUserRow(Record record)
{
    // The parameter is a handle on the caller's row, so what is set here shows up in the list. The
    // name is filled in first because the title is made from it.
    if (record.value(QStringLiteral("name")).toString().isEmpty())
        record.set(QStringLiteral("name"),
                   record.value(QStringLiteral("full_name")).isNullish()
                       ? Value(QString())
                       : record.value(QStringLiteral("full_name")));
    QString title = Utils::fullNameFromString(record.value(QStringLiteral("name")));
    const Value type = record.value(QStringLiteral("entiteit_type_name"));
    // The type is added only when there is one, so a title never ends in a loose dash.
    if (!type.isNullish() && !type.toString().isEmpty())
        title += QStringLiteral(" - ") + type.toString();
    record.set(QStringLiteral("title"), title);

    const Value functions = record.value(QStringLiteral("huidige_functies"));
    if (functions.isNullish() || functions.toString().isEmpty())
        record.set(QStringLiteral("huidige_functies"), QString());
    const QString functionText = record.value(QStringLiteral("huidige_functies")).toString();
    const Value license = record.value(QStringLiteral("license_name"));
    QString subTitle = license.isNullish() ? QString() : license.toString();
    // With license_name "Noord" and huidige_functies "chef,arts" the subtitle becomes "Noord,
    // chef, arts"; without a licence name it starts at "chef".
    if (!functionText.isEmpty()) {
        List parts;
        for (const QString &part : functionText.split(QLatin1Char(',')))
            parts.append(part);
        const QString joined = Utils::trimJoin(parts, QStringLiteral(", "));
        subTitle = subTitle.isEmpty() ? joined : subTitle + QStringLiteral(", ") + joined;
    }
    record.set(QStringLiteral("sub_title"), subTitle);
    record.set(QStringLiteral("show_checkbox"), false);
}

Value SearchUsers::photoKey(const Record &row)
{
    // The key that ties a row to its photo, and a copied record to its row in commitProperties. It
    // can still be nullish when user_id is missing too.
    const Value entity = row.value(QStringLiteral("entity_id"));
    if (!entity.isNullish() && !entity.toString().isEmpty())
        return entity;
    return row.value(QStringLiteral("user_id"));
}

void SearchUsers::searchUsersResult(const ResultEvent &event)
{
    // Each answer gets a list of its own and the old one is not emptied, since a photo request
    // still running may hold it.
    List users = List::observable();
    List ids;
    const Value answered = event.result["users"];
    // An answer without a list, or with no records in it, ends as noresults and not as a failed
    // search.
    if (answered.isList()) {
        for (const Value &item : answered.toList().items()) {
            if (!item.isRecord())
                continue;
            Record row = item.toRecord();
            completeUserRow(row);
            users.append(row);
            ids.append(row.value(QStringLiteral("entity_id")));
        }
    }
    // The rows must be in place first: loadUsersImages remembers m_users for its answer, and the
    // results state at the end tells listeners that users were found.
    setUsers(users);
    const bool any = users.length() > 0;
    if (any)
        loadUsersImages(ids);
    showParts(any);
    setCurrentState(any ? QStringLiteral("results") : QStringLiteral("noresults"));
}

void SearchUsers::setUsers(const List &users)
{
    m_users = users;
    // The selected records belong to the previous rows. m_selectedItems and m_returnObject are not
    // touched, so the last pick is still there after a new search.
    m_selectionOrder.clear();
    m_model->setList(users,
                     {QStringLiteral("title"), QStringLiteral("sub_title"), QStringLiteral("icon"),
                      QStringLiteral("show_checkbox")});
    emit selectionChanged();
}

void SearchUsers::showParts(bool)
{
    // The result list and the no-results panel follow the state in the look; nothing more here.
}

void SearchUsers::loadUsersImages(const List &ids)
{
    // The answer is tied to the rows it was asked for. If a newer search has replaced m_users by
    // then, the photos go into the old rows, so no serial is checked here.
    const List forUsers = m_users;
    QPointer<SearchUsers> self(this);
    sendCounted([&] {
        const std::function<void()> end = callEnder();
        return Controller::loadUsersInfo(
            ids,
            [self, forUsers, end](const ResultEvent &event) {
                end();
                if (self)
                    self->handleUsersImagesLoad(event, forUsers);
            },
            [end](const FaultEvent &event) {
                end();
                // Missing photos do not fail the search: the rows stay listed and selectable.
                Controller::handleLoadFault(event);
            });
    });
}

void SearchUsers::handleUsersImagesLoad(const ResultEvent &event, const List &forUsers)
{
    const Record photos = Controller::processUsersInfoResult(event);
    for (const Value &item : forUsers.items()) {
        Record row = item.toRecord();
        const Value photo = photos.value(photoKey(row).toString());
        // A row without a photo in the answer keeps the icon it had.
        if (!photo.isNullish() && !photo.toString().isEmpty())
            row.set(QStringLiteral("icon"), photo);
    }
}

// ---- Selection --------------------------------------------------------------------------------

void SearchUsers::rowClicked(int index)
{
    const Value item = m_users.at(index);
    if (!item.isRecord())
        return;
    const Record row = item.toRecord();
    int at = -1;
    // Rows are compared by identity, so two people with equal fields remain separate choices.
    for (int i = 0; i < m_selectionOrder.size(); ++i)
        if (m_selectionOrder.at(i).isSame(row))
            at = i;
    // With multiple selection a click toggles: A, B, A leaves only B. Otherwise the clicked row
    // replaces the selection, and clicking it again keeps it selected and reports it once more.
    if (m_allow_multiple_select) {
        if (at >= 0)
            m_selectionOrder.removeAt(at);
        else
            m_selectionOrder.append(row);
    } else {
        m_selectionOrder = {row};
    }
    listItems_clickHandler();
}

void SearchUsers::listItems_clickHandler()
{
    if (!m_selectionOrder.isEmpty()) {
        // The latest row still selected becomes the return object, with its name filled in from
        // full_name when empty.
        Record last = m_selectionOrder.last();
        if (last.value(QStringLiteral("name")).toString().isEmpty())
            last.set(QStringLiteral("name"), last.value(QStringLiteral("full_name")));
        m_returnObject = last;
    }
    List selected;
    // Clicks on A, B and C give the selected items C, B, A. commitProperties turns such a list
    // round again when it is set from outside.
    for (int i = int(m_selectionOrder.size()) - 1; i >= 0; --i)
        selected.append(m_selectionOrder.at(i));
    m_selectedItems = selected;
    emit selectionChanged();
    // The signals come last: a listener may close the screen at once and read the return object.
    dispatchEvent(EVENT_USER_SELECTED);
    emit userSelected();
}

QVariantList SearchUsers::selectedIndices() const
{
    QVariantList out;
    const int n = m_users.length();
    // The indices follow the order of the clicks, not of the rows: row 4 and then row 1 gives 4,
    // 1. A record no longer in the list is left out.
    for (const Record &r : m_selectionOrder)
        for (int i = 0; i < n; ++i)
            if (m_users.at(i).isRecord() && m_users.at(i).toRecord().isSame(r)) {
                out << i;
                break;
            }
    return out;
}

void SearchUsers::setSelectedItems(const Value &items)
{
    // Only stored for now, since rows to match may not exist yet; commitProperties does the
    // matching once the list has been made.
    m_pendingSelection = items;
    m_selectedItems = items.isList() ? items.toList() : List();
    m_selectedItemsChanged = true;
    invalidateProperties();
}

void SearchUsers::setSelectedItemsVariant(const QVariant &items)
{
    // Records from QML come as copies; they are matched to the rows by identity where they
    // can be, else by their ids.
    setSelectedItems(Value::fromVariant(items));
}

void SearchUsers::applySelection(const QList<Record> &records)
{
    // Only selectionChanged goes out, not userSelected, so a selection set from outside does not
    // close a search screen.
    m_selectionOrder = records;
    emit selectionChanged();
}

void SearchUsers::commitProperties()
{
    // Until the list exists the flag stays set, and setCurrentState asks for another pass when it
    // makes the list.
    if (m_selectedItemsChanged && m_listMade) {
        QList<Record> chosen;
        const List given = m_pendingSelection.isList() ? m_pendingSelection.toList() : List();
        for (const Value &g : given.items()) {
            if (!g.isRecord())
                continue;
            const Record wanted = g.toRecord();
            for (const Value &u : m_users.items()) {
                const Record row = u.toRecord();
                // An observable record matches only as the same object; a plain copy may match by
                // photoKey. The test for a nullish key keeps a record without ids from matching a
                // row that has none either.
                const bool same = row.isSame(wanted)
                    || (!wanted.isObservable() && !photoKey(wanted).isNullish()
                        && photoKey(wanted).looseEquals(photoKey(row)));
                if (same) {
                    chosen.prepend(row); // the given list holds the last selected first
                    break;
                }
            }
        }
        // Records without a matching row drop out, and clearing the flag means a later search does
        // not look for them again.
        applySelection(chosen);
        m_selectedItemsChanged = false;
    }
}
