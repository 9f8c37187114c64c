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
    bool last = false; // nothing follows the record reached: its successor is 0
};

// The charts' forward walk: from a record, step to its successor again and again until a record of
// the kind asked for or the end of the chain. The start record is not tested where the walk starts,
// so the walk takes at least one step; a chain that leads back to it (damaged data) tests it there.
// Record numbers outside 1..recmax read as record 0, which ends a chain. A chain that comes round to
// a record the walk has already tested ends before it, so each record is tested at most once and no
// walk takes more than recmax steps. One walker serves many walks without allocating.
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

    // Records the walks have stepped to since the walker was made: the measure of its work.
    int64_t steps() const { return m_steps; }

private:
    bool passed(int64_t record) const { return m_seen[static_cast<size_t>(record)] == m_stamp; }

    const Module1* m_tables;
    std::vector<uint32_t> m_seen;
    uint32_t m_stamp = 0;
    int64_t m_steps = 0;
};

} // namespace kalv

#include "startup/Module1.h"

namespace kalv
{

template <typename Visit> WalkEnd ChainWalker::toKind(int64_t start, int64_t kind, Visit&& visit)
{
    beginTrail();
    const Module1& m = *m_tables;
    // The start record is not marked: it is tested like any other when the chain comes back to it.
    int64_t record = m.om.checked(start);
    for (;;) {
        const int64_t next = m.om.checked(m.volgend(record));
        if (next != 0 && passed(next))
            return { record, false, false }; // the chain comes round to a record already tested
        record = next;
        ++m_steps;
        enter(record);
        visit(record);
        const int64_t after = m.om.checked(m.volgend(record));
        if (m.om(record) == kind || after == 0)
            return { record, m.om(record) == kind, after == 0 };
    }
}

} // namespace kalv
