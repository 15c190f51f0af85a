/*
 * Holds properties in a record in memory and moves them to and from a JSON file only when asked. A
 * failed save or load leaves the record as it was.
 */
#include "persistencemanager.h"

#include "platformlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

PersistenceManager::PersistenceManager(const QString &filePath)
    : m_path(filePath.isEmpty() ? defaultFilePath() : filePath)
{}

QString PersistenceManager::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("navigator-state.json"));
}

void PersistenceManager::setProperty(const QString &key, const Value &value)
{
    m_data.set(key, value);
}

Value PersistenceManager::getProperty(const QString &key) const
{
    return m_data.value(key);
}

bool PersistenceManager::save()
{
    // The folder may not exist yet, and opening the file does not create it.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    const QByteArray text = Value(m_data).toJsonText();
    // Access is narrowed to the owner before the text is written. Only commit() replaces the old
    // file, so a failure at any earlier step leaves the previous state on disk.
    if (file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        && file.write(text) == text.size() && file.commit())
        return true;
    qCWarning(lcPersistence).noquote()
        << "the navigator's state cannot be saved:" << file.errorString();
    return false;
}

bool PersistenceManager::load()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString error;
    const Value read = Value::fromJsonText(file.readAll(), &error);
    // Checked before the assignment, so unreadable content does not wipe the properties in memory.
    // A file that cannot be opened gives false without a warning.
    if (!read.isRecord()) {
        qCWarning(lcPersistence) << "the navigator's saved state is no JSON record; ignored";
        return false;
    }
    m_data = read.toRecord();
    return true;
}

void PersistenceManager::clear()
{
    // Memory is emptied even if removing the file then fails.
    m_data.clear();
    if (QFileInfo::exists(m_path) && !QFile::remove(m_path))
        qCWarning(lcPersistence) << "the navigator's saved state cannot be removed";
}
