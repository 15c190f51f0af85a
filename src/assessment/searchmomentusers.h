#pragma once

// The trainee picker of the road from a profile: once it has a profile moment (`profiel`) and an
// assignment (`opdracht`), it lists the moment's participants for that assignment, narrows the
// list locally on the typed text, lets several be picked when `allowMultipleSelection` is on, and
// reports the pick as "userSelected" with `selectedItems` (the participant records themselves).
//
// It keeps the user search's protocol (states "idle", "loading", "results", "noresults", `busy`,
// `selectedItems`, `returnObject`, "usersFound") and its mended behaviour: queries are numbered
// and only the newest one's answer is applied, photos go only onto the list they were asked
// for, `busy` holds while any of its calls is in flight, and a failed query clears `busy` and
// goes back to the state it had before.

#include "dispatcher.h"
#include "listmodel.h"
#include "runtime/component.h"
#include "value.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

class SearchMomentUsers : public Component
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home view")
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(ValueListModel *model READ model CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString placeHolder READ placeHolder CONSTANT)
    Q_PROPERTY(bool allowMultipleSelection READ allowMultipleSelection WRITE setAllowMultipleSelection NOTIFY allowMultipleSelectionChanged)
    Q_PROPERTY(QVariant selectedItems READ selectedItemsVariant WRITE setSelectedItemsVariant NOTIFY selectionChanged)
    Q_PROPERTY(QVariant profiel READ profielVariant WRITE setProfielVariant)
    Q_PROPERTY(QVariant opdracht READ opdrachtVariant WRITE setOpdrachtVariant)
    Q_PROPERTY(int selectionGeneration READ selectionGeneration NOTIFY selectionChanged)

public:
    static const QString EVENT_USER_SELECTED;   // "userSelected"
    static const QString EVENT_USERS_FOUND;     // "usersFound"
    static constexpr auto UI_URL = "qrc:/Kelvoran/Assessment/SearchMomentUsersUi.qml";

    Q_INVOKABLE explicit SearchMomentUsers(QObject *parent = nullptr);
    ~SearchMomentUsers() override;

    Value profiel() const { return m_profiel; }
    void setProfiel(const Value &record);        // only stored
    Value opdracht() const { return m_opdracht; }
    void setOpdracht(const Value &record);       // sends the participant query at once

    List users() const { return m_users; }
    List selectedItems() const { return m_selectedItems; }
    void setSelectedItems(const Value &list);    // applied in the commit pass; raises nothing
    Value returnObject() const { return m_returnObject; }
    QString currentState() const { return m_state; }
    bool busy() const { return m_inFlight > 0; }
    ValueListModel *model() const { return m_model; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString placeHolder() const { return QStringLiteral("Naam, nummer of korps"); }
    bool allowMultipleSelection() const { return m_allowMultiple; }
    void setAllowMultipleSelection(bool on);
    int selectionGeneration() const { return m_selectionGeneration; }
    QStringList searchColumns() const;

    // The look: the search button or Enter, a row tap (toggles it in a multi-select list).
    Q_INVOKABLE void search();
    Q_INVOKABLE void toggleRow(int index);
    Q_INVOKABLE bool isSelected(int index) const;
    Q_INVOKABLE QVariantMap rowTexts(int index) const;

    // Rules of their own, public for their tables of cases.
    static bool filterUsers(const Value &row, const QString &text);
    // The id a participant's photo is asked and found by: entity_id, else user_id.
    static Value photoId(const Value &row);
    // Adds name, title and sub_title to a participant record.
    static void completeRow(Record row);

signals:
    void currentStateChanged();
    void busyChanged();
    void searchTextChanged();
    void allowMultipleSelectionChanged();
    void selectionChanged();

protected:
    void commitProperties() override;
    void searchUsers(const QString &text);
    void searchUsersResult(int query, const ResultEvent &event);
    void loadUsersImages(const List &ids);
    void setCurrentState(const QString &state);
    // The in-flight count behind `busy`.
    void callStarted();
    void callEnded();

private:
    void handleUsersImagesLoad(const List &forList, const ResultEvent &event);
    QVariant selectedItemsVariant() const { return QVariant::fromValue(Value(m_selectedItems)); }
    void setSelectedItemsVariant(const QVariant &v) { setSelectedItems(Value::fromVariant(v)); }
    QVariant profielVariant() const { return QVariant::fromValue(m_profiel); }
    void setProfielVariant(const QVariant &v) { setProfiel(Value::fromVariant(v)); }
    QVariant opdrachtVariant() const { return QVariant::fromValue(m_opdracht); }
    void setOpdrachtVariant(const QVariant &v) { setOpdracht(Value::fromVariant(v)); }
    void selectionChangedByUser();

    Value m_profiel = Value::null();
    Value m_opdracht = Value::null();
    List m_users;
    bool m_hasUsers = false;
    List m_selectedItems;
    bool m_selectedItemsChanged = false;
    QList<Record> m_selection;   // the user's picks, the last one first
    Value m_returnObject = Value::null();
    QString m_state = QStringLiteral("idle");
    int m_inFlight = 0;
    int m_query = 0;
    QString m_searchText;
    bool m_allowMultiple = false;
    int m_selectionGeneration = 0;
    ValueListModel *m_model;
};
