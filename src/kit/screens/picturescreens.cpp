/*
 * Shows a single picture and takes a new one with a device camera. When the edit screen is
 * activated it counts the cameras, derives its state from that number and opens the first; a tap
 * keeps the current frame as a snapshot, and only saving writes it into the record shared with the
 * screen below. One camera at most is held at a time: turnOnCamera first goes through
 * turnCameraOff, which also runs on removal, on destruction and after a failure. CameraPicture
 * paints an image centred in its bounds.
 */
#include "picturescreens.h"

#include "controller.h"
#include "runtime/guard.h"
#include "utils.h"

#include <QBuffer>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>

// ---- ImageView --------------------------------------------------------------------------------

ImageView::ImageView(QObject *parent) : View(parent)
{
    setTitle(QStringLiteral("Foto"));
}

void ImageView::initialize()
{
    // Without a record an empty observable one stands in, so the edit screen still has something
    // to write the picture into.
    m_record = data().isRecord() ? data().toRecord() : Record::observable();
    emit recordChanged();
}

QString ImageView::source() const
{
    const Value v = m_record.value(QStringLiteral("source"));
    return v.isNullish() ? QString() : v.toString();
}

void ImageView::btnEdit_clickHandler()
{
    // Both screens hold the same record, so a saved picture shows up here when onActivate emits
    // recordChanged.
    Controller::pushView<ImageEdit>(m_record);
}
void ImageView::back()
{
    Controller::popView();
}

// ---- ImageEdit --------------------------------------------------------------------------------

ImageEdit::ImageEdit(QObject *parent) : View(parent)
{
    setTitle(QStringLiteral("Foto maken"));
}

ImageEdit::~ImageEdit()
{
    // Covers a screen destroyed without onRemoving. After onRemoving there is nothing left to stop
    // and no signal goes out.
    turnCameraOff();
}

QImage ImageEdit::frame() const
{
    return m_cam ? m_cam->frame() : QImage();
}
QSize ImageEdit::frameSize() const
{
    return m_cam ? m_cam->size() : QSize();
}

QString ImageEdit::previewSource() const
{
    const Value v = m_record.value(QStringLiteral("source"));
    return v.isNullish() ? QString() : v.toString();
}

void ImageEdit::setCurrentState(const QString &state)
{
    m_state = state;
    emit stateChanged();
}

void ImageEdit::viewActivateHandler()
{
    // The new record is stored as the view's data, so a later activation goes on with the same
    // one.
    if (!data().isRecord()) {
        setData(Record::observable());
    }
    m_record = data().toRecord();
    emit previewChanged();
    if (Cameras::isSupported()) {
        m_names = Cameras::names();
        m_numCams = int(m_names.size());
        m_reason = m_numCams == 0 ? QStringLiteral("Dit apparaat heeft geen camera.") : QString();
        // Two states cover working cameras: one camera gives "one", two or more give "two".
        setCurrentState(m_numCams == 0       ? QStringLiteral("unsupported")
                            : m_numCams == 1 ? QStringLiteral("one")
                                             : QStringLiteral("two"));
        if (m_numCams > 0)
            turnOnCamera(0);
    } else {
        m_reason = QStringLiteral("Camera's worden op dit apparaat niet ondersteund.");
        setCurrentState(QStringLiteral("unsupported"));
    }
    QQuickWindow *stage = Utils::getStage();
    // Activation can happen more than once; without m_listening each round would add another pair
    // of connections and turn the picture several times for one resize.
    if (stage && Utils::stageAutoOrients() && !m_listening) {
        m_listening = true;
        connect(stage, &QWindow::widthChanged, this,
                guarded([this](int) { onOrientationChange(); }));
        connect(stage, &QWindow::heightChanged, this,
                guarded([this](int) { onOrientationChange(); }));
    }
}

void ImageEdit::turnOnCamera(int index)
{
    // The old camera is released before the next is opened, since both may be the same device.
    turnCameraOff();
    m_currentCamera = index;
    m_cameraIsOn = true;
    emit cameraChanged();
    CameraSource *cam = Cameras::open(QString::number(index), this);
    if (!cam)
        return;
    m_cam = cam;
    // Connected before start, so a frame or failure reported from within start is not missed.
    connect(cam, &CameraSource::frameChanged, this, &ImageEdit::frameChanged);
    connect(cam, &CameraSource::failed, this,
            guarded([this](const QString &reason) { cameraFailed(reason); }));
    cam->start(viewSize(), 30, 100);
    // A second cameraChanged is needed because frameSize, which it notifies, has a camera to ask
    // only now that m_cam is set.
    emit cameraChanged();
    rotateCamera();
}

