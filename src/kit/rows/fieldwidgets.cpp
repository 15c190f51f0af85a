/*
 * Holds the state behind the row's widgets: setters store a value and emit the change signal that
 * makes QML read it again. The plain widgets change at once. The two that are filled from a record
 * only keep it in setData and ask for a commit; commitProperties later spreads its keys over the
 * child label and picture. A key missing from the record leaves the matching part as it was. The
 * group reads its settings once, in its constructor, and then only gains members.
 */
#include "fieldwidgets.h"

#include <cmath>

// ---- FieldWidget ------------------------------------------------------------------------------

FieldWidget::FieldWidget(const QString &kind, const QString &id, QObject *parent)
    : Component(parent), m_kind(kind), m_id(id)
{}

// NaN needs its own test because it compares unequal to 0. Either value puts back 100, even after
// a setting such as 40.
void FieldWidget::setPercentWidth(double percent)
{
    m_percentWidth = (std::isnan(percent) || percent == 0) ? 100 : percent;
    emit layoutChanged();
}

// Independent of includeInLayout: this flag says whether the widget shows, the other whether it
// counts for the layout. Both report through layoutChanged, and setting the same value again emits
// nothing.
void FieldWidget::setVisible(bool on)
{
    if (m_visible == on)
        return;
    m_visible = on;
    emit layoutChanged();
}

void FieldWidget::setIncludeInLayout(bool on)
{
    if (m_includeInLayout == on)
        return;
    m_includeInLayout = on;
    emit layoutChanged();
}

// ---- FieldLabel -------------------------------------------------------------------------------

FieldLabel::FieldLabel(const QString &kind, const QString &id, QObject *parent)
    : FieldWidget(kind, id, parent)
{}

void FieldLabel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

void FieldLabel::setStyleName(const QString &name)
{
    if (m_styleName == name)
        return;
    m_styleName = name;
    emit styleChanged();
}

// An invalid QColor is accepted and turns hasColor off again, which is how a label returns to
// having no colour of its own.
void FieldLabel::setColor(const QColor &color)
{
    m_color = color;
    emit styleChanged();
}
void FieldLabel::setFontSize(int size)
{
    m_fontSize = size;
    emit styleChanged();
}
void FieldLabel::setFontWeight(const QString &weight)
{
    m_fontWeight = weight;
    emit styleChanged();
}
void FieldLabel::setFontStyle(const QString &style)
{
    m_fontStyle = style;
    emit styleChanged();
}
void FieldLabel::setPaddingLeft(int padding)
{
    m_paddingLeft = padding;
    emit styleChanged();
}
void FieldLabel::setTextAlign(const QString &align)
{
    m_textAlign = align;
    emit styleChanged();
}

// ---- FilterImage ------------------------------------------------------------------------------

FilterImage::FilterImage(const QString &id, QObject *parent, int preset)
    : FieldWidget(QStringLiteral("icon"), id, parent)
{
    // Goes through setFilter so that preset, matrix and blend agree from the start. With
    // FILTER_NORMAL the multiply given here is dropped and the blend becomes "normal".
    setFilter(preset, {}, QStringLiteral("multiply"));
}

void FilterImage::setSource(const QString &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
}

