/*
 * Builds property animations that belong to their target object and are therefore deleted with it.
 * animateProperty sets one up through getPropertyAnimation and starts it; otherwise starting is
 * left to the caller.
 */
#include "animation.h"

#include <QPropertyAnimation>

namespace {

// Repeats without end, each run in the opposite direction of the one before. Every run takes the
// given duration, which is what duration() reports.
class ReversingAnimation : public QPropertyAnimation
{
public:
    using QPropertyAnimation::QPropertyAnimation;

protected:
    // Mirrors the progress of odd runs instead of changing the direction. From 0 to 100 at
    // progress 0.25, run 0 gives 25 and run 1 gives 75.
    QVariant interpolated(const QVariant &from, const QVariant &to, qreal progress) const override
    {
        return QPropertyAnimation::interpolated(from, to,
                                                currentLoop() % 2 ? 1 - progress : progress);
    }
};

} // namespace

QPropertyAnimation *Animation::getPropertyAnimation(QObject *target, const QByteArray &property,
                                                    const QVariant &from, const QVariant &to,
                                                    int ms, bool repeat, bool reverse)
{
    // reverse has an effect only together with repeat.
    auto *animation = repeat && reverse ? new ReversingAnimation(target, property, target)
                                        : new QPropertyAnimation(target, property, target);
    animation->setDuration(ms);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setLoopCount(repeat ? -1 : 1);
    return animation;
}

QPropertyAnimation *Animation::animateProperty(QObject *target, const QByteArray &property,
                                               const QVariant &from, const QVariant &to, int ms)
{
    QPropertyAnimation *animation = getPropertyAnimation(target, property, from, to, ms);
    // The animation deletes itself once it stops, so a kept pointer is valid only until then.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}
