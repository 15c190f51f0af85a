#pragma once

// The assessment panel: the last step of both roads of the home view. For one assignment and the
// chosen trainees it shows the assignment's media, lets the assessor record attendance, "V"/"X"
// (assignments assessed on achievement) and remarks per trainee, and the type and location of
// the practice moment; `save` and `cancel` store it through the save chain.
//
// The home view drives it through `userData` (its own trainee list: the panel and its rows write
// into those very records), `profiel` and `opdrachtData` (set on every entry of the step), and
// hears from it by the named events "valuesChanged", "saveCalled", "saved", "cancelled" and
// "loading". While `saveRunning` is true the home view holds its tabs and its choose list: the
// chain works on a snapshot taken when it started, and it always ends, by an answer or a fault
// (the AMF client's request time-out ends a silent call).
//
// Nothing the assessor entered is lost: a fault shows its text beside the entered values, which
// stay on the records, and `retry()` runs the save again (after a fault in the second block only
// that block; otherwise a new moment).

#include "callouts.h"
#include "dispatcher.h"
#include "listmodel.h"
#include "runtime/component.h"
#include "value.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>


class Beoordelen : public Component
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home view")
    Q_PROPERTY(QString state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(QVariant userData READ userDataVariant WRITE setUserDataVariant NOTIFY
                   userDataChanged FINAL)
    Q_PROPERTY(QVariant opdrachtData READ opdrachtDataVariant WRITE setOpdrachtDataVariant NOTIFY
                   opdrachtDataChanged FINAL)
    Q_PROPERTY(
        QVariant profiel READ profielVariant WRITE setProfielVariant NOTIFY profielChanged FINAL)
    Q_PROPERTY(bool saveRunning READ saveRunning NOTIFY saveRunningChanged FINAL)
    Q_PROPERTY(QString faultText READ faultText NOTIFY faultChanged FINAL)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY faultChanged FINAL)
    Q_PROPERTY(QString abandonedMoment READ abandonedMoment NOTIFY faultChanged FINAL)
    // The look's data: trainees, media, the V/X choices, the type and location choices.
    Q_PROPERTY(ValueListModel *usersModel READ usersModel CONSTANT FINAL)
    Q_PROPERTY(ValueListModel *mediaModel READ mediaModel CONSTANT FINAL)
    Q_PROPERTY(ValueListModel *evaluatiesModel READ evaluatiesModel CONSTANT FINAL)
    Q_PROPERTY(ValueListModel *typenModel READ typenModel CONSTANT FINAL)
    Q_PROPERTY(ValueListModel *locatiesModel READ locatiesModel CONSTANT FINAL)
    Q_PROPERTY(bool mediaVisible READ mediaVisible NOTIFY mediaChanged FINAL)
    Q_PROPERTY(bool attendance READ attendance NOTIFY controlsChanged FINAL)
    Q_PROPERTY(int evaluatieIndex READ evaluatieIndex NOTIFY controlsChanged FINAL)
    Q_PROPERTY(int typeIndex READ typeIndex NOTIFY controlsChanged FINAL)
    Q_PROPERTY(int locatieIndex READ locatieIndex NOTIFY controlsChanged FINAL)
    Q_PROPERTY(QString typeCaption READ typeCaption NOTIFY controlsChanged FINAL)
    Q_PROPERTY(QString typeStyle READ typeStyle NOTIFY controlsChanged FINAL)
    Q_PROPERTY(QString locatieCaption READ locatieCaption NOTIFY controlsChanged FINAL)
    Q_PROPERTY(QString locatieStyle READ locatieStyle NOTIFY controlsChanged FINAL)
    Q_PROPERTY(QString opmerkingCaption READ opmerkingCaption NOTIFY controlsChanged FINAL)
    // The type and location a save stores (once the moment holds its assessment records, those
    // it was stored with), and whether the pickers are shut because the moment has them.
    Q_PROPERTY(QString typeSummary READ typeSummary NOTIFY controlsChanged FINAL)
    Q_PROPERTY(QString locatieSummary READ locatieSummary NOTIFY controlsChanged FINAL)
    Q_PROPERTY(bool picksStored READ picksStored NOTIFY controlsChanged FINAL)
    Q_PROPERTY(int rowGeneration READ rowGeneration NOTIFY rowsRebuilt FINAL)
    Q_PROPERTY(bool landscape READ landscape NOTIFY controlsChanged FINAL)
    // The state the rows are made in: "beoordeling" for an assignment assessed on achievement.
    Q_PROPERTY(QString rowState READ rowState NOTIFY rowsRebuilt FINAL)

