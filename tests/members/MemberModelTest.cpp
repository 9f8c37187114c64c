/*
 * Checks the member model's readers on families built with FamilyBuilder. These are genderBranch's
 * decoding of head codes, memberOf and memberChain's walk over a member's records, and
 * readReferenceList's depth-first reading of reference lists. Each entry's position counts every
 * entry read, links included, and a link to a list brings that list's entries in right after it.
 * The tests cover every way a reading ends early: chains that loop or leave the data, counts above
 * 13 or above the bytes present, targets outside the data, links back to a list still being read,
 * the bound of recmax links, and the expansion limit.
 */
#include "FamilyBuilder.h"

#include "base/RecordTables.h"
#include "members/MemberModel.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kalv
{

// gtest finds PrintTo by argument-dependent lookup, so it sits in ReferenceEntry's namespace,
// outside the anonymous one. Failures then print an entry as {position, target}, adding ", link"
// for links.
void PrintTo(const ReferenceEntry& entry, std::ostream* out)
{
    *out << '{' << entry.position << ", " << entry.target << (entry.link ? ", link}" : "}");
}

namespace
{

class MemberModelTest : public ::testing::Test
{
protected:
    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
};

TEST_F(MemberModelTest, GenderAndBranchForEveryCode)
{
    struct Case {
        int64_t code;
        bool valid;
        Gender gender;
        int branch;
    };
    // Valid codes run from 0 to -11. The branch is -code / 3 + 1 and the gender follows -code % 3:
    // 0 not recorded, 1 male, 2 female. For example, -7 gives branch 3, male. Positive codes and
    // codes below -11 are invalid, with branch 0.
    const Case cases[] = {
        { 0, true, Gender::NotRecorded, 1 },
        { -1, true, Gender::Male, 1 },
        { -2, true, Gender::Female, 1 },
        { -3, true, Gender::NotRecorded, 2 },
        { -4, true, Gender::Male, 2 },
        { -5, true, Gender::Female, 2 },
        { -6, true, Gender::NotRecorded, 3 },
        { -7, true, Gender::Male, 3 },
        { -8, true, Gender::Female, 3 },
        { -9, true, Gender::NotRecorded, 4 },
        { -10, true, Gender::Male, 4 },
        { -11, true, Gender::Female, 4 },
        { -12, false, Gender::NotRecorded, 0 },
        { 1, false, Gender::NotRecorded, 0 },
        { -1000, false, Gender::NotRecorded, 0 },
    };
    for (const Case& c : cases) {
        const GenderBranch gb = genderBranch(c.code);
        EXPECT_EQ(gb.valid, c.valid) << c.code;
        EXPECT_EQ(gb.gender, c.gender) << c.code;
        EXPECT_EQ(gb.branch, c.branch) << c.code;
    }
}

TEST_F(MemberModelTest, MemberOfDetailIsItsHeadAndHeadIsItself)
{
    const int64_t head = family.addHead("Jan");
    const int64_t birth = family.addDetail(3, "12 JAN 1900");
    EXPECT_EQ(memberOf(m, birth), head);
    EXPECT_EQ(memberOf(m, head), head);
}

TEST_F(MemberModelTest, ChainRunsFromHeadInOrder)
{
    const int64_t head = family.addHead("Jan");
    const int64_t a = family.addDetail(3, "12 JAN 1900");
    const int64_t b = family.addDetail(12, "Baker");
    // A following head starts a new member, so Piet ends Jan's chain.
    family.addHead("Piet");
    EXPECT_EQ(memberChain(m, head), (std::vector<int64_t> { head, a, b }));
}

TEST_F(MemberModelTest, ChainThatLoopsOrLeavesTheDataEnds)
{
    const int64_t head = family.addHead("Jan");
    const int64_t a = family.addDetail(12, "Baker");
    family.setNext(a, head); // comes back to the head
    // The walk stops at a record it has already seen, so the head is listed only once.
    EXPECT_EQ(memberChain(m, head), (std::vector<int64_t> { head, a }));
    const int64_t kees = family.addHead("Kees");
    const int64_t c = family.addDetail(12, "Miller");
    const int64_t d = family.addDetail(12, "Cooper");
    family.setNext(d, c); // comes back to a record after the head
    // The walk also stops here, so each record is listed once.
    EXPECT_EQ(memberChain(m, kees), (std::vector<int64_t> { kees, c, d }));

    const int64_t other = family.addHead("Piet");
    const int64_t b = family.addDetail(12, "Smith");
    // A next link past the data ends the chain after b.
    family.setNext(b, 40000);
    EXPECT_EQ(memberChain(m, other), (std::vector<int64_t> { other, b }));
    // A start past the data gives no chain at all.
    EXPECT_TRUE(memberChain(m, 20000).empty());
}

TEST_F(MemberModelTest, EmptyListYieldsNothing)
{
    family.addHead("Jan");
    const int64_t list = family.addRefList(26, {});
    EXPECT_TRUE(readReferenceList(m, list).empty());
}

TEST_F(MemberModelTest, ListLinkEntriesComeInItsPlaceAndCountPositions)
{
    const int64_t child1 = family.addHead("Child one");
    const int64_t child2 = family.addHead("Child two");
    const int64_t partner = family.addHead("Partner");
    const int64_t children = family.addRefList(26, { child1, child2 });
    const int64_t other = family.addHead("Other");
    family.addHead("Jan");
    const int64_t list = family.addRefList(25, { children, other });

    // The reading is depth-first. The link to children is entry 1, flagged as a link, and its two
    // targets follow at 2 and 3. Only then does the outer list's second target come, at 4.
    const std::vector<ReferenceEntry> entries = readReferenceList(m, list);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].position, 1);
    EXPECT_EQ(entries[0].target, children);
    EXPECT_TRUE(entries[0].link);
    EXPECT_EQ(entries[1].position, 2);
    EXPECT_EQ(entries[1].target, child1);
    EXPECT_EQ(entries[2].position, 3);
    EXPECT_EQ(entries[2].target, child2);
    EXPECT_EQ(entries[3].position, 4);
    EXPECT_EQ(entries[3].target, other);
    EXPECT_FALSE(entries[3].link);
    (void)partner;
}

