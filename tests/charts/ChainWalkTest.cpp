/*
 * Checks ChainWalker::toKind on small hand-made chains and on one long ring. Each case builds
 * records with FamilyBuilder and links them by setNext. It then walks from record 0 of the chain
 * and compares the records handed to the visitor and the returned WalkEnd with its found and last
 * flags. In these cases the start is not tested first, a chain's end is visited as record 0, and a
 * walk that comes round to a record it has passed stops there instead of looping.
 */
#include "members/FamilyBuilder.h"

#include "charts/ChainWalk.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalv
{
namespace
{

using test::FamilyBuilder;

// A record of a made-up chain: its kind and the index of its successor (-1: none).
struct Link {
    int kind;
    int next;
};

TEST(ChainWalkTest, WalksEndOnTheFirstRecordOfTheKindOrWhereTheChainEndsOrComesRound)
{
    struct Case {
        const char* name;
        std::vector<Link> chain; // record 0 of the chain is where the walk starts
        int kind;
        // -1 stands for record number 0, which the walker visits and returns when the last record
        // has no successor: "start without successor" visits only 0, ends on 0 with last true.
        std::vector<int> visits; // indexes into the chain, -1 for record 0
        bool found;
        bool last;
    };
    const Case cases[] = {
        { "plain chain, found", { { 1, 1 }, { 3, 2 }, { 20, -1 } }, 3, { 1 }, true, false },
        { "plain chain, found at its end", { { 1, 1 }, { 20, 2 }, { 3, -1 } }, 3, { 1, 2 }, true, true },
        { "plain chain, not found", { { 1, 1 }, { 3, 2 }, { 20, -1 } }, 24, { 1, 2 }, false, true },
        { "start without successor", { { 3, -1 } }, 3, { -1 }, false, true },
        { "start that is its own successor", { { 26, 0 } }, 26, { 0 }, true, false },
        { "own successor of another kind", { { 1, 0 } }, 26, { 0 }, false, false },
        { "loop of two back to the start", { { 24, 1 }, { 20, 0 } }, 24, { 1, 0 }, true, false },
        { "loop of two without the kind", { { 1, 1 }, { 20, 0 } }, 3, { 1, 0 }, false, false },
        { "loop that leaves the start behind", { { 3, 1 }, { 20, 2 }, { 20, 1 } }, 3, { 1, 2 }, false, false },
    };
    for (const Case& c : cases) {
        // Each case builds its chain in a freshly reset Module1.
        Module1::reset();
        Module1& m = Module1::instance();
        FamilyBuilder family(m);
        std::vector<int64_t> record;
        for (const Link& link : c.chain)
            record.push_back(family.addRaw(link.kind, "x", 0, 0));
        for (size_t i = 0; i < c.chain.size(); ++i)
            family.setNext(record[i], c.chain[i].next < 0 ? 0 : record[static_cast<size_t>(c.chain[i].next)]);
        std::vector<int64_t> expected;
        for (const int visit : c.visits)
            expected.push_back(visit < 0 ? 0 : record[static_cast<size_t>(visit)]);

        ChainWalker walker(m);
        std::vector<int64_t> visits;
        // In "loop that leaves the start behind" (0, 1, 2, back to 1) the walk visits 1 and 2,
        // then stops on 2 with found and last both false, since the next step would repeat record
        // 1.
        const WalkEnd end = walker.toKind(record[0], c.kind, [&](int64_t r) { visits.push_back(r); });
        EXPECT_EQ(visits, expected) << c.name;
        EXPECT_EQ(end.record, expected.back()) << c.name;
        EXPECT_EQ(end.found, c.found) << c.name;
        EXPECT_EQ(end.last, c.last) << c.name;
        // However the links loop, the visitor is called no more often than there are records.
        EXPECT_LE(static_cast<int64_t>(visits.size()), m.recmax) << c.name;
    }
}

TEST(ChainWalkTest, ARingOfEveryRecordIsWalkedOnceRound)
{
    Module1::reset();
    Module1& m = Module1::instance();
    FamilyBuilder family(m);
    const int64_t first = family.addRaw(1, "x", 0, 0);
    int64_t previous = first;
    // Adds kind-20 records, each linked after the one before, until recmax reaches 2000; the last
    // is then linked back to first, closing the ring.
    while (m.recmax < 2000) {
        const int64_t record = family.addRaw(20, "x", 0, 0);
        family.setNext(previous, record);
        previous = record;
    }
    family.setNext(previous, first);
    ChainWalker walker(m);
    int64_t steps = 0;
    // Starting one record after first with a kind found nowhere in the ring, the walk goes all the
    // way round and ends on its own start.
    const WalkEnd end = walker.toKind(first + 1, 3, [&](int64_t) { ++steps; });
    EXPECT_FALSE(end.found);
    EXPECT_EQ(steps, m.recmax - 1); // every record of the ring, the start tested last
    EXPECT_EQ(end.record, first + 1);
}

} // namespace
} // namespace kalv
