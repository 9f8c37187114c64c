#include "FamilyBuilder.h"
#include "PlainReferenceList.h"

#include "base/RecordTables.h"
#include "members/MemberModel.h"
#include "members/ReferenceLists.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace kalv
{
namespace
{

std::string listText(const std::vector<int64_t>& targets, int count)
{
    std::string text(1, static_cast<char>(count));
    for (const int64_t target : targets) {
        text.push_back(static_cast<char>((target >> 8) & 0xFF));
        text.push_back(static_cast<char>(target & 0xFF));
    }
    return text.size() < 27 ? text + std::string(27 - text.size(), ' ') : text.substr(0, 27);
}

std::string listText(const std::vector<int64_t>& targets)
{
    return listText(targets, static_cast<int>(targets.size()));
}

std::vector<ReferenceEntry> read(ReferenceLists& lists, int64_t record)
{
    return lists.entries(record).all();
}

// Every record from 0 to just past the data, in a shuffled order and each twice, read through one
// reader: each reading is the plain one, and so are its references.
void expectPlainReadings(const Module1& m, uint32_t seed)
{
    std::vector<int64_t> asked(static_cast<size_t>(m.recmax) + 3);
    std::iota(asked.begin(), asked.end(), -1);
    asked.insert(asked.end(), asked.begin(), asked.end());
    std::mt19937 order(seed);
    std::shuffle(asked.begin(), asked.end(), order);
    ReferenceLists lists(m);
    for (const int64_t record : asked) {
        const std::vector<ReferenceEntry> plain = test::readReferenceListPlainly(m, record);
        ASSERT_EQ(read(lists, record), plain) << "record " << record << ", seed " << seed;
        std::vector<uint16_t> references;
        for (const ReferenceEntry& entry : plain) {
            if (!entry.link)
                references.push_back(static_cast<uint16_t>(entry.target));
        }
        const std::span<const uint16_t> got = lists.references(record);
        ASSERT_EQ(std::vector<uint16_t>(got.begin(), got.end()), references) << "record " << record;
    }
}

class ReferenceListsTest : public ::testing::Test
{
protected:
    void fillTo(int64_t records)
    {
        while (m.recmax < records)
            family.addRaw(20, "filler", 0, 0);
    }

    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
};

// Families of damaged lists: links to lists and to themselves, cycles of every length, lists that name one
// list many times, counts above 13 or above the bytes present, targets outside the data.
TEST_F(ReferenceListsTest, EveryListReadsAsThePlainReadingInDamagedFamilies)
{
    // Many links make readings that the bounds cut short; few links make readings read to their end,
    // which later readings take over.
    struct Shape {
        int records;
        int listPercent;
        int linkPercent;
        int entries; // at most
    };
    const Shape shapes[] = { { 12, 70, 80, 13 }, { 40, 60, 70, 13 }, { 120, 50, 60, 13 }, { 400, 30, 90, 13 },
        { 60, 90, 95, 13 }, { 200, 60, 30, 4 }, { 300, 70, 45, 3 }, { 150, 80, 60, 2 } };
    for (uint32_t seed = 1; seed <= 64; ++seed) {
        const Shape& shape = shapes[seed % std::size(shapes)];
        const auto state = std::make_unique<Module1>();
        Module1& m = *state;
        test::FamilyBuilder builder(m);
        std::mt19937 random(seed);
        const auto percent = [&](int p) { return static_cast<int>(random() % 100) < p; };
        std::vector<int64_t> records;
        for (int i = 0; i < shape.records; ++i)
            records.push_back(
                builder.addRaw(percent(shape.listPercent) ? 24 + static_cast<int>(random() % 3) : 1, "x", 0, 0));
        std::vector<int64_t> listRecords;
        std::copy_if(records.begin(), records.end(), std::back_inserter(listRecords),
            [&](int64_t r) { return isListKind(m.om(r)); });
        for (const int64_t list : listRecords) {
            std::vector<int64_t> targets(random() % (shape.entries + 1));
            for (int64_t& target : targets) {
                if (percent(shape.linkPercent))
                    target = listRecords[random() % listRecords.size()];
                else if (percent(80))
                    target = records[random() % records.size()];
                else
                    target = percent(50) ? 0 : m.recmax + 1 + static_cast<int64_t>(random() % 1000);
            }
            const int count = percent(10) ? static_cast<int>(random() % 256) : static_cast<int>(targets.size());
            std::string text = listText(targets, count);
            if (percent(10))
                text.resize(random() % 27);
            m.gegeven.set(list, text);
        }
        expectPlainReadings(m, seed);
    }
}

// Readings that end at the expansion limit, and at the bound of recmax links in a small family.
TEST_F(ReferenceListsTest, ReadingsCutByTheirBoundsReadAsThePlainReading)
{
    const int64_t jan = family.addHead("Jan");
    // Six lists, each naming the next thirteen times, the last Jan: read in full, millions of entries.
    std::vector<int64_t> lists;
    for (int i = 0; i < 6; ++i)
        lists.push_back(family.addRefList(26, {}));
    for (size_t i = 0; i < lists.size(); ++i)
        m.gegeven.set(lists[i], listText(std::vector<int64_t>(13, i + 1 < lists.size() ? lists[i + 1] : jan)));
    // A small cycle reached from the multiplying lists' middle.
    const int64_t a = family.addRefList(25, {});
    const int64_t b = family.addRefList(25, { a, jan });
    m.gegeven.set(a, listText({ b, lists[3], b }));
    expectPlainReadings(m, 7);

    fillTo(kRecordCapacity);
    expectPlainReadings(m, 8);
}

// The damaged shape that froze the program: many members' lists link one list that heads a long chain of
// lists, each linking the next and, twelve times, back to the head. Each member's reading takes the
// chain from the reading before; the chain itself is walked once.
TEST_F(ReferenceListsTest, ALongChainLinkedFromManyListsIsWalkedOnce)
{
    constexpr int kChain = 400;
    constexpr int kMembers = 100; // their readings, the chain's entries each, stay well within what a reader holds
    static_assert(kMembers * (kChain * 13 + 2) < ReferenceLists::kHeldEntries / 2);
    std::vector<int64_t> chain;
    for (int i = 0; i < kChain; ++i)
        chain.push_back(family.addRaw(26, "", 0, 0));
    for (int i = 0; i < kChain; ++i) {
        std::vector<int64_t> targets(13, chain[0]);
        targets[0] = i + 1 < kChain ? chain[static_cast<size_t>(i + 1)] : chain[0];
        m.gegeven.set(chain[static_cast<size_t>(i)], listText(targets));
    }
    std::vector<int64_t> memberLists;
    for (int i = 0; i < kMembers; ++i) {
        const int64_t head = family.addHead("Member " + std::to_string(i));
        memberLists.push_back(family.addRefList(24 + i % 3, { head, chain[0] }));
    }

    ReferenceLists lists(m);
    const std::vector<ReferenceEntry> chainReading = test::readReferenceListPlainly(m, chain[0]);
    for (const int64_t list : memberLists) {
        const ListEntries entries = lists.entries(list);
        ASSERT_EQ(entries.size(), 2 + chainReading.size());
        EXPECT_EQ(entries[1], (ReferenceEntry { 2, chain[0], true }));
        EXPECT_EQ(entries[entries.size() - 1].target, chainReading.back().target);
    }
    EXPECT_EQ(read(lists, memberLists[5]), test::readReferenceListPlainly(m, memberLists[5]));
    EXPECT_LE(lists.entriesWalked(), static_cast<int64_t>(chainReading.size()) + 2 * kMembers);

    // Read from inside the chain, the head's reading does not hold (the chain is being read): it is walked
    // anew, as one reading.
    const int64_t walked = lists.entriesWalked();
    EXPECT_EQ(read(lists, chain[7]), test::readReferenceListPlainly(m, chain[7]));
    EXPECT_LE(lists.entriesWalked() - walked, kExpansionLimit);
}

} // namespace
} // namespace kalv
