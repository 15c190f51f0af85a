#pragma once

// The message box for what the user must acknowledge: a title, a message, OK and, on request, a
// cancel button, opened as a pop-up over a view, modal by default. AlertUi.qml draws it.
//
// Alert::show() opens the one shared box; open() opens a box of the caller's own, with the same
// arguments.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQuickItem;

class Alert : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in C++")
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    Q_PROPERTY(bool modal READ isModal NOTIFY changed FINAL)
    Q_PROPERTY(bool cancelShown READ isCancelShown NOTIFY changed FINAL)
    Q_PROPERTY(bool opened READ isOpen NOTIFY openChanged FINAL)

public:
    using Action = std::function<void()>;
    // A title: a text, or none (NoTitle), which leaves the title bar empty.
    using Title = std::optional<QString>;
    static inline const Title NoTitle = std::nullopt;

    explicit Alert(QObject *parent = nullptr);
    ~Alert() override;

    // Opens the shared box, made at its first use.
    static void show(const QString &message, const Title &title = QString(), bool modal = true,
                     QQuickItem *parent = nullptr, bool showCancel = false, Action okAction = {});
    static Alert *shared();

    // Opens this box over parent (the active view when none is given). An empty title text
    // shows "Melding"; no title (NoTitle) leaves the title bar empty. The message and the title
    // are shown up to Value::MaxShownText characters, whatever the caller passes. With an OK
    // action, OK runs it and leaves the box open; without, OK closes.
    void open(const QString &message, const Title &title = QString(), bool modal = true,
              QQuickItem *parent = nullptr, bool showCancel = false, Action okAction = {});

    Q_INVOKABLE void ok();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void close();

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    bool isModal() const { return m_modal; }
    bool isCancelShown() const { return m_cancelShown; }
    bool isOpen() const { return m_open; }
    bool hasAction() const { return bool(m_action); }
    QObject *popup() const { return m_popup; }

signals:
    void changed();
    void openChanged();

private:
    void place(QQuickItem *parent);
    void setOpen(bool open);

    QString m_title;
    QString m_message;
    bool m_modal = true;
    bool m_cancelShown = false;
    bool m_open = false;
    Action m_action;
    QPointer<QObject> m_popup;
};
