#pragma once

#include "MemberModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace kalv
{

struct Module1;

// The entries of one list read with its links: entry i (from 0) is at position i + 1. A view into the
// reader that made it, valid until that reader is asked for the next list.
class ListEntries
{
public:
    // An entry as held: the target in the low 16 bits, above them the kind of a linked list (0 for an
    // entry that is no link).
    static uint32_t pack(int64_t target, int64_t linkKind)
    {
        return static_cast<uint32_t>(target) | static_cast<uint32_t>(linkKind) << 16;
    }

    ListEntries() = default;
    explicit ListEntries(std::span<const uint32_t> packed)
        : m_packed(packed)
    {
    }

    size_t size() const { return m_packed.size(); }
    bool empty() const { return m_packed.empty(); }
    int64_t target(size_t i) const { return m_packed[i] & 0xFFFF; }
    // The kind of the list that entry i links to; 0 when it is no link.
    int64_t linkKind(size_t i) const { return m_packed[i] >> 16; }
    ReferenceEntry operator[](size_t i) const { return { static_cast<int64_t>(i) + 1, target(i), linkKind(i) != 0 }; }
    // Every entry, as readReferenceList gives them.
    std::vector<ReferenceEntry> all() const
    {
        std::vector<ReferenceEntry> entries;
        entries.reserve(size());
        for (size_t i = 0; i < size(); ++i)
            entries.push_back((*this)[i]);
        return entries;
    }

private:
    std::span<const uint32_t> m_packed;
};

// Reads parents, partners and children lists with their links for one action (a detail block, a chart, a
// lineage, a print job), exactly as readReferenceList reads each, but each list once: a list asked for again
// is answered from what was read before, and a list that a link brings in is copied from an earlier
// reading of it wherever that reading is what this one would give. Damaged lists that link the same long
// list from thousands of places so cost what the family's own lists hold, not their product.
//
// The reading of a list depends on where it is read only through the lists still being read above it: a
// link to one of those is not followed. Such a list reaches, through links, the list that links to it,
// so both lie on one cycle of links; a list none of whose cycle is being read reads as it does on its own.
//
// The tables must not change while a reader is in use; reset() starts afresh on them.
class ReferenceLists
{
public:
    // The entries the readings of one action may hold (4 MiB) before they are forgotten: only damaged lists
    // that link hundreds of long lists come near it, and forgetting then costs one more reading of a list.
    static constexpr size_t kHeldEntries = size_t { 1 } << 20;

    explicit ReferenceLists(const Module1& m);
    ReferenceLists(const ReferenceLists&) = delete;
    ReferenceLists& operator=(const ReferenceLists&) = delete;

    // Forgets everything read, and reads the tables of `m` from now on.
    void reset(const Module1& m);

    // The entries of the list in record `listRecord` (a number outside 1..recmax reads as record 0, the
    // empty record), as readReferenceList gives them. Valid until the reader is asked again.
    ListEntries entries(int64_t listRecord);
    // The targets among those entries that are no list links, in order. Valid until the reader is asked
    // again.
    std::span<const uint16_t> references(int64_t listRecord);

    // Entries this reader has taken from the list records themselves, not copied from a reading before:
    // the measure of its work.
    int64_t entriesWalked() const { return m_walked; }
    // Copies of earlier readings that the expansion limit cut short, over every reading.
    int64_t copiesCut() const { return m_copiesCut; }

private:
    struct Expansion {
        size_t offset = 0;
        size_t size = 0;
        // Links this reading followed or would have followed but for the bound on links: above recmax
        // when the bound left one unfollowed.
        int64_t linkAttempts = 0;
    };
    struct Frame {
        int64_t list = 0;
        const char* text = nullptr;
        int count = 0;
        int next = 0;
        size_t start = 0; // where its entries begin in m_entries
        int64_t linkAttempts = 0; // reading's link attempts when it began
        bool reusable = false; // no list of its cycle was being read above it
    };

    enum class Copy { None, Whole, Cut };

    const Expansion& expand(int64_t listRecord);
    void walk(int64_t root);
    Copy copyEarlierReading(int64_t list, int64_t& linkAttempts, size_t end);
    void push(int64_t list, bool reusable, int64_t linkAttempts);
    void pop(int64_t linkAttempts);
    void makeRoom();
    void findCycles(int64_t root);
    int32_t cycleOf(int64_t list) const { return m_cycle[static_cast<size_t>(list)]; }

    const Module1* m_m;
    // Grows without filling what it adds first: every entry is written before it is read, and a long
    // reading copied in would otherwise be written twice.
    template <typename T> struct LeftUnfilled : std::allocator<T> {
        template <typename U> struct rebind {
            using other = LeftUnfilled<U>;
        };
        template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
        template <typename U, typename... Args> void construct(U* at, Args&&... args)
        {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };
    std::vector<uint32_t, LeftUnfilled<uint32_t>> m_entries;
    std::vector<uint16_t> m_references;
    std::vector<Expansion> m_expansions;
    // Per record: its reading in m_expansions, its references in m_referenceSpans, or -1.
    std::vector<int32_t> m_expansionOf;
    std::vector<int32_t> m_referencesOf;
    std::vector<std::pair<size_t, size_t>> m_referenceSpans;
    std::vector<Frame> m_frames;
    std::vector<uint8_t> m_beingRead;
    // The lists on one cycle of links share a number: m_cycle per record (-1 before it is known), and per
    // cycle the lists of it being read.
    std::vector<int32_t> m_cycle;
    std::vector<int32_t> m_cycleBeingRead;
    // The numbering's own: the order lists were reached in, the lowest order each reaches back to, and
    // whether it still waits for its cycle.
    std::vector<int32_t> m_order;
    std::vector<int32_t> m_low;
    std::vector<uint8_t> m_onCycleStack;
    int32_t m_nextOrder = 0;
    int64_t m_walked = 0;
    int64_t m_copiesCut = 0;
};

} // namespace kalv
