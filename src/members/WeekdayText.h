#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalv
{

// The weekday text of the date a dated record's text begins with ("dd MMM yyyy..."): the long date
// in brackets for years from 1601, a fixed text for the year 344, nothing for other years and for
// dates that do not exist (month not in `maanden`, day 0, a day past the month's end).
// `maanden` holds the twelve three-letter month abbreviations; `taal` 1 is Dutch.
std::optional<std::string> weekdayText(std::string_view recordText, std::string_view maanden, int64_t taal);

// Days in a month of the Gregorian calendar; 0 for a month outside 1..12.
int daysInMonth(int64_t year, int64_t month);

} // namespace kalv
