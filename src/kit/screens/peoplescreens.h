#pragma once

// The framework's people screens: UserView (the read-only profile), UserEdit (an edit form for
// a copy of the record, with a birthday picker) and UsersSearch (SearchUsers on a screen of its
// own, handing the chosen person back to the view below). Each is drawn by its Ui.qml.

#include "runtime/view.h"
#include "searchusers.h"

#include <QDateTime>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class UserView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Kit/UserViewUi.qml")
    Q_PROPERTY(QVariantMap record READ recordVariant NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString image READ image NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString displayName READ displayName NOTIFY recordChanged FINAL)

public:
    Q_INVOKABLE explicit UserView(QObject *parent = nullptr);
    Record record() const { return m_record; }
    QVariantMap recordVariant() const
    {
        return m_record.shallowCopy().isEmpty() ? QVariantMap()
                                                : Value(m_record).toVariant().toMap();
    }
    QString image() const;
    QString displayName() const;
    // The text of a field for a label ("" when absent; a date as DD-MM-YYYY).
    Q_INVOKABLE QString fieldText(const QString &field) const;

    Q_INVOKABLE void email_clickHandler();
    Q_INVOKABLE void btnEdit_clickHandler();
    Q_INVOKABLE void image_clickHandler();
    Q_INVOKABLE void back();

signals:
    void recordChanged();

protected:
    void initialize() override { creationCompleteHandler(); }
    void creationCompleteHandler();

private:
    Record m_record;
};

class UserEdit : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Kit/UserEditUi.qml")
    Q_PROPERTY(QVariantMap record READ recordVariant NOTIFY recordChanged FINAL)
    // The record's fields the form shows, as text ("" when absent).
    Q_PROPERTY(QString photoSource READ photoSource NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString fullName READ fullName NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString notities READ notities NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString birthdayText READ birthdayText NOTIFY recordChanged FINAL)
    Q_PROPERTY(bool calloutOpen READ calloutOpen NOTIFY calloutChanged FINAL)
    Q_PROPERTY(
        QDateTime spinnerDate READ spinnerDate WRITE setSpinnerDate NOTIFY spinnerChanged FINAL)
    Q_PROPERTY(QDateTime spinnerMaximum READ spinnerMaximum NOTIFY spinnerChanged FINAL)
    Q_PROPERTY(QString dateId READ dateId NOTIFY calloutChanged FINAL)

public:
    Q_INVOKABLE explicit UserEdit(QObject *parent = nullptr);
    Record record() const { return m_record; }
    QVariantMap recordVariant() const { return Value(m_record).toVariant().toMap(); }
    QString photoSource() const { return fieldText(QStringLiteral("source")); }
    QString fullName() const { return fieldText(QStringLiteral("full_name")); }
    QString notities() const { return fieldText(QStringLiteral("notities")); }
    QString birthdayText() const;
    bool calloutOpen() const { return m_calloutOpen; }
    QString dateId() const { return m_dateId; }
    QDateTime spinnerDate() const { return m_spinnerDate; }
    // A change of the spinner: written into the record under dateId (never after the maximum).
    void setSpinnerDate(const QDateTime &date);
    QDateTime spinnerMaximum() const { return m_spinnerMaximum; }
    // The spinner's wheels: a day past the month's end becomes its last day.
    Q_INVOKABLE void setSpinnerParts(int day, int month, int year);

    // A text input's edit of the field of its own name.
    Q_INVOKABLE void setField(const QString &field, const QString &text);
    Q_INVOKABLE void dateclickHandler(const QString &controlId = QStringLiteral("birthday"));
    Q_INVOKABLE void callout_closeHandler();
    // The callout lost the focus.
    Q_INVOKABLE void callout_focusOut() { callout_closeHandler(); }
    Q_INVOKABLE void setNow(const QString &controlId = QStringLiteral("birthday"));
    Q_INVOKABLE void image_clickHandler();
    Q_INVOKABLE void btnSave_clickHandler();
    Q_INVOKABLE void back();

signals:
    void recordChanged();
    void calloutChanged();
    void spinnerChanged();

protected:
    void initialize() override { creationCompleteHandler(); }
    void onActivate() override { emit recordChanged(); }
    void creationCompleteHandler();
    void name_changeHandler();

private:
    QString fieldText(const QString &field) const;
    void updateTitle();
    void updateDate();

    Record m_record;
    QString m_dateId;
    bool m_calloutOpen = false;
    QDateTime m_spinnerDate;
    QDateTime m_spinnerMaximum;
};

class UsersSearch : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Kit/UsersSearchUi.qml")
    Q_PROPERTY(SearchUsers *search READ search CONSTANT FINAL)

public:
    Q_INVOKABLE explicit UsersSearch(QObject *parent = nullptr);
    SearchUsers *search() const { return m_search; }
    Value createReturnObject() override { return m_search->returnObject(); }
    Q_INVOKABLE void back();

protected:
    void search_userSelectedHandler();

private:
    SearchUsers *m_search;
};
