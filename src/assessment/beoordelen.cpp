#include "beoordelen.h"

#include "alert.h"
#include "assessmentsession.h"
#include "beoordelingevaluatie.h"
#include "beoordelingstatus.h"
#include "beoordelingtype.h"
#include "controller.h"
#include "korvaneservices.h"
#include "oefenmomentstatus.h"
#include "oefenmomenttype.h"
#include "runtime/clock.h"
#include "runtime/guard.h"
#include "runtime/translator.h"
#include "utils.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QUrl>

#include <cmath>

Q_LOGGING_CATEGORY(lcBeoordelen, "kelvoran.assessment")

const QString Beoordelen::STATE_SAVING = QStringLiteral("saving");
const QString Beoordelen::STATE_RESULTS = QStringLiteral("results");
const QString Beoordelen::STATE_BEOORDELING = QStringLiteral("beoordeling");
const QString Beoordelen::STATE_FAULT = QStringLiteral("fault");

namespace {

const QString Selecteer = QStringLiteral("Selecteer..");
constexpr int JQ_DEFAULT_CYCLUS = 1601;
constexpr int JQ_TYPEN = 1603;
constexpr int JQ_LOKATIES = 1604;
constexpr int NOTITIE_TYPE_ANNULERING = 4;
constexpr int USER_ROLE_DEELNEMER = 4;

Value fromQml(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Value>() ? v.value<Value>() : Value::fromVariant(v);
}

// The platform's summary of a fault: its code, its text and its detail.
QString faultMessage(const Fault &f)
{
    QStringList parts;
    for (const QString &p : {f.faultCode, f.faultString, f.faultDetail})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QStringLiteral(" - "));
}

// What a log line quotes of a fault: a few hundred characters at most.
QString logged(const QString &text)
{
    return Value::clipped(text, 300);
}

// An id from an answer: an integer (a whole number, or a text of decimal digits as a back-end
// may send it), as a number; null for anything else, which no call may carry on as an id.
Value idOf(const Value &answer)
{
    if (answer.isInt())
        return answer;
    double n = 0;
    if (answer.isDouble()) {
        n = answer.toNumber();
    } else if (answer.isString()) {
        const QString t = answer.toString();
        if (t.isEmpty() || t.size() > 16)
            return Value::null();
        for (qsizetype i = 0; i < t.size(); ++i)
            if (!t.at(i).isDigit() && !(i == 0 && t.at(i) == u'-' && t.size() > 1))
                return Value::null();
        n = t.toDouble();
    } else {
        return Value::null();
    }
    // Whole, and exact in a double: beyond 2^53 an id would not survive the trip.
    if (!std::isfinite(n) || n != std::trunc(n) || std::fabs(n) > 9007199254740992.0)
        return Value::null();
    return Value(qint64(n));
}

} // namespace

// What a running save works on: taken when the save is asked for, so that nothing the view does
// while the chain runs changes what it sends.
struct Beoordelen::Snapshot
{
    struct Trainee
    {
        Record record; // the very record, which receives its beoordeling_id
        Value userId;
        Value licenseId;
        bool behandeld = false;
        Value beoordeling;
        QString opmerking;
    };
    int chain = 0;
    Record opdracht;
    QList<Trainee> trainees;
    bool cancel = false;
    QString cancelText;
    int type = OefenMomentType::OTO_PRAKTIJKTOEST;
    QString lokatie;
};

