// Folders and names, downloads opened with the system, the per-category log files.

#include "korvaneservices.h"
#include "runtime/guard.h"
#include "store/encryptedstore.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A one-request-per-connection HTTP server on 127.0.0.1: "/missing..." answers 404.
class TinyHttp : public QTcpServer
{
public:
    // Public so that a test can change what the next request gets; the length header follows its
    // size.
    QByteArray body = "%PDF-1.4 inhoud";
    TinyHttp()
    {
        // No port is given, so the system picks a free one and url() asks for it with
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the loop
            // takes them all.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request can arrive in pieces. They are gathered per socket until the blank
                    // line that ends the headers is there.
                    m_buffer[socket] += socket->readAll();
                    const QByteArray request = m_buffer[socket];
                    if (!request.contains("\r\n\r\n"))
                        return;
                    // The second word of the request line is the path: "GET /missing/weg.pdf
                    // HTTP/1.1" gives "/missing/weg.pdf".
                    const QByteArray path = request.split(' ').value(1);
                    const bool missing = path.startsWith("/missing");
                    const QByteArray payload = missing ? QByteArray("nope") : body;
                    socket->write((missing ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n")
                                  + QByteArray("Content-Length: ")
                                  + QByteArray::number(payload.size())
                                  + "\r\nConnection: close\r\n\r\n" + payload);
                    // disconnectFromHost sends what is still waiting to be written before it
                    // closes, so the answer is not cut off.
                    socket->disconnectFromHost();
                });
                // The socket is deleted through the event loop, not while its own signal is still
                // being handled.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

private:
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

// Returns the same empty array for a file that cannot be opened as for an empty one, so a check
// needs expected content to prove that the file exists.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Qt takes a plain function as message handler, which cannot capture anything, so the list and the
// previous handler are kept in statics.
QStringList s_collected;
QtMessageHandler s_chained = nullptr;
// Records the message and passes it to the handler that was there before, so collecting does not
// stop the normal output.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    s_collected.append(message);
    if (s_chained)
        s_chained(type, context, message);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and some lean on it. openWithSystem needs
// the rapport.pdf that saveAndOpen wrote, sessionDeleteWithoutSetup must come before setupSession
// is called, and loggers counts the .log files before noPasswordInAnyLogOrTrace sets up more
// categories.
class TestUtilsFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_docs;
    // Takes the place of the application storage folder: session.dat and the log files land here.
    QTemporaryDir m_storage;
    // This list and m_uncaught are filled by the two handlers that initTestCase installs.
    QList<QUrl> m_opened;
    QStringList m_uncaught;

private slots:
    // Runs once, before the first test. From here on Utils works in temporary folders and hands
    // addresses to a recorder instead of the system, so nothing is really opened.
    void initTestCase()
    {
        Utils::setTypeDirOverride(Utils::DIR_DOCUMENTS, m_docs.path());
        Utils::setTypeDirOverride(Utils::DIR_APP_STORAGE, m_storage.path());
        Utils::setUrlOpener([this](const QUrl &url) {
            m_opened.append(url);
            // True tells Utils that the address was opened.
            return true;
        });
        Guard::setUncaughtErrorHandler(
            [this](const QString &message) { m_uncaught.append(message); });
    }

    // Runs before each test function and also before each data row. Without it the counts of
    // m_opened in openWithSystem would add up from row to row.
    void init()
    {
        m_opened.clear();
        m_uncaught.clear();
    }

