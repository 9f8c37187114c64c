/*
 * Walks one parent line member by member, handing off through recnr and printerrec: the callback
 * shows recnr and leaves the next parent in printerrec, which the loop moves into recnr and
 * clears.
 */
#include "Lineage.h"

#include "base/RecordTables.h"
#include "startup/Module1.h"

#include <unordered_set>

namespace kalv
{

void walkLineage(Module1& m, const std::function<int64_t()>& showMember)
{
    std::unordered_set<int64_t> shown;
    m.recnr = m.mbrrec;
    for (int64_t generation = 0; generation <= m.recmax; ++generation) {
        // A detail record (vorig above 0) is replaced by its head first.
        if (m.vorig(m.recnr) > 0)
            m.recnr = m.vorig(m.recnr);
        if (!shown.insert(m.recnr).second)
            break;
        m.printerrec = 0;
        const int64_t rows = showMember();
        m.recnr = m.printerrec;
        m.printerrec = 0;
        if (m.recnr == 0 || rows >= kExpansionLimit)
            break;
    }
    m.printerrec = 0;
    m.prints = 0;
}

} // namespace kalv
