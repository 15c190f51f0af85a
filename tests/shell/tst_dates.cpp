// Runs twice: in Europe/Amsterdam (with its daylight-saving changes) and in UTC.

#include "datemask.h"
#include "runtime/clock.h"
#include "utils.h"

#include <QtTest>

#include <cmath>

namespace {
// The result is in the process's local zone, so the same arguments are different UTC moments in
// the two runs. Tests that compare wall-clock text or calendar days can therefore share one
// expectation.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}
bool inAmsterdam()
{
    // An exact match on the environment variable, not on the zone in force. With another value the
    // tests take the expectations for a zone without clock changes.
    return qgetenv("TZ") == "Europe/Amsterdam";
}
} // namespace

// QtTest runs a slot named with _data first to fill a table, then runs the slot of the same name
// once per row. The name pairs must therefore stay in step.
class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after each row as well as after each test, so a time fixed for one row cannot reach the
    // next.
    void cleanup() { Clock::reset(); }

    void formatDate_data();
    void formatDate();
    void formatDateInLocalTime();
    void maskTokens();
    void formatDateVsToday_data();
    void formatDateVsToday();
    void dayAndWeekOfYear();
    void StringToDate_data();
    void StringToDate();
    void StringToDateInDaylightSavingGap();
    void dateDiff_data();
    void dateDiff();
    void dateDiffFromNow();
    void dateDiffAcrossDaylightSaving();
    void getDurationInHoursMinutes_data();
    void getDurationInHoursMinutes();
};

void TestDates::initTestCase()
{
    // The zone must really be in force, or the Amsterdam run proves nothing (tzdata missing).
    if (inAmsterdam()) {
        // Winter time is one hour ahead of UTC and summer time two. A failed comparison here makes
        // QtTest skip the remaining tests, so a wrong zone shows up as one clear failure.
        QCOMPARE(local(2024, 1, 15, 12).offsetFromUtc(), 3600);
        QCOMPARE(local(2024, 7, 15, 12).offsetFromUtc(), 7200);
    }
}

void TestDates::formatDate_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    const QDateTime wed = local(2014, 3, 5, 9, 7, 3); // Wednesday
    // The null mask tells the test to leave the argument out, which checks the built-in default.
    QTest::newRow("default mask") << wed << QString() << "05-03-2014";
    QTest::newRow("date time") << wed << "DD/MM/YYYY JJ:NN"
                               << "05/03/2014 09:07";
    QTest::newRow("full date time") << wed << "DD/MM/YYYY JJ:NN:SS"
                                    << "05/03/2014 09:07:03";
    // JJ stands for hours and NN for minutes, which keeps minutes apart from MM, the month: here
    // MM gives 03 and NN gives 07.
    QTest::newRow("day month time") << wed << "DD/MM JJ:NN"
                                    << "05/03 09:07";
    QTest::newRow("export") << wed << "YYYY-MM-DD JJ:NN"
                            << "2014-03-05 09:07";
    // A single D has no leading zero, so day 5 gives 5 where DD gives 05. Day and month names come
    // out in Dutch, in lower case.
    QTest::newRow("named date and day") << wed << "EEEE D MMMM YYYY"
                                        << "woensdag 5 maart 2014";
    QTest::newRow("named date, two-digit day") << local(2014, 12, 25) << "D MMMM YYYY"
                                               << "25 december 2014";
    QTest::newRow("late evening") << local(2014, 3, 5, 23, 15) << "JJ:NN"
                                  << "23:15";
    QTest::newRow("midnight") << local(2014, 3, 5) << "JJ:NN:SS"
                              << "00:00:00";
    QTest::newRow("sunday") << local(2014, 3, 9) << "EEEE"
                            << "zondag";
    // Quotes do not escape anything and a lone Y or M is no token, so both stay as typed. Only the
    // run of four Y's is replaced, by 2014.
    QTest::newRow("plain characters") << wed << "'Y' YYYY, week of M"
                                      << "'Y' 2014, week of M";
    // An invalid date gives empty text; not even the separators of the mask remain.
    QTest::newRow("no date") << QDateTime() << "DD-MM-YYYY"
                             << "";
}

