#pragma once

// The profile panels of the home view, each the first pick of a road. `Profielen` lists the
// running competence profiles of the chosen trainee, with the cards still to fulfil;
// `ProfielMomenten` the running profile moments of which the user is evaluator. A tap on a row
// makes that record `profiel` and raises "profielSelected"; every applied answer raises
// "profielenLoaded".
//
// Answers are tied to their queries: every query is numbered and only the answer to the newest
// one is applied, so an answer for an earlier trainee never fills the list. A reload's re-pick and
// continuation run on the reload's own answer; when that query fails, or a newer query overtakes
// it, the reload is dropped with its continuation, so nothing moves the home view on unasked.

#include "dispatcher.h"
#include "runtime/component.h"
#include "value.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "listmodel.h"

class Profielen : public Component
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home view")
    Q_PROPERTY(QString state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(ValueListModel *model READ model CONSTANT FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged FINAL)
    Q_PROPERTY(QString rowUrl READ rowUrl CONSTANT FINAL)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT FINAL)

public:
    static const QString EVENT_PROFIEL_SELECTED; // "profielSelected"
    static const QString EVENT_PROFIELEN_LOADED; // "profielenLoaded"
    static const QString STATE_LOADING;
    static const QString STATE_RESULTS;
    static const QString STATE_NO_RESULTS;
    static constexpr auto UI_URL = "qrc:/Kelvoran/Assessment/ProfielenUi.qml";

    using Continuation = std::function<void(const QString &eventType)>;

    explicit Profielen(QObject *parent = nullptr);
    ~Profielen() override;

    List userData() const { return m_userData; }
    void setUserData(const Value &list);
    List profielen() const { return m_profielen; }
    void setProfielen(const Value &list);
    Value profiel() const { return m_profiel; }
    void setProfiel(const Value &record);

    // Fetches again at once; on its answer `profiel` is re-picked by id and the continuation runs.
    void reload(const Continuation &continuation = {});
    bool reloadPending() const { return m_reload; }

    QString state() const { return m_state; }
    QString title() const { return m_title; }
    ValueListModel *model() const { return m_model; }
    int selectedIndex() const { return m_selectedIndex; }
    virtual QString rowUrl() const
    {
        return QStringLiteral("qrc:/Kelvoran/Assessment/ListProfielRenderer.qml");
    }
    virtual QString emptyText() const
    {
        return QStringLiteral("Deze persoon heeft op dit moment geen lopende profielen.");
    }

    // The row tap of the look: selects the row and reports it; -1 (below the rows) selects nothing.
    Q_INVOKABLE void selectRow(int index);
    // The text of a row's labels (the look's only source for them).
    Q_INVOKABLE virtual QVariantMap rowTexts(int index) const;

    // The title rule: "<trainee> - <n> profielen", either part only when it applies.
    static QString titleFor(const List &userData, bool hasProfielen, int count);

signals:
    void stateChanged();
    void titleChanged();
    void selectedIndexChanged();

protected:
    void commitProperties() override;
    virtual void fetchProfielen();
    // Sends one query; its answer is applied only while it is the newest.
    void sendQuery(const QString &operation, const Record &arguments);
    void fetchProfielenResult(int query, const ResultEvent &event);
    void fetchProfielenFault(int query, const FaultEvent &event);
    void setState(const QString &state);
    void setTitle(const QString &title);

    bool m_userDataChanged = false;

private:
    void applySelection();

    List m_profielen;
    bool m_hasProfielen = false;
    Value m_profiel = Value::null();
    bool m_profielChanged = false;
    List m_userData;
    bool m_hasUserData = false;
    bool m_reload = false;
    int m_reloadQuery = 0;
    Continuation m_reloadResultFunc;
    QString m_title;
    bool m_profielenChanged = false;
    QString m_state;
    int m_query = 0;
    int m_selectedIndex = -1;
    ValueListModel *m_model;
};

class ProfielMomenten : public Profielen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home view")
public:
    explicit ProfielMomenten(QObject *parent = nullptr);
    QString rowUrl() const override
    {
        return QStringLiteral("qrc:/Kelvoran/Assessment/ListProfielMomentRenderer.qml");
    }
    QString emptyText() const override
    {
        return QStringLiteral(
            "Er zijn op dit moment geen profielmomenten waarvan u beoordelaar bent.");
    }
    QVariantMap rowTexts(int index) const override;

protected:
    void fetchProfielen() override;
};
