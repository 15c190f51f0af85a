#pragma once

// Draws a picture through a colour matrix and blends it with what lies below it: "normal" (the
// picture over it) or "multiply" (the picture's colour times the colour below, channel by
// channel, weighted by the picture's alpha). The multiply is done by the GPU's blending against
// the target, so the item needs a hardware renderer; the software renderer draws nothing of it
// (FilterImageUi shows the plain picture there).

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QSGTextureProvider;

class ColorMatrixItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The picture: an item that is a texture provider (an Image). It is drawn over this item's
    // whole area.
    Q_PROPERTY(QQuickItem *source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    // 20 numbers: rows red, green, blue, alpha of four factors and an offset on the 0-255 scale.
    // Anything else draws the picture unchanged.
    Q_PROPERTY(QVariantList matrix READ matrix WRITE setMatrix NOTIFY matrixChanged FINAL)
    // "multiply"; anything else blends normally.
    Q_PROPERTY(QString blendMode READ blendMode WRITE setBlendMode NOTIFY blendModeChanged FINAL)

public:
    explicit ColorMatrixItem(QQuickItem *parent = nullptr);

    QQuickItem *source() const { return m_source; }
    void setSource(QQuickItem *source);
    QVariantList matrix() const { return m_matrix; }
    void setMatrix(const QVariantList &matrix);
    QString blendMode() const { return m_blendMode; }
    void setBlendMode(const QString &mode);

signals:
    void sourceChanged();
    void matrixChanged();
    void blendModeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    QPointer<QQuickItem> m_source;
    QPointer<QSGTextureProvider> m_provider; // the one whose changes we follow
    QVariantList m_matrix;
    QString m_blendMode = QStringLiteral("normal");
};
