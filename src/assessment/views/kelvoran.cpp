/*
 * Runs the home view as a small state machine. A tap or a panel event leads to setCurrentState,
 * which makes the panel the state needs, sets which tabs can be tapped and leaves the tab bar to a
 * later commit pass. What a panel reports is kept in `m_userData` and `m_profiel` and pushed on to
 * the panels that exist; a panel made later gets the same values from ensurePanel. State lookups
 * go through `m_tabsMap`, so a road's tabs must be in place before its first state is entered.
 */
#include "views/kelvoran.h"

#include "assets.h"
#include "beoordelen.h"
#include "controller.h"
#include "listmodel.h"
#include "opdrachten.h"
#include "profielen.h"
#include "searchmomentusers.h"
#include "utils.h"

#include "runtime/guard.h"

#include <QLoggingCategory>

namespace views {

const QString Kelvoran::LOG_FILTER_NAME = QStringLiteral("TEMPLATE");
const QString Kelvoran::CONFIG_KEY = QStringLiteral("kelvoranConfig");
bool Kelvoran::isDemo = false;
Kelvoran::PanelClass<UserSearchPanel> Kelvoran::personSearchClass =
    PanelClass<UserSearchPanel>::of<SearchUsers>(
        QStringLiteral("qrc:/Kelvoran/Kit/SearchUsersUi.qml"));
Kelvoran::PanelClass<TraineePicker> Kelvoran::momentSearchClass =
    PanelClass<TraineePicker>::of<SearchMomentUsers>(
        QString::fromLatin1(SearchMomentUsers::UI_URL));
Kelvoran::PanelClass<AssessmentPanel> Kelvoran::assessmentPanelClass =
    PanelClass<AssessmentPanel>::of<Beoordelen>(QString::fromLatin1(Beoordelen::uiUrl()));
std::function<void(Kelvoran *, const std::function<void(const Value &)> &)> Kelvoran::cancelCallout;

QString Kelvoran::chooseHeadingUi()
{
    return QStringLiteral("qrc:/Kelvoran/Assessment/ChooseHeading.qml");
}

QStringList Kelvoran::firstPanelUis()
{
    // The person search's address is read from its class at the time of the call, so a class put
    // in place beforehand is followed here too.
    return {QStringLiteral("qrc:/Kelvoran/Assessment/ProfielenUi.qml"), personSearchClass.ui};
}

namespace {
// The state names tie a tab to its panel. "opdrachten" and "beoordelen" occur in both roads, so
// one panel of each serves either road.
const QString S_CHOOSE = QStringLiteral("choose");
const QString S_PERSONEN = QStringLiteral("personen");
const QString S_PROFIELEN = QStringLiteral("profielen");
const QString S_PROFIELMOMENTEN = QStringLiteral("profielmomenten");
const QString S_OPDRACHTEN = QStringLiteral("opdrachten");
const QString S_MOMENT_PERSONEN = QStringLiteral("moment_personen");
const QString S_BEOORDELEN = QStringLiteral("beoordelen");

Record tab(int id, const char *label, const QString &state, bool enabled)
{
    Record r = Record::observable();
    r.set("id", id);
    r.set("label", label);
    r.set("state", state);
    r.set("enabled", enabled);
    return r;
}

} // namespace

Kelvoran::Kelvoran(QObject *parent) : View(parent), m_chooseModel(new ValueListModel(this))
{
    setTitle(QStringLiteral("Kelvoran"));
    m_searchData = Record::observable();
    m_searchData.set("placeHolder", "Zoek op voornaam, achternaam of medewerker nummer");
    m_searchData.set("searchColumns", List{"nummer_medewerker", "first_name", "last_name", "name"});
    m_searchData.set("searchFunction", "searchUsers");
    m_config = defaultConfig();

    m_chooseOptions = List::observable();
    m_chooseOptions.append(
        Record{{"id", OPTION_PERSOON},
               {"name", "Persoon"},
               {"text", "Kies deze optie om direct met een persoon aan de slag te gaan"},
               {"source", "ICON_512_USER"}});
    m_chooseOptions.append(Record{{"id", OPTION_PROFIEL},
                                  {"name", "Profiel"},
                                  {"text", "Kies deze optie wanneer u weet wat u wilt gaan doen."},
                                  {"source", "ICON_512_PROFIEL"}});
    m_chooseModel->setList(m_chooseOptions, {"id", "name", "text", "source", "tip"});

    // Kept as a member because chooseRow puts this tab back at the front whenever it rebuilds
    // `m_tabsMap`.
    m_firstOption = tab(0, "Start", S_CHOOSE, true);
    m_tabsMap = List::observable();
    m_tabsMap.append(m_firstOption);
    m_tabsDefault = List::observable();
    m_tabsDefault.append(m_firstOption);
    m_tabsUser = List::observable();
    // The ids start again at 1 in each road, so the same id means different tabs: 3 is
    // "Opdrachten" here and "Personen" in the other road. Lookups in this class go by `state` for
    // that reason.
    m_tabsUser.append(tab(1, "Persoon", S_PERSONEN, false));
    m_tabsUser.append(tab(2, "Profiel", S_PROFIELEN, false));
    m_tabsUser.append(tab(3, "Opdrachten", S_OPDRACHTEN, false));
    m_tabsUser.append(tab(4, "Beoordelen", S_BEOORDELEN, false));
    m_tabsProfiel = List::observable();
    m_tabsProfiel.append(tab(1, "Profiel", S_PROFIELMOMENTEN, false));
    m_tabsProfiel.append(tab(2, "Opdrachten", S_OPDRACHTEN, false));
    m_tabsProfiel.append(tab(3, "Personen", S_MOMENT_PERSONEN, false));
    m_tabsProfiel.append(tab(4, "Beoordelen", S_BEOORDELEN, false));
    applyTabs();
}

Kelvoran::~Kelvoran() = default;

// Builds a new record at every call, so changing the running configuration leaves the defaults as
// they are. With nothing usable in the store, these values apply, including `isDemo` as true.
Record Kelvoran::defaultConfig()
{
    Record c = Record::observable();
    c.set("textSettingName", "Text");
    c.set("unitSettingName", 25);
    c.set("switchSettingName", true);
    c.set("isDemo", true);
    c.set("lastSearch", "");
    return c;
}

void Kelvoran::initialize()
{
    // A record handed over by whoever opened the view is kept; anything else is replaced by an
    // empty record.
    if (!data().isRecord())
        setData(Record::observable());
    creationComplete();
}

void Kelvoran::creationComplete()
{
    qCInfo(Utils::getLogger(LOG_FILTER_NAME)) << "creationCompleteHandler";
    const Value stored = Utils::EncryptedStoreLoad(CONFIG_KEY);
    // An empty string counts as "nothing stored yet": the defaults stay and no warning is logged.
    if (!(stored.isString() && stored.toString().isEmpty())) {
        // A stored record replaces the defaults as a whole; anything else is no record.
        if (stored.isRecord()) {
            m_config = stored.toRecord();
            m_config.setObservable(true);
            // Remembered before handleConfig runs, so a configuration just loaded compares as
            // equal there and is not written straight back.
            m_storedConfig = stored.toJsonText();
        } else {
            qCWarning(Utils::getLogger(LOG_FILTER_NAME))
                << "stored configuration is no record; defaults used";
        }
    }
    // Comes before the first state, so `isDemo` has its value before a panel is made.
    handleConfig();
    setCurrentState(S_CHOOSE);
}

void Kelvoran::onActivate()
{
    // Shown again after a view above it was popped: a configuration record handed back in the
    // return value's `object` becomes the configuration.
    const Value inner = returnedObject()["object"];
    if (inner.isRecord() && inner["return_type"].isString()
        && inner["return_type"].toString() == QLatin1String("config")) {
        // The returned record replaces the configuration as a whole, so fields it lacks are gone,
        // and its `return_type` is kept and stored along with the rest.
        m_config = inner.toRecord();
        m_config.setObservable(true);
        handleConfig();
    }
}

void Kelvoran::handleConfig()
{
    // Set ahead of the early return below, because that test only tells whether the store is up to
    // date, not whether `isDemo` follows the current record.
    isDemo = m_config.value("isDemo").toBool();
    const QByteArray json = Value(m_config).toJsonText();
    if (json == m_storedConfig)
        return; // the store holds this record already
    Utils::EncryptedStoreSave(CONFIG_KEY, m_config);
    m_storedConfig = json;
}

// ---- states ---------------------------------------------------------------------------------

void Kelvoran::setCurrentState(const QString &state)
{
    // The panel has to exist before the steps below: the assessment panel gets its assignment
    // further down, and the look finds the panel in place when it hears of the new state.
    ensurePanel(state);
    Value first;
    for (const Value &t : m_tabsMap.items())
        if (t["state"].toString() == state) {
            first = t;
            break;
        }
    // A state without a tab, such as "loading", leaves the current tab as it was, so the bar keeps
    // its selection.
    if (first.isRecord()) {
        m_currentTab = first;
        m_currentTabChanged = true;
    }
    // Tabs up to and including the entered one are enabled, those after it disabled. Entering
    // "opdrachten" on the person road enables positions 0 to 3 and disables 4; going back to
    // "profielen" then disables 3 as well, so later steps have to be reached again through a
    // choice. For a state without a tab, all tabs are enabled.
    bool reached = false;
    for (const Value &t : m_tabsMap.items()) {
        t.toRecord().set("enabled", !first.isRecord() || !reached);
        if (first.isRecord() && t.toRecord().isSame(first.toRecord()))
            reached = true;
    }
    m_tabPropertyChanged = true;
    invalidateProperties();

    // Compared before `m_state` is overwritten; the signal itself waits until the assessment panel
    // has been prepared.
    const bool changed = state != m_state;
    m_state = state;
    // Runs on every entry, not just when the panel is made, because the assignment may have
    // changed since. The buttons stay off until the panel reports changed values.
    if (state == S_BEOORDELEN && m_beoordelen) {
        m_beoordelen->setOpdrachtData(m_opdrachten ? m_opdrachten->opdracht() : Value::null());
        setButtonsEnabled(false);
    }
    if (changed)
        emit currentStateChanged();
    // On the road with a trainee picker the picker and its look are made while the assignments
    // show, so that a tap on an assignment only sends the participant query.
    if (state == S_OPDRACHTEN && !m_searchMomentUser
        && Utils::findValue(m_tabsMap, QStringLiteral("state"), S_MOMENT_PERSONEN).isRecord())
        callLater(this, [this] {
            // The state may have changed before this deferred call runs. In that case nothing is
            // made here, and the picker is made when its own state is entered.
            if (m_state == S_OPDRACHTEN)
                ensurePanel(S_MOMENT_PERSONEN);
        });
}

// Makes a panel at most once while it lives and gives it the values held now, since the push
// methods reach only panels that already exist. States without a panel, such as "choose", fall
// through and change nothing.
void Kelvoran::ensurePanel(const QString &state)
{
    Component *made = nullptr;
    if (state == S_PERSONEN && !m_searchUser) {
        m_searchUser = personSearchClass.make(this);
        made = m_searchUser;
        m_searchUser->setData(m_searchData);
    } else if (state == S_MOMENT_PERSONEN && !m_searchMomentUser) {
        m_picker = momentSearchClass.make(this);
        // The role pointer does not notice when the panel is destroyed. The panel's QPointer does,
        // which is why picker() tests that one before handing out `m_picker`.
        m_searchMomentUser = m_picker->searchPanel();
        made = m_searchMomentUser;
        m_searchMomentUser->setAllowMultipleSelection(true);
        m_picker->setProfiel(m_profiel);
    } else if (state == S_PROFIELEN && !m_profielen) {
        m_profielen = new Profielen(this);
        made = m_profielen;
        m_profielen->setUserData(m_userData);
    } else if (state == S_PROFIELMOMENTEN && !m_profielMomenten) {
        m_profielMomenten = new ProfielMomenten(this);
        made = m_profielMomenten;
    } else if (state == S_OPDRACHTEN && !m_opdrachten) {
        m_opdrachten = new Opdrachten(this);
        made = m_opdrachten;
        m_opdrachten->setUserData(m_userData);
        m_opdrachten->setProfiel(m_profiel);
    } else if (state == S_BEOORDELEN && !m_beoordelen) {
        m_beoordelen = assessmentPanelClass.make(this);
        made = m_beoordelen;
        m_beoordelen->setUserData(m_userData);
        m_beoordelen->setProfiel(m_profiel);
    }
    if (!made)
        return;
    // Reached only for a panel just made, so each panel is connected once; a second connection
    // would handle its events twice.
    connect(made, &Component::namedEvent, this,
            [this](const QString &type, const Value &, const QString &, Component *origin) {
                Guard::run([&] { onPanelEvent(type, origin); });
            });
    // Emitted after the inputs are set, so the look does not pick up a half-prepared panel.
    emit panelsChanged();
}

void Kelvoran::onPanelEvent(const QString &type, Component *origin)
{
    // The origin is tested as well as the type, because both user searches report their pick under
    // the same event name but lead to different steps.
    if (origin == m_searchUser && type == UserSearchPanel::EVENT_USER_SELECTED) {
        setUserData(m_searchUser->selectedItems());
        setCurrentState(S_PROFIELEN);
    } else if ((origin == m_profielen || origin == m_profielMomenten) && origin) {
        // The cast counts on ProfielMomenten deriving from Profielen. The null test above is
        // needed because an unmade panel's pointer is null and would otherwise match a null
        // origin.
        auto *panel = static_cast<Profielen *>(origin);
        if (type == Profielen::EVENT_PROFIEL_SELECTED) {
            // The profile is stored and pushed before the state changes: an existing assignment
            // panel gets it from the push, a new one from ensurePanel.
            m_profiel = panel->profiel();
            pushProfiel();
            setCurrentState(S_OPDRACHTEN);
        } else if (type == Profielen::EVENT_PROFIELEN_LOADED) {
            // A newly loaded list holds new records, so the selection is moved to the one with the
            // same `id`, or cleared when that id is no longer listed.
            const Value p = panel->profiel();
            if (p.isRecord() && p.has(QStringLiteral("id")))
                panel->setProfiel(
                    Utils::findValue(panel->profielen(), QStringLiteral("id"), p["id"]).isRecord()
                        ? Utils::findValue(panel->profielen(), QStringLiteral("id"), p["id"])
                        : Value::null());
        }
    } else if (origin == m_opdrachten && type == Opdrachten::EVENT_OPDRACHT_SELECTED) {
        // The state of the tab right after the tab of the current state.
        int at = -1;
        for (int i = 0; i < m_tabsMap.length(); ++i)
            if (m_tabsMap.at(i)["state"].toString() == m_state) {
                at = i;
                break;
            }
        // On the person road "opdrachten" is at 3, so the next state is "beoordelen"; on the
        // profile road it is at 2, so the next is "moment_personen". If the current state has no
        // tab, `at` stays -1 and index 0 would give the start tab, hence the `at >= 0` test.
        const Value next = m_tabsMap.at(at + 1);
        if (at >= 0 && next.isRecord())
            setCurrentState(next["state"].toString());
        // The picker follows the assignment once per tap: setting it sends the participant query,
        // and the picker is made by the state change the first time.
        if (TraineePicker *p = picker())
            p->setOpdracht(m_opdrachten->opdracht());
    } else if (origin == m_searchMomentUser && type == UserSearchPanel::EVENT_USER_SELECTED) {
        const Value selected = m_searchMomentUser->selectedItems();
        setUserData(selected);
        const Value beoordelen = Utils::findValue(m_tabsMap, QStringLiteral("state"), S_BEOORDELEN);
        // Several trainees can be picked, so a pick does not change the state; it only opens the
        // last tab while at least one is selected. Unpicking the last one closes it again.
        if (beoordelen.isRecord()) {
            beoordelen.toRecord().set("enabled",
                                      selected.isList() && selected.toList().length() > 0);
            m_tabPropertyChanged = true;
            invalidateProperties();
        }
    } else if (origin == m_beoordelen) {
        if (type == AssessmentPanel::EVENT_LOADING || type == AssessmentPanel::EVENT_SAVE_CALLED)
            setButtonsEnabled(false);
        else if (type == AssessmentPanel::EVENT_VALUES_CHANGED)
            setButtonsEnabled(true);
        else if (type == AssessmentPanel::EVENT_SAVED)
            afterSave();
    }
}

void Kelvoran::afterSave()
{
    // The chosen option, not the current tab list, decides what follows a save.
    const int road = m_chooseOptions.at(m_chooseIndex)["id"].toInt();
    if (road == OPTION_PERSOON && m_profielen) {
        // "loading" has neither tab nor panel; it bridges the wait until the profiles are in
        // again.
        setCurrentState(QStringLiteral("loading"));
        QPointer<Kelvoran> self(this);
        // The reload may finish after the view is gone, hence the guarded pointer. The text passed
        // to the callback is not looked at, so "loading" is left whatever it says. The profile is
        // read again and pushed before the refresh, so the assignments are asked for with the
        // reloaded record.
        m_profielen->reload([self](const QString &) {
            if (!self)
                return;
            self->setCurrentState(S_OPDRACHTEN);
            self->m_profiel = self->m_profielen->profiel();
            self->pushProfiel();
            if (self->m_opdrachten)
                self->m_opdrachten->refresh();
        });
    } else if (road == OPTION_PROFIEL && m_opdrachten) {
        // The saved trainees are dropped but the profile stays, so the user can go on with another
        // assignment of the same moment. The empty list also makes the commit pass clear the picks
        // in the search panels.
        setUserData(List());
        setCurrentState(S_OPDRACHTEN);
        m_opdrachten->refresh();
    }
}

// ---- inputs of the panels ---------------------------------------------------------------------

void Kelvoran::setUserData(const Value &list)
{
    // Panels therefore receive either a list or null, whatever was passed in.
    m_userData = list.isList() ? list : Value::null();
    m_userDataChanged = true;
    invalidateProperties();
    // The panels get the list at once; the count in the tab label waits for the commit pass.
    pushUserData();
}

// The two user searches are left out because the list comes from them. Their selection is touched
// only when the list becomes empty, in commitProperties.
void Kelvoran::pushUserData()
{
    if (m_profielen)
        m_profielen->setUserData(m_userData);
    if (m_opdrachten)
        m_opdrachten->setUserData(m_userData);
    if (m_beoordelen)
        m_beoordelen->setUserData(m_userData);
}

// The profile panels are left out, as they are where the profile comes from.
void Kelvoran::pushProfiel()
{
    if (m_opdrachten)
        m_opdrachten->setProfiel(m_profiel);
    if (TraineePicker *p = picker())
        p->setProfiel(m_profiel);
    if (m_beoordelen)
        m_beoordelen->setProfiel(m_profiel);
}

// ---- commit pass and tab bar ------------------------------------------------------------------

void Kelvoran::commitProperties()
{
    // Handled before the tab flags, since the new label raises `m_tabPropertyChanged` and is then
    // applied in this same pass. Three trainees give "Beoordelen (3)", none gives the bare label.
    if (m_userDataChanged) {
        m_userDataChanged = false;
        const int n = m_userData.isList() ? m_userData.toList().length() : 0;
        const Value beoordelen = Utils::findValue(m_tabsMap, QStringLiteral("state"), S_BEOORDELEN);
        if (beoordelen.isRecord()) {
            beoordelen.toRecord().set("label",
                                      n > 0 ? QStringLiteral("Beoordelen (%1)").arg(n)
                                            : QStringLiteral("Beoordelen"));
            m_tabPropertyChanged = true;
        }
        // Without this, the search lists would still show people as picked after the trainee list
        // was emptied.
        if (n == 0) {
            for (UserSearchPanel *search : {m_searchUser.data(), m_searchMomentUser.data()})
                if (search)
                    search->setSelectedItems(List());
        }
    }
    if (m_tabPropertyChanged || m_currentTabChanged) {
        m_tabPropertyChanged = false;
        m_currentTabChanged = false;
        applyTabs();
    }
}

// Turns the tab records into plain maps for the look and finds the selected position by record
// identity.
void Kelvoran::applyTabs()
{
    QVariantList tabs;
    int selected = m_selectedTab;
    for (int i = 0; i < m_tabsMap.length(); ++i) {
        const Value t = m_tabsMap.at(i);
        tabs.append(QVariantMap{{QStringLiteral("label"), t["label"].toString()},
                                {QStringLiteral("enabled"), t["enabled"].toBool()},
                                {QStringLiteral("state"), t["state"].toString()}});
        if (m_currentTab.isRecord() && t.toRecord().isSame(m_currentTab.toRecord()))
            selected = i;
    }
    // When the current tab is not in the list the old position is kept, cut to the new length:
    // position 4 with one tab left becomes 0. The inner qMax keeps the upper bound at 0 for an
    // empty list, as qBound needs a maximum no lower than its minimum.
    selected = qBound(0, selected, qMax(0, int(tabs.size()) - 1));
    if (tabs == m_tabs && selected == m_selectedTab)
        return; // nothing for the tab bar to follow
    // Both members are set before the signal because `tabs` and `selectedTab` share it.
    m_tabs = tabs;
    m_selectedTab = selected;
    emit tabsChanged();
}

// ---- what the look calls ----------------------------------------------------------------------

bool Kelvoran::saveRunning() const
{
    return m_beoordelen && m_beoordelen->saveRunning();
}

void Kelvoran::chooseRow(int index)
{
    // Refused during a save, because starting a road clears the trainees and profile that the
    // assessment panel works with.
    if (index < 0 || index >= m_chooseOptions.length() || saveRunning())
        return;
    // There is no test for the same option, so tapping it again starts that road afresh.
    m_chooseIndex = index;
    emit chooseIndexChanged();
    m_tabsMap.clear();
    m_tabsMap.append(m_firstOption);
    setUserData(Value::null());
    m_profiel = Value::null();
    const List road =
        m_chooseOptions.at(index)["id"].toInt() == OPTION_PERSOON ? m_tabsUser : m_tabsProfiel;
    for (const Value &t : road.items())
        m_tabsMap.append(t);
    applyTabs();
    // Position 1 is the road's first step: "personen" or "profielmomenten". Entering it also
    // resets the enabled flags, which the tabs may still carry from an earlier round.
    setCurrentState(m_tabsMap.at(1)["state"].toString());
}

void Kelvoran::tapTab(int position)
{
    const Value t = m_tabsMap.at(position);
    if (!t.isRecord() || !t["enabled"].toBool() || saveRunning())
        return;
    // A tap on the tab already shown changes nothing: entering "beoordelen" again would reset
    // every entry of the assessment.
    if (t["state"].toString() == m_state)
        return;
    setCurrentState(t["state"].toString());
}

void Kelvoran::finish()
{
    // The buttons are on only after the assessment panel has reported changed values, so an
    // untouched assessment is not saved.
    if (m_beoordelen && m_buttonsEnabled)
        m_beoordelen->save(false);
}

void Kelvoran::openCancel(QObject *anchor)
{
    if (!m_buttonsEnabled || m_cancelOpen || !m_beoordelen)
        return;
    // Blocks a second callout until cancelCalloutClosed clears it, so every way of closing has to
    // end there.
    m_cancelOpen = true;
    QPointer<Kelvoran> self(this);
    if (cancelCallout) {
        cancelCallout(this, [self](const Value &data) {
            if (self)
                self->cancelCalloutClosed(data);
        });
        return;
    }
    // Made on first use, then reused; subscribed for one close at a time.
    if (!m_annuleerCallout)
        m_annuleerCallout = new AnnuleerCallout(this);
    // The handler must end its own connection, but the handle exists only once connect has
    // returned, so both share it through this pointer. Without the disconnect the reused callout
    // would gather one handler per opening, and its third close would be handled three times.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_annuleerCallout, &TextCallout::closed, this,
                          [this, connection](bool, const Value &data) {
                              disconnect(*connection);
                              Guard::run([&] { cancelCalloutClosed(data); });
                          });
    m_annuleerCallout->open(anchor);
}

