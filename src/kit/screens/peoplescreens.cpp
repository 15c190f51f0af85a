/*
 * Backs three screens about people: a read-only profile, an edit form and a user search. The
 * profile and the form take the record they were pushed with into m_record once, in initialize,
 * and emit recordChanged after changing it so that the bound QML reads it again. The profile hands
 * the form a deep copy, so edits there leave its own record alone, while the form hands ImageEdit
 * its very record, so that a saved picture lands in the form. The search screen closes as soon as
 * its panel reports a pick, which leaves through createReturnObject.
 */
#include "peoplescreens.h"

#include "controller.h"
#include "picturescreens.h"
#include "runtime/clock.h"
#include "runtime/guard.h"
#include "utils.h"

// ---- UserView ---------------------------------------------------------------------------------

UserView::UserView(QObject *parent) : View(parent)
{
    setTitle(QStringLiteral("Profiel"));
}

void UserView::creationCompleteHandler()
{
    m_record = data().isRecord() ? data().toRecord() : Record();
    // The picture is worked out only when the record has no image yet. photo_url wins over icon:
    // with photo_url "" and icon "a.png" the image becomes "a.png", and with neither it is null,
    // which image() turns into an empty string.
    if (!m_record.has(QStringLiteral("image"))) {
        const QString photo = m_record.value(QStringLiteral("photo_url")).isNullish()
            ? QString()
            : m_record.value(QStringLiteral("photo_url")).toString();
        const QString icon = m_record.value(QStringLiteral("icon")).isNullish()
            ? QString()
            : m_record.value(QStringLiteral("icon")).toString();
        m_record.set(QStringLiteral("image"),
                     !photo.isEmpty()      ? Value(photo)
                         : !icon.isEmpty() ? Value(icon)
                                           : Value::null());
    }
    emit recordChanged();
}

QString UserView::image() const
{
    const Value v = m_record.value(QStringLiteral("image"));
    return v.isNullish() ? QString() : v.toString();
}

QString UserView::displayName() const
{
    return Utils::fullNameFromString(m_record.value(QStringLiteral("full_name")));
}

QString UserView::fieldText(const QString &field) const
{
    // The name goes through the same formatting as the displayName property, so a label and the
    // title cannot differ.
    if (field == QLatin1String("full_name"))
        return displayName();
    const Value v = m_record.value(field);
    if (v.isNullish())
        return QString();
    if (v.isDate())
        return Utils::formatDate(v);
    return v.toString();
}

void UserView::email_clickHandler()
{
    Utils::openWithSystem(
        QUrl(QStringLiteral("mailto:") + m_record.value(QStringLiteral("email")).toString()));
}

void UserView::btnEdit_clickHandler()
{
    Controller::pushView<UserEdit>(Value(m_record).deepCopy());
}

void UserView::image_clickHandler()
{
    // ImageView reads its picture from `source`, so the image is passed under that key in a small
    // new record. A picture saved from there changes that record and not this profile's.
    Controller::pushView<ImageView>(
        Record{{"name", displayName()}, {"source", m_record.value(QStringLiteral("image"))}});
}

void UserView::back()
{
    Controller::popView();
}

// ---- UserEdit ---------------------------------------------------------------------------------

UserEdit::UserEdit(QObject *parent) : View(parent)
{
    setTitle(QStringLiteral("Profiel bewerken"));
}

void UserEdit::creationCompleteHandler()
{
    m_record = data().isRecord() ? data().toRecord() : Record::observable();
    // ImageEdit reads and writes `source`, so it starts out as the current photo; photo_url itself
    // stays as it was.
    m_record.set(QStringLiteral("source"), m_record.value(QStringLiteral("photo_url")));
    m_record.set(QStringLiteral("notities"),
                 Utils::stripHtmlTags(m_record.value(QStringLiteral("notities"))));
    emit recordChanged();
}

QString UserEdit::fieldText(const QString &field) const
{
    const Value v = m_record.value(field);
    return v.isNullish() ? QString() : v.toString();
}

QString UserEdit::birthdayText() const
{
    const Value v = m_record.value(QStringLiteral("birthday"));
    if (v.isDate())
        return Utils::formatDate(v);
    return v.isNullish() ? QString() : v.toString();
}

