/*
 * Keeps the state of the login controls in C++ and announces it through signals that QML and the
 * screens listen to. The setters signal only when a value really changes. Calls that stand for a
 * user's action, such as click, edit, toggle and tap, first check that the control is enabled,
 * then change state through those setters and raise a signal of their own. The PIN row builds on
 * this split: it listens to its text fields' edit and focus signals, moves the focus itself and
 * reports through one callback.
 */
#include "logincontrols.h"

#include "assets.h"
#include "utils.h"

LoginControl::LoginControl(const QString &kind, QObject *parent) : QObject(parent), m_kind(kind) {}

namespace {

// Each kind's look, a text field's included; any other kind is drawn as a slot.
constexpr std::pair<const char *, const char *> KindLooks[] = {
    {"label", "LoginControlLabel"}, {"button", "LoginControlButton"}, {"field", "LoginTextInput"},
    {"pin", "LoginControlPin"},     {"toggle", "LoginControlToggle"}, {"list", "LoginControlList"},
    {"group", "LoginControlGroup"}, {"slot", "LoginControlSlot"},
};

QString lookAddress(const char *file)
{
    return QStringLiteral("qrc:/Kelvoran/Login/%1.qml").arg(QLatin1String(file));
}

} // namespace

// The match is exact and case-sensitive: "field" gives the address of LoginTextInput.qml, while
// "Field" falls through to the slot look.
QString LoginControl::lookOf(const QString &kind)
{
    for (const auto &[name, file] : KindLooks)
        if (kind == QLatin1String(name))
            return lookAddress(file);
    return lookAddress("LoginControlSlot");
}

QStringList LoginControl::looks()
{
    QStringList out;
    for (const auto &[name, file] : KindLooks)
        out << lookAddress(file);
    return out;
}

void LoginControl::setText(const QString &text)
{
    // Without this check a handler that writes the same text back would raise textChanged() again
    // and could loop. The other setters guard against the same thing.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

void LoginControl::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    emit enabledChanged();
}

void LoginControl::setVisible(bool on)
{
    if (on == m_visible)
        return;
    m_visible = on;
    emit visibleChanged();
}

void LoginControl::setIncludeInLayout(bool on)
{
    if (on == m_includeInLayout)
        return;
    m_includeInLayout = on;
    emit includeInLayoutChanged();
}

void LoginControl::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    emit styleNameChanged();
}

LoginLabel::LoginLabel(const QString &text, QObject *parent)
    : LoginControl(QStringLiteral("label"), parent)
{
    setText(text);
}

LoginButton::LoginButton(const QString &label, bool primary, QObject *parent)
    : LoginControl(QStringLiteral("button"), parent), m_primary(primary)
{
    setText(label);
    if (!primary)
        setStyleName(QStringLiteral("light-gray"));
}

void LoginButton::click()
{
    if (isEnabled())
        emit clicked();
}

LoginTextField::LoginTextField(const QString &accessibleName, const QString &placeholder,
                               bool masked, QObject *parent)
    : LoginControl(QStringLiteral("field"), parent),
      m_accessibleName(accessibleName),
      m_placeholder(placeholder),
      m_masked(masked)
{}

// Both properties are declared CONSTANT, so call this before QML reads the field, as the PIN row
// does while it builds its fields.
void LoginTextField::setDigitsOnly(int maxLength)
{
    m_digitsOnly = true;
    m_maxLength = maxLength;
}

// Compares texts rather than keeping a flag, so a user who types exactly the placeholder's words
// also counts as not having entered anything.
bool LoginTextField::showsPlaceholder() const
{
    return !m_placeholder.isEmpty() && text() == m_placeholder;
}

void LoginTextField::setText(const QString &text)
{
    LoginControl::setText(text);
}

