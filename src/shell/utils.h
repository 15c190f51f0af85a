#pragma once

// The shared static functions of every subsystem. Never instantiated; split over several source
// files by concern. The collection and object functions come from CollectionUtils.

#include "collections.h"

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

class Utils : public CollectionUtils
{
public:
    Utils() = delete;

    // Fetching: an HTTP GET whose answer is read as text. onError gets the failure's text; a
    // fetch without onError reports its failure as an uncaught error.
    using LoadComplete = std::function<void(const QString &text)>;
    using LoadError = std::function<void(const QString &error)>;
    static constexpr int LoadTimeoutMs = 30000;
    static QNetworkReply *loadUrl(const QString &url, const LoadComplete &onComplete,
                                  const LoadError &onError = {});
    static QNetworkAccessManager *network();
};