Beoordelen::Beoordelen(QObject *parent)
    : AssessmentPanel(parent),
      m_locaties(List::observable()),
      m_mediaElements(List::observable()),
      m_evaluaties(BeoordelingEvaluatie::list()),
      m_allTypen(OefenMomentType::LIST()),
      m_users(List::observable()),
      m_state(STATE_SAVING),
      m_typeCaption(Selecteer),
      m_locatieCaption(Selecteer),
      m_opmerkingCaption(),
      m_usersModel(new ValueListModel(this)),
      m_mediaModel(new ValueListModel(this)),
      m_evaluatiesModel(new ValueListModel(this)),
      m_typenModel(new ValueListModel(this)),
      m_locatiesModel(new ValueListModel(this))
{
    // The type list is a copy of the code table, filtered by the tenant parameter.
    m_momentTypen = List::observable();
    m_momentTypen.setSource(m_allTypen.source());
    m_evaluatiesModel->setList(m_evaluaties);
    m_typenModel->setList(m_momentTypen,
                          {QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("type")});
    m_locatiesModel->setList(m_locaties, {QStringLiteral("id"), QStringLiteral("label")});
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
    m_userData = list.isList() ? list.toList() : List();
    m_hasUserData = list.isList();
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
    if (m_saveRunning) {
        // A new assignment abandons the running chain: its late answers are ignored.
        qCWarning(lcBeoordelen) << "new assignment while saving; the running save is abandoned"
                                << "(moment" << m_currentMoment["id"].toString() << ")";
        ++m_chain;
        setSaveRunning(false);
    }
    m_currentMoment = Value::null();
    m_currentBeoordeling = Value::null();
    m_storedType = 0;
    m_storedLocatie.clear();
    m_opdrachtData = record.toRecord();
    m_hasOpdracht = record.isRecord();
    m_opdrachtDataChanged = true;
    ++m_mediaGeneration;
    setFault(FaultPoint::None, QString());
    m_abandonedMoment.clear();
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
        ++m_rowGeneration;
        emit rowsRebuilt();
    }
}

void Beoordelen::setSaveRunning(bool on)
{
    if (m_saveRunning == on)
        return;
    m_saveRunning = on;
    emit saveRunningChanged();
}

void Beoordelen::setFault(FaultPoint point, const QString &text)
{
    m_faultPoint = point;
    m_faultText = Value::clipped(text, Value::MaxShownText);
    emit faultChanged();
}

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
    for (const auto &c : std::as_const(m_userConnections))
        disconnect(c);
    m_userConnections.clear();
    if (!on)
        return;
    ListNotifier *n = m_users.notifier();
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
    const int evaluatie = same && !first.isNullish()
        ? Utils::findValueIndex(m_evaluaties, QStringLiteral("id"), first)
        : -1;
    if (everyone == m_attendance && evaluatie == m_evaluatieIndex)
        return;
    m_attendance = everyone;
    m_evaluatieIndex = evaluatie;
    emit controlsChanged();
}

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
    m_parametersRequested = true;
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
        qCInfo(lcBeoordelen) << "media answer of an earlier assignment dropped";
        return;
    }
    m_mediaElements.setSource(elements.source());
    m_mediaChanged = true;
    refreshPickerLists();
    if (m_saveRunning) {
        // A save asked for before the media came: it goes on, on its snapshot; no reset.
        invalidateProperties();
        return;
    }
    m_resetCalled = true;
    setState(STATE_RESULTS);
    m_landscape = Utils::isLandscape();
    emit controlsChanged();
    invalidateProperties();
}

List Beoordelen::locatiesFrom(const QString &parameter)
{
    List out = List::observable();
    for (const QString &part : parameter.split(QLatin1Char(',')))
        if (!part.isEmpty())
            out.append(Record{{"id", part}, {"label", part}});
    return out;
}

// A type row is offered when JQ_TYPEN is empty or names its id among its ","-parts.
static bool typeOffered(const Value &row, const QString &parameter)
{
    return parameter.isEmpty()
        || parameter.split(QLatin1Char(',')).contains(QString::number(row["id"].toInt()));
}

List Beoordelen::typenFrom(const QString &parameter)
{
    List out = List::observable();
    for (const Value &row : OefenMomentType::LIST().items())
        if (typeOffered(row, parameter))
            out.append(row);
    return out;
}

