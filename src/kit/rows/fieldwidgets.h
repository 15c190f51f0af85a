#pragma once

// The widgets that the data-driven row builds for its field descriptors, as objects its QML
// draws: text labels (plain or rich), FilterImage (a picture through a colour matrix),
// ImageLabel (a picture beside a label, filled from one record), SkinnableLabel (a centred label
// in a box coloured by its record) and the vertical groups that hold grouped widgets.

#include "runtime/component.h"
#include "value.h"

#include <QColor>
#include <QPointer>
#include <QQmlListProperty>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What every widget of a row shares: its id (the descriptor's data_field) and its width in
// per cent of the row (or of its group).
class FieldWidget : public Component
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the data-driven row")
    Q_PROPERTY(QString kind READ kind CONSTANT FINAL)
    Q_PROPERTY(QString fieldId READ fieldId CONSTANT FINAL)
    Q_PROPERTY(double percentWidth READ percentWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool includeInLayout READ includeInLayout WRITE setIncludeInLayout NOTIFY
                   layoutChanged FINAL)

public:
    FieldWidget(const QString &kind, const QString &id, QObject *parent);
    QString kind() const { return m_kind; }
    QString fieldId() const { return m_id; }
    double percentWidth() const { return m_percentWidth; }
    // 0 or NaN means "not set" and keeps 100.
    void setPercentWidth(double percent);
    bool isVisible() const { return m_visible; }
    void setVisible(bool on);
    bool includeInLayout() const { return m_includeInLayout; }
    void setIncludeInLayout(bool on);

signals:
    void layoutChanged();

private:
    QString m_kind, m_id;
    double m_percentWidth = 100;
    bool m_visible = true;
    bool m_includeInLayout = true;
};

// A read-only QML list of widgets over `list()` of its owner, a list of QObject pointers.
template<typename Owner, QList<QObject *> (Owner::*list)() const>
QQmlListProperty<FieldWidget> fieldWidgetList(Owner *owner)
{
    return QQmlListProperty<FieldWidget>(
        owner, nullptr,
        [](QQmlListProperty<FieldWidget> *p) -> qsizetype {
            return (static_cast<Owner *>(p->object)->*list)().size();
        },
        [](QQmlListProperty<FieldWidget> *p, qsizetype i) -> FieldWidget * {
            return qobject_cast<FieldWidget *>((static_cast<Owner *>(p->object)->*list)().value(i));
        });
}

// A text label: "label" (plain, style name "list-title") or "html" (a rich-text flow).
class FieldLabel : public FieldWidget
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the data-driven row")
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    Q_PROPERTY(QString styleName READ styleName NOTIFY styleChanged FINAL)
    Q_PROPERTY(bool hasColor READ hasColor NOTIFY styleChanged FINAL)
    Q_PROPERTY(QColor color READ color NOTIFY styleChanged FINAL)
    Q_PROPERTY(int fontSize READ fontSize NOTIFY styleChanged FINAL)
    Q_PROPERTY(QString fontWeight READ fontWeight NOTIFY styleChanged FINAL)
    Q_PROPERTY(QString fontStyle READ fontStyle NOTIFY styleChanged FINAL)
    Q_PROPERTY(int paddingLeft READ paddingLeft NOTIFY styleChanged FINAL)
    Q_PROPERTY(QString textAlign READ textAlign NOTIFY styleChanged FINAL)

public:
    FieldLabel(const QString &kind, const QString &id, QObject *parent);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    bool hasColor() const { return m_color.isValid(); }
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    QString fontWeight() const { return m_fontWeight; }
    void setFontWeight(const QString &weight);
    QString fontStyle() const { return m_fontStyle; }
    void setFontStyle(const QString &style);
    int paddingLeft() const { return m_paddingLeft; }
    void setPaddingLeft(int padding);
    QString textAlign() const { return m_textAlign; }
    void setTextAlign(const QString &align);

signals:
    void textChanged();
    void styleChanged();

