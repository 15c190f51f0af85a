#pragma once

// The offline store: one back-end object (a practice moment) taken along for work without a
// network. Taking it locks it at the back-end for the user and keeps a copy in the encrypted
// store (as AMF 3 bytes); while it is held, back-end calls may be answered by local substitutes
// registered per service and operation; synchronising sends the participants' statuses, general
// assessments and evaluations to the practice-moment service, unlocks the object and drops the
// copy. Static only.
//
// The dispatcher asks offlineSoapCall() before every call; no screen of this application holds
// an object, so every call goes to the back-end.

#include "dispatcher.h"

#include <QHash>

#include <functional>

class LocalStorage
{
public:
    LocalStorage() = delete;

    // A substitute gets the call's arguments as handed to the dispatcher (ticket included), the
    // result callback and the fault callback, and returns what the caller gets as its handle.
    using Substitute = std::function<CallHandle(const Value &arguments, const ResultCallback &,
                                                const FaultCallback &)>;
    using Registry = QHash<QString, QHash<QString, Substitute>>;
    using Done = std::function<void()>;

    // The id of the object held for offline work; -1 when none. Writing -1 also removes the
    // store entry "offlineObjectId".
    class ObjectId
    {
    public:
        operator int() const { return s_value; }
        ObjectId &operator=(int id);

    private:
        friend class LocalStorage;
        static int s_value;
    };
    static ObjectId offlineObjectId;

    // Run after the back-end has unlocked a synchronised object.
    static Done unlockFunction;
    // The whole substitute registry.
    static Registry offlineSoapCalls;
    // The store key of the held object.
    static void offlineLocalStorageName(const QString &name);
    static QString storageName() { return s_storageName; }

    // The first registration for a service and operation stays; later ones are ignored.
    static void addOfflineSoapCall(const QString &service, const QString &operation,
                                   const Substitute &substitute);
    // The substitute for a call, or none while no object is held or none is registered.
    static Substitute offlineSoapCall(const QString &service, const QString &operation);
    static void clearOfflineSoapCalls();
    // A substitute that answers as the back-end would, on the event loop: a result event whose
    // `result` is the answer made observable, on a handle of its own.
    static Substitute answering(const std::function<Value(const Value &arguments)> &answer);

    // Takes the object along: locks it at the back-end (unless the user holds the lock already),
    // then holds its id and stores it under the storage name. Without an own `id` it is ignored.
    static void storeOfflineObject(const Value &object, const QString &storageName,
                                   const Done &onDone = {}, const FaultCallback &onFault = {});
    // While an object is held: the stored copy replaced, and read back.
    static void updateOfflineObject(const Value &object);
    static Value loadOfflineObject();
    // Synchronises a practice moment (ObjectTypes::OEFENKAART_OEFENMOMENT) and gives it up.
    // A failing step puts the held id back and runs onFault; the copy stays.
    static void syncOfflineObject(int objectType, const Value &object, const Done &onDone = {},
                                  const FaultCallback &onFault = {});
    // No object held, and the stored copy removed (the storage name stays).
    static void clearOfflineObject();

    // The store in AMF 3: unsupported gives "" on load and stores nothing; an absent key or
    // bytes that do not decode load as undefined.
    static Value EncryptedStoreLoad(const QString &key);
    static void EncryptedStoreSave(const QString &key, const Value &value);
    static void EncryptedStoreDelete(const QString &key);
    static void EncryptedStoreReset();

protected:
    static void storeOefenkaartOefenmoment(const Value &object, const Done &onDone,
                                           const FaultCallback &onFault);
    static void updateOefenkaartBeoordelingen(const Value &object, const Done &next,
                                              const FaultCallback &onFault);
    static void updateOefenkaartAlgemeneBeoordelingen(const Value &object, const Done &next,
                                                      const FaultCallback &onFault);
    static void updateOefenkaartEvaluaties(const Value &object, const Done &onDone,
                                           const FaultCallback &onFault);

private:
    static void unlock(const Value &object);
    static QString s_storageName;
};
