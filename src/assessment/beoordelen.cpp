/*
 * Drives the panel on which the trainees of one assignment are assessed and the result is saved.
 * Setters, controls and answers raise flags and ask for an update pass; commitProperties then
 * turns the flags into resets, the media request, events and the next save step. The trainee
 * records are the shared state: edits for all trainees write into them, announce passes each
 * change to the list's notifier, and followRecords reads the common controls back from them.
 * Saving works on a snapshot held by the save chain, whose signals move the panel between its
 * states.
 */
#include "beoordelen.h"

#include "alert.h"
#include "assessmentlog.h"
#include "assessmentsession.h"
#include "beoordelingevaluatie.h"
#include "beoordelingtype.h"
#include "controller.h"
#include "runtime/guard.h"
#include "utils.h"

#include <QQuickItem>
#include <QUrl>


// STATE_SAVING covers two waits: the media request after a new assignment, and a running save.
// RESULTS and BEOORDELING are the editing states; editingState chooses between them.
const QString Beoordelen::STATE_SAVING = QStringLiteral("saving");
const QString Beoordelen::STATE_RESULTS = QStringLiteral("results");
const QString Beoordelen::STATE_BEOORDELING = QStringLiteral("beoordeling");
const QString Beoordelen::STATE_FAULT = QStringLiteral("fault");

namespace {

// A variant that already holds a Value, as the getters below return, is unwrapped without
// conversion; other variants are converted.
Value fromQml(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Value>() ? v.value<Value>() : Value::fromVariant(v);
}

} // namespace

// The panel starts in STATE_SAVING and stays there until the first media answer. The users model
// gets its field names later, when setUserData hands it a list.
Beoordelen::Beoordelen(QObject *parent)
    : AssessmentPanel(parent),
      m_mediaElements(List::observable()),
      m_users(List::observable()),
      m_state(STATE_SAVING),
      m_opmerkingCaption(),
      m_usersModel(new ValueListModel(this)),
      m_mediaModel(new ValueListModel(this)),
      m_saveChain(new SaveChain(this)),
      m_pickers(new BeoordelenPickers(this))
{
    followChain();
    m_mediaModel->setList(
        m_mediaElements,
        {QStringLiteral("name"), QStringLiteral("url"), QStringLiteral("mime_type")});
    m_usersModel->setList(m_users);
    watchUsers(true);
    // The tenant parameters, once per panel, as soon as it is made.
    callLater(this, [this] { loadLicenseParameters(); });
}

Beoordelen::~Beoordelen() = default;

// ---- inputs -------------------------------------------------------------------------------------

void Beoordelen::setUserData(const Value &list)
{
    // Anything but a list counts as no trainees: the list becomes empty and m_hasUserData false.
    m_userData = list.isList() ? list.toList() : List();
    m_hasUserData = list.isList();
    // The notifier belongs to the list, so the old connections go before m_users is replaced.
    // Watching starts again only after the new list is filled, so that the filling is not taken
    // for an edit.
    watchUsers(false);
    m_users = List::observable();
    m_users.setSource(m_userData.items());
    m_usersModel->setList(m_users,
                          {QStringLiteral("name"), QStringLiteral("title"),
                           QStringLiteral("behandeld"), QStringLiteral("beoordeling"),
                           QStringLiteral("opmerking")});
    watchUsers(true);
    m_userDataChanged = true;
    emit userDataChanged();
    invalidateProperties();
}

void Beoordelen::setOpdrachtData(const Value &record)
{
    // A running save is abandoned: its late answers are ignored.
    m_saveChain->reset();
    m_opdrachtData = record.toRecord();
    m_hasOpdracht = record.isRecord();
    m_opdrachtDataChanged = true;
    // A media answer still on its way for the previous assignment now carries an older number, and
    // fetchElementFoldersResult drops it.
    ++m_mediaGeneration;
    setState(STATE_SAVING);
    emit opdrachtDataChanged();
    emit controlsChanged();
    invalidateProperties();
}

void Beoordelen::setProfiel(const Value &record)
{
    m_profiel = record.toRecord();
    emit profielChanged();
    invalidateProperties();
}

