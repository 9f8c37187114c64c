#pragma once

#include <functional>

namespace kalv
{

struct Module1;

// Follows the father line (prints 1) or mother line (prints 2) from mbrrec: `showMember` shows member
// recnr and leaves the next parent in printerrec. The walk ends at a member without that parent, at a
// member already shown (a line that loops) and after recmax generations; prints is 0 afterwards.
void walkLineage(Module1& m, const std::function<void()>& showMember);

} // namespace kalv
