#include "MonthLayout.h"

#include "base/ByteString.h"
#include "platform/LongDate.h"

#include <QDate>

#include <limits>

namespace kalv
{
namespace
{

constexpr int64_t kCell = 7;
constexpr int64_t kRow = 7 * kCell;

// The lead-in before the first day and the blanks behind a Gregorian month's days. It is made of
// blanks here rather than from the language file's blank label, so a short label cannot shift
// the days out of their cells.
const std::string& filler()
{
    static const std::string blanks(45, ' ');
    return blanks;
}

// " 1      2      3 ... 30     31": every day right-aligned in two characters and followed by five
// blanks, except the 31, which ends the text (212 characters).
const std::string& dayList()
{
    static const std::string list = [] {
        std::string text;
        for (int64_t day = 1; day <= 31; ++day) {
            text += fitRight(str(day), 2);
            if (day < 31)
                text += std::string(kCell - 2, ' ');
        }
        return text;
    }();
    return list;
}

// The month's part of the day list: 28 and 29 days keep the blanks behind their last day, 30
// and 31 end with it.
std::string daysOfMonth(int64_t days)
{
    switch (days) {
    case 28:
        return left(dayList(), 196);
    case 29:
        return left(dayList(), 203);
    case 30:
        return left(dayList(), 205);
    default:
        return dayList();
    }
}

bool shortMonth(int64_t month)
{
    return month == 4 || month == 6 || month == 9 || month == 11;
}

std::array<std::string, 6> weekRows(std::string_view monthText)
{
    return { mid(monthText, 1, kRow), mid(monthText, kRow + 1, kRow), mid(monthText, 2 * kRow + 1, kRow),
        mid(monthText, 3 * kRow + 1, kRow), mid(monthText, 4 * kRow + 1), mid(monthText, 5 * kRow + 1, kRow) };
}

// One digit of a table, -1 when the table does not have it.
int64_t digitAt(std::string_view table, int64_t position)
{
    const std::string digit = mid(table, position, 1);
    return digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9' ? digit[0] - '0' : -1;
}

MonthLayout october1582()
{
    MonthLayout layout;
    layout.weeks = { "        1      2      3      4  <- Julian", "                     Gregorian ->  15     16",
        "17     18     19     20     21     22     23", "24     25     26     27     28     29     30", "31", "" };
    layout.caption = "OCT 1582";
    return layout;
}

} // namespace

std::string monthKey(int64_t year, int64_t month)
{
    return str(year) + right("0" + str(month), 2);
}

bool isJulianKey(std::string_view key)
{
    // Keys hold digits only, so a shorter key is the smaller number.
    return key.size() < 6 || (key.size() == 6 && key < std::string_view("158211"));
}

std::optional<int> gregorianWeekday(int64_t year, int64_t month, int64_t day)
{
    if (year < 1 || year > std::numeric_limits<int>::max() || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    if (!date.isValid())
        return std::nullopt;
    // The date library counts Monday 1 to Sunday 7; the calendar's grid starts on Sunday.
    return date.dayOfWeek() % 7 + 1;
}

std::optional<MonthLayout> julianMonth(int64_t year, int64_t month, std::string_view key, const CalendarTables& tables)
{
    if (key == "158210")
        return october1582();
    if (year < 1 || month < 1 || month > 12)
        return std::nullopt;

    const int64_t cycleYear = year <= 28 ? year : (year % 28 == 0 ? 28 : year % 28);
    const int64_t newYearWeekday = digitAt(tables.julia, cycleYear);
    const int64_t monthShift = digitAt(tables.dagmaand, month);
    if (newYearWeekday < 1 || newYearWeekday > 7 || monthShift < 0 || monthShift > 7
        || mid(tables.maanden, 3 * month - 2, 3).size() != 3)
        return std::nullopt;

    int64_t weekday = newYearWeekday + monthShift;
    if (weekday > 7)
        weekday -= 7;
    if (year % 4 == 0 && month >= 3) {
        weekday += 1;
        if (weekday > 7)
            weekday -= 7;
    }

    const int64_t days = shortMonth(month) ? 30 : month == 2 ? (year % 4 == 0 ? 29 : 28) : 31;
    MonthLayout layout;
    layout.weeks = weekRows(left(filler(), kCell * (weekday - 1)) + daysOfMonth(days));
    layout.caption = mid(tables.maanden, 3 * month - 2, 3) + " " + str(year);
    return layout;
}

std::optional<GregorianLayout> gregorianMonth(
    int64_t year, int64_t month, std::string_view key, std::string_view captionOverride)
{
    if (year < 1 || month < 1 || month > 12)
        return std::nullopt;
    // The drawing runs 400 years later for these keys; that changes no weekday and no month length.
    const int64_t shifted
        = key < std::string_view("160001") && year <= std::numeric_limits<int64_t>::max() - 400 ? year + 400 : year;

    int64_t days = shortMonth(month) ? 30 : 31;
    if (month == 2) {
        // February has 28 days when 1 March follows 28 February directly.
        const auto march = gregorianWeekday(shifted, 3, 1);
        const auto lastOfFebruary = gregorianWeekday(shifted, 2, 28);
        if (!march || !lastOfFebruary)
            return std::nullopt;
        const int m = *march < *lastOfFebruary ? *march + 7 : *march;
        days = m - *lastOfFebruary == 1 ? 28 : 29;
    }
    const auto first = gregorianWeekday(year, month, 1);
    if (!first || !gregorianWeekday(shifted, month, 1))
        return std::nullopt;

    GregorianLayout drawn;
    drawn.shiftedYear = shifted;
    drawn.layout.weeks = weekRows(left(filler(), kCell * (*first - 1)) + daysOfMonth(days) + filler() + filler());
    drawn.layout.caption = !captionOverride.empty()
        ? std::string(captionOverride)
        : LongDate::current().text(static_cast<int>(year), static_cast<int>(month), 1);
    return drawn;
}

} // namespace kalv
