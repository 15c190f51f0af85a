#include "notifier.h"

#include "constants.h"
#include "shelllog.h"
#include "utils.h"

#include "animation.h"
#include "assets.h"
#include "runtime/clock.h"
#include "runtime/guard.h"
#include "runtime/view.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

namespace {
constexpr auto kUiUrl = "qrc:/Kelvoran/Shell/NotifierUi.qml";

Value pictureValue(const QUrl &url)
{
    return Value(url.toString());
}

// A title or message as the panel keeps and shows it: a text longer than Value::MaxShownText
// characters is cut, and a list or bytes (whose text can be any length) become their text, cut
// likewise. Other values are short in text and stay as they are.
Value shownText(const Value &v)
{
    if (v.isString())
        return v.toString().size() <= Value::MaxShownText
            ? v
            : Value(Value::clipped(v.toString(), Value::MaxShownText));
    if (v.isList() || v.isBytes())
        return v.toString(Value::MaxShownText);
    return v;
}
} // namespace

Notifier::Notifier(QObject *parent)
    : QObject(parent), m_notifications(List::observable()), m_model(new ValueListModel(this))
{
    Record seeded;
    seeded.set(QStringLiteral("title"), QStringLiteral("Laatste melding"))
        .set(QStringLiteral("message"), QStringLiteral("Er zijn geen verdere meldingen."))
        .set(QStringLiteral("date"), Clock::now())
        .set(QStringLiteral("icon"), pictureValue(Assets::ImgInformationMessage))
        .set(QStringLiteral("type"), QStringLiteral("notification"));
    m_notifications.append(seeded);
    m_model->setList(m_notifications,
                     {QStringLiteral("type"), QStringLiteral("title"), QStringLiteral("message"),
                      QStringLiteral("date"), QStringLiteral("icon")});
    m_currentIndex = 0;

    // The stage turning with the device: centre again on each turn.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        app && Utils::stageAutoOrients())
        if (QScreen *screen = app->primaryScreen())
            connect(screen, &QScreen::orientationChanged, this,
                    guarded([this](Qt::ScreenOrientation) { center(); }));
}

Notifier::~Notifier() = default;

// ---------------------------------------------------------------------------------------------
// Raising a notice

bool Notifier::raise(View *view, const Value &notice, bool show)
{
    emit raised(notice, show);
    if (!view)
        return false; // no active view: the notice is dropped
    moveInto(view);
    const bool given = notice.isRecord();
    if (given && isRepeat(notice, getLastItem(), Clock::now()))
        return false;
    if (!show)
        return false;
    notify(given ? notice : Value());
    return given;
}

bool Notifier::isRepeat(const Value &notice, const Value &last, const QDateTime &now)
{
    if (!notice.isRecord() || !last.isRecord())
        return false;
    const QString title = QStringLiteral("title"), message = QStringLiteral("message"),
                  date = QStringLiteral("date");
    if (!shownText(notice[title]).looseEquals(shownText(last[title]))
        || !shownText(notice[message]).looseEquals(shownText(last[message])))
        return false;
    const QDateTime lastDate = last[date].toDate();
    if (!lastDate.isValid())
        return false;
    QDateTime when = notice[date].toDate();
    if (!when.isValid())
        when = now;
    return lastDate.msecsTo(when) <= kRepeatMs;
}

void Notifier::moveInto(View *view)
{
    m_view = view;
    disconnect(m_awaitingLook);
    QQuickItem *host = view->item();
    if (!host) {
        // A view without a look yet (one that raises a notice while it initialises, before the
        // navigator draws it) gets the panel once it is shown; a view that never has a look
        // (unit tests) keeps it all the same.
        QPointer<View> waiting(view);
        m_awaitingLook = connect(view, &View::activated, this, guarded([this, waiting] {
                                     if (waiting && waiting == m_view && waiting->item())
                                         moveInto(waiting);
                                 }));
        return;
    }
    // Drawn by the engine of the view it goes into: a look made by an engine that has gone (an
    // earlier application object of the same process) no longer runs its handlers.
    if (m_item && qmlEngine(m_item) != qmlEngine(host))
        delete m_item.data();
    if (!m_item) {
        QQmlEngine *engine = qmlEngine(host);
        if (!engine)
            return;
        QQmlComponent component(engine, QUrl(QString::fromLatin1(kUiUrl)));
        if (!component.isReady()) {
            // Made from a broken look, the component would crash where it is created.
            qCWarning(lcNotifier) << "cannot draw the notice panel" << component.errors();
            return;
        }
        QObject *object = component.createWithInitialProperties(
            {{QStringLiteral("notifier"), QVariant::fromValue<QObject *>(this)}});
        m_item = qobject_cast<QQuickItem *>(object);
        if (!m_item) {
            qCWarning(lcNotifier) << "cannot draw the notice panel" << component.errors();
            delete object;
            return;
        }
        m_item->setParent(this);
        // Shown in a window only once its view is: centred on that window as soon as it is.
        connect(m_item, &QQuickItem::windowChanged, this, guarded([this](QQuickWindow *window) {
                    watchStage(window);
                    center();
                }));
    }
    if (m_item->parentItem() != host)
        m_item->setParentItem(host); // appended last: the view's topmost child
    watchStage(host->window());
}