bool LoginTextField::edit(const QString &newText)
{
    if (!isEnabled())
        return false;
    // The limit applies to the whole new text, not to the added part. With a limit of 1 and "3" in
    // the field, typing 4 asks for "34" and is refused. The signal is raised directly because
    // setText() stays silent when the text does not change.
    if (m_maxLength > 0 && newText.size() > m_maxLength) {
        emit textChanged(); // the look shows the kept text again
        return false;
    }
    if (m_digitsOnly)
        for (QChar c : newText)
            if (c < u'0' || c > u'9') {
                emit textChanged();
                return false;
            }
    // Unchanged text is accepted, but it is no change, so edited() stays silent.
    if (newText == text())
        return true;
    LoginControl::setText(newText);
    emit edited();
    return true;
}

bool LoginTextField::typeText(const QString &characters)
{
    return edit(text() + characters);
}

bool LoginTextField::deleteBackward()
{
    if (text().isEmpty())
        return false;
    return edit(text().left(text().size() - 1));
}

// The flag is set before the signals, so a nested call from a handler returns at once. The PIN row
// relies on this when both it and the look report the same focus.
void LoginTextField::focusIn()
{
    if (m_hasFocus)
        return;
    m_hasFocus = true;
    emit hasFocusChanged();
    emit focusedIn();
}

void LoginTextField::focusOut()
{
    if (!m_hasFocus)
        return;
    m_hasFocus = false;
    emit hasFocusChanged();
    emit focusedOut();
}

void LoginTextField::enter()
{
    emit enterPressed();
}

void LoginTextField::press()
{
    emit pressed();
}

void LoginTextField::release()
{
    emit released();
}

void LoginTextField::requestFocus()
{
    emit focusRequested();
}

// The row is the parent of its fields and so deletes them. Each connection captures the field's
// index, which is also its position in m_fields and never changes.
LoginPinRow::LoginPinRow(std::function<void()> onChange, bool enabled, QObject *parent)
    : LoginControl(QStringLiteral("pin"), parent), m_onChange(std::move(onChange))
{
    for (int i = 0; i < 4; ++i) {
        auto *field =
            new LoginTextField(QStringLiteral("PIN cijfer %1").arg(i + 1), QString(), true, this);
        field->setDigitsOnly(1);
        field->setEnabled(enabled);
        m_fields.append(field);
        connect(field, &LoginTextField::edited, this, [this, i] { changed(i); });
        // setText() does not raise edited(), so the emptying has to be passed to changed() by
        // hand. The field is empty by then, so that call only runs the callback and moves no
        // focus.
        connect(field, &LoginTextField::focusedIn, this, [this, i] {
            if (m_focusIndex != i) {
                m_focusIndex = i;
                emit focusIndexChanged();
            }
            if (i < 3) {
                // Focusing one of the first three fields empties it, which counts as a change.
                m_fields[i]->setText(QString());
                changed(i);
            }
        });
        connect(field, &LoginTextField::focusedOut, this, [this, i] {
            // A field that loses focus late must not clear the index of another field that has
            // already taken over.
            if (m_focusIndex == i) {
                m_focusIndex = -1;
                emit focusIndexChanged();
            }
        });
    }
}

// Each field's edit() looks only at its own enabled flag, so disabling the row alone would not
// stop typing.
void LoginPinRow::setFieldsEnabled(bool on)
{
    setEnabled(on);
    for (LoginTextField *field : m_fields)
        field->setEnabled(on);
}

// Empty fields leave no gap: "1", "", "3", "4" gives "134". Fewer than four characters therefore
// means the PIN is incomplete, but not which field is empty.
QString LoginPinRow::pin() const
{
    QString pin;
    for (LoginTextField *field : m_fields)
        if (field->text().size() == 1)
            pin += field->text();
    return pin;
}

// Typing 5 in the first field moves the focus to the second, which empties itself and runs the
// callback from a nested call; the callback then runs again for the first field. It must therefore
// cope with several runs per keystroke and with an incomplete PIN.
void LoginPinRow::changed(int index)
{
    if (index < 3 && !m_fields[index]->text().isEmpty()) {
        // The focus moves one field to the right; the new field then empties itself.
        LoginTextField *next = m_fields[index + 1];
        // Leaving the old field first resets its focus flag. If the flag stayed set, a later
        // focusIn() on that field would be ignored and would not empty it.
        if (m_focusIndex == index)
            m_fields[index]->focusOut();
        next->requestFocus();
        next->focusIn();
    }
    if (m_onChange)
        m_onChange();
}