QSize ImageEdit::viewSize() const
{
    if (QQuickItem *own = item()) {
        const QSize size = own->size().toSize();
        if (!size.isEmpty())
            return size;
    }
    if (QQuickWindow *stage = Utils::getStage(); stage && !stage->size().isEmpty())
        return stage->size();
    return QSize(360, 480);
}

// A camera that fails or goes away leaves no frozen picture: the screen says why and the
// record stays as it was.
void ImageEdit::cameraFailed(const QString &reason)
{
    turnCameraOff();
    // The reason goes in before the state, since stateChanged is also the signal that makes QML
    // read unsupportedReason. The closing frameChanged then makes it fetch frame(), which is a
    // null image without a camera.
    m_reason = reason;
    setCurrentState(QStringLiteral("unsupported"));
    emit frameChanged();
}

void ImageEdit::turnCameraOff()
{
    const bool was = m_cameraIsOn || m_cam;
    m_cameraIsOn = false;
    if (m_cam) {
        m_cam->stop();
        // Disconnecting first keeps late frames and failures away from this screen. The object is
        // deleted later and not at once, because this can run inside the camera's own failed
        // signal.
        m_cam->disconnect(this);
        m_cam->deleteLater();
        m_cam = nullptr;
    }
    if (was)
        emit cameraChanged();
}

void ImageEdit::turnCameraOnOff()
{
    if (m_cameraIsOn)
        turnCameraOff();
    else
        turnOnCamera(m_currentCamera);
}

void ImageEdit::toggleCamera_changeHandler(bool on)
{
    turnOnCamera(on ? 0 : 1);
}

ImageEdit::Angles ImageEdit::rotationAngles(bool landscape, bool blackBerry,
                                            const QString &orientation)
{
    // The second number is a turn relative to the first: landscape starts at 90 and turns by -90
    // to end at 0, portrait goes from 0 to 90. In portrait, an upside-down BlackBerry turns by 90
    // - 180 = -90.
    Angles a = landscape ? Angles{90, -90} : Angles{0, 90};
    if (blackBerry
        && (orientation == QLatin1String("upsideDown")
            || orientation == QLatin1String("rotatedRight")))
        a.to -= 180;
    return a;
}

void ImageEdit::setRotationAngles()
{
    QQuickWindow *stage = Utils::getStage();
    m_isLandscape = stage ? Utils::isLandscape(stage) : Utils::isLandscape();
    const Angles a =
        rotationAngles(m_isLandscape, Utils::isBlackBerry(), Utils::stageOrientation());
    m_fromAngle = a.from;
    m_toAngle = a.to;
}

void ImageEdit::rotateCamera()
{
    setRotationAngles();
    emit uicRotated(m_fromAngle, m_toAngle);
}

void ImageEdit::onOrientationChange()
{
    rotateCamera();
}

void ImageEdit::setSnapShot()
{
    // The frame as the camera delivers it, without the turn of the live picture.
    m_preview = frame();
    emit previewChanged();
    // m_previewRotation remembers the last turn announced. A first snapshot with a turn of 90
    // emits previewRotated; a second in the same orientation does not, so the preview is not
    // turned again.
    if (m_previewRotation != m_toAngle) {
        m_previewRotation = m_toAngle;
        emit previewRotated(m_fromAngle, m_toAngle);
    }
}

void ImageEdit::btnSave_clickHandler()
{
    // Without a snapshot, or when it was taken with no frame to keep, the record keeps its old
    // picture.
    if (!m_preview.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        m_preview.save(&buffer, "PNG");
        // As a data URL the whole picture travels as text in the record, so no file has to be kept
        // for it.
        m_record.set(QStringLiteral("source"),
                     QStringLiteral("data:image/png;base64,")
                         + QString::fromLatin1(png.toBase64()));
    }
    Controller::popView();
}

void ImageEdit::back()
{
    Controller::popView();
}

void ImageEdit::removingHandler()
{
    turnCameraOff();
}

// ---- CameraPicture ----------------------------------------------------------------------------

void CameraPicture::setImage(const QImage &image)
{
    m_image = image;
    emit imageChanged();
    // A painted item keeps its last drawing until update() asks for a new one.
    update();
}

void CameraPicture::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    // A 640 by 480 image in a 320 by 320 item is scaled to 320 by 240 and drawn from (0, 40),
    // leaving equal bands above and below.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                        fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}
