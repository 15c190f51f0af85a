#pragma once

// The device's cameras behind a small interface: their names ("0", "1", ... in the order the
// system lists them) and a live source per camera that delivers frames at a chosen size, frame
// rate and quality. The desktop's provider is Qt Multimedia; tests set a provider of their own
// (a scripted video source), through which they drive frames and failures.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <functional>

class CameraSource : public QObject
{
    Q_OBJECT
public:
    explicit CameraSource(QObject *parent = nullptr) : QObject(parent) {}
    // Asks for a capture of about `size` at `fps` frames per second, keeping the size in
    // preference to the rate; `quality` 0-100 (100: best, no bandwidth limit).
    virtual void start(const QSize &size, int fps, int quality) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // The capture size in use (invalid before start).
    virtual QSize size() const = 0;
    // The latest frame (null before the first).
    virtual QImage frame() const = 0;

signals:
    void frameChanged();
    // The camera failed or went away; the text says why, in Dutch.
    void failed(const QString &reason);
};

class Cameras
{
public:
    Cameras() = delete;

    struct Provider
    {
        std::function<bool()> supported;
        std::function<QStringList()> names;
        std::function<CameraSource *(const QString &name, QObject *parent)> open;
    };

    static bool isSupported();
    static QStringList names();
    // The live source of the camera with that name; null when there is none.
    static CameraSource *open(const QString &name, QObject *parent = nullptr);
    // A provider of a test; an empty one restores the platform's.
    static void setProvider(const Provider &provider);
};
