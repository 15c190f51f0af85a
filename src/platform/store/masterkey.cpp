/*
 * Finds the store's master key or makes a new one, and talks to the system keychain without ever
 * handing a caller an unbounded wait by default. obtain() is the entry point: it tries an existing
 * key file, unless the keychain sealed the data, then asks whether a keychain is there, reads or
 * creates its entry, and falls back to a new key file only when no keychain exists. Keychain work
 * is queued to one shared thread, and the caller waits on a semaphore. "No keychain" and "no
 * answer" must stay apart: the first permits the key file, the second ends without a key.
 */
#include "masterkey.h"

#include "platformlog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSemaphore>
#include <QThread>

#include <qt6keychain/keychain.h>
#include <sodium.h>

#include <memory>

namespace {

constexpr int kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;

// Keychain jobs run on one thread of their own that lives as long as the process (the system's
// secret-service client stays bound to the thread that first used it). The caller waits at most
// the time limit; it is blocked meanwhile but runs no events, so nothing can re-enter the store.
struct JobOutcome
{
    // Stays false when the time limit runs out, which tells a timeout from a job that finished
    // with an error.
    bool answered = false;
    QKeychain::Error error = QKeychain::OtherError;
    QByteArray data;
};

// Work queued to this object runs on the keychain thread. It is made without a parent because Qt
// does not move an object that has one to another thread.
QObject *keychainContext()
{
    static QObject *context = [] {
        auto *thread = new QThread; // never ends: left running until the process exits
        thread->setObjectName(QStringLiteral("keychain"));
        thread->start();
        auto *object = new QObject;
        object->moveToThread(thread);
        return object;
    }();
    return context;
}

// makeJob is called on the keychain thread, so the job is created, started and deleted there. It
// may run after the caller has given up, so it must own copies of what it uses and hold no
// references to the caller's variables.
template<typename MakeJob>
JobOutcome runJob(int timeoutMs, MakeJob makeJob)
{
    struct Shared
    {
        QSemaphore done;
        JobOutcome outcome;
    };
    // Shared ownership keeps the semaphore and the outcome alive for a late answer: after a
    // timeout the finished handler still writes here, long after this function has returned.
    auto shared = std::make_shared<Shared>();
    QMetaObject::invokeMethod(
        keychainContext(),
        [shared, makeJob] {
            QKeychain::Job *job = makeJob();
            // The finished handler deletes the job itself, so the job must not do it too.
            job->setAutoDelete(false);
            // Connected before start(), so that no answer can be missed. The outcome is filled in
            // before release(), which is what lets the waiting thread read it without a lock. Only
            // a read job carries data; write and delete jobs leave it empty.
            QObject::connect(job, &QKeychain::Job::finished, [shared](QKeychain::Job *finished) {
                shared->outcome.answered = true;
                shared->outcome.error = finished->error();
                if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(finished))
                    shared->outcome.data = read->binaryData();
                finished->deleteLater();
                shared->done.release();
            });
            job->start();
        },
        Qt::QueuedConnection);
    // The job is not cancelled on a timeout. A new outcome is returned instead of the shared one,
    // which the keychain thread may be writing at this moment.
    if (!shared->done.tryAcquire(1, timeoutMs)) {
        qCInfo(lcMasterKey) << "the keychain did not answer within" << timeoutMs << "ms";
        return JobOutcome{};
    }
    return shared->outcome;
}

