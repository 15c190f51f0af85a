#pragma once

// The device's encrypted key-value store: bytes per key, kept in one data file.
//
// The whole set of entries is sealed with XChaCha20-Poly1305 under a master key (see MasterKey)
// with a fresh random nonce at every write, and written atomically (QSaveFile): a crash leaves
// either the old file or the new one, and the temporary file of a write that a crash cut short
// is removed when the store is next opened. A data file that fails its check (tampered, truncated,
// sealed under another key) reads as an empty store, with a warning that names no key or value.
// The file names the key that sealed it (keychain or key file), and that key is asked for. When
// no key can be had (a keychain that does not answer) the store is unavailable for the run:
// open() fails every time without asking again, and nothing is written.
//
// The store never logs a key's value. Every call runs synchronously on the caller's thread.

#include "masterkey.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class EncryptedStore
{
public:
    struct Options
    {
        QString dataDir; // holds the data file
        QString keyDir;  // holds the fallback key file; apart from dataDir
        bool useKeychain = true;
        int keychainTimeoutMs = 3000;
        QString keychainService = QStringLiteral("Kelvoran");
        QString keychainKey = QStringLiteral("encrypted-store-master-key");
    };

    // The application's folders: data in the app's storage folder, the key file in its
    // configuration folder.
    static Options defaultOptions();

    explicit EncryptedStore(const Options &options);
    ~EncryptedStore();
    EncryptedStore(const EncryptedStore &) = delete;
    EncryptedStore &operator=(const EncryptedStore &) = delete;

    // Gets the master key and reads the data file; called by the first access. False (with the
    // reason) when the store cannot be used at all; a corrupt data file is no such failure.
    bool open(QString *error = nullptr);
    bool isOpen() const { return m_open; }
    MasterKey::Source keySource() const { return m_source; }

    // Access. The accessors open the store first and throw Error when it cannot be opened; a
    // write that cannot be stored throws Error and leaves the store as it was.
    bool contains(const QString &key);
    QByteArray item(const QString &key); // empty when absent
    void setItem(const QString &key, const QByteArray &bytes);
    void removeItem(const QString &key);
    void reset(); // removes every entry
    QStringList keys();

    QString dataFilePath() const;
    QString keyFilePath() const;

    // The store the application uses; made with defaultOptions() on first use. Tests put in a
    // store on folders of their own.
    static EncryptedStore *shared();
    static void setShared(std::unique_ptr<EncryptedStore> store);

    // Test hook: runs after the new contents are written and before they replace the old file.
    static void setBeforeCommitHook(std::function<void()> hook);

private:
    void ensureOpen();
    void write(const QHash<QString, QByteArray> &entries);
    void wipeEntries();

    Options m_options;
    QByteArray m_key;
    QHash<QString, QByteArray> m_entries;
    MasterKey::Source m_source = MasterKey::Source::None;
    bool m_open = false;
    QString m_unavailable; // why the store cannot be used in this run, once found out
};
