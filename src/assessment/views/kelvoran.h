#pragma once

// The home view: the view the login opens. It offers the two roads ("Persoon", "Profiel") and
// leads the user tab by tab through the panels of the chosen road, up to the assessment panel.
// It owns the tab bar, the trainee list of the road (`userData`) and the current profile, and
// keeps a small configuration record in the encrypted store under "kelvoranConfig".
//
// It shares its short name with the root application class (src/app); this one lives in the
// namespace `views` and in the folder views/, so it is included as "views/kelvoran.h" and its
// look loads from qrc:/Kelvoran/Assessment/views/KelvoranUi.qml.
//
// The panels are made the first time their state is entered and then live as long as the view.
// The person search, the trainee picker and the assessment panel are given by class
// (personSearchClass, momentSearchClass, assessmentPanelClass) and held by their roles
// (UserSearchPanel, TraineePicker, AssessmentPanel): the view drives them through those types and
// hears them through their named events, so the view and those panels meet only at that protocol.

#include "runtime/view.h"
#include "value.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "callouts.h"
#include "listmodel.h"
#include "opdrachten.h"
#include "panelroles.h"
#include "profielen.h"

namespace views {

class Kelvoran : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Assessment/views/KelvoranUi.qml")
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged FINAL)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged FINAL)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY tabsChanged FINAL)
    Q_PROPERTY(ValueListModel *chooseModel READ chooseModel CONSTANT FINAL)
    Q_PROPERTY(int chooseIndex READ chooseIndex NOTIFY chooseIndexChanged FINAL)
    Q_PROPERTY(bool buttonsEnabled READ buttonsEnabled NOTIFY buttonsEnabledChanged FINAL)
    Q_PROPERTY(QObject *searchUser READ searchUserObject NOTIFY panelsChanged FINAL)
    Q_PROPERTY(QObject *searchMomentUser READ searchMomentUserObject NOTIFY panelsChanged FINAL)
    Q_PROPERTY(QObject *profielen READ profielenObject NOTIFY panelsChanged FINAL)
    Q_PROPERTY(QObject *profielMomenten READ profielMomentenObject NOTIFY panelsChanged FINAL)
    Q_PROPERTY(QObject *opdrachten READ opdrachtenObject NOTIFY panelsChanged FINAL)
    Q_PROPERTY(QObject *beoordelen READ beoordelenObject NOTIFY panelsChanged FINAL)
    Q_PROPERTY(QString searchUserUi READ searchUserUi CONSTANT FINAL)
    Q_PROPERTY(QString chooseHeadingUi READ chooseHeadingUi CONSTANT FINAL)
    Q_PROPERTY(QString searchMomentUserUi READ searchMomentUserUi CONSTANT FINAL)
    Q_PROPERTY(QString beoordelenUi READ beoordelenUi CONSTANT FINAL)