void TestDates::formatDate()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    // Null and empty masks differ: only a null one selects the call without a mask.
    if (mask.isNull())
        QCOMPARE(Utils::formatDate(date), expected);
    else
        QCOMPARE(Utils::formatDate(date, mask), expected);
    // dateToTime must give the same text as formatDate. It is always called with a mask here, so
    // the default is written out for the null rows.
    QCOMPARE(Utils::dateToTime(date, mask.isNull() ? QStringLiteral("DD-MM-YYYY") : mask),
             expected);
}

void TestDates::formatDateInLocalTime()
{
    // Back-end dates arrive as UTC moments; they are shown in local time.
    const QDateTime moment = local(2024, 3, 31, 1, 30);
    // In Amsterdam this moment is 00:30 UTC, half an hour before the clocks change. Formatting
    // without the conversion to local time would show 00:30.
    QCOMPARE(Utils::formatDate(moment.toUTC(), QStringLiteral("DD/MM JJ:NN")),
             QStringLiteral("31/03 01:30"));
    // In Amsterdam this is 22:30 UTC on 30 June, so a missing conversion would get the day and the
    // month wrong as well as the hour.
    QCOMPARE(Utils::formatDate(local(2024, 7, 1, 0, 30).toUTC(), QStringLiteral("DD/MM JJ:NN")),
             QStringLiteral("01/07 00:30"));
    QCOMPARE(Utils::formatDate(Value::null()), QString());
    // Text that looks like a date is not parsed on the way; it gives empty text, just as null
    // does.
    QCOMPARE(Utils::formatDate(Value("2014-03-05")), QString());
}

void TestDates::maskTokens()
{
    // Longest run first: MMMM before MM, DD before D; runs the masks do not know stand for
    // themselves.
    const QDateTime d = local(2014, 3, 5);
    // DD is taken first and gives 05, then the D that is left gives 5.
    QCOMPARE(Utils::formatDate(d, QStringLiteral("DDD")), QStringLiteral("055"));
    // Six M's split into MMMM and MM, the month's name followed by its number.
    QCOMPARE(Utils::formatDate(d, QStringLiteral("MMMMMM")), QStringLiteral("maart03"));
    // There is no token of three M's: MM gives 03 and the last M stays as a letter.
    QCOMPARE(Utils::formatDate(d, QStringLiteral("MMM")), QStringLiteral("03M"));
    QCOMPARE(Utils::formatDate(d, QStringLiteral("YY/YYYYY")), QStringLiteral("YY/2014Y"));
    // The seven tokens are D, a space, MMMM, the comma with its space, JJ, the colon and NN.
    // Neighbouring plain characters share one token, which is why the comma and space are found
    // together at index 3.
    const QList<DateMask::Token> tokens = DateMask::tokenize(QStringLiteral("D MMMM, JJ:NN"));
    QCOMPARE(tokens.size(), 7);
    QCOMPARE(tokens.at(2).field, DateMask::Field::MonthName);
    QCOMPARE(tokens.at(3).text, QStringLiteral(", "));
}