public:
    // Event types: plain events without data that do not bubble.
    static const QString EVENT_SAVED;
    static const QString EVENT_SAVE_CALLED;
    static const QString EVENT_VALUES_CHANGED;
    static const QString EVENT_LOADING;
    static const QString EVENT_CANCELLED;

    // The panel's states.
    static const QString STATE_SAVING;
    static const QString STATE_RESULTS;
    static const QString STATE_BEOORDELING;
    static const QString STATE_FAULT;

    // Where a save fault happened; which decides what a retry sends.
    enum class FaultPoint {
        None,
        Moment,
        FirstBlock,
        SecondBlock,
        Cycle
    };
    Q_ENUM(FaultPoint)

    static const char *uiUrl() { return "qrc:/Kelvoran/Assessment/BeoordelenUi.qml"; }

    Q_INVOKABLE explicit Beoordelen(QObject *parent = nullptr);
    ~Beoordelen() override;

    // -- Inputs of the home view
    List userData() const { return m_userData; }
    void setUserData(const Value &list); // a list of trainee records, or null
    Record opdrachtData() const { return m_opdrachtData; }
    void setOpdrachtData(const Value &record); // on every entry of the assessment step
    Record profiel() const { return m_profiel; }
    void setProfiel(const Value &record);

    // -- The save chain
    Q_INVOKABLE void save(bool cancel = false);
    Q_INVOKABLE void cancel(const QString &text);
    // After a fault: the save again, by the rule of the fault point (see the class comment).
    Q_INVOKABLE void retry();
    // Back to the entered values after a fault, without saving.
    Q_INVOKABLE void dismissFault();

    // -- State
    QString state() const { return m_state; }
    QString title() const { return m_title; }
    bool saveRunning() const { return m_saveRunning; }
    QString faultText() const { return m_faultText; }
    FaultPoint faultPoint() const { return m_faultPoint; }
    bool canRetry() const { return m_state == STATE_FAULT; }
    QString abandonedMoment() const { return m_abandonedMoment; }

    // The fields of the chain (null records when not held).
    Value currentMoment() const { return m_currentMoment; }
    Value currentBeoordeling() const { return m_currentBeoordeling; }
    bool isCancel() const { return m_cancel; }
    QString cancelComments() const { return m_cancelComments; }

    // The lists behind the look.
    List users() const { return m_users; }
    List mediaElements() const { return m_mediaElements; }
    List locaties() const { return m_locaties; }
    List momentTypen() const { return m_momentTypen; }
    List evaluaties() const { return m_evaluaties; }

    // -- Controls of the look (called by its one-line handlers and by tests)
    Q_INVOKABLE void setAttendance(bool on);     // the attendance toggle of all trainees
    Q_INVOKABLE void selectEvaluatie(int index); // the V/X bar of all trainees; -1 none
    Q_INVOKABLE void selectType(int index);      // the type pop-over's bar
    Q_INVOKABLE void selectLocatie(int index);   // the location pop-over's bar
    Q_INVOKABLE void openMedia(int index);       // a tap on a media row
    // The remark callout of all trainees: made on first use, opened empty at the anchor.
    Q_INVOKABLE void openOpmerking(QObject *anchor = nullptr);
    OpmerkingCallout *opmerkingCallout() const { return m_opmerkingCallout; }

    // A row asks for the very record it shows: the QVariant holds the Value itself.
    Q_INVOKABLE QVariant recordAt(int index) const;
    Q_INVOKABLE QVariant mediaAt(int index) const;
    QString rowState() const;
    // A row announces that it changed its record.
    void itemUpdated(const Record &record);

    bool attendance() const { return m_attendance; }
    int evaluatieIndex() const { return m_evaluatieIndex; }
    int typeIndex() const { return m_typeIndex; }
    int locatieIndex() const { return m_locatieIndex; }
    QString typeCaption() const { return m_typeCaption; }
    QString typeStyle() const { return m_typeStyle; }
    QString locatieCaption() const { return m_locatieCaption; }
    QString locatieStyle() const { return m_locatieStyle; }
    QString opmerkingCaption() const { return m_opmerkingCaption; }
    // While the marker is held a save sends only the second block: the moment keeps the type
    // and location it was created with, so the pickers show those and offer no change.
    bool picksStored() const { return !m_currentBeoordeling.isNullish(); }
    QString typeSummary() const;
    QString locatieSummary() const;
    bool mediaVisible() const { return m_mediaVisible; }
    int rowGeneration() const { return m_rowGeneration; }
    bool landscape() const { return m_landscape; }

    ValueListModel *usersModel() const { return m_usersModel; }
    ValueListModel *mediaModel() const { return m_mediaModel; }
    ValueListModel *evaluatiesModel() const { return m_evaluatiesModel; }
    ValueListModel *typenModel() const { return m_typenModel; }
    ValueListModel *locatiesModel() const { return m_locatiesModel; }

    // -- Pieces with rules of their own, public for their tables of cases
    // The cycle of a new moment: JQ_DEFAULT_CYCLUS as an integer, 0 when missing or no number.
    static int cycleId(const Value &parameter);
    // The trainee's id for the back-end: user_id, or entity_id when that is empty or 0.
    static Value userIdOf(const Record &trainee);
    // The evaluation sent: the trainee's beoordeling, GEEN (1) when null or 0.
    static int evaluatieOf(const Value &beoordeling);
    // The location choices of a JQ_LOKATIES text; the type rows a JQ_TYPEN text keeps.
    static List locatiesFrom(const QString &parameter);
    static List typenFrom(const QString &parameter);