QVariant Beoordelen::userDataVariant() const
{
    return QVariant::fromValue(Value(m_userData));
}
void Beoordelen::setUserDataVariant(const QVariant &v)
{
    setUserData(fromQml(v));
}
QVariant Beoordelen::opdrachtDataVariant() const
{
    return QVariant::fromValue(Value(m_opdrachtData));
}
void Beoordelen::setOpdrachtDataVariant(const QVariant &v)
{
    setOpdrachtData(fromQml(v));
}
QVariant Beoordelen::profielVariant() const
{
    return QVariant::fromValue(Value(m_profiel));
}
void Beoordelen::setProfielVariant(const QVariant &v)
{
    setProfiel(fromQml(v));
}

QVariant Beoordelen::recordAt(int index) const
{
    return QVariant::fromValue(m_users.at(index));
}
QVariant Beoordelen::mediaAt(int index) const
{
    return QVariant::fromValue(m_mediaElements.at(index));
}

// ---- state --------------------------------------------------------------------------------------

void Beoordelen::setState(const QString &state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
    // Rows are made anew in the panel's editing state.
    if (state == STATE_RESULTS || state == STATE_BEOORDELING) {
        // Raised when an editing state is entered from another state, for example from saving to
        // results; entering saving or fault leaves the rows alone.
        ++m_rowGeneration;
        emit rowsRebuilt();
    }
}

// Gives BEOORDELING only for an assignment whose beoordeling_op equals BEHAALD; no assignment, or
// another value, gives RESULTS.
static QString editingState(bool hasOpdracht, const Record &opdracht)
{
    return hasOpdracht && opdracht.value("beoordeling_op").toInt() == BeoordelingType::BEHAALD
        ? Beoordelen::STATE_BEOORDELING
        : Beoordelen::STATE_RESULTS;
}

QString Beoordelen::rowState() const
{
    return editingState(m_hasOpdracht, m_opdrachtData);
}

// ---- the update pass ----------------------------------------------------------------------------

void Beoordelen::commitProperties()
{
    // The records are reset before the events go out, so listeners never meet the previous marks
    // under a new assignment. resetTrainees announces nothing, hence the direct call to
    // followRecords.
    if (m_userDataChanged || m_opdrachtDataChanged) {
        resetTrainees();
        followRecords();
    }
    m_userDataChanged = false;
    if (m_mediaChanged) {
        m_mediaChanged = false;
        const bool visible = m_mediaElements.length() > 0;
        if (visible != m_mediaVisible) {
            m_mediaVisible = visible;
        }
        emit mediaChanged();
    }
    if (m_opdrachtDataChanged) {
        fetchElementFolders();
        dispatchEvent(EVENT_LOADING);
        m_opdrachtDataChanged = false;
    }
    if (m_valuesChanged) {
        // Cleared before the event, so a change that a listener makes is flagged afresh for a
        // further pass.
        m_valuesChanged = false;
        dispatchEvent(EVENT_VALUES_CHANGED);
    }
    if (m_saveCalled)
        saveStep();
    if (m_resetCalled)
        resetControls();
    updateTitle();
}

void Beoordelen::watchUsers(bool on)
{
    // Old connections are dropped even when switching on, so a repeated call cannot make one edit
    // count twice.
    for (const auto &c : std::as_const(m_userConnections))
        disconnect(c);
    m_userConnections.clear();
    if (!on)
        return;
    ListNotifier *n = m_users.notifier();
    // The controls follow at once, but the event waits for the update pass, where one flag stands
    // for however many rows have changed since the last.
    auto changed = [this] {
        m_valuesChanged = true;
        followRecords();
        invalidateProperties();
    };
    m_userConnections << connect(n, &ListNotifier::updated, this, changed)
                      << connect(n, &ListNotifier::inserted, this, changed)
                      << connect(n, &ListNotifier::removed, this, changed)
                      << connect(n, &ListNotifier::reset, this, changed);
}

// The controls for all trainees show what the records hold: attendance on when every trainee
// (at least one) takes part, the V/X choice that every trainee has, else none.
void Beoordelen::followRecords()
{
    const QList<Value> &items = m_users.source();
    bool everyone = !items.isEmpty();
    bool same = !items.isEmpty();
    const Value first = items.isEmpty() ? Value() : items.first()[QStringLiteral("beoordeling")];
    for (const Value &item : items) {
        everyone = everyone && item[QStringLiteral("behandeld")].toBool();
        same = same && item[QStringLiteral("beoordeling")].strictEquals(first);
    }
    // Agreement on null is no choice and gives -1, just as disagreement does. With two trainees
    // who both take part but have different marks, everyone is true and same is false: attendance
    // is on and the index is -1.
    const int evaluatie = same && !first.isNullish() ? m_pickers->evaluatieIndexOf(first) : -1;
    // This runs for every announced record, so the signal is held back unless one of the two
    // controls really changes.
    if (everyone == m_attendance && evaluatie == m_evaluatieIndex)
        return;
    m_attendance = everyone;
    m_evaluatieIndex = evaluatie;
    emit controlsChanged();
}

