// Text and HTML helpers, and the labels of flag codes.

#include "utils.h"

#include "constants.h"
#include "runtime/translator.h"

#include <QRegularExpression>

namespace {

QString textOf(const Value &v)
{
    return v.isNullish() ? QString() : v.toString();
}

// &, <, > and, for attribute values, both quotes as entities.
QString escapeXml(const QString &text, bool quotes)
{
    QString out;
    out.reserve(text.size());
    // One pass over the source, so the ampersand of an entity just written is not escaped again.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += quotes ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\'':
            out += quotes ? QLatin1String("&#39;") : QLatin1String("'");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Decodes the five XML entities, &nbsp; and numeric references; anything else stays as written.
QString decodeEntities(const QString &text)
{
    // The digit limits keep numeric references within 32 bits, so the conversion below cannot
    // overflow; whether the number is a real character is checked after it.
    static const QRegularExpression entity(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]+);"));
    QString out;
    // End of the source text already copied. Decoded text goes straight to the output and is not
    // searched again, so "&amp;lt;" becomes "&lt;" and stops there.
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QString decoded;
        if (name.startsWith(u'#')) {
            bool ok = false;
            // An x after the # marks a hexadecimal number: "&#x41;" and "&#65;" both give A.
            const uint code = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X')
                ? name.mid(2).toUInt(&ok, 16)
                : name.mid(1).toUInt(&ok, 10);
            // Zero, the surrogate halves and numbers above the last Unicode code point are no
            // characters of their own; such a reference stays as written.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t c = code;
                decoded = QString::fromUcs4(&c, 1);
            }
        } else if (name == QLatin1String("amp")) {
            decoded = QStringLiteral("&");
        } else if (name == QLatin1String("lt")) {
            decoded = QStringLiteral("<");
        } else if (name == QLatin1String("gt")) {
            decoded = QStringLiteral(">");
        } else if (name == QLatin1String("quot")) {
            decoded = QStringLiteral("\"");
        } else if (name == QLatin1String("apos")) {
            decoded = QStringLiteral("'");
        } else if (name == QLatin1String("nbsp")) {
            decoded = QString(QChar(0xA0));
        }
        // A null text means that nothing was decoded, so an unknown name is copied unchanged,
        // ampersand and semicolon included.
        out += decoded.isNull() ? m.captured(0) : decoded;
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

} // namespace

QString Utils::getSelectedLabels(const Value &bits, const Value &rows, const QString &idField,
                                 const QString &labelField, const QString &separator)
{
    const qint32 mask = bits.toInt();
    QStringList labels;
    for (const Value &row : itemsOf(rows)) {
        if (!row.isRecord())
            continue;
        // One shared bit is enough: bits 5 select the rows with id 1 and 4, not 2. A row with id 0
        // shares no bit and is left out.
        if ((row[idField].toInt() & mask) != 0)
            labels.append(textOf(row[labelField]));
    }
    return labels.join(separator);
}

QString Utils::ucfirst(const Value &text)
{
    const QString s = textOf(text);
    if (s.isEmpty())
        return s;
    // A character outside the basic plane takes two code units; cutting between them would break
    // it. The capital may be longer than the letter, as ß becomes SS.
    const qsizetype n = s.at(0).isHighSurrogate() && s.size() > 1 ? 2 : 1;
    return s.left(n).toUpper() + s.mid(n);
}

Value Utils::htmlUnescape(const Value &text)
{
    const QString s = textOf(text);
    if (s.isEmpty())
        return QString();
    // Only the text before the first tag is used, and a text that starts with a tag gives null.
    // The cut comes before the decoding, so an escaped "<" does not end the text.
    const qsizetype tag = s.indexOf(u'<');
    if (tag == 0)
        return Value::null();
    return decodeEntities(tag < 0 ? s : s.left(tag));
}

QString Utils::htmlEscape(const Value &text)
{
    // Quotes stay as they are, which suits text between tags; an attribute value needs the quoting
    // form that formatEmailLink() uses.
    return escapeXml(textOf(text), false).trimmed();
}

