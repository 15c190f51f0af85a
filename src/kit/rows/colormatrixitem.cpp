/*
 * Draws a source item's texture as one rectangle in the Qt Quick scene graph, with precompiled
 * shaders that apply a 4×4 matrix and an offset. The setters only store a value and call update();
 * updatePaintNode() later turns the values into geometry and a material. The renderer then asks
 * the material for its shader, which copies the numbers into the uniform block, hands over the
 * texture and sets the blend factors. The blend is fixed per material, so changing the mode
 * replaces the material.
 */
#include "colormatrixitem.h"

#include <QMatrix4x4>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QVector4D>

#include <cstring>

namespace {

class ColorMatrixMaterial : public QSGMaterial
{
public:
    // Blending makes the renderer draw the node back to front with the other blended ones, so what
    // lies below is already in the target.
    explicit ColorMatrixMaterial(bool multiply) : multiply(multiply) { setFlag(Blending); }

    QSGMaterialType *type() const override
    {
        static QSGMaterialType types[2]; // one per blend: the pipelines differ
        return &types[multiply ? 1 : 0];
    }
    QSGMaterialShader *createShader(QSGRendererInterface::RenderMode) const override;
    // The renderer compares only materials of the same type(), so the cast holds and multiply
    // needs no check. 0 means the two can be drawn with the same state, so a different matrix or
    // offset must give non-zero.
    int compare(const QSGMaterial *other) const override
    {
        const auto *o = static_cast<const ColorMatrixMaterial *>(other);
        if (const qint64 d = texture->comparisonKey() - o->texture->comparisonKey())
            return d < 0 ? -1 : 1;
        if (colorMatrix != o->colorMatrix || colorOffset != o->colorOffset)
            return this < o ? -1 : 1;
        return 0;
    }

    const bool multiply;
    QSGTexture *texture = nullptr;
    QMatrix4x4 colorMatrix; // identity
    QVector4D colorOffset;
};

// The uniform block as the shaders declare it (std140): qt_Matrix, qt_Opacity, colorMatrix,
// colorOffset.
constexpr int kMatrixAt = 0, kOpacityAt = 64, kColorMatrixAt = 80, kColorOffsetAt = 144,
              kBlockSize = 160;

class ColorMatrixShader : public QSGMaterialShader
{
public:
    explicit ColorMatrixShader(bool multiply) : m_multiply(multiply)
    {
        setShaderFileName(VertexStage, QStringLiteral(":/Kelvoran/Kit/rows/colormatrix.vert.qsb"));
        setShaderFileName(FragmentStage,
                          QStringLiteral(":/Kelvoran/Kit/rows/colormatrix.frag.qsb"));
        // Without this flag the renderer does not call updateGraphicsPipelineState().
        setFlag(UpdatesGraphicsPipelineState);
    }

    bool updateUniformData(RenderState &state, QSGMaterial *newMaterial,
                           QSGMaterial *oldMaterial) override
    {
        QByteArray *buf = state.uniformData();
        // The opacity ends at 64 + 4 = 68, but a mat4 starts on a 16-byte boundary, hence
        // colorMatrix at 80; 80 + 64 = 144 for the offset, and 144 + 16 = 160 in all.
        Q_ASSERT(buf->size() >= kBlockSize);
        if (state.isMatrixDirty())
            std::memcpy(buf->data() + kMatrixAt, state.combinedMatrix().constData(), 64);
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(buf->data() + kOpacityAt, &opacity, 4);
        }
        const auto *m = static_cast<ColorMatrixMaterial *>(newMaterial);
        const auto *o = static_cast<ColorMatrixMaterial *>(oldMaterial);
        // Without an old material the block holds nothing usable yet, so both values are written
        // whatever they are.
        if (!o || o->colorMatrix != m->colorMatrix || o->colorOffset != m->colorOffset) {
            std::memcpy(buf->data() + kColorMatrixAt, m->colorMatrix.constData(), 64);
            const float offset[4] = {m->colorOffset.x(), m->colorOffset.y(), m->colorOffset.z(),
                                     m->colorOffset.w()};
            std::memcpy(buf->data() + kColorOffsetAt, offset, 16);
        }
        return true;
    }

