#pragma once

// The save chain of the assessment panel. Finishing or cancelling stores one practice moment,
// then one assessment record per trainee (the first block), then the statuses with either the
// evaluations or the cancellation note (the second block).
//
// It works on a snapshot the panel takes when the save is asked for, so nothing the view does
// while the chain runs changes what it sends, and it always ends, by an answer or a fault (the
// AMF client's request time-out ends a silent call). Once the moment holds its assessment
// records the chain keeps a marker: the next run after a fault then sends the second block only;
// without it a run makes a new moment, and the moment a failed first block left behind is named
// in the fault. Answers of an abandoned or ended run are ignored.
//
// The panel (`Beoordelen`) owns it: it starts a run with `begin()`, lets its update pass take the
// next step with `step()`, and follows the signals; the chain never touches the panel's state.

#include "dispatcher.h"
#include "oefenmomenttype.h"
#include "value.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class SaveChain : public QObject
{
    Q_OBJECT

public:
    // Where a save fault happened; which decides what a retry sends.
    enum class FaultPoint {
        None,
        Moment,
        FirstBlock,
        SecondBlock,
        Cycle
    };
    Q_ENUM(FaultPoint)

    // What a run works on.
    struct Trainee
    {
        Record record; // the very record, which receives its beoordeling_id
        Value userId;
        Value licenseId;
        bool behandeld = false;
        Value beoordeling;
        QString opmerking;
    };
    struct Snapshot
    {
        Record opdracht;
        QList<Trainee> trainees;
        bool cancel = false;
        QString cancelText;
        int type = OefenMomentType::OTO_PRAKTIJKTOEST;
        QString lokatie;
    };

    explicit SaveChain(QObject *parent = nullptr);
    ~SaveChain() override;

    // A new run on the snapshot; any fault is cleared and `running` turns on.
    void begin(Snapshot snapshot);
    // The run's next step: the second block when the moment holds its records, else the moment.
    void step();
    // A new assignment: a running save is abandoned, the moment and its records are forgotten
    // and the fault is cleared.
    void reset();

    bool running() const { return m_running; }
    FaultPoint faultPoint() const { return m_faultPoint; }
    QString faultText() const { return m_faultText; }
    QString abandonedMoment() const { return m_abandonedMoment; }

    // The moment held ({id}) and the marker that it holds its records ({moment_id}), else null.
    Value currentMoment() const { return m_currentMoment; }
    Value currentBeoordeling() const { return m_currentBeoordeling; }
    bool holdsRecords() const { return !m_currentBeoordeling.isNullish(); }
    // The type and location the held moment was created with.
    int storedType() const { return m_storedType; }
    QString storedLocatie() const { return m_storedLocatie; }

    // -- Pieces with rules of their own, public for their tables of cases
    // The cycle of a new moment: JQ_DEFAULT_CYCLUS as an integer, 0 when missing or no number.
    static int cycleId(const Value &parameter);
    // The trainee's id for the back-end: user_id, or entity_id when that is empty or 0.
    static Value userIdOf(const Record &trainee);
    // The evaluation sent: the trainee's beoordeling, GEEN (1) when null or 0.
    static int evaluatieOf(const Value &beoordeling);

signals:
    void runningChanged();
    void faultChanged();
    // The moment's call has left.
    void loading();
    // The first block is stored: the next step sends the second.
    void recordsStored();
    // The cycle parameter is missing: nothing was sent, the run is over (told in an alert).
    void cycleMissing();
    // The run stored everything.
    void stored(bool cancelled);
    // The run ended in a fault (`faultPoint`, `faultText`).
    void failed();

private:
    void setRunning(bool on);
    void setFault(FaultPoint point, const QString &text);
    void createMoment();
    void handleCreateOefenmoment(int chain, const ResultEvent &event);
    void handleCreateMomentFailed(int chain, const FaultEvent &event);
    void handleCreateBeoordeling(int chain, const QList<CallHandle> &handles);
    void secondBlock();
    void handlesetOefenkaartBeoordelingEvaluaties(int chain);
    void handlesetOefenkaartBeoordelingEvaluatiesFailed(int chain, FaultPoint point,
                                                        const FaultEvent &event);
    void endChain();

    struct Run;

    bool m_running = false;
    QString m_faultText;
    FaultPoint m_faultPoint = FaultPoint::None;
    QString m_abandonedMoment;
    Value m_currentBeoordeling = Value::null();
    Value m_currentMoment = Value::null();
    int m_storedType = 0;
    QString m_storedLocatie;
    int m_chain = 0; // the running chain; answers of an older one are ignored
    std::shared_ptr<Run> m_run;
};