void Beoordelen::setLokaties()
{
    const List fresh =
        locatiesFrom(AssessmentSession::parameter(JQ_LOKATIES, QString()).toString());
    m_locaties.setSource(fresh.source());
}

void Beoordelen::filterMomentTypen()
{
    // The parameter is read again at each test.
    m_momentTypen.setFilter([](const Value &row) {
        return typeOffered(row, AssessmentSession::parameter(JQ_TYPEN, QString()).toString());
    });
    m_momentTypen.refresh();
}

void Beoordelen::refillPickers()
{
    refreshPickerLists();
    emit controlsChanged();
}

// The type and location lists from the parameters and the media, with the picks followed.
void Beoordelen::refreshPickerLists()
{
    setLokaties();
    filterMomentTypen();
    followPicks();
}

// The place of a picked row in a refilled list, found by its field: -1 when not offered.
static int placeOf(const List &list, const Value &picked, const QString &field)
{
    if (!picked.isRecord())
        return -1;
    const Value key = picked[field];
    for (int i = 0, n = list.length(); i < n; ++i)
        if (list.at(i)[field].strictEquals(key))
            return i;
    return -1;
}

void Beoordelen::followPicks()
{
    // A refill never changes a pick, only where its bar shows it: the type by its id, the
    // location by its text. A pick the refilled list no longer offers stays the assessor's (its
    // caption shows it and a save stores it); its bar then shows no selection.
    m_typeIndex = placeOf(m_momentTypen, m_pickedType, QStringLiteral("id"));
    m_locatieIndex = placeOf(m_locaties, m_pickedLocatie, QStringLiteral("label"));
}

void Beoordelen::resetControls()
{
    setState(editingState(m_hasOpdracht, m_opdrachtData));
    m_attendance = false;
    m_typeCaption = Selecteer;
    m_typeStyle.clear();
    m_locatieCaption = Selecteer;
    m_locatieStyle.clear();
    m_typeIndex = -1;
    m_locatieIndex = -1;
    m_pickedType = Value::null();
    m_pickedLocatie = Value::null();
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
    m_valuesChanged = true;
    for (const Value &item : m_users.source()) {
        item.toRecord().set(QStringLiteral("behandeld"), on);
        announce(item.toRecord());
    }
    followRecords(); // without trainees nobody is present
    invalidateProperties();
}

void Beoordelen::selectEvaluatie(int index)
{
    const Value choice = m_evaluaties.at(index);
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
    const Value row = m_momentTypen.at(index);
    if (!row.isRecord() || picksStored())
        return;
    m_typeIndex = index;
    m_pickedType = row;
    m_typeCaption = row["label"].toString();
    m_typeStyle = QStringLiteral("selected");
    emit controlsChanged();
}

void Beoordelen::selectLocatie(int index)
{
    const Value row = m_locaties.at(index);
    if (!row.isRecord() || picksStored())
        return;
    m_locatieIndex = index;
    m_pickedLocatie = row;
    m_locatieCaption = row["label"].toString();
    m_locatieStyle = QStringLiteral("selected");
    emit controlsChanged();
}

QString Beoordelen::typeSummary() const
{
    const int id = picksStored()  ? m_storedType
        : m_pickedType.isRecord() ? m_pickedType["id"].toInt()
                                  : OefenMomentType::OTO_PRAKTIJKTOEST;
    return Utils::findValue(m_allTypen, QStringLiteral("id"), id)["label"].toString();
}

QString Beoordelen::locatieSummary() const
{
    if (picksStored())
        return m_storedLocatie;
    return m_pickedLocatie.isRecord() ? m_pickedLocatie["label"].toString() : QString();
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
        m_opmerkingCaption = text.isEmpty() ? QStringLiteral("Nee") : QStringLiteral("Ja");
        emit controlsChanged();
    });
    m_opmerkingCallout->open(anchor);
}

// ---- the save chain -----------------------------------------------------------------------------

