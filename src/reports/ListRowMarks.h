#pragma once

#include <cstdint>

namespace kalv
{

struct Module1;
class ListBox;

// Rows of the index list that come from a prepared list rather than the index. A marked heading
// or title leads nowhere, whatever number its last five bytes hold; a marked entry leads only to
// a member that is in the data.
void markRowLeadsNowhere(ListBox& list, int row);
void markRowLeadsToMemberOnly(ListBox& list, int row);

// Whether a click on `row` may show `member`; rows that carry no mark (the index rows) always may.
bool rowLeadsToMember(const Module1& m, const ListBox& list, int row, int64_t member);

} // namespace kalv
