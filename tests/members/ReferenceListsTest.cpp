#include "FamilyBuilder.h"
#include "PlainReferenceList.h"

#include "base/RecordTables.h"
#include "members/MemberModel.h"
#include "members/ReferenceLists.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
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

// What one family's readings came to.
struct FamilyReadings {
    bool limitReached = false; // a reading stopped at the expansion limit
    bool copyCut = false; // a reading stopped at the limit inside a copy of an earlier one
    bool differs = false; // a reading differed from the plain one
};

// Every record from -1 to `last` + 1 and the last two numbers up to just past the data, read through
// one reader in a shuffled order and each twice, then through fresh readers from the last record down
// and in other shuffled orders: each reading is the plain one, and so are its references.
FamilyReadings expectPlainReadings(const Module1& m, uint32_t seed, int64_t last, int orders = 1)
{
    std::vector<int64_t> records(static_cast<size_t>(last) + 3);
    std::iota(records.begin(), records.end(), -1);
    for (const int64_t record : { m.recmax, m.recmax + 1 }) {
        if (record > last + 1)
            records.push_back(record);
    }
    struct Plain {
        std::vector<ReferenceEntry> entries;
        std::vector<uint16_t> references;
    };
    std::map<int64_t, Plain> plain;
    FamilyReadings family;
    for (const int64_t record : records) {
        Plain& reading = plain[record];
        reading.entries = test::readReferenceListPlainly(m, record);
        for (const ReferenceEntry& entry : reading.entries) {
            if (!entry.link)
                reading.references.push_back(static_cast<uint16_t>(entry.target));
        }
        family.limitReached |= reading.entries.size() == static_cast<size_t>(kExpansionLimit);
    }
    std::mt19937 shuffled(seed);
    ReferenceLists lists(m);
    for (int pass = 0; pass < orders && !family.differs; ++pass) {
        std::vector<int64_t> asked = records;
        if (pass == 0) {
            asked.insert(asked.end(), records.begin(), records.end());
            std::shuffle(asked.begin(), asked.end(), shuffled);
        } else if (pass == 1) {
            std::reverse(asked.begin(), asked.end());
        } else {
            std::shuffle(asked.begin(), asked.end(), shuffled);
        }
        if (pass > 0)
            lists.reset(m); // a fresh reader
        for (const int64_t record : asked) {
            const Plain& expected = plain[record];
            const ListEntries got = lists.entries(record);
            size_t same = 0;
            while (same < std::min(got.size(), expected.entries.size()) && got[same] == expected.entries[same])
                ++same;
            const size_t gotSize = got.size();
            const std::span<const uint16_t> references = lists.references(record);
            if (same < gotSize || same < expected.entries.size()
                || !std::equal(
                    references.begin(), references.end(), expected.references.begin(), expected.references.end())) {
                ADD_FAILURE() << "record " << record << ", seed " << seed << ", order " << pass << ": " << gotSize
                              << " entries (" << references.size() << " references) where the plain reading has "
                              << expected.entries.size() << " (" << expected.references.size()
                              << "), first differing at entry " << same + 1;
                family.differs = true;
                break;
            }
        }
        family.copyCut |= lists.copiesCut() > 0;
    }
    return family;
}

FamilyReadings expectPlainReadings(const Module1& m, uint32_t seed)
{
    return expectPlainReadings(m, seed, m.recmax);
}

class ReferenceListsTest : public ::testing::Test
{
protected:
    void fillTo(int64_t records)
    {
        while (m.recmax < records)
            family.addRaw(20, "filler", 0, 0);
    }
    int64_t addList(const std::vector<int64_t>& targets) { return family.addRaw(26, listText(targets), 0, 0); }
    // A list of lists that reads `entries` entries, `member` the target of each that is no link. Lists
    // of one size are made once and linked wherever that size is needed.
    int64_t addListReading(int64_t entries, int64_t member)
    {
        int64_t& made = m_listReading[{ entries, member }];
        if (made != 0)
            return made;
        if (entries <= 13)
            return made = addList(std::vector<int64_t>(static_cast<size_t>(entries), member));
        // Up to thirteen links, each read with the lists it brings in.
        const int64_t part = (entries + 12) / 13;
        std::vector<int64_t> targets;
        for (int64_t left = entries; left > 0; left -= part)
            targets.push_back(addListReading(std::min(part, left) - 1, member));
        return made = addList(targets);
    }

    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };

private:
    std::map<std::pair<int64_t, int64_t>, int64_t> m_listReading;
};