private:
    QString m_text;
    QString m_styleName = QStringLiteral("list-title");
    QColor m_color;
    int m_fontSize = 0;
    QString m_fontWeight, m_fontStyle;
    int m_paddingLeft = 0;
    QString m_textAlign = QStringLiteral("left");
};

// An image control that shows its picture through a colour-matrix filter and a blend mode; by
// default the house tint (preset 7) with the multiply blend.
class FilterImage : public FieldWidget
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the data-driven row")
    Q_PROPERTY(QString source READ source NOTIFY sourceChanged FINAL)
    Q_PROPERTY(int preset READ preset NOTIFY filterChanged FINAL)
    Q_PROPERTY(bool filtered READ filtered NOTIFY filterChanged FINAL)
    Q_PROPERTY(QVariantList matrix READ matrixVariant NOTIFY filterChanged FINAL)
    Q_PROPERTY(QString blendMode READ blendMode NOTIFY filterChanged FINAL)
    Q_PROPERTY(double width READ width NOTIFY sizeChanged FINAL)
    Q_PROPERTY(double height READ height NOTIFY sizeChanged FINAL)

public:
    static constexpr int FILTER_NORMAL = 1;
    static constexpr int FILTER_GREY_SCALE = 2;
    static constexpr int FILTER_MONOCHROME = 3;
    static constexpr int FILTER_RED = 4;
    static constexpr int FILTER_BLUE = 5;
    static constexpr int FILTER_GREEN = 6;
    static constexpr int FILTER_QV2 = 7;

    explicit FilterImage(const QString &id = QString(), QObject *parent = nullptr,
                         int preset = FILTER_QV2);

    QString source() const { return m_source; }
    void setSource(const QString &source);
    // Preset 1 clears the filters (matrix and blend ignored). Otherwise the blend ("multiply"
    // when none) and the given matrix of 20 numbers, or the preset's own, become the one filter.
    void setFilter(int preset, const QList<double> &matrix = {}, const QString &blend = QString());
    void clearFilters();
    int preset() const { return m_preset; }
    bool filtered() const { return !m_matrix.isEmpty(); }
    QList<double> matrix() const { return m_matrix; }
    QVariantList matrixVariant() const;
    QString blendMode() const { return m_blend; }
    // The preset's matrix (rows red, green, blue, alpha; offsets on the 0-255 scale); empty for
    // 1 and for an unknown preset.
    static QList<double> presetMatrix(int preset);

    // Size: 0 means "the picture's own". The maximum size applies when a picture has loaded.
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setWidth(double w);
    void setHeight(double h);
    double maxWidth() const { return m_maxWidth; }
    double maxHeight() const { return m_maxHeight; }
    void setMaxWidth(double w) { m_maxWidth = w; }
    void setMaxHeight(double h) { m_maxHeight = h; }
    // The end of a picture load with its natural size: a picture wider (higher) than the
    // maximum sets the control's width (height) to that maximum, never larger.
    Q_INVOKABLE void pictureLoaded(double naturalWidth, double naturalHeight);
    // A tap on the icon (the row listens).
    Q_INVOKABLE void tap() { emit tapped(); }

signals:
    void sourceChanged();
    void filterChanged();
    void sizeChanged();
    void tapped();

private:
    QString m_source;
    int m_preset = FILTER_QV2;
    QList<double> m_matrix;
    QString m_blend = QStringLiteral("normal");
    double m_width = 0, m_height = 0, m_maxWidth = 0, m_maxHeight = 0;
};

// A picture beside a label, filled from one record {source, label, image_filter}.
class ImageLabel : public FieldWidget
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the data-driven row")
    Q_PROPERTY(FilterImage *image READ image CONSTANT FINAL)
    Q_PROPERTY(FieldLabel *labelText READ labelText CONSTANT FINAL)
    Q_PROPERTY(bool labelFirst READ labelFirst NOTIFY partsMade FINAL)