// Whether a keychain exists here at all: on the desktop, a session bus with a secret service (or
// a wallet) on it or ready to be started. Asked on the keychain thread with the time limit: a
// bus that does not answer counts as a keychain that does not answer.
MasterKey::KeychainResult keychainPresence(int timeoutMs)
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    // Shared for the same reason as in runJob(): the bus may answer after the caller has left.
    struct Shared
    {
        QSemaphore done;
        bool present = false;
    };
    auto shared = std::make_shared<Shared>();
    QMetaObject::invokeMethod(
        keychainContext(),
        [shared] {
            QDBusConnection bus = QDBusConnection::sessionBus();
            if (bus.isConnected() && bus.interface()) {
                // Services that the bus can start count as present even if they are not running
                // yet. A failed call gives an empty list, and then only the registered names
                // count.
                const QStringList activatable =
                    QDBusReply<QStringList>(
                        bus.interface()->call(QStringLiteral("ListActivatableNames")))
                        .value();
                for (const char *name :
                     {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5"}) {
                    const QString service = QString::fromLatin1(name);
                    if (bus.interface()->isServiceRegistered(service)
                        || activatable.contains(service))
                        shared->present = true;
                }
            }
            shared->done.release();
        },
        Qt::QueuedConnection);
    // Must not become Unavailable: obtain() would then go on to make a key file although a
    // keychain may exist.
    if (!shared->done.tryAcquire(1, timeoutMs)) {
        qCInfo(lcMasterKey) << "the session bus did not answer within" << timeoutMs << "ms";
        return MasterKey::KeychainResult::NoAnswer;
    }
    return shared->present ? MasterKey::KeychainResult::Found
                           : MasterKey::KeychainResult::Unavailable;
#else
    // No bus to ask here, so a keychain is presumed. readKeychain() can still report Unavailable
    // when QtKeychain finds no backend.
    Q_UNUSED(timeoutMs);
    return MasterKey::KeychainResult::Found;
#endif
}

// Looks only at the rights of group and others: 0600 and 0700 pass, 0640 and 0644 do not.
bool fileIsPrivate(const QFileInfo &info)
{
    const auto perms = info.permissions();
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    return (perms & others) == 0;
}

QByteArray readKeyFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The key file cannot be read: %1").arg(file.errorString());
        return {};
    }
    // A key file with wider rights, say 0644, is set back to 0600 and then read as usual.
    if (!fileIsPrivate(QFileInfo(path)))
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Asks for one byte more than a key so that a file that is too long shows: with a 32-byte key,
    // a 40-byte file yields 33 bytes and is refused, as is a file of 10.
    QByteArray key = file.read(kKeySize + 1);
    if (key.size() != kKeySize) {
        sodium_memzero(key.data(), size_t(key.size()));
        *error = QStringLiteral("The key file does not hold a key.");
        return {};
    }
    return key;
}

bool writeKeyFile(const QString &path, const QByteArray &key, QString *error)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("The key folder cannot be made.");
        return false;
    }
    // Takes the whole folder away from group and others (0700), so the key file's path should lie
    // in a folder that nothing else needs to share.
    QFile::setPermissions(info.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so an interrupted or
    // short write leaves no partial key under the final name.
    QSaveFile file(path);
    // Made private before a single key byte is written.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(key) != key.size() || !file.commit()) {
        *error = QStringLiteral("The key file cannot be written: %1").arg(file.errorString());
        return false;
    }
    return true;
}

} // namespace

QString MasterKey::sourceName(Source source)
{
    switch (source) {
    case Source::Keychain:
        return QStringLiteral("keychain");
    case Source::KeyFile:
        return QStringLiteral("key file");
    case Source::None:
        break;
    }
    return QStringLiteral("none");
}

// Sorts the job's result into the four cases that obtain() acts on. *key is set only for Found,
// and its length is not checked here.
MasterKey::KeychainResult MasterKey::readKeychain(const Options &options, QByteArray *key)
{
    const JobOutcome outcome = runJob(options.keychainTimeoutMs, [options] {
        auto *job = new QKeychain::ReadPasswordJob(options.keychainService);
        job->setKey(options.keychainKey);
        // Without this QtKeychain might be allowed to keep the secret in plain text when no
        // keychain is available; an error is wanted instead, here and in the write and delete
        // jobs.
        job->setInsecureFallback(false);
        return job;
    });
    if (!outcome.answered)
        return KeychainResult::NoAnswer;
    if (outcome.error == QKeychain::EntryNotFound)
        return KeychainResult::NotFound;
    if (outcome.error == QKeychain::NoBackendAvailable)
        return KeychainResult::Unavailable;
    // A refusal or any other failure counts as NoAnswer, so that obtain() neither replaces the
    // entry nor turns to the key file.
    if (outcome.error != QKeychain::NoError) {
        qCInfo(lcMasterKey) << "the keychain failed with error" << int(outcome.error);
        return KeychainResult::NoAnswer;
    }
    *key = outcome.data;
    return KeychainResult::Found;
}

// False does not prove that nothing was stored: a job that overruns the limit goes on and may
// still succeed.
bool MasterKey::writeKeychain(const Options &options, const QByteArray &key)
{
    const JobOutcome outcome = runJob(options.keychainTimeoutMs, [options, key] {
        auto *job = new QKeychain::WritePasswordJob(options.keychainService);
        job->setKey(options.keychainKey);
        job->setInsecureFallback(false);
        job->setBinaryData(key);
        return job;
    });
    return outcome.answered && outcome.error == QKeychain::NoError;
}

