/*
 * Loads a list of profiles, keeps its title and selection, and prepares the texts of its rows.
 * Setters store and flag, and commitProperties() then works out the title, the selection and, for
 * new trainees, a new query. Queries go through sendQuery(), whose number lets
 * fetchProfielenResult() drop outdated answers. reload() adds a re-pick of the selected profile
 * and a continuation to that path. ProfielMomenten shares all this but brings its own query and
 * row texts.
 */
#include "profielen.h"

#include "controller.h"
#include "listmodel.h"
#include "roles.h"
#include "runtime/clock.h"
#include "utils.h"

#include "runtime/guard.h"

namespace {
// A field as text; absent or null is the empty text.
QString textOf(const Value &v)
{
    return v.isNullish() ? QString() : v.toString();
}
} // namespace

const QString Profielen::EVENT_PROFIEL_SELECTED = QStringLiteral("profielSelected");
const QString Profielen::EVENT_PROFIELEN_LOADED = QStringLiteral("profielenLoaded");
const QString Profielen::STATE_LOADING = QStringLiteral("loading");
const QString Profielen::STATE_RESULTS = QStringLiteral("results");
const QString Profielen::STATE_NO_RESULTS = QStringLiteral("no_results");

namespace {
const QString CompetentiesService = QStringLiteral("CompetentiesService");

QString periode(const Value &record)
{
    const QString from = Utils::formatDate(record["start_date"]);
    const QString to = Utils::formatDate(record["end_date"]);
    // Only when both dates are missing is the period left out; with one date, " t/m " still shows
    // which side is open.
    if (from.isEmpty() && to.isEmpty())
        return QString();
    return from + QStringLiteral(" t/m ") + to;
}
} // namespace

Profielen::Profielen(QObject *parent) : Component(parent), m_model(new ValueListModel(this))
{
    m_state = STATE_LOADING;
}

Profielen::~Profielen() = default;

void Profielen::setUserData(const Value &list)
{
    m_userData = list.isList() ? list.toList() : List();
    // Kept apart because an empty list and no list look the same in m_userData.
    m_hasUserData = list.isList();
    m_userDataChanged = true;
    invalidateProperties();
}

void Profielen::setProfielen(const Value &list)
{
    // Decides whether titleFor() mentions a count: an empty list gives "0 profielen", no list
    // gives nothing.
    m_hasProfielen = list.isList();
    m_profielen = m_hasProfielen ? list.toList() : List();
    m_model->setList(m_profielen);
    m_profielenChanged = true;
    invalidateProperties();
}

void Profielen::setProfiel(const Value &record)
{
    m_profiel = record.isRecord() ? record : Value::null();
    m_profielChanged = true;
    invalidateProperties();
}

void Profielen::reload(const Continuation &continuation)
{
    m_reload = true;
    m_reloadResultFunc = continuation;
    fetchProfielen();
    // Read after fetchProfielen(), because sendQuery() raises the counter: from 4 it goes to 5,
    // and 5 is the answer the reload has to wait for.
    m_reloadQuery = m_query;
}

void Profielen::commitProperties()
{
    // Both flags are read here before they are cleared below, since the title depends on the
    // trainees as well as on the list.
    if (m_profielenChanged || m_userDataChanged)
        setTitle(titleFor(m_userData, m_hasProfielen, m_profielen.length()));
    m_profielenChanged = false;
    if (m_profielChanged) {
        applySelection();
        m_profielChanged = false;
    }
    if (m_userDataChanged) {
        m_userDataChanged = false;
        fetchProfielen();
    }
}

// One trainee and 3 profiles give the name, " - " and "3 profielen". With two trainees only the
// count remains, and with neither part the title is empty.
QString Profielen::titleFor(const List &userData, bool hasProfielen, int count)
{
    QStringList parts;
    if (userData.length() == 1)
        parts << Utils::fullNameFromString(userData.at(0)["name"]);
    if (hasProfielen)
        parts << QString::number(count) + QStringLiteral(" profielen");
    return parts.join(QStringLiteral(" - "));
}

void Profielen::fetchProfielen()
{
    // Without a trainee there is nobody to ask for: no query goes out and the state stays as it
    // is.
    if (m_userData.isEmpty())
        return;
    // Only the first trainee's profiles are asked for, however many the list holds.
    const Record filters{{"user_id", m_userData.at(0)["user_id"]},
                         {"start_date", Clock::now()},
                         {"end_date", Clock::now()}};
    const Record parameters{
        {"columns", List{"id", "name", "profiel_id", "profiel_name", "start_date", "end_date"}},
        {"filters", filters}};
    sendQuery(QStringLiteral("getCompetentieProfielDeelnemerTrevikInfo"),
              Record{{"parameters", parameters}});
}

void Profielen::sendQuery(const QString &operation, const Record &arguments)
{
    setState(STATE_LOADING);
    // A new number makes all earlier queries outdated at once, so answers arriving out of order
    // cannot replace a newer list.
    const int query = ++m_query;
    QPointer<Profielen> self(this);
    Controller::callSoapServiceTicketOperation(
        CompetentiesService, operation, arguments,
        [self, query](const ResultEvent &e) {
            if (self)
                self->fetchProfielenResult(query, e);
        },
        [self, query](const FaultEvent &e) {
            if (self)
                self->fetchProfielenFault(query, e);
            // Stands outside the test on self, so a fault is also passed on for an outdated query
            // or a panel that is gone.
            Controller::handleLoadFault(e);
        });
}

