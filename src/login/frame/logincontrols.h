#pragma once

// The controls that the child-screen builders append to a screen's content area. Each one keeps
// its state and behaviour here, so screens and tests drive it without QML; LoginBaseViewUi draws
// the content list with the kit's controls and skins and forwards taps, keys and focus to them.

#include "listmodel.h"
#include "value.h"

#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

#include <functional>

// A list of objects as QML reads it, read-only, over a container of the owner's that has size()
// and at(). QML's tooling knows such a list's element type, where a QList<QObject *> is opaque
// to it.
template<typename T, typename Container>
QQmlListProperty<T> readOnlyList(QObject *owner, const Container *items)
{
    return QQmlListProperty<T>(
        owner, const_cast<Container *>(items),
        [](QQmlListProperty<T> *list) -> qsizetype {
            return static_cast<const Container *>(list->data)->size();
        },
        [](QQmlListProperty<T> *list, qsizetype index) -> T * {
            return static_cast<const Container *>(list->data)->at(index);
        });
}

class LoginControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the child-screen builders")
    Q_PROPERTY(QString kind READ kind CONSTANT FINAL)
    // The address of the look that draws this kind of control.
    Q_PROPERTY(QString look READ look CONSTANT FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged FINAL)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged FINAL)
    Q_PROPERTY(bool includeInLayout READ includeInLayout WRITE setIncludeInLayout NOTIFY
                   includeInLayoutChanged FINAL)
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged FINAL)

public:
    explicit LoginControl(const QString &kind, QObject *parent = nullptr);

    QString kind() const { return m_kind; }
    QString look() const { return lookOf(m_kind); }
    // The look of a kind (a kind of its own without one is drawn as a slot), and all the looks.
    static QString lookOf(const QString &kind);
    static QStringList looks();
    QString text() const { return m_text; }
    virtual void setText(const QString &text);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isVisible() const { return m_visible; }
    void setVisible(bool on);
    bool includeInLayout() const { return m_includeInLayout; }
    void setIncludeInLayout(bool on);
    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);

signals:
    void textChanged();
    void enabledChanged();
    void visibleChanged();
    void includeInLayoutChanged();
    void styleNameChanged();

private:
    QString m_kind;
    QString m_text;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_includeInLayout = true;
    QString m_styleName;
};

// A full-width text.
class LoginLabel : public LoginControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the child-screen builders")
public:
    explicit LoginLabel(const QString &text, QObject *parent = nullptr);
};

// A full-width button; a tap while enabled raises clicked().
class LoginButton : public LoginControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the child-screen builders")
    Q_PROPERTY(bool primary READ isPrimary CONSTANT FINAL)
public:
    LoginButton(const QString &label, bool primary, QObject *parent = nullptr);
    bool isPrimary() const { return m_primary; }
    // A tap (or the assistive press action); nothing while disabled.
    Q_INVOKABLE void click();
signals:
    void clicked();

private:
    bool m_primary;
};

// A single-line text field. With a placeholder, an empty field shows the placeholder as its text
// (emptied again at focus in); entered() counts only a text that is neither empty nor the
// placeholder. A digit field takes only "0" to "9"; maxLength 0 means no limit.
class LoginTextField : public LoginControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the child-screen builders")
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT FINAL)
    Q_PROPERTY(bool masked READ isMasked CONSTANT FINAL)
    Q_PROPERTY(bool digitsOnly READ digitsOnly CONSTANT FINAL)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT FINAL)
    Q_PROPERTY(bool hasFocus READ hasFocus NOTIFY hasFocusChanged FINAL)
    Q_PROPERTY(QString accessibleName READ accessibleName CONSTANT FINAL)
    Q_PROPERTY(QString hint READ hint CONSTANT FINAL)
    Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY textChanged FINAL)

public:
    LoginTextField(const QString &accessibleName, const QString &placeholder, bool masked,
                   QObject *parent = nullptr);
    void setDigitsOnly(int maxLength);

    QString placeholder() const { return m_placeholder; }
    bool isMasked() const { return m_masked; }
    bool digitsOnly() const { return m_digitsOnly; }
    int maxLength() const { return m_maxLength; }
    bool hasFocus() const { return m_hasFocus; }
    QString accessibleName() const { return m_accessibleName; }
    // A grey hint the look shows in an empty field (not its text, unlike the placeholder).
    QString hint() const { return m_hint; }
    void setHint(const QString &hint) { m_hint = hint; }
    bool showsPlaceholder() const;
    bool entered() const { return !text().isEmpty() && !showsPlaceholder(); }

    // Text set by the screen (stored value, placeholder, emptying): no edit is reported.
    void setText(const QString &text) override;
    // The user's edit: the whole new text. Returns false (text unchanged) when refused.
    Q_INVOKABLE bool edit(const QString &newText);
    // One typed character, or a deletion of the last one.
    Q_INVOKABLE bool typeText(const QString &characters);
    Q_INVOKABLE bool deleteBackward();
    Q_INVOKABLE void focusIn();
    Q_INVOKABLE void focusOut();
    Q_INVOKABLE void enter();
    // Pressing and releasing on the field (the long press).
    Q_INVOKABLE void press();
    Q_INVOKABLE void release();

    // Asks the look to move the keyboard focus here.
    void requestFocus();

signals:
    void edited(); // every accepted user change
    void focusedIn();
    void focusedOut();
    void enterPressed(); // the Enter key
    void pressed();
    void released();
    void hasFocusChanged();
    void focusRequested();

