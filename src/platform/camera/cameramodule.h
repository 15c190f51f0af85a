#pragma once

// What the camera module hands the application: one camera, without Qt's signals (the module
// and the application each keep their own meta-objects). The callbacks are called on the thread
// that owns the camera.

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class CameraBackend
{
public:
    virtual ~CameraBackend() = default;
    virtual void start(const QSize &size, int fps, int quality) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual QSize size() const = 0;
    virtual QImage frame() const = 0;

    std::function<void()> onFrame;
    std::function<void(const QString &)> onFailed;
};
