/*
 * Keeps one reachability monitor and turns its status reports into an icon, a notification and a
 * named event, acting only when the state flips. initNetworkMonitor drops the old monitor before
 * making a new one, and the url, start and stop calls do nothing while there is none. The
 * availability flag outlives the monitor, so a new one carries on from the last known state.
 */
#include "utils.h"

#include "assets.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "shelllog.h"

#include "net/urlmonitor.h"
#include "runtime/guard.h"
#include "runtime/view.h"

#include <QQuickItem>

#include <QCoreApplication>

bool Utils::networkAvailable = true;
URLMonitor *Utils::networkMonitor = nullptr;
QString Utils::pollUrl;
int Utils::pollInterval = 30000;
// Reachable until the monitor says otherwise, before it runs too.
QUrl Utils::networkStatusIcon = Assets::constantAtStart("ImgGreenBullet");
const QString Utils::NETWORK_AVAILABLE = QStringLiteral("NETWORK_AVAILABLE");
const QString Utils::NETWORK_UNAVAILABLE = QStringLiteral("NETWORK_UNAVAILABLE");

void Utils::initNetworkMonitor(bool start)
{
    deinitNetworkMonitor();
    networkStatusIcon = networkAvailable ? Assets::ImgGreenBullet : Assets::ImgRedBullet;
    pollUrl = KorvaneServices::APP_CONFIG_URL.isEmpty() ? KorvaneServices::SERVER_URL
                                                        : KorvaneServices::APP_CONFIG_URL;
    networkMonitor = new URLMonitor(pollUrl, QCoreApplication::instance());
    networkMonitor->setObjectName(QStringLiteral("networkMonitor"));
    networkMonitor->setPollInterval(pollInterval);
    networkMonitor->setNetworkAccessManager(network());
    // The monitor is its own context object, so the connection ends with it. It is made before
    // start, so that no report is missed.
    QObject::connect(networkMonitor, &URLMonitor::status, networkMonitor, [](bool available) {
        Guard::run([available] { onStatusChange(available); });
    });
    if (start)
        networkMonitor->start();
}

void Utils::updateNetworkMonitorUrl(const QString &url)
{
    if (networkMonitor)
        networkMonitor->setUrl(url);
}

void Utils::startNetworkMonitor()
{
    if (networkMonitor)
        networkMonitor->start();
}

void Utils::stopNetworkMonitor()
{
    if (networkMonitor)
        networkMonitor->stop();
}

void Utils::deinitNetworkMonitor()
{
    if (!networkMonitor)
        return;
    URLMonitor *monitor = networkMonitor;
    // Cleared before the stop, so code that runs during the teardown finds no monitor to use.
    networkMonitor = nullptr;
    monitor->stop();
    // This also removes connections made elsewhere to the monitor's signals, so listeners must
    // connect again after each initNetworkMonitor.
    QObject::disconnect(monitor, nullptr, nullptr, nullptr);
    // Deletion waits for the event loop, because this may be called from within one of the
    // monitor's own signals.
    monitor->deleteLater();
}

void Utils::onStatusChange(bool available)
{
    if (available) {
        qCDebug(lcNetwork, "Internet is available");
        // Reports can repeat the same state: starting from available, the series true, false,
        // false, true gives one error and one success notification.
        if (networkAvailable)
            return;
        networkAvailable = true;
        networkStatusIcon = Assets::ImgGreenBullet;
        notify(Record{{"type", Notifier::NOTIFY_SUCCESS},
                      {"title", "Internet beschikbaar"},
                      {"message", "Er is weer Internet toegang"}},
               false);
        // Raised last, so listeners already see the new flag and icon. The pointer is tested
        // because a report can also be handled without a monitor.
        if (networkMonitor)
            networkMonitor->raise(NETWORK_AVAILABLE);
    } else {
        qCDebug(lcNetwork, "No Internet access currently available");
        if (!networkAvailable)
            return;
        networkAvailable = false;
        networkStatusIcon = Assets::ImgRedBullet;
        notify(Record{{"type", Notifier::NOTIFY_ERROR},
                      {"title", "Internet niet beschikbaar"},
                      {"message", "Er is geen Internet toegang meer"}},
               false);
        if (networkMonitor)
            networkMonitor->raise(NETWORK_UNAVAILABLE);
    }
}
