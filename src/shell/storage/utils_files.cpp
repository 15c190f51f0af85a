// Folders, file names, downloads opened with the system, and the per-category log files.

#include "notifier.h"
#include "runtime/view.h"
#include "shelllog.h"
#include "utils.h"
#include <QQuickItem>

#include "runtime/guard.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstring>
#include <memory>

Record Utils::session = Record::observable();
// Empty until setupSession has run; deleteSession does nothing before that.
QString Utils::sessionFile;
// Category to log file path. It has the same keys as s_logTargets, which getLogger relies on when
// it dereferences a target without a null test.
QHash<QString, QString> Utils::setupLoggers;

namespace {

QHash<int, QString> s_dirOverrides;
std::function<bool(const QUrl &)> s_urlOpener;
// Files noted through markFileWritten, in the form comparablePath gives. openWithSystem refuses a
// local file that is not in this set.
QSet<QString> s_writtenFiles;

// Brings different spellings of one file to the same text. The canonical path resolves symbolic
// links but is empty for a file that does not exist; the cleaned absolute path then stands in.
QString comparablePath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// ---- log targets ----

struct LogTarget
{
    QByteArray name; // outlives the category that points at it
    // Declared after name and so destroyed before it, because the category keeps the pointer and
    // makes no copy of the text.
    std::unique_ptr<QLoggingCategory> category;
    QFile file;
    int level = 0;
};

// Guards s_logTargets and the files in it. Code that holds it outside the handler must not log:
// the message would enter logHandler, which waits for this same mutex.
QMutex s_logMutex;
// Owns its targets: setupLogger deletes the one it replaces, closeLoggers deletes them all.
QHash<QString, LogTarget *> s_logTargets; // by category text
QtMessageHandler s_previousHandler = nullptr;
bool s_handlerInstalled = false;

// Ranks the message types, since the values of QtMsgType do not rise with severity. A target with
// level 6 takes warnings, critical and fatal messages; level 0 takes everything.
int levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return 2;
    case QtInfoMsg:
        return 4;
    case QtWarningMsg:
        return 6;
    case QtCriticalMsg:
        return 8;
    case QtFatalMsg:
        return 1000;
    }
    return 0;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "DEBUG";
    case QtInfoMsg:
        return "INFO";
    case QtWarningMsg:
        return "WARN";
    case QtCriticalMsg:
        return "ERROR";
    case QtFatalMsg:
        return "FATAL";
    }
    return "?";
}

void logHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&s_logMutex);
        if (context.category) {
            for (LogTarget *target : std::as_const(s_logTargets)) {
                // Compares the text and not the pointer, so a category object defined elsewhere
                // under the same name writes to this file too.
                if (std::strcmp(target->name.constData(), context.category) != 0
                    || levelOf(type) < target->level || !target->file.isOpen())
                    continue;
                const QByteArray line = QDateTime::currentDateTime()
                                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                            .toUtf8()
                    + " [" + target->name + "] [" + levelName(type) + "] " + message.toUtf8()
                    + '\n';
                target->file.write(line);
                // Flushed per line, so that the lines before a crash or a fatal message have left
                // the program's buffer.
                target->file.flush();
            }
        }
    }
    // Every message is passed on, whether or not a target took it. The lock has been released by
    // now, so other threads do not wait for the previous handler.
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

} // namespace

// ---- folders and names ----

QString Utils::getTypeDir(int code)
{
    // An override goes before the platform's folder, and also serves codes the switch does not
    // know.
    if (s_dirOverrides.contains(code))
        return s_dirOverrides.value(code);
    switch (code) {
    case DIR_DOCUMENTS:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case DIR_APP:
        return QCoreApplication::applicationDirPath();
    case DIR_APP_STORAGE:
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    case DIR_DESKTOP:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case DIR_USER:
        return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    // Each call makes a new folder. Switching off the automatic removal keeps it after dir goes
    // out of scope, so cleaning up is left to others.
    case DIR_TEMP: {
        QTemporaryDir dir;
        if (!dir.isValid())
            return QString();
        dir.setAutoRemove(false);
        return dir.path();
    }
    default:
        break;
    }
    return QString();
}

void Utils::setTypeDirOverride(int code, const QString &folder)
{
    if (folder.isEmpty())
        s_dirOverrides.remove(code);
    else
        s_dirOverrides.insert(code, folder);
}

