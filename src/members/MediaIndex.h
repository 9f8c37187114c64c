#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalv
{

struct Module1;

// The photograph ("P"), gravestone ("G") or document ("D") index read from the media list
// (KalvList.txt): one index row per run of lines of one member, sorted byte-wise. rec2 is the
// member of the last line counted. Lines naming no loaded member (outside 1..recmax) give no row,
// and members whose first detail begins " ..." are left out. Sets naam and DefaultNaam when the
// start-up member is listed.
std::vector<std::string> buildMediaIndexRows(Module1& m, std::string_view mediaList, char letter, int64_t& rec2);

} // namespace kalv