// Each Record is a handle on the list's own entry, so the writes reach the trainees' data although
// r is local.
void Beoordelen::resetTrainees()
{
    // Set by code: no "valuesChanged" for these writes.
    for (const Value &item : m_users.source()) {
        Record r = item.toRecord();
        r.set(QStringLiteral("beoordeling"), BeoordelingEvaluatie::GEEN);
        r.set(QStringLiteral("behandeld"), false);
        r.set(QStringLiteral("opmerking"), QString());
    }
}

// Writes the entry back onto its own position, so that the list's notifier reports a change made
// inside the record. The record is looked up by identity: one that is not in the list is ignored,
// and of a duplicate only the first position is reported.
void Beoordelen::announce(const Record &record)
{
    const QList<Value> &items = m_users.source();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).toRecord().isSame(record)) {
            m_users.set(i, items.at(i));
            return;
        }
}

void Beoordelen::itemUpdated(const Record &record)
{
    announce(record);
}

// A profile name "Zorg" and code "12" give "Zorg - 12 beoordelen"; with exactly one trainee the
// full name and " - " go in front. The assignment's own profiel_name wins over the profile record
// whenever the field is present, even if it is empty.
void Beoordelen::updateTitle()
{
    const QString profiel = m_opdrachtData.has(QStringLiteral("profiel_name"))
        ? m_opdrachtData.value(QStringLiteral("profiel_name")).toString()
        : m_profiel.value(QStringLiteral("name")).toString();
    QString title = profiel + QStringLiteral(" - ")
        + m_opdrachtData.value(QStringLiteral("code")).toString() + QStringLiteral(" beoordelen");
    if (m_users.length() == 1)
        title = Utils::fullNameFromString(m_users.at(0)[QStringLiteral("name")])
            + QStringLiteral(" - ") + title;
    if (title != m_title) {
        m_title = title;
        emit titleChanged();
    }
}

// ---- tenant parameters and media
// ------------------------------------------------------------------

void Beoordelen::loadLicenseParameters()
{
    if (m_parametersRequested)
        return;
    // Set before the call and not taken back on a fault, so one panel asks at most once.
    m_parametersRequested = true;
    // The answer can outlive the panel: the parameters are stored in any case, but the panel is
    // touched only while it still exists.
    QPointer<Beoordelen> self(this);
    Controller::callSoapTicketOperation(
        QStringLiteral("getLicenseParameters"), List{AssessmentSession::licenseId()},
        [self](const ResultEvent &event) {
            const Value p = event.result["parameters"];
            AssessmentSession::setParameters(p.isNullish() ? Value::null() : p);
            // Pickers filled by a media answer that came first follow the fetched parameters.
            if (self && self->m_mediaGeneration > 0 && self->m_state != STATE_SAVING)
                self->refillPickers();
        },
        [](const FaultEvent &) {
            Alert::show(QStringLiteral("Licentie instellingen konden niet worden opgehaald, u kunt "
                                       "geen beoordeling doen."),
                        QStringLiteral("Instelling fout"));
        },
        false);
}

void Beoordelen::fetchElementFolders()
{
    const int generation = m_mediaGeneration;
    QPointer<Beoordelen> self(this);
    // Result and fault share this path: a failed request counts as an empty media list, so the
    // panel still leaves its waiting state.
    auto answer = [self, generation](const List &elements) {
        if (self)
            self->fetchElementFoldersResult(generation, elements);
    };
    Controller::callSoapServiceTicketOperation(
        QStringLiteral("MediaService"), QStringLiteral("getElementFolders"),
        Record{{"options", Record{{"object_id", m_opdrachtData.value(QStringLiteral("id"))}}}},
        [answer](const ResultEvent &event) { answer(event.result["elements"].toList()); },
        [answer](const FaultEvent &) { answer(List()); }, false);
}

