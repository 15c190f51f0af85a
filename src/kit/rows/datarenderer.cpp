/*
 * Turns field descriptors into child widgets and puts each item's values into them. Descriptors
 * come from C++ or as a JS array and are fixed once createChildren() has run; applyDescriptor()
 * places and styles each widget, and m_fieldTable keeps it under its data_field. setData() stores
 * a copy, and fill() walks the table, taking values from the item or from a label function. Apart
 * from this, the input handlers set flags, flagsMoved() turns them into the row's state, and a
 * state change restyles the labels. Item and children may come in either order: the second to
 * arrive causes the fill.
 */
#include "datarenderer.h"

#include "fieldwidgets.h"
#include "kitlog.h"
#include "runtime/component.h"
#include "runtime/guard.h"
#include "utils.h"

#include <QJSEngine>
#include <QJSValueIterator>
#include <QLinearGradient>
#include <QPainter>
#include <QTextDocumentFragment>
#include <QtQml/qqml.h>

#include <cmath>

DataRenderer::DataRenderer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Set before the connection below, so the initial state does not run restyleLabels().
    setState(QStringLiteral("normal"));
    connect(this, &QQuickItem::stateChanged, this,
            guarded([this](const QString &state) { restyleLabels(state); }));
}

DataRenderer::~DataRenderer() = default;

void DataRenderer::setDataFields(const QList<FieldDescriptor> &fields)
{
    // Once the widgets exist, new descriptors are dropped without a signal, since the table and
    // the placement were built from the old list.
    if (m_childrenCreated)
        return;
    m_fields = fields;
    emit dataFieldsChanged();
}

void DataRenderer::setDataFieldsJs(const QJSValue &fields)
{
    if (m_childrenCreated)
        return;
    m_fieldsJs = fields;
    QList<FieldDescriptor> list;
    // A value without a length, such as undefined, gives 0 here and so an empty list.
    const int length = fields.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < length; ++i) {
        const QJSValue d = fields.property(quint32(i));
        FieldDescriptor descriptor;
        // Key by key: a function inside a value would not convert.
        QJSValueIterator key(d);
        while (key.hasNext()) {
            key.next();
            if (!key.value().isCallable())
                descriptor.options.set(key.name(), Value::fromVariant(key.value().toVariant()));
        }
        const QJSValue fn = d.property(QStringLiteral("label_function"));
        if (fn.isCallable()) {
            // Copies of the descriptor can outlive the row, so the function holds the row weakly
            // and uses it just to find the engine; without one, label_function is called with
            // undefined.
            QPointer<DataRenderer> self(this);
            descriptor.labelFunction = [fn, self](const Value &item) -> Value {
                QJSValue call = fn;
                QJSEngine *engine = self ? qjsEngine(self.data()) : nullptr;
                const QJSValue arg = engine ? engine->toScriptValue(item.toVariant()) : QJSValue();
                const QJSValue result = call.call({arg});
                // A script error is logged and becomes undefined, which fill() takes as no result,
                // so one failing function does not stop the other fields.
                if (result.isError()) {
                    qCWarning(lcKit, "label_function: %s", qPrintable(result.toString()));
                    return Value();
                }
                if (result.isNull())
                    return Value::null();
                if (result.isUndefined())
                    return Value();
                return Value::fromVariant(result.toVariant());
            };
        }
        list.append(descriptor);
    }
    m_fields = list;
    emit dataFieldsChanged();
}

void DataRenderer::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    createChildren();
}

QQmlListProperty<FieldWidget> DataRenderer::contentList()
{
    return fieldWidgetList<DataRenderer, &DataRenderer::content>(this);
}

QList<QObject *> DataRenderer::content() const
{
    QList<QObject *> out;
    for (const auto &w : m_content)
        if (w)
            out << w.data();
    return out;
}

FieldWidget *DataRenderer::fieldObject(const QString &dataField) const
{
    // An unknown name gives a default Entry, whose widget is null.
    return m_fieldTable.value(dataField).widget;
}

FieldGroup *DataRenderer::group(const QString &name) const
{
    return m_groupTable.value(name);
}

static FieldLabel *textPart(FieldWidget *widget);