QString Utils::formatEmailLink(const Value &address)
{
    const QString a = textOf(address);
    // A lone @ is an address with nothing filled in, and a text with mailto: in it already is a
    // link; neither gets one here.
    if (a.isEmpty() || a == QLatin1String("@") || a.contains(QLatin1String("mailto:")))
        return QString();
    // The address comes from the back-end: escaped, so it can neither leave the attribute nor
    // add markup.
    const QString escaped = escapeXml(a, true);
    return QLatin1String("<a href=\"mailto:") + escaped + QLatin1String("\">") + escaped
        + QLatin1String("</a>");
}

// Works in two steps: collect the distinct tags that are not to be kept, then remove each of them
// wherever it occurs. The text between an opening and a closing tag stays.
QString Utils::stripHtmlTags(const Value &html, const QString &keep)
{
    QString s = textOf(html);
    if (s.isEmpty())
        return QString();

    QStringList keepNames;
    for (const QString &name : keep.split(u','))
        if (!name.trimmed().isEmpty())
            keepNames.append(QRegularExpression::escape(name.trimmed()));
    QRegularExpression kept;
    // After the name must come ">" or a space, so keeping b does not keep br as well. The optional
    // slash keeps closing tags along with their opening ones.
    if (!keepNames.isEmpty())
        kept = QRegularExpression(QLatin1String("^</?(?:") + keepNames.join(u'|')
                                      + QLatin1String(")(?:>| [^<>]*>)$"),
                                  QRegularExpression::CaseInsensitiveOption);

    // A tag: "<", a name without ">" or white space, then optionally white space and anything
    // up to the first ">". (The same texts as "any number of blank-led groups", written so that
    // a long unclosed tag cannot make the matcher backtrack.)
    static const QRegularExpression tag(QStringLiteral("<[^>\\s]+(?:\\s[^>]*)?>"));
    QStringList removed;
    // A "<" followed by a blank does not start a tag, so "a < b" is left alone.
    auto it = tag.globalMatch(s);
    while (it.hasNext()) {
        const QString t = it.next().captured(0);
        if (keepNames.isEmpty() || !kept.match(t).hasMatch())
            if (!removed.contains(t))
                removed.append(t);
    }
    for (const QString &t : std::as_const(removed))
        s.remove(t, Qt::CaseSensitive);
    return s.trimmed();
}

QString Utils::replaceFontSizes(const Value &html, int size)
{
    if (!html.isString())
        return QString();
    // Replaces size 1 and sizes 8 to 12, in double quotes; other values, such as 2 to 7, stay as
    // they are.
    static const QRegularExpression sizes(QStringLiteral("\\bsize=\"(?:1|8|9|10|11|12)\""),
                                          QRegularExpression::CaseInsensitiveOption);
    QString s = html.toString();
    return s.replace(sizes, QStringLiteral("size=\"%1\"").arg(size));
}

