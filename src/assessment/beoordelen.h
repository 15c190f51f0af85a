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
//
// Two parts have objects of their own behind this interface: the save chain (`SaveChain`, which
// stores what a snapshot of the panel holds) and the pickers (`BeoordelenPickers`: the type,
// location and evaluation choices). The panel keeps the trainee records and what the look reads.

#include "beoordelenpickers.h"
#include "callouts.h"
#include "listmodel.h"
#include "panelroles.h"
#include "runtime/component.h"
#include "savechain.h"
#include "value.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>


class Beoordelen : public AssessmentPanel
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
    // The panel's states.
    static const QString STATE_SAVING;
    static const QString STATE_RESULTS;
    static const QString STATE_BEOORDELING;
    static const QString STATE_FAULT;

    // Where a save fault happened; which decides what a retry sends.
    using FaultPoint = SaveChain::FaultPoint;

    static const char *uiUrl() { return "qrc:/Kelvoran/Assessment/BeoordelenUi.qml"; }

    Q_INVOKABLE explicit Beoordelen(QObject *parent = nullptr);
    ~Beoordelen() override;

    // -- Inputs of the home view
    List userData() const { return m_userData; }
    void setUserData(const Value &list) override; // a list of trainee records, or null
    Record opdrachtData() const { return m_opdrachtData; }
    void setOpdrachtData(const Value &record) override; // on every entry of the assessment step
    Record profiel() const { return m_profiel; }
    void setProfiel(const Value &record) override;

    // -- The save chain
    Q_INVOKABLE void save(bool cancel = false) override;
    Q_INVOKABLE void cancel(const QString &text) override;
    // After a fault: the save again, by the rule of the fault point (see the class comment).
    Q_INVOKABLE void retry();
    // Back to the entered values after a fault, without saving.
    Q_INVOKABLE void dismissFault();

    // -- State
    QString state() const { return m_state; }
    QString title() const { return m_title; }
    bool saveRunning() const override { return m_saveChain->running(); }
    QString faultText() const { return m_saveChain->faultText(); }
    FaultPoint faultPoint() const { return m_saveChain->faultPoint(); }
    bool canRetry() const { return m_state == STATE_FAULT; }
    QString abandonedMoment() const { return m_saveChain->abandonedMoment(); }

    // The parts of their own.
    SaveChain *saveChain() const { return m_saveChain; }
    BeoordelenPickers *pickers() const { return m_pickers; }

    // The fields of the chain (null records when not held).
    Value currentMoment() const { return m_saveChain->currentMoment(); }
    Value currentBeoordeling() const { return m_saveChain->currentBeoordeling(); }
    bool isCancel() const { return m_cancel; }
    QString cancelComments() const { return m_cancelComments; }

    // The lists behind the look.
    List users() const { return m_users; }
    List mediaElements() const { return m_mediaElements; }
    List locaties() const { return m_pickers->locaties(); }
    List momentTypen() const { return m_pickers->momentTypen(); }
    List evaluaties() const { return m_pickers->evaluaties(); }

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
    int typeIndex() const { return m_pickers->typeIndex(); }
    int locatieIndex() const { return m_pickers->locatieIndex(); }
    QString typeCaption() const { return m_pickers->typeCaption(); }
    QString typeStyle() const { return m_pickers->typeStyle(); }
    QString locatieCaption() const { return m_pickers->locatieCaption(); }
    QString locatieStyle() const { return m_pickers->locatieStyle(); }
    QString opmerkingCaption() const { return m_opmerkingCaption; }
    // While the marker is held a save sends only the second block: the moment keeps the type
    // and location it was created with, so the pickers show those and offer no change.
    bool picksStored() const { return m_saveChain->holdsRecords(); }
    QString typeSummary() const;
    QString locatieSummary() const;
    bool mediaVisible() const { return m_mediaVisible; }
    int rowGeneration() const { return m_rowGeneration; }
    bool landscape() const { return m_landscape; }

    ValueListModel *usersModel() const { return m_usersModel; }
    ValueListModel *mediaModel() const { return m_mediaModel; }
    ValueListModel *evaluatiesModel() const { return m_pickers->evaluatiesModel(); }
    ValueListModel *typenModel() const { return m_pickers->typenModel(); }
    ValueListModel *locatiesModel() const { return m_pickers->locatiesModel(); }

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
    QVariant userDataVariant() const;
    void setUserDataVariant(const QVariant &v);
    QVariant opdrachtDataVariant() const;
    void setOpdrachtDataVariant(const QVariant &v);
    QVariant profielVariant() const;
    void setProfielVariant(const QVariant &v);

    void setState(const QString &state);
    void loadLicenseParameters();
    void fetchElementFolders();
    void fetchElementFoldersResult(int generation, const List &elements);
    void refillPickers();
    void resetControls();
    void updateTitle();
    void watchUsers(bool on);
    void followRecords();
    void resetTrainees();
    void announce(const Record &record);

    // The chain's steps as the panel sees them
    void saveStep();
    void followChain();

    // Fields
    List m_mediaElements;
    bool m_saveCalled = false;
    bool m_valuesChanged = false;
    Record m_opdrachtData;
    bool m_hasOpdracht = false;
    Record m_profiel;
    List m_userData;
    bool m_hasUserData = false;
    bool m_mediaChanged = false;
    bool m_opdrachtDataChanged = false;
    bool m_cancel = false;
    bool m_resetCalled = false;
    QString m_cancelComments;
    QString m_title;
    QPointer<OpmerkingCallout> m_opmerkingCallout;
    bool m_userDataChanged = false;
    List m_users;

    QString m_state;
    int m_mediaGeneration = 0; // the assignment a media answer belongs to

    bool m_attendance = false;
    int m_evaluatieIndex = -1;
    QString m_opmerkingCaption;
    bool m_mediaVisible = false;
    bool m_watching = false;
    int m_rowGeneration = 0;
    bool m_landscape = false;
    bool m_parametersRequested = false;
    QList<QMetaObject::Connection> m_userConnections;

    ValueListModel *m_usersModel;
    ValueListModel *m_mediaModel;
    SaveChain *m_saveChain;
    BeoordelenPickers *m_pickers;
};
