#include "animation.h"

#include <QPropertyAnimation>

QPropertyAnimation *Animation::getPropertyAnimation(QObject *target, const QByteArray &property,
                                                    const QVariant &from, const QVariant &to,
                                                    int ms, bool repeat, bool reverse)
{
    auto *animation = new QPropertyAnimation(target, property, target);
    if (repeat && reverse) {
        // One loop goes there and back, so every second run is the reverse of the one before.
        animation->setDuration(2 * ms);
        animation->setStartValue(from);
        animation->setKeyValueAt(0.5, to);
        animation->setEndValue(from);
    } else {
        animation->setDuration(ms);
        animation->setStartValue(from);
        animation->setEndValue(to);
    }
    animation->setLoopCount(repeat ? -1 : 1);
    return animation;
}

QPropertyAnimation *Animation::animateProperty(QObject *target, const QByteArray &property,
                                               const QVariant &from, const QVariant &to, int ms)
{
    QPropertyAnimation *animation = getPropertyAnimation(target, property, from, to, ms);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}