void Notifier::watchStage(QQuickWindow *window)
{
    if (window == m_window)
        return;
    disconnect(m_stageWidth);
    m_window = window;
    if (window)
        m_stageWidth =
            connect(window, &QWindow::widthChanged, this, guarded([this](int) { center(); }));
}

// ---------------------------------------------------------------------------------------------
// The panel's operations

void Notifier::addNotification(const Record &notice)
{
    Record r = notice;
    // The panel keeps every notice of the run: it keeps, and shows, a title and a message of a
    // size it can show, whatever the caller passed.
    for (const QString &field : {QStringLiteral("title"), QStringLiteral("message")})
        if (r.has(field))
            if (const Value shown = shownText(r.value(field)); !shown.strictEquals(r.value(field)))
                r.set(field, shown);
    if (!r.has(QStringLiteral("date")))
        r.set(QStringLiteral("date"), Clock::now());
    if (!r.has(QStringLiteral("type")))
        r.set(QStringLiteral("type"), NOTIFY_MESSAGE);
    if (r.value(QStringLiteral("title")).isNullish())
        r.set(QStringLiteral("title"), QStringLiteral("Melding"));
    if (!r.has(QStringLiteral("icon")))
        r.set(QStringLiteral("icon"), pictureValue(iconOfType(r.value(QStringLiteral("type")))));
    m_notifications.append(r);
    emit added(r);
    focusLast();
}

Value Notifier::getLastItem() const
{
    return m_notifications.isEmpty() ? Value::null()
                                     : m_notifications.at(m_notifications.length() - 1);
}

void Notifier::show()
{
    if (m_visible)
        return;
    m_visible = true;
    emit visibleChanged();
}

void Notifier::center()
{
    if (!m_window)
        return;
    setX((m_window->width() - kWidth) / 2);
}

