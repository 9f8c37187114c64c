#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalv
{

class MediaList;
struct Module1;

// The photograph ("P"), gravestone ("G") or document ("D") index read from the media list
// (KalvList.txt): one index row per run of lines of one member, sorted byte-wise. Each line is
// tested as read: its first character against the letter and, in the photograph index, its
// end against "pg", both by the program's one comparison rule. rec2 is the
// member of the last line counted. Lines naming no loaded member (outside 1..recmax) give no row,
// and members whose first detail begins " ..." are left out. Sets naam and DefaultNaam when the
// start-up member is listed.
std::vector<std::string> buildMediaIndexRows(Module1& m, const MediaList& mediaList, char letter, int64_t& rec2);

} // namespace kalv
