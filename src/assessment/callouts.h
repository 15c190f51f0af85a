#pragma once

// The two small pop-over callouts that ask for a free text, both titled "Opmerkingen":
// OpmerkingCallout for a remark (the assessment panel's, for every trainee, and each trainee row's,
// filled in advance with that trainee's remark) and AnnuleerCallout for the reason of a
// cancellation (the home view's cancel button).
//
// A user makes a callout once, listens to `closed` and opens it modal at the button that was
// tapped. The done button closes it with commit true and a data record; the other button closes
// it with commit false and no data. After every close the text area is empty again.
//
// The look is made on first opening, in the QML engine of the anchor, over the anchor's window;
// without an engine (unit tests) the callout works bare.

#include "runtime/component.h"
#include "value.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class TextCallout : public Component
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a base")
    Q_PROPERTY(bool opened READ isOpen NOTIFY openedChanged FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    Q_PROPERTY(QString viewTitle READ viewTitle CONSTANT FINAL)
    Q_PROPERTY(QString textAreaName READ textAreaName CONSTANT FINAL)
    Q_PROPERTY(QQuickItem *anchorItem READ anchorItem NOTIFY openedChanged FINAL)

public:
    explicit TextCallout(QObject *parent = nullptr);
    ~TextCallout() override;

    bool isOpen() const { return m_open; }
    // The text area of the shown view.
    QString text() const { return m_text; }
    void setText(const QString &text);
    QString viewTitle() const { return QStringLiteral("Opmerkingen"); }
    virtual QString textAreaName() const = 0;
    QQuickItem *anchorItem() const { return m_anchor; }
    QQuickItem *item() const { return m_item; }

    // Opens modal, anchored at the tapped control (an item, or nothing).
    Q_INVOKABLE void open(QObject *anchor = nullptr);
    // The done button: closes with commit true and the callout's data record.
    Q_INVOKABLE void done();
    // The other button (and a tap beside the callout): closes with commit false, no data.
    Q_INVOKABLE void dismiss();
    // The platform's close: raises `closed`, then empties the text area.
    void close(bool commit = false, const Value &data = Value::null());

signals:
    void openedChanged();
    void textChanged();
    // The pop-up's close event: the commit flag and the data (null without data).
    void closed(bool commit, const Value &data);

protected:
    virtual Record doneData() const = 0;
    virtual const char *uiUrl() const = 0;

private:
    void makeItem();

    bool m_open = false;
    QString m_text;
    QPointer<QQuickItem> m_anchor;
    QPointer<QQuickItem> m_item;
};

class OpmerkingCallout : public TextCallout
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its user")
    Q_PROPERTY(QString opmerking WRITE setOpmerking READ opmerking FINAL)

public:
    explicit OpmerkingCallout(QObject *parent = nullptr) : TextCallout(parent) {}
    QString textAreaName() const override { return QStringLiteral("txt_opmerkingen"); }

    // The text to show: put into the text area in the next update pass.
    void setOpmerking(const QString &text);
    QString opmerking() const { return m_opmerking; }

protected:
    Record doneData() const override { return Record{{"text", text()}}; }
    const char *uiUrl() const override { return "qrc:/Kelvoran/Assessment/OpmerkingCalloutUi.qml"; }
    void commitProperties() override;

private:
    QString m_opmerking;
    bool m_opmerkingChanged = false;
};

class AnnuleerCallout : public TextCallout
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its user")

public:
    explicit AnnuleerCallout(QObject *parent = nullptr) : TextCallout(parent) {}
    QString textAreaName() const override { return QStringLiteral("txt_annuleren"); }

protected:
    Record doneData() const override { return Record{{"cancel", true}, {"cancel_text", text()}}; }
    const char *uiUrl() const override { return "qrc:/Kelvoran/Assessment/AnnuleerCalloutUi.qml"; }
};
