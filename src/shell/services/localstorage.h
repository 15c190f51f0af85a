#pragma once

// The offline store's hook into the dispatcher: local substitutes for back-end calls, registered
// per service and operation, used only while an object is held for offline work.

#include "dispatcher.h"

#include <QHash>

class LocalStorage
{
public:
    LocalStorage() = delete;

    using Substitute = std::function<CallHandle(const Value &arguments, const ResultCallback &,
                                                const FaultCallback &)>;

    // The object held for offline work; -1 when none.
    static int offlineObjectId;

    // The substitute for a call, or none while no object is held or none is registered.
    static Substitute offlineSoapCall(const QString &service, const QString &operation);
    static void addOfflineSoapCall(const QString &service, const QString &operation,
                                   const Substitute &substitute);
    static void clearOfflineSoapCalls();

private:
    static QHash<QString, Substitute> &substitutes();
};