QString Utils::resolveFilePath(int code, const QString &name)
{
    const QString dir = getTypeDir(code);
    if (dir.isEmpty())
        throw Error(QStringLiteral("No folder for the folder code %1.").arg(code));
    // For the temporary code the name is ignored: the result is a new, empty file with a unique
    // name, which already exists when the path is returned.
    if (code == DIR_TEMP) {
        QTemporaryFile file(QDir(dir).filePath(QStringLiteral("XXXXXX")));
        file.setAutoRemove(false);
        if (!file.open())
            throw Error(QStringLiteral("No temporary file can be made."));
        return file.fileName();
    }
    // Backslashes are turned into slashes for this test, so "a\..\b" is refused on every platform.
    // Only a whole part counts: "a..b.txt" passes.
    const QStringList parts =
        QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    if (QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('\\'))
        || parts.contains(QStringLiteral("..")))
        throw Error(QStringLiteral("The file name \"%1\" leaves its folder.").arg(name));
    return QDir::cleanPath(QDir(dir).filePath(name));
}

// Gives the name back unchanged when it can serve as a single file name, and an empty string when
// it is refused.
QString Utils::plainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return QString();
    }
    return name;
}

// ---- session ----

void Utils::deleteSession()
{
    // Removes only the file; the session in memory and the ticket stay as they are.
    if (!sessionFile.isEmpty() && QFileInfo::exists(sessionFile))
        QFile::remove(sessionFile);
}

// ---- download and open ----

// A document that cannot be fetched, written or opened is told in a notice; it never resets
// the application.
static void documentNotice(const QString &message)
{
    Utils::notify(Record{{"type", Notifier::NOTIFY_ERROR},
                         {"title", "Document niet geopend"},
                         {"message", message}});
}

void Utils::FileSaveAndOpen(const QString &url, const QString &fileName)
{
    // Takes what follows the last slash: "docs/report.pdf" gives "report.pdf". An address that
    // ends in a slash gives an empty name, which is refused below.
    const QString name =
        fileName.isEmpty() ? url.mid(url.lastIndexOf(QLatin1Char('/')) + 1) : fileName;
    const QString plain = plainFileName(name);
    if (plain.isEmpty()) {
        documentNotice(
            QStringLiteral("\"%1\" is geen geldige bestandsnaam; het document is niet opgeslagen.")
                .arg(name));
        return;
    }
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        documentNotice(QStringLiteral("Documenten worden alleen via http of https opgehaald."));
        return;
    }

    QNetworkRequest request(address);
    QNetworkReply *reply = network()->get(request);
    // The reply is both sender and context, so the handler cannot run after the reply is gone. The
    // lambda holds its own copy of the checked name, as this method has returned by then.
    QObject::connect(
        reply, &QNetworkReply::finished, reply, guarded([reply, plain] {
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) {
                // The address may carry a ticket: name only the status.
                const int status =
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                // The status is 0 when no HTTP answer came at all; the notice then gives Qt's
                // network error number.
                documentNotice(
                    status
                        ? QStringLiteral("Het document \"%1\" kon niet worden opgehaald (HTTP %2).")
                              .arg(plain)
                              .arg(status)
                        : QStringLiteral(
                              "Het document \"%1\" kon niet worden opgehaald (netwerkfout %2).")
                              .arg(plain)
                              .arg(int(reply->error())));
                return;
            }
            const QByteArray bytes = reply->readAll();
            const QString path = resolveFilePath(DIR_DOCUMENTS, plain);
            QDir().mkpath(QFileInfo(path).absolutePath());
            // An existing document of the same name is replaced only at commit, so a failed write
            // leaves it whole.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
                || !file.commit()) {
                documentNotice(
                    QStringLiteral("Het document \"%1\" kon niet worden opgeslagen.").arg(plain));
                return;
            }
            // Must come after the commit, when the file exists and its canonical path can be
            // found, and before openWithSystem, which would otherwise refuse the file.
            markFileWritten(path);
            // On Android too the URL form of the file is what the system opens.
            if (!openWithSystem(QUrl::fromLocalFile(path)))
                documentNotice(
                    QStringLiteral(
                        "Het document \"%1\" is opgeslagen maar kon niet worden geopend.")
                        .arg(plain));
        }));
}

