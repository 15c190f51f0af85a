#pragma once

// The search panel for the people known to the back-end: a search bar (text and button) and
// below it the loading group, the result list or the no-results panel. It asks "getUsers" or
// "getUsersFromGroups" with the typed text, completes each answering record to a user row
// (title, sub-title, picture), asks the rows' photos, and reports the choice by the events
// "userSelected" and "usersFound" and the properties returnObject and selectedItems.
// SearchUsersUi.qml draws it.
//
// Every query is numbered and its answer or fault is tied to its number: only the newest
// query's answer is shown. A fault of the newest query takes its rows away (the rows of an
// earlier query do not answer it) and shows that the search failed in their place (`searchFailed`
// in the state "noresults"). `busy` holds while any of the panel's calls is in flight; each call
// counts once, whether it ends by its answer, its fault or its refusal. Subclasses that search
// differently (the trainee picker) use the same numbering, tie and count through the protected
// members. A view that hosts it holds it as a UserSearchPanel.

#include "dispatcher.h"
#include "listmodel.h"
#include "usersearchpanel.h"
#include "value.h"

#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>

#include <memory>

class SearchUsers : public UserSearchPanel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    Q_PROPERTY(
        QString placeHolder READ placeHolder WRITE setPlaceHolder NOTIFY placeHolderChanged FINAL)
    Q_PROPERTY(QString searchFunction READ searchFunction WRITE setSearchFunction NOTIFY
                   searchFunctionChanged FINAL)
    Q_PROPERTY(QVariant searchColumns READ searchColumnsVariant WRITE setSearchColumnsVariant NOTIFY
                   searchColumnsChanged FINAL)
    Q_PROPERTY(QVariant data WRITE setDataVariant FINAL)
    Q_PROPERTY(QQmlComponent *rowFactory READ rowFactory WRITE setRowFactory NOTIFY
                   rowFactoryChanged FINAL)
    Q_PROPERTY(bool allowMultipleSelection READ allowMultipleSelection WRITE
                   setAllowMultipleSelection NOTIFY allowMultipleSelectionChanged FINAL)
    Q_PROPERTY(QVariant selectedItems READ selectedItemsVariant WRITE setSelectedItemsVariant NOTIFY
                   selectionChanged FINAL)
    Q_PROPERTY(QVariant returnObject READ returnObjectVariant NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QVariantList selectedIndices READ selectedIndices NOTIFY selectionChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged FINAL)
    // The newest query failed: no rows, and the no-results panel says the search failed.
    Q_PROPERTY(bool searchFailed READ searchFailed NOTIFY searchFailedChanged FINAL)
    Q_PROPERTY(QString currentState READ currentState WRITE setCurrentState NOTIFY
                   currentStateChanged FINAL)
    Q_PROPERTY(ValueListModel *usersModel READ usersModel CONSTANT FINAL)
    // The result list and the no-results panel exist from the first time their state is entered.
    Q_PROPERTY(bool listItemsMade READ listItemsMade NOTIFY partsChanged FINAL)
    Q_PROPERTY(bool noResultsMade READ noResultsMade NOTIFY partsChanged FINAL)

