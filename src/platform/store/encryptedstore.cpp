/*
 * Keeps all entries in memory and seals the whole set into one file at each change. The first
 * access goes through open, which reads the file, learns from its header which key to ask for,
 * obtains that key and decrypts the entries. Later reads are answered from memory. A change is
 * made on a copy of the entries, which replaces the ones in memory only after write has committed
 * the file, so a failed write leaves memory and file in agreement.
 */
#include "encryptedstore.h"

#include "platformlog.h"
#include "runtime/guard.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <sodium.h>

namespace {

// The data file: magic, the key that sealed it ('K' keychain, 'F' key file), nonce, then the
// sealed entries with magic and key mark as associated data. Files of the first form ("KVS1",
// no key mark) are still read.
constexpr char kMagicV1[] = "KVS1";
constexpr char kMagic[] = "KVS2";
constexpr int kMagicSize = 4;
constexpr int kHeaderSize = kMagicSize + 1;

// sealedBy turns this mark back into a source at the next open, so the two functions must agree on
// the letters.
char sealMark(MasterKey::Source source)
{
    return source == MasterKey::Source::Keychain ? 'K' : 'F';
}

// Which key sealed a data file, from its first bytes (None for no file or the first form).
MasterKey::Source sealedBy(const QByteArray &head)
{
    // The size test comes first because the key mark sits just behind the four magic bytes.
    if (head.size() >= kHeaderSize && head.startsWith(kMagic))
        return head.at(kMagicSize) == 'K' ? MasterKey::Source::Keychain
                                          : MasterKey::Source::KeyFile;
    return MasterKey::Source::None;
}
constexpr int kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr int kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr auto kDataFileName = "store.dat";
constexpr auto kKeyFileName = "store.key";

std::unique_ptr<EncryptedStore> &sharedSlot()
{
    // Built on first use, so it does not depend on the order in which static objects of different
    // sources are set up.
    static std::unique_ptr<EncryptedStore> store;
    return store;
}

std::function<void()> &beforeCommitHook()
{
    static std::function<void()> hook;
    return hook;
}

void wipe(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

QByteArray serialise(const QHash<QString, QByteArray> &entries)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    // The format version is pinned here and in deserialise, so a newer Qt still reads older files.
    // An empty set becomes four bytes, a count of zero.
    stream.setVersion(QDataStream::Qt_6_0);
    stream << quint32(entries.size());
    for (auto it = entries.begin(); it != entries.end(); ++it)
        stream << it.key() << it.value();
    return out;
}

// Entries are inserted as they are read, so after a false return the hash may be partly filled and
// the caller has to clear it.
bool deserialise(const QByteArray &plain, QHash<QString, QByteArray> *entries)
{
    QDataStream stream(plain);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    stream >> count;
    // An entry takes at least eight bytes, two 32-bit lengths, so a count above the number of
    // bytes cannot be right: a count of 13 in 12 bytes is refused before the loop starts.
    if (stream.status() != QDataStream::Ok || count > quint32(plain.size()))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        QByteArray value;
        stream >> key >> value;
        if (stream.status() != QDataStream::Ok)
            return false;
        entries->insert(key, value);
    }
    // Bytes left after the last entry mean that the contents do not fit the count.
    return stream.atEnd();
}

// What a write that never finished leaves beside the data file: the save file's temporary
// file, named after the data file and a dot and six letters or digits.
int removeLeftoverWrites(const QString &dataDir)
{
    static const QRegularExpression leftover(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(QString::fromLatin1(kDataFileName))));
    QDir dir(dataDir);
    int removed = 0;
    // The wildcard only narrows the listing and the expression decides: "store.dat.a1B2c3" is
    // removed, "store.dat.old" stays.
    const QStringList names =
        dir.entryList({QString::fromLatin1(kDataFileName) + QStringLiteral(".*")},
                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        if (leftover.match(name).hasMatch() && dir.remove(name))
            ++removed;
    return removed;
}

} // namespace

EncryptedStore::Options EncryptedStore::defaultOptions()
{
    Options options;
    options.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    options.keyDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The key file must not lie beside the data it opens, so when both locations are the same
    // folder the key gets a subfolder.
    if (QDir::cleanPath(options.keyDir) == QDir::cleanPath(options.dataDir))
        options.keyDir = options.dataDir + QStringLiteral("/keys");
    return options;
}

