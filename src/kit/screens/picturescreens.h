#pragma once

// The framework's picture screens: ImageView (one picture and an edit button) and ImageEdit
// (the live picture of a device camera, a snapshot on a tap, saved into the `source` of the
// very record it was pushed with). CameraPicture draws a frame in QML.

#include "camera/camera.h"
#include "runtime/view.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class ImageView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Kit/ImageViewUi.qml")
    Q_PROPERTY(QString source READ source NOTIFY recordChanged FINAL)
    Q_PROPERTY(QString name READ name NOTIFY recordChanged FINAL)

public:
    Q_INVOKABLE explicit ImageView(QObject *parent = nullptr);
    Record record() const { return m_record; }
    QString source() const;
    QString name() const { return m_record.value(QStringLiteral("name")).toString(); }
    Q_INVOKABLE void btnEdit_clickHandler();
    Q_INVOKABLE void back();

signals:
    void recordChanged();

protected:
    void initialize() override;
    void onActivate() override { emit recordChanged(); }

private:
    Record m_record;
};

class ImageEdit : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Kit/ImageEditUi.qml")
    Q_PROPERTY(QString currentState READ currentState NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString unsupportedReason READ unsupportedReason NOTIFY stateChanged FINAL)
    Q_PROPERTY(int numCams READ numCams NOTIFY stateChanged FINAL)
    Q_PROPERTY(int currentCamera READ currentCamera NOTIFY cameraChanged FINAL)
    Q_PROPERTY(bool cameraIsOn READ cameraIsOn NOTIFY cameraChanged FINAL)
    Q_PROPERTY(QImage frame READ frame NOTIFY frameChanged FINAL)
    Q_PROPERTY(QSize frameSize READ frameSize NOTIFY cameraChanged FINAL)
    Q_PROPERTY(QImage preview READ preview NOTIFY previewChanged FINAL)
    Q_PROPERTY(QString previewSource READ previewSource NOTIFY previewChanged FINAL)
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY frameChanged FINAL)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged FINAL)

public:
    Q_INVOKABLE explicit ImageEdit(QObject *parent = nullptr);
    ~ImageEdit() override;

    QString currentState() const { return m_state; }
    QString unsupportedReason() const { return m_reason; }
    int numCams() const { return m_numCams; }
    int currentCamera() const { return m_currentCamera; }
    bool cameraIsOn() const { return m_cameraIsOn; }
    QImage frame() const;
    QSize frameSize() const;
    QImage preview() const { return m_preview; }
    bool hasFrame() const { return !frame().isNull(); }
    bool hasPreview() const { return !m_preview.isNull(); }
    // What the preview shows before the first snapshot: the record's own picture.
    QString previewSource() const;
    Record record() const { return m_record; }
    int fromAngle() const { return m_fromAngle; }
    int toAngle() const { return m_toAngle; }
    int previewRotation() const { return m_previewRotation; }

    // The rotation of the live picture: {from, turned by}.
    struct Angles
    {
        int from;
        int to;
    };
    static Angles rotationAngles(bool landscape, bool blackBerry, const QString &stageOrientation);

    Q_INVOKABLE void onCamera1() { turnOnCamera(0); }
    Q_INVOKABLE void onCamera2() { turnOnCamera(1); }
    Q_INVOKABLE void turnCameraOff();
    Q_INVOKABLE void turnCameraOnOff();
    Q_INVOKABLE void toggleCamera_changeHandler(bool on);
    Q_INVOKABLE void onOrientationChange();
    // A tap on the live picture, the snapshot button or the preview.
    Q_INVOKABLE void setSnapShot();
    Q_INVOKABLE void btnSave_clickHandler();
    Q_INVOKABLE void back();
    // The size asked of the camera: the view's own (its drawn item's), else the stage's, else
    // 360 by 480 while neither exists.
    QSize viewSize() const;

signals:
    void stateChanged();
    void cameraChanged();
    void frameChanged();
    void previewChanged();
    // The look turns the live picture (uic) or the preview: set to `from`, then turned by `by`
    // over 500 ms about its centre.
    void uicRotated(int from, int by);
    void previewRotated(int from, int by);

protected:
    void onActivate() override { viewActivateHandler(); }
    void onRemoving() override { removingHandler(); }
    void viewActivateHandler();
    void removingHandler();

private:
    void turnOnCamera(int index = 0);
    void setRotationAngles();
    void rotateCamera();
    void setCurrentState(const QString &state);
    void cameraFailed(const QString &reason);

    Record m_record;
    QPointer<CameraSource> m_cam;
    QStringList m_names;
    int m_numCams = 0;
    int m_currentCamera = 0;
    bool m_cameraIsOn = false;
    bool m_isLandscape = true;
    int m_fromAngle = 0, m_toAngle = 0, m_previewRotation = 0;
    QString m_state = QStringLiteral("init");
    QString m_reason;
    QImage m_preview;
    bool m_listening = false;
};

// Draws a picture (a camera frame, a snapshot) fitted into the item, aspect kept.
class CameraPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged FINAL)
public:
    explicit CameraPicture(QQuickItem *parent = nullptr) : QQuickPaintedItem(parent) {}
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    void paint(QPainter *painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};
