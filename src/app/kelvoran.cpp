#include "kelvoran.h"

#include "application.h"
#include "applog.h"
#include "assessmentqml.h"
#include "constants.h"
#include "controller.h"
#include "documentscreens.h"
#include "init.h"
#include "kitqml.h"
#include "korvaneservices.h"
#include "loginqml.h"
#include "loginview.h"
#include "peoplescreens.h"
#include "picturescreens.h"
#include "screens/choicescreens.h"
#include "screens/loginstandaard.h"
#include "screens/pinscreens.h"
#include "shellqml.h"
#include "stackview.h"
#include "utils.h"
#include "views/kelvoran.h"

#include "runtime/appruntime.h"
#include "runtime/guard.h"
#include "runtime/resourcebundles.h"
#include "runtime/view.h"

#include <QImageReader>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QThreadPool>

void qml_register_types_Kelvoran_App();

namespace {
Kelvoran *s_instance = nullptr;
constexpr auto kWindowUrl = "qrc:/Kelvoran/App/KelvoranUi.qml";
} // namespace

Kelvoran::Kelvoran(QObject *parent) : QObject(parent), m_navigator(new Navigator(this))
{
    s_instance = this;
    Navigator::setCurrent(m_navigator);
    m_navigator->setFirstView(&Init::staticMetaObject);
}

Kelvoran::~Kelvoran()
{
    delete m_navigator;
    m_navigator = nullptr;
    delete m_engine;
    if (s_instance == this)
        s_instance = nullptr;
}

Kelvoran *Kelvoran::instance()
{
    return s_instance;
}

void Kelvoran::start(bool withWindow)
{
    if (withWindow)
        loadLooks();
    onInitialize();
    // The first view comes before the window: it asks for the configuration while the window is
    // still being made, and gets its look on the event loop once the window is attached (unless
    // the answer has covered it by then).
    m_navigator->start();
    if (withWindow)
        createWindow();
    onApplicationComplete();
}

void Kelvoran::onInitialize()
{
    // The configuration address that the network monitor starts on is set here.
    KorvaneServices::initApp(Constants::APP_KELVORAN, QStringLiteral("Kelvoran"),
                             Constants::APP_TYPE_PRODUCTION, QStringLiteral("kelvoran.xml"));
    Application::onInitializeHandler();
    // Views change without animation: this takes back the cross-fade set just before.
    Controller::setDefaultTransition(false);
    // The home view of the assessment screens, not this class (see views/kelvoran.h).
    Controller::openViewAfterLogin = &views::Kelvoran::staticMetaObject;
    Controller::loginView = &LoginView::staticMetaObject;
    // The kit's people, picture and document screens, which the shell's functions push.
    Controller::userView = &UserView::staticMetaObject;
    Controller::usersSearchView = &UsersSearch::staticMetaObject;
    Controller::imageView = &ImageView::staticMetaObject;
    Controller::fileStageWebView = &FileStageWebView::staticMetaObject;
    Controller::fileSaveAndOpenView = &FileSaveAndOpen::staticMetaObject;
    ResourceBundles::setLocaleChain({QStringLiteral("nl_NL"), QStringLiteral("en_US")});
    // What the desktop session is told while the screen is kept on (application complete).
    AppRuntime::instance()->setKeepAwakeReason(QStringLiteral("Beoordelen"));
}

void Kelvoran::onApplicationComplete()
{
    Application::onApplicationComplete();
    connect(m_navigator, &Navigator::persisting, this,
            guarded([] { Application::onPersisting(); }));
    // The navigator never loads a saved state (persistence is off at start), so it raises no
    // restoring event and Application::onRestoring has no caller here.
    AppRuntime *runtime = AppRuntime::instance();
    if (QQuickWindow *w = window()) {
        Utils::setStage(w);
        runtime->watchWindow(w);
    }
    // The launch arguments come as the first invoke, after these handlers are in place.
    runtime->deliverLaunchArguments();
    allowSessionRequestsAfterStart();
}

// Requests to the desktop session (keep awake) wait until the first view past start-up, the
// login view as a rule, has been drawn.
void Kelvoran::allowSessionRequestsAfterStart()
{
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(m_navigator, &Navigator::activeViewChanged, this, [this, waiting] {
        View *view = m_navigator->activeView();
        if (!view || qobject_cast<Init *>(view))
            return;
        disconnect(*waiting);
        QQuickWindow *w = window();
        if (!w) {
            AppRuntime::instance()->allowSessionRequests();
            return;
        }
        connect(w, &QQuickWindow::frameSwapped, AppRuntime::instance(),
                guarded([] { AppRuntime::instance()->allowSessionRequests(); }),
                Qt::SingleShotConnection);
        // Memory at the login view's first frame stays as it was; right after it the loader
        // thread is free for the looks still to come.
        connect(w, &QQuickWindow::frameSwapped, this, guarded([this] { loadLookAfterLogin(); }),
                Qt::SingleShotConnection);
    });
}

