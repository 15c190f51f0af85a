/*
 * Recognises a two-finger pinch on an item and reports, when it ends, how much the vertical
 * distance between the fingers grew or shrank. It filters the events of the window that holds the
 * target and moves the filter when the target or its window changes. Nothing is reported during
 * the gesture.
 */
#include "verticalpinch.h"

#include "runtime/guard.h"

#include <QQuickWindow>
#include <QTouchEvent>

#include <cmath>

VerticalPinch::VerticalPinch(QObject *parent) : QObject(parent) {}

VerticalPinch::~VerticalPinch()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void VerticalPinch::setTarget(QQuickItem *item)
{
    if (item == m_target)
        return;
    // The old item's connection goes first; otherwise its later window changes would move the
    // filter away from the new item's window.
    disconnect(m_windowChanged);
    m_target = item;
    if (item)
        m_windowChanged =
            connect(item, &QQuickItem::windowChanged, this, [this](QQuickWindow *w) { watch(w); });
    watch(item ? item->window() : nullptr);
    emit targetChanged();
}

void VerticalPinch::watch(QQuickWindow *window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // The stored finger ids belong to the old window's touches, so a pinch in progress is dropped
    // without a report.
    m_tracking = false;
    if (window)
        window->installEventFilter(this);
}

bool VerticalPinch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            Guard::run([&] { follow(event); });
            break;
        default:
            break;
        }
    }
    return false; // the touches go on to the controls
}

void VerticalPinch::follow(QEvent *event)
{
    // The cast holds because eventFilter() passes on only the four touch event types.
    auto *touch = static_cast<QTouchEvent *>(event);
    if (event->type() == QEvent::TouchCancel) {
        m_tracking = false;
        return;
    }
    if (!m_target || !m_target->isVisible())
        return;
    const QList<QEventPoint> &points = touch->points();
    if (!m_tracking) {
        // A pinch begins once two fingers are down on the item.
        QList<const QEventPoint *> down;
        for (const QEventPoint &p : points) {
            const QPointF local = m_target->mapFromScene(p.scenePosition());
            if (p.state() != QEventPoint::State::Released && m_target->contains(local))
                down << &p;
        }
        if (down.size() < 2)
            return;
        // From here on the two fingers are followed by id, so they may leave the item, and further
        // fingers are ignored.
        m_tracking = true;
        m_first = down.at(0)->id();
        m_second = down.at(1)->id();
        m_startSpread = std::abs(down.at(0)->scenePosition().y() - down.at(1)->scenePosition().y());
        m_lastSpread = m_startSpread;
        return;
    }
    const QEventPoint *first = nullptr;
    const QEventPoint *second = nullptr;
    for (const QEventPoint &p : points) {
        if (p.id() == m_first)
            first = &p;
        else if (p.id() == m_second)
            second = &p;
    }
    // Measured before the lift test, so the position at release still counts. If a finger is
    // missing from the event, the last known distance stands.
    if (first && second)
        m_lastSpread = std::abs(first->scenePosition().y() - second->scenePosition().y());
    const bool lifted = !first || !second || first->state() == QEventPoint::State::Released
        || second->state() == QEventPoint::State::Released || event->type() == QEvent::TouchEnd;
    if (!lifted)
        return;
    // A distance that goes from 100 to 250 reports 2.5, and one from 100 to 40 reports 0.4.
    m_tracking = false;
    // Fingers side by side start with no vertical distance: a pixel stands in for it.
    emit finished(std::max(m_lastSpread, 1.0) / std::max(m_startSpread, 1.0));
}
