#pragma once

// The child screen that lists the organisations offering their own sign-on and opens the chosen
// one's page in the sign-on web view; the ticket that page finally hands over becomes
// LOGIN_SSO_CLICKED {sso_result}.

#include "loginbaseview.h"
#include "stagewebviewuicomponent.h"

class LoginKeuzeOrganisatie : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginKeuzeOrganisatieUi.qml")

public:
    Q_INVOKABLE explicit LoginKeuzeOrganisatie(QObject *parent = nullptr);
    ~LoginKeuzeOrganisatie() override;

    // Shows the web view and loads the address unchanged, without AUTHORITY_SELECTED.
    void showAuthoritieLogin(const QString &address);
    LoginList *addAuthoritieSelector(const List &authorities);
    // For a failed organisations query (the login view queries them itself).
    void authoritiesFault();

    StageWebViewUIComponent *html() const { return m_html; }
    LoginList *list() const { return m_list; }
    LoginLabel *emptyLine() const { return m_empty; }
    LoginSlot *webArea() const { return m_area; }

    // Told in the info text when no web view can be shown here.
    static const QString UNAVAILABLE_TEXT; // "De aanmeldpagina kan niet worden getoond."

    // The screen leaves the stage: the web view is hidden, takes no room, and is disposed.
    Q_INVOKABLE void leftStage();

protected:
    void buildChildren() override;
    void onRemoving() override;

private:
    void authorityPicked();
    void openWebView(const QString &address);
    void webViewUnavailable();

    StageWebViewUIComponent *m_html = nullptr;
    LoginSlot *m_area = nullptr;
    LoginList *m_list = nullptr;
    LoginLabel *m_empty = nullptr;
};
