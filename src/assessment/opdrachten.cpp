/*
 * Turns a profile record into a list of assignments with a title, a state and texts for each row.
 * The setters only store and flag; commitProperties() then builds the list from the record's own
 * cards or starts a chain of two calls, a role check followed by a fetch. Both roads end in
 * setOpdrachten(), which asks for another pass so that the title gets the new count. The counter
 * m_load ties each answer to the load that asked for it.
 */
#include "opdrachten.h"

#include "constants.h"
#include "controller.h"
#include "currentuser.h"
#include "listmodel.h"
#include "roles.h"
#include "utils.h"

#include "runtime/clock.h"

namespace {
// A field as text; absent or null is the empty text.
QString textOf(const Value &v)
{
    return v.isNullish() ? QString() : v.toString();
}
} // namespace

const QString Opdrachten::EVENT_OPDRACHT_SELECTED = QStringLiteral("opdrachtSelected");
const QString Opdrachten::STATE_LOADING = QStringLiteral("loading");
const QString Opdrachten::STATE_RESULTS = QStringLiteral("results");
const QString Opdrachten::STATE_NO_RESULTS = QStringLiteral("no_results");
const QString Opdrachten::STATE_ALLE_OPDRACHTEN = QStringLiteral("alle_opdrachten");
const QString Opdrachten::STATE_NO_ACCESS = QStringLiteral("no_access");
const QString Opdrachten::ROW_OPDRACHT =
    QStringLiteral("qrc:/Kelvoran/Assessment/ListOpdrachtenRenderer.qml");
// Besides naming the row's look, this value tells showCallOut() and rowTexts() which frequency
// fields a row carries.
const QString Opdrachten::ROW_MOMENT_OPDRACHT =
    QStringLiteral("qrc:/Kelvoran/Assessment/ListMomentOpdrachtRenderer.qml");

Opdrachten::Opdrachten(QObject *parent) : Component(parent), m_model(new ValueListModel(this))
{
    m_state = STATE_LOADING;
    // The header is derived from both the title and the state, so a change of either one is passed
    // on as a header change.
    connect(this, &Opdrachten::titleChanged, this, &Opdrachten::headerChanged);
    connect(this, &Opdrachten::stateChanged, this, &Opdrachten::headerChanged);
}

QString Opdrachten::header() const
{
    if (m_state == STATE_NO_ACCESS)
        return textOf(m_profiel["name"]);
    return m_title;
}

Opdrachten::~Opdrachten() = default;

void Opdrachten::setProfiel(const Value &record)
{
    if (!record.isRecord())
        return;
    // The order of the tests matters: a record with both keys counts as a person's profile.
    // commitProperties() tests in the same order, so row look and list agree.
    if (record.has(QStringLiteral("te_voldoen")))
        setRowFactory(ROW_OPDRACHT);
    else if (record.has(QStringLiteral("id")))
        setRowFactory(ROW_MOMENT_OPDRACHT);
    m_profiel = record;
    m_profielChanged = true;
    invalidateProperties();
}

void Opdrachten::setUserData(const Value &list)
{
    // Null and an empty list mean different things later: with null filterByFrequency() keeps
    // every record, with an empty list it still drops the achieved ones.
    m_userData = list.isList() ? list : Value::null();
}

void Opdrachten::refresh()
{
    if (!m_profiel.isRecord())
        return;
    m_refreshCalled = true;
    invalidateProperties();
}

void Opdrachten::commitProperties()
{
    // A refresh is treated as a changed profile, so it takes the same road again, including a new
    // role check for a moment.
    if (m_refreshCalled) {
        m_profielChanged = true;
        m_refreshCalled = false;
    }
    if (m_profielChanged) {
        if (m_profiel.has(QStringLiteral("te_voldoen")))
            setProfielData();
        else if (m_profiel.has(QStringLiteral("id")))
            checkRoles();
        m_profielChanged = false;
    }
    // Runs in every pass, since setOpdrachten() asks for one only to have the count in the title
    // brought up to date.
    handleTitle();
}

// With name "K12 Wondzorg" and code "K12" the match at 0 is removed, leaving " Wondzorg", which is
// trimmed to "Wondzorg". A code that does not occur leaves only the trimming.
QString Opdrachten::stripCode(const QString &name, const QString &code)
{
    QString out = name;
    if (!code.isEmpty()) {
        const int at = out.indexOf(code);
        if (at >= 0)
            out.remove(at, code.size());
    }
    return out.trimmed();
}