void DataRenderer::createChildren()
{
    if (m_childrenCreated)
        return;
    // Set before the loop, so a call that comes back here while the widgets are being made returns
    // at once.
    m_childrenCreated = true;
    m_fieldTable.clear();
    m_groupTable.clear();
    for (const FieldDescriptor &descriptor : std::as_const(m_fields)) {
        const Record &d = descriptor.options;
        const Value typeValue = d.value(QStringLiteral("type"));
        // A missing or non-numeric type becomes 0, which matches no case: that descriptor gets no
        // widget and no table entry.
        const int type = typeValue.isNumber() ? typeValue.toInt() : 0;
        const QString field = d.value(QStringLiteral("data_field")).toString();
        FieldWidget *widget = nullptr;
        switch (type) {
        case FIELD_TYPE_LABEL:
            widget = new FieldLabel(QStringLiteral("label"), field, this);
            break;
        case FIELD_TYPE_ICON: {
            auto *icon = new FilterImage(field, this);
            connect(icon, &FilterImage::tapped, this,
                    guarded([this, field] { iconClicked(field); }));
            widget = icon;
            break;
        }
        case FIELD_TYPE_ICON_LABEL:
            widget = new ImageLabel(field, this);
            break;
        case FIELD_TYPE_SKINNABLE_LABEL:
            widget = new SkinnableLabel(field, this);
            break;
        case FIELD_TYPE_HTML: {
            auto *label = new FieldLabel(QStringLiteral("html"), field, this);
            label->setStyleName(QString());
            widget = label;
            break;
        }
        default:
            continue;
        }
        applyDescriptor(d, widget, type);
        // A repeated data_field replaces the earlier entry: the earlier widget stays in the row,
        // but fill() and restyleLabels() no longer reach it.
        m_fieldTable.insert(field, Entry{widget, descriptor.labelFunction});
        // texts() depends on the label and on the widget around it, so changes of either announce
        // it again. The comparison below avoids a double connection when the widget is itself the
        // label.
        if (FieldLabel *label = textPart(widget)) {
            connect(label, &FieldLabel::textChanged, this, &DataRenderer::textsChanged);
            connect(label, &FieldWidget::layoutChanged, this, &DataRenderer::textsChanged);
            if (label != widget)
                connect(widget, &FieldWidget::layoutChanged, this, &DataRenderer::textsChanged);
        }
    }
    emit contentChanged();
    emit textsChanged();
    // A row that changed state before its children existed (a delegate made selected) shows it.
    if (state() != QLatin1String("normal"))
        restyleLabels(state());
    // setData() only stores an item that arrives before the widgets exist; here it reaches them.
    if (!m_data.isNullish())
        fill();
}

// Gives the label that carries a widget's text: the widget itself, or the label inside an icon
// label or a box. Null marks a widget without text, such as an icon, and callers skip it.
static FieldLabel *textPart(FieldWidget *widget)
{
    if (auto *label = qobject_cast<FieldLabel *>(widget))
        return label;
    if (auto *iconLabel = qobject_cast<ImageLabel *>(widget))
        return iconLabel->labelText();
    if (auto *box = qobject_cast<SkinnableLabel *>(widget))
        return box->labelText();
    return nullptr;
}

QStringList DataRenderer::texts() const
{
    QStringList out;
    // A std::function, so that the lambda can call itself for the members of a group. Returning on
    // a hidden group leaves out its members too.
    std::function<void(FieldWidget *)> add = [&](FieldWidget *widget) {
        if (!widget || !widget->isVisible())
            return;
        if (auto *group = qobject_cast<FieldGroup *>(widget)) {
            for (QObject *member : group->members())
                add(qobject_cast<FieldWidget *>(member));
            return;
        }
        FieldLabel *label = textPart(widget);
        if (!label || !label->isVisible())
            return;
        // Line breaks and runs of spaces shrink to one space, so "3  open" reads "3 open"; HTML is
        // reduced to its plain text first.
        const QString text = label->kind() == QLatin1String("html")
            ? QTextDocumentFragment::fromHtml(label->text()).toPlainText().simplified()
            : label->text().simplified();
        if (!text.isEmpty())
            out << text;
    };
    for (const auto &widget : m_content)
        add(widget);
    return out;
}

