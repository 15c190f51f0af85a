#pragma once

// The one notice panel. It lives in whichever view is active, slides down from above that view's
// top edge and lists every notice of the run with its icon and time, the newest selected. A tap
// on its handle slides it away; a drag out of the handle enlarges or shrinks it.
//
// The behaviour is here; NotifierUi.qml draws it (skin DropShadowBorderSkin) and binds to the
// geometry below, which the two animations move.

#include "listmodel.h"
#include "value.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QPropertyAnimation;
class QQuickItem;
class QQuickWindow;
class View;

class Notifier : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shared panel is Utils::notifier()")
    Q_PROPERTY(qreal x READ x NOTIFY xChanged FINAL)
    Q_PROPERTY(qreal y READ y WRITE setY NOTIFY yChanged FINAL)
    Q_PROPERTY(qreal width READ width CONSTANT FINAL)
    Q_PROPERTY(qreal height READ height WRITE setHeight NOTIFY heightChanged FINAL)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged FINAL)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged FINAL)
    // How far the panel overhangs each side of a stage narrower than itself (0 when it fits).
    Q_PROPERTY(qreal overhang READ overhang NOTIFY xChanged FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged FINAL)
    Q_PROPERTY(ValueListModel *model READ model CONSTANT FINAL)

public:
    // Notice types.
    static constexpr int NOTIFY_SUCCESS = 0;
    static constexpr int NOTIFY_WARNING = 1;
    static constexpr int NOTIFY_ERROR = 2;
    static constexpr int NOTIFY_INFORMATION = 3;
    static constexpr int NOTIFY_IDEA = 4;
    static constexpr int NOTIFY_MESSAGE = 5;

    // Geometry.
    static constexpr qreal kWidth = 500;
    static constexpr qreal kHeight = 120;     // down
    static constexpr qreal kFullHeight = 250; // down, enlarged
    static constexpr qreal kAwayY = -150;     // wholly above the view's top edge
    static constexpr qreal kShadowOffset = 4; // the skin's shadow reaches this far below
    static constexpr qreal kEnlargedAbove = 200;
    static constexpr int kAnimationMs = 250;
    // Same title and message within this time of the newest notice: a repeat, dropped.
    static constexpr qint64 kRepeatMs = 1000;

    using Click = std::function<void(const Value &event)>;

    explicit Notifier(QObject *parent = nullptr);
    ~Notifier() override;

    // Oldest first; starts with the seeded record, and nothing removes a record.
    List notifications() const { return m_notifications; }

    // Raising a notice on a view (what Utils::notify does with the active view): moves the panel
    // into the view, drops a repeat, and with show pops the panel and adds the notice. Anything
    // but a record counts as no notice. Returns whether the notice was added.
    bool raise(View *view, const Value &notice, bool show = true);
    // Whether notice repeats last: same title and message, and dated at most kRepeatMs later
    // (or earlier). A notice without a date counts as dated now.
    static bool isRepeat(const Value &notice, const Value &last, const QDateTime &now);

    // Fills the absent fields into the caller's record, appends it and selects it.
    void addNotification(const Record &notice);
    Value getLastItem() const;
    void show();
    void center();
    void notificationsPop(bool pop = true);
    void notify(const Value &notice = Value());
    bool isPlaying() const;
    void focusLast();
    // Slides the panel away (a tap on the handle, or its key or press action).
    Q_INVOKABLE void hide();

    // The action run when the row of that notice is tapped.
    void setClick(const Record &notice, Click click);

    // The icon given to a notice of that type.
    static QUrl iconOfType(const Value &type);
    // "Title (HH:mm)", or the title alone when the record has no date.
    static QString rowLabel(const Value &record);

    // Handle gestures, from the look. The pointer leaving the handle while pressed is reported
    // once per press, with its vertical position within the handle.
    Q_INVOKABLE void handlePressed();
    Q_INVOKABLE void handleMoved(qreal x, qreal y, qreal handleWidth, qreal handleHeight);
    Q_INVOKABLE void handleReleased();
    Q_INVOKABLE void handleTapped();
    // Also the handle's Down key (as a drag out below its top edge) and Up key (out through it).
    Q_INVOKABLE void pointerLeftHandle(qreal y);

    Q_INVOKABLE void rowTapped(int row);
    Q_INVOKABLE QString labelAt(int row) const;
    Q_INVOKABLE QUrl iconAt(int row) const;
    Q_INVOKABLE QString messageAt(int row) const;

    qreal x() const { return m_x; }
    qreal y() const { return m_y; }
    void setY(qreal y);
    qreal width() const { return kWidth; }
    qreal height() const { return m_height; }
    void setHeight(qreal height);
    bool isVisible() const { return m_visible; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    qreal overhang() const { return m_x < 0 ? -m_x : 0; }
    int currentIndex() const { return m_currentIndex; }
    ValueListModel *model() const { return m_model; }

    View *hostView() const { return m_view; }
    QQuickItem *item() const { return m_item; }
    QPropertyAnimation *animNotificationsPop() const { return m_pop; }
    QPropertyAnimation *animNotificationsFull() const { return m_full; }

signals:
    void xChanged();
    void yChanged();
    void heightChanged();
    void visibleChanged();
    void enabledChanged();
    void currentIndexChanged();
    // The selected row is to be scrolled into view (also when the selection did not change).
    void focusRequested();
    void added(const Record &notice);
    // Every notice handed to raise(), shown or not (a notice raised with show off is kept
    // nowhere else).
    void raised(const Value &notice, bool show);

private:
    void moveInto(View *view);
    void watchStage(QQuickWindow *window);
    void makePop();
    void makeFull();
    void setX(qreal x);
    void setCurrentIndex(int index);

    List m_notifications;
    ValueListModel *m_model;
    QHash<RecordData *, std::pair<Record, Click>> m_clicks;
    QPointer<View> m_view;
    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_awaitingLook; // a view that is shown before its look exists
    QMetaObject::Connection m_stageWidth;
    QPropertyAnimation *m_pop = nullptr;
    QPropertyAnimation *m_full = nullptr;
    qreal m_x = 0;
    qreal m_y = kAwayY;
    qreal m_height = kHeight;
    bool m_visible = false;
    bool m_enabled = true;
    bool m_pressed = false;
    bool m_leftDuringPress = false;
    int m_currentIndex = -1;
};