void TestDates::formatDateVsToday_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("expected");

    // The night of the spring change in Amsterdam (02:00 -> 03:00).
    const QDateTime night = local(2024, 3, 31, 0, 30);
    // Only 31 minutes before now, yet on another calendar day. The day decides the form, not the
    // time elapsed: time alone for today, day and month added within the year, the year added
    // outside it.
    QTest::newRow("yesterday 23:59") << night << local(2024, 3, 30, 23, 59) << "30/03 23:59";
    QTest::newRow("today 00:00") << night << local(2024, 3, 31) << "00:00";
    QTest::newRow("later today, after the change") << night << local(2024, 3, 31, 22, 0) << "22:00";
    QTest::newRow("tomorrow 00:00") << night << local(2024, 4, 1) << "01/04 00:00";
    // In Amsterdam the clocks go back on this day, so the two times are 24 hours and 58 minutes
    // apart and still count as the same day.
    QTest::newRow("just before midnight, today")
        << local(2024, 10, 27, 23, 59) << local(2024, 10, 27, 0, 1) << "00:01";
    // The day number matches but the month does not; comparing day numbers alone would show just
    // 10:00.
    QTest::newRow("same day last month")
        << local(2024, 3, 15, 10) << local(2024, 2, 15, 10) << "15/02 10:00";
    QTest::newRow("same day last year")
        << local(2024, 3, 15, 10) << local(2023, 3, 15, 10) << "15/03/2023 10:00";
    // One minute ago, but in another year, so the full date is shown.
    QTest::newRow("new year's eve, one minute ago")
        << local(2024, 1, 1, 0, 0) << local(2023, 12, 31, 23, 59) << "31/12/2023 23:59";
    QTest::newRow("no date") << night << QDateTime() << "Geen";
}

void TestDates::formatDateVsToday()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, date);
    QFETCH(QString, expected);
    // Now must be fixed before the call, as "today" is taken from this clock.
    Clock::setFixed(now);
    QCOMPARE(Utils::formatDateVsToday(date.isValid() ? Value(date) : Value::null()), expected);
    // The same moment given in UTC must read the same, so the comparison with today has to be made
    // on local days.
    if (date.isValid())
        QCOMPARE(Utils::formatDateVsToday(date.toUTC()), expected);
}

void TestDates::dayAndWeekOfYear()
{
    QCOMPARE(Utils::dayOfYear(local(2024, 1, 1)), 1);
    QCOMPARE(Utils::dayOfYear(local(2024, 1, 1, 23, 59)), 1);
    // After the spring change the span from 1 January is an hour short of whole days; the count
    // is by the calendar.
    QCOMPARE(Utils::dayOfYear(local(2024, 3, 31, 0, 0)), 91);
    // In Amsterdam 91 days less an hour have passed since 1 January. Dividing that by 24 hours and
    // dropping the fraction would give 90, and so day 91 instead of 92.
    QCOMPARE(Utils::dayOfYear(local(2024, 4, 1, 0, 0)), 92);
    QCOMPARE(Utils::dayOfYear(local(2024, 12, 31, 23, 30)), 366);
    // In Amsterdam this is 22:00 UTC on 31 March; the day is counted after conversion to local
    // time.
    QCOMPARE(Utils::dayOfYear(local(2024, 4, 1).toUTC()), 92);
    // Day numbers start at 1, so 0 can stand for "no date".
    QCOMPARE(Utils::dayOfYear(QDateTime()), 0);

    QCOMPARE(Utils::weekOfYear(local(2024, 1, 7)), 1);
    QCOMPARE(Utils::weekOfYear(local(2024, 1, 8)), 2);
    // The expected numbers fit blocks of seven days from 1 January: day 365 gives 364 / 7 + 1 =
    // 53. They are not ISO weeks, in which this Sunday belongs to week 52.
    QCOMPARE(Utils::weekOfYear(local(2023, 12, 31)), 53);

    QCOMPARE(Utils::lastDayOfYear(2023), 365);
    QCOMPARE(Utils::lastDayOfYear(2024), 366);
    // 1900 divides by 4 but is no leap year, as a century must divide by 400.
    QCOMPARE(Utils::lastDayOfYear(1900), 365);
    // 52 weeks cover 364 days, so the last day falls in a 53rd week in both common and leap years;
    // 2000 and 2024 are the leap years here.
    for (int year : {1900, 2000, 2023, 2024, 2025})
        QCOMPARE(Utils::lastWeekOfYear(year), 53);
}