EncryptedStore::EncryptedStore(const Options &options) : m_options(options) {}

EncryptedStore::~EncryptedStore()
{
    wipe(m_key);
    wipeEntries();
}

QString EncryptedStore::dataFilePath() const
{
    return QDir(m_options.dataDir).filePath(QString::fromLatin1(kDataFileName));
}

QString EncryptedStore::keyFilePath() const
{
    return QDir(m_options.keyDir).filePath(QString::fromLatin1(kKeyFileName));
}

EncryptedStore *EncryptedStore::shared()
{
    auto &slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<EncryptedStore>(defaultOptions());
    return slot.get();
}

void EncryptedStore::setShared(std::unique_ptr<EncryptedStore> store)
{
    // The earlier store is destroyed here, so pointers obtained from shared() must not be used
    // afterwards. After a null store, shared() makes a default one again.
    sharedSlot() = std::move(store);
}

void EncryptedStore::setBeforeCommitHook(std::function<void()> hook)
{
    beforeCommitHook() = std::move(hook);
}

void EncryptedStore::wipeEntries()
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        wipe(it.value());
    m_entries.clear();
}

// Ends in one of three ways: open with the entries read, open but empty when the data file fails
// its check, or false when the folder or the key cannot be had.
bool EncryptedStore::open(QString *error)
{
    if (m_open)
        return true;
    if (!m_unavailable.isEmpty()) {
        // Once unavailable, so for the whole run: the keychain is not asked again at every access.
        qCWarning(lcStore).noquote() << "the encrypted store cannot be used:" << m_unavailable;
        if (error)
            *error = m_unavailable;
        return false;
    }
    QString why;
    // The file is read before the key is asked for, because its header tells which key sealed it.
    QFile file(dataFilePath());
    QByteArray sealed;
    if (file.exists() && file.open(QIODevice::ReadOnly))
        sealed = file.readAll();
    if (m_options.dataDir.isEmpty() || !QDir().mkpath(m_options.dataDir)) {
        why = QStringLiteral("The store's folder cannot be made.");
    } else {
        // A write killed before it replaced the data file left its temporary file behind: the
        // data file itself is whole (old or new), the leftover only takes room.
        if (const int removed = removeLeftoverWrites(m_options.dataDir))
            qCDebug(lcStore) << "removed" << removed << "temporary file(s) of unfinished writes";
        MasterKey::Options keyOptions;
        keyOptions.keyFilePath = keyFilePath();
        keyOptions.keychainService = m_options.keychainService;
        keyOptions.keychainKey = m_options.keychainKey;
        keyOptions.useKeychain = m_options.useKeychain;
        keyOptions.keychainTimeoutMs = m_options.keychainTimeoutMs;
        keyOptions.sealedBy = sealedBy(sealed);
        m_key = MasterKey::obtain(keyOptions, &m_source, &why);
    }
    // An empty key covers both failures, the folder that cannot be made and the key that cannot be
    // had, with the reason in why.
    if (m_key.isEmpty()) {
        qCWarning(lcStore).noquote() << "the encrypted store cannot be used:" << why;
        m_unavailable = why;
        if (error)
            *error = why;
        return false;
    }
    qCDebug(lcStore).noquote() << "master key from the" << MasterKey::sourceName(m_source);

    // Without a data file there is nothing to check, and the store opens empty.
    if (file.exists()) {
        const bool v1 = sealed.startsWith(kMagicV1);
        const int header = v1 ? kMagicSize : kHeaderSize;
        // The least a valid file can hold: 5 + 24 + 16 = 45 bytes, or 44 in the first form with
        // its shorter header. An empty store takes 49, as its count adds four. The test below also
        // keeps the sizes computed from it from going negative.
        const int overhead = header + kNonceSize + kTagSize;
        bool ok = sealed.size() >= overhead && (v1 || sealed.startsWith(kMagic));
        if (ok) {
            QByteArray plain(sealed.size() - overhead, Qt::Uninitialized);
            unsigned long long plainSize = 0;
            const auto *nonce =
                reinterpret_cast<const unsigned char *>(sealed.constData() + header);
            const auto *cipher = nonce + kNonceSize;
            // The header goes in as associated data, so a changed key mark fails the check just as
            // a changed entry does. Its length has to match what was sealed, four bytes in the
            // first form and five now.
            ok = crypto_aead_xchacha20poly1305_ietf_decrypt(
                     reinterpret_cast<unsigned char *>(plain.data()), &plainSize, nullptr, cipher,
                     (unsigned long long)(sealed.size() - header - kNonceSize),
                     reinterpret_cast<const unsigned char *>(sealed.constData()), header, nonce,
                     reinterpret_cast<const unsigned char *>(m_key.constData()))
                == 0;
            ok = ok && deserialise(plain.left(qsizetype(plainSize)), &m_entries);
            wipe(plain);
        }
        if (!ok) {
            // deserialise may have stored some entries before it failed; none of them may stay.
            wipeEntries();
            qCWarning(lcStore)
                << "the encrypted store's data file failed its check and reads as empty";
        }
    }
    // Set after a failed check as well: the store goes on as empty, and the next write replaces
    // the file.
    m_open = true;
    return true;
}