public:
    static inline const QString SEARCH_USERS = QStringLiteral("searchUsers");
    static inline const QString SEARCH_USERS_FROM_GROUPS = QStringLiteral("searchUsersFromGroups");
    static inline const QString EVENT_USERS_FOUND = QStringLiteral("usersFound");
    static inline const QString DEFAULT_PLACE_HOLDER =
        QStringLiteral("Voornaam, achternaam, functie of rang");

    explicit SearchUsers(QObject *parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString placeHolder() const { return m_placeHolder; }
    void setPlaceHolder(const QString &text);
    QString searchFunction() const { return m_searchFunction; }
    void setSearchFunction(const QString &name);
    List searchColumns() const { return m_searchColumns; }
    // Stored when it is another list than the current one (by identity, not content).
    void setSearchColumns(const List &columns);
    QVariant searchColumnsVariant() const { return Value(m_searchColumns).toVariant(); }
    void setSearchColumnsVariant(const QVariant &columns);
    // The settings record {placeHolder, searchColumns, searchFunction}: a key counts when it holds
    // neither null nor the empty text.
    void setData(const Value &settings) override;
    void setDataVariant(const QVariant &settings) { setData(Value::fromVariant(settings)); }
    QQmlComponent *rowFactory() const { return m_rowFactory; }
    void setRowFactory(QQmlComponent *factory);
    bool allowMultipleSelection() const { return m_allow_multiple_select; }
    void setAllowMultipleSelection(bool on) override;

    List selectedItems() const override { return m_selectedItems; }
    // Stored as given (null allowed); the next commit pass selects exactly these rows once the
    // result list exists, without "userSelected".
    void setSelectedItems(const Value &items) override;
    QVariant selectedItemsVariant() const { return Value(m_selectedItems).toVariant(); }
    void setSelectedItemsVariant(const QVariant &items);
    Value returnObject() const { return m_returnObject; }
    QVariant returnObjectVariant() const { return m_returnObject.toVariant(); }
    QVariantList selectedIndices() const;
    bool isBusy() const { return m_inFlight > 0; }
    int callsInFlight() const { return m_inFlight; }
    bool searchFailed() const { return m_searchFailed; }
    QString currentState() const { return m_state; }
    // Each time the state is set to "results" (also when it already is), "usersFound" follows.
    virtual void setCurrentState(const QString &state);
    ValueListModel *usersModel() const { return m_model; }
    List users() const { return m_users; }
    bool listItemsMade() const { return m_listMade; }
    bool noResultsMade() const { return m_noResultsMade; }

    // The search button and the Enter key.
    Q_INVOKABLE void searchButton_clickHandler() { runSearch(); }
    Q_INVOKABLE void searchText_keyDownHandler(int key);
    // A tap on the row at index of the result list (the user's selection change).
    Q_INVOKABLE void rowClicked(int index);

    // The user row made of an answering record (fields added in place).
    static void completeUserRow(Record record);
    // The id a row's photo is looked up by: its entity_id, else its user_id.
    static Value photoKey(const Record &row);

signals:
    void searchTextChanged();
    void placeHolderChanged();
    void searchFunctionChanged();
    void searchColumnsChanged();
    void rowFactoryChanged();
    void allowMultipleSelectionChanged();
    void selectionChanged();
    void busyChanged();
    void searchFailedChanged();
    void currentStateChanged();
    void partsChanged();
    void userSelected();
    void usersFound();

protected:
    // ---- The contract for subclasses --------------------------------------------------------
    // A search (button or Enter); a subclass replaces it to search differently.
    virtual void search();
    // The "getUsers" query; its answer goes to searchUsersResult.
    virtual void searchUsers(const QString &text);
    // Builds the rows of the newest query's answer from its `users` list.
    virtual void searchUsersResult(const ResultEvent &event);
    // The photo request for person ids; the answer puts `icon` on the rows of the list that
    // `users` held when the photos were asked.
    virtual void loadUsersImages(const List &ids);
    // The user's selection change.
    virtual void listItems_clickHandler();
    // Replaces the rows shown.
    void setUsers(const List &users);

    // Query numbering: a new query's number (which also clears searchFailed); whether a number
    // is the newest one's.
    int startQuery();
    int latestQuery() const { return m_querySerial; }
    bool isLatestQuery(int query) const { return query == m_querySerial; }
    // Sends one call counted in `busy`. The callbacks made inside `send` (answerOf, faultOf,
    // callEnder) end that call; it ends once, whichever comes first of its answer, its fault,
    // its refusal (no handle, also after its fault ran at once) or an error while sending.
    CallHandle sendCounted(const std::function<CallHandle()> &send);
    // The end of the call that sendCounted is sending: the first run ends it, later runs do
    // nothing. For the callbacks of a subclass's own calls.
    std::function<void()> callEnder();
    // The answer and fault handlers of a query, made inside sendCounted's `send`: they end the
    // call and pass on only the newest query's answer; the newest query's fault calls
    // queryFailed(). Every fault posts the default notice.
    ResultCallback answerOf(int query, std::function<void(const ResultEvent &)> handler);
    FaultCallback faultOf(int query);
    // The newest query failed: its rows are unknown, so none are shown (nothing stays
    // selected), the state becomes "noresults" and searchFailed true.
    virtual void queryFailed();

    void commitProperties() override;

    List m_users;
    List m_searchColumns;
    bool m_allow_multiple_select = false;

private:
    void runSearch() { search(); }
    void searchUsersFromGroups(const QString &text);
    void handleUsersImagesLoad(const ResultEvent &event, const List &forUsers);
    void showParts(bool results);
    void applySelection(const QList<Record> &records);
    void callStarted();
    void callEnded();
    void setSearchFailed(bool failed);

    QString m_searchText;
    QString m_placeHolder = DEFAULT_PLACE_HOLDER;
    QString m_searchFunction = SEARCH_USERS_FROM_GROUPS;
    QPointer<QQmlComponent> m_rowFactory;
    Value m_returnObject;
    List m_selectedItems;
    bool m_selectedItemsChanged = false;
    Value m_pendingSelection;
    QList<Record> m_selectionOrder; // oldest first
    QString m_state = QStringLiteral("idle");
    int m_querySerial = 0;
    int m_inFlight = 0;
    // The call sendCounted is sending (its "ended" flag), for the callbacks made meanwhile.
    std::shared_ptr<bool> m_sending;
    bool m_searchFailed = false;
    bool m_listMade = false;
    bool m_noResultsMade = false;
    ValueListModel *m_model;
};