// The looks are compiled on the engine's loader thread: the window's first, then those of the
// start-up view and the login view. Meanwhile this thread goes on with the start (the single
// instance check, the initialise steps, the first view), and the window waits only for what is
// left of its own compilation when it is made.
void Kelvoran::loadLooks()
{
    if (m_engine)
        return;
    // Every module's types first: registering while the loader thread registers Qt Quick's own
    // would wait for it.
    registerShellQmlTypes();
    registerKitQmlTypes();
    registerLoginQmlTypes();
    registerAssessmentQmlTypes();
    static bool registered = false;
    if (!registered) {
        registered = true;
        qml_register_types_Kelvoran_App();
    }
    m_engine = new QQmlApplicationEngine;
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QStringList looks{QString::fromLatin1(kWindowUrl)};
    for (const QMetaObject *first : {&Init::staticMetaObject, Controller::loginView})
        if (const QString url = first ? View::uiUrl(first) : QString(); !url.isEmpty())
            looks << url;
    // The login screens' controls load their kinds' looks by address: compiled here too, so
    // that a screen does not wait for them behind the view after login's compilation.
    looks << loginControlLooks();
    for (const QString &url : std::as_const(looks))
        new QQmlComponent(m_engine, QUrl(url), QQmlComponent::Asynchronous, m_engine);
}

// The looks still to come are compiled on the loader thread from the login view's first frame
// on, while the login view is used, so that the view after login is only made, not compiled,
// once the login is through.
void Kelvoran::loadLookAfterLogin()
{
    if (!m_engine || m_afterLoginLook)
        return;
    // The first picture read from a file asks which image formats there are, which loads every
    // format plugin: a worker does that now, so the home view's pictures do not wait for it.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    // The looks the login is made on come first (the stack of screens, the choice, credentials
    // and PIN screens): the loader thread takes its work in order, and the login view waits for
    // a look it shows while that thread is busy with another.
    for (const QMetaObject *type : {&StackView::staticMetaObject, &LoginKeuze::staticMetaObject,
                                    &LoginStandaard::staticMetaObject, &LoginPin::staticMetaObject})
        new QQmlComponent(m_engine, QUrl(View::uiUrl(type)), QQmlComponent::Asynchronous, m_engine);
    const QString url = View::uiUrl(Controller::openViewAfterLogin);
    if (!url.isEmpty())
        m_afterLoginLook =
            new QQmlComponent(m_engine, QUrl(url), QQmlComponent::Asynchronous, m_engine);
    new QQmlComponent(m_engine, QUrl(views::Kelvoran::chooseHeadingUi()),
                      QQmlComponent::Asynchronous, m_engine);
    loadPanelLooksWhenHomeShown();
}

// The home view's first panels load Qt Quick Controls. They are compiled once its first state
// has been drawn: the loader thread then loads those libraries while the user looks at it, and
// the home view, made before, never waits for the loader thread behind them.
void Kelvoran::loadPanelLooksWhenHomeShown()
{
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(m_navigator, &Navigator::activeViewChanged, this, [this, waiting] {
        if (!qobject_cast<views::Kelvoran *>(m_navigator->activeView()))
            return;
        disconnect(*waiting);
        QQuickWindow *w = window();
        if (!w)
            return;
        connect(w, &QQuickWindow::frameSwapped, this, guarded([this] {
                    for (const QString &url : views::Kelvoran::firstPanelUis())
                        new QQmlComponent(m_engine, QUrl(url), QQmlComponent::Asynchronous,
                                          m_engine);
                }),
                Qt::SingleShotConnection);
    });
}

void Kelvoran::createWindow()
{
    loadLooks();
    // Made synchronously: this waits for the loader thread to finish the window's compilation.
    QQmlComponent look(m_engine, QUrl(QString::fromLatin1(kWindowUrl)));
    m_root = look.createWithInitialProperties(
        {{QStringLiteral("navigator"), QVariant::fromValue(m_navigator)}});
    if (!m_root) {
        // Qt 6.4 has no qCFatal: the logger is handed the category itself.
        QMessageLogger(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC,
                       lcApp().categoryName())
            .fatal("Kelvoran: the main window could not be loaded: %s",
                   qPrintable(look.errorString()));
    }
    m_root->setParent(m_engine);
    m_navigator->attach(m_engine, m_root);
}

QQuickWindow *Kelvoran::window() const
{
    return qobject_cast<QQuickWindow *>(m_root.data());
}
