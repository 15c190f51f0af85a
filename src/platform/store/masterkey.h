#pragma once

// Where the encrypted store's master key lives.
//
// First choice is the operating system's keychain (through QtKeychain): the key is then held by
// the system's secret service, outside the application's files. When no keychain answers within a
// short time, the key lives in a key file readable only by the user (0600), in a folder apart
// from the data file. A key file found earlier keeps being used, so data sealed with it stays
// readable when a keychain turns up later.

#include <QByteArray>
#include <QString>

class MasterKey
{
public:
    enum class Source { None, Keychain, KeyFile };

    struct Options
    {
        QString keyFilePath;            // the fallback key file
        QString keychainService;        // the keychain entry's service and key
        QString keychainKey;
        bool useKeychain = true;
        int keychainTimeoutMs = 3000;   // a keychain that does not answer by then counts as absent
    };

    // Finds or makes the key (32 bytes). On failure returns an empty key and says why.
    static QByteArray obtain(const Options &options, Source *source, QString *error);

    static QString sourceName(Source source);

    // Keychain access with a time limit; used by obtain() and by the tests.
    enum class KeychainResult { Found, NotFound, Unavailable };
    static KeychainResult readKeychain(const Options &options, QByteArray *key);
    static bool writeKeychain(const Options &options, const QByteArray &key);
    static bool deleteKeychain(const Options &options);
};