private:
    QString m_accessibleName;
    QString m_placeholder;
    QString m_hint;
    bool m_masked;
    bool m_digitsOnly = false;
    int m_maxLength = 0;
    bool m_hasFocus = false;
};

// The four one-digit fields of a PIN row. Fields 1 to 3 know the field to their right: focusing
// one empties it (a change), and a change that leaves it holding a digit moves the focus right.
// onChange runs after every change of any field, after that field's own focus move.
class LoginPinRow : public LoginControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the child-screen builders")
    Q_PROPERTY(QQmlListProperty<LoginTextField> fields READ fieldList CONSTANT FINAL)
    Q_PROPERTY(int focusIndex READ focusIndex NOTIFY focusIndexChanged FINAL)

public:
    LoginPinRow(std::function<void()> onChange, bool enabled, QObject *parent = nullptr);

    QList<LoginTextField *> fields() const { return m_fields; }
    QQmlListProperty<LoginTextField> fieldList()
    {
        return readOnlyList<LoginTextField>(this, &m_fields);
    }
    LoginTextField *field(int index) const { return m_fields.value(index); }
    int focusIndex() const { return m_focusIndex; }
    void setFieldsEnabled(bool on);
    // The PIN: the text of every field that holds exactly one character, left to right.
    QString pin() const;

signals:
    void focusIndexChanged();

private:
    void changed(int index);
    QList<LoginTextField *> m_fields;
    std::function<void()> m_onChange;
    int m_focusIndex = -1;
};

// A row with a text label and a toggle switch; a tap on the label flips the switch as a tap on
// the switch does, change notification included.
class LoginToggleSwitch : public LoginControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the child-screen builders")
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(bool selected READ isSelected NOTIFY selectedChanged FINAL)

public:
    LoginToggleSwitch(const QString &rowText, const QString &label, QObject *parent = nullptr);
    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }
    // Set by the screen: no change notification.
    void setSelected(bool on);
    // The user's tap on the switch or on its text label.
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void tapLabel() { toggle(); }

signals:
    void selectedChanged();
    void change(); // the user flipped it

private:
    QString m_label;
    bool m_selected = false;
};

// A list of records: server logos, entities with icons, tenants, organisations. A tap reports
// tapped(); a tap that changes the selection also reports selectionChanged().
class LoginList : public LoginControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the child-screen builders")
    Q_PROPERTY(QString rowKind READ rowKind CONSTANT FINAL)
    Q_PROPERTY(QObject *model READ model CONSTANT FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged FINAL)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY rowCountChanged FINAL)
    Q_PROPERTY(QUrl placeholder READ placeholder CONSTANT FINAL)
    Q_PROPERTY(QUrl decoration READ decoration CONSTANT FINAL)

public:
    // rowKind "logo": pictures only (field image); "icon": label, icon and message line from the
    // given field names.
    LoginList(const QString &rowKind, const List &items, const Record &fields,
              QObject *parent = nullptr);

    QString rowKind() const { return m_rowKind; }
    QObject *model() { return &m_model; }
    List items() const { return m_items; }
    int selectedIndex() const { return m_selected; }
    Value selectedItem() const;
    void setSelectedIndex(int index);
    int rowCount() const { return m_items.length(); }
    QUrl placeholder() const;
    // The picture at each row's end (none unless set before the list is shown).
    QUrl decoration() const { return m_decoration; }
    void setDecoration(const QUrl &picture) { m_decoration = picture; }
    Q_INVOKABLE QString nameOf(int row) const;
    Q_INVOKABLE QString labelOf(int row) const;
    Q_INVOKABLE QString messageOf(int row) const;
    Q_INVOKABLE QString pictureOf(int row) const;
    // The label and the message as they are read out: without the markup a back-end may put in.
    Q_INVOKABLE QString spokenLabelOf(int row) const;
    Q_INVOKABLE QString spokenMessageOf(int row) const;

    Q_INVOKABLE void tap(int index);

signals:
    void selectedIndexChanged();
    void rowCountChanged();
    void tapped();
    void selectionChanged();

private:
    QString m_rowKind;
    List m_items;
    Record m_fields;
    ValueListModel m_model;
    QUrl m_decoration;
    int m_selected = -1;
};

// A group that holds other controls (the credentials screen's login-as field), with a height
// fraction 0..1 and an opacity the screen animates.
class LoginGroup : public LoginControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the child-screen builders")
    Q_PROPERTY(
        QQmlListProperty<LoginControl> controls READ controlList NOTIFY controlsChanged FINAL)
    Q_PROPERTY(double reveal READ reveal NOTIFY revealChanged FINAL)

public:
    explicit LoginGroup(QObject *parent = nullptr);
    void add(LoginControl *control);
    QList<LoginControl *> childControls() const { return m_children; }
    QQmlListProperty<LoginControl> controlList()
    {
        return readOnlyList<LoginControl>(this, &m_children);
    }
    double reveal() const { return m_reveal; }
    void setReveal(double fraction);
    bool collapsed() const { return m_reveal <= 0.0; }

signals:
    void revealChanged();
    void controlsChanged();

private:
    QList<LoginControl *> m_children;
    double m_reveal = 1.0;
};

// The place of an item the screen draws itself (the sign-on web view's room).
class LoginSlot : public LoginControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the child-screen builders")
    Q_PROPERTY(int minimumHeight READ minimumHeight CONSTANT FINAL)
public:
    LoginSlot(const QString &name, int minimumHeight, QObject *parent = nullptr);
    int minimumHeight() const { return m_minimumHeight; }

private:
    int m_minimumHeight;
};
