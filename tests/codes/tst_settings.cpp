// Settings: environment over INI file over the caller's default.

#include "runtime/settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Checks that a lookup takes the environment first, then the INI file, then the caller's default,
// and how a key becomes a variable name. Qt Test runs init() and cleanup() around each test
// function and data row, so all start with no INI file and with the variables unset. The directory
// is shared by the whole run.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void environmentName_data();
    void environmentName();
    void order();
    void missingFile();

private:
    QTemporaryDir dir;
};

void TestSettings::init()
{
    QVERIFY(dir.isValid());
    qputenv("KELVORAN_CONFIG", dir.filePath("kelvoran.ini").toLocal8Bit());
    qunsetenv("KELVORAN_SERVER_URL_LIVE");
    qunsetenv("KELVORAN_GROUP_KEY");
}

void TestSettings::cleanup()
{
    qunsetenv("KELVORAN_CONFIG");
    qunsetenv("KELVORAN_SERVER_URL_LIVE");
    qunsetenv("KELVORAN_GROUP_KEY");
    QFile::remove(dir.filePath("kelvoran.ini"));
}

void TestSettings::environmentName_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "config_server_url"
                           << "KELVORAN_CONFIG_SERVER_URL";
    // A capital starts no new word: helpDeskAddress gives HELPDESKADDRESS, not HELP_DESK_ADDRESS.
    QTest::newRow("camel case") << "helpDeskAddress"
                                << "KELVORAN_HELPDESKADDRESS";
    QTest::newRow("group") << "group/key"
                           << "KELVORAN_GROUP_KEY";
    QTest::newRow("other characters") << "a.b-c d"
                                      << "KELVORAN_A_B_C_D";
}

void TestSettings::environmentName()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QCOMPARE(Settings::environmentName(key), name);
}

void TestSettings::order()
{
    QCOMPARE(Settings::iniPath(), dir.filePath("kelvoran.ini"));
    QCOMPARE(Settings::value("server_url_live", "https://default/"),
             QStringLiteral("https://default/"));
    {
        // The inner scope matters: QSettings writes pending changes to disk when destroyed, so the
        // file is complete before the lookups below.
        QSettings ini(Settings::iniPath(), QSettings::IniFormat);
        ini.setValue("server_url_live", "https://from-file/");
        ini.setValue("group/key", "grouped");
        ini.setValue("empty", "");
    }
    // This key gave the default before the file existed, so the earlier miss must not be
    // remembered.
    QCOMPARE(Settings::value("server_url_live", "https://default/"),
             QStringLiteral("https://from-file/"));
    QCOMPARE(Settings::value("group/key"), QStringLiteral("grouped"));
    QCOMPARE(Settings::value("empty", "fallback"), QStringLiteral("fallback"));

    qputenv("KELVORAN_SERVER_URL_LIVE", "https://from-environment/");
    QCOMPARE(Settings::value("server_url_live", "https://default/"),
             QStringLiteral("https://from-environment/"));
    // A variable that is set but empty counts as absent, like the empty INI entry above, so the
    // file's value shows through.
    qputenv("KELVORAN_GROUP_KEY", "");
    QCOMPARE(Settings::value("group/key"), QStringLiteral("grouped"));
}

void TestSettings::missingFile()
{
    qputenv("KELVORAN_CONFIG", dir.filePath("absent/kelvoran.ini").toLocal8Bit());
    QCOMPARE(Settings::value("server_url_live", "d"), QStringLiteral("d"));
    // Looking up a value must not create the missing directory as a side effect.
    QVERIFY(!QFile::exists(dir.filePath("absent")));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