signals:
    void stateChanged();
    void titleChanged();
    void userDataChanged();
    void opdrachtDataChanged();
    void profielChanged();
    void saveRunningChanged();
    void faultChanged();
    void mediaChanged();
    void controlsChanged();
    void rowsRebuilt();

protected:
    void commitProperties() override;

private:
    struct Snapshot;

    QVariant userDataVariant() const;
    void setUserDataVariant(const QVariant &v);
    QVariant opdrachtDataVariant() const;
    void setOpdrachtDataVariant(const QVariant &v);
    QVariant profielVariant() const;
    void setProfielVariant(const QVariant &v);

    void setState(const QString &state);
    void setSaveRunning(bool on);
    void setFault(FaultPoint point, const QString &text);
    void loadLicenseParameters();
    void fetchElementFolders();
    void fetchElementFoldersResult(int generation, const List &elements);
    void setLokaties();
    void filterMomentTypen();
    void refillPickers();
    void refreshPickerLists();
    void followPicks();
    void resetControls();
    void updateTitle();
    void watchUsers(bool on);
    void followRecords();
    void resetTrainees();
    void announce(const Record &record);

    // The chain
    void saveStep();
    void createMoment();
    void handleCreateOefenmoment(int chain, const ResultEvent &event);
    void handleCreateMomentFailed(int chain, const FaultEvent &event);
    void handleCreateBeoordeling(int chain, const QList<CallHandle> &handles);
    void secondBlock();
    void handlesetOefenkaartBeoordelingEvaluaties(int chain);
    void handlesetOefenkaartBeoordelingEvaluatiesFailed(int chain, FaultPoint point,
                                                        const FaultEvent &event);
    void endChain();

    // Fields
    List m_locaties;
    List m_mediaElements;
    bool m_saveCalled = false;
    bool m_valuesChanged = false;
    Record m_opdrachtData;
    bool m_hasOpdracht = false;
    Record m_profiel;
    List m_userData;
    bool m_hasUserData = false;
    Value m_currentBeoordeling = Value::null();
    Value m_currentMoment = Value::null();
    bool m_mediaChanged = false;
    bool m_opdrachtDataChanged = false;
    bool m_cancel = false;
    bool m_resetCalled = false;
    QString m_cancelComments;
    QString m_title;
    QPointer<OpmerkingCallout> m_opmerkingCallout;
    bool m_userDataChanged = false;
    List m_evaluaties;
    List m_momentTypen;
    List m_allTypen;
    List m_users;

    QString m_state;
    bool m_saveRunning = false;
    QString m_faultText;
    FaultPoint m_faultPoint = FaultPoint::None;
    QString m_abandonedMoment;
    int m_chain = 0;           // the running chain; answers of an older one are ignored
    int m_mediaGeneration = 0; // the assignment a media answer belongs to
    std::shared_ptr<Snapshot> m_snapshot;

    bool m_attendance = false;
    int m_evaluatieIndex = -1;
    int m_typeIndex = -1;
    int m_locatieIndex = -1;
    Value m_pickedType = Value::null(); // the type and location rows the assessor picked
    Value m_pickedLocatie = Value::null();
    int m_storedType = 0; // what the held moment was created with
    QString m_storedLocatie;
    QString m_typeCaption;
    QString m_typeStyle;
    QString m_locatieCaption;
    QString m_locatieStyle;
    QString m_opmerkingCaption;
    bool m_mediaVisible = false;
    bool m_watching = false;
    int m_rowGeneration = 0;
    bool m_landscape = false;
    bool m_parametersRequested = false;
    QList<QMetaObject::Connection> m_userConnections;

    ValueListModel *m_usersModel;
    ValueListModel *m_mediaModel;
    ValueListModel *m_evaluatiesModel;
    ValueListModel *m_typenModel;
    ValueListModel *m_locatiesModel;
};
