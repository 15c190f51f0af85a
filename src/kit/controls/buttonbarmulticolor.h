#pragma once

// A button bar that tints its buttons by position: the colour of button i is entry i of the
// current colour list (or defaultColor), and while colorSelectedOnly only the selected button
// shows its own colour. With clearSelection every selection the user makes clears itself one
// frame later. ButtonBarMultiColorUi.qml draws it with NoCornerRadiusButtonBarSkin, whose first
// child is the group of buttons that the recolouring walks.

#include "runtime/component.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ButtonBarMultiColor : public Component
{
    Q_OBJECT
    QML_ELEMENT
    // The buttons' labels: texts, or records with a `label`.
    Q_PROPERTY(QVariantList dataProvider READ dataProvider WRITE setDataProvider NOTIFY
                   dataProviderChanged FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY
                   selectedIndexChanged FINAL)
    Q_PROPERTY(
        QString defaultColor READ defaultColor WRITE setDefaultColor NOTIFY colorsChanged FINAL)
    Q_PROPERTY(
        bool clearSelection READ clearSelection WRITE setClearSelection NOTIFY colorsChanged FINAL)
    Q_PROPERTY(bool colorSelectedOnly READ colorSelectedOnly WRITE setColorSelectedOnly NOTIFY
                   colorsChanged FINAL)
    Q_PROPERTY(QVariantList defaultColors READ defaultColors WRITE setDefaultColors NOTIFY
                   colorsChanged FINAL)
    // The skin drawing the bar; its first child must be the group of buttons.
    Q_PROPERTY(QQuickItem *skin READ skin WRITE setSkin NOTIFY skinChanged FINAL)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged FINAL)

public:
    explicit ButtonBarMultiColor(QObject *parent = nullptr);

    QVariantList dataProvider() const { return m_dataProvider; }
    void setDataProvider(const QVariantList &items);
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    QString defaultColor() const { return m_defaultColor; }
    void setDefaultColor(const QString &color);
    bool clearSelection() const { return m_clearSelection; }
    void setClearSelection(bool on);
    bool colorSelectedOnly() const { return m_colorSelectedOnly; }
    void setColorSelectedOnly(bool on);
    QVariantList defaultColors() const { return m_defaultColors; }
    void setDefaultColors(const QVariantList &colors);
    QQuickItem *skin() const { return m_skin; }
    void setSkin(QQuickItem *skin);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);

    // Recolours every button now; a given list (not undefined) first becomes the current list.
    Q_INVOKABLE void setButtonColors(const QVariant &colors = QVariant());
    // A tap on button index: selects it and raises change(); with clearSelection the selection
    // goes back to -1 one frame later without a further change().
    Q_INVOKABLE void userSelect(int index);
    // The skin made or dropped buttons: a validation pass follows.
    Q_INVOKABLE void buttonsChanged() { invalidateProperties(); }
    // The label of a data-provider entry.
    Q_INVOKABLE QString labelAt(int index) const;
    // The colour the last recolouring gave the button at child position index ("" when none).
    Q_INVOKABLE QString appliedColor(int index) const;

    // The bar's creation is complete (the Ui's Component.onCompleted): the default colours.
    Q_INVOKABLE void creationComplete();

    // A colour text ("#RRGGBB") or number (0xRRGGBB); invalid for an empty or missing entry.
    static QColor colorOf(const QVariant &entry);

signals:
    void dataProviderChanged();
    void selectedIndexChanged();
    void colorsChanged();
    void skinChanged();
    void enabledChanged();
    // The user's selection change: the chosen index (still selected while listeners run).
    void change(int index);

protected:
    void commitProperties() override;

private:
    QVariantList m_dataProvider;
    int m_selectedIndex = -1;
    QString m_defaultColor = QStringLiteral("#CCCCCC");
    bool m_clearSelection = false;
    bool m_colorSelectedOnly = true;
    bool m_enabled = true;
    bool m_created = false;
    QVariantList m_defaultColors;
    QVariantList m_currentColors;
    QPointer<QQuickItem> m_skin;
    QHash<int, QString> m_applied;
};
