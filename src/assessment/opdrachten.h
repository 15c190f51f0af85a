#pragma once

// The assignment panel of both roads. On the road from a person the profile carries the cards
// still to fulfil (`te_voldoen`) and the list is built from them without asking the back-end; on
// the road from a profile the profile is a moment: the panel first checks that the user is its
// evaluator ("getEntityObjectRoles"), then fetches its assignments and, once trainees are known,
// keeps only those not yet achieved as often as required. A row tap sets `opdracht` and raises
// "opdrachtSelected".
//
// Each load is numbered: role and assignment answers of an earlier profile or refresh are
// dropped, so the list always belongs to the profile shown in the title.

#include "dispatcher.h"
#include "runtime/component.h"
#include "value.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "listmodel.h"

class Opdrachten : public Component
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home view")
    Q_PROPERTY(QString state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(ValueListModel *model READ model CONSTANT FINAL)
    Q_PROPERTY(QString rowUrl READ rowUrl NOTIFY rowFactoryChanged FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged FINAL)
    Q_PROPERTY(QString calloutText READ calloutText NOTIFY calloutChanged FINAL)
    Q_PROPERTY(int calloutRow READ calloutRow NOTIFY calloutChanged FINAL)
    // The header of the look: the title, or only the moment's name while it may not be assessed
    // (the title then still counts the list of the moment before).
    Q_PROPERTY(QString header READ header NOTIFY headerChanged FINAL)

public:
    static const QString EVENT_OPDRACHT_SELECTED; // "opdrachtSelected"
    static const QString STATE_LOADING;
    static const QString STATE_RESULTS;
    static const QString STATE_NO_RESULTS;
    static const QString STATE_ALLE_OPDRACHTEN;
    static const QString STATE_NO_ACCESS;
    static constexpr auto UI_URL = "qrc:/Kelvoran/Assessment/OpdrachtenUi.qml";
    // The two row classes, as the look loads them.
    static const QString ROW_OPDRACHT;        // a trainee's profile
    static const QString ROW_MOMENT_OPDRACHT; // a profile moment

    explicit Opdrachten(QObject *parent = nullptr);
    ~Opdrachten() override;

    Value profiel() const { return m_profiel; }
    void setProfiel(const Value &record); // nothing is ignored
    Value userData() const { return m_userData; }
    void setUserData(const Value &list); // only stored: used by the next load and title
    Value opdracht() const { return m_opdracht; }
    void setOpdracht(const Value &record) { m_opdracht = record; }
    void refresh();

    List opdrachten() const { return m_acOpdrachten; }
    bool hasList() const { return m_hasList; }
    QString state() const { return m_state; }
    QString title() const { return m_title; }
    QString rowUrl() const { return m_itemRenderer; }
    ValueListModel *model() const { return m_model; }
    int selectedIndex() const { return m_selectedIndex; }
    QString calloutText() const { return m_calloutText; }
    int calloutRow() const { return m_calloutRow; }
    QString header() const;

    Q_INVOKABLE void selectRow(int index);
    // A tap on a row's information picture: the callout with the row's tooltip; it ends there.
    Q_INVOKABLE void showCallOut(int index);
    Q_INVOKABLE void handleClose();
    Q_INVOKABLE QVariantMap rowTexts(int index) const;

    // Rules of their own, public for their tables of cases.
    // The name without the first occurrence of the code, trimmed.
    static QString stripCode(const QString &name, const QString &code);
    // Keeps the records not achieved as often as required when there is a trainee list (even an
    // empty one); gives the resulting state.
    static List filterByFrequency(const List &records, bool hasTraineeList, QString *state);
    static QString titleFor(const Value &userData, const Value &profiel, int count);
    static QString tooltipOf(const Value &record, bool moment);

signals:
    void stateChanged();
    void titleChanged();
    void rowFactoryChanged();
    void selectedIndexChanged();
    void calloutChanged();
    void headerChanged();

protected:
    void commitProperties() override;
    void setProfielData();
    void checkRoles();
    void getProfielInfo();
    void setOpdrachten(const List &list);
    void handleTitle();

private:
    void handleRoles(int load, const ResultEvent &event);
    void fetchProfielenInfo(int load, const ResultEvent &event);
    void setState(const QString &state);
    void setRowFactory(const QString &url);

    Value m_profiel = Value::null();
    bool m_profielChanged = false;
    Value m_userData = Value::null();
    Value m_opdracht = Value::null();
    List m_acOpdrachten;
    bool m_hasList = false;
    QString m_itemRenderer;
    QString m_title;
    bool m_refreshCalled = false;
    QString m_state;
    int m_load = 0;
    int m_selectedIndex = -1;
    QString m_calloutText;
    int m_calloutRow = -1;
    ValueListModel *m_model;
};
