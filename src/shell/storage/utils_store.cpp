// The encrypted store wrappers and the navigator's persisted state.

#include "utils.h"

#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "shelllog.h"
#include "store/encryptedstore.h"

#include <QMetaProperty>
#include <QObject>

// Two separate kinds of storage sit behind these static functions. The encrypted-store wrappers
// all depend on one flag, which starts out true, so calls made before the probe go straight to the
// store. The persisted-state functions work on the current navigator's persistence manager.
// Auto-restore saving and loading walk the same registry and build the same "key.property" names,
// so an object must be registered under the same key before either one runs.
bool Utils::encryptedLocalStoreSupported = true;
QHash<QString, Utils::AutoRestoreEntry> Utils::autoRestorePersistentDictionary;

namespace {
const QString kProbeKey = QStringLiteral("fooEncryptedStoreSetSupported");

// Own properties of an object: declared ones and dynamic ones.
bool hasOwnProperty(const QObject *object, const QString &name)
{
    const QByteArray latin = name.toLatin1();
    // The meta-object lookup also finds properties inherited from base classes, such as
    // objectName; dynamic ones are unknown to it and need the second test.
    return object->metaObject()->indexOfProperty(latin.constData()) >= 0
        || object->dynamicPropertyNames().contains(latin);
}
} // namespace

void Utils::EncryptedStoreSetSupported()
{
    try {
        // The value read is dropped: only whether the call throws an Error decides the outcome.
        EncryptedStore::shared()->item(kProbeKey);
        // Set again on success so that a later probe can undo an earlier failed one.
        encryptedLocalStoreSupported = true;
    } catch (const Error &error) {
        qCWarning(lcUtilsStore).noquote() << "encrypted store not supported:" << error.message();
        encryptedLocalStoreSupported = false;
    }
}

void Utils::EncryptedStoreSave(const QString &key, const Value &value)
{
    if (!encryptedLocalStoreSupported)
        return;
    // Tested after the flag, so with the store unsupported even a null returns quietly instead of
    // throwing.
    if (value.isNullish())
        throw Error(QStringLiteral("Cannot store an empty value (null) under \"%1\".").arg(key));
    // Observable records and lists write as their plain JSON forms.
    EncryptedStore::shared()->setItem(key, value.toJsonText());
}

Value Utils::EncryptedStoreLoad(const QString &key)
{
    if (!encryptedLocalStoreSupported)
        return QString();
    EncryptedStore *store = EncryptedStore::shared();
    if (!store->contains(key))
        return QString();
    const QByteArray bytes = store->item(key);
    QString error;
    const Value parsed = Value::fromJsonText(bytes, &error);
    // Stored bytes abc are no JSON and come back as the text "abc", whereas 12 comes back as a
    // number.
    if (!error.isEmpty())
        return QString::fromUtf8(bytes);
    return parsed;
}

void Utils::EncryptedStoreDelete(const QString &key)
{
    if (!encryptedLocalStoreSupported)
        return;
    EncryptedStore::shared()->removeItem(key);
}

void Utils::EncryptedStoreReset()
{
    if (!encryptedLocalStoreSupported)
        return;
    EncryptedStore::shared()->reset();
}

void Utils::setupDefaultSavedData(const Record &defaults, bool overwrite)
{
    for (const QString &key : defaults.keys()) {
        // The strict comparison keeps a stored 0 or false, but a stored "" looks the same as an
        // absent key and is replaced. A null default makes the save throw, which ends the loop
        // with the earlier keys already written.
        if (overwrite || EncryptedStoreLoad(key).strictEquals(Value(QString())))
            EncryptedStoreSave(key, defaults.value(key));
    }
}

void Utils::addAutoRestorePersistent(const QString &key, QObject *object,
                                     const QStringList &properties)
{
    // A second call with the same key replaces the entry. The registry does not own the object:
    // its QPointer turns null once the object is destroyed.
    autoRestorePersistentDictionary.insert(key, AutoRestoreEntry{object, properties});
}

void Utils::deleteAutoRestorePersistent(const QString &key)
{
    autoRestorePersistentDictionary.remove(key);
}

bool Utils::saveAutoRestorePersistent()
{
    Navigator *navigator = Navigator::current();
    if (!navigator)
        return false;
    PersistenceManager *state = navigator->persistenceManager();
    for (auto it = autoRestorePersistentDictionary.cbegin();
         it != autoRestorePersistentDictionary.cend(); ++it) {
        QObject *object = it->object.data();
        // The entry of a destroyed object stays registered and is passed over; this loop leaves
        // its earlier saved values alone.
        if (!object)
            continue;
        for (const QString &property : it->properties) {
            // Key "main" with property "width" is written as "main.width".
            if (hasOwnProperty(object, property))
                state->setProperty(
                    it.key() + QLatin1Char('.') + property,
                    Value::fromVariant(object->property(property.toLatin1().constData())));
        }
    }
    // One save covers all the properties set above, and it runs even when the registry is empty.
    return state->save();
}

void Utils::loadAutoRestorePersistent()
{
    Navigator *navigator = Navigator::current();
    if (!navigator)
        return;
    PersistenceManager *state = navigator->persistenceManager();
    for (auto it = autoRestorePersistentDictionary.cbegin();
         it != autoRestorePersistentDictionary.cend(); ++it) {
        QObject *object = it->object.data();
        if (!object)
            continue;
        for (const QString &property : it->properties) {
            // Without this test, setProperty would create a dynamic property on the object for an
            // unknown name.
            if (!hasOwnProperty(object, property))
                continue;
            const Value held = state->getProperty(it.key() + QLatin1Char('.') + property);
            // With nothing held, the object keeps its current value.
            if (!held.isNullish())
                object->setProperty(property.toLatin1().constData(), held.toVariant());
        }
    }
}

void Utils::setPersistent(const QString &key, const Value &value, bool save)
{
    Navigator *navigator = Navigator::current();
    if (!navigator)
        return;
    navigator->persistenceManager()->setProperty(key, value);
    // Passing false lets a caller set several keys and write them with one later save.
    if (save)
        navigator->persistenceManager()->save();
}

Value Utils::getPersistent(const QString &key)
{
    Navigator *navigator = Navigator::current();
    return navigator ? navigator->persistenceManager()->getProperty(key) : Value();
}