// Each row gives one output channel as weights for red, green, blue and alpha plus an offset.
QList<double> FilterImage::presetMatrix(int preset)
{
    switch (preset) {
    case FILTER_GREY_SCALE:
        // The three weights add up to 1 and repeat in each colour row, so white stays white and
        // greys keep their level.
        return {0.3086, 0.6094, 0.082, 0, 0, 0.3086, 0.6094, 0.082, 0, 0,
                0.3086, 0.6094, 0.082, 0, 0, 0,      0,      0,     1, 0};
    case FILTER_MONOCHROME:
        return {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    case FILTER_RED:
        return {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    case FILTER_BLUE:
        return {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    case FILTER_GREEN:
        return {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    // The offsets differ per row, which tints greys: an input of 100, 100, 100 gives 30 + 60 + 29
    // - 14 = 105 red, 115 green and 136 blue.
    case FILTER_QV2:
        return {0.3, 0.6, 0.29, 0, -14, 0.3, 0.6, 0.32, 0, -7,
                0.3, 0.6, 0.29, 0, 17,  0,   0,   0,    1, 0};
    default:
        return {};
    }
}

// A matrix of exactly 20 numbers wins over the preset's own; any other length, 19 for instance,
// falls back to the preset. The preset number is stored in both cases, so preset() alone does not
// tell which matrix is in use.
void FilterImage::setFilter(int preset, const QList<double> &matrix, const QString &blend)
{
    if (preset == FILTER_NORMAL) {
        clearFilters();
        return;
    }
    m_preset = preset;
    m_blend = blend.isEmpty() ? QStringLiteral("multiply") : blend;
    // An unknown preset without a matrix of its own shows the picture unfiltered.
    m_matrix = matrix.size() == 20 ? matrix : presetMatrix(preset);
    emit filterChanged();
}

void FilterImage::clearFilters()
{
    m_preset = FILTER_NORMAL;
    m_matrix.clear();
    m_blend = QStringLiteral("normal");
    emit filterChanged();
}

// Copies the numbers into the list type that the QML property exposes; the result is empty when
// the picture is unfiltered.
QVariantList FilterImage::matrixVariant() const
{
    QVariantList out;
    for (double d : m_matrix)
        out << d;
    return out;
}

void FilterImage::setWidth(double w)
{
    m_width = w;
    emit sizeChanged();
}

void FilterImage::setHeight(double h)
{
    m_height = h;
    emit sizeChanged();
}

// Width and height are tested separately, and a maximum of 0 sets no limit. With maxima 200 by
// 400, a picture of 800 by 300 sets the width to 200 and leaves the height untouched; the
// proportions are not worked out here.
void FilterImage::pictureLoaded(double naturalWidth, double naturalHeight)
{
    if (m_maxWidth > 0 && naturalWidth > m_maxWidth)
        setWidth(m_maxWidth);
    if (m_maxHeight > 0 && naturalHeight > m_maxHeight)
        setHeight(m_maxHeight);
}

// ---- ImageLabel -------------------------------------------------------------------------------

ImageLabel::ImageLabel(const QString &id, QObject *parent)
    : FieldWidget(QStringLiteral("iconLabel"), id, parent),
      m_image(new FilterImage(QString(), this)),
      m_label(new FieldLabel(QStringLiteral("label"), QString(), this))
{
    // Until it has a picture, the picture takes no space.
    m_image->setVisible(false);
    m_image->setIncludeInLayout(false);
}

// Only stored here. makeParts reads it once, so a call after that no longer changes the order.
void ImageLabel::setImageAlign(const QString &align)
{
    m_align = align;
}

void ImageLabel::makeParts()
{
    if (m_partsMade)
        return;
    // Set before the signal goes out, so a handler that calls makeParts again returns at once.
    m_partsMade = true;
    m_labelFirst = m_align == ALIGN_RIGHT;
    emit partsMade();
}

// When several values are set before a commit runs, only the last one is applied.
void ImageLabel::setData(const Value &data)
{
    m_data = data;
    m_dataChanged = true;
    invalidateProperties();
}

void ImageLabel::commitProperties()
{
    if (!m_dataChanged)
        return;
    // A value that is not a record is used up here without effect: the picture and label keep what
    // they show.
    m_dataChanged = false;
    if (!m_data.isRecord())
        return;
    const Record r = m_data.toRecord();
    // A null source counts as "no picture" and becomes an empty string, which hides the picture
    // below. A missing key keeps the present source.
    if (r.has(QStringLiteral("source")))
        m_image->setSource(r.value(QStringLiteral("source")).isNullish()
                               ? QString()
                               : r.value(QStringLiteral("source")).toString());
    if (r.has(QStringLiteral("label")))
        m_label->setText(r.value(QStringLiteral("label")).toString());
    if (r.has(QStringLiteral("image_filter")))
        m_image->setFilter(r.value(QStringLiteral("image_filter")).toInt());
    // Asks the picture rather than the record, so a record without a source key leaves an earlier
    // picture showing. Both flags change together, so an empty picture neither shows nor takes
    // space.
    const bool hasPicture = !m_image->source().isEmpty();
    m_image->setVisible(hasPicture);
    m_image->setIncludeInLayout(hasPicture);
}

// ---- SkinnableLabel ---------------------------------------------------------------------------

SkinnableLabel::SkinnableLabel(const QString &id, QObject *parent)
    : FieldWidget(QStringLiteral("boxLabel"), id, parent),
      m_label(new FieldLabel(QStringLiteral("label"), QString(), this))
{}

// Reuses the base class's layoutChanged, which the fixedWidth property names as its notifier.
void SkinnableLabel::setFixedWidth(double w)
{
    m_fixedWidth = w;
    emit layoutChanged();
}

void SkinnableLabel::setData(const Value &data)
{
    m_data = data;
    m_dataChanged = true;
    invalidateProperties();
}

void SkinnableLabel::commitProperties()
{
    if (!m_dataChanged || !m_data.isRecord())
        return;
    m_dataChanged = false;
    const Record r = m_data.toRecord();
    if (r.has(QStringLiteral("label")))
        m_label->setText(r.value(QStringLiteral("label")).toString());
    if (r.has(QStringLiteral("color"))) {
        const Value c = r.value(QStringLiteral("color"));
        // A number is read as 0xRRGGBB: 16746496 is 0xFF8800, so red 255, green 136, blue 0, and
        // always opaque. Text goes through Qt's colour parser; text it can't read gives an invalid
        // colour, and hasBackgroundColor becomes false.
        m_background = c.isNumber() ? QColor::fromRgb(QRgb(quint32(c.toNumber()) & 0xFFFFFF))
                                    : QColor::fromString(c.toString());
        emit backgroundChanged();
    }
}

// ---- FieldGroup -------------------------------------------------------------------------------

FieldGroup::FieldGroup(const QString &name, const Record &d, QObject *parent)
    : FieldWidget(QStringLiteral("group"), name, parent)
{
    // Every setting here replaces its default only when truthy: a group_padding_top of 10 is
    // taken, while 0 leaves the default of 4. The properties are CONSTANT, so they must be final
    // when the constructor ends.
    if (optionSet(d, QStringLiteral("group_h_align")))
        m_hAlign = d.value(QStringLiteral("group_h_align")).toString();
    if (optionSet(d, QStringLiteral("group_v_align")))
        m_vAlign = d.value(QStringLiteral("group_v_align")).toString();
    if (optionSet(d, QStringLiteral("group_gap")))
        m_gap = d.value(QStringLiteral("group_gap")).toNumber();
    if (optionSet(d, QStringLiteral("group_padding_top")))
        m_paddingTop = d.value(QStringLiteral("group_padding_top")).toNumber();
    if (optionSet(d, QStringLiteral("group_padding_bottom")))
        m_paddingBottom = d.value(QStringLiteral("group_padding_bottom")).toNumber();
    if (optionSet(d, QStringLiteral("group_padding_left")))
        m_paddingLeft = d.value(QStringLiteral("group_padding_left")).toNumber();
    if (optionSet(d, QStringLiteral("group_padding_right")))
        m_paddingRight = d.value(QStringLiteral("group_padding_right")).toNumber();
}

// The count and each item are looked up through members() on every access, so QML indexes the live
// widgets only.
QQmlListProperty<FieldWidget> FieldGroup::memberList()
{
    return fieldWidgetList<FieldGroup, &FieldGroup::members>(this);
}

// The pointers are guarded and turn null when a widget is destroyed. Skipping those means that an
// index here can differ from the one in m_members.
QList<QObject *> FieldGroup::members() const
{
    QList<QObject *> out;
    for (const auto &m : m_members)
        if (m)
            out << m.data();
    return out;
}

// Keeps a guarded pointer only: the group neither reparents the widget nor deletes it.
void FieldGroup::append(FieldWidget *widget)
{
    m_members.append(widget);
    emit membersChanged();
}