void Kelvoran::cancelCalloutClosed(const Value &data)
{
    m_cancelOpen = false;
    // Closing without a choice gives no `cancel` value, so only the open flag is cleared and the
    // assessment stays as it was.
    if (data["cancel"].toBool() && m_beoordelen)
        m_beoordelen->cancel(data["cancel_text"].toString());
}

void Kelvoran::logout()
{
    // Read first and kept in a local, so that nothing after popAll needs this view, which is
    // itself taken off the stack.
    const Value d = data();
    Controller::popAll();
    if (Controller::loginView)
        Controller::pushView(Controller::loginView, d);
}

Value Kelvoran::getPrimaireFunctie(const Value &list)
{
    for (const Value &f : list.toList().items())
        if (f["primair"].toBool())
            return f["id"];
    return Value::null();
}

void Kelvoran::setButtonsEnabled(bool on)
{
    // Keeps repeated reports of changed values from signalling the look again when the buttons are
    // already on.
    if (on == m_buttonsEnabled)
        return;
    m_buttonsEnabled = on;
    emit buttonsEnabledChanged();
}

// This and the getters below return null until the panel in question is made; `panelsChanged`
// tells the look to read them again.
QObject *Kelvoran::searchUserObject() const
{
    return m_searchUser;
}
QObject *Kelvoran::searchMomentUserObject() const
{
    return m_searchMomentUser;
}
QObject *Kelvoran::profielenObject() const
{
    return m_profielen;
}
QObject *Kelvoran::profielMomentenObject() const
{
    return m_profielMomenten;
}
QObject *Kelvoran::opdrachtenObject() const
{
    return m_opdrachten;
}
QObject *Kelvoran::beoordelenObject() const
{
    return m_beoordelen;
}

} // namespace views