// Families of damaged lists: links to lists and to themselves, cycles of every length, lists that name one
// list many times, counts above 13 or above the bytes present, targets outside the data. A good share
// of them reach the expansion limit through links to lists that other lists link too, some of those
// inside a copy of an earlier reading.
TEST_F(ReferenceListsTest, EveryListReadsAsThePlainReadingInDamagedFamilies)
{
    // Many links make readings that the bounds cut short; few links make readings read to their end,
    // which later readings take over. Links mostly to lists made before make shared lists that multiply
    // (diamonds) with few cycles; data filled out with hidden records lets a reading follow enough links
    // to reach the expansion limit.
    struct Shape {
        int records;
        int listPercent;
        int linkPercent;
        int entries; // at most
        int earlierPercent = 0; // links to a list made before the linking one
        int64_t fill = 0; // hidden records after the family's own up to this record
        size_t window = 0; // a link to a list made before goes to one of the `window` made last (0: any)
        int shortPercent = 0; // lists of one or two entries, most often a link to a longer list
    };
    const Shape shapes[] = { { 12, 70, 80, 13 }, { 40, 60, 70, 13 }, { 120, 50, 60, 13 }, { 400, 30, 90, 13 },
        { 60, 90, 95, 13 }, { 200, 60, 30, 4 }, { 300, 70, 45, 3 }, { 150, 80, 60, 2 },
        { 30, 80, 60, 13, 100, kRecordCapacity, 3, 30 }, { 40, 70, 70, 13, 100, kRecordCapacity, 4, 20 },
        { 30, 80, 50, 13, 100, kRecordCapacity, 2, 30 }, { 40, 70, 60, 13, 100, kRecordCapacity, 5, 40 },
        { 30, 80, 60, 13, 95, kRecordCapacity, 3, 30 }, { 30, 90, 70, 13, 100, 6000, 3, 30 },
        { 30, 60, 60, 13, 100, kRecordCapacity, 3, 0 }, { 30, 70, 60, 13, 95, kRecordCapacity } };
    // The first 64 families of the first eight shapes, then the rest of the newer ones.
    constexpr uint32_t kFamilies = 320;
    uint32_t limitReached = 0;
    uint32_t copyCut = 0;
    uint32_t differing = 0;
    for (uint32_t seed = 1; seed <= kFamilies; ++seed) {
        const Shape& shape = shapes[seed <= 64 ? seed % 8 : 8 + seed % (std::size(shapes) - 8)];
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
        std::vector<int64_t> heads { 0 }; // record 0 too, so there is always one
        std::copy_if(
            records.begin(), records.end(), std::back_inserter(heads), [&](int64_t r) { return !isListKind(m.om(r)); });
        for (size_t made = 0; made < listRecords.size(); ++made) {
            const bool shortList = shape.shortPercent > 0 && percent(shape.shortPercent);
            std::vector<int64_t> targets(shortList ? 1 + random() % 2 : random() % (shape.entries + 1));
            for (int64_t& target : targets) {
                if (percent(shape.linkPercent)) {
                    // The first list, with none made before it, links itself.
                    const bool earlier = shape.earlierPercent > 0 && percent(shape.earlierPercent);
                    const size_t from = earlier && shape.window > 0 && made > shape.window ? made - shape.window : 0;
                    const size_t choices = earlier ? std::max<size_t>(made, 1) : listRecords.size();
                    target = listRecords[from + random() % (choices - from)];
                } else if (percent(80)) {
                    // Where links go to lists made before, a target that is no link is none by chance.
                    target = shape.earlierPercent > 0 ? heads[random() % heads.size()]
                                                      : records[random() % records.size()];
                } else {
                    const int64_t outside = std::max<int64_t>(shape.fill, m.recmax) + 1;
                    target = percent(50) ? 0 : outside + static_cast<int64_t>(random() % 1000);
                }
            }
            const int count = percent(10) ? static_cast<int>(random() % 256) : static_cast<int>(targets.size());
            std::string text = listText(targets, count);
            if (percent(10))
                text.resize(random() % 27);
            m.gegeven.set(listRecords[made], text);
        }
        while (m.recmax < shape.fill)
            builder.addRaw(30, "", 0, 0);
        const FamilyReadings family = expectPlainReadings(m, seed, records.back(), 4);
        limitReached += family.limitReached;
        copyCut += family.copyCut;
        differing += family.differs;
    }
    std::cout << kFamilies << " families: " << limitReached << " reach the expansion limit, " << copyCut
              << " inside a copy of an earlier reading; " << differing << " read otherwise than plainly\n";
    EXPECT_GE(limitReached, kFamilies / 3);
    EXPECT_GE(copyCut, kFamilies / 3);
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

// K reads 9,520 entries (four links to lists that multiply), F = [K], R = [K, F]: reading R stops at
// the limit 6,861 entries into the copy of K, where F's last entry is K. F is read whole after it.
TEST_F(ReferenceListsTest, AListWhoseLastLinkTheLimitCutIsReadWholeLater)
{
    const int64_t jan = family.addHead("Jan");
    const int64_t thirteen = addList(std::vector<int64_t>(13, jan));
    const int64_t times13 = addList(std::vector<int64_t>(13, thirteen));
    const int64_t times169 = addList(std::vector<int64_t>(13, times13));
    const int64_t k = addList({ times169, times169, times169, times169 });
    const int64_t f = addList({ k });
    const int64_t r = addList({ k, f });
    fillTo(kRecordCapacity); // no bound on links short of the limit
    ReferenceLists lists(m);
    EXPECT_EQ(lists.entries(r).size(), static_cast<size_t>(kExpansionLimit));
    EXPECT_EQ(lists.copiesCut(), 1);
    EXPECT_EQ(lists.entries(f).size(), 9'521u);
    EXPECT_EQ(read(lists, f), test::readReferenceListPlainly(m, f));
    EXPECT_EQ(lists.references(f).size(), 13u * 13 * 13 * 4);
    EXPECT_EQ(read(lists, r), test::readReferenceListPlainly(m, r));
}

// Lists whose link to K (9,520 entries, read before) lies at the end of a reading that stops at the
// limit: F = [K] cut inside K's copy, at its first entry, at K's link, at F's own link, at K's last
// entry or later, and G = [K, Jan] cut at K's last entry or at Jan. Each list and a list linking it read
// as they do alone afterwards; a list read to its end on the way is taken over.
TEST_F(ReferenceListsTest, ListsReadUpToTheLimitAtEveryPlaceOfTheirLastLink)
{
    const int64_t jan = family.addHead("Jan");
    const int64_t k = addListReading(9'520, jan);
    const int64_t f = addList({ k });
    const int64_t g = addList({ k, jan });
    const int64_t linksF = addList({ f });
    const int64_t linksG = addList({ g });
    constexpr int64_t kReadF = 1 + 1 + 9'520; // its link, K's link, K
    constexpr int64_t kReadG = kReadF + 1; // and Jan
    struct Case {
        const char* where;
        int64_t list;
        int64_t linking;
        int64_t before; // entries read ahead of the list's link
        bool whole; // the list is read to its end
    };
    const Case cases[] = {
        { "F, inside the copy of K", f, linksF, kExpansionLimit - kReadF + 100, false },
        { "F, at the copy's first entry", f, linksF, kExpansionLimit - 3, false },
        { "F, at K's link", f, linksF, kExpansionLimit - 2, false },
        { "F, at its own link", f, linksF, kExpansionLimit - 1, false },
        { "F, at K's last entry", f, linksF, kExpansionLimit - kReadF, true },
        { "F, after it", f, linksF, kExpansionLimit - kReadF - 50, true },
        { "G, at K's last entry", g, linksG, kExpansionLimit - kReadG + 1, false },
        { "G, at Jan", g, linksG, kExpansionLimit - kReadG, true },
    };
    std::vector<int64_t> readings;
    for (const Case& c : cases)
        readings.push_back(addList({ addListReading(c.before - 1, jan), c.list, jan, jan }));
    fillTo(kRecordCapacity); // no bound on links short of the limit
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.where);
        ReferenceLists lists(m);
        ASSERT_EQ(lists.entries(k).size(), 9'520u);
        EXPECT_EQ(read(lists, readings[i]), test::readReferenceListPlainly(m, readings[i]));
        const int64_t walked = lists.entriesWalked();
        EXPECT_EQ(read(lists, c.list), test::readReferenceListPlainly(m, c.list));
        EXPECT_EQ(read(lists, c.linking), test::readReferenceListPlainly(m, c.linking));
        // Taken over when whole: the list's reading, and the copy of it for the list that links it,
        // walk nothing but that one link.
        EXPECT_EQ(lists.entriesWalked() - walked == 1, c.whole) << lists.entriesWalked() - walked;
    }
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
