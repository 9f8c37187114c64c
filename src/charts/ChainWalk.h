#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kalv
{

struct Module1;

// Where a forward walk along a member's chain stopped.
struct WalkEnd {
    int64_t record = 0; // the record reached: 0 when the start record has no successor
    bool found = false; // the record reached is of the kind asked for
    bool last = false; // nothing follows the record reached: its successor is 0, or one the walk has passed
};

// The charts' forward walk: from a record, step to its successor again and again until a record of
// the kind asked for or the end of the chain. The start record is never tested, so the walk takes at
// least one step. Record numbers outside 1..recmax read as record 0, which ends a chain; a chain
// that comes round to a record it has passed (damaged data) ends before it, so no walk takes more
// than recmax steps. One walker serves many walks without allocating.
class ChainWalker
{
public:
    explicit ChainWalker(const Module1& m);
    // Walks the tables of another program state from now on.
    void useTables(const Module1& m) { m_tables = &m; }

    WalkEnd toKind(int64_t start, int64_t kind);
    // The same walk, telling `visit` each record it reaches (the start record not included).
    template <typename Visit> WalkEnd toKind(int64_t start, int64_t kind, Visit&& visit);

    // A trail of records visited by hand (a run of list records): beginTrail() starts an empty
    // one, and enter() tells whether a record is new on it.
    void beginTrail();
    bool enter(int64_t record);

private:
    bool passed(int64_t record) const { return m_seen[static_cast<size_t>(record)] == m_stamp; }

    const Module1* m_tables;
    std::vector<uint32_t> m_seen;
    uint32_t m_stamp = 0;
};

} // namespace kalv

#include "startup/Module1.h"

namespace kalv
{

template <typename Visit> WalkEnd ChainWalker::toKind(int64_t start, int64_t kind, Visit&& visit)
{
    beginTrail();
    const Module1& m = *m_tables;
    int64_t record = m.om.checked(start);
    enter(record);
    const int64_t from = record;
    for (;;) {
        const int64_t next = m.om.checked(m.volgend(record));
        if (next != 0 && passed(next))
            // The chain comes round: it ends here. A start that leads back to itself has no successor.
            return record == from ? WalkEnd { 0, m.om(0) == kind, true } : WalkEnd { record, false, true };
        record = next;
        enter(record);
        visit(record);
        const int64_t after = m.om.checked(m.volgend(record));
        const bool last = after == 0 || passed(after);
        if (m.om(record) == kind || after == 0)
            return { record, m.om(record) == kind, last };
    }
}

} // namespace kalv