void TestDates::StringToDate_data()
{
    QTest::addColumn<Value>("text");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QDateTime>("expected"); // invalid: null expected

    QTest::newRow("default mask") << Value("2014-03-05") << QString() << local(2014, 3, 5);
    QTest::newRow("date and time")
        << Value("05/03/2014 09:07") << "DD/MM/YYYY JJ:NN" << local(2014, 3, 5, 9, 7);
    QTest::newRow("seconds") << Value("2014-03-05 09:07:03") << "YYYY-MM-DD JJ:NN:SS"
                             << local(2014, 3, 5, 9, 7, 3);
    // Missing parts count as 0 and then roll back: month 0 of 2014 is December 2013, and day 0 of
    // that month is 30 November.
    QTest::newRow("year alone") << Value("2014") << "YYYY" << local(2013, 11, 30);
    // The day is missing and counts as 0, the day before 1 March.
    QTest::newRow("text shorter than mask") << Value("2014-03") << QString() << local(2014, 2, 28);
    QTest::newRow("month 13") << Value("2014-13-01") << QString() << local(2015, 1, 1);
    // February 2014 has 28 days, so the two days too many run on into March.
    QTest::newRow("30 February") << Value("2014-02-30") << QString() << local(2014, 3, 2);
    QTest::newRow("day 0 of a leap March")
        << Value("2024-03-00") << QString() << local(2024, 2, 29);
    // Overflow carries upwards: 61 seconds leave 1 and make 62 minutes, which leave 2 and make 26
    // hours, which is 02:00 on the next day.
    QTest::newRow("hour 25, minute 61, second 61")
        << Value("2014-03-05 25:61:61") << "YYYY-MM-DD JJ:NN:SS" << local(2014, 3, 6, 2, 2, 1);
    // The two characters under JJ are read as a signed number, so the time goes back one hour from
    // midnight.
    QTest::newRow("hour -1") << Value("2014-03-05 -1:00") << "YYYY-MM-DD JJ:NN"
                             << local(2014, 3, 4, 23, 0);
    // The month text x3 counts as 0 as a whole, not as 3, which gives December of the year before.
    QTest::newRow("non-numeric month counts 0")
        << Value("2014-x3-05") << QString() << local(2013, 12, 5);
    // The small letters are plain characters, so no year is read and it counts as 0. QDate has no
    // year 0; the year before 1 is -1.
    QTest::newRow("mask letters only in capitals")
        << Value("2014-03-05") << "yyyy-MM-DD" << local(-1, 3, 5);
    QTest::newRow("text longer than mask")
        << Value("2014-03-05T10:00") << QString() << local(2014, 3, 5);
    // Without text the result is null, not the date that would follow from counting all parts as
    // 0.
    QTest::newRow("empty text") << Value("") << QString() << QDateTime();
    QTest::newRow("null") << Value::null() << QString() << QDateTime();
    QTest::newRow("year beyond the calendar") << Value("999999999") << "YYYYYYYYY" << QDateTime();
}

void TestDates::StringToDate()
{
    QFETCH(Value, text);
    QFETCH(QString, mask);
    QFETCH(QDateTime, expected);
    const Value result =
        mask.isNull() ? Utils::StringToDate(text) : Utils::StringToDate(text, mask);
    // An invalid expected date stands for a null result; the date checks below would not apply to
    // it.
    if (!expected.isValid()) {
        QVERIFY(result.isNull());
        return;
    }
    QVERIFY(result.isDate());
    QCOMPARE(result.toDate(), expected);
}

void TestDates::StringToDateInDaylightSavingGap()
{
    // 02:30 does not exist on this night in Amsterdam; the result is still a date of that day.
    const Value v =
        Utils::StringToDate(Value("2024-03-31 02:30"), QStringLiteral("YYYY-MM-DD JJ:NN"));
    QVERIFY(v.isDate());
    QVERIFY(v.toDate().isValid());
    QCOMPARE(v.toDate().date(), QDate(2024, 3, 31));
    // Taken with the winter offset, 02:30 is 01:30 UTC, and that moment reads 03:30 in summer
    // time. In UTC the time exists and stays as it is.
    QCOMPARE(v.toDate().time(), inAmsterdam() ? QTime(3, 30) : QTime(2, 30));
}