LoginToggleSwitch::LoginToggleSwitch(const QString &rowText, const QString &label, QObject *parent)
    : LoginControl(QStringLiteral("toggle"), parent), m_label(label)
{
    setText(rowText);
}

void LoginToggleSwitch::setSelected(bool on)
{
    if (on == m_selected)
        return;
    m_selected = on;
    emit selectedChanged();
}

// The new state is stored before change() is raised, so a handler reads the flipped value.
void LoginToggleSwitch::toggle()
{
    if (!isEnabled())
        return;
    setSelected(!m_selected);
    emit change();
}

LoginList::LoginList(const QString &rowKind, const List &items, const Record &fields,
                     QObject *parent)
    : LoginControl(QStringLiteral("list"), parent),
      m_rowKind(rowKind),
      m_items(items),
      m_fields(fields)
{
    m_model.setList(items);
}

Value LoginList::selectedItem() const
{
    return m_selected >= 0 ? m_items.at(m_selected) : Value::null();
}

// An index outside the list clears the selection: with three items, both 3 and -2 become -1.
// selectedItem() depends on this, since it tests only for a negative index.
void LoginList::setSelectedIndex(int index)
{
    if (index < -1 || index >= m_items.length())
        index = -1;
    if (index == m_selected)
        return;
    m_selected = index;
    emit selectedIndexChanged();
}

QUrl LoginList::placeholder() const
{
    return Assets::ImgKorvaneLogoFaded;
}

// The field argument holds the name of the key to read. If the list's fields map "label" to
// "title", labelOf() shows each row's "title". A missing mapping or value gives an empty string.
static QString fieldText(const Value &item, const Value &field)
{
    if (field.isNullish())
        return QString();
    const Value v = item[field.toString()];
    return v.isNullish() ? QString() : v.toString();
}

QString LoginList::nameOf(int row) const
{
    const Value name = m_items.at(row)["name"];
    return name.isNullish() ? QString() : name.toString();
}

QString LoginList::labelOf(int row) const
{
    return fieldText(m_items.at(row), m_fields["label"]);
}

QString LoginList::messageOf(int row) const
{
    return fieldText(m_items.at(row), m_fields["message"]);
}

QString LoginList::spokenLabelOf(int row) const
{
    return Utils::stripHtmlTags(labelOf(row));
}

QString LoginList::spokenMessageOf(int row) const
{
    return Utils::stripHtmlTags(messageOf(row));
}

QString LoginList::pictureOf(int row) const
{
    return fieldText(m_items.at(row), m_fields["icon"]);
}

// The selection is already updated when tapped() is raised. It is compared with the old one only
// afterwards, so a tapped() handler that restores the old selection also suppresses
// selectionChanged().
void LoginList::tap(int index)
{
    if (!isEnabled())
        return;
    const int before = m_selected;
    setSelectedIndex(index);
    emit tapped();
    if (m_selected != before)
        emit selectionChanged();
}

LoginGroup::LoginGroup(QObject *parent) : LoginControl(QStringLiteral("group"), parent) {}

// Reparenting hands ownership to the group, which deletes the control along with itself.
void LoginGroup::add(LoginControl *control)
{
    control->setParent(this);
    m_children.append(control);
    emit controlsChanged();
}

void LoginGroup::setReveal(double fraction)
{
    fraction = qBound(0.0, fraction, 1.0);
    // qFuzzyCompare() is relative and does not work against zero. Adding 1 moves the range 0 to 1
    // up to 1 to 2, where it does.
    if (qFuzzyCompare(fraction + 1.0, m_reveal + 1.0))
        return;
    m_reveal = fraction;
    emit revealChanged();
}

LoginSlot::LoginSlot(const QString &name, int minimumHeight, QObject *parent)
    : LoginControl(QStringLiteral("slot"), parent), m_minimumHeight(minimumHeight)
{
    setObjectName(name);
}
