/*
 * Answers questions about cameras from the provider that is set, or else from a library loaded at
 * first use. The provider is consulted function by function, so one that sets only `names` still
 * leaves `open` to the module. Names are the module's indices as text: `names` writes them and
 * `open` turns them back into a number. A camera of the module is wrapped so that its plain
 * callbacks come out as Qt signals.
 */
#include "camera.h"

#include "cameramodule.h"
#include "platformlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <memory>
#include <optional>

namespace {

std::optional<Cameras::Provider> s_provider;

// The module with the desktop's cameras, loaded at the first question about them.
struct Module
{
    int (*count)() = nullptr;
    CameraBackend *(*open)(int) = nullptr;
};

const Module &module()
{
    // A failed load is remembered too: it leaves both pointers null for the rest of the run, which
    // callers test before a call.
    static const Module loaded = [] {
        Module m;
        // Beside the executable when the application is copied elsewhere, else where it was built.
        const QFileInfo built(QStringLiteral(KELVORAN_CAMERA_MODULE));
        const QString beside =
            QDir(QCoreApplication::applicationDirPath()).filePath(built.fileName());
        // QLibrary does not unload in its destructor, so the resolved pointers outlive this local.
        QLibrary library(QFileInfo::exists(beside) ? beside : built.filePath());
        if (!library.load()) {
            qCWarning(lcCamera, "cameras: %s", qPrintable(library.errorString()));
            return m;
        }
        m.count = reinterpret_cast<int (*)()>(library.resolve("kelvoranCameraCount"));
        m.open = reinterpret_cast<CameraBackend *(*)(int)>(library.resolve("kelvoranCameraOpen"));
        // Both functions or neither, so a half-matching library never lists cameras it cannot
        // open.
        if (!m.count || !m.open)
            m = Module();
        return m;
    }();
    return loaded;
}

// A camera of the module as the screens see it.
class ModuleCamera : public CameraSource
{
public:
    ModuleCamera(CameraBackend *backend, QObject *parent) : CameraSource(parent), m_backend(backend)
    {
        // The backend is owned by this object, so capturing `this` in its callbacks is enough.
        m_backend->onFrame = [this] { emit frameChanged(); };
        m_backend->onFailed = [this](const QString &reason) { emit failed(reason); };
    }
    void start(const QSize &size, int fps, int quality) override
    {
        m_backend->start(size, fps, quality);
    }
    void stop() override { m_backend->stop(); }
    bool isActive() const override { return m_backend->isActive(); }
    QSize size() const override { return m_backend->size(); }
    QImage frame() const override { return m_backend->frame(); }

private:
    std::unique_ptr<CameraBackend> m_backend;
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
    const int count = module().count ? module().count() : 0;
    for (int i = 0; i < count; ++i)
        out << QString::number(i);
    return out;
}

CameraSource *Cameras::open(const QString &name, QObject *parent)
{
    if (s_provider && s_provider->open)
        return s_provider->open(name, parent);
    bool ok = false;
    const int index = name.toInt(&ok);
    // "1" gives index 1 and "front" gives null; the module checks the range.
    if (!ok || !module().open)
        return nullptr;
    CameraBackend *backend = module().open(index);
    return backend ? new ModuleCamera(backend, parent) : nullptr;
}

void Cameras::setProvider(const Provider &provider)
{
    if (!provider.names && !provider.open && !provider.supported)
        s_provider.reset();
    else
        s_provider = provider;
}
