/*
 * Checks how Translator fills numbered placeholders and how it looks up texts loaded from XML. The
 * substitution rows work on plain text with an empty table; the later tests load a table first,
 * then ask for translations in the active language. Table and language are static in Translator,
 * so cleanup puts both back between tests. Loading adds to what is already there, and a text
 * without a translation comes back as it is.
 */
#include "runtime/translator.h"

#include <QtTest>

// tr's placeholders and the translation table.
class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test and each data row, also when one fails;
    // loadsAndTranslates, for one, ends with EN as the active language.
    void cleanup()
    {
        Translator::clear();
        Translator::setActiveLanguage(QStringLiteral("NL"));
    }

    void substitutes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expected");

        QTest::newRow("one value") << "Gebruiker %1 niet gevonden." << QVariantList{"jan"}
                                   << "Gebruiker jan niet gevonden.";
        QTest::newRow("only the first occurrence") << "%1 en %1" << QVariantList{"a"} << "a en %1";
        QTest::newRow("too few values") << "%1 van %2" << QVariantList{"3"} << "3 van %2";
        QTest::newRow("no values") << "%1 van %2" << QVariantList{} << "%1 van %2";
        QTest::newRow("numbers in decimal")
            << "%1 / %2 / %3" << QVariantList{7, 2.5, -0.125} << "7 / 2.5 / -0.125";
        // The number picks the value, not the place in the text: %2 stands first and gets the
        // second value, a.
        QTest::newRow("order free") << "%2 voor %1" << QVariantList{"b", "a"} << "a voor b";
        QTest::newRow("value inserted literally")
            << "[%1]" << QVariantList{"\\1 $1 %%"} << "[\\1 $1 %%]";
        // Higher numbers go first, so a value's own "%1" is filled by the later step.
        QTest::newRow("value text takes part later") << "%2" << QVariantList{"x", "%1"} << "x";
        // With fewer than twelve values "%1" takes the start of "%12".
        QTest::newRow("%12 with two values") << "%12 %2" << QVariantList{"a", "b"} << "a2 b";
        // Builds v1 to v12, enough values for %12 to be a placeholder of its own.
        QVariantList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve << QStringLiteral("v%1").arg(i);
        // Step 12 puts in v12 before step 1 looks for %1, so %1 finds its own place at the end.
        QTest::newRow("%12 with twelve values") << "%12 %1" << twelve << "v12 v1";
    }
    void substitutes()
    {
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        QFETCH(QString, expected);
        // The rows carry QVariants, a type QtTest can store in a column as it is; tr wants a list
        // of Value.
        QList<Value> list;
        for (const QVariant &v : values)
            list << Value::fromVariant(v);
        QCOMPARE(Translator::tr(text, list), expected);
    }

    void packageFunction()
    {
        QCOMPARE(::tr("Stap %1 van %2", 1, 4), QStringLiteral("Stap 1 van 4"));
        QCOMPARE(::tr(QStringLiteral("Geen %1")), QStringLiteral("Geen %1"));
    }

    void loadsAndTranslates()
    {
        const QByteArray xml = R"(<?xml version="1.0"?>
<translations>
  <translation><tr>Opslaan</tr><translated language="EN">Save</translated></translation>
  <translation><tr>Annuleren</tr><translated language="EN">Cancel</translated>
      <translated language="NL">Afbreken</translated></translation>
  <translation obsolete=""><tr>Oud</tr><translated language="NL">Nieuw</translated></translation>
  <translation><translated language="NL">zonder bron</translated></translation>
  <translation><tr>Stap %1</tr><translated language="NL">Fase %1</translated>
      <translated language="NL">Etappe %1</translated></translation>
</translations>)";
        // The entry marked obsolete is skipped although the attribute is empty, and the entry
        // without a source text does not make the load fail.
        QVERIFY(Translator::load(xml));

        // An entry with other languages only gives the source text.
        QCOMPARE(Translator::translate(QStringLiteral("Opslaan")), QStringLiteral("Opslaan"));
        QCOMPARE(Translator::translate(QStringLiteral("Annuleren")), QStringLiteral("Afbreken"));
        QCOMPARE(Translator::translate(QStringLiteral("Oud")), QStringLiteral("Oud"));
        QCOMPARE(Translator::translate(QString()), QString());
        // A later translation in the same language wins; tr fills the translated text.
        QCOMPARE(::tr("Stap %1", 2), QStringLiteral("Etappe 2"));

        Translator::setActiveLanguage(QStringLiteral("EN"));
        QCOMPARE(Translator::translate(QStringLiteral("Opslaan")), QStringLiteral("Save"));

        // A later file replaces the whole entry of a source.
        QVERIFY(Translator::load(R"(<t><translation><tr>Annuleren</tr>
            <translated language="DE">Abbrechen</translated></translation></t>)"));
        // EN is still active. Were the two entries merged by language, Cancel would come back; as
        // the new one has DE alone, the source text does.
        QCOMPARE(Translator::translate(QStringLiteral("Annuleren")), QStringLiteral("Annuleren"));
    }

    void badFileLeavesTable()
    {
        QVERIFY(Translator::load(
            R"(<t><translation><tr>Ja</tr><translated language="NL">Jawel</translated></translation></t>)"));
        QString error;
        // The closing tag of the root is absent, so the fault shows up after the entry for Nee has
        // been read in full. That entry must not reach the table, and Ja from the earlier load
        // must survive.
        QVERIFY(!Translator::load(
            R"(<t><translation><tr>Nee</tr><translated language="NL">Neen</translated></translation>)",
            &error));
        QVERIFY(!error.isEmpty());
        // A document with a DOCTYPE is refused, although it is well-formed XML.
        QVERIFY(!Translator::load("<!DOCTYPE t [<!ENTITY x \"y\">]><t/>", &error));
        QCOMPARE(Translator::translate(QStringLiteral("Nee")), QStringLiteral("Nee"));
        QCOMPARE(Translator::translate(QStringLiteral("Ja")), QStringLiteral("Jawel"));
    }
};

QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
