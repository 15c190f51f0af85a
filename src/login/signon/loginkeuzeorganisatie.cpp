/*
 * Lets the user pick an organisation and signs on through that organisation's web page.
 * buildChildren() makes the web view component, a hidden slot that keeps room for it, and the
 * list. A pick runs through authorityPicked() to openWebView(), and the ticket or a failure comes
 * back as a named event of the component. Leaving the screen disposes the component.
 */
#include "loginkeuzeorganisatie.h"

#include "runtime/guard.h"

const QString LoginKeuzeOrganisatie::UNAVAILABLE_TEXT =
    QStringLiteral("De aanmeldpagina kan niet worden getoond.");

LoginKeuzeOrganisatie::LoginKeuzeOrganisatie(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("Aanmelden via uw organisatie"));
    setInfo(QStringLiteral("Selecteer hieronder de organisatie waarvoor u wilt inloggen"));
}

LoginKeuzeOrganisatie::~LoginKeuzeOrganisatie()
{
    if (m_html)
        m_html->dispose();
}

void LoginKeuzeOrganisatie::buildChildren()
{
    clearContent();
    m_html = new StageWebViewUIComponent(this);
    m_area = append(new LoginSlot(QStringLiteral("webArea"), 200));
    m_area->setVisible(false);
    m_area->setIncludeInLayout(false);
    connect(
        m_html, &Component::namedEvent, this,
        guarded([this](const QString &type, const Value &data, const QString &, Component *origin) {
            // The ticket event bubbles, so one sent by another component is passed over here.
            if (origin != m_html)
                return;
            if (type == StageWebViewUIComponent::TICKET_RECEIVED)
                LoginEvents::send(this, LoginEvents::LOGIN_SSO_CLICKED,
                                  Record{{LoginEvents::SSO_RESULT, data.toString()}});
            else if (type == StageWebViewUIComponent::UNAVAILABLE)
                webViewUnavailable();
        }));
    const Value given = dataRecord()[QStringLiteral("authorities")];
    // The list works on a copy of its own, so changes to it don't reach the data record. A value
    // that isn't a list counts as empty and leads to the message below.
    const List copy = given.isList() ? given.deepCopy().toList() : List();
    m_list = addAuthoritieSelector(copy);
    connect(m_list, &LoginList::selectionChanged, this, guarded([this] { authorityPicked(); }));
    if (copy.isEmpty()) {
        m_empty = addLabel(QStringLiteral("Er zijn geen beschikbare organisatie gevonden."));
        m_empty->setObjectName(QStringLiteral("empty"));
    }
    LoginButton *cancel = addButton(QStringLiteral("Annuleren"));
    cancel->setObjectName(QStringLiteral("annuleren"));
    connect(cancel, &LoginButton::clicked, this,
            [this] { LoginEvents::send(this, LoginEvents::AUTHORITY_CANCELLED); });
}

LoginList *LoginKeuzeOrganisatie::addAuthoritieSelector(const List &authorities)
{
    auto *list = append(
        new LoginList(QStringLiteral("icon"), authorities,
                      Record{{"label", "name"}, {"icon", "icon"}, {"message", "description"}}));
    list->setObjectName(QStringLiteral("authorities"));
    return list;
}

void LoginKeuzeOrganisatie::authoritiesFault()
{
    if (!m_empty) {
        m_empty = addLabel(QString());
        m_empty->setObjectName(QStringLiteral("empty"));
    }
    m_empty->setText(QStringLiteral("Er konden geen organisaties worden opgehaald"));
}

void LoginKeuzeOrganisatie::openWebView(const QString &address)
{
    // m_html is set in buildChildren(), which may not have run yet when a caller opens a page
    // directly.
    if (!m_html)
        createChildren();
    m_area->setVisible(true);
    m_area->setIncludeInLayout(true);
    // The origin goes in before the page loads, because each ticket location is checked against
    // the allowed origins as it comes by.
    m_html->allowTicketHost(address);
    m_html->setUrl(address);
    m_html->show();
}

void LoginKeuzeOrganisatie::authorityPicked()
{
    const Value authority = m_list->selectedItem();
    if (!authority.isRecord())
        return;
    // Greyed while the page is up, so no second pick can start; webViewUnavailable() enables it
    // again.
    m_list->setEnabled(false);
    const Value url = authority["url"];
    // A url of "x?org=5" becomes "x?org=5&mobile=true", so it has to carry a query already.
    // Without a url the address is empty, and openWebView() then loads nothing.
    const QString address = url.isString() && !url.toString().isEmpty()
        ? url.toString() + QStringLiteral("&mobile=true")
        : QString();
    openWebView(address);
    // Without a web view there is no page to go back from: the screen stays as it was.
    if (!m_html->isUnavailable())
        LoginEvents::send(this, LoginEvents::AUTHORITY_SELECTED,
                          Record{{LoginEvents::HTML, m_html->objectName()}});
}

void LoginKeuzeOrganisatie::webViewUnavailable()
{
    // No empty band and no greyed list: the list is offered again, and the info text says why
    // no page came. "Annuleren" leads back to the login choice.
    if (m_area) {
        m_area->setVisible(false);
        m_area->setIncludeInLayout(false);
    }
    if (m_list) {
        m_list->setSelectedIndex(-1);
        m_list->setEnabled(true);
    }
    setInfo(UNAVAILABLE_TEXT);
}

void LoginKeuzeOrganisatie::showAuthoritieLogin(const QString &address)
{
    openWebView(address);
}

void LoginKeuzeOrganisatie::leftStage()
{
    // A second call changes nothing: the component is then already hidden and its native view
    // gone.
    if (!m_html)
        return;
    m_html->hide();
    if (m_area) {
        m_area->setVisible(false);
        m_area->setIncludeInLayout(false);
    }
    m_html->dispose();
}

void LoginKeuzeOrganisatie::onRemoving()
{
    leftStage();
}
