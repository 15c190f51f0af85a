#pragma once

// The shared static functions of every subsystem. Never instantiated; split over several source
// files by concern. The collection and object functions come from CollectionUtils.

#include "collections.h"

#include <QDateTime>
#include <QString>

#include <functional>

class Utils : public CollectionUtils
{
public:
    Utils() = delete;

    // Names ------------------------------------------------------------------------------------
    // (utils_names.cpp) Person names from initials, first name, last-name prefix and last name.
    // The user's name style (CurrentUser::nameStyle, a NameStyle code) is read at every call:
    // 1 leaves the initials out, 2 the first name, any other value keeps both.

    // Layout styles.
    static constexpr int NAME_STYLE_NORMAL = 0;           // reading order: I F P L
    static constexpr int NAME_STYLE_SORT = 1;             // sorting order: L, F, I, P
    static constexpr int NAME_STYLE_NORMAL_INITIALS = 2;  // monogram: F P L first letters
    // Any other layout style is formatted like NAME_STYLE_SORT.

    static QString fullName(const Value &initials, const Value &firstName, const Value &prefix,
                            const Value &lastName, int style = NAME_STYLE_NORMAL,
                            const QString &separator = QStringLiteral(", "),
                            const QString &empty = QStringLiteral("Geen naam beschikbaar"));
    // A comma name "last name, prefix, first name, initials"; blanks around the commas do not
    // count, further pieces are ignored, a name without commas is all last name. The second
    // argument is accepted for callers that pass one; names are always split at commas. A null or
    // empty `empty` becomes the translated "Geen naam beschikbaar".
    static QString fullNameFromString(const Value &name, const QString &splitter = QStringLiteral(","),
                                      int style = NAME_STYLE_NORMAL, const Value &empty = Value::null(),
                                      const QString &separator = QStringLiteral(", "));
    // A person record: its field <prefix>name as a comma name when that is not empty, else the
    // fields <prefix>initials, <prefix>first_name, <prefix>last_name_prefix and <prefix>last_name.
    // The prefix may be given as "trainee", "trainee_" or as the comma-name key "trainee_name".
    // No record gives the empty text.
    static QString fullNameFromObject(const Value &record, const QString &prefix = QString(),
                                      int style = NAME_STYLE_NORMAL,
                                      const QString &separator = QStringLiteral(", "),
                                      const QString &empty = QStringLiteral("Geen naam beschikbaar"));
    // "a, b en c"; one name as it is; an empty list gives `empty`.
    static QString listNamesString(const Value &names, const QString &separator = QStringLiteral(", "),
                                   const QString &conjunction = QStringLiteral("en"),
                                   const QString &empty = QStringLiteral("Geen"));

    // Dates ------------------------------------------------------------------------------------
    // (utils_dates.cpp) Masks as DateMask reads them (datemask.h); all in local time. "Now" and
    // "today" come from Clock.

    // The date in local time with the mask; anything but a valid date gives the empty text.
    static QString formatDate(const Value &date, const QString &mask = QStringLiteral("DD-MM-YYYY"));
    static QString dateToTime(const Value &date, const QString &mask = QStringLiteral("DD-MM-YYYY"));
    // "JJ:NN" for today, "DD/MM JJ:NN" for another day of this year, "DD/MM/YYYY JJ:NN" for another
    // year, compared by calendar fields; no date gives "Geen".
    static QString formatDateVsToday(const Value &date);
    // Day number in its year counted on the local calendar (1 January is 1); 0 for no date.
    static int dayOfYear(const QDateTime &date);
    // dayOfYear / 7 rounded up: days 1-7 are week 1 (no ISO rule); 0 for no date.
    static int weekOfYear(const QDateTime &date);
    static int lastDayOfYear(int year);    // 365 or 366
    static int lastWeekOfYear(int year);   // always 53
    // Reads a date with DateMask::parse; null or empty text (or a year beyond the calendar) gives
    // null, otherwise a local date.
    static Value StringToDate(const Value &text, const QString &mask = QStringLiteral("YYYY-MM-DD"));

    // Rounding of dateDiff; the default (an empty function) is to the nearest integer with halves
    // rounded up (2.5 -> 3, -2.5 -> -2).
    using Rounding = std::function<double(double)>;
    // (to - from) in units of "MS", "SEC", "MIN", "HOUR", "DAY", "WEEK", "MONTH" (365/12 days) or
    // "YEAR" (365 days), rounded. Without `to` the date given is the end and now the start. An
    // unknown unit (the names are exact, upper case) or a missing date gives NaN.
    static double dateDiff(const Value &from, const Value &to = Value::null(),
                           const QString &unit = QStringLiteral("MIN"), const Rounding &rounding = {});
    // "H:MM" of |seconds|, seconds (cut towards zero) negative gives a leading "-", exactly zero
    // "00:00". With seconds -1 the seconds are (to - from); then missing dates give "".
    static QString getDurationInHoursMinutes(const Value &from, const Value &to, double seconds = -1);

    // Labels of codes ----------------------------------------------------------------------------
    // (utils_text.cpp) The labels of every row whose id shares a bit with `bits` (both as 32-bit
    // integers), in row order, joined by the separator; "" when none.
    static QString getSelectedLabels(const Value &bits, const Value &rows,
                                     const QString &idField = QStringLiteral("id"),
                                     const QString &labelField = QStringLiteral("label"),
                                     const QString &separator = QStringLiteral(","));

    // Text and HTML ----------------------------------------------------------------------------
    // (utils_text.cpp) Null or missing text gives the empty text unless said otherwise.

    static QString ucfirst(const Value &text);
    // The text up to its first tag with its entities decoded; null when it begins with a tag.
    static Value htmlUnescape(const Value &text);
    // &, < and > as entities, quotes kept, the ends trimmed.
    static QString htmlEscape(const Value &text);
    // <a href="mailto:ADDRESS">ADDRESS</a> with the address escaped for HTML; "" for an empty
    // address, "@" or one that already holds "mailto:".
    static QString formatEmailLink(const Value &address);
    // Removes every tag except those named in `keep` (comma-separated names, any case); a "<"
    // followed by white space is no tag. Entities stay; the result is trimmed.
    static QString stripHtmlTags(const Value &html, const QString &keep = QString());
    // size="1", "8" to "12" (name in any case) become size="<size>"; no text gives "".
    static QString replaceFontSizes(const Value &html, int size = 22);
    // Every <FONT ...> rebuilt with FACE, COLOR and SIZE only, taken from the style record's
    // font, color and size where set, else from the tag. No style or no text: html unchanged.
    static Value replaceFontTags(const Value &html, const Value &style);
    // Line breaks removed, runs of white space made one blank, the ends trimmed.
    static QString stripNewlines(const Value &text);
    // CR LF, CR and LF each become <br/>.
    static QString nl2br(const Value &text);
    // The parts that are non-empty texts, joined.
    static QString joinArray(const Value &parts, const QString &separator);
    // The items that are not empty (null, false, 0, NaN, ""), or with a field the field of each
    // such item that has it, joined.
    static QString join(const Value &items, const QString &separator, const Value &field = Value::null());
    // Each part trimmed, all joined (empty parts too), the whole trimmed.
    static QString trimJoin(const Value &parts, const QString &separator = QStringLiteral(" "));
};