void Profielen::fetchProfielenResult(int query, const ResultEvent &event)
{
    if (query != m_query)
        return; // an answer to a query that a newer one replaced
    const Value records = event.result["records"];
    // True only for the answer to the reload's own query. If a newer ordinary query overtakes it,
    // the reload ends below without a re-pick and without its continuation.
    const bool reloadAnswer = m_reload && query == m_reloadQuery;
    const Value oldProfiel = m_profiel;
    setProfielen(records.isList() ? records.toList() : List());
    // The answer brings new records, while applySelection() compares by isSame(). The old profile
    // is therefore looked up by id and replaced by its new record, or by null if it is no longer
    // in the list.
    if (reloadAnswer && oldProfiel.isRecord())
        setProfiel(Utils::findValue(m_profielen, QStringLiteral("id"), oldProfiel["id"]).isRecord()
                       ? Utils::findValue(m_profielen, QStringLiteral("id"), oldProfiel["id"])
                       : Value::null());
    m_reload = false;
    // Moved out and cleared before the event is raised, so a listener or the continuation itself
    // can call reload() again without its new continuation being wiped.
    Continuation continuation = reloadAnswer ? std::move(m_reloadResultFunc) : Continuation();
    m_reloadResultFunc = {};
    setState(records.isList() && records.toList().length() > 0 ? STATE_RESULTS : STATE_NO_RESULTS);
    // Listeners hear the event before the continuation runs. The selected index may still be the
    // old one, as applySelection() waits for the next pass.
    dispatchEvent(EVENT_PROFIELEN_LOADED);
    if (continuation)
        continuation(EVENT_PROFIELEN_LOADED);
}

void Profielen::fetchProfielenFault(int query, const FaultEvent &)
{
    // A failed reload is dropped: no later answer re-picks or continues for it.
    if (m_reload && query == m_reloadQuery) {
        m_reload = false;
        m_reloadResultFunc = {};
    }
}

// Finds the row that holds the selected record itself, not one with equal fields. Without a match
// the index becomes -1; if the record is listed twice, the last row wins.
void Profielen::applySelection()
{
    int index = -1;
    if (m_profiel.isRecord()) {
        const Record p = m_profiel.toRecord();
        for (int i = 0; i < m_profielen.length(); ++i)
            if (m_profielen.at(i).isRecord() && m_profielen.at(i).toRecord().isSame(p))
                index = i;
    }
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        emit selectedIndexChanged();
    }
}

void Profielen::selectRow(int index)
{
    if (index < 0 || index >= m_profielen.length())
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
    // Stored directly, without the changed flag, as the index is already known here; it precedes
    // the event so that listeners find the new profile.
    m_profiel = m_profielen.at(index);
    dispatchEvent(EVENT_PROFIEL_SELECTED);
}

QVariantMap Profielen::rowTexts(int index) const
{
    const Value p = m_profielen.at(index);
    int required = 0, achieved = 0, count = 0;
    for (const Value &card : p["te_voldoen"].toList().items())
        for (const Value &o : card["opdrachten"].toList().items()) {
            ++count;
            required += qMax(0, o["frequentie"].toInt());
            // Capped at the required number, so extra work on one assignment cannot make up for
            // another. With 5 of 3 and 0 of 3 this counts 3 of 6, or 50%, where uncapped it would
            // be 83%. The inner qMax keeps the upper bound from falling below the lower one.
            achieved +=
                qBound(0, o["frequentie_behaald"].toInt(), qMax(0, o["frequentie"].toInt()));
        }
    // Nothing required counts as complete, which also avoids a division by zero. Integer division
    // rounds down: 1 of 3 gives 33.
    const int percent = required > 0 ? achieved * 100 / required : 100;
    return {{QStringLiteral("naam"), textOf(p["name"])},
            {QStringLiteral("opdrachten"),
             count == 1 ? QStringLiteral("1 opdracht te voldoen")
                        : QStringLiteral("%1 opdrachten te voldoen").arg(count)},
            {QStringLiteral("periode"), periode(p)},
            {QStringLiteral("procenten"), QStringLiteral("%1%").arg(percent)}};
}

void Profielen::setState(const QString &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void Profielen::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

// ---- ProfielMomenten ------------------------------------------------------------------------

ProfielMomenten::ProfielMomenten(QObject *parent) : Profielen(parent)
{
    // The moments do not depend on a trainee: fetched as soon as the panel exists.
    callLater(this, [this] { fetchProfielen(); });
}

void ProfielMomenten::fetchProfielen()
{
    // Selects by role instead of by trainee, so this query needs no user data. It still uses
    // sendQuery() and so shares the numbering and the handling of answers.
    const Record filters{{"start_date", Clock::now()},
                         {"end_date", Clock::now()},
                         {"role_id", Roles::COMPETENTIE_PROFIEL_EVALUATOR}};
    const Record parameters{
        {"columns",
         List{"id", "name", "profiel_id", "name", "start_date", "end_date", "aantal_deelnemers"}},
        {"filters", filters}};
    sendQuery(QStringLiteral("getCompetentieProfielMomenten"), Record{{"parameters", parameters}});
}

QVariantMap ProfielMomenten::rowTexts(int index) const
{
    const Value p = profielen().at(index);
    const int n = p["aantal_deelnemers"].toInt();
    // Has no "procenten" entry, as a moment is described by its number of participants and not by
    // progress.
    return {{QStringLiteral("naam"), textOf(p["name"])},
            {QStringLiteral("opdrachten"),
             n == 1 ? QStringLiteral("1 deelnemer") : QStringLiteral("%1 deelnemers").arg(n)},
            {QStringLiteral("periode"), periode(p)}};
}
