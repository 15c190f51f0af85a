#pragma once

// The data-driven list row. A screen may hand it field descriptors: the row then builds one
// widget per descriptor (fieldwidgets.h), side by side or stacked in named vertical groups, and
// fills them from every item it is given. Every subclass gets the row states "normal",
// "hovered" and "selected" (from the pressed, hovered and selected flags), a data setter that
// keeps a deep copy of the item, and the background hook drawBackground, run at every paint
// while drawBackgroundEnabled. The rows of the assessment screens derive from
// GradientDataRenderer and bring their own QML children instead of descriptors.
//
// In QML the row is the root of its delegate: `GradientDataRenderer { rowData: modelData ... }`
// (QQuickItem's own `data` property holds the children, so the item travels as `rowData`; C++
// uses data()/setData()).

#include "fieldwidgets.h"
#include "runtime/objectevent.h"
#include "value.h"

#include <QJSValue>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Component;
class FieldWidget;
class FieldGroup;

class DataRenderer : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant rowData READ rowData WRITE setRowData NOTIFY dataChanged FINAL)
    Q_PROPERTY(
        QJSValue dataFields READ dataFieldsJs WRITE setDataFieldsJs NOTIFY dataFieldsChanged FINAL)
    // Not FINAL, as `texts` below: the home view's rows, which draw their own content, name
    // their content and texts after these.
    Q_PROPERTY(QQmlListProperty<FieldWidget> content READ contentList NOTIFY contentChanged)
    Q_PROPERTY(bool drawBackgroundEnabled READ drawBackgroundEnabled WRITE setDrawBackgroundEnabled
                   NOTIFY drawBackgroundEnabledChanged FINAL)
    Q_PROPERTY(bool autoDrawBackground READ autoDrawBackground WRITE setAutoDrawBackground NOTIFY
                   flagsChanged FINAL)
    Q_PROPERTY(bool autoState READ autoState WRITE setAutoState NOTIFY flagsChanged FINAL)
    Q_PROPERTY(bool down READ isDown NOTIFY flagsChanged FINAL)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY flagsChanged FINAL)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY flagsChanged FINAL)
    // The panel or view the row works for: bubbling events go on from it.
    Q_PROPERTY(QObject *owner READ owner WRITE setOwner NOTIFY ownerChanged FINAL)
    // The texts its descriptor widgets show, in the row's order (a group member by member),
    // empty and hidden ones left out: what the row says to assistive technology.
    Q_PROPERTY(QStringList texts READ texts NOTIFY textsChanged)

public:
    static inline const QString ICON_CLICKED = QStringLiteral("ICON_CLICKED");
    static constexpr int FIELD_TYPE_LABEL = 1;
    static constexpr int FIELD_TYPE_ICON = 2;
    static constexpr int FIELD_TYPE_ICON_LABEL = 3;
    static constexpr int FIELD_TYPE_SKINNABLE_LABEL = 4;
    static constexpr int FIELD_TYPE_HTML = 5;

    // A field descriptor: its keys (read with the truthy rule) and its label function.
    struct FieldDescriptor
    {
        Record options;
        std::function<Value(const Value &item)> labelFunction;
    };

    explicit DataRenderer(QQuickItem *parent = nullptr);
    ~DataRenderer() override;

    // Descriptors count only before the row makes its children.
    void setDataFields(const QList<FieldDescriptor> &fields);
    QList<FieldDescriptor> dataFields() const { return m_fields; }
    QJSValue dataFieldsJs() const { return m_fieldsJs; }
    void setDataFieldsJs(const QJSValue &fields);

    // The copying data setter: stores a deep copy and fills the widgets from it.
    virtual void setData(const Value &item);
    virtual Value data() const { return m_data; }
    QVariant rowData() const { return data().toVariant(); }
    void setRowData(const QVariant &item) { setData(Value::fromVariant(item)); }

    // Builds the widgets of the descriptors, once (QML calls it when the row is complete).
    void createChildren();
    bool childrenCreated() const { return m_childrenCreated; }
    QList<QObject *> content() const;
    // The same widgets as QML reads them, typed.
    QQmlListProperty<FieldWidget> contentList();
    QStringList texts() const;
    // The widget of a descriptor's data_field (the latest descriptor that named it).
    FieldWidget *fieldObject(const QString &dataField) const;
    FieldGroup *group(const QString &name) const;

    bool drawBackgroundEnabled() const { return m_drawBackgroundEnabled; }
    void setDrawBackgroundEnabled(bool on);
    bool autoDrawBackground() const { return m_autoDrawBackground; }
    void setAutoDrawBackground(bool on);
    bool autoState() const { return m_autoState; }
    void setAutoState(bool on);
    bool isDown() const { return m_down; }
    bool isHovered() const { return m_hovered; }
    bool isSelected() const { return m_selected; }
    void setDown(bool on);
    void setHovered(bool on);
    void setSelected(bool on);
    QObject *owner() const { return m_owner; }
    void setOwner(QObject *owner);

    // Sends an event from the row: as objectEvent/namedEvent of the row, and, when it bubbles,
    // on from the owner.
    void dispatchEvent(const ObjectEvent &event);
    // A tap on the icon of a descriptor: ICON_CLICKED with {id: data_field}, bubbling.
    Q_INVOKABLE void iconClicked(const QString &dataField);

    void paint(QPainter *painter) override;

signals:
    void dataChanged();
    void dataFieldsChanged();
    void contentChanged();
    void drawBackgroundEnabledChanged();
    void flagsChanged();
    void ownerChanged();
    void textsChanged();
    void clicked();
    void objectEvent(const ObjectEvent &event);
    void namedEvent(const QString &type, const QVariant &data);

protected:
    // The background hook, with the row's unscaled width and height; empty here.
    virtual void drawBackground(QPainter *painter, qreal width, qreal height);
    void componentComplete() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    struct Entry
    {
        QPointer<FieldWidget> widget;
        std::function<Value(const Value &)> labelFunction;
    };
    void flagsMoved();
    void applyDescriptor(const Record &d, FieldWidget *widget, int type);
    void fill();
    void restyleLabels(const QString &state);

    QList<FieldDescriptor> m_fields;
    QJSValue m_fieldsJs;
    Value m_data = Value::null();
    QHash<QString, Entry> m_fieldTable;
    QHash<QString, FieldGroup *> m_groupTable;
    QList<QPointer<FieldWidget>> m_content;
    bool m_childrenCreated = false;
    bool m_drawBackgroundEnabled = false;
    bool m_autoDrawBackground = true;
    bool m_autoState = true;
    bool m_down = false, m_hovered = false, m_selected = false;
    QPointer<QObject> m_owner;
};

// The framework's row background: white down to the middle, then blue-grey to the bottom edge
// (blue while pressed, hovered or selected), over a 2 px grey rule along the bottom.
class GradientDataRenderer : public DataRenderer
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit GradientDataRenderer(QQuickItem *parent = nullptr);

protected:
    void drawBackground(QPainter *painter, qreal width, qreal height) override;
};
