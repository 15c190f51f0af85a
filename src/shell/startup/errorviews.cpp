/*
 * Supplies the texts and actions of the notice views for an expired version and for general,
 * configuration and status errors. Each constructor sets a title and a default status; on
 * activation a record given as data is passed to Utils::notify(), and the button starts loading
 * again. Expired opens a mail instead, and ErrorView first takes its status from the record.
 */
#include "errorviews.h"

#include "controller.h"
#include "korvaneservices.h"
#include "utils.h"

#include "runtime/guard.h"
#include "runtime/settings.h"

#include <QUrl>

void NoticeView::setStatus(const QString &status)
{
    // An unchanged text raises no signal, so bindings are not run again for nothing.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void NoticeView::onActivate()
{
    if (data().isRecord())
        Utils::notify(data().toRecord());
}

void NoticeView::statusTapped()
{
    // Without a record nothing was announced at activation, so a tap does nothing either.
    Guard::run([this] {
        if (data().isRecord())
            Utils::notify();
    });
}

void NoticeView::buttonPressed()
{
    // Retry: the chain runs again from the configuration file, and this view goes at once.
    Guard::run([] {
        // The lambda captures nothing, so no member of this view is used once it has been popped.
        KorvaneServices::loadConfig();
        Controller::popView();
    });
}

Expired::Expired(QObject *parent) : NoticeView(parent)
{
    setTitle(QStringLiteral("Versie verlopen"));
    setStatus(QStringLiteral("Deze versie is verlopen. Neem contact op voor de laatste versie."));
}

QUrl Expired::contactUrl()
{
    // RFC 6068: the address and the subject percent-encoded, the at sign kept.
    const QString address = Settings::value(QStringLiteral("helpdesk_address"),
                                            QStringLiteral("helpdesk@korvane.invalid"));
    const QString subject = QStringLiteral("Update ") + KorvaneServices::APP_NAME;
    // Both texts go in through one arg() call: chained calls would search the inserted text again
    // and could take a percent code in the address for a place marker. The blank in "Update "
    // arrives as %20, as strict parsing requires.
    return QUrl(QStringLiteral("mailto:%1?subject=%2")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(address, "@")),
                         QString::fromLatin1(QUrl::toPercentEncoding(subject))),
                QUrl::StrictMode);
}

void Expired::buttonPressed()
{
    // Through the one opener of the application, as the maintenance view's mail goes.
    Guard::run([] { Utils::openWithSystem(contactUrl()); });
}

ErrorView::ErrorView(QObject *parent) : NoticeView(parent)
{
    setTitle(QStringLiteral("Fout opgetreden"));
    setStatus(QStringLiteral("Er is een fout opgetreden."));
}

void ErrorView::onActivate()
{
    // Set before the base class sends the notification; without a record the general text of the
    // constructor stays.
    if (data().isRecord())
        setStatus(data()["message"].toString());
    NoticeView::onActivate();
}

ConfigError::ConfigError(QObject *parent) : NoticeView(parent)
{
    setTitle(QStringLiteral("Configuratie fout"));
    setStatus(QStringLiteral("Er is een fout opgetreden tijdens het laden van de configuratie."));
}

StatusError::StatusError(QObject *parent) : NoticeView(parent)
{
    setTitle(QStringLiteral("Server status fout"));
    setStatus(
        QStringLiteral("Er is een fout opgetreden tijdens controleren van de server status."));
}