void Beoordelen::fetchElementFoldersResult(int generation, const List &elements)
{
    if (generation != m_mediaGeneration) {
        // The answer of an assignment that is no longer the panel's: it must not reset the
        // entries of the current one.
        qCInfo(lcAssessment) << "media answer of an earlier assignment dropped";
        return;
    }
    m_mediaElements.setSource(elements.source());
    m_mediaChanged = true;
    m_pickers->refresh();
    if (saveRunning()) {
        // A save asked for before the media came: it goes on, on its snapshot; no reset.
        invalidateProperties();
        return;
    }
    // The reset itself runs in the next update pass, where resetControls may replace RESULTS by
    // BEOORDELING for this assignment.
    m_resetCalled = true;
    setState(STATE_RESULTS);
    m_landscape = Utils::isLandscape();
    emit controlsChanged();
    invalidateProperties();
}

void Beoordelen::refillPickers()
{
    m_pickers->refresh();
    emit controlsChanged();
}

// Blanks the controls only; the trainee records were already reset when the assignment came in.
// The cancel text is cleared too, so it cannot end up in the snapshot of a later save.
void Beoordelen::resetControls()
{
    setState(editingState(m_hasOpdracht, m_opdrachtData));
    m_attendance = false;
    m_pickers->reset();
    m_evaluatieIndex = -1;
    m_opmerkingCaption.clear();
    m_cancelComments.clear();
    m_resetCalled = false;
    m_valuesChanged = false;
    emit controlsChanged();
}

// ---- controls -----------------------------------------------------------------------------------

void Beoordelen::setAttendance(bool on)
{
    m_attendance = on;
    emit controlsChanged();
    // Flagged by hand, because without trainees no announce would do it.
    m_valuesChanged = true;
    // The control settles only at the end of the loop. Switching on three absent trainees, the
    // first announce still finds two absent and turns m_attendance off again; the third turns it
    // on.
    for (const Value &item : m_users.source()) {
        item.toRecord().set(QStringLiteral("behandeld"), on);
        announce(item.toRecord());
    }
    followRecords(); // without trainees nobody is present
    invalidateProperties();
}

void Beoordelen::selectEvaluatie(int index)
{
    const Value choice = evaluaties().at(index);
    // A choice that is not a record withdraws the mark: the index becomes -1 and every trainee
    // gets null, which followRecords reads as -1 as well.
    m_evaluatieIndex = choice.isRecord() ? index : -1;
    emit controlsChanged();
    m_valuesChanged = true;
    const Value id = choice.isRecord() ? choice["id"] : Value::null();
    for (const Value &item : m_users.source()) {
        item.toRecord().set(QStringLiteral("beoordeling"), id);
        announce(item.toRecord());
    }
    // Every row is made anew and shows the new value.
    m_users.refresh();
    ++m_rowGeneration;
    emit rowsRebuilt();
    followRecords();
    invalidateProperties();
}

void Beoordelen::selectType(int index)
{
    // Once the picks are stored with the moment they are fixed: a new pick is ignored, and
    // typeSummary shows the chain's stored type instead of the picker's.
    if (!picksStored() && m_pickers->selectType(index))
        emit controlsChanged();
}

void Beoordelen::selectLocatie(int index)
{
    if (!picksStored() && m_pickers->selectLocatie(index))
        emit controlsChanged();
}

QString Beoordelen::typeSummary() const
{
    return m_pickers->typeLabel(picksStored() ? m_saveChain->storedType() : m_pickers->typeId());
}

QString Beoordelen::locatieSummary() const
{
    return picksStored() ? m_saveChain->storedLocatie() : m_pickers->lokatie();
}

void Beoordelen::openMedia(int index)
{
    const Value item = m_mediaElements.at(index);
    if (!item.isRecord())
        return;
    const QUrl url(item["url"].toString());
    if (url.isValid() && !url.isEmpty())
        Utils::openWithSystem(url);
}

void Beoordelen::openOpmerking(QObject *anchor)
{
    if (!m_opmerkingCallout)
        m_opmerkingCallout = new OpmerkingCallout(this);
    // Connected for each opening and disconnected at the close; otherwise every reopening would
    // leave one more handler behind, and a single close would run them all.
    connect(m_opmerkingCallout, &TextCallout::closed, this, [this](bool commit, const Value &data) {
        disconnect(m_opmerkingCallout, &TextCallout::closed, this, nullptr);
        // Only the done button is a choice; a dismissal keeps every remark and the caption.
        if (!commit || !data.isRecord())
            return;
        const QString text = data["text"].toString();
        for (const Value &item : m_users.source()) {
            item.toRecord().set(QStringLiteral("opmerking"), text);
            announce(item.toRecord());
        }
        // Done with an empty text is a choice too: it clears every remark and shows "Nee".
        m_opmerkingCaption = text.isEmpty() ? QStringLiteral("Nee") : QStringLiteral("Ja");
        emit controlsChanged();
    });
    m_opmerkingCallout->open(anchor);
}