    void folders()
    {
        QCOMPARE(Utils::getTypeDir(Utils::DIR_DOCUMENTS), m_docs.path());
        QVERIFY(!Utils::getTypeDir(Utils::DIR_APP).isEmpty());
        QVERIFY(!Utils::getTypeDir(Utils::DIR_USER).isEmpty());
        // A code outside the known ones gives an empty text here, whereas resolveFilePath throws
        // for one.
        QVERIFY(Utils::getTypeDir(6).isEmpty());
        QVERIFY(Utils::getTypeDir(-1).isEmpty());
        // Each call for DIR_TEMP makes a new folder that exists on disk, so the test has to remove
        // both itself.
        const QString a = Utils::getTypeDir(Utils::DIR_TEMP);
        const QString b = Utils::getTypeDir(Utils::DIR_TEMP);
        QVERIFY(a != b && QFileInfo(a).isDir());
        // For DIR_TEMP the given name is not used: the result is a file that already exists under
        // a name of its own.
        const QString temp = Utils::resolveFilePath(Utils::DIR_TEMP, QStringLiteral("ignored.txt"));
        QVERIFY(QFileInfo::exists(temp));
        QVERIFY(!temp.endsWith(QLatin1String("ignored.txt")));
        QDir(a).removeRecursively();
        QDir(b).removeRecursively();
        // Removes the whole folder around the file, so it counts on resolveFilePath having made
        // that folder for this file.
        QDir(QFileInfo(temp).absolutePath()).removeRecursively();
    }

