#pragma once

// Date masks: the one reader and writer of the mask letters used throughout the application.
//
//   YYYY  year, four digits           MM    month 01-12        MMMM  month name
//   DD    day of the month 01-31      D     day without zero   EEEE  weekday name
//   JJ    hour 00-23                  NN    minutes 00-59      SS    seconds 00-59
//
// A mask is read left to right taking the longest letter run first (MMMM before MM, DD before D);
// every other character, a lone M or Y included, stands for itself. Names are Dutch, lower case.

#include <QDateTime>
#include <QList>
#include <QString>

class DateMask
{
public:
    DateMask() = delete;

    enum class Field {
        Literal,
        Year,
        Month,
        MonthName,
        Day,
        DayNoZero,
        WeekdayName,
        Hour,
        Minute,
        Second
    };
    struct Token
    {
        Field field = Field::Literal;
        QString text; // the mask characters this token covers
    };

    static QList<Token> tokenize(const QString &mask);

    // The date in local time written with the mask; an invalid date gives the empty text.
    static QString format(const QDateTime &date, const QString &mask);

    // Reads a text by position: the mask letter at each position (Y, M, D, J, N, S) says which
    // field the text's character there belongs to; other positions are separators. Each field
    // is read as an integer (empty or not a number: 0) and out-of-range fields carry over as on a
    // calendar (day 0 is the last day of the month before, month 0 December of the year before).
    // The result is a local date-time; it is invalid only when the year lies beyond the calendar.
    static QDateTime parse(const QString &text, const QString &mask);

    static QString monthName(int month);       // 1..12
    static QString weekdayName(int dayOfWeek); // 1 (Monday) .. 7 (Sunday)
};
