// The desktop's cameras through Qt Multimedia, in a module of its own: the application loads it
// (and Qt Multimedia with its sound and codec libraries) only when a screen first asks for a
// camera, not at start-up.

#include "cameramodule.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>

namespace {

// One camera of Qt Multimedia with a video sink that keeps the latest frame.
class MultimediaCamera : public CameraBackend
{
public:
    explicit MultimediaCamera(const QCameraDevice &device) : m_device(device), m_camera(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_context,
                         [this](const QVideoFrame &frame) {
                             m_frame = frame.toImage();
                             if (onFrame)
                                 onFrame();
                         });
        QObject::connect(&m_camera, &QCamera::errorOccurred, &m_context,
                         [this](QCamera::Error error, const QString &text) {
                             if (error != QCamera::NoError)
                                 if (onFailed)
                                     onFailed(
                                         QStringLiteral("De camera gaf een fout: %1").arg(text));
                         });
        QObject::connect(&m_devices, &QMediaDevices::videoInputsChanged, &m_context, [this] {
            for (const QCameraDevice &d : QMediaDevices::videoInputs())
                if (d.id() == m_device.id())
                    return;
            if (onFailed)
                onFailed(QStringLiteral("De camera is niet meer beschikbaar."));
        });
    }

    void start(const QSize &size, int fps, int quality) override
    {
        // The format nearest the asked size, then the rate nearest the asked one.
        const auto formats = m_device.videoFormats();
        QCameraFormat best;
        double bestScore = 1e18;
        for (const QCameraFormat &f : formats) {
            const QSize r = f.resolution();
            const double sizeGap =
                std::abs(r.width() - size.width()) + std::abs(r.height() - size.height());
            const double rateGap = (fps < f.minFrameRate() || fps > f.maxFrameRate())
                ? std::min(std::abs(fps - f.minFrameRate()), std::abs(fps - f.maxFrameRate()))
                : 0;
            const double score = sizeGap * 1000 + rateGap;
            if (score < bestScore) {
                bestScore = score;
                best = f;
            }
        }
        if (!best.isNull())
            m_camera.setCameraFormat(best);
        Q_UNUSED(quality) // Qt's cameras deliver uncompressed frames: quality is always the best
        m_camera.start();
    }
    void stop() override { m_camera.stop(); }
    bool isActive() const override { return m_camera.isActive(); }
    QSize size() const override { return m_camera.cameraFormat().resolution(); }
    QImage frame() const override { return m_frame; }

private:
    QCameraDevice m_device;
    QCamera m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    QMediaDevices m_devices;
    QImage m_frame;
    QObject m_context; // last: gone first, so no connection outlives the members it uses
};

} // namespace

extern "C" Q_DECL_EXPORT int kelvoranCameraCount()
{
    return int(QMediaDevices::videoInputs().size());
}

extern "C" Q_DECL_EXPORT CameraBackend *kelvoranCameraOpen(int index)
{
    const auto inputs = QMediaDevices::videoInputs();
    if (index < 0 || index >= inputs.size())
        return nullptr;
    return new MultimediaCamera(inputs.at(index));
}