int Beoordelen::cycleId(const Value &parameter)
{
    const double n = parameter.isNullish() ? 0 : Value::stringToNumber(parameter.toString());
    if (std::isnan(n) || std::isinf(n))
        return 0;
    return int(n);
}

Value Beoordelen::userIdOf(const Record &trainee)
{
    const Value id = trainee.value(QStringLiteral("user_id"));
    if (id.isNullish() || id.toString().isEmpty() || id.toNumber() == 0)
        return trainee.value(QStringLiteral("entity_id"));
    return id;
}

int Beoordelen::evaluatieOf(const Value &beoordeling)
{
    const int v = beoordeling.isNullish() ? 0 : beoordeling.toInt();
    return v == 0 ? BeoordelingEvaluatie::GEEN : v;
}

void Beoordelen::save(bool cancel)
{
    if (m_saveRunning) {
        qCInfo(lcBeoordelen) << "save asked while a save runs: ignored";
        return;
    }
    m_cancel = cancel;
    auto s = std::make_shared<Snapshot>();
    s->chain = ++m_chain;
    s->opdracht = m_opdrachtData.shallowCopy();
    s->cancel = cancel;
    s->cancelText = m_cancelComments;
    s->type =
        m_pickedType.isRecord() ? m_pickedType["id"].toInt() : OefenMomentType::OTO_PRAKTIJKTOEST;
    s->lokatie = m_pickedLocatie.isRecord() ? m_pickedLocatie["label"].toString() : QString();
    for (const Value &item : m_users.source()) {
        const Record r = item.toRecord();
        s->trainees.append({r, userIdOf(r), r.value(QStringLiteral("license_id")),
                            r.value(QStringLiteral("behandeld")).toBool(),
                            r.value(QStringLiteral("beoordeling")),
                            r.value(QStringLiteral("opmerking")).toString()});
    }
    m_snapshot = s;
    setFault(FaultPoint::None, QString());
    setSaveRunning(true);
    m_saveCalled = true;
    setState(STATE_SAVING);
    invalidateProperties();
}

void Beoordelen::cancel(const QString &text)
{
    if (m_saveRunning)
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
    m_valuesChanged = true;
    invalidateProperties();
}

void Beoordelen::saveStep()
{
    dispatchEvent(EVENT_SAVE_CALLED);
    if (!m_currentBeoordeling.isNullish())
        secondBlock();
    else
        createMoment();
    m_saveCalled = false;
}

void Beoordelen::createMoment()
{
    const std::shared_ptr<Snapshot> s = m_snapshot;
    const int cycle = cycleId(AssessmentSession::parameter(JQ_DEFAULT_CYCLUS, QStringLiteral("0")));
    if (cycle == 0) {
        Alert::show(QStringLiteral("De licentie instelling voor de standaard cyclus is niet "
                                   "gevuld, u kunt geen beoordeling invullen"),
                    QStringLiteral("Licentie instelling mist"));
        // Back to the entered values: nothing is reset, finish and cancel come back.
        setSaveRunning(false);
        m_faultPoint = FaultPoint::Cycle;
        setState(editingState(m_hasOpdracht, m_opdrachtData));
        m_valuesChanged = true;
        invalidateProperties();
        return;
    }
    // The first trainee's licence; a search row may lack it, then the tenant the search ran in.
    Value licenseId = s->trainees.isEmpty() ? Value() : s->trainees.first().licenseId;
    if (licenseId.isNullish() || licenseId.toString().isEmpty() || licenseId.toNumber() == 0)
        licenseId = KorvaneServices::LICENSE_ID;
    const QDateTime now = Clock::now();
    const Record moment{
        {"name",
         QStringLiteral("Trevik moment ") + s->opdracht.value(QStringLiteral("code")).toString()},
        {"begin_op", now},
        {"einde_op", now},
        {"type", s->type},
        {"status", s->cancel ? OefenMomentStatus::CANCELLED : OefenMomentStatus::COMPLETE},
        {"lokatie", s->lokatie},
        {"license_id", licenseId},
        {"som_id", cycle},
        {"beschrijving", QStringLiteral("Trevik moment")},
        {"opdrachten",
         List{Record{{"id", s->opdracht.value(QStringLiteral("id"))},
                     {"oefening_id", s->opdracht.value(QStringLiteral("kaart_id"))}}}},
    };
    const int chain = s->chain;
    QPointer<Beoordelen> self(this);
    Controller::callSoapTicketOperation(
        QStringLiteral("createOefenkaartOefenmoment"), List{moment},
        [self, chain](const ResultEvent &e) {
            if (self)
                self->handleCreateOefenmoment(chain, e);
        },
        [self, chain](const FaultEvent &e) {
            if (self)
                self->handleCreateMomentFailed(chain, e);
        });
    dispatchEvent(EVENT_LOADING);
}

