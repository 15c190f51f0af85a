/*
 * Sends a GET request and hands the outcome to one of two callbacks: the body as text, or a
 * composed error message. Requests go through one shared network manager, which the document
 * downloads use too. The outcome arrives later from the event loop; until then the caller can hold
 * the returned reply to abort it, as Update does.
 */
#include "utils.h"

#include "runtime/guard.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

QNetworkAccessManager *Utils::network()
{
    static QPointer<QNetworkAccessManager> manager;
    // The application object owns the manager and deletes it with itself. The QPointer then turns
    // null, so a call under a new application object makes a fresh manager.
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

QNetworkReply *Utils::loadUrl(const QString &url, const LoadComplete &onComplete,
                              const LoadError &onError)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(LoadTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = network()->get(request);
    QObject::connect(
        reply, &QNetworkReply::finished, reply, guarded([reply, url, onComplete, onError] {
            // Queued first so that the reply is freed on every path, also when a callback throws.
            // The deletion waits for the event loop, so the reply can still be read below.
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            QString problem;
            if (reply->error() == QNetworkReply::OperationCanceledError) {
                // A cancel is the transfer timeout running out (a caller that aborts a fetch of its
                // own has stopped listening for its answer).
                problem = QStringLiteral("Error #%1: the server did not answer within %2 s URL: %3")
                              .arg(int(reply->error()))
                              .arg(LoadTimeoutMs / 1000.0)
                              .arg(url);
            } else if (reply->error() != QNetworkReply::NoError) {
                // The two-argument arg fills %2 and %3 in one pass, so a sequence such as %20 in
                // the address is not taken for a place marker.
                problem = QStringLiteral("Error #%1: %2 URL: %3")
                              .arg(int(reply->error()))
                              .arg(reply->errorString(), url);
            } else if (status != 0 && (status < 200 || status > 299)) {
                // An answer other than 2xx is a failed fetch, never a file to read.
                problem =
                    QStringLiteral("HTTP %1 %2 URL: %3")
                        .arg(status)
                        .arg(
                            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
                            url);
            }
            if (problem.isEmpty()) {
                if (onComplete)
                    onComplete(QString::fromUtf8(reply->readAll()));
                return;
            }
            if (onError)
                onError(problem);
            else
                throw Error(problem);
        }));
    return reply;
}
