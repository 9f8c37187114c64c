#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalv
{

// The birthday list as rows of the index list. Lines of the birthday file are read by their
// first four bytes: "0000" a title, "MM00" a month heading, anything else an entry whose last five
// bytes may hold a member number. Positions in comments are 1-based.
struct BirthdayRow {
    std::string text;
    // Only entry rows lead to a member; a title or heading that ends in a year never does.
    bool entry = false;
    bool operator==(const BirthdayRow&) const = default;
};

struct BirthdayList {
    std::vector<BirthdayRow> rows;
    // The row to show at the top: the last heading of the current month, else 0.
    int top = 0;
};

// An entry row: the month bytes become two blanks; when the number field holds more than 10 and
// the line is 5 to 58 bytes long, blanks go in before the field so that it ends in column 59.
std::string birthdayEntryRow(std::string_view line);

// All rows: a spacer, the file's lines in file order, then the January block again (headings two
// blanks in) up to the line that begins "0200" or the end of the file. `month` is "01".."12".
BirthdayList buildBirthdayList(const std::vector<std::string>& lines, std::string_view month);

} // namespace kalv