public:
    static const QString LOG_FILTER_NAME; // "TEMPLATE"
    static const QString CONFIG_KEY;      // "kelvoranConfig"
    static constexpr int OPTION_PERSOON = 1;
    static constexpr int OPTION_PROFIEL = 2;
    static bool isDemo;

    // A panel given by class: the QML file that draws it (it receives the panel as its required
    // `panel` property) and the maker of a panel in its role, with the view as its parent.
    template<class Role>
    struct PanelClass
    {
        QString ui;
        std::function<Role *(QObject *parent)> make;

        template<class Panel>
        static PanelClass of(const QString &ui)
        {
            return {ui, [](QObject *parent) -> Role * { return new Panel(parent); }};
        }
    };
    static PanelClass<UserSearchPanel> personSearchClass;    // "userSelected"
    static PanelClass<TraineePicker> momentSearchClass;      // "userSelected"
    static PanelClass<AssessmentPanel> assessmentPanelClass; // "valuesChanged", "saved", ...
    // Replaces the cancel callout (tests): opens it and reports its close to `closed` with the
    // close data ({cancel, cancel_text}, or nothing). Without it the view uses AnnuleerCallout.
    static std::function<void(Kelvoran *view, const std::function<void(const Value &)> &closed)>
        cancelCallout;

    Q_INVOKABLE explicit Kelvoran(QObject *parent = nullptr);
    ~Kelvoran() override;

    // The looks this view makes by address: the choose list's heading, made with the first
    // state, and the first panels of the two roads, made on first use (they load Qt Quick
    // Controls, which the first state does without).
    static QString chooseHeadingUi();
    static QStringList firstPanelUis();

    // The defaults of the configuration record.
    static Record defaultConfig();
    Record config() const { return m_config; }

    QString currentState() const { return m_state; }
    void setCurrentState(const QString &state);
    Value userData() const { return m_userData; }
    void setUserData(const Value &list);
    Value profiel() const { return m_profiel; }
    Record searchData() const { return m_searchData; }

    List tabsMap() const { return m_tabsMap; }
    List tabsUser() const { return m_tabsUser; }
    List tabsProfiel() const { return m_tabsProfiel; }
    List chooseOptions() const { return m_chooseOptions; }
    QVariantList tabs() const { return m_tabs; }
    int selectedTab() const { return m_selectedTab; }
    ValueListModel *chooseModel() const { return m_chooseModel; }
    int chooseIndex() const { return m_chooseIndex; }
    bool buttonsEnabled() const { return m_buttonsEnabled; }

    UserSearchPanel *searchUser() const { return m_searchUser; }
    UserSearchPanel *searchMomentUser() const { return m_searchMomentUser; }
    Profielen *grpProfielen() const { return m_profielen; }
    ProfielMomenten *grpProfielMomenten() const { return m_profielMomenten; }
    Opdrachten *grpOpdrachten() const { return m_opdrachten; }
    AssessmentPanel *grpBeoordelen() const { return m_beoordelen; }

    // -- What the look calls
    Q_INVOKABLE void chooseRow(int index);                  // a tap on the choose list
    Q_INVOKABLE void tapTab(int position);                  // a tap on a tab of the bar
    Q_INVOKABLE void finish();                              // afronden
    Q_INVOKABLE void openCancel(QObject *anchor = nullptr); // call_annuleren
    Q_INVOKABLE void logout();

    AnnuleerCallout *annuleerCallout() const { return m_annuleerCallout; }
    // The close of the cancel callout.
    void cancelCalloutClosed(const Value &data);
    // The `id` of the first record whose `primair` is true, else null.
    static Value getPrimaireFunctie(const Value &list);

signals:
    void currentStateChanged();
    void tabsChanged();
    void chooseIndexChanged();
    void buttonsEnabledChanged();
    void panelsChanged();

protected:
    void initialize() override;
    void onActivate() override;
    void commitProperties() override;

private:
    void creationComplete();
    void handleConfig();
    void ensurePanel(const QString &state);
    // The trainee picker while its panel lives, else null.
    TraineePicker *picker() const { return m_searchMomentUser ? m_picker : nullptr; }
    void onPanelEvent(const QString &type, Component *origin);
    void afterSave();
    void applyTabs();
    void setButtonsEnabled(bool on);
    void pushUserData();
    void pushProfiel();

    QObject *searchUserObject() const;
    QObject *searchMomentUserObject() const;
    QObject *profielenObject() const;
    QObject *profielMomentenObject() const;
    QObject *opdrachtenObject() const;
    QObject *beoordelenObject() const;
    QString searchUserUi() const { return personSearchClass.ui; }
    QString searchMomentUserUi() const { return momentSearchClass.ui; }
    QString beoordelenUi() const { return assessmentPanelClass.ui; }

    bool m_userDataChanged = false;
    Value m_currentTab = Value::null();
    bool m_currentTabChanged = false;
    Value m_profiel = Value::null();
    bool m_tabPropertyChanged = false;
    Record m_searchData;
    Record m_config;
    // The configuration's JSON text as the store holds it, so an unchanged record is not written
    // again (each write seals the whole store and syncs it to disk on the event thread).
    QByteArray m_storedConfig;
    List m_chooseOptions;
    Record m_firstOption;
    List m_tabsMap;
    List m_tabsDefault;
    List m_tabsUser;
    List m_tabsProfiel;
    Value m_userData = Value::null();
    QString m_state;

    QVariantList m_tabs;
    int m_selectedTab = 0;
    int m_chooseIndex = -1;
    bool m_buttonsEnabled = false;
    ValueListModel *m_chooseModel;
    bool m_cancelOpen = false;
    QPointer<AnnuleerCallout> m_annuleerCallout;
    bool saveRunning() const;

    QPointer<UserSearchPanel> m_searchUser;
    QPointer<UserSearchPanel> m_searchMomentUser;
    TraineePicker *m_picker = nullptr; // the same object as m_searchMomentUser
    QPointer<Profielen> m_profielen;
    QPointer<ProfielMomenten> m_profielMomenten;
    QPointer<Opdrachten> m_opdrachten;
    QPointer<AssessmentPanel> m_beoordelen;
};

} // namespace views