void EncryptedStore::ensureOpen()
{
    QString why;
    if (!open(&why))
        throw Error(QStringLiteral("The encrypted store cannot be used: %1").arg(why));
}

bool EncryptedStore::contains(const QString &key)
{
    ensureOpen();
    return m_entries.contains(key);
}

QByteArray EncryptedStore::item(const QString &key)
{
    ensureOpen();
    return m_entries.value(key);
}

QStringList EncryptedStore::keys()
{
    ensureOpen();
    return m_entries.keys();
}

void EncryptedStore::setItem(const QString &key, const QByteArray &bytes)
{
    ensureOpen();
    QHash<QString, QByteArray> next = m_entries;
    next.insert(key, bytes);
    // write throws when the file cannot be replaced, so the next line is reached only with the new
    // contents on disk.
    write(next);
    m_entries = next;
}

void EncryptedStore::removeItem(const QString &key)
{
    ensureOpen();
    // Removing an absent key is no error and costs no write.
    if (!m_entries.contains(key))
        return;
    QHash<QString, QByteArray> next = m_entries;
    next.remove(key);
    write(next);
    m_entries = next;
}

void EncryptedStore::reset()
{
    ensureOpen();
    // The empty set is written first; if that throws, the entries in memory are still there.
    write({});
    wipeEntries();
}

// Always writes the current form, so a file of the first form is converted by the first change. It
// is marked with the source of the key in use, which the next open will ask for.
void EncryptedStore::write(const QHash<QString, QByteArray> &entries)
{
    QByteArray plain = serialise(entries);
    QByteArray sealed(kHeaderSize + kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
    // The header must be complete before the encryption, which reads it from this same buffer as
    // associated data.
    memcpy(sealed.data(), kMagic, kMagicSize);
    sealed[kMagicSize] = sealMark(m_source);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data() + kHeaderSize);
    // A new nonce for each write, since the key stays the same and a nonce must not be used twice
    // under one key.
    randombytes_buf(nonce, kNonceSize);
    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + kNonceSize, &cipherSize, reinterpret_cast<const unsigned char *>(plain.constData()),
        (unsigned long long)plain.size(),
        reinterpret_cast<const unsigned char *>(sealed.constData()), kHeaderSize, nullptr, nonce,
        reinterpret_cast<const unsigned char *>(m_key.constData()));
    wipe(plain);

    QSaveFile file(dataFilePath());
    // The permissions are narrowed to the owner before any content is written. A failure at one
    // step skips those after it.
    bool ok = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        && file.write(sealed) == sealed.size();
    if (ok && beforeCommitHook())
        beforeCommitHook()();
    // Only the commit replaces the old file; up to here it is untouched.
    ok = ok && file.commit();
    if (!ok) {
        // The reason is taken before cancelWriting(), so that it describes the step that failed.
        const QString why = file.errorString();
        file.cancelWriting();
        qCWarning(lcStore).noquote() << "the encrypted store cannot be written:" << why;
        throw Error(QStringLiteral("The encrypted store cannot be written: %1").arg(why));
    }
}