void Beoordelen::handleCreateOefenmoment(int chain, const ResultEvent &event)
{
    const Value id = idOf(event.result);
    if (chain != m_chain || !m_snapshot) {
        qCWarning(lcBeoordelen) << "moment"
                                << (id.isNull() ? QStringLiteral("without a valid id")
                                                : id.toString())
                                << "of an abandoned save: answer ignored";
        return;
    }
    if (id.isNull()) {
        // Whatever came in its place is neither kept nor sent on as the moment's id.
        qCWarning(lcBeoordelen) << "the moment's answer is no id: the save stops";
        handleCreateMomentFailed(
            chain,
            FaultEvent{Fault{QString(), ::tr("De server gaf geen geldig id voor het moment terug."),
                             QString(), Value::null()},
                       event.token, event.message});
        return;
    }
    const std::shared_ptr<Snapshot> s = m_snapshot;
    m_currentMoment = Record{{"id", id}};
    m_storedType = s->type;
    m_storedLocatie = s->lokatie;
    qCInfo(lcBeoordelen) << "moment" << id.toString() << "created";
    const Record &o = s->opdracht;
    KorvaneServices::startBlock(false);
    bool refused = false;
    for (int i = 0; i < s->trainees.size(); ++i) {
        const Snapshot::Trainee &t = s->trainees.at(i);
        const Record request{
            {"parameters",
             Record{
                 {"oefenmoment_id", id},
                 {"opdrachten",
                  List{Record{{"oefening_id", o.value(QStringLiteral("kaart_id"))},
                              {"opdracht_id", o.value(QStringLiteral("id"))},
                              {"repressieve_functie_id", o.value(QStringLiteral("functie_id"))}}}},
                 {"user_id", t.userId},
                 {"user_role", USER_ROLE_DEELNEMER}}}};
        const CallHandle h = Controller::callSoapServiceTicketOperation(
            KorvaneServices::OEFENMOMENTEN_SERVICE, QStringLiteral("createOefenkaartBeoordeling"),
            request, {}, {}, false);
        if (!h) {
            refused = true;
            continue;
        }
        // The mark stays with the call when the dispatcher sends it again.
        h->setValue(QStringLiteral("item"), t.record);
        h->setValue(QStringLiteral("item_index"), i);
    }
    QPointer<Beoordelen> self(this);
    KorvaneServices::endBlock(
        [self, chain](const QList<CallHandle> &handles) {
            if (self)
                self->handleCreateBeoordeling(chain, handles);
        },
        [self, chain](const FaultEvent &e) {
            if (self)
                self->handlesetOefenkaartBeoordelingEvaluatiesFailed(chain, FaultPoint::FirstBlock,
                                                                     e);
        });
    if (refused)
        handlesetOefenkaartBeoordelingEvaluatiesFailed(
            chain, FaultPoint::FirstBlock,
            FaultEvent{Fault{QStringLiteral("0"), QStringLiteral("Niet verstuurd"),
                             QStringLiteral("Geen sessie")},
                       {},
                       {}});
}

