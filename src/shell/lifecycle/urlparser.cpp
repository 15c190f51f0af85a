/*
 * Splits a launch address with one regular expression, then decodes and types its query values.
 * parse stores the raw text, empties the other fields and fills them after the whole query has
 * been accepted, so a failure halfway leaves no partial result. Each named query piece passes
 * through percentDecode and then typeValue. The results are static, so callers must read them
 * before the next parse.
 */
#include "urlparser.h"

#include "utils.h"

#include <QRegularExpression>
#include <QStringDecoder>

Value URLParser::url = Value::null();
Value URLParser::parameters = Value::null();
QString URLParser::host;
QString URLParser::port;
QString URLParser::protocol;
QString URLParser::path;

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// url is left alone, because parse stores the new text just before calling this.
void URLParser::clear()
{
    parameters = Value::null();
    host.clear();
    port.clear();
    protocol.clear();
    path.clear();
}

QString URLParser::percentDecode(const QString &text, bool *ok)
{
    *ok = true;
    // Works on bytes, since one character may span several escapes: "%C3%A9" has to become two
    // bytes before they decode to a single "é".
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        // The index test keeps both digits inside the array, so a text ending in "%4" is malformed
        // and is not read past its end.
        const int hi = i + 2 < in.size() ? hexDigit(in[i + 1]) : -1;
        const int lo = i + 2 < in.size() ? hexDigit(in[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            *ok = false;
            return QString();
        }
        // For "%41" this gives 4 * 16 + 1 = 65, the letter "A"; the two digits are then skipped.
        out += char(hi * 16 + lo);
        i += 2;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(out);
    // The error state is meaningful only after the conversion above. Being stateless, the decoder
    // also reports a sequence cut off at the end.
    if (utf8.hasError()) {
        *ok = false;
        return QString();
    }
    return decoded;
}

Value URLParser::typeValue(const QString &decoded)
{
    const Value typed = Utils::stringToType(Value(decoded));
    if (!typed.isString())
        return typed;
    const QString text = typed.toString();
    // Elements must be non-empty and hold no "[", "^" or ",", so "[a,,b]" and nested lists stay
    // plain text, while "[1,x]" becomes the number 1 and the text "x".
    static const QRegularExpression list(
        QStringLiteral("^\\[(?:[^\\[\\^,]+(?:,[^\\[\\^,]+)*)?\\]$"));
    if (list.match(text).hasMatch()) {
        List items;
        for (const QString &element : text.mid(1, text.size() - 2).split(u','))
            items.append(Utils::stringToType(Value(element)));
        return items;
    }
    if (text.startsWith(u'{') && text.endsWith(u'}')) {
        // Text in braces that is no JSON record falls through and is returned as text. Only the
        // record's own string fields are typed, not those of nested records.
        const Value record = Value::fromJsonText(text.toUtf8());
        if (record.isRecord()) {
            Record r = record.toRecord();
            for (const QString &key : r.keys())
                if (r[key].isString())
                    r.set(key, Utils::stringToType(r[key]));
            return r;
        }
    }
    return text;
}

bool URLParser::parse(const QString &text, QString *error)
{
    url = text;
    clear();
    static const QRegularExpression format(
        QStringLiteral("([A-Za-z]+)://([^:/?]*)(?::([0-9]+))?([^?]*)(?:\\?(.*))?"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = format.match(text);
    if (!m.hasMatch()) {
        if (error)
            *error = QStringLiteral("no scheme followed by \"://\"");
        return false;
    }
    const QString query = m.captured(5);
    Record params;
    if (!query.isEmpty()) {
        for (const QString &piece : query.split(u'&')) {
            if (piece.isEmpty())
                continue;
            // The first "=" splits the piece: "a=b=c" is name "a" with value "b=c", and a piece
            // without "=" gets an empty value.
            const qsizetype eq = piece.indexOf(u'=');
            bool okName = false, okValue = false;
            const QString name = percentDecode(eq < 0 ? piece : piece.left(eq), &okName);
            const QString value = percentDecode(eq < 0 ? QString() : piece.mid(eq + 1), &okValue);
            if (!okName || !okValue) {
                if (error)
                    *error = QStringLiteral("malformed percent escape in \"%1\"").arg(piece);
                return false;
            }
            if (name.isEmpty())
                continue;
            params.set(name, typeValue(value));
        }
    }
    // Reached only when all pieces were accepted. These four parts are stored as written, without
    // percent-decoding.
    protocol = m.captured(1);
    host = m.captured(2);
    port = m.captured(3);
    path = m.captured(4);
    parameters = query.isEmpty() ? Value::null() : Value(params);
    return true;
}
