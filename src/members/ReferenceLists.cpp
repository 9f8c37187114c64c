#include "ReferenceLists.h"

#include "base/RecordTables.h"
#include "startup/Module1.h"

#include <algorithm>
#include <cstring>

namespace kalv
{
namespace
{

} // namespace

ReferenceLists::ReferenceLists(const Module1& m)
    : m_m(&m)
{
    reset(m);
}

void ReferenceLists::reset(const Module1& m)
{
    m_m = &m;
    const size_t records = static_cast<size_t>(std::clamp<int64_t>(m.recmax, 0, kRecordCapacity)) + 1;
    m_entries.clear();
    m_references.clear();
    m_expansions.clear();
    m_referenceSpans.clear();
    m_frames.clear();
    m_expansionOf.assign(records, -1);
    m_referencesOf.assign(records, -1);
    m_beingRead.assign(records, 0);
    m_cycle.assign(records, -1);
    m_cycleBeingRead.clear();
    m_order.assign(records, -1);
    m_low.assign(records, 0);
    m_onCycleStack.assign(records, 0);
    m_nextOrder = 0;
    m_walked = 0;
    m_copiesCut = 0;
}

ListEntries ReferenceLists::entries(int64_t listRecord)
{
    const Expansion& read = expand(listRecord);
    return ListEntries(std::span<const uint32_t>(m_entries.data() + read.offset, read.size));
}

std::span<const uint16_t> ReferenceLists::references(int64_t listRecord)
{
    const int64_t list = m_m->om.checked(listRecord);
    int32_t known = m_referencesOf[static_cast<size_t>(list)];
    if (known < 0) {
        const Expansion& read = expand(list);
        const size_t offset = m_references.size();
        for (size_t i = read.offset; i < read.offset + read.size; ++i) {
            if (m_entries[i] >> 16 == 0)
                m_references.push_back(static_cast<uint16_t>(m_entries[i]));
        }
        known = static_cast<int32_t>(m_referenceSpans.size());
        m_referenceSpans.emplace_back(offset, m_references.size() - offset);
        m_referencesOf[static_cast<size_t>(list)] = known;
    }
    const auto [offset, size] = m_referenceSpans[static_cast<size_t>(known)];
    return { m_references.data() + offset, size };
}

const ReferenceLists::Expansion& ReferenceLists::expand(int64_t listRecord)
{
    const int64_t list = m_m->om.checked(listRecord);
    if (m_expansionOf[static_cast<size_t>(list)] < 0) {
        makeRoom();
        walk(list);
    }
    return m_expansions[static_cast<size_t>(m_expansionOf[static_cast<size_t>(list)])];
}

// Forgets every reading once the next could take the held entries past their bound.
void ReferenceLists::makeRoom()
{
    const auto limit = static_cast<size_t>(kExpansionLimit);
    if (m_entries.size() + m_references.size() + 2 * limit > kHeldEntries) {
        m_entries.clear();
        m_references.clear();
        m_expansions.clear();
        m_referenceSpans.clear();
        std::fill(m_expansionOf.begin(), m_expansionOf.end(), -1);
        std::fill(m_referencesOf.begin(), m_referencesOf.end(), -1);
    }
    // One reading adds at most the expansion limit, and a copy within m_entries must not move it.
    if (m_entries.capacity() < m_entries.size() + limit)
        m_entries.reserve(std::max(2 * m_entries.capacity(), m_entries.size() + limit));
}

// The reading of readReferenceList: depth first through the links, a link to a list still being read
// is an entry but is not followed, no more than recmax links are followed, and the reading stops at
// the expansion limit. A list that a link brings in and that is read to its end on the way, with no
// list of its cycle being read above it and no link left by the bound, is noted as its own reading.
// The limit can fall on a list's last entry: after an entry that is no link, after a link that is not
// followed or whose list is empty, or at the end of a copy taken whole, that list is read to its end;
// after a link whose list is pushed or whose copy it cuts, it is not.
// The root's reading is noted whatever cut it: cut by the bound, it counts more than recmax links and
// is never copied; cut by the limit, it is exactly the limit long, so any copy of it is cut short too
// and takes only its beginning, which is what the list reads there.
void ReferenceLists::walk(int64_t root)
{
    const Module1& m = *m_m;
    findCycles(root);
    const size_t start = m_entries.size();
    const size_t end = start + static_cast<size_t>(kExpansionLimit);
    int64_t linkAttempts = 0;
    push(root, false, 0);
    while (!m_frames.empty()) {
        Frame& top = m_frames.back();
        if (top.next == top.count) {
            pop(linkAttempts);
            continue;
        }
        if (m_entries.size() == end)
            break;
        const int64_t target
            = referenceAt(m, std::string_view(top.text, static_cast<size_t>(2 * top.count + 1)), top.next);
        ++top.next;
        ++m_walked;
        const int64_t kind = m.om(target);
        const bool link = isListKind(kind);
        m_entries.push_back(ListEntries::pack(target, link ? kind : 0));
        if (!link || m_beingRead[static_cast<size_t>(target)])
            continue;
        if (++linkAttempts > m.recmax)
            continue;
        const Copy copy = copyEarlierReading(target, linkAttempts, end);
        // A copy the limit cut short leaves every list still open without its tail, even one whose last
        // entry this link was: the reading ends here, before the next turn could take such a list for done.
        if (copy == Copy::Cut)
            break;
        if (copy == Copy::Whole)
            continue;
        push(target, m_cycleBeingRead[static_cast<size_t>(cycleOf(target))] == 0, linkAttempts);
    }
    // Lists left open by the expansion limit are not read to their end: none is noted.
    while (!m_frames.empty()) {
        m_frames.back().reusable = false;
        pop(linkAttempts);
    }
    m_expansionOf[static_cast<size_t>(root)] = static_cast<int32_t>(m_expansions.size());
    m_expansions.push_back({ start, m_entries.size() - start, linkAttempts });
}

// Copies the reading of `list` noted before, when reading it here gives the same: no list of its
// cycle is being read, and the links it follows stay within the bound. The expansion limit may
// cut it short; the links of the whole reading are counted even then (the reading ends there).
ReferenceLists::Copy ReferenceLists::copyEarlierReading(int64_t list, int64_t& linkAttempts, size_t end)
{
    const int32_t known = m_expansionOf[static_cast<size_t>(list)];
    if (known < 0)
        return Copy::None;
    const Expansion& earlier = m_expansions[static_cast<size_t>(known)];
    if (linkAttempts + earlier.linkAttempts > m_m->recmax || m_cycleBeingRead[static_cast<size_t>(cycleOf(list))] != 0)
        return Copy::None;
    const size_t count = std::min(earlier.size, end - m_entries.size());
    const size_t at = m_entries.size();
    m_entries.resize(at + count);
    std::memcpy(m_entries.data() + at, m_entries.data() + earlier.offset, count * sizeof(uint32_t));
    linkAttempts += earlier.linkAttempts;
    if (count < earlier.size) {
        ++m_copiesCut;
        return Copy::Cut;
    }
    return Copy::Whole;
}

void ReferenceLists::push(int64_t list, bool reusable, int64_t linkAttempts)
{
    const std::string_view text = m_m->gegeven(list);
    m_frames.push_back(
        { list, text.data(), static_cast<int>(referenceCount(text)), 0, m_entries.size(), linkAttempts, reusable });
    m_beingRead[static_cast<size_t>(list)] = 1;
    ++m_cycleBeingRead[static_cast<size_t>(cycleOf(list))];
}

// A list read to its end is noted as its own reading, unless a list of its cycle was being read above it
// or the bound on links left one of its links unfollowed (once passed, the bound stays passed).
void ReferenceLists::pop(int64_t linkAttempts)
{
    const Frame done = m_frames.back();
    m_frames.pop_back();
    m_beingRead[static_cast<size_t>(done.list)] = 0;
    --m_cycleBeingRead[static_cast<size_t>(cycleOf(done.list))];
    if (done.reusable && linkAttempts <= m_m->recmax && m_expansionOf[static_cast<size_t>(done.list)] < 0) {
        m_expansionOf[static_cast<size_t>(done.list)] = static_cast<int32_t>(m_expansions.size());
        m_expansions.push_back({ done.start, m_entries.size() - done.start, linkAttempts - done.linkAttempts });
    }
}

// Numbers the cycles of links among the lists that `root` reaches (Tarjan's strongly connected
// components, without recursion), unless an earlier reading did so.
void ReferenceLists::findCycles(int64_t root)
{
    const Module1& m = *m_m;
    if (m_cycle[static_cast<size_t>(root)] >= 0)
        return;
    struct Visit {
        int64_t list;
        int64_t next;
    };
    std::vector<Visit> visits;
    std::vector<int64_t> open;
    const auto begin = [&](int64_t list) {
        m_order[static_cast<size_t>(list)] = m_low[static_cast<size_t>(list)] = m_nextOrder++;
        m_onCycleStack[static_cast<size_t>(list)] = 1;
        open.push_back(list);
        visits.push_back({ list, 0 });
    };
    begin(root);
    while (!visits.empty()) {
        Visit& visit = visits.back();
        const std::string_view text = m.gegeven(visit.list);
        if (visit.next < referenceCount(text)) {
            const int64_t target = referenceAt(m, text, visit.next++);
            if (!isListKind(m.om(target)))
                continue;
            if (m_order[static_cast<size_t>(target)] < 0)
                begin(target);
            else if (m_onCycleStack[static_cast<size_t>(target)])
                m_low[static_cast<size_t>(visit.list)]
                    = std::min(m_low[static_cast<size_t>(visit.list)], m_order[static_cast<size_t>(target)]);
            continue;
        }
        const int64_t list = visit.list;
        visits.pop_back();
        if (!visits.empty()) {
            int32_t& low = m_low[static_cast<size_t>(visits.back().list)];
            low = std::min(low, m_low[static_cast<size_t>(list)]);
        }
        if (m_low[static_cast<size_t>(list)] != m_order[static_cast<size_t>(list)])
            continue;
        const auto cycle = static_cast<int32_t>(m_cycleBeingRead.size());
        m_cycleBeingRead.push_back(0);
        int64_t member = 0;
        do {
            member = open.back();
            open.pop_back();
            m_onCycleStack[static_cast<size_t>(member)] = 0;
            m_cycle[static_cast<size_t>(member)] = cycle;
        } while (member != list);
    }
}

} // namespace kalv
