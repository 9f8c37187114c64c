#pragma once

#include "base/RecordTables.h"
#include "members/MemberModel.h"
#include "startup/Module1.h"

#include <deque>
#include <vector>

namespace kalv::test
{

// A list read with its links the plain way, one list at a time and nothing kept between readings: for
// each link, the lists it came through are walked back to tell whether it leads to one still being read.
// Slow on long lines of links, and the measure the shared reader is held to.
inline std::vector<ReferenceEntry> readReferenceListPlainly(const Module1& m, int64_t listRecord)
{
    struct ListRead {
        int64_t list;
        size_t from;
    };
    constexpr size_t kNone = static_cast<size_t>(-1);
    struct Pending {
        int64_t target;
        size_t from;
    };
    std::vector<ListRead> lists { { listRecord, kNone } };
    std::deque<Pending> pending;
    for (const int64_t target : referenceTargets(m, listRecord))
        pending.push_back({ target, 0 });

    std::vector<ReferenceEntry> entries;
    int64_t linksFollowed = 0;
    for (int64_t position = 1; !pending.empty() && position <= kExpansionLimit; ++position) {
        const Pending entry = pending.front();
        pending.pop_front();
        const bool link = isListKind(m.om(entry.target));
        entries.push_back({ position, entry.target, link });
        if (!link)
            continue;
        bool beingRead = false;
        for (size_t at = entry.from; at != kNone && !beingRead; at = lists[at].from)
            beingRead = lists[at].list == entry.target;
        if (beingRead || ++linksFollowed > m.recmax)
            continue;
        lists.push_back({ entry.target, entry.from });
        const std::vector<int64_t> linked = referenceTargets(m, entry.target);
        for (auto it = linked.rbegin(); it != linked.rend(); ++it)
            pending.push_front({ *it, lists.size() - 1 });
    }
    return entries;
}

} // namespace kalv::test