    void updateSampledImage(RenderState &state, int binding, QSGTexture **texture,
                            QSGMaterial *newMaterial, QSGMaterial *) override
    {
        if (binding != 1)
            return;
        auto *m = static_cast<ColorMatrixMaterial *>(newMaterial);
        // Queues any pending upload of the picture, which has to happen before the texture is
        // sampled.
        m->texture->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
        *texture = m->texture;
    }

    // The shader gives premultiplied colour. Normal: source + below × (1 − source alpha).
    // Multiply: source × below + below × (1 − source alpha), i.e. below, moved towards
    // below × source colour as far as the source's alpha goes.
    bool updateGraphicsPipelineState(RenderState &, GraphicsPipelineState *ps, QSGMaterial *,
                                     QSGMaterial *) override
    {
        // Multiply with numbers: source colour 0.4 at alpha 0.5 arrives premultiplied as 0.2; over
        // 0.8 it gives 0.2 × 0.8 + 0.8 × 0.5 = 0.56, halfway from 0.8 to 0.32.
        ps->blendEnable = true;
        ps->srcColor = m_multiply ? GraphicsPipelineState::DstColor : GraphicsPipelineState::One;
        ps->dstColor = GraphicsPipelineState::OneMinusSrcAlpha;
        return true;
    }

private:
    const bool m_multiply;
};

QSGMaterialShader *ColorMatrixMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new ColorMatrixShader(multiply);
}

} // namespace

ColorMatrixItem::ColorMatrixItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void ColorMatrixItem::setSource(QQuickItem *source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    update();
}

void ColorMatrixItem::setMatrix(const QVariantList &matrix)
{
    if (m_matrix == matrix)
        return;
    m_matrix = matrix;
    emit matrixChanged();
    update();
}

void ColorMatrixItem::setBlendMode(const QString &mode)
{
    if (m_blendMode == mode)
        return;
    m_blendMode = mode;
    emit blendModeChanged();
    update();
}

QSGNode *ColorMatrixItem::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGGeometryNode *>(old);
    const bool software =
        window() && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    QSGTextureProvider *provider = !software && m_source && m_source->isTextureProvider()
        ? m_source->textureProvider()
        : nullptr;
    // The provider lives on the render thread, so its signal is queued to reach update() on the
    // item's own thread. The old provider is disconnected first, or it would go on causing
    // repaints.
    if (provider != m_provider) {
        if (m_provider)
            disconnect(m_provider, nullptr, this, nullptr);
        m_provider = provider;
        if (provider)
            connect(provider, &QSGTextureProvider::textureChanged, this, &QQuickItem::update,
                    Qt::QueuedConnection);
    }
    QSGTexture *texture = provider ? provider->texture() : nullptr;
    // With nothing to draw the old node is deleted and null returned, so the scene graph keeps no
    // pointer to it.
    if (!texture || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    const bool multiply = m_blendMode == QLatin1String("multiply");
    if (!node) {
        node = new QSGGeometryNode;
        node->setGeometry(new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4));
        node->setFlag(QSGNode::OwnsGeometry);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    auto *material = static_cast<ColorMatrixMaterial *>(node->material());
    if (!material || material->multiply != multiply) {
        material = new ColorMatrixMaterial(multiply);
        node->setMaterial(material); // deletes the old one
    }
    material->texture = texture;
    // Reset first, so a list that is not 20 long leaves the colours unchanged.
    material->colorMatrix.setToIdentity();
    material->colorOffset = QVector4D();
    if (m_matrix.size() == 20) {
        float rows[16];
        // Each source row has five entries, the fifth being the offset: r = 1, c = 2 reads entry 7
        // into rows[6].
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                rows[r * 4 + c] = m_matrix.at(r * 5 + c).toFloat();
        material->colorMatrix = QMatrix4x4(rows);
        material->colorOffset = QVector4D(m_matrix.at(4).toFloat(), m_matrix.at(9).toFloat(),
                                          m_matrix.at(14).toFloat(), m_matrix.at(19).toFloat())
            / 255.0f;
    }
    // The sub-rectangle matters when the texture is part of a shared atlas; 0 to 1 would then show
    // its neighbours too.
    QSGGeometry::updateTexturedRectGeometry(node->geometry(), boundingRect(),
                                            texture->normalizedTextureSubRect());
    // Geometry and material were changed in place, which the renderer notices only through these
    // flags.
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
    return node;
}
