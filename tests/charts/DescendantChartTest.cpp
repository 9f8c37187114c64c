/*
 * Tests DescendantChart on families built record by record with FamilyBuilder. PedMakenK(member)
 * fills the couple rows, the generation lists 2 to 5 of ChartRow, count, and the parent button's
 * caption and number, and returns Built, NothingFollows or Unchanged. Zoekkinderen, after Lijstnr
 * and Letter are set, expands one member into one list on its own. The cases cover letter paths,
 * separator rows, couples, parent buttons, continued and linked lists, chains that come round, the
 * expansion limit and the steps one build walks. On random damaged families, a whole build must
 * agree with member-by-member expansion.
 */
#include "members/FamilyBuilder.h"
#include "members/LinkedListsFamily.h"

#include "base/ByteString.h"
#include "base/RecordTables.h"
#include "charts/DescendantChart.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace kalv
{
namespace
{

using test::FamilyBuilder;

class DescendantChartTest : public ::testing::Test
{
protected:
    // Declared first, so it is constructed before m, family and chart take hold of
    // Module1::instance().
    test::FreshState fresh;
    Module1& m = Module1::instance();
    FamilyBuilder family { m };
    DescendantChart chart { m };

    // Row texts of one generation list, so whole lists compare in one expectation.
    std::vector<std::string> texts(int list) const
    {
        std::vector<std::string> out;
        for (const ChartRow& row : chart.lists[static_cast<size_t>(list)])
            out.push_back(row.text);
        return out;
    }
    std::vector<std::string> coupleTexts() const
    {
        std::vector<std::string> out;
        for (const ChartRow& row : chart.couple)
            out.push_back(row.text);
        return out;
    }
    // A descendant row: letter path, blank, name field, number right-aligned in five.
    static std::string row(const std::string& path, const std::string& name, int64_t number)
    {
        // Indexed by path length, index 0 unused: path "A" gives 1 + 1 + 21 + 5 = 28 characters,
        // path "AAAA" gives 4 + 1 + 17 + 5 = 27.
        static const int width[] = { 0, 21, 19, 18, 17 };
        return path + " " + fitLeft(name, width[path.size()]) + fitRight(str(number), 5);
    }
};

TEST_F(DescendantChartTest, LetterPathsSeparatorsAndCounts)
{
    // Children are named by their kind-2 records, as family data usually does.
    const int64_t father = family.addHead("Father of the family");
    family.addDetail(3, "01 JAN 1850");
    const int64_t ann = family.addHead("Ann");
    const int64_t annAlias = family.addDetail(2, "Ann Smith");
    const int64_t bob = family.addHead("Bob");
    const int64_t bobAlias = family.addDetail(2, "Bob Smith, the longest name here");
    const int64_t cat = family.addHead("Cat");
    const int64_t catAlias = family.addDetail(2, "Cat Smith");
    const int64_t dan = family.addHead("Dan");
    const int64_t danAlias = family.addDetail(2, "Dan Smith");
    const int64_t eve = family.addHead("Eve");
    const int64_t eveAlias = family.addDetail(2, "Eve Smith");
    // Attached to Eve, the head added last: her children list names nobody, yet it still puts one
    // separator "- " into list 4 while count(4) stays 0.
    family.addRefList(26, {}); // a children list that names nobody
    const int64_t wife = family.addHead("Wife of the family man", -2);
    // Bob's children Dan and Eve become BA and BB in list 3, followed by one "- " closing Bob's
    // group.
    family.addDetailTo(bob, 26, FamilyBuilder::listText(2, { danAlias, eveAlias }));
    // The parents list names the wife twice; the parent button takes caption and number from its
    // first entry.
    family.addDetailTo(father, 24, FamilyBuilder::listText(2, { wife, wife }));
    // With the partners list the couple shows the father and the wife, each cut or padded to 20
    // characters.
    family.addDetailTo(father, 25, FamilyBuilder::listText(1, { wife }));
    family.addDetailTo(father, 26, FamilyBuilder::listText(3, { annAlias, bobAlias, catAlias }));
    (void)ann;
    (void)cat;

    ASSERT_EQ(chart.PedMakenK(father), DescendantChart::Outcome::Built);
    EXPECT_EQ(coupleTexts(), (std::vector<std::string> { "Father of the family", "Wife of the family m" }));
    // Each row's text comes from the kind-2 record its entry names, while its number is that
    // child's head record.
    EXPECT_EQ(texts(2),
        (std::vector<std::string> { row("A", "Ann Smith", ann), row("B", "Bob Smith, the longest name here", bob),
            row("C", "Cat Smith", cat) }));
    // Bob's long name is cut to the 21-character field, so his row is still 28 long.
    EXPECT_EQ(texts(2)[1].size(), 28u);
    EXPECT_EQ(texts(3), (std::vector<std::string> { row("BA", "Dan Smith", dan), row("BB", "Eve Smith", eve), "- " }));
    EXPECT_EQ(texts(4), (std::vector<std::string> { "- " }));
    EXPECT_TRUE(texts(5).empty());
    // count leaves separator rows out.
    EXPECT_EQ(chart.count(2), 3);
    EXPECT_EQ(chart.count(3), 2);
    EXPECT_EQ(chart.count(4), 0);
    EXPECT_EQ(chart.count(5), 0);
    // The caption is the parent's name fitted to 24, two blanks, then its record number.
    EXPECT_EQ(chart.parentCaption, fitLeft("Wife of the family man", 24) + "  " + str(wife));
    EXPECT_EQ(chart.parentNumber, wife);

    // The same member again gives the same chart.
    const auto before = chart.lists;
    // A second build of the same member must not add to what the first left in the lists.
    ASSERT_EQ(chart.PedMakenK(father), DescendantChart::Outcome::Built);
    EXPECT_EQ(chart.lists, before);
}

TEST_F(DescendantChartTest, FourGenerationsAndNoFifth)
{
    std::vector<int64_t> line;
    // Six heads, each followed by a kind-2 record; each head's children list names the next
    // generation's kind-2 record twice, so every generation doubles.
    for (int generation = 0; generation <= 5; ++generation) {
        line.push_back(family.addHead("Gen " + std::to_string(generation)));
        family.addDetail(2, "Generation " + std::to_string(generation));
    }
    for (size_t i = 0; i + 1 < line.size(); ++i)
        family.addDetailTo(line[i], 26, FamilyBuilder::listText(2, { line[i + 1] + 1, line[i + 1] + 1 }));
    // Generation 4 fills list 5, the last list, so generation 5 never appears.
    ASSERT_EQ(chart.PedMakenK(line[0]), DescendantChart::Outcome::Built);
    EXPECT_EQ(chart.count(2), 2);
    EXPECT_EQ(chart.count(3), 4);
    EXPECT_EQ(chart.count(4), 8);
    EXPECT_EQ(chart.count(5), 16);
    EXPECT_EQ(texts(5).front(), row("AAAA", "Generation 4", line[4]));
    EXPECT_EQ(texts(5)[1], row("AAAB", "Generation 4", line[4]));
    EXPECT_EQ(texts(5)[2], "- ");
    EXPECT_EQ(texts(5)[3], row("AABA", "Generation 4", line[4]));
    // Sixteen rows plus one separator after each of the eight pairs.
    EXPECT_EQ(texts(5).size(), 16u + 8u);
}

TEST_F(DescendantChartTest, CoupleAndChildrenFromWhatTheMemberHas)
{
    const int64_t kid = family.addHead("Kid");
    const int64_t kidAlias = family.addDetail(2, "Kid alias");
    const int64_t partner = family.addHead("Partner", -2);
    family.addRefList(26, { kidAlias });
    const int64_t second = family.addHead("Second partner", -2);

    // These members reach children only through what they point to: manyPartners has two partner
    // entries, onePartner one, childrenOnly its own list.
    const int64_t manyPartners = family.addHead("Many partners");
    family.addRefList(25, { partner, second });
    const int64_t onePartner = family.addHead("One partner");
    family.addRefList(25, { partner });
    const int64_t childrenOnly = family.addHead("Children only");
    family.addRefList(26, { kidAlias });

    struct Case {
        int64_t member;
        std::vector<std::string> couple;
        std::vector<std::string> children;
    };
    // In these cases the couple shows the partner when there is one, else the member; the kid
    // comes from the first partner's list with two partner entries, and with one partner entry and
    // no list of its own no child is shown.
    const Case cases[] = {
        { manyPartners, { fitLeft("Partner", 20) }, { row("A", "Kid alias", kid) } },
        { onePartner, { fitLeft("Partner", 20) }, {} },
        { childrenOnly, { fitLeft("Children only", 20) }, { row("A", "Kid alias", kid) } },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(chart.PedMakenK(c.member), DescendantChart::Outcome::Built) << c.member;
        EXPECT_EQ(coupleTexts(), c.couple) << c.member;
        EXPECT_EQ(texts(2), c.children) << c.member;
        // Fixture charts start with the caption "Button", and a member without a parents list
        // leaves it as it is.
        EXPECT_EQ(chart.parentCaption, "Button") << "no parents list keeps the caption";
    }
}

TEST_F(DescendantChartTest, ParentButtonKeepsTheCaptionWithoutAParentsList)
{
    const int64_t grandma = family.addHead("Grandma", -2);
    const int64_t mum = family.addHead("Mum", -2);
    family.addRefList(24, { grandma });
    const int64_t orphan = family.addHead("Orphan");
    family.addDetail(3, "01 JAN 1900");
    ASSERT_EQ(chart.PedMakenK(mum), DescendantChart::Outcome::Built);
    EXPECT_EQ(chart.parentNumber, grandma);
    // Orphan has no parents list, so the button keeps grandma from the build before.
    ASSERT_EQ(chart.PedMakenK(orphan), DescendantChart::Outcome::Built);
    EXPECT_EQ(chart.parentCaption, fitLeft("Grandma", 24) + "  " + str(grandma));
    EXPECT_EQ(chart.parentNumber, grandma);
}

TEST_F(DescendantChartTest, HeadTargetsShowTheirCodeAndExpandToNothing)
{
    // Son is a head record with code -4; an entry naming a head instead of its kind-2 record shows
    // that code as the row number.
    const int64_t son = family.addHead("Son", -4);
    const int64_t grandson = family.addHead("Grandson");
    family.addDetailTo(son, 26, FamilyBuilder::listText(1, { grandson }));
    const int64_t father = family.addHead("Father");
    family.addRefList(26, { son });
    ASSERT_EQ(chart.PedMakenK(father), DescendantChart::Outcome::Built);
    EXPECT_EQ(texts(2), (std::vector<std::string> { row("A", "Son", -4) }));
    EXPECT_EQ(chart.lists[2].front().number, -4);
    // A head entry is not expanded: Son's own children list adds nothing to list 3.
    EXPECT_TRUE(texts(3).empty());
}

TEST_F(DescendantChartTest, ContinuedChildrenListShowsEachChildOnceByName)
{
    std::vector<int64_t> names;
    for (int i = 1; i <= 15; ++i) {
        family.addHead("Child " + std::to_string(i));
        names.push_back(family.addDetail(2, "Name " + std::to_string(i)));
    }
    const int64_t father = family.addHead("Father");
    // more is a separate kind-26 record holding the last three names; the father's list gives
    // twelve names and then more as its thirteenth entry, so the list reads on into it.
    const int64_t more = family.addRaw(26, FamilyBuilder::listText(3, { names[12], names[13], names[14] }), father, 0);
    family.addDetail(26,
        FamilyBuilder::listText(13,
            { names[0], names[1], names[2], names[3], names[4], names[5], names[6], names[7], names[8], names[9],
                names[10], names[11], more }));
    ASSERT_EQ(chart.PedMakenK(father), DescendantChart::Outcome::Built);
    ASSERT_EQ(texts(2).size(), 15u);
    // Each row's number is the head just before its kind-2 record, and the list record more gives
    // no row of its own.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(texts(2)[static_cast<size_t>(i)],
            row(std::string(1, static_cast<char>('A' + i)), "Name " + std::to_string(i + 1),
                names[static_cast<size_t>(i)] - 1));
    EXPECT_EQ(chart.count(2), 15);
}

TEST_F(DescendantChartTest, NothingFollowingTheHeadAndNumbersNamingNoRecord)
{
    const int64_t lone = family.addHead("Lone");
    const int64_t kept = family.addHead("Kept");
    family.addDetail(3, "01 JAN 1900");
    // Kept has a date after its head; Lone gets no detail before the next head is added, and its
    // build reports NothingFollows.
    ASSERT_EQ(chart.PedMakenK(kept), DescendantChart::Outcome::Built);
    EXPECT_EQ(chart.PedMakenK(lone), DescendantChart::Outcome::NothingFollows);
    // 0, a negative number, one past recmax and 65535 name no record: a fresh chart reports
    // Unchanged and keeps its default caption.
    for (const int64_t member : { int64_t { 0 }, int64_t { -3 }, m.recmax + 1, int64_t { 65535 } }) {
        DescendantChart untouched(m);
        EXPECT_EQ(untouched.PedMakenK(member), DescendantChart::Outcome::Unchanged) << member;
        EXPECT_EQ(untouched.parentCaption, "Button");
    }
}

TEST_F(DescendantChartTest, ListLinksThatMultiplyStopAtTheExpansionLimitPerGeneration)
{
    // A member whose children list holds thirteen links to one list that names the member (by a
    // detail record) thirteen times: 169 children, 28,561 grandchildren and so on without a bound.
    const int64_t member = family.addHead("Member");
    const int64_t alias = family.addDetail(2, "Member again");
    // named is a kind-25 list, yet a children list's entries that name it are read through it: 13
    // × 13 = 169 rows of the member's kind-2 record, each standing for the member again.
    const int64_t named = family.addRaw(25,
        FamilyBuilder::listText(
            13, { alias, alias, alias, alias, alias, alias, alias, alias, alias, alias, alias, alias, alias }),
        0, 0);
    family.addDetailTo(member, 26,
        FamilyBuilder::listText(
            13, { named, named, named, named, named, named, named, named, named, named, named, named, named }));
    // The table is filled to kRecordCapacity, so the growth meets the largest table possible.
    while (m.recmax < kRecordCapacity)
        family.addRaw(20, "filler", 0, 0);

    ASSERT_EQ(chart.PedMakenK(member), DescendantChart::Outcome::Built);
    EXPECT_EQ(chart.count(2), 169);
    EXPECT_EQ(chart.lists[2].size(), 169u);
    // Lists 3 to 5 stop at exactly kExpansionLimit rows, separators included, so count stays below
    // the limit.
    for (int list = 3; list <= 5; ++list) {
        EXPECT_EQ(chart.lists[static_cast<size_t>(list)].size(), static_cast<size_t>(kExpansionLimit)) << list;
        EXPECT_LT(chart.count(list), kExpansionLimit) << list << ": the separator rows take their places";
    }
    EXPECT_EQ(texts(3).front(), row("AA", "Member again", member));
}

TEST_F(DescendantChartTest, FirstTargetIsReadWhateverTheCountSays)
{
    // Lists that count no entry still name the target in their bytes 2 and 3; a target 0 or past
    // the last record names nobody.
    const int64_t grandma = family.addHead("Grandma", -2);
    const int64_t wife = family.addHead("Wife", -2);
    const int64_t member = family.addHead("Member");
    family.addDetail(3, "01 JAN 1900");
    // The count byte is 0, yet the single target is read: Member's couple shows Wife and its
    // parent button Grandma.
    family.addDetail(25, FamilyBuilder::listText(0, { wife }));
    family.addDetail(24, FamilyBuilder::listText(0, { grandma }));
    const int64_t nobody = family.addHead("Nobody");
    // Target 0 names nobody; 16000 below lies past the last record.
    family.addDetail(25, FamilyBuilder::listText(0, { 0 }));
    family.addDetail(24, FamilyBuilder::listText(0, { 0 }));
    const int64_t past = family.addHead("Past");
    family.addDetail(25, FamilyBuilder::listText(0, { 16000 }));
    family.addDetail(24, FamilyBuilder::listText(0, { 16000 }));

    struct Case {
        int64_t member;
        std::vector<std::string> couple;
        Bytes caption;
        int64_t parent;
    };
    // A parents list that names nobody sets the caption to 24 blanks and "  0" and the number to
    // 0, unlike a member with no parents list, which keeps the old caption.
    const Case cases[] = {
        { member, { fitLeft("Wife", 20) }, fitLeft("Grandma", 24) + "  " + str(grandma), grandma },
        { nobody, {}, std::string(24, ' ') + "  0", 0 },
        { past, {}, std::string(24, ' ') + "  0", 0 },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(chart.PedMakenK(c.member), DescendantChart::Outcome::Built) << c.member;
        EXPECT_EQ(coupleTexts(), c.couple) << c.member;
        EXPECT_EQ(chart.parentCaption, c.caption) << c.member;
        EXPECT_EQ(chart.parentNumber, c.parent) << c.member;
    }
}

TEST_F(DescendantChartTest, CyclicDataEndsCleanly)
{
    // A member who is its own child, a chain that comes round, and two lists linking each other.
    const int64_t self = family.addHead("Self");
    const int64_t selfAlias = family.addDetail(2, "Self alias");
    // Self's children list names Self's own kind-2 record, so each generation holds Self once
    // more, down to list 5.
    family.addRefList(26, { selfAlias });
    ASSERT_EQ(chart.PedMakenK(self), DescendantChart::Outcome::Built);
    EXPECT_EQ(chart.count(2), 1);
    EXPECT_EQ(chart.count(5), 1);

    const int64_t looped = family.addHead("Looped");
    family.addDetail(20, "remark");
    const int64_t end = family.addDetail(20, "remark");
    // end's successor is set back to its head, so Looped's chain comes round and holds no children
    // list.
    family.setNext(end, looped);
    ASSERT_EQ(chart.PedMakenK(looped), DescendantChart::Outcome::Built);
    EXPECT_TRUE(texts(2).empty());

    const int64_t linker = family.addHead("Linker");
    const int64_t a = family.addRaw(26, "", linker, 0);
    const int64_t b = family.addRaw(26, FamilyBuilder::listText(2, { selfAlias, a }), linker, 0);
    // a's text is rewritten once b exists, so a and b list each other, each also naming Self's
    // kind-2 record.
    m.gegeven.set(a, FamilyBuilder::listText(2, { selfAlias, b }));
    family.addDetailTo(linker, 26, FamilyBuilder::listText(1, { a }));
    ASSERT_EQ(chart.PedMakenK(linker), DescendantChart::Outcome::Built);
    // The lists linking each other give no more than three children rows.
    EXPECT_LE(chart.count(2), 3);
}

TEST_F(DescendantChartTest, EachMembersChainIsWalkedOncePerBuild)
{
    // Thirteen children rows lead to one member whose children list stands behind a long run of
    // remarks in its chain, or, without a list of its own, behind the remarks of its first partner.
    constexpr int Remarks = 500;
    const int64_t grandchild = family.addHead("Grandchild");
    const int64_t grandchildAlias = family.addDetail(2, "Grandchild alias");
    // Puts 500 remarks into the member's chain ahead of its children list, so finding that list
    // means a walk past all of them.
    const auto remarksThenChildren = [&](int64_t member) {
        for (int i = 0; i < Remarks; ++i)
            family.addDetailTo(member, 20, "remark");
        family.addDetailTo(member, 26, FamilyBuilder::listText(1, { grandchildAlias }));
    };
    const int64_t own = family.addHead("Own list far down");
    const int64_t ownAlias = family.addDetail(2, "Own alias");
    remarksThenChildren(own);
    const int64_t partner = family.addHead("Partner", -2);
    remarksThenChildren(partner);
    const int64_t viaPartner = family.addHead("Partner's list");
    const int64_t viaPartnerAlias = family.addDetail(2, "Via partner alias");
    // viaPartner has no children list of its own, only two partner entries, both naming the
    // partner with the long chain.
    family.addRefList(25, { partner, partner });

    struct Case {
        const char* name;
        int64_t alias;
        int64_t child;
    };
    const Case cases[] = {
        { "own list", ownAlias, own },
        { "first partner's list", viaPartnerAlias, viaPartner },
    };
    std::vector<int64_t> roots;
    for (const Case& c : cases) {
        const int64_t root = family.addHead(std::string("Root, ") + c.name);
        roots.push_back(root);
        // Thirteen entries all name the same child, so walking that child's chain once per entry
        // would take about 13 × 500 steps.
        family.addDetail(26,
            FamilyBuilder::listText(13,
                { c.alias, c.alias, c.alias, c.alias, c.alias, c.alias, c.alias, c.alias, c.alias, c.alias, c.alias,
                    c.alias, c.alias }));
        // Built twice: stepsWalked counts for each build alone, and the second build walks past
        // the remarks again just as the first.
        for (int build = 0; build < 2; ++build) {
            ASSERT_EQ(chart.PedMakenK(root), DescendantChart::Outcome::Built) << c.name;
            EXPECT_EQ(chart.count(2), 13) << c.name;
            EXPECT_EQ(chart.count(3), 13) << c.name;
            EXPECT_EQ(texts(3)[0], row("AA", "Grandchild alias", grandchild)) << c.name;
            // One grandchild under each child, then the separator that closes that child's group.
            EXPECT_EQ(texts(3)[1], "- ") << c.name;
            EXPECT_EQ(chart.lists[2].front().number, c.child) << c.name;
            // One walk past the remarks, and a few steps for the root and the grandchild.
            EXPECT_GE(chart.stepsWalked(), Remarks) << c.name;
            EXPECT_LT(chart.stepsWalked(), Remarks + 40) << c.name << ", build " << build;
        }
    }

    // What a build found is not kept for the next one: a children list given to the grandchild since
    // then shows.
    family.addDetailTo(grandchild, 26, FamilyBuilder::listText(1, { ownAlias }));
    ASSERT_EQ(chart.PedMakenK(roots.front()), DescendantChart::Outcome::Built);
    // Under each of the 13 children the grandchild now has Own as its child, giving 13 rows in
    // list 4.
    EXPECT_EQ(chart.count(4), 13);
}

// The first child's children list reaches the expansion limit two entries into a list that the second
// child's children list is: the second child still has all thirteen children in the chart.
TEST_F(DescendantChartTest, AListTheLimitCutUnderOneChildIsWholeUnderTheNext)
{
    const int64_t top = family.addHead("Grandparent");
    // Added empty and filled in once the two kind-2 records it names exist.
    const int64_t children = family.addRefList(26, {});
    // Children named by kind-2 records of the fixture's member and father, once those are in.
    const int64_t memberAlias = family.addRaw(2, fitLeft("Member's name", 27), 0, 0);
    const int64_t fatherAlias = family.addRaw(2, fitLeft("Father's name", 27), 0, 0);
    const test::LinkedListsFamily linked(family, m);
    // The kind-2 records are tied to the fixture's member and father by vorig, which gives their
    // rows these numbers.
    m.vorig.set(memberAlias, linked.member);
    m.vorig.set(fatherAlias, linked.father);
    m.gegeven.set(children, FamilyBuilder::listText(2, { memberAlias, fatherAlias }));

    ASSERT_EQ(chart.PedMakenK(top), DescendantChart::Outcome::Built);
    EXPECT_EQ(texts(2),
        (std::vector<std::string> {
            row("A", "Member's name", linked.member), row("B", "Father's name", linked.father) }));
    // Thirteen and the two before the limit under the member, thirteen under the father: the head
    // rows show the grandchild's code.
    const int64_t code = m.vorig(linked.grandchild);
    std::vector<std::string> expected;
    for (const auto& [letter, count] : { std::pair { 'A', 15 }, std::pair { 'B', 13 } }) {
        for (int i = 0; i < count; ++i)
            expected.push_back(row(std::string { letter, static_cast<char>('A' + i) }, "Kleinkind", code));
        expected.push_back("- ");
    }
    // 15 + 13 rows, plus one separator after each group.
    EXPECT_EQ(chart.count(3), 28);
    EXPECT_EQ(texts(3), expected);
    // As the father's list reads on its own.
    DescendantChart alone(m);
    // Lijstnr picks the list that receives the rows, and Letter is the path new letters are added
    // to: "B" gives BA, BB and on in list 3.
    alone.Lijstnr = 3;
    alone.Letter = "B";
    alone.Zoekkinderen(linked.father);
    EXPECT_EQ(alone.count(3), 13);
}

TEST(DescendantChartDamagedTest, RowsAreThoseEachMemberExpandsToAlone)
{
    // Random damaged families: chains that come round or run into other members, partners lists
    // leading on to other chains, lists linking lists, targets past the last record. Every row of
    // a generation is what the member of the row above expands to on its own, read afresh.
    std::mt19937 random(20261213);
    const auto pick
        = [&](int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); };
    size_t compared = 0;
    for (int round = 0; round < 60; ++round) {
        test::FreshState fresh;
        Module1& m = Module1::instance();
        FamilyBuilder builder { m };
        const int64_t records = pick(20, 80);
        for (int64_t i = 0; i < records; ++i) {
            // Kind 1 is drawn twice as often as each other kind.
            const int64_t kind = std::array<int64_t, 7> { 1, 1, 2, 20, 24, 25, 26 }[static_cast<size_t>(pick(0, 6))];
            std::string text;
            // List kinds get a count byte 0 to 4 and thirteen two-byte targets, high byte first;
            // one target in thirteen may be any 16-bit number, the rest fall in 0 to records + 2,
            // at times past the last record.
            if (kind >= 24) {
                text = std::string(1, static_cast<char>(pick(0, 4)));
                for (int entry = 0; entry < 13; ++entry) {
                    const int64_t target = pick(0, 12) == 0 ? pick(0, 65535) : pick(0, records + 2);
                    text += static_cast<char>(target >> 8);
                    text += static_cast<char>(target & 0xFF);
                }
            } else {
                text = fitLeft("Record " + str(i), 27);
            }
            builder.addRaw(kind, text, pick(-3, records + 2), 0);
        }
        // About a quarter of the records end their chain; the rest link to a random record, so
        // chains often come round or run into other members.
        for (int64_t record = 2; record <= m.recmax; ++record)
            builder.setNext(record, pick(0, 3) == 0 ? 0 : pick(0, records + 2));

        // A member whose build is not Built has no rows to compare.
        for (int64_t member = 2; member <= m.recmax; ++member) {
            DescendantChart whole(m);
            if (whole.PedMakenK(member) != DescendantChart::Outcome::Built)
                continue;
            for (int64_t list = 3; list <= 5; ++list) {
                std::vector<ChartRow> alone;
                for (const ChartRow& above : whole.lists[static_cast<size_t>(list - 1)]) {
                    DescendantChart single(m);
                    single.Lijstnr = list;
                    // The row above carries its letter path in its first list - 2 characters; aw
                    // is cleared so it tells whether this single expansion closes with a
                    // separator.
                    single.Letter = left(above.text, list - 2);
                    single.aw = 0;
                    single.Zoekkinderen(above.number);
                    const auto& rows = single.lists[static_cast<size_t>(list)];
                    alone.insert(alone.end(), rows.begin(), rows.end());
                    // aw == 1 after Zoekkinderen stands for the separator row the whole build puts
                    // there.
                    if (single.aw == 1)
                        alone.push_back({ "- ", 0 });
                }
                ASSERT_EQ(whole.lists[static_cast<size_t>(list)], alone)
                    << "family " << round << ", member " << member << ", list " << list;
                compared += alone.size();
            }
        }
    }
    // The rounds must yield enough compared rows for the check to mean something.
    EXPECT_GT(compared, 1000u) << "the families are too plain to show anything";
}

} // namespace
} // namespace kalv
