// Dates and durations.

#include "utils.h"

#include "constants.h"
#include "datemask.h"
#include "runtime/clock.h"

#include <cmath>
#include <limits>

namespace {

// The masks of the relative date.
const QString &kOtherYear = Constants::FORMAT_DATE_TIME;
const QString &kOtherDay = Constants::FORMAT_DAY_MONTH_TIME;
const QString &kToday = Constants::FORMAT_TIME;

// A value that holds no date becomes an invalid date-time, so callers need just one isValid()
// check for both cases.
QDateTime dateOf(const Value &v)
{
    return v.isDate() ? v.toDate() : QDateTime();
}

// Counted on the calendar, so a daylight-saving change in the span does not shift it.
int dayNumber(const QDate &day)
{
    // 1 January is day 1 and 1 February day 32; 0 is kept for an invalid day.
    return day.isValid() ? int(QDate(day.year(), 1, 1).daysTo(day)) + 1 : 0;
}

// Months and years are fixed averages: a month is 365 / 12 days, about 30.4, and a year 365 days,
// leap years included. An unknown unit, or one in lower case, gives NaN, which dateDiff() tests
// for.
double unitMs(const QString &unit)
{
    static const QHash<QString, double> units{
        {QStringLiteral("MS"), 1.0},
        {QStringLiteral("SEC"), 1000.0},
        {QStringLiteral("MIN"), 60.0 * 1000},
        {QStringLiteral("HOUR"), 60.0 * 60 * 1000},
        {QStringLiteral("DAY"), 24.0 * 60 * 60 * 1000},
        {QStringLiteral("WEEK"), 7.0 * 24 * 60 * 60 * 1000},
        {QStringLiteral("MONTH"), 365.0 / 12 * 24 * 60 * 60 * 1000},
        {QStringLiteral("YEAR"), 365.0 * 24 * 60 * 60 * 1000},
    };
    return units.value(unit, std::numeric_limits<double>::quiet_NaN());
}

} // namespace

QString Utils::formatDate(const Value &date, const QString &mask)
{
    return DateMask::format(dateOf(date), mask);
}

QString Utils::dateToTime(const Value &date, const QString &mask)
{
    return formatDate(date, mask);
}

QString Utils::formatDateVsToday(const Value &date)
{
    const QDateTime d = dateOf(date);
    if (!d.isValid())
        return QStringLiteral("Geen");
    const QDate day = d.toLocalTime().date();
    const QDate today = Clock::now().toLocalTime().date();
    // The year is compared before the day, so on 1 January yesterday's date already gets the mask
    // for another year. Dates in the future follow the same three steps.
    if (day.year() != today.year())
        return formatDate(date, kOtherYear);
    if (day != today)
        return formatDate(date, kOtherDay);
    return formatDate(date, kToday);
}

int Utils::dayOfYear(const QDateTime &date)
{
    return date.isValid() ? dayNumber(date.toLocalTime().date()) : 0;
}

int Utils::weekOfYear(const QDateTime &date)
{
    // Weeks are blocks of seven days from 1 January, whatever the weekday, and not ISO weeks: days
    // 1 to 7 are week 1 and day 8 is (8 + 6) / 7 = 2. An invalid date gives 0.
    return (dayOfYear(date) + 6) / 7;
}

int Utils::lastDayOfYear(int year)
{
    return dayNumber(QDate(year, 12, 31));
}

int Utils::lastWeekOfYear(int year)
{
    // Both 365 and 366 days come out as week 53, the short block at the end of the year.
    return (lastDayOfYear(year) + 6) / 7;
}

Value Utils::StringToDate(const Value &text, const QString &mask)
{
    if (text.isNullish())
        return Value::null();
    const QString s = text.toString();
    if (s.isEmpty())
        return Value::null();
    // Fields that cannot be read count as 0 in parse(), so a malformed text can still give a date;
    // null follows when the fields run past the parser's limits.
    const QDateTime d = DateMask::parse(s, mask);
    return d.isValid() ? Value(d) : Value::null();
}

double Utils::dateDiff(const Value &from, const Value &to, const QString &unit,
                       const Rounding &rounding)
{
    QDateTime start, end;
    // Without an end, the span runs from now to the given date: positive for a date to come,
    // negative for one that has passed.
    if (to.isNullish()) {
        start = Clock::now();
        end = dateOf(from);
    } else {
        start = dateOf(from);
        end = dateOf(to);
    }
    const double divisor = unitMs(unit);
    if (std::isnan(divisor) || !start.isValid() || !end.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    const double units = double(end.toMSecsSinceEpoch() - start.toMSecsSinceEpoch()) / divisor;
    if (rounding)
        return rounding(units);
    // Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2, where std::round would
    // give -3.
    return std::floor(units + 0.5);
}

QString Utils::getDurationInHoursMinutes(const Value &from, const Value &to, double seconds)
{
    // -1 asks for the span between the two dates; with another number of seconds the dates are not
    // looked at.
    if (seconds == -1) {
        const QDateTime a = dateOf(from), b = dateOf(to);
        if (!a.isValid() || !b.isValid())
            return QString();
        seconds = double(b.toMSecsSinceEpoch() - a.toMSecsSinceEpoch()) / 1000;
    }
    if (std::isnan(seconds) || std::isinf(seconds))
        return QString();
    const double total = std::fabs(seconds);
    if (total == 0)
        return QStringLiteral("00:00");
    // Hours stay a double, so a very long span does not overflow an int. For 3725 seconds this
    // gives 1 hour and 2 minutes; the 5 seconds left are dropped.
    const double hours = std::floor(total / 3600);
    const int minutes = int(std::floor((total - hours * 3600) / 60));
    QString out = Value::numberToString(hours) + u':'
        + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
    // The sign was taken off by fabs() above and returns here, but not for a span of less than one
    // whole second.
    if (std::trunc(seconds) < 0)
        out.prepend(u'-');
    return out;
}