void Notifier::notificationsPop(bool pop)
{
    center();
    show();
    makePop();
    m_pop->stop();
    m_pop->setDirection(pop ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_pop->start();
    if (pop)
        callLater(this, [this] { focusLast(); });
}

void Notifier::notify(const Value &notice)
{
    notificationsPop(true);
    if (notice.isRecord())
        addNotification(notice.toRecord());
}

bool Notifier::isPlaying() const
{
    return (m_pop && m_pop->state() == QAbstractAnimation::Running)
        || (m_full && m_full->state() == QAbstractAnimation::Running);
}

void Notifier::focusLast()
{
    setCurrentIndex(m_notifications.length() - 1);
    emit focusRequested();
}

void Notifier::hide()
{
    // Taller than down (enlarged, or still growing): it shrinks as it slides, and a growth under
    // way turns back where it is, so the panel never ends the slide taller than the space above.
    const bool growing = m_full && m_full->state() == QAbstractAnimation::Running;
    if (m_height > kHeight || growing) {
        makeFull();
        const bool running = m_full->state() == QAbstractAnimation::Running;
        m_full->setDirection(QAbstractAnimation::Backward);
        if (!running)
            m_full->start();
    }
    makePop();
    m_pop->stop();
    m_pop->setDirection(QAbstractAnimation::Backward);
    m_pop->start();
}

void Notifier::makePop()
{
    if (!m_pop)
        m_pop = Animation::getPropertyAnimation(this, "y", m_y, 0.0, kAnimationMs);
}

void Notifier::makeFull()
{
    if (m_full)
        return;
    m_full = Animation::getPropertyAnimation(this, "height", m_height, kFullHeight, kAnimationMs);
    connect(m_full, &QAbstractAnimation::finished, this, guarded([this] { focusLast(); }));
}

void Notifier::setClick(const Record &notice, Click click)
{
    if (click)
        m_clicks.insert(notice.data(), {notice, std::move(click)});
    else
        m_clicks.remove(notice.data());
}

// ---------------------------------------------------------------------------------------------
// Gestures and rows

void Notifier::handlePressed()
{
    m_pressed = true;
    m_leftDuringPress = false;
}

void Notifier::handleMoved(qreal x, qreal y, qreal handleWidth, qreal handleHeight)
{
    if (!m_pressed || m_leftDuringPress)
        return;
    if (x >= 0 && x < handleWidth && y >= 0 && y < handleHeight)
        return;
    m_leftDuringPress = true;
    pointerLeftHandle(y);
}

void Notifier::handleReleased()
{
    m_pressed = false;
}

void Notifier::handleTapped()
{
    if (m_leftDuringPress)
        return; // a drag that came back is not a tap
    hide();
}

void Notifier::pointerLeftHandle(qreal y)
{
    makeFull();
    if (isPlaying())
        return;
    if (y > 0) {
        if (m_height < kEnlargedAbove) {
            m_full->setDirection(QAbstractAnimation::Forward);
            m_full->start();
        }
    } else if (m_height > kEnlargedAbove) {
        m_full->setDirection(QAbstractAnimation::Backward);
        m_full->start();
    } else {
        makePop();
        m_pop->setDirection(QAbstractAnimation::Backward);
        m_pop->start();
    }
}

void Notifier::rowTapped(int row)
{
    if (row < 0 || row >= m_notifications.length())
        return;
    setCurrentIndex(row);
    const Value record = m_notifications.at(row);
    const auto it = m_clicks.constFind(record.toRecord().data());
    if (it == m_clicks.constEnd())
        return;
    const Click click = it->second;
    const Value event =
        Record{{QStringLiteral("type"), QStringLiteral("click")}, {QStringLiteral("index"), row}};
    Guard::run([&] { click(event); });
}

QUrl Notifier::iconOfType(const Value &type)
{
    if (type.isNumber()) {
        const double t = type.toNumber();
        if (t == NOTIFY_SUCCESS)
            return Assets::ImgSuccess;
        if (t == NOTIFY_WARNING)
            return Assets::ImgWarning;
        if (t == NOTIFY_ERROR)
            return Assets::ImgError;
        if (t == NOTIFY_INFORMATION)
            return Assets::ImgInformation;
        if (t == NOTIFY_IDEA)
            return Assets::ImgIdea;
    }
    return Assets::ImgInformationMessage;
}

QString Notifier::rowLabel(const Value &record)
{
    const QString title = record[QStringLiteral("title")].isNullish()
        ? QString()
        : record[QStringLiteral("title")].toString(Value::MaxShownText);
    const QDateTime date = record[QStringLiteral("date")].toDate();
    if (!date.isValid())
        return title;
    return title + QStringLiteral(" (") + Utils::formatDate(date, Constants::FORMAT_TIME) + u')';
}

QString Notifier::labelAt(int row) const
{
    return rowLabel(m_notifications.at(row));
}

QUrl Notifier::iconAt(int row) const
{
    const Value icon = m_notifications.at(row)[QStringLiteral("icon")];
    return icon.isNullish() ? QUrl() : QUrl(icon.toString());
}

QString Notifier::messageAt(int row) const
{
    const Value message = m_notifications.at(row)[QStringLiteral("message")];
    return message.isNullish() ? QString() : message.toString(Value::MaxShownText);
}

// ---------------------------------------------------------------------------------------------
// Geometry

void Notifier::setX(qreal x)
{
    if (x == m_x)
        return;
    m_x = x;
    emit xChanged();
}

void Notifier::setY(qreal y)
{
    if (y == m_y)
        return;
    m_y = y;
    emit yChanged();
}

void Notifier::setHeight(qreal height)
{
    if (height == m_height)
        return;
    m_height = height;
    emit heightChanged();
    // Away is wholly above the view's top edge, shadow included, whatever the height.
    const bool away = m_y <= kAwayY && !(m_pop && m_pop->state() == QAbstractAnimation::Running);
    if (away && m_y > -(m_height + kShadowOffset))
        setY(-(m_height + kShadowOffset));
}

void Notifier::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void Notifier::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
}
