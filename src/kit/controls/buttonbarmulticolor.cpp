/*
 * Keeps the bar's selection and pushes colours into the buttons that the skin made, which it finds
 * by walking the item tree. A change of data, selection or skin only asks for a validation pass;
 * commitProperties() then recolours from the current list while colorSelectedOnly is on.
 * setButtonColors() does the work for that pass, for creationComplete() and for outside callers.
 * It needs the skin to be set first, since without one it returns before keeping the given list.
 */
#include "buttonbarmulticolor.h"

#include "runtime/guard.h"

ButtonBarMultiColor::ButtonBarMultiColor(QObject *parent) : Component(parent) {}

void ButtonBarMultiColor::setDataProvider(const QVariantList &items)
{
    m_dataProvider = items;
    emit dataProviderChanged();
    invalidateProperties();
}

void ButtonBarMultiColor::setSelectedIndex(int index)
{
    // Any negative index means no selection. Clamping before the comparison makes -5 equal to a
    // current -1, so no signal goes out.
    if (index < -1)
        index = -1;
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
    invalidateProperties();
}

void ButtonBarMultiColor::setDefaultColor(const QString &color)
{
    m_defaultColor = color;
    emit colorsChanged();
}

void ButtonBarMultiColor::setClearSelection(bool on)
{
    m_clearSelection = on;
    emit colorsChanged();
}

void ButtonBarMultiColor::setColorSelectedOnly(bool on)
{
    m_colorSelectedOnly = on;
    emit colorsChanged();
}

void ButtonBarMultiColor::setDefaultColors(const QVariantList &colors)
{
    m_defaultColors = colors;
    emit colorsChanged();
}

void ButtonBarMultiColor::setSkin(QQuickItem *skin)
{
    if (m_skin == skin)
        return;
    m_skin = skin;
    emit skinChanged();
    invalidateProperties();
}

void ButtonBarMultiColor::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    emit enabledChanged();
}

QColor ButtonBarMultiColor::colorOf(const QVariant &entry)
{
    if (!entry.isValid() || entry.isNull())
        return {};
    switch (entry.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Keeps the low 24 bits and gives an opaque colour: 0x80112233 becomes #112233. The number
        // 0 is black, not a missing entry.
        return QColor::fromRgb(QRgb(entry.toLongLong() & 0xFFFFFF));
    case QMetaType::QColor:
        return entry.value<QColor>();
    default: {
        const QString text = entry.toString().trimmed();
        if (text.isEmpty())
            return {};
        const QColor color = QColor::fromString(text);
        return color.isValid() ? color : QColor();
    }
    }
}

void ButtonBarMultiColor::setButtonColors(const QVariant &colors)
{
    if (!m_skin)
        return;
    const QList<QQuickItem *> skinChildren = m_skin->childItems();
    QQuickItem *group = skinChildren.isEmpty() ? nullptr : skinChildren.first();
    if (!group || !group->property("isButtonGroup").toBool())
        return;
    // An empty list counts as given and sends every button to the fallback; an absent one keeps
    // the current list.
    if (colors.isValid() && !colors.isNull())
        m_currentColors = colors.toList();
    const QColor fallback = QColor::fromString(m_defaultColor);
    const QList<QQuickItem *> buttons = group->childItems();
    m_applied.clear();
    for (int i = 0; i < buttons.size(); ++i) {
        QQuickItem *button = buttons.at(i);
        // Skipped children still use up a position: with a non-button at 0, the button at 1 takes
        // entry 1.
        if (!button->property("isBarButton").toBool())
            continue;
        QColor color = colorOf(m_currentColors.value(i));
        if (!color.isValid())
            color = fallback;
        // With index 1 selected, buttons 0 and 2 get the fallback; with -1 all do.
        if (m_colorSelectedOnly && i != m_selectedIndex)
            color = fallback;
        button->setProperty("chromeColor", color);
        m_applied.insert(i, color.name(QColor::HexRgb).toUpper());
    }
}

void ButtonBarMultiColor::userSelect(int index)
{
    if (!m_enabled || index < 0 || index >= m_dataProvider.size())
        return;
    setSelectedIndex(index);
    // Raised for a repeated tap on the selected button too, where setSelectedIndex() does nothing.
    emit change(index);
    if (m_clearSelection)
        callLater(this, [this] { setSelectedIndex(-1); });
}

QString ButtonBarMultiColor::labelAt(int index) const
{
    const QVariant entry = m_dataProvider.value(index);
    if (entry.typeId() == QMetaType::QVariantMap)
        return entry.toMap().value(QStringLiteral("label")).toString();
    return entry.toString();
}

QString ButtonBarMultiColor::appliedColor(int index) const
{
    return m_applied.value(index);
}

void ButtonBarMultiColor::creationComplete()
{
    if (m_created)
        return;
    m_created = true;
    if (!m_defaultColors.isEmpty())
        setButtonColors(m_defaultColors);
}

void ButtonBarMultiColor::commitProperties()
{
    // Outside this mode the colours do not depend on the selection, so the pass leaves them alone.
    if (m_colorSelectedOnly)
        setButtonColors();
}