// Rebuilds each opening font tag from three attributes: face, color and size. A filled field of
// the style wins, otherwise the tag's own attribute is kept, and other attributes are dropped.
// With a style that sets just size 3, a tag with color red and a class keeps the color, gains the
// size and loses the class. Without a text or a style record the input comes back untouched.
Value Utils::replaceFontTags(const Value &html, const Value &style)
{
    if (!html.isString() || !style.isRecord())
        return html;
    static const QRegularExpression fontTag(QStringLiteral("<font[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    struct Attribute
    {
        const char *field;
        const char *name;
        QRegularExpression own;
    };
    static const Attribute attributes[] = {
        {"font", "FACE",
         QRegularExpression(QStringLiteral("\\bface=\"[^\"]*\""),
                            QRegularExpression::CaseInsensitiveOption)},
        {"color", "COLOR",
         QRegularExpression(QStringLiteral("\\bcolor=\"[^\"]*\""),
                            QRegularExpression::CaseInsensitiveOption)},
        {"size", "SIZE",
         QRegularExpression(QStringLiteral("\\bsize=\"[^\"]*\""),
                            QRegularExpression::CaseInsensitiveOption)},
    };

    QString s = html.toString();
    // Collected in text order before anything is replaced, so the forward search below meets them
    // one by one, also when two tags are identical.
    QStringList tags;
    auto it = fontTag.globalMatch(s);
    while (it.hasNext())
        tags.append(it.next().captured(0));

    qsizetype from = 0; // rebuilt tags are not looked at again
    for (const QString &old : std::as_const(tags)) {
        QString rebuilt = QStringLiteral("<FONT");
        for (const Attribute &a : attributes) {
            const Value v = style[QLatin1String(a.field)];
            if (!v.isNullish() && !v.toString().isEmpty()) {
                rebuilt +=
                    u' ' + QLatin1String(a.name) + QLatin1String("=\"") + v.toString() + u'"';
            } else {
                // Copied as written, with the tag's own letter case and value.
                const auto m = a.own.match(old);
                if (m.hasMatch())
                    rebuilt += u' ' + m.captured(0);
            }
        }
        rebuilt += u'>';
        const qsizetype at = s.indexOf(old, from);
        if (at < 0)
            continue;
        s.replace(at, old.size(), rebuilt);
        // Moves past the new tag. A rebuilt tag can equal the old one, and a search from the start
        // would then find it again instead of the next.
        from = at + rebuilt.size();
    }
    return s;
}

QString Utils::stripNewlines(const Value &text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]"));
    static const QRegularExpression blanks(QStringLiteral("\\s{2,}"));
    QString s = textOf(text);
    // Breaks are removed, not turned into blanks: two words with just a break between them are
    // joined. This goes before the collapsing of blanks, since it can bring the blanks around a
    // break together.
    s.remove(breaks);
    s.replace(blanks, QStringLiteral(" "));
    return s.trimmed();
}

QString Utils::nl2br(const Value &text)
{
    // The pair comes first in the pattern, so a Windows line end gives one break instead of two.
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    QString s = textOf(text);
    return s.replace(breaks, QStringLiteral("<br/>"));
}

QString Utils::joinArray(const Value &parts, const QString &separator)
{
    QStringList texts;
    for (const Value &v : itemsOf(parts))
        if (v.isString() && !v.toString().isEmpty())
            texts.append(v.toString());
    return texts.join(separator);
}

QString Utils::join(const Value &items, const QString &separator, const Value &field)
{
    QStringList texts;
    // Without a field the items themselves are joined; with one, the value of that field in each
    // item that has it. A field that is present but null still adds an empty text, and so a
    // separator.
    const bool byField = !field.isNullish();
    const QString key = byField ? field.toString() : QString();
    for (const Value &v : itemsOf(items)) {
        if (!v.toBool())
            continue;
        if (!byField)
            texts.append(v.toString());
        else if (v.has(key))
            texts.append(textOf(v[key]));
    }
    return texts.join(separator);
}

QString Utils::trimJoin(const Value &parts, const QString &separator)
{
    QStringList texts;
    // Empty parts keep their place: "a", "" and "b" with a comma give "a,,b". The final trim takes
    // blanks off the ends, including those of a blank separator.
    for (const Value &v : itemsOf(parts))
        texts.append(textOf(v).trimmed());
    return texts.join(separator).trimmed();
}

namespace {
QString labelIn(const List &rows, const Value &code)
{
    // Looks the code up in the id field of the rows; a code without a row shows the translated
    // question mark.
    const Value row = Utils::findValue(rows, QStringLiteral("id"), code);
    return row.isNull() ? ::tr(QStringLiteral("?")) : row["label"].toString();
}
} // namespace

QString Utils::getRijbewijs(const Value &code)
{
    return labelIn(Constants::RIJBEWIJS_TYPES(), code);
}

QString Utils::getPersoneelsNummerType(const Value &code)
{
    return labelIn(Constants::PERSONEELNUMMER_TYPES(), code);
}

QString Utils::getContactType(const Value &code)
{
    return labelIn(Constants::CONTACT_TYPEN(), code);
}

QString Utils::getGender(const Value &code)
{
    if (code.looseEquals(Constants::GENDER_MALE))
        return ::tr(QStringLiteral("Man"));
    if (code.looseEquals(Constants::GENDER_FEMALE))
        return ::tr(QStringLiteral("Vrouw"));
    // Reached by a code that matches neither constant.
    return ::tr(QStringLiteral("Onbekend"));
}