void UserEdit::setField(const QString &field, const QString &text)
{
    m_record.set(field, text);
    // full_name is rebuilt before recordChanged goes out, so the form reads the new field and the
    // new name in one pass.
    if (field == QLatin1String("first_name") || field == QLatin1String("last_name")
        || field == QLatin1String("last_name_prefix"))
        name_changeHandler();
    emit recordChanged();
}

void UserEdit::name_changeHandler()
{
    updateTitle();
}

void UserEdit::updateTitle()
{
    auto part = [this](const char *key) {
        const Value v = m_record.value(QString::fromLatin1(key));
        return v.isNullish() ? QString() : v.toString();
    };
    // Empty parts stay in the list to keep each part in its place: "Berg", "van den" and "Jan"
    // give "Berg,van den,Jan", and without a prefix "Berg,,Jan".
    const QString comma =
        QStringList{part("last_name"), part("last_name_prefix"), part("first_name")}.join(u',');
    m_record.set(
        QStringLiteral("full_name"),
        Utils::fullNameFromString(comma, QStringLiteral(","), Utils::NAME_STYLE_NORMAL, QString()));
}

void UserEdit::dateclickHandler(const QString &controlId)
{
    // A second tap closes the callout, even when it comes from another control.
    if (m_calloutOpen) {
        callout_closeHandler();
        return;
    }
    m_calloutOpen = true;
    m_dateId = controlId;
    // The moment of opening is the latest date the spinner accepts. It starts at the record's own
    // date, capped to that moment, or at the moment itself when the field holds no date. The
    // record is not written until the spinner changes.
    m_spinnerMaximum = Clock::now();
    const Value current = m_record.value(m_dateId);
    m_spinnerDate =
        current.isDate() ? std::min(current.toDate(), m_spinnerMaximum) : m_spinnerMaximum;
    emit calloutChanged();
    emit spinnerChanged();
}

void UserEdit::callout_closeHandler()
{
    if (!m_calloutOpen)
        return;
    m_calloutOpen = false;
    emit calloutChanged();
}

void UserEdit::setSpinnerDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    // Until the callout has been opened once there is no maximum, and the date is taken as it is.
    // The result must be stored before updateDate, which copies m_spinnerDate into the record.
    m_spinnerDate = m_spinnerMaximum.isValid() ? std::min(date, m_spinnerMaximum) : date;
    emit spinnerChanged();
    updateDate();
}

void UserEdit::setSpinnerParts(int day, int month, int year)
{
    // The first of the month tests year and month and gives the month's length: 31, 2, 2023
    // becomes 28 February. A day of 0 makes an invalid date, which setSpinnerDate ignores.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const QDate date(year, month, std::min(day, first.daysInMonth()));
    const QTime time = m_spinnerDate.isValid() ? m_spinnerDate.time() : QTime(0, 0);
    setSpinnerDate(QDateTime(date, time));
}

void UserEdit::updateDate()
{
    // No field has been chosen yet, so there is no key to write the date under.
    if (m_dateId.isEmpty())
        return;
    m_record.set(m_dateId, m_spinnerDate);
    emit recordChanged();
}

void UserEdit::setNow(const QString &controlId)
{
    m_dateId = controlId;
    const QDateTime now = Clock::now();
    m_record.set(QStringLiteral("birthday"), now);
    if (m_calloutOpen) {
        m_spinnerDate = now;
        emit spinnerChanged();
    }
    emit recordChanged();
}

void UserEdit::image_clickHandler()
{
    // The record itself is passed, not a copy: ImageEdit writes `source` into it, and onActivate
    // emits recordChanged when the form comes back.
    Controller::pushView<ImageEdit>(m_record);
}

// Nothing is stored: no operation stores a person, and the copy is dropped with the screen.
void UserEdit::btnSave_clickHandler()
{
    Controller::popView();
}

void UserEdit::back()
{
    Controller::popView();
}

// ---- UsersSearch ------------------------------------------------------------------------------

UsersSearch::UsersSearch(QObject *parent) : View(parent), m_search(new SearchUsers(this))
{
    setTitle(QStringLiteral("Gebruikers zoeken"));
    // The panel sets its return object before it emits userSelected, so createReturnObject has the
    // chosen person by the time this screen is popped.
    connect(m_search, &SearchUsers::userSelected, this,
            guarded([this] { search_userSelectedHandler(); }));
}

void UsersSearch::search_userSelectedHandler()
{
    Controller::popView();
}

void UsersSearch::back()
{
    Controller::popView();
}
