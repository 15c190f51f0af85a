#pragma once

// The application's settings: deployment values such as server addresses, read from an INI file
// and the environment. No secret has a default in the code.
//
// A key is read from the environment first, as KELVORAN_<KEY> (the key in upper case, every
// character other than a letter or digit turned into "_"), then from the INI file, then the
// caller's default applies. The INI file is $KELVORAN_CONFIG when that is set, else
// "kelvoran.ini" in the application's configuration folder. A key may name an INI group as
// "group/key". Empty values count as not set.

#include <QString>

class Settings
{
public:
    Settings() = delete;

    static QString value(const QString &key, const QString &defaultValue = {});

    static QString iniPath();
    static QString environmentName(const QString &key);
};
