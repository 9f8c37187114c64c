#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalv
{

// What the calendar shows of one month: the caption of its date button and six week rows under a
// header that runs from Sunday to Saturday. A row is seven cells of seven characters, each day
// number right-aligned in the first two characters of its cell. The fifth row is not cut: it holds
// the whole month text from its character 197 on (the field shows its beginning).
struct MonthLayout {
    std::array<std::string, 6> weeks;
    std::string caption;
};

// A Gregorian drawing, and the year it was computed in: the year itself, or 400 later for keys
// that sort before "160001" (the same weekdays and month lengths).
struct GregorianLayout {
    MonthLayout layout;
    int64_t shiftedYear = 0;
};

// The three tables the start-up sets: a weekday shift per month (12 digits), the weekday of
// 1 January per year of the Julian 28-year cycle (28 digits, 1 Sunday to 7 Saturday) and the
// three-letter month names (36 letters).
struct CalendarTables {
    std::string_view dagmaand;
    std::string_view julia;
    std::string_view maanden;
};

// The month key: the year in plain decimal followed by the month in two digits ("158210").
std::string monthKey(int64_t year, int64_t month);

// True for the keys of the months up to October 1582 (numeric value below 158211), which the
// Julian layout draws; a key of any length is compared without turning it into a number.
bool isJulianKey(std::string_view key);

// Weekday of a Gregorian date, 1 Sunday to 7 Saturday; nullopt for a date the date library
// cannot reach (year below 1, above what it takes, or no such day).
std::optional<int> gregorianWeekday(int64_t year, int64_t month, int64_t day);

// Month `month` of year `year` in the Julian calendar, from the tables; the key "158210" gives the
// fixed layout of October 1582, where the Gregorian calendar took over. nullopt for a year below 1,
// a month outside 1..12 or tables that lack the digits the month needs.
std::optional<MonthLayout> julianMonth(int64_t year, int64_t month, std::string_view key, const CalendarTables& tables);

// Month `month` of year `year` in the Gregorian calendar. The caption is `captionOverride` when
// that is not empty, else the long date text of the first day of the month. nullopt (nothing to
// draw) for a month outside 1..12 and for years the date library gives no weekday for.
std::optional<GregorianLayout> gregorianMonth(
    int64_t year, int64_t month, std::string_view key, std::string_view captionOverride);

} // namespace kalv
