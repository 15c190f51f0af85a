/*
 * Derives a horizontal or vertical layout from the shape of the stage. A new stage or a change of
 * its size queues a measurement, whose result goes through setIsLandscape() to the validation
 * pass, where commitProperties() replaces the layout only if its kind changes.
 */
#include "orientationgroup.h"

#include "runtime/guard.h"
#include "utils.h"

OrientationGroup::OrientationGroup(QObject *parent) : Component(parent) {}

void OrientationGroup::setGap(int gap)
{
    if (m_gap == gap)
        return;
    m_gap = gap;
    emit gapChanged();
}

void OrientationGroup::setIsLandscape(bool landscape)
{
    const bool differs = m_landscape != landscape;
    m_landscape = landscape;
    // Set even for an unchanged value, so each measurement leads to a redraw request although the
    // layout may stay.
    m_landscapeChanged = true;
    if (differs)
        emit landscapeChanged();
    invalidateProperties();
}

void OrientationGroup::addedToStage(QQuickWindow *stage)
{
    m_stage = stage;
    computeLater();
    if (!stage || !Utils::stageAutoOrients())
        return;
    // A window that comes back is already connected; connecting it again would run the handlers
    // twice per resize.
    for (const auto &known : std::as_const(m_connected))
        if (known == stage)
            return;
    m_connected.append(stage);
    connect(stage, &QWindow::widthChanged, this, guarded([this](int) { computeLater(); }));
    connect(stage, &QWindow::heightChanged, this, guarded([this](int) { computeLater(); }));
}

void OrientationGroup::computeLater()
{
    // On a phone the stage is the whole screen; on the desktop the window stands for it, so the
    // window's shape decides (a window of 360 x 640 is a phone held upright).
    callLater(this, [this] {
        QQuickWindow *stage = m_stage ? m_stage.data() : Utils::getStage();
        setIsLandscape(stage ? Utils::isLandscape(stage) : Utils::isLandscape());
    });
}

void OrientationGroup::commitProperties()
{
    if (!m_landscapeChanged)
        return;
    const QString wanted = m_landscape ? QStringLiteral("horizontal") : QStringLiteral("vertical");
    // Horizontal after horizontal makes no new layout, yet the redraw below still follows.
    if (m_layoutKind != wanted) {
        m_layoutKind = wanted;
        m_layoutGap = m_gap;
        ++m_layoutsMade;
        emit layoutChanged();
    }
    emit redrawRequested();
    m_landscapeChanged = false;
}
