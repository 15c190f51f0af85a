/*
 * Resolves a key through the environment, the INI file and the caller's default, taking the first
 * text that is not empty. Nothing is cached here, so each lookup asks the sources again.
 */
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

QString Settings::iniPath()
{
    const QString configured = qEnvironmentVariable("KELVORAN_CONFIG");
    if (!configured.isEmpty())
        return configured;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("kelvoran.ini"));
}

QString Settings::environmentName(const QString &key)
{
    QString name = QStringLiteral("KELVORAN_");
    for (const QChar c : key) {
        // Only ASCII letters and digits pass, so "server/url" becomes KELVORAN_SERVER_URL. Keys
        // that differ only in case or punctuation share one variable, and the key "config" reads
        // the variable that holds the INI path.
        const bool plain =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        name += plain ? c.toUpper() : QChar(u'_');
    }
    return name;
}

QString Settings::value(const QString &key, const QString &defaultValue)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentName(key).toLocal8Bit());
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString path = iniPath();
    if (QFile::exists(path)) {
        const QSettings ini(path, QSettings::IniFormat);
        const QString fromFile = ini.value(key).toString();
        if (!fromFile.isEmpty())
            return fromFile;
    }
    return defaultValue;
}
