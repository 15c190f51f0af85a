/*
 * Keeps one object for offline work and decides whether calls are answered locally. The held id is
 * the switch: while it is -1, no substitute is handed out and the stored copy is neither replaced
 * nor read. Taking an object sets the id and saves the copy, after a lock call where one is
 * needed. Synchronising sets the id to -1 first, then chains three sending steps through
 * callbacks, each going on when the one before has its answer or had nothing to send. The last
 * step unlocks the object and clears the copy; a fault in a step stops the chain and restores the
 * id.
 */
#include "localstorage.h"

#include "amf/amf3.h"
#include "constants.h"
#include "controller.h"
#include "currentuser.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "objecttypes.h"
#include "shelllog.h"
#include "utils.h"

#include "runtime/guard.h"
#include "store/encryptedstore.h"

#include <QTimer>

// Static, so reading through any ObjectId gives the same number. It starts at -1: nothing counts
// as held until an id is assigned.
int LocalStorage::ObjectId::s_value = -1;
LocalStorage::ObjectId LocalStorage::offlineObjectId;
LocalStorage::Done LocalStorage::unlockFunction;
LocalStorage::Registry LocalStorage::offlineSoapCalls;
QString LocalStorage::s_storageName;

namespace {
const QString kObjectIdKey = QStringLiteral("offlineObjectId");
const QString kUnlockFault = QStringLiteral("Fout bij ontgrendelen");
} // namespace

LocalStorage::ObjectId &LocalStorage::ObjectId::operator=(int id)
{
    s_value = id;
    if (id == -1) {
        // A store error is only logged. s_value is already -1 by now, so the switch to online
        // holds even when the entry could not be removed.
        try {
            LocalStorage::EncryptedStoreDelete(kObjectIdKey);
        } catch (const Error &error) {
            qCWarning(lcLocalStorage).noquote()
                << "the store entry could not be removed:" << error.message();
        }
        qCDebug(lcLocalStorage) << "Online modus...";
    } else {
        qCDebug(lcLocalStorage) << "Offline modus...";
    }
    return *this;
}

// Changes only the key used from now on. A copy already saved under the former name is not moved,
// so updateOfflineObject and loadOfflineObject no longer reach it.
void LocalStorage::offlineLocalStorageName(const QString &name)
{
    if (name != s_storageName)
        s_storageName = name;
}

void LocalStorage::addOfflineSoapCall(const QString &service, const QString &operation,
                                      const Substitute &substitute)
{
    // operator[] creates the inner table on the first registration for a service.
    QHash<QString, Substitute> &operations = offlineSoapCalls[service];
    if (!operations.contains(operation))
        operations.insert(operation, substitute);
}

LocalStorage::Substitute LocalStorage::offlineSoapCall(const QString &service,
                                                       const QString &operation)
{
    qCDebug(lcLocalStorage).noquote()
        << "offlineSoapCall service_name:" << service << "operation_name:" << operation;
    // The held id is tested before the registry, so registrations can stay in place while online
    // and take effect as soon as an id is assigned.
    if (offlineObjectId == -1)
        return {};
    // value() gives an empty hash or an empty function for an unknown name and inserts nothing, so
    // asking does not grow the registry. The result is a copy, which stays callable after
    // clearOfflineSoapCalls().
    const Substitute found = offlineSoapCalls.value(service).value(operation);
    if (found)
        qCDebug(lcLocalStorage).noquote() << service << operation << "offline soap call";
    return found;
}

void LocalStorage::clearOfflineSoapCalls()
{
    offlineSoapCalls.clear();
}

// Wraps a plain function as a substitute. The zero timer delays the answer until control is back
// in the event loop, so the caller has its handle before onResult runs, as with a real network
// call. The arguments and the callback are captured by value because the caller's own may be gone
// by then.
LocalStorage::Substitute LocalStorage::answering(const std::function<Value(const Value &)> &answer)
{
    return [answer](const Value &arguments, const ResultCallback &onResult, const FaultCallback &) {
        CallHandle handle = CallHandle::create();
        QTimer::singleShot(0, guarded([answer, arguments, onResult, handle] {
                               const Value result =
                                   MultiServiceDispatcher::convertResult(answer(arguments));
                               // The handle is filled before the callback, so code in onResult
                               // that reads the handle finds the result there.
                               handle->setValue(QStringLiteral("result"), result);
                               handle->setValue(QStringLiteral("returned_result"), true);
                               if (onResult)
                                   onResult(ResultEvent{result, handle, Record()});
                           }));
        return handle;
    };
}

