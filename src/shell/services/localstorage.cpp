#include "localstorage.h"

int LocalStorage::offlineObjectId = -1;

QHash<QString, LocalStorage::Substitute> &LocalStorage::substitutes()
{
    static QHash<QString, Substitute> table;
    return table;
}

static QString keyOf(const QString &service, const QString &operation)
{
    return service + u'/' + operation;
}

LocalStorage::Substitute LocalStorage::offlineSoapCall(const QString &service, const QString &operation)
{
    if (offlineObjectId == -1)
        return {};
    return substitutes().value(keyOf(service, operation));
}

void LocalStorage::addOfflineSoapCall(const QString &service, const QString &operation,
                                      const Substitute &substitute)
{
    substitutes().insert(keyOf(service, operation), substitute);
}

void LocalStorage::clearOfflineSoapCalls() { substitutes().clear(); }