    void resolveFilePath_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("inside"); // "" when refused
        QTest::newRow("plain") << Utils::DIR_DOCUMENTS << "rapport.pdf"
                               << "rapport.pdf";
        QTest::newRow("subfolder") << Utils::DIR_APP_STORAGE << "logs/a.log"
                                   << "logs/a.log";
        // The dot segment is dropped, so the result equals the path for plain a.txt.
        QTest::newRow("dot segment") << Utils::DIR_DOCUMENTS << "./a.txt"
                                     << "a.txt";
        // Two dots are refused only as a whole segment, not as part of a longer name.
        QTest::newRow("dots in a name") << Utils::DIR_DOCUMENTS << "a..b.txt"
                                        << "a..b.txt";
        QTest::newRow("parent") << Utils::DIR_DOCUMENTS << "../a.txt"
                                << "";
        // The first .. cancels x and the second leaves the folder, so looking only at the start of
        // the name would miss it.
        QTest::newRow("parent inside") << Utils::DIR_DOCUMENTS << "x/../../a.txt"
                                       << "";
        // On Linux a backslash is an ordinary character in a file name, yet here it counts as a
        // separator.
        QTest::newRow("parent by backslash") << Utils::DIR_DOCUMENTS << "..\\a.txt"
                                             << "";
        QTest::newRow("absolute") << Utils::DIR_DOCUMENTS << "/etc/passwd"
                                  << "";
        QTest::newRow("unknown code") << 9 << "a.txt"
                                      << "";
    }

    void resolveFilePath()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, inside);
        if (inside.isEmpty()) {
            // An empty expected value stands for a thrown Error, so no row can expect an empty
            // path as a result.
            QVERIFY_THROWS_EXCEPTION(Error, Utils::resolveFilePath(code, name));
        } else {
            // The expected path is built from getTypeDir, because the temporary folders have a
            // different name in each run.
            QCOMPARE(Utils::resolveFilePath(code, name),
                     QDir(Utils::getTypeDir(code)).filePath(inside));
        }
    }

    void plainFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        QTest::newRow("plain") << "rapport.pdf" << true;
        QTest::newRow("blanks and accents") << "Beoordeling één.docx" << true;
        // A question mark is allowed: the function looks at separators, dot names and control
        // characters, not at what an address would mean.
        QTest::newRow("query part") << "doc.php?id=3" << true;
        QTest::newRow("dots inside") << "a..pdf" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("slash") << "a/b.pdf" << false;
        QTest::newRow("backslash") << "..\\b.pdf" << false;
        QTest::newRow("absolute") << "/tmp/x" << false;
        QTest::newRow("control character") << "a\nb" << false;
    }

    void plainFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        // A name comes back unchanged or not at all. "a/b.pdf" gives an empty text, not a repaired
        // "b.pdf".
        QCOMPARE(Utils::plainFileName(name), kept ? name : QString());
    }

    // One table serves three functions: file names fill the ext column, mime types the last two.
    void namesAndMimeTypes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("subType");
        QTest::newRow("capitals") << "RAPPORT.PDF"
                                  << "pdf"
                                  << ""
                                  << "";
        QTest::newRow("two dots") << "a.tar.GZ"
                                  << "gz"
                                  << ""
                                  << "";
        QTest::newRow("no dot") << "README"
                                << ""
                                << ""
                                << "";
        QTest::newRow("ends in a dot") << "naam."
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("none") << QString() << ""
                              << ""
                              << "";
        QTest::newRow("mime in capitals") << "Application/PDF"
                                          << ""
                                          << "application"
                                          << "pdf";
        // The split is at the first slash; later ones stay in the subtype.
        QTest::newRow("mime with two slashes") << "image/svg+xml/x"
                                               << ""
                                               << "image"
                                               << "svg+xml/x";
    }

    void namesAndMimeTypes()
    {
        QFETCH(QString, text);
        QFETCH(QString, ext);
        QFETCH(QString, type);
        QFETCH(QString, subType);
        // Mime texts are not tried as file names, so the empty ext in their rows is never
        // compared.
        if (!text.contains(QLatin1Char('/')))
            QCOMPARE(Utils::getFileExt(text), ext);
        // This also runs for the file names: without a slash both parts must be empty.
        QCOMPARE(Utils::getMimeType(text), type);
        QCOMPARE(Utils::getMimeSubType(text), subType);
    }

    void mimeComparisonsAreExact()
    {
        // Only the mime text is put in lower case. "IMAGE/JPEG" becomes "image", which equals
        // "image" but not "IMAGE", so callers must pass the second argument in lower case.
        QVERIFY(Utils::isMimeType(QStringLiteral("IMAGE/JPEG"), QStringLiteral("image")));
        QVERIFY(!Utils::isMimeType(QStringLiteral("IMAGE/JPEG"), QStringLiteral("IMAGE")));
        QVERIFY(Utils::isMimeSubType(QStringLiteral("image/JPEG"), QStringLiteral("jpeg")));
        QVERIFY(!Utils::isMimeSubType(QStringLiteral("image/JPEG"), QStringLiteral("JPEG")));
    }

    void saveAndOpen()
    {
        TinyHttp http;
        // No name is passed, so the last segment of the address, rapport.pdf, becomes the file
        // name.
        Utils::FileSaveAndOpen(http.url(QStringLiteral("/media/rapport.pdf")));
        const QString saved = m_docs.filePath(QStringLiteral("rapport.pdf"));
        // The download runs on after the call returns. This waits up to 3 seconds and keeps the
        // event loop going, which the server in this same thread needs to answer.
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 3000);
        QCOMPARE(m_opened.constFirst(), QUrl::fromLocalFile(saved));
        QCOMPARE(readAll(saved), http.body);

        // With a name: saved under it, replacing a file of that name.
        QFile old(m_docs.filePath(QStringLiteral("eigen.pdf")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the new content on purpose: if the file were not cut to length, old text
        // would remain after "nieuw".
        old.write("oude inhoud die langer is dan de nieuwe");
        old.close();
        http.body = "nieuw";
        // The address would give x as a name, but the passed name goes first.
        Utils::FileSaveAndOpen(http.url(QStringLiteral("/x?id=4")), QStringLiteral("eigen.pdf"));
        // Two, because init() does not run between the two downloads of one test.
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 2, 3000);
        QCOMPARE(readAll(m_docs.filePath(QStringLiteral("eigen.pdf"))), QByteArray("nieuw"));
        QVERIFY(m_uncaught.isEmpty());
    }

    void failedDownloadWritesNothing()
    {
        TinyHttp http;
        Utils::FileSaveAndOpen(http.url(QStringLiteral("/missing/weg.pdf")));
        // Told in a notice (tests/kit checks its text), never as an uncaught error.
        QTest::qWait(300);
        // Nothing marks the end of a download that leaves no result, hence a fixed wait before
        // these checks. The server's 404 does carry the body "nope", which must not end up in
        // weg.pdf.
        QVERIFY(m_uncaught.isEmpty());
        QVERIFY(!QFile::exists(m_docs.filePath(QStringLiteral("weg.pdf"))));
        QVERIFY(m_opened.isEmpty());
    }

    // With an empty name the file name has to come from the address, so those rows test the
    // address itself; the others pass a bad name beside a good address.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("address ends in a slash") << "http://127.0.0.1:1/dir/"
                                                 << "";
        QTest::newRow("address's last segment is ..") << "http://127.0.0.1:1/a/.."
                                                      << "";
        QTest::newRow("name with a separator") << "http://127.0.0.1:1/a.pdf"
                                               << "../../.profile";
        QTest::newRow("absolute name") << "http://127.0.0.1:1/a.pdf"
                                       << "/tmp/a.pdf";
        QTest::newRow("backslash in the address") << "http://127.0.0.1:1/..\\..\\a.pdf"
                                                  << "";
        QTest::newRow("not http") << "file:///etc/passwd"
                                  << "";
    }

    void refusedNames()
    {
        QFETCH(QString, url);
        QFETCH(QString, name);
        Utils::FileSaveAndOpen(url, name); // refused with a notice, nothing thrown
        QVERIFY(m_uncaught.isEmpty());
        QCOMPARE(QDir(m_docs.path())
                     .entryList(QDir::Files | QDir::NoDotAndDotDot)
                     .filter(QStringLiteral("passwd"))
                     .size(),
                 0);
    }

    void openWithSystem_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << QUrl("http://example.org/a") << true;
        // QUrl puts the scheme in lower case, so capitals make no difference.
        QTest::newRow("https") << QUrl("HTTPS://example.org/a") << true;
        QTest::newRow("mailto") << QUrl("mailto:helpdesk@example.org?subject=Update%20Kelvoran")
                                << true;
        // Opened because saveAndOpen had Utils write this file earlier in the same run; with this
        // test run alone that has not happened.
        QTest::newRow("file we wrote")
            << QUrl::fromLocalFile(m_docs.filePath(QStringLiteral("rapport.pdf"))) << true;
        // The path goes through "/./" and must still be recognised as the file that was written,
        // so the spelling alone does not decide.
        QTest::newRow("same file, other spelling")
            << QUrl::fromLocalFile(m_docs.path() + QStringLiteral("/./rapport.pdf")) << true;
        QTest::newRow("file we did not write")
            << QUrl::fromLocalFile(QStringLiteral("/etc/passwd")) << false;
        QTest::newRow("javascript") << QUrl("javascript:alert(1)") << false;
        QTest::newRow("ftp") << QUrl("ftp://example.org/a") << false;
        QTest::newRow("custom scheme") << QUrl("tel:112") << false;
        QTest::newRow("relative") << QUrl("rapport.pdf") << false;
    }

    void openWithSystem()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, opened);
        // Has to be set before the call. It also makes the test fail if the warning does not come,
        // so a refusal cannot be silent.
        if (!opened)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not opened"));
        QCOMPARE(Utils::openWithSystem(url), opened);
        // A refused address must not reach the opener at all; an accepted one reaches it once.
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
    }

    void sessionDeleteWithoutSetup()
    {
        // setupSession has not been called yet at this point, so there is no session file to point
        // to.
        QVERIFY(Utils::sessionFile.isEmpty());
        Utils::deleteSession(); // nothing to delete, no error
        // Even without a file, deleteSession leaves a session that can be observed and has no old
        // entries.
        QVERIFY(Utils::session.isObservable());
        QVERIFY(!Utils::session.has(QStringLiteral("openLocalFilesDirect")));
    }

    void amfFilesAndTheSessionFile()
    {
        // One AMF object per file, read back whole; a damaged file is an error, not garbage.
        Record object{
            {"ticket", "T-1"}, {"license_id", 101}, {"user_id", 7}, {"names", List{"a", "b"}}};
        // Saved under the name and in the folder where setupSession looks, so this one file serves
        // both the round trip and the session check.
        Utils::fileSaveToDir(Utils::DIR_APP_STORAGE, QStringLiteral("session.dat"), object);
        const QString path =
            Utils::resolveFilePath(Utils::DIR_APP_STORAGE, QStringLiteral("session.dat"));
        QVERIFY(ArrayUtil::deepEquals(Utils::fileLoad(path), object));

        // Reads session.dat and copies ticket, license_id and user_id into the static fields of
        // KorvaneServices.
        Utils::setupSession();
        QCOMPARE(KorvaneServices::TICKET.toString(), QString("T-1"));
        QCOMPARE(KorvaneServices::LICENSE_ID, 101);
        QCOMPARE(KorvaneServices::USER_ID, 7);
        QVERIFY(Utils::session.isObservable());
        Utils::deleteSession();
        QVERIFY(!QFile::exists(path));

        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("\x0a\x0b\x01");
        damaged.close();
        QVERIFY_THROWS_EXCEPTION(Error, Utils::fileLoad(path));
        // These fields are static and would carry the test's login into later tests.
        KorvaneServices::TICKET = Value::null();
        KorvaneServices::LICENSE_ID = KorvaneServices::USER_ID = 0;
    }

    void loggers()
    {
        // Asking twice for one name must give the same object, hence the comparison of addresses.
        const QLoggingCategory &first = Utils::getLogger(QStringLiteral("TEMPLATE"));
        const QLoggingCategory &again = Utils::getLogger(QStringLiteral("TEMPLATE"));
        QCOMPARE(&first, &again);
        const QLoggingCategory &second = Utils::getLogger(QStringLiteral("Tweede"));
        // With this file name and level the debug message is left out and the critical one is
        // written.
        const QLoggingCategory &picky =
            Utils::getLogger(QStringLiteral("Picky"), QStringLiteral("eigen.txt"), 6);
        qCDebug(first) << "eerste regel";
        qCInfo(first) << "tweede regel";
        qCWarning(second) << "let op";
        qCDebug(picky) << "te laag";
        qCCritical(picky) << "fout";

        // Without a file name the category in lower case plus .log is used: TEMPLATE gives
        // template.log.
        const QString templateLog = m_storage.filePath(QStringLiteral("template.log"));
        QCOMPARE(Utils::setupLoggers.value(QStringLiteral("TEMPLATE")), templateLog);
        // The file is read while the logger is still open, so lines must reach the disk as they
        // are logged.
        const QStringList lines =
            QString::fromUtf8(readAll(templateLog)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // Anchored at both ends: time to the millisecond, category, level, then the text, with
        // nothing before or after.
        const QRegularExpression format(QStringLiteral(
            R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[TEMPLATE\] \[(DEBUG|INFO)\] .+$)"));
        for (const QString &line : lines)
            QVERIFY2(format.match(line).hasMatch(), qPrintable(line));
        QVERIFY(lines.at(0).contains(QLatin1String("[DEBUG] eerste regel")));
        QVERIFY(lines.at(1).contains(QLatin1String("[INFO] tweede regel")));

        const QByteArray secondLog = readAll(m_storage.filePath(QStringLiteral("tweede.log")));
        QVERIFY(secondLog.contains("[Tweede] [WARN] let op"));
        // Both messages to TEMPLATE contain "regel", so this shows that one category's lines stay
        // out of another's file.
        QVERIFY(!secondLog.contains("regel"));
        const QByteArray pickyLog = readAll(m_storage.filePath(QStringLiteral("eigen.txt")));
        QVERIFY(pickyLog.contains("[Picky] [ERROR] fout"));
        QVERIFY(!pickyLog.contains("te laag"));
        // Counts template.log and tweede.log; eigen.txt does not match the pattern.
        QCOMPARE(QDir(m_storage.path()).entryList({QStringLiteral("*.log")}).size(), 2);
    }

    // Takes the encrypted store through normal and failing calls with debug output on, then
    // searches the collected messages and the files in m_storage for the password and the pin.
    void noPasswordInAnyLogOrTrace()
    {
        const QString password = QStringLiteral("Geheim-Wachtwoord-Xq81");
        const QString pin = QStringLiteral("90417");
        QTemporaryDir storeDir;
        // Puts a store in a temporary folder in place of the shared one, so the test works on data
        // of its own.
        EncryptedStore::setShared(std::make_unique<EncryptedStore>(
            EncryptedStore::Options{storeDir.filePath("data"), storeDir.filePath("keys"), false}));
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // Done before the store is used, so that these categories have their log files when the
        // first message comes.
        for (const char *category : {"kelvoran.store", "kelvoran.store.key", "kelvoran.utils.store",
                                     "kelvoran.utils.files", "kelvoran.persistence", "TEMPLATE"})
            Utils::getLogger(QString::fromLatin1(category));
        s_collected.clear();
        // Keeps the previous handler, both for collect to call and to put back afterwards.
        s_chained = qInstallMessageHandler(collect);

        // The login's normal paths: remember, store, load back, forget; and a damaged store.
        Utils::EncryptedStoreSetSupported();
        Utils::EncryptedStoreSave(QStringLiteral("remember_login_on"), true);
        Utils::EncryptedStoreSave(QStringLiteral("password"), password);
        Utils::EncryptedStoreSave(QStringLiteral("udp_on_Productie"), pin);
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("password")), Value(password));
        // Null cannot be saved. The refusal is included because an error path may log as well.
        QVERIFY_THROWS_EXCEPTION(
            Error, Utils::EncryptedStoreSave(QStringLiteral("password"), Value::null()));
        const QString dataFile = EncryptedStore::shared()->dataFilePath();
        QFile damaged(dataFile);
        // ReadWrite keeps the content, where WriteOnly would empty the file; only the byte at
        // offset 40 is overwritten.
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        damaged.seek(40);
        damaged.write("\xff");
        damaged.close();
        // A new store object on the same folders has to read the damaged file from disk instead of
        // using what the first one may still hold.
        EncryptedStore::setShared(std::make_unique<EncryptedStore>(
            EncryptedStore::Options{storeDir.filePath("data"), storeDir.filePath("keys"), false}));
        // A damaged store gives an empty text instead of an error, so the login can go on without
        // a remembered password.
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("password")), Value(""));
        Utils::EncryptedStoreReset();

        // Handler and filter rules are put back before the checks below, because a failing check
        // leaves the function at once.
        qInstallMessageHandler(s_chained);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!s_collected.isEmpty()); // the store did trace
        for (const QString &message : std::as_const(s_collected)) {
            QVERIFY2(!message.contains(password) && !message.contains(pin), qPrintable(message));
        }
        // Takes all the files in the folder, not only *.log, so eigen.txt is searched too.
        const QStringList logs = QDir(m_storage.path()).entryList(QDir::Files);
        QVERIFY(logs.contains(QStringLiteral("kelvoran.store.log")));
        // Shows that the damage was noticed and written down, so the search below has real output
        // to go through.
        QVERIFY(readAll(m_storage.filePath(QStringLiteral("kelvoran.store.log")))
                    .contains("failed its check"));
        for (const QString &log : logs) {
            const QByteArray text = readAll(m_storage.filePath(log));
            QVERIFY2(!text.contains(password.toUtf8()) && !text.contains(pin.toUtf8()),
                     qPrintable(log));
        }
    }

    // Runs after the last test, while m_storage still exists; its folder is removed only when the
    // test object is destroyed.
    void cleanupTestCase() { Utils::closeLoggers(); }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Created after the application and so destroyed before it.
    TestUtilsFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_utils_files.moc"