// ---- the save chain -----------------------------------------------------------------------------

void Beoordelen::save(bool cancel)
{
    if (saveRunning()) {
        qCInfo(lcAssessment) << "save asked while a save runs: ignored";
        return;
    }
    m_cancel = cancel;
    // Marks, attendance and remarks are copied as they stand now, so later edits do not change
    // these copies; r itself remains the live record.
    SaveChain::Snapshot s;
    s.opdracht = m_opdrachtData.shallowCopy();
    s.cancel = cancel;
    s.cancelText = m_cancelComments;
    s.type = m_pickers->typeId();
    s.lokatie = m_pickers->lokatie();
    for (const Value &item : m_users.source()) {
        const Record r = item.toRecord();
        s.trainees.append({r, SaveChain::userIdOf(r), r.value(QStringLiteral("license_id")),
                           r.value(QStringLiteral("behandeld")).toBool(),
                           r.value(QStringLiteral("beoordeling")),
                           r.value(QStringLiteral("opmerking")).toString()});
    }
    m_saveChain->begin(std::move(s));
    // Only flagged here: the first step is taken by saveStep in the update pass.
    m_saveCalled = true;
    setState(STATE_SAVING);
    invalidateProperties();
}

void Beoordelen::cancel(const QString &text)
{
    // Checked here as well as in save, because m_cancel and the text must not change under a
    // running save: retry reuses both.
    if (saveRunning())
        return;
    m_cancel = true;
    m_cancelComments = text;
    save(true);
}

void Beoordelen::retry()
{
    if (m_state != STATE_FAULT)
        return;
    // The marker decides: after a fault in the second block only that block; otherwise a new
    // moment. A cancellation stays a cancellation, with its text.
    save(m_cancel);
}

void Beoordelen::dismissFault()
{
    if (m_state != STATE_FAULT)
        return;
    setState(editingState(m_hasOpdracht, m_opdrachtData));
    // No value was edited; the event tells listeners that the panel can be worked on again.
    m_valuesChanged = true;
    invalidateProperties();
}

void Beoordelen::saveStep()
{
    dispatchEvent(EVENT_SAVE_CALLED);
    m_saveChain->step();
    // Cleared after the step, so the chain must raise recordsStored only once step has returned:
    // the flag set by that handler would otherwise be lost here.
    m_saveCalled = false;
}

// What the chain's steps mean for the panel: its state, its events and the update pass.
void Beoordelen::followChain()
{
    connect(m_saveChain, &SaveChain::runningChanged, this, &Beoordelen::saveRunningChanged);
    connect(m_saveChain, &SaveChain::faultChanged, this, &Beoordelen::faultChanged);
    connect(m_saveChain, &SaveChain::loading, this, [this] { dispatchEvent(EVENT_LOADING); });
    connect(m_saveChain, &SaveChain::recordsStored, this, [this] {
        emit controlsChanged(); // the pickers now show what the moment holds
        // Leads the update pass into saveStep again for the next block, so EVENT_SAVE_CALLED goes
        // out once more.
        m_saveCalled = true;
        setState(STATE_SAVING);
        invalidateProperties();
    });
    // Back to the entered values: nothing is reset, finish and cancel come back.
    connect(m_saveChain, &SaveChain::cycleMissing, this, [this] {
        setState(editingState(m_hasOpdracht, m_opdrachtData));
        m_valuesChanged = true;
        invalidateProperties();
    });
    connect(m_saveChain, &SaveChain::stored, this, [this](bool cancelled) {
        // The hold has ended before the home view hears "saved", so it can leave the step.
        dispatchEvent(EVENT_SAVED);
        setState(STATE_RESULTS);
        // A cancelled moment gives both events, saved first and cancelled after the state has
        // changed.
        if (cancelled)
            dispatchEvent(EVENT_CANCELLED);
    });
    // The entered values stay on the records; finish and cancel come back for a new try.
    connect(m_saveChain, &SaveChain::failed, this, [this] {
        setState(STATE_FAULT);
        m_valuesChanged = true;
        invalidateProperties();
    });
}
