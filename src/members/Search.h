#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kalv
{

struct Module1;

// The text of list row r (0-based).
using RowText = std::function<std::string(int row)>;

// "M" followed by a number above 0 (leading blanks allowed) asks for a member number.
bool isMemberNumberSearch(std::string_view search);

// The member-number field a row ends in: the text after the "M", right-aligned in six columns.
std::string memberNumberField(std::string_view search);

// Scans the rows after Zrec for the first one whose last six characters equal Zzoek. Zrec ends on
// the hit or on the last row examined; the hit row is returned, -1 for none.
int findMemberNumberRow(Module1& m, int rowCount, const RowText& rowText);

struct FindOutcome {
    int hit = -1;       // the row selected by this step, -1 for none
    bool ended = false; // the partial pass passed the last row: the search is over
};

// One step of the name search: the whole-word pass (Zzoek ends in a blank) from row Zrec + 1 on,
// then, once the last row is passed, the partial pass from the first row. A hit ends the step.
// When the search ends, Zzoek is emptied and ZL set to 0. The number of passes is bounded by
// the blanks at the end of Zzoek, and each pass visits each row at most once.
FindOutcome findStep(Module1& m, int rowCount, const RowText& rowText);

// A row of the new-members list: the member number in its last five characters and a media
// letter at its very end ("A" is item 1), 0 when the last character is no letter.
struct NewMemberRow {
    int64_t member = 0;
    int64_t mediaItem = 0;
};
NewMemberRow readNewMemberRow(std::string_view row);

} // namespace kalv