void DataRenderer::applyDescriptor(const Record &d, FieldWidget *widget, int type)
{
    auto set = [&d](const char *key) { return optionSet(d, QString::fromLatin1(key)); };
    auto number = [&d](const char *key) { return d.value(QString::fromLatin1(key)).toNumber(); };
    auto text = [&d](const char *key) { return d.value(QString::fromLatin1(key)).toString(); };

    auto *iconLabel = qobject_cast<ImageLabel *>(widget);
    if (iconLabel && set("imageAlign"))
        iconLabel->setImageAlign(text("imageAlign"));

    // Placement.
    const double percent = set("percentWidth") ? number("percentWidth") : 100;
    if (set("group")) {
        const QString name = text("group");
        FieldGroup *group = m_groupTable.value(name);
        // The first descriptor that names a group creates it with its own options. Later ones add
        // their widget and overwrite the group's percent width, so the last member's value holds,
        // or 100 if it gives none.
        if (!group) {
            group = new FieldGroup(name, d, this);
            m_groupTable.insert(name, group);
        }
        group->setPercentWidth(percent);
        group->append(widget);
        // A group stands where its last member's descriptor stands.
        m_content.removeAll(QPointer<FieldWidget>(group));
        // With fields a (group g), b and c (group g), the list goes from g to g, b and then to b,
        // g.
        m_content.append(group);
    } else {
        m_content.append(widget);
        // An ungrouped icon gets no percent width, not even the default 100.
        if (type != FIELD_TYPE_ICON) {
            widget->setPercentWidth(percent);
            if (iconLabel)
                iconLabel->labelText()->setPercentWidth(percent);
        }
    }
    if (iconLabel)
        iconLabel->makeParts();

    auto *box = qobject_cast<SkinnableLabel *>(widget);
    if (box && set("width"))
        box->setFixedWidth(number("width"));

    if (FieldLabel *label = textPart(widget)) {
        if (set("size"))
            label->setFontSize(int(number("size")));
        // The mask keeps 24 bits as red, green and blue, and fromRgb makes the colour opaque:
        // 16744448 is 0xFF8000, so red 255, green 128, blue 0.
        if (set("color"))
            label->setColor(QColor::fromRgb(QRgb(quint32(number("color")) & 0xFFFFFF)));
        if (set("fontWeight"))
            label->setFontWeight(text("fontWeight"));
        if (set("fontStyle"))
            label->setFontStyle(text("fontStyle"));
        if (set("paddingLeft"))
            label->setPaddingLeft(int(number("paddingLeft")));
        label->setTextAlign(set("textAlign") ? text("textAlign") : QStringLiteral("left"));
    }
    auto *icon = qobject_cast<FilterImage *>(widget);
    if (icon && set("filter"))
        icon->setFilter(int(number("filter")));
}

// The copy keeps later changes to the caller's item out of the row. Undefined is stored as null,
// and null does not refill the widgets, which keep what they show. dataChanged goes out before the
// fill, so its handlers still find the old texts.
void DataRenderer::setData(const Value &item)
{
    m_data = item.isUndefined() ? Value::null() : item.deepCopy();
    emit dataChanged();
    if (!m_data.isNull() && m_childrenCreated)
        fill();
}

