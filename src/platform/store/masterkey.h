#pragma once

// Where the encrypted store's master key lives.
//
// First choice is the operating system's keychain (through QtKeychain): the key is then held by
// the system's secret service, outside the application's files. Only where no keychain exists at
// all (no secret service, no session bus) does the key live in a key file readable only by the
// user (0600), in a folder apart from the data file. A keychain that exists but does not answer
// within its limit (or refuses) gives no key: the store is then unavailable for the run, and
// nothing is written, so a later start with the keychain back reads the data again. The data
// file says which key sealed it; that one is asked for, so data sealed with a key file stays
// readable when a keychain turns up later.

#include <QByteArray>
#include <QString>

class MasterKey
{
public:
    enum class Source {
        None,
        Keychain,
        KeyFile
    };

    struct Options
    {
        QString keyFilePath;     // the fallback key file
        QString keychainService; // the keychain entry's service and key
        QString keychainKey;
        bool useKeychain = true;
        int keychainTimeoutMs = 3000;   // a keychain that does not answer by then gives no key
        Source sealedBy = Source::None; // the key the data file says sealed it (None: no file)
    };

    // Finds or makes the key (32 bytes). On failure returns an empty key and says why.
    static QByteArray obtain(const Options &options, Source *source, QString *error);

    static QString sourceName(Source source);

    // Keychain access with a time limit; used by obtain() and by the tests.
    // Unavailable: there is no keychain at all. NoAnswer: one exists but did not answer in time,
    // or failed otherwise.
    enum class KeychainResult {
        Found,
        NotFound,
        Unavailable,
        NoAnswer
    };
    static KeychainResult readKeychain(const Options &options, QByteArray *key);
    static bool writeKeychain(const Options &options, const QByteArray &key);
    static bool deleteKeychain(const Options &options);
};
