/*
 * Stores an assessment at the back-end as a row of asynchronous calls, each started by step() and
 * finished in a handler. begin() takes the snapshot and a new chain number, and step() chooses the
 * next call by whether the marker m_currentBeoordeling is set. The callbacks carry the number of
 * their run, and a handler drops an answer whose number differs from m_chain, so raising m_chain
 * is what cuts a run off. begin() has to come before step(), because the steps read the snapshot
 * through m_run. A handler signals the owner when another step is due, or ends the run.
 */
#include "savechain.h"

#include "alert.h"
#include "assessmentlog.h"
#include "assessmentsession.h"
#include "beoordelingevaluatie.h"
#include "beoordelingstatus.h"
#include "beoordelingtype.h"
#include "controller.h"
#include "korvaneservices.h"
#include "oefenmomentstatus.h"
#include "runtime/clock.h"
#include "runtime/translator.h"

#include <QPointer>

#include <cmath>

namespace {

constexpr int JQ_DEFAULT_CYCLUS = 1601;
constexpr int NOTITIE_TYPE_ANNULERING = 4;
constexpr int USER_ROLE_DEELNEMER = 4;

// The platform's summary of a fault: its code, its text and its detail.
QString faultMessage(const Fault &f)
{
    // Empty parts are skipped so that no loose separator appears: "0", "Niet verstuurd" and "Geen
    // sessie" give "0 - Niet verstuurd - Geen sessie", while a fault with only a text gives just
    // that text.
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
    // An integer passes unchanged, 0 and negative numbers included; the tests below are for
    // doubles and texts.
    if (answer.isInt())
        return answer;
    double n = 0;
    if (answer.isDouble()) {
        n = answer.toNumber();
    } else if (answer.isString()) {
        const QString t = answer.toString();
        // 2^53 has 16 digits, so a longer text is refused before it is converted. A minus counts
        // only in front of a digit: "4711" and "-5" pass, while "12.5", "-" and an empty text give
        // null.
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

// A run: its snapshot and the chain it belongs to.
struct SaveChain::Run
{
    // The value m_chain had when the run began. The callbacks take a copy of it, so they can still
    // be told apart after m_run has moved on to a later run.
    int chain = 0;
    Snapshot data;
};

SaveChain::SaveChain(QObject *parent) : QObject(parent) {}

SaveChain::~SaveChain() = default;

int SaveChain::cycleId(const Value &parameter)
{
    // Null counts as 0, and so does a text that is no finite number. The cast below cuts off a
    // fraction, so "12.7" gives 12 and "0.5" gives 0, which createMoment() treats as missing.
    const double n = parameter.isNullish() ? 0 : Value::stringToNumber(parameter.toString());
    if (std::isnan(n) || std::isinf(n))
        return 0;
    return int(n);
}

Value SaveChain::userIdOf(const Record &trainee)
{
    // Null, an empty text and 0 all count as no user_id: a record with user_id 0 and entity_id 57
    // gives 57. The entity_id is returned as it stands, so it may itself be null.
    const Value id = trainee.value(QStringLiteral("user_id"));
    if (id.isNullish() || id.toString().isEmpty() || id.toNumber() == 0)
        return trainee.value(QStringLiteral("entity_id"));
    return id;
}

int SaveChain::evaluatieOf(const Value &beoordeling)
{
    const int v = beoordeling.isNullish() ? 0 : beoordeling.toInt();
    return v == 0 ? BeoordelingEvaluatie::GEEN : v;
}

// Prepares a run but sends nothing; the first call leaves with step(). The held moment and the
// marker are left alone on purpose, because they are what lets a retry go straight to the second
// block.
void SaveChain::begin(Snapshot snapshot)
{
    auto run = std::make_shared<Run>();
    // From here on the answers of an earlier run no longer match m_chain and are dropped.
    run->chain = ++m_chain;
    run->data = std::move(snapshot);
    m_run = run;
    setFault(FaultPoint::None, QString());
    setRunning(true);
}

// The marker alone decides, not the last fault. It also outlives a completed save, so until
// reset() a further run updates the same moment instead of creating another.
void SaveChain::step()
{
    if (holdsRecords())
        secondBlock();
    else
        createMoment();
}

void SaveChain::reset()
{
    if (m_running) {
        // A new assignment abandons the running chain: its late answers are ignored.
        qCWarning(lcAssessment) << "new assignment while saving; the running save is abandoned"
                                << "(moment" << m_currentMoment["id"].toString() << ")";
        // The calls already sent are not withdrawn; their handlers just find another number. When
        // nothing is running there is no number to retire, as a run that ended through its
        // handlers has raised it itself.
        ++m_chain;
        setRunning(false);
    }
    m_currentMoment = Value::null();
    m_currentBeoordeling = Value::null();
    m_storedType = 0;
    m_storedLocatie.clear();
    m_abandonedMoment.clear();
    setFault(FaultPoint::None, QString());
}

void SaveChain::setRunning(bool on)
{
    if (m_running == on)
        return;
    m_running = on;
    emit runningChanged();
}

void SaveChain::setFault(FaultPoint point, const QString &text)
{
    // Point and text are both in place before the signal, so a listener reads a matching pair. The
    // signal is raised even when nothing changed.
    m_faultPoint = point;
    m_faultText = Value::clipped(text, Value::MaxShownText);
    emit faultChanged();
}

// First step of a run without a marker: creates the moment, whose id the answer brings to
// handleCreateOefenmoment(). Without a usable cycle it ends the run before anything is sent.
void SaveChain::createMoment()
{
    // The local pointer keeps the snapshot alive for the reference below, even if m_run is
    // replaced or released while this function is still busy.
    const std::shared_ptr<Run> run = m_run;
    const Snapshot &s = run->data;
    const int cycle = cycleId(AssessmentSession::parameter(JQ_DEFAULT_CYCLUS, QStringLiteral("0")));
    if (cycle == 0) {
        Alert::show(QStringLiteral("De licentie instelling voor de standaard cyclus is niet "
                                   "gevuld, u kunt geen beoordeling invullen"),
                    QStringLiteral("Licentie instelling mist"));
        setRunning(false);
        // Set directly instead of through setFault(), so faultChanged is not raised and the fault
        // text stays empty: the alert has already told the user.
        m_faultPoint = FaultPoint::Cycle;
        emit cycleMissing();
        return;
    }
    // The first trainee's licence; a search row may lack it, then the tenant the search ran in.
    Value licenseId = s.trainees.isEmpty() ? Value() : s.trainees.first().licenseId;
    // Null, empty and 0 all count as lacking, the same rule as in userIdOf().
    if (licenseId.isNullish() || licenseId.toString().isEmpty() || licenseId.toNumber() == 0)
        licenseId = KorvaneServices::LICENSE_ID;
    // Read once, so that the begin and the end of the moment are exactly equal.
    const QDateTime now = Clock::now();
    const Record moment{
        {"name",
         QStringLiteral("Trevik moment ") + s.opdracht.value(QStringLiteral("code")).toString()},
        {"begin_op", now},
        {"einde_op", now},
        {"type", s.type},
        {"status", s.cancel ? OefenMomentStatus::CANCELLED : OefenMomentStatus::COMPLETE},
        {"lokatie", s.lokatie},
        {"license_id", licenseId},
        {"som_id", cycle},
        {"beschrijving", QStringLiteral("Trevik moment")},
        {"opdrachten",
         List{Record{{"id", s.opdracht.value(QStringLiteral("id"))},
                     {"oefening_id", s.opdracht.value(QStringLiteral("kaart_id"))}}}},
    };
    const int chain = run->chain;
    // The answer can arrive after this object is gone. The guarded pointer is then null and the
    // callback does nothing.
    QPointer<SaveChain> self(this);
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
    emit loading();
}

void SaveChain::handleCreateOefenmoment(int chain, const ResultEvent &event)
{
    // Worked out before the chain test, so that the warning can name the moment even when the run
    // that asked for it has been abandoned.
    const Value id = idOf(event.result);
    if (chain != m_chain || !m_run) {
        qCWarning(lcAssessment) << "moment"
                                << (id.isNull() ? QStringLiteral("without a valid id")
                                                : id.toString())
                                << "of an abandoned save: answer ignored";
        return;
    }
    if (id.isNull()) {
        // Whatever came in its place is neither kept nor sent on as the moment's id.
        qCWarning(lcAssessment) << "the moment's answer is no id: the save stops";
        // Takes the same way out as a real fault. With no code in it, the user gets the general
        // message, with this text as the reason.
        handleCreateMomentFailed(
            chain,
            FaultEvent{Fault{QString(), ::tr("De server gaf geen geldig id voor het moment terug."),
                             QString(), Value::null()},
                       event.token, event.message});
        return;
    }
    const std::shared_ptr<Run> run = m_run;
    const Snapshot &s = run->data;
    // Set before the records are asked for, because both the marker and the message about an
    // incomplete moment take the id from here. It does not make holdsRecords() true yet.
    m_currentMoment = Record{{"id", id}};
    m_storedType = s.type;
    m_storedLocatie = s.lokatie;
    qCInfo(lcAssessment) << "moment" << id.toString() << "created";
    const Record &o = s.opdracht;
    // The calls up to endBlock() are answered as one group: one callback for all handles, or one
    // for a fault. The block must be closed on every path, which is why a refused call below does
    // not return.
    KorvaneServices::startBlock(false);
    bool refused = false;
    for (int i = 0; i < s.trainees.size(); ++i) {
        const Trainee &t = s.trainees.at(i);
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
        // An empty handle means the call was not accepted. The loop goes on with the other
        // trainees and the failure is reported once, after the block is closed.
        if (!h) {
            refused = true;
            continue;
        }
        // The mark stays with the call when the dispatcher sends it again.
        h->setValue(QStringLiteral("item"), t.record);
        h->setValue(QStringLiteral("item_index"), i);
    }
    QPointer<SaveChain> self(this);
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
    // One refused call fails the whole run, even if the others were accepted: with three trainees
    // and the second refused, the marker stays unset and the next save starts from a new moment.
    // Ending the run raises m_chain, so answers to the two accepted calls are dropped.
    if (refused)
        handlesetOefenkaartBeoordelingEvaluatiesFailed(
            chain, FaultPoint::FirstBlock,
            FaultEvent{Fault{QStringLiteral("0"), QStringLiteral("Niet verstuurd"),
                             QStringLiteral("Geen sessie")},
                       {},
                       {}});
}

void SaveChain::handleCreateMomentFailed(int chain, const FaultEvent &event)
{
    if (chain != m_chain)
        return;
    // Only the fault code is searched for the rights problem; its text and detail play no part in
    // the choice.
    const QString text = event.fault.faultCode.contains(QLatin1String("SecurityException"))
        ? ::tr("U heeft niet genoeg rechten om de beoordeling weg te schrijven. Dit komt "
               "waarschijnlijk omdat u niet bevoegd bent om evaluatiemomenten aan te maken voor de "
               "licentie of de aangegeven cyclus")
        : ::tr("Het moment kon niet weggeschreven worden, de volgende foutmelding werd "
               "gegenereerd: %1",
               faultMessage(event.fault));
    qCWarning(lcAssessment) << "moment not stored:" << logged(faultMessage(event.fault));
    m_currentMoment = Value::null();
    // Clears a name left by an earlier failed first block, so that abandonedMoment() does not
    // point to the moment of another run.
    m_abandonedMoment.clear();
    setFault(FaultPoint::Moment, text);
    endChain();
}

void SaveChain::handleCreateBeoordeling(int chain, const QList<CallHandle> &handles)
{
    if (chain != m_chain)
        return;
    // Every record's id first: one answer that is no id stops the save before anything is kept.
    QList<Value> ids;
    for (const CallHandle &h : handles) {
        // The ids are collected in the order of the handles, so position i in both lists belongs
        // to the same call in the second loop.
        ids.append(idOf(h->result()));
        if (ids.last().isNull()) {
            qCWarning(lcAssessment) << "an assessment record's answer is no id: the save stops";
            handlesetOefenkaartBeoordelingEvaluatiesFailed(
                chain, FaultPoint::FirstBlock,
                FaultEvent{Fault{QString(),
                                 ::tr("De server gaf geen geldig id voor een beoordeling terug."),
                                 QString(), Value::null()},
                           h, h->value(QStringLiteral("message")).toRecord()});
            return;
        }
    }
    // This is the marker: from here on step() chooses the second block, in this run and in later
    // ones, until reset().
    m_currentBeoordeling = Record{{"moment_id", m_currentMoment["id"]}};
    for (qsizetype i = 0; i < handles.size(); ++i) {
        // The trainee comes from the mark on the handle, so the pairing does not depend on the
        // order of the snapshot. The id is written into the very record that the snapshot holds,
        // where secondBlock() reads it back.
        Record trainee = handles.at(i)->value(QStringLiteral("item")).toRecord();
        trainee.set(QStringLiteral("beoordeling_id"), ids.at(i));
    }
    // The second block is not sent from here; it waits until the owner calls step().
    emit recordsStored();
}

// Sends the statuses of all trainees, plus the evaluations or the note. On a retry it works with
// the new snapshot, whose records must still carry the beoordeling_id that the first block gave
// them.
void SaveChain::secondBlock()
{
    const std::shared_ptr<Run> run = m_run;
    const Snapshot &s = run->data;
    const Record &o = s.opdracht;
    // Decides where a remark goes: with BEHAALD it travels in the evaluation and the status gets
    // an empty one, otherwise the status carries it and no evaluations are sent.
    const bool behaald =
        o.value(QStringLiteral("beoordeling_op")).toInt() == BeoordelingType::BEHAALD;
    List statussen;
    for (const Trainee &t : s.trainees)
        statussen.append(Record{
            {"user_id", t.userId},
            {"opmerking", behaald ? QString() : t.opmerking},
            {"evaluatie_opmerkingen", QString()},
            {"status",
             t.behandeld ? BeoordelingStatus::AANWEZIG : BeoordelingStatus::AFWEZIG_GEOORLOOFD}});
    const Value momentId = m_currentMoment["id"];
    KorvaneServices::startBlock(false);
    // The statuses go out for a cancelled moment as well; only what follows differs.
    bool refused = !Controller::callSoapServiceTicketOperation(
        KorvaneServices::OEFENMOMENTEN_SERVICE, QStringLiteral("updateOefenkaartBeoordelingen"),
        Record{{"parameters", Record{{"oefenmoment_id", momentId}, {"beoordelingen", statussen}}}},
        {}, {}, false);
    if (!s.cancel) {
        if (behaald) {
            for (const Trainee &t : s.trainees) {
                const Value id = t.record.value(QStringLiteral("beoordeling_id"));
                const Record evaluatie{{"evaluatie", evaluatieOf(t.beoordeling)},
                                       {"beoordeling_id", id},
                                       {"opdracht_id", o.value(QStringLiteral("id"))},
                                       {"oefening_id", o.value(QStringLiteral("kaart_id"))},
                                       {"opmerkingen", t.opmerking},
                                       {"opdracht_criterium_id", 0}};
                // The call stands to the left of the "or", so it is made for every trainee. With
                // refused in front, one refusal would skip the calls for all trainees after it.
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
        // One note for the whole moment, tied to it by object_id. It carries the licence of the
        // user, whereas the moment itself carries that of the first trainee.
        Controller::callSoapTicketOperation(
            QStringLiteral("createNotitie"),
            List{Record{{"object_id", momentId},
                        {"license_id", AssessmentSession::userLicenseId()},
                        {"notitie", s.cancelText},
                        {"type", NOTITIE_TYPE_ANNULERING},
                        {"datum", Clock::now()},
                        {"ref_id", Value::null()}}},
            {}, {}, false);
    }
    const int chain = run->chain;
    QPointer<SaveChain> self(this);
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
    // Unlike a refusal in the first block, this leaves the marker in place, so the next run
    // repeats only this block, on the same moment.
    if (refused)
        handlesetOefenkaartBeoordelingEvaluatiesFailed(
            chain, FaultPoint::SecondBlock,
            FaultEvent{Fault{QStringLiteral("0"), QStringLiteral("Niet verstuurd"),
                             QStringLiteral("Geen sessie")},
                       {},
                       {}});
}

void SaveChain::handlesetOefenkaartBeoordelingEvaluaties(int chain)
{
    if (chain != m_chain)
        return;
    // Read before m_run is released below, since the signal at the end still needs it.
    const bool cancelled = m_run && m_run->data.cancel;
    qCInfo(lcAssessment) << "moment" << m_currentMoment["id"].toString() << "stored"
                         << (cancelled ? "(cancelled)" : "");
    m_run.reset();
    ++m_chain;
    // The hold ends before the home view hears "saved", so it can leave the step.
    setRunning(false);
    emit stored(cancelled);
}

void SaveChain::handlesetOefenkaartBeoordelingEvaluatiesFailed(int chain, FaultPoint point,
                                                               const FaultEvent &event)
{
    if (chain != m_chain)
        return;
    // The user sees one part of the fault, preferably the detail: for a refused call that is "Geen
    // sessie", while the log line has all three parts. An answer without a valid id has no detail,
    // so its text is shown.
    const QString detail =
        event.fault.faultDetail.isEmpty() ? event.fault.faultString : event.fault.faultDetail;
    QString text = ::tr("De beoordeling kon niet weggeschreven worden, de volgende foutmelding "
                        "werd gegenereerd: %1",
                        detail);
    if (point == FaultPoint::FirstBlock) {
        // No marker: the next save makes a new moment. The moment left behind is named, so it
        // can be found at the back-end.
        m_abandonedMoment = m_currentMoment["id"].toString();
        qCWarning(lcAssessment) << "assessment records of moment" << m_abandonedMoment
                                << "not all stored; the moment is abandoned:"
                                << logged(faultMessage(event.fault));
        text += QStringLiteral("\n")
            + ::tr("Het onvolledige moment %1 blijft op de server achter; opnieuw opslaan maakt "
                   "een nieuw moment aan.",
                   m_abandonedMoment);
    } else {
        qCWarning(lcAssessment) << "second block of moment" << m_currentMoment["id"].toString()
                                << "not stored:" << logged(faultMessage(event.fault));
    }
    // Must come before endChain(), because listeners to failed() read the fault point and text.
    setFault(point, text);
    endChain();
}

// Common end of the failed runs that sent something. It leaves the moment and the marker as they
// are, since the next step() depends on them.
void SaveChain::endChain()
{
    ++m_chain; // late answers of the failed chain's other calls are ignored
    setRunning(false);
    // The entered values stay on the records; finish and cancel come back for a new try.
    emit failed();
}
