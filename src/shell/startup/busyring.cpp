#include "busyring.h"

#include <QPainter>
#include <QTimerEvent>

#include <cmath>

BusyRing::BusyRing(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(40, 40);
}

void BusyRing::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void BusyRing::setDots(int dots)
{
    dots = qBound(2, dots, 64);
    if (dots == m_dots)
        return;
    m_dots = dots;
    m_phase %= m_dots;
    emit dotsChanged();
    update();
    if (m_step.isActive())
        m_step.start(1000 / m_dots, this);
}

void BusyRing::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
    updateTurning();
}

void BusyRing::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateTurning();
}

// Steps only while it can be seen: a hidden ring costs no frames.
void BusyRing::updateTurning()
{
    if (m_running && isVisible() && window()) {
        if (!m_step.isActive())
            m_step.start(1000 / m_dots, this);
    } else {
        m_step.stop();
    }
}

void BusyRing::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_step.timerId()) {
        QQuickPaintedItem::timerEvent(event);
        return;
    }
    m_phase = (m_phase + 1) % m_dots;
    emit phaseChanged();
    update();
}

// The dots sit on a circle inside the largest centred square, the first at twelve o'clock. At
// phase 0 the first is the faintest and the last, just before it, the darkest; each step moves
// the shades one dot on. They fade from the full colour down to a quarter of its strength.
void BusyRing::paint(QPainter *painter)
{
    const qreal side = std::min(width(), height());
    if (side <= 0)
        return;
    const qreal dot = side * 0.18;
    const qreal reach = side / 2 - dot / 2;
    const QPointF centre(width() / 2, height() / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < m_dots; ++i) {
        const qreal angle = 2 * M_PI * i / m_dots;
        const int rank = (i - m_phase + m_dots) % m_dots + 1; // 1 faintest .. dots darkest
        QColor shade = m_color;
        shade.setAlphaF(m_color.alphaF() * (0.25 + 0.75 * (rank - 1) / (m_dots - 1)));
        painter->setBrush(shade);
        const QPointF at = centre + QPointF(reach * std::sin(angle), -reach * std::cos(angle));
        painter->drawEllipse(at, dot / 2, dot / 2);
    }
}