TEST_F(MemberModelTest, CountByteIsCappedAt13AndAtTheBytesPresent)
{
    const int64_t target = family.addHead("Jan");
    family.addHead("Piet");
    // Count byte 200, but only 13 two-byte targets follow: high byte 0, then the target's number,
    // which fits one byte in this small family.
    std::string many(1, static_cast<char>(200));
    for (int i = 0; i < 13; ++i)
        many += std::string { 0, static_cast<char>(target) };
    const int64_t listMany = family.addDetail(26, many);
    EXPECT_EQ(readReferenceList(m, listMany).size(), 13u);

    // Count 5, but only one target pair is present, so only that pair is read.
    const std::string shortText { static_cast<char>(5), 0, static_cast<char>(target), 0 };
    const int64_t listShort = family.addDetail(26, shortText);
    EXPECT_EQ(readReferenceList(m, listShort).size(), 1u);
}

TEST_F(MemberModelTest, TargetsOutsideTheDataReadAsRecordZero)
{
    family.addHead("Jan");
    // Past recmax, the full 16-bit maximum and record 0 itself all read as target 0, and none of
    // them counts as a link.
    const int64_t list = family.addRefList(26, { m.recmax + 5, 0xFFFF, 0 });
    const std::vector<ReferenceEntry> entries = readReferenceList(m, list);
    ASSERT_EQ(entries.size(), 3u);
    for (const ReferenceEntry& e : entries) {
        EXPECT_EQ(e.target, 0);
        EXPECT_FALSE(e.link);
    }
}