void Utils::markFileWritten(const QString &path)
{
    s_writtenFiles.insert(comparablePath(path));
}

void Utils::setUrlOpener(const std::function<bool(const QUrl &)> &opener)
{
    s_urlOpener = opener;
}

// Hands an address to the system if it is a web or mail address, or a local file noted as written.
// False means that it was refused or that the opener failed.
bool Utils::openWithSystem(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    bool allowed = scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto");
    if (url.isLocalFile())
        allowed = s_writtenFiles.contains(comparablePath(url.toLocalFile()));
    if (!allowed) {
        // Only the scheme is logged, as the address itself may carry a ticket.
        qCWarning(lcUtilsFiles).noquote()
            << "not opened: a" << (scheme.isEmpty() ? QStringLiteral("relative") : scheme)
            << "address that the system handler may not open";
        return false;
    }
    // An opener set through setUrlOpener takes the place of the desktop service, after the same
    // checks.
    return s_urlOpener ? s_urlOpener(url) : QDesktopServices::openUrl(url);
}

// ---- names and MIME types ----

QString Utils::getFileExt(const QString &name)
{
    // The last dot counts: "archive.tar.GZ" gives "gz".
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

QString Utils::getMimeType(const QString &mimeType)
{
    const int slash = int(mimeType.indexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : mimeType.left(slash).toLower();
}

QString Utils::getMimeSubType(const QString &mimeType)
{
    const int slash = int(mimeType.indexOf(QLatin1Char('/')));
    // Parameters stay in the result: "text/html; charset=utf-8" gives "html; charset=utf-8".
    return slash < 0 ? QString() : mimeType.mid(slash + 1).toLower();
}

bool Utils::isMimeType(const QString &mimeType, const QString &type)
{
    // Only the MIME type is lowered, so the type to compare with must be given in lower case.
    return getMimeType(mimeType) == type;
}

bool Utils::isMimeSubType(const QString &mimeType, const QString &subType)
{
    return getMimeSubType(mimeType) == subType;
}

// ---- log files ----

void Utils::setupLogger(const QString &category, const QString &fileName, int level)
{
    // Category "Sync" without a file name logs to "sync.log".
    const QString name =
        fileName.isEmpty() ? category.toLower() + QStringLiteral(".log") : fileName;
    const QString path = resolveFilePath(DIR_APP_STORAGE, name);
    QDir().mkpath(QFileInfo(path).absolutePath());

    auto target = std::make_unique<LogTarget>();
    target->name = category.toUtf8();
    target->category = std::make_unique<QLoggingCategory>(target->name.constData());
    target->level = level;
    target->file.setFileName(path);
    const bool existed = target->file.exists();
    // A target whose file does not open is still registered. The handler skips it, and its
    // messages reach only the previous handler. This warning must stay above the lock.
    if (!target->file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        qCWarning(lcUtilsFiles).noquote() << "the log file of" << category << "cannot be opened";
    else if (!existed)
        target->file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    QMutexLocker lock(&s_logMutex);
    // Installed once: a second time, logHandler would get itself back as the previous handler and
    // call itself without end.
    if (!s_handlerInstalled) {
        s_previousHandler = qInstallMessageHandler(logHandler);
        s_handlerInstalled = true;
    }
    // Ends the life of the old category object, so a reference that getLogger gave for this
    // category is no longer valid. For a new category take gives null, which delete accepts.
    delete s_logTargets.take(category);
    s_logTargets.insert(category, target.release());
    setupLoggers.insert(category, path);
}

// The file name and level count only when the category is not set up yet. The reference holds
// until the category is set up again or closeLoggers runs.
const QLoggingCategory &Utils::getLogger(const QString &category, const QString &fileName,
                                         int level)
{
    if (!setupLoggers.contains(category))
        setupLogger(category, fileName, level);
    QMutexLocker lock(&s_logMutex);
    return *s_logTargets.value(category)->category;
}

// The handler stays installed and finds no targets, so it only passes messages on. A later
// setupLogger fills the table again.
void Utils::closeLoggers()
{
    QMutexLocker lock(&s_logMutex);
    qDeleteAll(s_logTargets);
    s_logTargets.clear();
    setupLoggers.clear();
}
