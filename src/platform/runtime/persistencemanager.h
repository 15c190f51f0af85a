#pragma once

// The navigator's persisted state: a small key-value store that outlives a run, kept as one JSON
// file written atomically. The navigator writes it while its persistence is on; values are held
// in memory and go to disk on save(). clear() forgets everything, on disk too.
//
// Nothing here is secret: the encrypted store keeps the secrets, and the navigator writes only
// the class names of its views, never their data.

#include "value.h"

#include <QString>

class PersistenceManager
{
public:
    // An empty path means the default file in the application's storage folder.
    explicit PersistenceManager(const QString &filePath = QString());

    static QString defaultFilePath();
    QString filePath() const { return m_path; }

    void setProperty(const QString &key, const Value &value);
    Value getProperty(const QString &key) const; // undefined when absent
    bool hasProperty(const QString &key) const { return m_data.has(key); }
    QStringList keys() const { return m_data.keys(); }

    // Writes the state; false (with a warning) when the file cannot be written.
    bool save();
    // Reads the file back into memory; false when there is none or it is not a JSON record.
    bool load();
    // Forgets every property and removes the file.
    void clear();

private:
    QString m_path;
    Record m_data;
};