void LocalStorage::storeOfflineObject(const Value &object, const QString &storageName,
                                      const Done &onDone, const FaultCallback &onFault)
{
    // Such an object is dropped silently: neither onDone nor onFault runs.
    if (!object.isRecord() || !object.toRecord().has(QStringLiteral("id")))
        return;
    const Value id = object["id"];
    qCDebug(lcLocalStorage).noquote() << "storeObject id:" << id.toString();
    s_storageName = storageName;
    // When the user is already the one in `locked_by`, no lock call is made: the id is set, the
    // copy saved and onDone run before this method returns. Otherwise all of that waits for the
    // back-end's answer.
    if (object["locked_by"].looseEquals(Value(CurrentUser::userId))) {
        qCDebug(lcLocalStorage) << "Object is reeds gelocked...";
        offlineObjectId = id.toInt();
        EncryptedStoreSave(s_storageName, object);
        if (onDone)
            onDone();
        return;
    }
    // The id is assigned in the result callback only, so a refused lock leaves the held id as it
    // was and no copy is saved.
    KorvaneServices::callObject(
        QStringLiteral("lockObject"), List{CurrentUser::ticket, id},
        [object, onDone](const ResultEvent &) {
            qCDebug(lcLocalStorage) << "Object gelocked.";
            Record held = object.toRecord();
            held.set(QStringLiteral("object_locked"), true);
            held.set(QStringLiteral("locked_by"), CurrentUser::userId);
            offlineObjectId = object["id"].toInt();
            EncryptedStoreSave(s_storageName, object);
            if (onDone)
                onDone();
        },
        onFault);
}

// Does nothing while a synchronisation runs, since syncOfflineObject has set the id to -1 by then.
void LocalStorage::updateOfflineObject(const Value &object)
{
    if (offlineObjectId != -1 && !s_storageName.isEmpty())
        EncryptedStoreSave(s_storageName, object);
}

Value LocalStorage::loadOfflineObject()
{
    if (offlineObjectId == -1 || s_storageName.isEmpty())
        return Value();
    return EncryptedStoreLoad(s_storageName);
}

// Assigning through ObjectId also removes the "offlineObjectId" entry. The copy is a separate
// entry under the storage name and is removed on its own.
void LocalStorage::clearOfflineObject()
{
    offlineObjectId = -1;
    if (!s_storageName.isEmpty())
        EncryptedStoreDelete(s_storageName);
}

void LocalStorage::syncOfflineObject(int objectType, const Value &object, const Done &onDone,
                                     const FaultCallback &onFault)
{
    if (object.isNullish())
        return;
    // The id is remembered for a failing step. Writing s_value past operator= keeps the
    // "offlineObjectId" entry in the store, where assigning -1 would delete it.
    const int held = ObjectId::s_value;
    ObjectId::s_value = -1; // directly: the synchronisation's own calls go to the back-end
    if (objectType != ObjectTypes::OEFENKAART_OEFENMOMENT) {
        qCDebug(lcLocalStorage) << "warning: Geen store functie gedefinieerd";
        return;
    }
    // Handed to every step as its fault callback. The id is put back before onFault runs, so the
    // caller's handler already sees the object as held again and can start another
    // synchronisation.
    const FaultCallback stepFault = [held, onFault](const FaultEvent &event) {
        ObjectId::s_value = held;
        if (onFault)
            onFault(event);
    };
    storeOefenkaartOefenmoment(object, onDone, stepFault);
}

// Nested callbacks fix the order: statuses, then general assessments, then evaluations, which also
// finish the job. Each closure holds its own `object`, since the answers come after the caller has
// returned. A fault in one step means the later ones are not started, and the unlock is not
// reached.
void LocalStorage::storeOefenkaartOefenmoment(const Value &object, const Done &onDone,
                                              const FaultCallback &onFault)
{
    updateOefenkaartBeoordelingen(
        object,
        [object, onDone, onFault] {
            updateOefenkaartAlgemeneBeoordelingen(
                object,
                [object, onDone, onFault] { updateOefenkaartEvaluaties(object, onDone, onFault); },
                onFault);
        },
        onFault);
}

void LocalStorage::updateOefenkaartBeoordelingen(const Value &object, const Done &next,
                                                 const FaultCallback &onFault)
{
    List beoordelingen;
    if (!object["oefenmoment_id"].isNullish() && object["deelnemers"].isList()) {
        // A status of -1 takes over the last one sent, and 0 when no participant came before.
        // Statuses 2, -1, -1, 1 are sent as 2, 2, 2, 1; a leading -1 is sent as 0.
        int previous = 0;
        for (const Value &deelnemer : object["deelnemers"].toList().items()) {
            int status = deelnemer["status"].toInt();
            if (status == -1)
                status = previous; // the status sent for the participant before it
            previous = status;
            beoordelingen.append(Record{{"user_id", deelnemer["user_id"]}, {"status", status}});
        }
    }
    // With nothing to send the chain must still go on; returning without next() would leave the
    // object locked and the held id at -1.
    if (beoordelingen.isEmpty()) {
        next();
        return;
    }
    const Record parameters{{"oefenmoment_id", object["oefenmoment_id"]},
                            {"beoordelingen", beoordelingen}};
    Controller::callSoapServiceTicketOperation(
        KorvaneServices::OEFENMOMENTEN_SERVICE, QStringLiteral("updateOefenkaartBeoordelingen"),
        Record{{"parameters", parameters}}, [next](const ResultEvent &) { next(); }, onFault);
}