// The table is a hash, so widgets are filled in no fixed order; a label function must not count on
// another field having been filled before it.
void DataRenderer::fill()
{
    const Record item = m_data.toRecord();
    for (auto it = m_fieldTable.cbegin(); it != m_fieldTable.cend(); ++it) {
        FieldWidget *widget = it.value().widget;
        if (!widget)
            continue;
        const bool computed = bool(it.value().labelFunction);
        // A label function gets the whole item and replaces the lookup by data_field.
        const Value value = computed ? it.value().labelFunction(m_data) : item.value(it.key());

        if (auto *icon = qobject_cast<FilterImage *>(widget)) {
            if (!computed) {
                icon->setSource(value.isNullish() ? QString() : value.toString());
                continue;
            }
            // For an icon, a label function may return a plain source or a record. A record
            // without a truthy source clears the picture, and so does a null or undefined result,
            // unlike for the text widgets below. Filter and sizes are applied only where the
            // record gives them.
            const bool isRecord = value.isRecord();
            const Value source = isRecord ? value["source"] : Value();
            if (isRecord && source.toBool())
                icon->setSource(source.toString());
            else
                icon->setSource(value.isNullish() || isRecord ? QString() : value.toString());
            if (isRecord) {
                const Record r = value.toRecord();
                if (optionSet(r, QStringLiteral("image_filter")))
                    icon->setFilter(r.value(QStringLiteral("image_filter")).toInt());
                if (optionSet(r, QStringLiteral("width")))
                    icon->setWidth(r.value(QStringLiteral("width")).toNumber());
                if (optionSet(r, QStringLiteral("height")))
                    icon->setHeight(r.value(QStringLiteral("height")).toNumber());
                if (optionSet(r, QStringLiteral("maxWidth")))
                    icon->setMaxWidth(r.value(QStringLiteral("maxWidth")).toNumber());
                if (optionSet(r, QStringLiteral("maxHeight")))
                    icon->setMaxHeight(r.value(QStringLiteral("maxHeight")).toNumber());
            }
            continue;
        }

        if (computed && value.isNullish())
            continue; // a label function that gives nothing leaves the widget as it was
        // Only a label function's result can carry a colour: {label: "Late", color: 0xCC0000}
        // shows "Late" with red 204, green 0, blue 0. A record without a color key is passed on
        // whole.
        Value shown = value;
        QColor colour;
        if (computed && value.isRecord() && value.toRecord().has(QStringLiteral("color"))) {
            shown = value["label"];
            const Value c = value["color"];
            colour = c.isNumber() ? QColor::fromRgb(QRgb(quint32(c.toNumber()) & 0xFFFFFF))
                                  : QColor::fromString(c.toString());
        }
        // Without a valid colour, for instance when the text names none, the label keeps the one
        // it has. A plain field that is null or missing empties the text.
        if (auto *label = qobject_cast<FieldLabel *>(widget)) {
            label->setText(shown.isNullish() ? QString() : shown.toString());
            if (colour.isValid())
                label->setColor(colour);
        } else if (auto *iconLabel = qobject_cast<ImageLabel *>(widget)) {
            iconLabel->setData(shown);
            if (colour.isValid())
                iconLabel->labelText()->setColor(colour);
        } else if (auto *box = qobject_cast<SkinnableLabel *>(widget)) {
            box->setData(shown);
            if (colour.isValid())
                box->labelText()->setColor(colour);
        }
    }
}

// Only plain labels change style, and only when their descriptor gives both styles, so a style put
// on by selection can be taken off again. Every state but "selected", "hovered" included, uses
// style_name.
void DataRenderer::restyleLabels(const QString &state)
{
    // The table keeps no options, so each label's descriptor is looked up again by its data_field.
    List descriptors;
    for (const FieldDescriptor &d : std::as_const(m_fields))
        descriptors.append(d.options);
    for (auto it = m_fieldTable.cbegin(); it != m_fieldTable.cend(); ++it) {
        auto *label = qobject_cast<FieldLabel *>(it.value().widget.data());
        if (!label || label->kind() != QLatin1String("label"))
            continue;
        const Record d =
            Utils::findValue(descriptors, QStringLiteral("data_field"), it.key()).toRecord();
        if (!optionSet(d, QStringLiteral("style_name"))
            || !optionSet(d, QStringLiteral("selected_style_name")))
            continue;
        label->setStyleName(d.value(state == QLatin1String("selected")
                                        ? QStringLiteral("selected_style_name")
                                        : QStringLiteral("style_name"))
                                .toString());
    }
}

void DataRenderer::setDrawBackgroundEnabled(bool on)
{
    if (m_drawBackgroundEnabled == on)
        return;
    m_drawBackgroundEnabled = on;
    emit drawBackgroundEnabledChanged();
    update();
}

void DataRenderer::setAutoDrawBackground(bool on)
{
    m_autoDrawBackground = on;
    emit flagsChanged();
}

// Turning this on leaves the present state alone; the next flag change sets it.
void DataRenderer::setAutoState(bool on)
{
    m_autoState = on;
    emit flagsChanged();
}

// The flag setters end here, and only on a real change. Selected outranks hovered, so a selected
// row under the pointer stays "selected"; a press has no state of its own and shows through the
// repaint. setState() in turn runs restyleLabels() when the state differs.
void DataRenderer::flagsMoved()
{
    emit flagsChanged();
    if (m_autoState)
        setState(m_selected      ? QStringLiteral("selected")
                     : m_hovered ? QStringLiteral("hovered")
                                 : QStringLiteral("normal"));
    if (m_autoDrawBackground)
        update();
}

