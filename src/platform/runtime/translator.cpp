/*
 * Looks texts up in a process-wide table by source text and then by active language, falling back
 * to the source text itself. Loading parses a whole XML file into local tables first and merges
 * them only when no error occurred. Changing the language affects the next lookup without a
 * reload.
 */
#include "translator.h"

#include <QXmlStreamReader>

namespace {
QString &language()
{
    static QString l = QStringLiteral("NL");
    return l;
}
} // namespace

QHash<QString, QHash<QString, QString>> &Translator::translations()
{
    static QHash<QString, QHash<QString, QString>> table;
    return table;
}

QString Translator::activeLanguage()
{
    return language();
}
void Translator::setActiveLanguage(const QString &l)
{
    language() = l;
}
void Translator::clear()
{
    translations().clear();
}

QString Translator::translate(const QString &text)
{
    const auto it = translations().constFind(text);
    if (it == translations().constEnd())
        return text;
    // An entry that lacks the active language also falls back to the source text.
    return it->value(language(), text);
}

QString Translator::tr(const QString &text, const QList<Value> &values)
{
    QString out = translate(text);
    // Counts down so that "%1" cannot match the start of a longer placeholder: with 12 values,
    // "%12" is filled at i = 12, before i = 1 searches for "%1".
    for (qsizetype i = values.size(); i >= 1; --i) {
        const QString placeholder = u'%' + QString::number(i);
        const qsizetype at = out.indexOf(placeholder);
        if (at >= 0)
            out.replace(at, placeholder.size(), values.at(i - 1).toString());
    }
    return out;
}

bool Translator::load(const QByteArray &xml, QString *error)
{
    // Entries are gathered here, so an error late in the file leaves the shared table untouched.
    QHash<QString, QHash<QString, QString>> entries;
    QList<QString> order;
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    bool inEntry = false, skip = false, hasSource = false;
    QString source;
    QHash<QString, QString> translated;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            // Raising the error makes hasError() true below, so the load fails like one with
            // malformed XML.
            reader.raiseError(QStringLiteral("document type declarations are not accepted"));
            break;
        }
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Depth 1 is the root element, whose name is not checked; entries are its direct
            // children.
            if (depth == 2 && reader.name() == QLatin1String("translation")) {
                inEntry = true;
                // The attribute's presence is enough, whatever its value.
                skip = reader.attributes().hasAttribute(QLatin1String("obsolete"));
                source.clear();
                hasSource = false;
                translated.clear();
            } else if (inEntry && depth == 3 && reader.name() == QLatin1String("tr")) {
                // The first source counts; an entry without one is skipped.
                const QString text = reader.readElementText().trimmed();
                if (!hasSource)
                    source = text;
                hasSource = true;
                // readElementText() has consumed the end tag, so the loop will not see it and the
                // depth is lowered here. The same holds for "translated" below.
                --depth;
            } else if (inEntry && depth == 3 && reader.name() == QLatin1String("translated")) {
                const QString code =
                    reader.attributes().value(QLatin1String("language")).toString();
                translated.insert(code, reader.readElementText().trimmed());
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2 && inEntry) {
                inEntry = false;
                if (!skip && hasSource) {
                    // A source repeated in the file keeps its last entry.
                    entries.insert(source, translated);
                    order.append(source);
                }
            }
            --depth;
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    // An entry already in the table is replaced with all its languages, not merged with the new
    // one.
    for (const QString &s : std::as_const(order))
        translations().insert(s, entries.value(s));
    return true;
}
