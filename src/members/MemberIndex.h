#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalv
{

struct Module1;

// An index row: a 27-byte text, ":", a second text (empty for record 0) and the member number
// right-aligned in the last six columns. Every list that leads to a member ends in that number.
std::string indexRow(std::string_view first, std::string_view second, int64_t member);

// The member number a list row leads to: the number in its last five characters, 0 for none.
int64_t trailingMember(std::string_view row);

// The text beside a member's name: the first of its first three detail records that is a date
// (kind 3 or 14), else its first detail record, whatever its kind.
std::string_view memberDateText(const Module1& m, int64_t head);

// Rows that stand for no member by the data's own conventions ("?", " ?", "  ", " ." at the start,
// "-" as the second character) are left out of the index.
bool keepIndexRow(std::string_view row);

// The member index of mode indsize ("T" total, anything else normal), limited to branch 1 while
// zavek1 is 1, sorted as collate() orders names. Sets naam and DefaultNaam for the start-up member and C3C to 0.
std::vector<std::string> buildIndexRows(Module1& m);

} // namespace kalv
