// Person names.

#include "utils.h"

#include "currentuser.h"
#include "namestyle.h"
#include "runtime/translator.h"

namespace {

// Trimmed, so a part made of blanks counts as absent in the isEmpty() tests of fullName().
QString part(const Value &v)
{
    return v.isNullish() ? QString() : v.toString().trimmed();
}

} // namespace

// The current user's name setting is applied first and blanks either the initials or the first
// name, whatever style the caller asks for. The style then decides the order: normal, single
// letters, or, for other values, last name first with the caller's separator.
QString Utils::fullName(const Value &initials, const Value &firstName, const Value &prefix,
                        const Value &lastName, int style, const QString &separator,
                        const QString &empty)
{
    const int userStyle = CurrentUser::nameStyle;
    const QString i =
        userStyle == NameStyle::NAAMGEVING_WEERGAVE_VOORNAAM ? QString() : part(initials);
    const QString f =
        userStyle == NameStyle::NAAMGEVING_WEERGAVE_INITIALEN ? QString() : part(firstName);
    const QString p = part(prefix);
    const QString l = part(lastName);

    QString out;
    if (style == NAME_STYLE_NORMAL) {
        QStringList parts;
        for (const QString &s : {i, f, p, l})
            if (!s.isEmpty())
                parts.append(s);
        out = parts.join(u' ');
    } else if (style == NAME_STYLE_NORMAL_INITIALS) {
        // One letter each from first name, prefix and last name, so "Anna", "van", "Berg" gives
        // "AvB". The last name's letter keeps its case. When the user's setting hides the first
        // name, its letter is missing here too.
        if (!f.isEmpty())
            out += f.left(1).toUpper();
        if (!p.isEmpty())
            out += p.left(1).toLower();
        if (!l.isEmpty())
            out += l.left(1);
        // This style has its own mark for a nameless person, so the caller's empty text is not
        // used.
        if (out.isEmpty())
            return QStringLiteral("?");
    } else {
        QStringList parts;
        // The prefix goes last, so that a list sorts and reads by the last name proper.
        for (const QString &s : {l, f, i, p})
            if (!s.isEmpty())
                parts.append(s);
        out = parts.join(separator);
    }
    return out.isEmpty() ? empty : out;
}

QString Utils::fullNameFromString(const Value &name, const QString &splitter, int style,
                                  const Value &empty, const QString &separator)
{
    Q_UNUSED(splitter)
    const QString emptyText = empty.isNullish() || empty.toString().isEmpty()
        ? tr(QStringLiteral("Geen naam beschikbaar"))
        : empty.toString();
    QStringList pieces;
    if (!name.isNullish()) {
        const QString text = name.toString();
        if (!text.isEmpty())
            pieces = text.split(u',');
    }
    // Pieces missing at the end of the text read as empty, so a text with just a last name is
    // accepted.
    const auto piece = [&pieces](int n) {
        return n < pieces.size() ? pieces.at(n).trimmed() : QString();
    };
    // The text holds last name, prefix, first name and initials in that order, the reverse of what
    // fullName() takes.
    return fullName(piece(3), piece(2), piece(1), piece(0), style, separator, emptyText);
}

QString Utils::fullNameFromObject(const Value &record, const QString &prefix, int style,
                                  const QString &separator, const QString &empty)
{
    QString key = prefix;
    if (!key.isEmpty()) {
        // Turns the prefix into the start of the field names: both "contact" and "contact_name"
        // give "contact_", and the first name is then read from "contact_first_name". Without a
        // prefix the plain field names are used.
        const qsizetype at = key.indexOf(QLatin1String("_name"));
        if (at > 0)
            key.replace(at, 5, QStringLiteral("_"));
        else
            key.append(u'_');
    }
    if (!record.isRecord())
        return QString();
    // A filled combined name wins over the separate fields. On this route an empty fallback text
    // is replaced by the translated default of fullNameFromString(); on the other it is returned
    // as it is.
    const Value commaName = record[key + QLatin1String("name")];
    if (!commaName.isNullish() && !commaName.toString().isEmpty())
        return fullNameFromString(commaName, QString(), style, empty, separator);
    return fullName(record[key + QLatin1String("initials")],
                    record[key + QLatin1String("first_name")],
                    record[key + QLatin1String("last_name_prefix")],
                    record[key + QLatin1String("last_name")], style, separator, empty);
}

QString Utils::listNamesString(const Value &names, const QString &separator,
                               const QString &conjunction, const QString &empty)
{
    QStringList texts;
    for (const Value &v : itemsOf(names))
        texts.append(v.isNullish() ? QString() : v.toString());
    if (texts.isEmpty())
        return empty;
    if (texts.size() == 1)
        return texts.first();
    // The last name is taken out so that the conjunction replaces the final separator: a, b and c
    // with ", " and "en" give "a, b en c". Missing names count as empty texts and keep their
    // place.
    const QString last = texts.takeLast();
    return texts.join(separator) + u' ' + conjunction + u' ' + last;
}