void Opdrachten::setProfielData()
{
    ++m_load; // answers of an earlier moment are no longer wanted
    List list = List::observable();
    for (const Value &card : m_profiel["te_voldoen"].toList().items()) {
        for (const Value &item : card["opdrachten"].toList().items()) {
            if (!item.isRecord())
                continue;
            Record o = item.toRecord();
            // The code comes from the card and has to be set before the name, because stripCode()
            // below reads it back from the assignment.
            o.set("code", card["code"]);
            o.set("beoordeling_op", card["beoordeling_op"]);
            o.set("kaart_id", card["id"]);
            o.set("name", stripCode(textOf(o.value("name")), textOf(o.value("code"))));
            o.set("profiel_id", m_profiel["profiel_id"]);
            o.set("profiel_name", m_profiel["name"]);
            // tooltipOf() looks for the date under "datum", so the last assessment is stored under
            // that key as well.
            o.set("datum", o.value("laatste_beoordeling"));
            list.append(o);
        }
    }
    setState(list.length() > 0 ? STATE_RESULTS : STATE_NO_RESULTS);
    setOpdrachten(list);
}

void Opdrachten::checkRoles()
{
    // The number is captured by value, so the answer can be compared with the m_load of that later
    // time; the QPointer covers a panel destroyed in the meantime.
    const int load = ++m_load;
    QPointer<Opdrachten> self(this);
    Controller::callSoapOperation(QStringLiteral("getEntityObjectRoles"),
                                  List{Value(CurrentUser::ticket), CurrentUser::userId,
                                       m_profiel["id"], Roles::COMPETENTIE_PROFIEL_EVALUATOR, 0},
                                  [self, load](const ResultEvent &e) {
                                      if (self)
                                          self->handleRoles(load, e);
                                  });
}

void Opdrachten::handleRoles(int load, const ResultEvent &event)
{
    if (load != m_load)
        return;
    // An answer that is not a list counts the same as an empty one: no role, so no assignments are
    // fetched.
    if (event.result.isList() && event.result.toList().length() > 0)
        getProfielInfo();
    else
        setState(STATE_NO_ACCESS);
}

void Opdrachten::getProfielInfo()
{
    List userIds;
    for (const Value &u : m_userData.toList().items())
        userIds.append(u["user_id"]);
    // Start and end are both the current time, so the period asked for is the present moment.
    const Record filters{{"start_date", Clock::now()},
                         {"end_date", Clock::now()},
                         {"object_id", m_profiel["id"]},
                         {"user_ids", userIds}};
    const Record parameters{
        {"columns",
         List{"id", "name", "profiel_id", "name", "start_date", "end_date", "voortgang_kaarten"}},
        {"filters", filters}};
    // Not raised here: the role check and this fetch are one load, and handleRoles() has already
    // turned away an outdated number.
    const int load = m_load;
    QPointer<Opdrachten> self(this);
    const CallHandle sent = Controller::callSoapServiceTicketOperation(
        QStringLiteral("CompetentiesService"), QStringLiteral("getCompetentieProfielOpdrachten"),
        Record{{"parameters", parameters}}, [self, load](const ResultEvent &e) {
            if (self)
                self->fetchProfielenInfo(load, e);
        });
    if (sent) // a refused call leaves the state as it was
        setState(STATE_LOADING);
}

// With a trainee list, 2 achieved of 3 is kept and 3 of 3 is dropped; a requirement of 0 is
// dropped too, as 0 is not below 0. If records came in but none is left, the state is
// STATE_ALLE_OPDRACHTEN; if none came in, it is STATE_NO_RESULTS. The state pointer may be null.
List Opdrachten::filterByFrequency(const List &records, bool hasTraineeList, QString *state)
{
    List kept = List::observable();
    for (const Value &r : records.items())
        if (!hasTraineeList
            || r["totaal_frequentie_behaald"].toNumber() < r["totaal_frequentie"].toNumber())
            kept.append(r);
    if (state)
        *state = records.length() > 0 && kept.isEmpty() ? STATE_ALLE_OPDRACHTEN
            : kept.length() > 0                         ? STATE_RESULTS
                                                        : STATE_NO_RESULTS;
    return kept;
}

void Opdrachten::fetchProfielenInfo(int load, const ResultEvent &event)
{
    if (load != m_load)
        return;
    const List records = event.result["records"].toList();
    for (const Value &item : records.items()) {
        if (!item.isRecord())
            continue;
        // The changed record is not put back into the list, so this step relies on toRecord()
        // giving access to the same record and not to a copy.
        Record r = item.toRecord();
        r.set("name", stripCode(textOf(r.value("name")), textOf(r.value("code"))));
        r.set("profiel_id", m_profiel["profiel_id"]);
        r.set("profiel_name", m_profiel["name"]);
    }
    QString state;
    const List kept = filterByFrequency(records, m_userData.isList(), &state);
    setState(state);
    setOpdrachten(kept);
}