public:
    static inline const QString ALIGN_RIGHT = QStringLiteral("ALIGN_RIGHT");
    static inline const QString ALIGN_LEFT = QStringLiteral("ALIGN_LEFT");

    explicit ImageLabel(const QString &id = QString(), QObject *parent = nullptr);
    FilterImage *image() const { return m_image; }
    FieldLabel *labelText() const { return m_label; }
    // Before the widget is placed: ALIGN_RIGHT puts the label before the picture.
    void setImageAlign(const QString &align);
    // Orders the parts (once, when it is first placed in a parent).
    void makeParts();
    bool labelFirst() const { return m_labelFirst; }
    Value data() const { return m_data; }
    void setData(const Value &data);

signals:
    void partsMade();

protected:
    void commitProperties() override;

private:
    FilterImage *m_image;
    FieldLabel *m_label;
    QString m_align;
    bool m_labelFirst = false;
    bool m_partsMade = false;
    Value m_data;
    bool m_dataChanged = false;
};

// A centred label in a bordered box, filled from one record {label, color}.
class SkinnableLabel : public FieldWidget
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the data-driven row")
    Q_PROPERTY(FieldLabel *labelText READ labelText CONSTANT FINAL)
    Q_PROPERTY(QString styleName READ styleName CONSTANT FINAL)
    Q_PROPERTY(bool hasBackgroundColor READ hasBackgroundColor NOTIFY backgroundChanged FINAL)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY backgroundChanged FINAL)
    Q_PROPERTY(double fixedWidth READ fixedWidth NOTIFY layoutChanged FINAL)

public:
    explicit SkinnableLabel(const QString &id = QString(), QObject *parent = nullptr);
    FieldLabel *labelText() const { return m_label; }
    QString styleName() const { return QStringLiteral("skinnableLabel"); }
    bool hasBackgroundColor() const { return m_background.isValid(); }
    QColor backgroundColor() const { return m_background; }
    double fixedWidth() const { return m_fixedWidth; }
    void setFixedWidth(double w);
    Value data() const { return m_data; }
    void setData(const Value &data);

signals:
    void backgroundChanged();

protected:
    void commitProperties() override;

private:
    FieldLabel *m_label;
    QColor m_background;
    double m_fixedWidth = 0;
    Value m_data;
    bool m_dataChanged = false;
};

// A named vertical group of a row: its members in order and its layout's settings.
class FieldGroup : public FieldWidget
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the data-driven row")
    Q_PROPERTY(QQmlListProperty<FieldWidget> members READ memberList NOTIFY membersChanged FINAL)
    Q_PROPERTY(QString hAlign READ hAlign CONSTANT FINAL)
    Q_PROPERTY(QString vAlign READ vAlign CONSTANT FINAL)
    Q_PROPERTY(double gap READ gap CONSTANT FINAL)
    Q_PROPERTY(double paddingTop READ paddingTop CONSTANT FINAL)
    Q_PROPERTY(double paddingBottom READ paddingBottom CONSTANT FINAL)
    Q_PROPERTY(double paddingLeft READ paddingLeft CONSTANT FINAL)
    Q_PROPERTY(double paddingRight READ paddingRight CONSTANT FINAL)

public:
    FieldGroup(const QString &name, const Record &descriptor, QObject *parent);
    QList<QObject *> members() const;
    // The same members as QML reads them, typed.
    QQmlListProperty<FieldWidget> memberList();
    void append(FieldWidget *widget);
    QString hAlign() const { return m_hAlign; }
    QString vAlign() const { return m_vAlign; }
    double gap() const { return m_gap; } // -1: the layout's own
    double paddingTop() const { return m_paddingTop; }
    double paddingBottom() const { return m_paddingBottom; }
    double paddingLeft() const { return m_paddingLeft; } // -1: the layout's own
    double paddingRight() const { return m_paddingRight; }

signals:
    void membersChanged();

private:
    QList<QPointer<FieldWidget>> m_members;
    QString m_hAlign, m_vAlign;
    double m_gap = -1, m_paddingTop = 4, m_paddingBottom = 4, m_paddingLeft = -1,
           m_paddingRight = -1;
};

// A key of an options record counts only when its value is truthy (0, "", NaN, null and a
// missing key are "not set").
inline bool optionSet(const Record &options, const QString &key)
{
    return options.value(key).toBool();
}