void TestDates::dateDiff_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("rounding"); // 0 default, 1 down, 2 up
    QTest::addColumn<double>("expected");

    const qint64 min = 60000, hour = 60 * min, day = 24 * hour;
    QTest::newRow("90 min in hours") << 90 * min << "HOUR" << 0 << 2.0;
    QTest::newRow("90 min in hours, down") << 90 * min << "HOUR" << 1 << 1.0;
    QTest::newRow("80 min in hours, up") << 80 * min << "HOUR" << 2 << 2.0;
    // By default halves go up, towards positive infinity: -1.5 becomes -1 while 1.5 becomes 2.
    // std::round would give -2 here.
    QTest::newRow("-90 min in hours") << -90 * min << "HOUR" << 0 << -1.0;
    QTest::newRow("-90 min in hours, down") << -90 * min << "HOUR" << 1 << -2.0;
    QTest::newRow("2.5 hours") << 150 * min << "HOUR" << 0 << 3.0;
    QTest::newRow("-2.5 hours") << -150 * min << "HOUR" << 0 << -2.0;
    QTest::newRow("2.4 hours") << 144 * min << "HOUR" << 0 << 2.0;
    QTest::newRow("ms") << qint64(1234) << "MS" << 0 << 1234.0;
    QTest::newRow("seconds") << qint64(1500) << "SEC" << 0 << 2.0;
    // 150 seconds are 2.5 minutes, rounded up to 3.
    QTest::newRow("default unit minutes") << 150 * 1000LL << QString() << 0 << 3.0;
    QTest::newRow("days") << 36 * hour << "DAY" << 0 << 2.0;
    QTest::newRow("weeks") << 10 * day << "WEEK" << 0 << 1.0;
    // 365 / 12 days of 86,400,000 ms make 2,628,000,000 ms. A month is this fixed length, whatever
    // calendar months the dates span.
    QTest::newRow("month of 365/12 days") << 2628000000LL << "MONTH" << 0 << 1.0;
    QTest::newRow("half a month") << 1314000000LL << "MONTH" << 0 << 1.0;
    // Together with the row above this pins the rounding border: exactly 0.5 gives 1, one
    // millisecond less gives 0.
    QTest::newRow("just under half a month") << 1313999999LL << "MONTH" << 0 << 0.0;
    QTest::newRow("year of 365 days") << 365 * day << "YEAR" << 0 << 1.0;
    QTest::newRow("unit in lower case") << 90 * min << "hour" << 0 << qQNaN();
    QTest::newRow("unknown unit") << 90 * min << "DECADE" << 0 << qQNaN();
    // Empty is not the same as left out: it is passed on as a unit, and an unknown one.
    QTest::newRow("empty unit") << 90 * min << "" << 0 << qQNaN();
}

void TestDates::dateDiff()
{
    QFETCH(qint64, ms);
    QFETCH(QString, unit);
    QFETCH(int, rounding);
    QFETCH(double, expected);
    const QDateTime from = local(2024, 5, 10, 12);
    const QDateTime to = from.addMSecs(ms);
    // Left empty for rounding 0, which makes dateDiff use its own rounding.
    Utils::Rounding round;
    if (rounding == 1)
        round = [](double x) { return std::floor(x); };
    if (rounding == 2)
        round = [](double x) { return std::ceil(x); };
    const double result =
        unit.isNull() ? Utils::dateDiff(from, to) : Utils::dateDiff(from, to, unit, round);
    // NaN does not equal itself under ==, so it gets a check of its own.
    if (std::isnan(expected))
        QVERIFY(std::isnan(result));
    else
        QCOMPARE(result, expected);
}

