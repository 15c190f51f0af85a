#pragma once

// Property animations of one numeric property of a displayed object. Static only.

#include <QByteArray>
#include <QVariant>

class QObject;
class QPropertyAnimation;

class Animation
{
public:
    Animation() = delete;

    static constexpr int duration = 1000; // milliseconds

    // A new animation, not started, owned by target: moves the property from `from` to `to`
    // over `ms` milliseconds with the default easing. With repeat it runs without end; with
    // reverse each run goes the other way from the one before. The caller plays it, plays it
    // backwards (setDirection(Backward): from `to` to `from`) or stops it.
    static QPropertyAnimation *getPropertyAnimation(QObject *target, const QByteArray &property,
                                                    const QVariant &from, const QVariant &to,
                                                    int ms = duration, bool repeat = false,
                                                    bool reverse = false);
    // Builds such an animation without repeat or reverse, plays it at once and lets it go when
    // it ends.
    static QPropertyAnimation *animateProperty(QObject *target, const QByteArray &property,
                                               const QVariant &from, const QVariant &to,
                                               int ms = duration);
};