// An entry that was not there counts as deleted, so a repeated call succeeds as well.
bool MasterKey::deleteKeychain(const Options &options)
{
    const JobOutcome outcome = runJob(options.keychainTimeoutMs, [options] {
        auto *job = new QKeychain::DeletePasswordJob(options.keychainService);
        job->setKey(options.keychainKey);
        job->setInsecureFallback(false);
        return job;
    });
    return outcome.answered
        && (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
}

// The limit applies to each keychain step, not to the whole call. Making a new key takes four
// steps (presence, read, write, read back), so with 3000 ms the caller can be blocked for about 12
// seconds.
QByteArray MasterKey::obtain(const Options &options, Source *source, QString *error)
{
    *source = Source::None;
    // Must come before randombytes_buf(). It returns 1 when the library was already started, so
    // only a negative value is a failure.
    if (sodium_init() < 0) {
        *error = QStringLiteral("The cryptography library cannot start.");
        return {};
    }
    const bool keyFileExists = QFileInfo::exists(options.keyFilePath);
    // Data sealed with the key file (or a file of before the seal was named) and a key file
    // there: the key file.
    if (keyFileExists && options.sealedBy != Source::Keychain) {
        // A key file that is there but cannot be used ends the search with an empty key; no new
        // key is made in its place.
        QByteArray key = readKeyFile(options.keyFilePath, error);
        if (!key.isEmpty())
            *source = Source::KeyFile;
        return key;
    }

    // With the keychain switched off, the path is the same as on a system without one.
    const KeychainResult presence = options.useKeychain
        ? keychainPresence(options.keychainTimeoutMs)
        : KeychainResult::Unavailable;
    if (presence == KeychainResult::NoAnswer) {
        *error = QStringLiteral("The keychain did not answer.");
        return {};
    }
    if (presence == KeychainResult::Found) {
        QByteArray key;
        switch (readKeychain(options, &key)) {
        case KeychainResult::Found:
            // An entry of the wrong length is reported and left as it is, not overwritten.
            if (key.size() == kKeySize) {
                *source = Source::Keychain;
                return key;
            }
            sodium_memzero(key.data(), size_t(key.size()));
            *error = QStringLiteral("The keychain's entry is no key.");
            return {};
        case KeychainResult::NotFound: {
            if (options.sealedBy == Source::Keychain)
                qCWarning(lcMasterKey)
                    << "the keychain lost the key that sealed the data; starting anew";
            QByteArray fresh(kKeySize, Qt::Uninitialized);
            randombytes_buf(fresh.data(), size_t(fresh.size()));
            if (writeKeychain(options, fresh)) {
                QByteArray check;
                // The new key is handed out only after the keychain has given the same bytes back.
                // Otherwise data could be sealed with a key that the next start cannot find.
                if (readKeychain(options, &check) == KeychainResult::Found && check == fresh) {
                    *source = Source::Keychain;
                    return fresh;
                }
            }
            sodium_memzero(fresh.data(), size_t(fresh.size()));
            *error = QStringLiteral("The keychain does not keep a key.");
            return {};
        }
        case KeychainResult::NoAnswer:
            *error = QStringLiteral("The keychain did not answer.");
            return {};
        // The presence check can say Found while QtKeychain has no usable backend; this case then
        // joins the path without a keychain below.
        case KeychainResult::Unavailable:
            break;
        }
    }
    // No keychain at all.
    if (options.sealedBy == Source::Keychain) {
        *error = QStringLiteral(
            "The data was sealed with the keychain's key, and there is no keychain.");
        return {};
    }
    qCInfo(lcMasterKey) << "there is no keychain; using the key file";
    QByteArray fresh(kKeySize, Qt::Uninitialized);
    randombytes_buf(fresh.data(), size_t(fresh.size()));
    // The key is returned only once it is on disk, so nothing gets sealed with a key that was not
    // kept.
    if (!writeKeyFile(options.keyFilePath, fresh, error)) {
        sodium_memzero(fresh.data(), size_t(fresh.size()));
        return {};
    }
    *source = Source::KeyFile;
    return fresh;
}