TEST_F(MemberModelTest, ListLinksThatComeBackEnd)
{
    const int64_t jan = family.addHead("Jan");
    const int64_t piet = family.addHead("Piet");
    // Two lists that link to each other, and one that links to itself.
    const int64_t a = family.addRefList(26, { 0 });
    const int64_t b = family.addRefList(26, { a, piet });
    m.gegeven.set(a, test::FamilyBuilder::listText(3, { b, jan, b }));
    const int64_t self = family.addRefList(25, { 0 });
    m.gegeven.set(self, test::FamilyBuilder::listText(2, { self, jan }));

    // A link back to a list still being read is an entry, but its list is not read again.
    const std::vector<ReferenceEntry> fromA = readReferenceList(m, a);
    const std::vector<ReferenceEntry> expectedA = {
        { 1, b, true }, { 2, a, true }, { 3, piet, false }, { 4, jan, false },
        { 5, b, true }, { 6, a, true }, { 7, piet, false },
    };
    EXPECT_EQ(fromA, expectedA);
    // self's first target is itself, so it stays a single link entry that is not read.
    const std::vector<ReferenceEntry> expectedSelf = { { 1, self, true }, { 2, jan, false } };
    EXPECT_EQ(readReferenceList(m, self), expectedSelf);
}

TEST_F(MemberModelTest, ListsLinkingTheSameListOverAndOverStopAfterRecmaxLinks)
{
    family.addHead("Jan");
    // Every list links the next one twice: without a bound the entries would double per list.
    std::vector<int64_t> lists;
    for (int i = 0; i < 40; ++i)
        lists.push_back(family.addRefList(26, { 0 }));
    for (size_t i = 0; i + 1 < lists.size(); ++i)
        m.gegeven.set(lists[i], test::FamilyBuilder::listText(2, { lists[i + 1], lists[i + 1] }));
    const std::vector<ReferenceEntry> entries = readReferenceList(m, lists[0]);
    // Each followed link adds at most 13 entries, and at most recmax links are followed, so the
    // reading holds at most 13 × (recmax + 1). The lower bound shows that links were followed well
    // past the first few.
    EXPECT_LE(entries.size(), static_cast<size_t>(13 * (m.recmax + 1)));
    EXPECT_GT(entries.size(), static_cast<size_t>(m.recmax));
}

TEST_F(MemberModelTest, ListsThatMultiplyThroughTheirLinksStopAtTheExpansionLimit)
{
    const int64_t jan = family.addHead("Jan");
    // Five lists, each naming the next thirteen times, the last naming Jan thirteen times: read
    // in full the first would yield over 400,000 entries.
    std::vector<int64_t> lists;
    for (int i = 0; i < 5; ++i)
        lists.push_back(family.addRefList(26, { 0 }));
    // Count 13, then the target as two bytes, high byte first, thirteen times, with no padding.
    const auto thirteen = [](int64_t target) {
        std::string text(1, static_cast<char>(13));
        for (int i = 0; i < 13; ++i)
            text += std::string { static_cast<char>(target >> 8), static_cast<char>(target & 0xFF) };
        return text;
    };
    for (size_t i = 0; i < lists.size(); ++i)
        m.gegeven.set(lists[i], thirteen(i + 1 < lists.size() ? lists[i + 1] : jan));
    // Filling the data up to kRecordCapacity raises recmax, so the bound of recmax links does not
    // end the reading before the expansion limit does.
    while (m.recmax < kRecordCapacity)
        family.addRaw(20, "filler", 0, 0);

    const std::vector<ReferenceEntry> entries = readReferenceList(m, lists[0]);
    ASSERT_EQ(entries.size(), static_cast<size_t>(kExpansionLimit));
    EXPECT_EQ(entries.back().position, kExpansionLimit);
    // Depth-first, the first four entries are the links to lists 1 to 4, each read at once, so the
    // first Jan comes fifth.
    EXPECT_EQ(entries[4], (ReferenceEntry { 5, jan, false }));
}

} // namespace
} // namespace kalv