void Beoordelen::handleCreateMomentFailed(int chain, const FaultEvent &event)
{
    if (chain != m_chain)
        return;
    const QString text = event.fault.faultCode.contains(QLatin1String("SecurityException"))
        ? ::tr("U heeft niet genoeg rechten om de beoordeling weg te schrijven. Dit komt "
               "waarschijnlijk omdat u niet bevoegd bent om evaluatiemomenten aan te maken voor de "
               "licentie of de aangegeven cyclus")
        : ::tr("Het moment kon niet weggeschreven worden, de volgende foutmelding werd "
               "gegenereerd: %1",
               faultMessage(event.fault));
    qCWarning(lcBeoordelen) << "moment not stored:" << logged(faultMessage(event.fault));
    m_currentMoment = Value::null();
    m_abandonedMoment.clear();
    setFault(FaultPoint::Moment, text);
    endChain();
}

void Beoordelen::handleCreateBeoordeling(int chain, const QList<CallHandle> &handles)
{
    if (chain != m_chain)
        return;
    // Every record's id first: one answer that is no id stops the save before anything is kept.
    QList<Value> ids;
    for (const CallHandle &h : handles) {
        ids.append(idOf(h->result()));
        if (ids.last().isNull()) {
            qCWarning(lcBeoordelen) << "an assessment record's answer is no id: the save stops";
            handlesetOefenkaartBeoordelingEvaluatiesFailed(
                chain, FaultPoint::FirstBlock,
                FaultEvent{Fault{QString(),
                                 ::tr("De server gaf geen geldig id voor een beoordeling terug."),
                                 QString(), Value::null()},
                           h, h->value(QStringLiteral("message")).toRecord()});
            return;
        }
    }
    m_currentBeoordeling = Record{{"moment_id", m_currentMoment["id"]}};
    for (qsizetype i = 0; i < handles.size(); ++i) {
        Record trainee = handles.at(i)->value(QStringLiteral("item")).toRecord();
        trainee.set(QStringLiteral("beoordeling_id"), ids.at(i));
    }
    emit controlsChanged(); // the pickers now show what the moment holds
    m_saveCalled = true;
    setState(STATE_SAVING);
    invalidateProperties();
}

void Beoordelen::secondBlock()
{
    const std::shared_ptr<Snapshot> s = m_snapshot;
    const Record &o = s->opdracht;
    const bool behaald =
        o.value(QStringLiteral("beoordeling_op")).toInt() == BeoordelingType::BEHAALD;
    List statussen;
    for (const Snapshot::Trainee &t : s->trainees)
        statussen.append(Record{
            {"user_id", t.userId},
            {"opmerking", behaald ? QString() : t.opmerking},
            {"evaluatie_opmerkingen", QString()},
            {"status",
             t.behandeld ? BeoordelingStatus::AANWEZIG : BeoordelingStatus::AFWEZIG_GEOORLOOFD}});
    const Value momentId = m_currentMoment["id"];
    KorvaneServices::startBlock(false);
    bool refused = !Controller::callSoapServiceTicketOperation(
        KorvaneServices::OEFENMOMENTEN_SERVICE, QStringLiteral("updateOefenkaartBeoordelingen"),
        Record{{"parameters", Record{{"oefenmoment_id", momentId}, {"beoordelingen", statussen}}}},
        {}, {}, false);
    if (!s->cancel) {
        if (behaald) {
            for (const Snapshot::Trainee &t : s->trainees) {
                const Value id = t.record.value(QStringLiteral("beoordeling_id"));
                const Record evaluatie{{"evaluatie", evaluatieOf(t.beoordeling)},
                                       {"beoordeling_id", id},
                                       {"opdracht_id", o.value(QStringLiteral("id"))},
                                       {"oefening_id", o.value(QStringLiteral("kaart_id"))},
                                       {"opmerkingen", t.opmerking},
                                       {"opdracht_criterium_id", 0}};
                refused = !Controller::callSoapServiceTicketOperation(
                              KorvaneServices::OEFENMOMENTEN_SERVICE,
                              QStringLiteral("setOefenkaartDeelnemersEvaluaties"),
                              Record{{"parameters",
                                      List{Record{{"beoordeling_id", id},
                                                  {"evaluaties", List{evaluatie}}}}}},
                              {}, {}, false)
                    || refused;
            }
        }
    } else {
        Controller::callSoapTicketOperation(
            QStringLiteral("createNotitie"),
            List{Record{{"object_id", momentId},
                        {"license_id", AssessmentSession::userLicenseId()},
                        {"notitie", s->cancelText},
                        {"type", NOTITIE_TYPE_ANNULERING},
                        {"datum", Clock::now()},
                        {"ref_id", Value::null()}}},
            {}, {}, false);
    }
    const int chain = s->chain;
    QPointer<Beoordelen> self(this);
    KorvaneServices::endBlock(
        [self, chain](const QList<CallHandle> &) {
            if (self)
                self->handlesetOefenkaartBeoordelingEvaluaties(chain);
        },
        [self, chain](const FaultEvent &e) {
            if (self)
                self->handlesetOefenkaartBeoordelingEvaluatiesFailed(chain, FaultPoint::SecondBlock,
                                                                     e);
        });
    if (refused)
        handlesetOefenkaartBeoordelingEvaluatiesFailed(
            chain, FaultPoint::SecondBlock,
            FaultEvent{Fault{QStringLiteral("0"), QStringLiteral("Niet verstuurd"),
                             QStringLiteral("Geen sessie")},
                       {},
                       {}});
}

