// Files that hold one AMF 3 object, and the session file.

#include "utils.h"

#include "amf/amf3.h"
#include "korvaneservices.h"
#include "runtime/guard.h"
#include "shelllog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

void Utils::fileSaveToDir(int code, const QString &name, const Value &object)
{
    fileSave(resolveFilePath(code, name), object);
}

// Replaces the file as a whole: QSaveFile writes to a temporary file and puts it in place at
// commit, so a failure halfway leaves the earlier content intact. The result of mkpath is not
// tested, because a missing folder makes the open fail and ends in the same error.
void Utils::fileSave(const QString &path, const Value &object)
{
    const QByteArray bytes = Amf::encodeAmf3(object);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("The file \"%1\" could not be written.")
                        .arg(QFileInfo(path).fileName()));
}

Value Utils::fileLoad(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("The file \"%1\" could not be read.").arg(QFileInfo(path).fileName()));
    QString error;
    const Value object = Amf::decodeAmf3(file.readAll(), &error);
    // Failure is judged by the error text, not by the value.
    if (!error.isEmpty())
        throw Error(QStringLiteral("The file \"%1\" holds no AMF object: %2")
                        .arg(QFileInfo(path).fileName(), error));
    return object;
}

// Restores the session kept on disk. Without a file, or with one that holds something other than a
// record, session and the service fields stay as they were; a file that cannot be read or decoded
// makes fileLoad throw out of this method.
void Utils::setupSession()
{
    sessionFile = resolveFilePath(DIR_APP_STORAGE, QStringLiteral("session.dat"));
    if (!QFileInfo::exists(sessionFile))
        return;
    qCDebug(lcUtilsAmfFiles).noquote() << "session found: " + QDir::toNativeSeparators(sessionFile);
    const Value read = fileLoad(sessionFile);
    if (!read.isRecord()) {
        qCWarning(lcUtilsAmfFiles) << "the session file holds no record; ignored";
        return;
    }
    const Record record = read.toRecord();
    // The copy is made observable, so that the record just read keeps its own setting.
    Record observable = record.shallowCopy();
    observable.setObservable(true);
    session = observable;
    KorvaneServices::TICKET = record.value(QStringLiteral("ticket"));
    KorvaneServices::LICENSE_ID = record.value(QStringLiteral("license_id")).toInt();
    KorvaneServices::USER_ID = record.value(QStringLiteral("user_id")).toInt();
}

void Utils::setupServices()
{
    KorvaneServices::setupServices();
}
