/*
 * Turns a date-time into text by a mask and reads such a text back, with Dutch names for months
 * and weekdays. The two directions use the mask differently: writing goes through tokenize(),
 * which cuts the mask into letter runs and literal text, while parse() skips that step and pairs
 * text and mask character by character. Reading therefore relies on a text laid out exactly as
 * wide as its mask, which a month name does not guarantee. Both directions work in local time and
 * keep no state between calls.
 */
#include "datemask.h"

#include <array>

namespace {

struct Letters
{
    const char *run;
    DateMask::Field field;
};

// Longest runs first, so that MMMM wins over MM and DD over D.
constexpr std::array<Letters, 9> kLetters{{
    {"YYYY", DateMask::Field::Year},
    {"MMMM", DateMask::Field::MonthName},
    {"EEEE", DateMask::Field::WeekdayName},
    {"MM", DateMask::Field::Month},
    {"DD", DateMask::Field::Day},
    {"JJ", DateMask::Field::Hour},
    {"NN", DateMask::Field::Minute},
    {"SS", DateMask::Field::Second},
    {"D", DateMask::Field::DayNoZero},
}};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Rounds down where C++ division rounds towards zero: floorDiv(-1, 12) is -1, not 0. For a
// positive b the remainder a - q * b then lies in 0..b-1, which the carrying in parse() needs for
// fields below their range.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Astronomical year numbering (0 is 1 BC) to QDate's, which has no year 0.
constexpr qint64 kFieldLimit = 1000000000000LL;

// Year 0 becomes -1 and -1 becomes -2. The cast fits because parse() has already limited the year
// to 100000 either way.
int toQDateYear(qint64 year)
{
    return year <= 0 ? int(year - 1) : int(year);
}

} // namespace

QList<DateMask::Token> DateMask::tokenize(const QString &mask)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < mask.size()) {
        bool matched = false;
        // The first entry that fits wins, so the table's order decides: MMM is read as MM followed
        // by a literal M.
        for (const Letters &l : kLetters) {
            const QLatin1StringView run(l.run);
            if (QStringView(mask).mid(i).startsWith(run)) {
                tokens.append({l.field, run.toString()});
                i += run.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        // Neighbouring literal characters share one token, and the texts of all tokens joined give
        // the mask back.
        if (!tokens.isEmpty() && tokens.last().field == Field::Literal)
            tokens.last().text.append(mask.at(i));
        else
            tokens.append({Field::Literal, QString(mask.at(i))});
        ++i;
    }
    return tokens;
}

QString DateMask::format(const QDateTime &date, const QString &mask)
{
    if (!date.isValid())
        return QString();
    // The conversion comes before the fields are taken, since the local day, month or even year
    // can differ from the one in the stored time zone.
    const QDateTime local = date.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    QString out;
    for (const Token &token : tokenize(mask)) {
        switch (token.field) {
        case Field::Literal:
            out += token.text;
            break;
        case Field::Year:
            out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            break;
        case Field::Month:
            out += twoDigits(d.month());
            break;
        case Field::MonthName:
            out += monthName(d.month());
            break;
        case Field::Day:
            out += twoDigits(d.day());
            break;
        case Field::DayNoZero:
            out += QString::number(d.day());
            break;
        case Field::WeekdayName:
            out += weekdayName(d.dayOfWeek());
            break;
        case Field::Hour:
            out += twoDigits(t.hour());
            break;
        case Field::Minute:
            out += twoDigits(t.minute());
            break;
        case Field::Second:
            out += twoDigits(t.second());
            break;
        }
    }
    return out;
}

QDateTime DateMask::parse(const QString &text, const QString &mask)
{
    QString year, month, day, hour, minute, second;
    // The shorter of the two ends the reading. Text beyond the mask is ignored, and fields not
    // reached stay empty and count as 0: "2024" read with YYYY-MM-DD has month 0 and day 0, which
    // gives 30 November 2023.
    const qsizetype n = qMin(text.size(), mask.size());
    for (qsizetype i = 0; i < n; ++i) {
        QString *field = nullptr;
        switch (mask.at(i).unicode()) {
        case 'Y':
            field = &year;
            break;
        case 'M':
            field = &month;
            break;
        case 'D':
            field = &day;
            break;
        case 'J':
            field = &hour;
            break;
        case 'N':
            field = &minute;
            break;
        case 'S':
            field = &second;
            break;
        default:
            break;
        }
        if (field)
            field->append(text.at(i));
    }
    const auto number = [](const QString &s) -> qint64 {
        bool ok = false;
        const qint64 v = s.toLongLong(&ok);
        // Far beyond any calendar either way; clamped so the sums below cannot overflow.
        return ok ? qBound(-kFieldLimit, v, kFieldLimit) : 0;
    };

    // Carry over as a calendar does: seconds into days, months into years, then days.
    qint64 y = number(year);
    qint64 m = number(month) - 1; // months counted from 0
    // The year is adjusted first because both lines need the uncarried month. Month 14 is m = 13
    // here: one year is added and m becomes 1, February.
    y += floorDiv(m, 12);
    m -= floorDiv(m, 12) * 12;
    // Hour 25 gives 90000 seconds: one extra day and 3600 seconds left, so 01:00 on the next day.
    const qint64 seconds = number(hour) * 3600 + number(minute) * 60 + number(second);
    const qint64 extraDays = floorDiv(seconds, 86400);
    const qint64 secondsOfDay = seconds - extraDays * 86400;
    if (y < -100000 || y > 100000)
        return QDateTime();
    const QDate first(toQDateYear(y), int(m) + 1, 1);
    const qint64 days = number(day) - 1 + extraDays;
    if (!first.isValid() || days < -100000000LL || days > 100000000LL)
        return QDateTime();
    const QDate date = first.addDays(days);
    const QTime time = QTime(0, 0).addSecs(int(secondsOfDay));
    const QDateTime result(date, time);
    if (result.isValid())
        return result;
    // A wall-clock time that the spring change skips: read it with the offset in force before
    // the change, as a clock that was not put forward would show it (02:30 becomes 03:30).
    const int offsetBefore = QDateTime(date.addDays(-1), time).offsetFromUtc();
    // Takes the wall-clock time as if it were UTC and subtracts the old offset: 02:30 at one hour
    // ahead is 01:30 UTC, which the clock after the change shows as 03:30.
    return QDateTime::fromMSecsSinceEpoch(QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch()
                                          - qint64(offsetBefore) * 1000);
}

QString DateMask::monthName(int month)
{
    static const std::array<const char *, 12> names{
        "januari", "februari", "maart",     "april",   "mei",      "juni",
        "juli",    "augustus", "september", "oktober", "november", "december"};
    // A number outside the table gives an empty text.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QString DateMask::weekdayName(int dayOfWeek)
{
    // In the order of QDate::dayOfWeek(), so format() can pass that number on unchanged.
    static const std::array<const char *, 7> names{"maandag", "dinsdag",  "woensdag", "donderdag",
                                                   "vrijdag", "zaterdag", "zondag"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromLatin1(names[dayOfWeek - 1]) : QString();
}
