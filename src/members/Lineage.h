#pragma once

#include <cstdint>
#include <functional>

namespace kalv
{

struct Module1;

// Follows the father line (prints 1) or mother line (prints 2) from mbrrec: `showMember` shows member
// recnr, leaves the next parent in printerrec and returns the rows the lineage holds now. The walk
// ends at a member without that parent, at a member already shown (a line that loops), after recmax
// generations and once the lineage holds kExpansionLimit rows; prints is 0 afterwards.
void walkLineage(Module1& m, const std::function<int64_t()>& showMember);

} // namespace kalv