void DataRenderer::setDown(bool on)
{
    if (m_down == on)
        return;
    m_down = on;
    flagsMoved();
}

void DataRenderer::setHovered(bool on)
{
    if (m_hovered == on)
        return;
    m_hovered = on;
    flagsMoved();
}

void DataRenderer::setSelected(bool on)
{
    if (m_selected == on)
        return;
    m_selected = on;
    flagsMoved();
}

void DataRenderer::setOwner(QObject *owner)
{
    if (m_owner == owner)
        return;
    m_owner = owner;
    emit ownerChanged();
}

// The row's own listeners hear the event first. It goes no further if the owner has been
// destroyed, which clears m_owner, or is not a Component.
void DataRenderer::dispatchEvent(const ObjectEvent &event)
{
    emit objectEvent(event);
    emit namedEvent(event.type(), event.data().toVariant());
    if (!event.bubbles())
        return;
    if (auto *component = qobject_cast<Component *>(m_owner.data()))
        component->dispatchEvent(event);
}

void DataRenderer::iconClicked(const QString &dataField)
{
    dispatchEvent(ObjectEvent(ICON_CLICKED, true, false, Record{{"id", dataField}}));
}

void DataRenderer::paint(QPainter *painter)
{
    if (m_drawBackgroundEnabled)
        drawBackground(painter, width(), height());
}

void DataRenderer::drawBackground(QPainter *, qreal, qreal) {}

void DataRenderer::hoverEnterEvent(QHoverEvent *event)
{
    Guard::run([this] { setHovered(true); });
    // Left ignored, so the row does not keep the hover from other items.
    event->ignore();
}

void DataRenderer::hoverLeaveEvent(QHoverEvent *event)
{
    Guard::run([this] { setHovered(false); });
    event->ignore();
}

void DataRenderer::mousePressEvent(QMouseEvent *event)
{
    Guard::run([this] { setDown(true); });
    // Accepting the press makes the row the mouse grabber; otherwise the release would not arrive
    // here.
    event->accept();
}

void DataRenderer::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the row ends the press without a click. The down flag is cleared first, so
    // handlers of clicked find the row already released.
    const bool inside = contains(event->position());
    Guard::run([this, inside] {
        setDown(false);
        if (inside)
            emit clicked();
    });
    event->accept();
}

// The grab can be lost during a press, for instance to a Flickable that starts to scroll. No
// release follows then, so the flag is cleared here, without a click.
void DataRenderer::mouseUngrabEvent()
{
    Guard::run([this] { setDown(false); });
}

// ---- GradientDataRenderer ---------------------------------------------------------------------

GradientDataRenderer::GradientDataRenderer(QQuickItem *parent) : DataRenderer(parent) {}

void GradientDataRenderer::drawBackground(QPainter *painter, qreal w, qreal h)
{
    painter->save();
    // Source mode replaces the pixels with transparent ones; in SourceOver mode this fill would
    // change nothing.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(QRectF(0, 0, w, h), Qt::transparent);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A gradient box of w by h turned by 1.57 radians: its axis runs through the box's centre
    // along (w/2 cos 1.57, h/2 sin 1.57), so very nearly top to bottom.
    const double angle = 1.57;
    // For a row of 320 by 60, half is about (0.13, 30), so the axis runs from about (159.87, 0) to
    // (160.13, 60).
    const QPointF centre(w / 2, h / 2), half(w / 2 * std::cos(angle), h / 2 * std::sin(angle));
    QLinearGradient gradient(centre - half, centre + half);
    const bool active = isDown() || isHovered() || isSelected();
    gradient.setColorAt(0, QColor(0xFFFFFF));
    // 127/255 is about 0.498, so on a row 60 high the white holds to about y = 29.9 and the tint
    // grows from there.
    gradient.setColorAt(127.0 / 255.0, QColor(0xFFFFFF));
    gradient.setColorAt(1, QColor(active ? 0x97C3DD : 0xE1E7EC));
    painter->fillRect(QRectF(0, 0, w, h), gradient);
    painter->setPen(QPen(QColor(0xD7D7D7), 2, Qt::SolidLine, Qt::FlatCap));
    // The 2 px pen is centred on its line, so y = h − 1 covers h − 2 to h; at y = h half of it
    // would fall outside the row.
    painter->drawLine(QPointF(0, h - 1), QPointF(w, h - 1));
    painter->restore();
}
