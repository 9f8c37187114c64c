#include "calendar/MonthLayout.h"
#include "members/FixedLongDate.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace kalv;

namespace
{

// The tables as the start-up sets them.
const CalendarTables kTables { "033614625735", "7123567134561234671245672345", "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC" };
const char* const kMonthNames[]
    = { "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC" };

// --- An independent reckoning: Julian day numbers by the usual integer formulas ---

int64_t julianDayNumber(int64_t year, int64_t month, int64_t day, bool gregorian)
{
    const int64_t a = (14 - month) / 12;
    const int64_t y = year + 4800 - a;
    const int64_t m = month + 12 * a - 3;
    const int64_t common = day + (153 * m + 2) / 5 + 365 * y + y / 4;
    return gregorian ? common - y / 100 + y / 400 - 32045 : common - 32083;
}

// 0 Sunday .. 6 Saturday.
int64_t weekday0(int64_t jdn)
{
    return (jdn + 1) % 7;
}

int64_t monthLength(int64_t year, int64_t month, bool gregorian)
{
    return julianDayNumber(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1, gregorian)
        - julianDayNumber(year, month, 1, gregorian);
}

// The grid a month should fill: 42 cells of seven characters, the day number right-aligned in
// the first two characters of its cell, Sunday first.
std::string grid(int64_t leadCells, int64_t days)
{
    std::string text;
    for (int64_t cell = 0; cell < 42; ++cell) {
        const int64_t day = cell - leadCells + 1;
        std::string number = day >= 1 && day <= days ? std::to_string(day) : "";
        text += std::string(2 - number.size(), ' ') + number + "     ";
    }
    return text;
}

std::string trimRight(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Rows 1 to 4 are exactly the grid's; row 5 holds the rest of the month (what the field shows
// first is grid row 5), row 6 the grid's last row; nothing but blanks follows the days.
::testing::AssertionResult fillsGrid(const MonthLayout& layout, int64_t leadCells, int64_t days)
{
    const std::string expected = grid(leadCells, days);
    for (int row = 0; row < 4; ++row) {
        if (layout.weeks[row] != expected.substr(row * 49, 49))
            return ::testing::AssertionFailure() << "row " << row + 1 << " is \"" << layout.weeks[row] << "\"";
    }
    if (trimRight(layout.weeks[4]) != trimRight(expected.substr(196)))
        return ::testing::AssertionFailure() << "row 5 is \"" << layout.weeks[4] << "\"";
    if (trimRight(layout.weeks[5]) != trimRight(expected.substr(245)) || layout.weeks[5].size() > 49)
        return ::testing::AssertionFailure() << "row 6 is \"" << layout.weeks[5] << "\"";
    if (layout.weeks[4].substr(std::min<size_t>(49, layout.weeks[4].size()), 49) != layout.weeks[5])
        return ::testing::AssertionFailure() << "row 6 is not the continuation of row 5";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(MonthLayoutTest, EveryJulianMonthOfYears1To9999MatchesTheDayCount)
{
    for (int64_t year = 1; year <= 9999; ++year) {
        for (int64_t month = 1; month <= 12; ++month) {
            const auto layout = julianMonth(year, month, monthKey(year, month), kTables);
            if (year == 1582 && month == 10)
                continue; // the changeover month has its own layout, tested below
            ASSERT_TRUE(layout) << year << "-" << month;
            const int64_t lead = weekday0(julianDayNumber(year, month, 1, false));
            ASSERT_TRUE(fillsGrid(*layout, lead, monthLength(year, month, false))) << year << "-" << month;
            ASSERT_EQ(layout->caption, std::string(kMonthNames[month - 1]) + " " + std::to_string(year));
        }
    }
}

TEST(MonthLayoutTest, EveryGregorianMonthOfYears1To9999MatchesTheDayCount)
{
    test::FixedLongDate longDate;
    for (int64_t year = 1; year <= 9999; ++year) {
        for (int64_t month = 1; month <= 12; ++month) {
            // Both with the month's own key and with none (the menu's drawing): the 400-year
            // shift must not show.
            for (const std::string& key : { monthKey(year, month), std::string() }) {
                const auto drawn = gregorianMonth(year, month, key, "");
                ASSERT_TRUE(drawn) << year << "-" << month;
                const int64_t lead = weekday0(julianDayNumber(year, month, 1, true));
                ASSERT_TRUE(fillsGrid(drawn->layout, lead, monthLength(year, month, true))) << year << "-" << month;
                ASSERT_EQ(drawn->layout.caption, "date " + std::to_string(year) + "-" + std::to_string(month) + "-1");
            }
        }
    }
}

TEST(MonthLayoutTest, October1582ShowsTheChangeoverOnTheRightWeekdays)
{
    const auto layout = julianMonth(1582, 10, "158210", kTables);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->caption, "OCT 1582");
    EXPECT_EQ(layout->weeks[0], "        1      2      3      4  <- Julian");
    EXPECT_EQ(layout->weeks[1], "                     Gregorian ->  15     16");
    EXPECT_EQ(layout->weeks[2], "17     18     19     20     21     22     23");
    EXPECT_EQ(layout->weeks[3], "24     25     26     27     28     29     30");
    EXPECT_EQ(layout->weeks[4], "31");
    EXPECT_EQ(layout->weeks[5], "");

    // 4 October (Julian) was followed by 15 October (Gregorian); each number stands in the cell of
    // its weekday, in the row the days run through.
    EXPECT_EQ(julianDayNumber(1582, 10, 4, false) + 1, julianDayNumber(1582, 10, 15, true));
    std::string text;
    for (const std::string& week : layout->weeks)
        text += week + std::string(49 - week.size(), ' ');
    const int64_t firstGregorianCell = 7 + weekday0(julianDayNumber(1582, 10, 15, true));
    for (int64_t day : { 1, 2, 3, 4, 15, 16, 17, 23, 24, 30, 31 }) {
        const int64_t cell = day <= 4 ? weekday0(julianDayNumber(1582, 10, day, false)) : firstGregorianCell + day - 15;
        const std::string number = (day < 10 ? " " : "") + std::to_string(day);
        EXPECT_EQ(text.substr(static_cast<size_t>(cell * 7), 2), number) << day;
    }
}

TEST(MonthLayoutTest, JulianUpToOctober1582AndGregorianAfter)
{
    for (int64_t year = 1; year <= 9999; ++year) {
        for (int64_t month = 1; month <= 12; ++month) {
            const bool julian = year < 1582 || (year == 1582 && month <= 10);
            ASSERT_EQ(isJulianKey(monthKey(year, month)), julian) << year << "-" << month;
        }
    }
    EXPECT_EQ(monthKey(1582, 10), "158210");
    EXPECT_EQ(monthKey(2024, 5), "202405");
    EXPECT_EQ(monthKey(1, 1), "101");
    // A year of any length is compared by its digits, never as a number that could overflow.
    EXPECT_FALSE(isJulianKey(monthKey(std::numeric_limits<int64_t>::max(), 1)));
}

TEST(MonthLayoutTest, KnownMonths)
{
    test::FixedLongDate longDate;
    // The weekday of the first, as the almanacs have it: 0 Sunday .. 6 Saturday.
    struct Case {
        int64_t year, month;
        bool julian;
        int firstWeekday;
        const char* caption;
    };
    const Case cases[] = {
        { 1, 1, true, 6, "JAN 1" },
        { 4, 6, true, 0, "JUN 4" },
        { 1200, 3, true, 3, "MAR 1200" },
        { 1500, 2, true, 6, "FEB 1500" },
        { 1582, 9, true, 6, "SEP 1582" },
        { 1582, 11, false, 1, "date 1582-11-1" },
        { 2015, 2, false, 0, "date 2015-2-1" },
        { 2023, 7, false, 6, "date 2023-7-1" },
    };
    for (const Case& c : cases) {
        const auto layout = c.julian
            ? julianMonth(c.year, c.month, monthKey(c.year, c.month), kTables)
            : std::optional(gregorianMonth(c.year, c.month, monthKey(c.year, c.month), "")->layout);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->caption, c.caption);
        const std::string firstRow = std::string(7 * c.firstWeekday + 1, ' ') + "1";
        EXPECT_EQ(layout->weeks[0].substr(0, firstRow.size()), firstRow) << c.caption;
    }

    // February 2015 and 2026 fill four rows exactly; July 2023 needs the sixth.
    for (int64_t year : { 2015, 2026 }) {
        const auto february = gregorianMonth(year, 2, monthKey(year, 2), "");
        ASSERT_TRUE(february);
        EXPECT_EQ(february->layout.weeks[3], "22     23     24     25     26     27     28     ");
        EXPECT_EQ(trimRight(february->layout.weeks[4]), "");
        EXPECT_EQ(trimRight(february->layout.weeks[5]), "");
    }
    const auto july = gregorianMonth(2023, 7, "202307", "");
    EXPECT_EQ(july->layout.weeks[5].substr(0, 9), "30     31");
    // The Gregorian fifth row runs on past its 49 characters; the field shows its beginning.
    EXPECT_GT(july->layout.weeks[4].size(), 49u);

    // Julian leap years include the centuries; Gregorian ones only every fourth.
    const auto lastRow = [](const MonthLayout& layout) { return trimRight(layout.weeks[4] + layout.weeks[5]); };
    EXPECT_NE(lastRow(*julianMonth(1500, 2, "150002", kTables)).find("29"), std::string::npos);
    for (int64_t year : { 1700, 1800, 1900 })
        EXPECT_EQ(lastRow(gregorianMonth(year, 2, monthKey(year, 2), "")->layout).find("29"), std::string::npos)
            << year;
    for (int64_t year : { 1600, 2000 })
        EXPECT_NE(lastRow(gregorianMonth(year, 2, monthKey(year, 2), "")->layout).find("29"), std::string::npos)
            << year;
}

TEST(MonthLayoutTest, GregorianShiftAndCaption)
{
    test::FixedLongDate longDate;
    struct Case {
        const char* key;
        int64_t year;
        int64_t shifted;
    };
    const Case cases[] = {
        { "159912", 1599, 1999 }, // sorts before "160001"
        { "160001", 1600, 1600 },
        { "", 2026, 2426 }, // the menu's drawing before any SHOW
        { "1000001", 10000, 10400 }, // five digits that sort low
        { "202605", 2026, 2026 },
    };
    for (const Case& c : cases) {
        const auto drawn = gregorianMonth(c.year, 5, c.key, "");
        ASSERT_TRUE(drawn) << c.key;
        EXPECT_EQ(drawn->shiftedYear, c.shifted) << c.key;
        // The caption names the month asked for, never the shifted one.
        EXPECT_EQ(drawn->layout.caption, "date " + std::to_string(c.year) + "-5-1");
    }
    EXPECT_EQ(gregorianMonth(2026, 12, "", "Saturday, 12 December 2026")->layout.caption, "Saturday, 12 December 2026");
}

TEST(MonthLayoutTest, WhatCannotBeDrawnIsRefused)
{
    test::FixedLongDate longDate;
    // Beyond the date library's reach there is no weekday: nothing is drawn rather than a grid
    // with a lead-in of minus one cell.
    EXPECT_FALSE(gregorianMonth(int64_t { std::numeric_limits<int>::max() } + 1, 1, "", ""));
    EXPECT_FALSE(gregorianMonth(std::numeric_limits<int64_t>::max(), 2, "9", ""));
    EXPECT_TRUE(gregorianMonth(std::numeric_limits<int>::max(), 12, "2147483647", ""));
    EXPECT_FALSE(gregorianMonth(0, 5, "5", ""));
    EXPECT_FALSE(gregorianMonth(2000, 13, "200013", ""));
    EXPECT_FALSE(julianMonth(0, 1, "001", kTables));
    EXPECT_FALSE(julianMonth(100, 0, "10000", kTables));
    // Tables that were never filled give no weekday either.
    EXPECT_FALSE(julianMonth(100, 1, "10001", CalendarTables {}));
    EXPECT_FALSE(julianMonth(100, 5, "10005", { "0336", kTables.julia, kTables.maanden }));
}
