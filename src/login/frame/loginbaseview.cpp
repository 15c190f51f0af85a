/*
 * Builds a login screen once and keeps its controls in one content list, which the add methods
 * fill through append(). createChildren() runs buildChildren(), then a commit pass, then
 * creationComplete(), so each step can rely on the one before. Buttons given a view id and enabled
 * logo taps leave by the same route, handleButtonClicked(), as a bubbling event.
 */
#include "loginbaseview.h"

#include "assets.h"
#include "korvaneservices.h"
#include "utils.h"

const QString &LoginBaseView::BUTTON_CLICKED = LoginEvents::BUTTON_CLICKED;

LoginBaseView::LoginBaseView(QObject *parent)
    : View(parent),
      m_lblInfo(new LoginLabel(QString(), this)),
      m_logoContainer(new LoginControl(QStringLiteral("logo_container"), this)),
      m_logo(Assets::ImgKorvaneLogo)
{
    m_lblInfo->setObjectName(QStringLiteral("lbl_info"));
    m_logoContainer->setObjectName(QStringLiteral("logo_container"));
    setTitle(QStringLiteral("LoginBaseView"));
    invalidateProperties();
}

void LoginBaseView::setInfo(const QString &text)
{
    m_info = text;
    m_infoChanged = true;
    invalidateProperties();
}

void LoginBaseView::setLogoClickEnabled(bool on)
{
    if (on == m_logoClickEnabled)
        return;
    m_logoClickEnabled = on;
    emit logoClickEnabledChanged();
}

void LoginBaseView::setWebserviceLogo()
{
    const QString name = KorvaneServices::APP_WEBSERVICE.isEmpty()
        ? KorvaneServices::APP_NAME
        : KorvaneServices::APP_WEBSERVICE;
    if (name != m_logoName) {
        m_logoName = name;
        emit logoChanged();
    }
    const Value entry = Utils::findValue(KorvaneServices::WEBSERVICES, QStringLiteral("name"),
                                         KorvaneServices::APP_WEBSERVICE);
    if (!entry.isRecord())
        return;
    const Value image = entry["image"];
    if (image.isNullish() || image.toString().isEmpty())
        return;
    const QUrl url(image.toString());
    // The second test matters when the server's image has the same URL as the built-in logo:
    // serverLogo must still turn true and be announced.
    if (url != m_logo || !m_serverLogo) {
        m_logo = url;
        m_serverLogo = true;
        emit logoChanged();
    }
}

void LoginBaseView::commitProperties()
{
    View::commitProperties();
    // A pass without new info text leaves the label alone.
    if (m_infoChanged && m_lblInfo) {
        m_lblInfo->setText(m_info);
        m_infoChanged = false;
    }
    // Runs in every pass, so invalidating the properties is enough to pick up a newly chosen
    // server.
    setWebserviceLogo();
}

void LoginBaseView::initialize()
{
    createChildren();
}

void LoginBaseView::clearContent()
{
    if (m_content.isEmpty())
        return;
    // The list is emptied and announced before the controls go, so its readers never meet a
    // deleted one. deleteLater() lets a control whose own signal led here finish its handler
    // first.
    const QList<LoginControl *> old = m_content;
    m_content.clear();
    emit contentChanged();
    for (LoginControl *control : old)
        control->deleteLater();
}

LoginLabel *LoginBaseView::addLabel(const QString &text)
{
    return append(new LoginLabel(text));
}

LoginButton *LoginBaseView::addButton(const QString &label, const QString &viewId, bool primary)
{
    auto *button = append(new LoginButton(label, primary));
    // Without a view id nothing is connected, and the caller wires the returned button itself.
    if (!viewId.isEmpty())
        connect(button, &LoginButton::clicked, this,
                [this, viewId] { handleButtonClicked(viewId); });
    return button;
}

LoginToggleSwitch *LoginBaseView::addToggleSwitch(const QString &label, const QString &dataField)
{
    const Value shown = dataRecord()[dataField];
    return append(new LoginToggleSwitch(shown.isNullish() ? QString() : shown.toString(), label));
}

LoginPinRow *LoginBaseView::addPINTextInputs(std::function<void()> onChange, bool enabled)
{
    auto *row = append(new LoginPinRow(std::move(onChange), enabled));
    // Names the fields from 1, so index 0 becomes pin_1 and index 3 becomes pin_4.
    for (int i = 0; i < 4; ++i)
        row->field(i)->setObjectName(QStringLiteral("pin_%1").arg(i + 1));
    return row;
}

LoginList *LoginBaseView::addServerSelector(const List &items)
{
    auto *list = append(new LoginList(QStringLiteral("logo"), items,
                                      Record{{QStringLiteral("icon"), QStringLiteral("image")}}));
    list->setObjectName(QStringLiteral("servers"));
    list->setSelectedIndex(
        Utils::findValueIndex(items, QStringLiteral("name"), KorvaneServices::APP_WEBSERVICE));
    return list;
}

void LoginBaseView::createChildren()
{
    if (m_childrenCreated)
        return;
    // Set before building, so a nested call from buildChildren() returns at once instead of adding
    // the controls twice.
    m_childrenCreated = true;
    buildChildren();
    invalidateProperties();
    // Commits now instead of waiting for a later pass, because creationComplete() follows
    // directly.
    validateNow();
    creationComplete();
}

void LoginBaseView::logoTapped()
{
    if (m_logoClickEnabled)
        handleButtonClicked(LoginEvents::LOGIN_KEUZE_SERVER);
}

void LoginBaseView::handleButtonClicked(const QString &id, const Value &data)
{
    LoginEvents::sendButtonClicked(this, id, data);
}

Record LoginBaseView::dataRecord()
{
    // The empty record is stored, not just returned, so the view holds a record from then on.
    if (!data().isRecord())
        setData(Record());
    return data().toRecord();
}
