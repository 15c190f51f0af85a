#include "camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <cmath>
#include <optional>

namespace {

std::optional<Cameras::Provider> s_provider;

// One camera of Qt Multimedia with a video sink that keeps the latest frame.
class MultimediaCamera : public CameraSource
{
public:
    MultimediaCamera(const QCameraDevice &device, QObject *parent)
        : CameraSource(parent), m_device(device), m_camera(device)
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_frame = frame.toImage();
            emit frameChanged();
        });
        connect(&m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
            if (error != QCamera::NoError)
                emit failed(QStringLiteral("De camera gaf een fout: %1").arg(text));
        });
        connect(&m_devices, &QMediaDevices::videoInputsChanged, this, [this] {
            for (const QCameraDevice &d : QMediaDevices::videoInputs())
                if (d.id() == m_device.id())
                    return;
            emit failed(QStringLiteral("De camera is niet meer beschikbaar."));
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
            const double sizeGap = std::abs(r.width() - size.width()) + std::abs(r.height() - size.height());
            const double rateGap = (fps < f.minFrameRate() || fps > f.maxFrameRate())
                ? std::min(std::abs(fps - f.minFrameRate()), std::abs(fps - f.maxFrameRate())) : 0;
            const double score = sizeGap * 1000 + rateGap;
            if (score < bestScore) {
                bestScore = score;
                best = f;
            }
        }
        if (!best.isNull())
            m_camera.setCameraFormat(best);
        Q_UNUSED(quality)   // Qt's cameras deliver uncompressed frames: quality is always the best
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
};

} // namespace

bool Cameras::isSupported()
{
    if (s_provider && s_provider->supported)
        return s_provider->supported();
    return true;
}

QStringList Cameras::names()
{
    if (s_provider && s_provider->names)
        return s_provider->names();
    QStringList out;
    const auto inputs = QMediaDevices::videoInputs();
    for (int i = 0; i < inputs.size(); ++i)
        out << QString::number(i);
    return out;
}

CameraSource *Cameras::open(const QString &name, QObject *parent)
{
    if (s_provider && s_provider->open)
        return s_provider->open(name, parent);
    bool ok = false;
    const int index = name.toInt(&ok);
    const auto inputs = QMediaDevices::videoInputs();
    if (!ok || index < 0 || index >= inputs.size())
        return nullptr;
    return new MultimediaCamera(inputs.at(index), parent);
}

void Cameras::setProvider(const Provider &provider)
{
    if (!provider.names && !provider.open && !provider.supported)
        s_provider.reset();
    else
        s_provider = provider;
}