void Opdrachten::setOpdrachten(const List &list)
{
    m_acOpdrachten = list;
    m_hasList = true;
    m_model->setList(list);
    // The index pointed into the previous list, so it is reset; m_opdracht keeps the assignment
    // chosen earlier.
    if (m_selectedIndex != -1) {
        m_selectedIndex = -1;
        emit selectedIndexChanged();
    }
    invalidateProperties();
}

// Profile "Basis" with count 3 gives "Basis - 3 opdrachten". The trainee's name goes in front only
// for exactly one trainee.
QString Opdrachten::titleFor(const Value &userData, const Value &profiel, int count)
{
    const QString tail = textOf(profiel["name"]) + QStringLiteral(" - ") + QString::number(count)
        + QStringLiteral(" opdrachten");
    if (userData.isList() && userData.toList().length() == 1)
        return Utils::fullNameFromString(userData.at(0)["name"]) + QStringLiteral(" - ") + tail;
    return tail;
}

void Opdrachten::handleTitle()
{
    // Before the first list there is no count to show, so the title stays empty.
    if (!m_hasList)
        return;
    const QString title = titleFor(m_userData, m_profiel, m_acOpdrachten.length());
    if (title != m_title) {
        m_title = title;
        emit titleChanged();
    }
}

void Opdrachten::selectRow(int index)
{
    if (index < 0 || index >= m_acOpdrachten.length())
        return;
    // There is no test for an unchanged index: tapping the selected row again raises the event
    // again.
    m_selectedIndex = index;
    emit selectedIndexChanged();
    // Set before the event, so that a listener can read the chosen assignment through opdracht().
    m_opdracht = m_acOpdrachten.at(index);
    dispatchEvent(EVENT_OPDRACHT_SELECTED);
}

// A moment's row reads the total fields and has no date line. Otherwise 2 of 5 gives "Aantal keer:
// 2 van 5", with a second line only if a date is present. Each line ends in a newline;
// showCallOut() trims the last one.
QString Opdrachten::tooltipOf(const Value &record, bool moment)
{
    if (moment)
        return QStringLiteral("Aantal keer: ") + textOf(record["totaal_frequentie_behaald"])
            + QStringLiteral(" van ") + textOf(record["totaal_frequentie"]) + u'\n';
    QString text = QStringLiteral("Aantal keer: ") + textOf(record["frequentie_behaald"])
        + QStringLiteral(" van ") + textOf(record["frequentie"]) + u'\n';
    if (record["datum"].toBool())
        text += QStringLiteral("Laatste beoordeling: ")
            + Utils::formatDate(record["datum"], Constants::FORMAT_DATE) + u'\n';
    return text;
}

void Opdrachten::showCallOut(int index)
{
    if (index < 0 || index >= m_acOpdrachten.length())
        return;
    m_calloutText =
        tooltipOf(m_acOpdrachten.at(index), m_itemRenderer == ROW_MOMENT_OPDRACHT).trimmed();
    m_calloutRow = index;
    emit calloutChanged();
}

void Opdrachten::handleClose()
{
    if (m_calloutRow == -1)
        return;
    // Only the row marks the callout as closed; the text stays until the next showCallOut().
    m_calloutRow = -1;
    emit calloutChanged();
}

QVariantMap Opdrachten::rowTexts(int index) const
{
    const Value r = m_acOpdrachten.at(index);
    const bool moment = m_itemRenderer == ROW_MOMENT_OPDRACHT;
    // Uses the same pair of fields as tooltipOf(), so row and callout show the same progress, such
    // as "1 van 4".
    const int done = (moment ? r["totaal_frequentie_behaald"] : r["frequentie_behaald"]).toInt();
    const int needed = (moment ? r["totaal_frequentie"] : r["frequentie"]).toInt();
    return {{QStringLiteral("protocol"), textOf(r["code"])},
            {QStringLiteral("title"), textOf(r["name"])},
            {QStringLiteral("voortgang"), QStringLiteral("%1 van %2").arg(done).arg(needed)},
            {QStringLiteral("behaald"), r["beoordeling_op"].toInt() == 2}};
}

void Opdrachten::setState(const QString &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void Opdrachten::setRowFactory(const QString &url)
{
    if (url == m_itemRenderer)
        return;
    m_itemRenderer = url;
    emit rowFactoryChanged();
}