void Beoordelen::handlesetOefenkaartBeoordelingEvaluaties(int chain)
{
    if (chain != m_chain)
        return;
    const bool cancelled = m_snapshot && m_snapshot->cancel;
    qCInfo(lcBeoordelen) << "moment" << m_currentMoment["id"].toString() << "stored"
                         << (cancelled ? "(cancelled)" : "");
    m_snapshot.reset();
    ++m_chain;
    // The hold ends before the home view hears "saved", so it can leave the step.
    setSaveRunning(false);
    dispatchEvent(EVENT_SAVED);
    setState(STATE_RESULTS);
    if (cancelled)
        dispatchEvent(EVENT_CANCELLED);
}

void Beoordelen::handlesetOefenkaartBeoordelingEvaluatiesFailed(int chain, FaultPoint point,
                                                                const FaultEvent &event)
{
    if (chain != m_chain)
        return;
    const QString detail =
        event.fault.faultDetail.isEmpty() ? event.fault.faultString : event.fault.faultDetail;
    QString text = ::tr("De beoordeling kon niet weggeschreven worden, de volgende foutmelding "
                        "werd gegenereerd: %1",
                        detail);
    if (point == FaultPoint::FirstBlock) {
        // No marker: the next save makes a new moment. The moment left behind is named, so it
        // can be found at the back-end.
        m_abandonedMoment = m_currentMoment["id"].toString();
        qCWarning(lcBeoordelen) << "assessment records of moment" << m_abandonedMoment
                                << "not all stored; the moment is abandoned:"
                                << logged(faultMessage(event.fault));
        text += QStringLiteral("\n")
            + ::tr("Het onvolledige moment %1 blijft op de server achter; opnieuw opslaan maakt "
                   "een nieuw moment aan.",
                   m_abandonedMoment);
    } else {
        qCWarning(lcBeoordelen) << "second block of moment" << m_currentMoment["id"].toString()
                                << "not stored:" << logged(faultMessage(event.fault));
    }
    setFault(point, text);
    endChain();
}

void Beoordelen::endChain()
{
    ++m_chain; // late answers of the failed chain's other calls are ignored
    setSaveRunning(false);
    setState(STATE_FAULT);
    // The entered values stay on the records; finish and cancel come back for a new try.
    m_valuesChanged = true;
    invalidateProperties();
}
