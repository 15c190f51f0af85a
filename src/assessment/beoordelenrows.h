#pragma once

// The two rows of the assessment panel.
//
// ListUserBeoordelItemRenderer: one trainee. It works on the very record of the panel's list
// (never a copy): attendance, "V"/"X" (in state "beoordeling") and the remark, each edit written
// into the record and announced to the panel's list, so the panel raises "valuesChanged". Its
// remark callout opens with the trainee's current remark; only the done button changes it.
//
// ListMediaRenderer: one media item of the assignment, with a picture chosen by its MIME type,
// else by the ending of its address.

#include "beoordelen.h"
#include "callouts.h"
#include "datarenderer.h"
#include "runtime/component.h"
#include "value.h"

#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class ListUserBeoordelItemRenderer : public GradientDataRenderer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Beoordelen *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString name READ name NOTIFY recordChanged FINAL)
    Q_PROPERTY(bool behandeld READ behandeld NOTIFY recordChanged FINAL)
    Q_PROPERTY(int evaluatieIndex READ evaluatieIndex NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString opmerking READ opmerking NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString opmerkingCaption READ opmerkingCaption NOTIFY recordChanged FINAL)

public:
    // The row's state (QQuickItem's): "results" at first, or "beoordeling" with the V/X bar.
    explicit ListUserBeoordelItemRenderer(QQuickItem *parent = nullptr);

    // The very record, never a copy (the base's setter would copy it). `rowData` in QML.
    void setData(const Value &record) override;
    Value data() const override { return m_hasData ? Value(m_data) : Value::null(); }
    Record record() const { return m_data; }
    Beoordelen *panel() const { return m_panel; }
    void setPanel(Beoordelen *panel);

    QString name() const;
    bool behandeld() const { return m_data.value(QStringLiteral("behandeld")).toBool(); }
    // The V/X choice that matches the record's beoordeling, -1 for none (GEEN, null).
    int evaluatieIndex() const { return m_evaluatieIndex; }
    QString opmerking() const;
    QString opmerkingCaption() const
    {
        return opmerking().isEmpty() ? QStringLiteral("Nee") : QStringLiteral("Ja");
    }
    List evaluaties() const { return m_evaluaties; }
    OpmerkingCallout *opmerkingCallout() const { return m_opmerkingCallout; }

    // The row's controls (the look's one-line handlers and tests).
    Q_INVOKABLE void setBehandeld(bool on);
    // A tap on a V/X button: selects it, or clears the selection when it was already selected.
    Q_INVOKABLE void tapEvaluatie(int index);
    Q_INVOKABLE void selectEvaluatie(int index); // -1: no selection, stores null
    Q_INVOKABLE void handleOpmerking(QObject *anchor = nullptr);

signals:
    void panelChanged();
    void recordChanged();

protected:
    void updateData(const QString &field, const Value &value);
    void handleBeoordeling(const Value &value);
    void opmerkingCloseHandler(bool commit, const Value &data);

private:
    void listen();

    QPointer<OpmerkingCallout> m_opmerkingCallout;
    Record m_data;
    bool m_hasData = false;
    List m_evaluaties;
    QPointer<Beoordelen> m_panel;
    int m_evaluatieIndex = -1;
    QList<QMetaObject::Connection> m_connections;
};

class ListMediaRenderer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant data READ dataVariant WRITE setDataVariant NOTIFY dataChanged FINAL)
    Q_PROPERTY(QUrl icon READ icon NOTIFY dataChanged FINAL)
    Q_PROPERTY(QString iconName READ iconName NOTIFY dataChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY dataChanged FINAL)

public:
    explicit ListMediaRenderer(QObject *parent = nullptr) : QObject(parent) {}

    // The picture of a media item, as the name of its entry in Assets.
    static QString getMimeTypeIcon(const Value &mimeType, const Value &url);

    QUrl icon() const;
    QString iconName() const { return m_iconName; }
    QString title() const;

signals:
    void dataChanged();

private:
    QVariant dataVariant() const { return QVariant::fromValue(m_data); }
    void setDataVariant(const QVariant &v);

    Value m_data;
    QString m_iconName;
};
