// The navigator's persisted state: on, off, cleared, and what it writes.

#include "runtime/navigator.h"
#include "runtime/persistencemanager.h"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A view with a name that can be found in the saved file. The invokable constructor lets Qt's
// meta-object system make one from its class.
class Screen : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Screen(QObject *parent = nullptr) : View(parent) {}
};

// The first two tests use PersistenceManager by itself; the last drives it through a Navigator
// that owns it. The folder lasts for the whole run, so init() removes the state file before each
// test.
class TestPersistence : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("state.json")); }

private slots:
    void init() { QFile::remove(path()); }

    void saveLoadClear()
    {
        PersistenceManager state(path());
        state.setProperty(QStringLiteral("form.field"), Record{{"a", 1}});
        state.setProperty(QStringLiteral("flag"), true);
        QVERIFY(state.save());
        // A second manager on the same path starts with nothing in memory, so the values it gives
        // were read from the file.
        PersistenceManager read(path());
        QVERIFY(read.load());
        QCOMPARE(read.getProperty(QStringLiteral("form.field"))["a"], Value(1));
        QCOMPARE(read.getProperty(QStringLiteral("flag")), Value(true));
        // clear() has to empty both places, memory and file. With only the memory emptied, the
        // next start would load the old state again.
        read.clear();
        QVERIFY(read.getProperty(QStringLiteral("flag")).isUndefined());
        QVERIFY(!QFile::exists(path()));
        QVERIFY(!PersistenceManager(path()).load());
    }

    void corruptFileIsIgnored()
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{not json");
        // Closing writes out the buffered bytes; before that, load() could find an empty file
        // instead of the broken text.
        f.close();
        QTest::ignoreMessage(QtWarningMsg,
                             "the navigator's saved state is no JSON record; ignored");
        PersistenceManager state(path());
        QVERIFY(!state.load());
        QVERIFY(state.keys().isEmpty());
    }

    void navigatorSavesOnlyWhileOn()
    {
        Navigator navigator;
        navigator.setPersistenceManager(std::make_unique<PersistenceManager>(path()));
        // The password is planted in the view's data so that the written file can be searched for
        // it below.
        navigator.push<Screen>(Record{{"password", "geheim"}});
        QSignalSpy persisting(&navigator, &Navigator::persisting);

        // Off (the start): leaving the foreground writes nothing.
        QVERIFY(!navigator.persistenceEnabled());
        // Emits the application's own signal by name, without a real change of state. The call
        // runs at once in this thread, so the next line can check the result without waiting.
        QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged",
                                  Q_ARG(Qt::ApplicationState, Qt::ApplicationSuspended));
        QCOMPARE(persisting.count(), 0);
        QVERIFY(!QFile::exists(path()));

        // On: the persisting signal comes first, then the view names (not their data) are saved.
        navigator.setPersistenceEnabled(true);
        QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged",
                                  Q_ARG(Qt::ApplicationState, Qt::ApplicationSuspended));
        // The spy has counted since before the first suspension, so a total of 1 shows that the
        // switched-off round sent no signal.
        QCOMPARE(persisting.count(), 1);
        QVERIFY(QFile::exists(path()));
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray written = f.readAll();
        QVERIFY(written.contains("Screen"));
        QVERIFY(!written.contains("geheim"));

        // Off and cleared, as the failures do.
        navigator.setPersistenceEnabled(false);
        // Turning persistence off comes first, so a suspension after the clearing does not write
        // the state again.
        navigator.clearPersistedState();
        QVERIFY(!QFile::exists(path()));
        QVERIFY(navigator.persistenceManager()->keys().isEmpty());
    }
};

// The application object comes first because the navigator's test sends its signals through
// qGuiApp. Being declared first, it also outlives the test object. The number of failed tests
// becomes the exit code.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestPersistence test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_persistence.moc"