namespace {
// The participant record of `deelnemers` with that id, when it is present.
bool participantPresent(const Value &object, const Value &participantId)
{
    // A participant that is not found gives no record, so an entry pointing to an unknown id
    // counts as not present and is left out.
    const Value participant =
        Utils::findValue(object["deelnemers"], QStringLiteral("id"), participantId);
    return participant.isRecord()
        && participant["status"].looseEquals(Value(Constants::BEOORDELING_STATUS_AANWEZIG));
}
} // namespace

void LocalStorage::updateOefenkaartAlgemeneBeoordelingen(const Value &object, const Done &next,
                                                         const FaultCallback &onFault)
{
    List selected;
    if (!object["oefenmoment_id"].isNullish() && object["algemene_beoordelingen"].isList()) {
        // An assessment's `id` is matched with a participant's `id`, not with the `user_id` that
        // the statuses are sent under.
        for (const Value &beoordeling : object["algemene_beoordelingen"].toList().items())
            if (participantPresent(object, beoordeling["id"]))
                selected.append(beoordeling);
    }
    if (selected.isEmpty()) {
        next();
        return;
    }
    const Record parameters{{"oefenmoment_id", object["oefenmoment_id"]},
                            {"beoordelingen", selected}};
    Controller::callSoapServiceTicketOperation(
        KorvaneServices::OEFENMOMENTEN_SERVICE, QStringLiteral("updateOefenkaartBeoordelingen"),
        Record{{"parameters", parameters}}, [next](const ResultEvent &) { next(); }, onFault);
}

void LocalStorage::updateOefenkaartEvaluaties(const Value &object, const Done &onDone,
                                              const FaultCallback &onFault)
{
    // Shared by both ways out of this step. The id is already -1 here, but clearOfflineObject() is
    // still needed: it removes the id's store entry, which the direct write in syncOfflineObject
    // left, and the copy. onDone means that the data was sent, not that the unlock was confirmed.
    const auto finish = [object, onDone] {
        unlock(object);
        // The unlock is not waited for.
        clearOfflineObject();
        if (onDone)
            onDone();
    };
    if (!object["evaluaties"].isList()) {
        // Nothing to send: go on as the earlier steps do, so the object is still unlocked.
        finish();
        return;
    }
    List selected;
    // Evaluations point to their participant by `beoordeling_id`. Unlike in the two steps before,
    // a selection that ends up empty is still sent.
    for (const Value &evaluatie : object["evaluaties"].toList().items())
        if (participantPresent(object, evaluatie["beoordeling_id"]))
            selected.append(evaluatie);
    Controller::callSoapServiceTicketOperation(
        KorvaneServices::OEFENMOMENTEN_SERVICE,
        QStringLiteral("setOefenkaartBeoordelingEvaluaties"), Record{{"parameters", selected}},
        [finish](const ResultEvent &) { finish(); }, onFault);
}

// Works apart from the chain: a fault here shows a notification and does not reach the onFault of
// syncOfflineObject, nor does it put the held id back.
void LocalStorage::unlock(const Value &object)
{
    // The object is unlocked by the id it was locked by.
    KorvaneServices::callObject(
        QStringLiteral("unlockObject"), List{CurrentUser::ticket, object["id"]},
        [](const ResultEvent &) {
            qCDebug(lcLocalStorage) << "Object is ontgrendeld!!!";
            // Looked up when the answer arrives, so the function set at that moment is the one
            // that runs.
            if (unlockFunction)
                unlockFunction();
        },
        [](const FaultEvent &event) {
            // The moment stays locked at the back-end: say so.
            Utils::notify(
                Record{{"type", Notifier::NOTIFY_ERROR},
                       {"title", kUnlockFault},
                       {"message",
                        event.fault.faultString + QStringLiteral(": ") + event.fault.faultDetail}});
        });
}

Value LocalStorage::EncryptedStoreLoad(const QString &key)
{
    // loadOfflineObject passes this on, so its callers can get an empty text as well as undefined.
    if (!Utils::encryptedLocalStoreSupported)
        return QString();
    EncryptedStore *store = EncryptedStore::shared();
    if (!store->contains(key))
        return Value();
    // Decoding reports failure through this text. Whatever was decoded up to an error is dropped,
    // so a damaged entry reads like an absent one.
    QString error;
    const Value decoded = Amf::decodeAmf3(store->item(key), &error);
    return error.isEmpty() ? decoded : Value();
}

void LocalStorage::EncryptedStoreSave(const QString &key, const Value &value)
{
    if (!Utils::encryptedLocalStoreSupported) {
        qCDebug(lcLocalStorage) << "Utils.encryptedLocalStoreSupported NOT SUPPORTED!!!";
        return;
    }
    EncryptedStore::shared()->setItem(key, Amf::encodeAmf3(value));
}

void LocalStorage::EncryptedStoreDelete(const QString &key)
{
    if (Utils::encryptedLocalStoreSupported)
        EncryptedStore::shared()->removeItem(key);
}

void LocalStorage::EncryptedStoreReset()
{
    if (Utils::encryptedLocalStoreSupported)
        EncryptedStore::shared()->reset();
}
