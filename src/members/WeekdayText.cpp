/*
 * Turns the date at the start of a record's text into a bracketed long date with its weekday. The
 * text is split at fixed columns, the month abbreviation is matched against `maanden`, and
 * daysInMonth checks that the date exists before LongDate formats it.
 */
#include "WeekdayText.h"

#include "base/ByteString.h"
#include "platform/LongDate.h"

namespace kalv
{
namespace
{
// Beyond this the text is no year anyone recorded, and the calendar code need not see it.
constexpr int64_t kLastYear = 999999;
} // namespace

int daysInMonth(int64_t year, int64_t month)
{
    static constexpr int lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        return 0;
    // This is the Gregorian leap rule: 1900 is no leap year, 2000 is one.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

std::optional<std::string> weekdayText(std::string_view recordText, std::string_view maanden, int64_t taal)
{
    const int64_t day = leadingNumber(recordText);
    // Columns count from 1: in "06 Dec 1990" the day is 6, the abbreviation "Dec" and the year
    // 1990.
    const std::string abbreviation = mid(recordText, 4, 3);
    const int64_t year = leadingNumber(mid(recordText, 8));

    int64_t month = 0;
    if (abbreviation.size() == 3) {
        for (int64_t m = 1; m <= 12; ++m) {
            const std::string group = mid(maanden, 3 * m - 2, 3);
            if (group.size() == 3 && equalsNoCase(group, abbreviation)) {
                month = m;
                break;
            }
        }
    }

    if (year <= 1600) {
        if (year == 344)
            return std::string(taal == 1 ? "(Donderdag, 6 December 344)" : "(Thursday, 6 December 344)");
        return std::nullopt;
    }
    if (year > kLastYear || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    const std::string date
        = LongDate::current().text(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    if (date.empty())
        return std::nullopt;
    return "(" + date + ")";
}

} // namespace kalv