void TestDates::dateDiffFromNow()
{
    Clock::setFixed(local(2024, 5, 10, 12));
    // One date: how far it lies ahead of now.
    QCOMPARE(Utils::dateDiff(local(2024, 5, 10, 12, 30)), 30.0);
    QCOMPARE(Utils::dateDiff(local(2024, 5, 10, 11, 0)), -60.0);
    // A null second date also means now, which makes it possible to give a unit with a single
    // date.
    QCOMPARE(Utils::dateDiff(local(2024, 5, 11, 12), Value::null(), QStringLiteral("HOUR")), 24.0);
    QVERIFY(std::isnan(Utils::dateDiff(Value::null())));
    // A second argument that is neither null nor a date gives NaN; it does not fall back to now.
    QVERIFY(std::isnan(Utils::dateDiff(local(2024, 5, 10), Value("tomorrow"))));
}

void TestDates::dateDiffAcrossDaylightSaving()
{
    // Absolute times: the spring night is 23 hours long in Amsterdam, 24 in UTC.
    const QDateTime from = local(2024, 3, 31), to = local(2024, 4, 1);
    const double expected = inAmsterdam() ? 23 : 24;
    QCOMPARE(Utils::dateDiff(from, to, QStringLiteral("HOUR")), expected);
    // In Amsterdam 23 / 24 is about 0.96, which rounds to 1, so both runs agree in days.
    QCOMPARE(Utils::dateDiff(from, to, QStringLiteral("DAY")), 1.0);
    QCOMPARE(Utils::getDurationInHoursMinutes(from, to),
             inAmsterdam() ? QStringLiteral("23:00") : QStringLiteral("24:00"));
}

void TestDates::getDurationInHoursMinutes_data()
{
    QTest::addColumn<qint64>("ms"); // to - from, used when seconds is -1
    // Passed on as it is: -1 tells the function to work from the two dates.
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");

    // Zero has a fixed text with two-digit hours. Other durations write the hours without a
    // leading zero, as the next row shows.
    QTest::newRow("equal dates") << qint64(0) << -1.0 << "00:00";
    QTest::newRow("59 seconds apart") << qint64(59000) << -1.0 << "0:00";
    QTest::newRow("one and a half hours") << qint64(5400000) << -1.0 << "1:30";
    QTest::newRow("1 h 2 min 5 s") << qint64(3725000) << -1.0 << "1:02";
    // Hours run on past 24; they are not turned into days.
    QTest::newRow("100 hours") << qint64(360000000) << -1.0 << "100:00";
    QTest::newRow("to before from") << qint64(-3600000) << -1.0 << "-1:00";
    // The sign is kept even when no whole minute is left.
    QTest::newRow("to 30 s before from") << qint64(-30000) << -1.0 << "-0:00";
    // The dates lie more than 277 hours apart, so the expected text can only come from the 30
    // seconds.
    QTest::newRow("seconds given, dates not read") << qint64(999999999) << 30.0 << "0:00";
    QTest::newRow("minus 90 seconds") << qint64(0) << -90.0 << "-0:01";
    QTest::newRow("seconds zero") << qint64(5400000) << 0.0 << "00:00";
    // The fraction is dropped before the sign is decided, so no minus remains, but the value is
    // not exactly zero and does not get the fixed text.
    QTest::newRow("minus half a second") << qint64(0) << -0.5 << "0:00";
    // 3659 whole seconds are 1 hour, 0 minutes and 59 seconds. Rounding up to 3660 would give
    // 1:01.
    QTest::newRow("fractional seconds") << qint64(0) << 3659.9 << "1:00";
}

void TestDates::getDurationInHoursMinutes()
{
    QFETCH(qint64, ms);
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    const QDateTime from = local(2024, 5, 10, 12);
    QCOMPARE(Utils::getDurationInHoursMinutes(from, from.addMSecs(ms), seconds), expected);
}

QTEST_MAIN(TestDates)
#include "tst_dates.moc"
