#pragma once

// The trainee picker of the road from a profile, on the user search: once it has a profile
// moment (`profiel`) and an assignment (`opdracht`), it lists the moment's participants for that
// assignment, narrows the list locally on the typed text, lets several be picked when
// `allowMultipleSelection` is on, and reports the pick as "userSelected" with `selectedItems`
// (the participant records themselves).
//
// It uses the user search's query numbering, answer tie and in-flight count: only the newest
// assignment's participants are shown, photos go only onto the list they were asked for, `busy`
// holds while any call is in flight, and a failed query shows the failure in place of the rows.

#include "panelroles.h"
#include "searchusers.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

class SearchMomentUsers : public SearchUsers, public TraineePicker
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home view")
    Q_PROPERTY(QVariant profiel READ profielVariant WRITE setProfielVariant FINAL)
    Q_PROPERTY(QVariant opdracht READ opdrachtVariant WRITE setOpdrachtVariant FINAL)

public:
    static constexpr auto UI_URL = "qrc:/Kelvoran/Assessment/SearchMomentUsersUi.qml";

    explicit SearchMomentUsers(QObject *parent = nullptr);

    UserSearchPanel *searchPanel() override { return this; }
    Value profiel() const { return m_profiel; }
    void setProfiel(const Value &record) override; // only stored
    Value opdracht() const { return m_opdracht; }
    void setOpdracht(const Value &record) override; // sends the participant query at once

    // A tap on the row at index: picks it, or unpicks it in a multi-select list.
    Q_INVOKABLE void toggleRow(int index) { rowClicked(index); }
    // Whether the row at index (shown order) is picked.
    Q_INVOKABLE bool isSelected(int index) const;

    // Rules of their own, public for their tables of cases.
    static bool filterUsers(const Value &row, const QString &text);
    // The id a participant's photo is asked and found by: entity_id, else (empty or 0) user_id.
    static Value photoId(const Value &row);
    // Adds name, title and sub_title to a participant record.
    static void completeRow(Record row);

protected:
    void search() override;
    void searchUsers(const QString &text) override;
    void searchUsersResult(const ResultEvent &event) override;
    void loadUsersImages(const List &ids) override;

private:
    QVariant profielVariant() const { return QVariant::fromValue(m_profiel); }
    void setProfielVariant(const QVariant &v) { setProfiel(Value::fromVariant(v)); }
    QVariant opdrachtVariant() const { return QVariant::fromValue(m_opdracht); }
    void setOpdrachtVariant(const QVariant &v) { setOpdracht(Value::fromVariant(v)); }

    Value m_profiel = Value::null();
    Value m_opdracht = Value::null();
    bool m_loaded = false;
};
