/*
 * Checks the ancestor chart that PedMaken builds from a member's record chain: fifteen pedigree
 * boxes, sixteen fifth-generation fields, a partner box (box 16) and rows for the children. Each
 * test adds head and detail records through FamilyBuilder on the shared Module1 instance, and the
 * chart reads those records. The fixture declares its members in the order they must be built: the
 * fresh state first, then the module reference, the builder and the chart. Slot s in the pedigree
 * has its parents in slots 2s and 2s+1. Fifth-generation slots 16 to 31 become fields 1 to 16.
 */
#include "members/FamilyBuilder.h"

#include "base/ByteString.h"
#include "base/RecordTables.h"
#include "charts/AncestorChart.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kalv
{
namespace
{

using test::FamilyBuilder;

// Fits text to the 27-character width that the expected box texts and child rows are built with.
std::string t27(const std::string& text)
{
    return fitLeft(text, 27);
}

class AncestorChartTest : public ::testing::Test
{
protected:
    test::FreshState fresh;
    // The builder and the chart both work on this one module, so the records the builder adds are
    // the ones the chart reads.
    Module1& m = Module1::instance();
    FamilyBuilder family { m };
    AncestorChart chart { m };

    // Box text of a member whose chain holds this date record.
    static std::string boxText(const std::string& name, const std::string& date) { return name + "  " + t27(date); }
};

// Slot s of a five-generation pedigree: every ancestor recorded, each with a birth date.
struct Pedigree {
    // Indexed by slot from 1 to 31; element 0 stays unused.
    std::array<int64_t, 32> head {};
    // Holds the kind-24 parents list added to each of slots 1 to 15.
    std::array<int64_t, 32> parents {};
    explicit Pedigree(FamilyBuilder& family)
    {
        for (int slot = 1; slot <= 31; ++slot) {
            // Odd slots, the second of each pair, get -2 and the others get -1.
            head[slot] = family.addHead("Slot " + std::to_string(slot), slot % 2 ? -2 : -1);
            // Adds the kind-3 date to the head just added. The day digit cycles from 1 to 9; for
            // example, slot 10 gives "02 JAN 1900".
            family.addDetail(3, "0" + std::to_string(slot % 9 + 1) + " JAN 1900");
        }
        // Only slots 1 to 15 get a parents list naming slots 2s and 2s+1. Slots 16 to 31 have
        // none, so the tree stops at the fifth generation.
        for (int slot = 1; slot <= 15; ++slot)
            parents[slot] = family.addDetailTo(
                head[slot], 24, FamilyBuilder::listText(2, { head[2 * slot], head[2 * slot + 1] }));
    }
};

TEST_F(AncestorChartTest, FullPedigreeFillsEveryBoxAndField)
{
    const Pedigree tree(family);
    ASSERT_TRUE(chart.PedMaken(tree.head[1]));
    for (int slot = 1; slot <= 15; ++slot) {
        EXPECT_EQ(chart.boxRows[slot].value_or("none"),
            boxText("Slot " + std::to_string(slot), "0" + std::to_string(slot % 9 + 1) + " JAN 1900"))
            << slot;
        if (slot >= 2) {
            EXPECT_EQ(chart.Fieldnr[slot], tree.head[slot]) << slot;
        }
    }
    for (int field = 1; field <= 16; ++field) {
        // Odd fields show "-> M " and even fields "+ M ", followed by the record number. Field 1
        // is slot 16.
        const std::string prefix = field % 2 ? "-> M " : "+ M ";
        EXPECT_EQ(chart.fifthTexts[field], prefix + str(tree.head[15 + field])) << field;
        EXPECT_EQ(chart.TFieldnr[field], tree.head[15 + field]) << field;
    }
    EXPECT_EQ(chart.Fieldnr[1], 0);
    // Box 16 is the partner box; with no kind-25 list it stays empty.
    EXPECT_FALSE(chart.boxRows[16]);
    EXPECT_TRUE(chart.childRows.empty());
}

TEST_F(AncestorChartTest, PartialAncestriesLeaveTheirSlotsEmpty)
{
    struct Case {
        const char* name;
        int count; // count byte of the centre's parents list, over two targets
        // The four-value initializers leave the remaining boxes false. Index 0 is unused.
        std::array<bool, 16> shown; // boxes 1..15
    };
    const Case cases[] = {
        { "two parents without parents lists", 2, { false, true, true, true } },
        { "count 1: only the first parent", 1, { false, true, true } },
        { "count 5: still only two", 5, { false, true, true, true } },
        { "count 0: nobody", 0, { false, true } },
    };
    for (const Case& c : cases) {
        FamilyBuilder& f = family;
        const int64_t father = f.addHead("Father");
        f.addDetail(2, "Pa");
        const int64_t mother = f.addHead("Mother", -2);
        f.addDetail(2, "Ma");
        const int64_t centre = f.addHead("Centre");
        // The list names five targets, but only the count byte and the first two targets matter.
        f.addDetail(24, FamilyBuilder::listText(c.count, { father, mother, father, mother, father }));
        AncestorChart built(m);
        ASSERT_TRUE(built.PedMaken(centre)) << c.name;
        for (int box = 1; box <= 15; ++box)
            EXPECT_EQ(built.boxRows[box].has_value(), c.shown[box]) << c.name << " box " << box;
        // Neither parent has a parents list, so every grandparent slot stays 0.
        for (int box = 4; box <= 15; ++box)
            EXPECT_EQ(built.Fieldnr[box], 0) << c.name;
        for (int field = 1; field <= 16; ++field)
            EXPECT_EQ(built.fifthTexts[field], "") << c.name;
        if (c.count >= 1) {
            EXPECT_EQ(built.boxRows[2].value_or(""), "Father  " + t27("Pa")) << c.name;
        }
        // The second parent is recorded only when the count reaches 2.
        EXPECT_EQ(built.Fieldnr[3], c.count >= 2 ? mother : 0) << c.name;
    }
}

TEST_F(AncestorChartTest, EmptyAncestryShowsOnlyTheCentre)
{
    // The blanks around the name are trimmed. With no date, the box text is the name followed by
    // the two-blank separator.
    const int64_t centre = family.addHead("  Alone  ");
    ASSERT_TRUE(chart.PedMaken(centre));
    EXPECT_EQ(chart.boxRows[1].value_or(""), "Alone  ");
    for (int box = 2; box <= 16; ++box)
        EXPECT_FALSE(chart.boxRows[box]) << box;
    EXPECT_EQ(chart.recnr, 0); // the last walk ran off the end of a one-record chain
}

// Both "Both" and "Early date" show their date, so a kind-3 date wins over a kind-2 record
// whichever comes first in the chain.
TEST_F(AncestorChartTest, BoxTextTakesTheDateAfterTheRecordElseTheKind2Record)
{
    const int64_t both = family.addHead("Both");
    family.addDetail(2, "alias");
    family.addDetail(3, "01 MAY 1801");
    const int64_t aliasOnly = family.addHead("Alias only");
    const int64_t alias = family.addDetail(2, "alias");
    const int64_t datedLast = family.addHead("Dated last");
    family.addDetail(20, "remark");
    family.addDetail(3, "02 JUN 1802");
    const int64_t early = family.addHead("Early date");
    const int64_t earlyDate = family.addDetail(3, "03 JUL 1803");
    const int64_t later = family.addDetail(2, "second name");

    struct Case {
        int64_t record;
        std::string text;
    };
    const Case cases[] = {
        { both, boxText("Both", "01 MAY 1801") },
        { aliasOnly, boxText("Alias only", "alias") },
        { datedLast, boxText("Dated last", "02 JUN 1802") },
        // A detail record is shown with its own text; the walks start after it.
        { earlyDate, t27("03 JUL 1803").substr(0, 11) + "  " + t27("second name") },
        { later, "second name  " },
        { alias, "alias  " },
        { early, boxText("Early date", "03 JUL 1803") },
    };
    for (const Case& c : cases) {
        // ZoekMember reads mbrrec and leaves its result in gegevens.
        chart.mbrrec = c.record;
        chart.ZoekMember();
        EXPECT_EQ(chart.gegevens, c.text) << c.record;
    }
}

TEST_F(AncestorChartTest, OntravelReadsTwoEntriesAtMost)
{
    const int64_t list = family.addRaw(24, FamilyBuilder::listText(5, { 20, 21, 22, 23, 24 }), 0, 0);
    const int64_t one = family.addRaw(24, FamilyBuilder::listText(1, { 30 }), 0, 0);
    const int64_t none = family.addRaw(24, FamilyBuilder::listText(0, {}), 0, 0);
    // Makes recmax reach at least 40, so targets 20 to 30 fall inside the records.
    while (m.recmax < 40)
        family.addHead("Filler");

    chart.recnr = list;
    // Starting from veld 5, the first two targets go into fields 6 and 7, and veld advances by two
    // to 7.
    chart.veld = 5;
    chart.Ontravel();
    EXPECT_EQ(chart.veld, 7);
    EXPECT_EQ(chart.Fieldnr[6], 20);
    EXPECT_EQ(chart.Fieldnr[7], 21);
    EXPECT_EQ(chart.rec1, 20);
    EXPECT_EQ(chart.rec2, 21);

    chart.Fieldnr.fill(0);
    chart.recnr = one;
    chart.veld = 1;
    chart.Ontravel();
    EXPECT_EQ(chart.Fieldnr[2], 30);
    EXPECT_EQ(chart.Fieldnr[3], 0);
    EXPECT_EQ(chart.rec2, 0);

    chart.recnr = none;
    chart.veld = 1;
    chart.Ontravel();
    EXPECT_EQ(chart.veld, 1);
    EXPECT_EQ(chart.rec1, 0);
    // With a count of 0, veld stays at 1, yet veld1 and veld2 are still set to veld+1 and veld+2.
    EXPECT_EQ(chart.veld1, 2);
    EXPECT_EQ(chart.veld2, 3);
}

TEST_F(AncestorChartTest, SecondParentOnlyWhenTheFirstSlotHoldsAMember)
{
    // Kept on purpose: a parents list whose first entry names no record hides the second parent's
    // box, while that parent's own parents still fill their boxes.
    const int64_t grandfather = family.addHead("Grandfather");
    const int64_t mother = family.addHead("Mother", -2);
    family.addRefList(24, { grandfather });
    const int64_t centre = family.addHead("Centre");
    // Record 30000 lies beyond the records, so it names no member.
    family.addDetail(24, FamilyBuilder::listText(2, { 30000, mother }));
    ASSERT_TRUE(chart.PedMaken(centre));
    EXPECT_EQ(chart.Fieldnr[2], 0);
    EXPECT_EQ(chart.Fieldnr[3], mother);
    EXPECT_FALSE(chart.boxRows[2]);
    EXPECT_FALSE(chart.boxRows[3]);
    // Box 6 is slot 2×3, the first parent of the mother in slot 3.
    EXPECT_EQ(chart.boxRows[6].value_or(""), "Grandfather  ");
}

TEST_F(AncestorChartTest, PartnerBoxShowsTheFirstPartnerUntrimmed)
{
    const int64_t first = family.addHead("First wife", -2);
    const int64_t second = family.addHead("Second wife", -2);
    const int64_t married = family.addDetail(7, "12 MAY 1760 Renee");
    const int64_t centre = family.addHead("Husband");
    family.addRefList(25, { first, married, second });
    ASSERT_TRUE(chart.PedMaken(centre));
    // The box holds the first partner entry at full 27-character width, with no separator or date.
    EXPECT_EQ(chart.boxRows[16].value_or(""), t27("First wife"));
    EXPECT_EQ(chart.Fieldnr[16], first);

    const int64_t other = family.addHead("Other");
    family.addRefList(25, { married });
    ASSERT_TRUE(chart.PedMaken(other));
    // When the first entry is a detail record, the box shows that record's own text.
    EXPECT_EQ(chart.boxRows[16].value_or(""), t27("12 MAY 1760 Renee"));
    EXPECT_EQ(chart.Fieldnr[16], married);

    // A list that counts no partner names nobody, whatever its next bytes hold.
    const int64_t lonely = family.addHead("Lonely");
    family.addDetail(25, FamilyBuilder::listText(0, { first }));
    ASSERT_TRUE(chart.PedMaken(lonely));
    EXPECT_FALSE(chart.boxRows[16]);
    EXPECT_EQ(chart.Fieldnr[16], 0);
}

TEST_F(AncestorChartTest, ChildrenRowsEndInTheOwnerLinkAndKeepTheMember)
{
    const int64_t anna = family.addHead("Anna", -2);
    const int64_t annaAlias = family.addDetail(2, "Ans");
    const int64_t bert = family.addHead("Bert");
    const int64_t bertMarried = family.addDetail(7, "01 JAN 1900");
    const int64_t cees = family.addHead("Cees");
    const int64_t dirk = family.addHead("Dirk");
    const int64_t eva = family.addHead("Eva", -2);
    const int64_t parent = family.addHead("Parent");
    // Anna's alias and Bert's marriage record are detail records; their rows show the head's
    // number. Cees, a head, gets the -1 from addHead instead.
    family.addRefList(26, { annaAlias, bertMarried, cees });
    family.addDetail(20, "remark between the lists");
    family.addRefList(26, { dirk, eva });
    ASSERT_TRUE(chart.PedMaken(parent));
    // Each row is the entry's text at 27 characters followed by a suffix, paired with the member
    // head it belongs to.
    const std::vector<ChartRow> expected {
        { t27("Ans") + str(anna), anna },
        { t27("01 JAN 1900") + str(bert), bert },
        { t27("Cees") + "-1", cees },
        { t27("Dirk") + "-1", dirk },
        { t27("Eva") + "-2", eva },
    };
    // The remark between the two lists ends the run: only lists that follow each other are read.
    EXPECT_EQ(chart.childRows, std::vector<ChartRow>(expected.begin(), expected.begin() + 3));

    const int64_t second = family.addHead("Second");
    family.addRefList(26, { annaAlias, bertMarried, cees });
    family.addRefList(26, { dirk, eva });
    // Here the two lists are adjacent, so all five rows appear.
    ASSERT_TRUE(chart.PedMaken(second));
    EXPECT_EQ(chart.childRows, expected);
}

TEST_F(AncestorChartTest, ChildrenListsOfADamagedChainStopAtTheExpansionLimit)
{
    const int64_t kid = family.addHead("Kid");
    const int64_t parent = family.addHead("Parent");
    // 1,300 children lists in a row, thirteen entries each: 16,900 rows without a bound.
    for (int i = 0; i < 1300; ++i)
        family.addDetail(
            26, FamilyBuilder::listText(13, { kid, kid, kid, kid, kid, kid, kid, kid, kid, kid, kid, kid, kid }));
    ASSERT_TRUE(chart.PedMaken(parent));
    // 1,300 lists of 13 entries would give 16,900 rows; the chart keeps exactly kExpansionLimit of
    // them.
    ASSERT_EQ(chart.childRows.size(), static_cast<size_t>(kExpansionLimit));
    EXPECT_EQ(chart.childRows.back().number, kid);
}

TEST_F(AncestorChartTest, ChainEndingInAListMayLinkToChildren)
{
    const int64_t partner = family.addHead("Partner", -2);
    const int64_t kid = family.addHead("Kid");
    const int64_t kidAlias = family.addDetail(2, "Kiddo");
    const int64_t other = family.addHead("Other kid");
    // Two kind-26 lists linked with setNext, each naming one child. Kid's entry is his kind-2
    // alias record.
    const int64_t couplesList = family.addRaw(26, FamilyBuilder::listText(1, { kidAlias }), partner, 0);
    const int64_t more = family.addRaw(26, FamilyBuilder::listText(1, { other }), partner, 0);
    family.setNext(couplesList, more);

    const int64_t twoEntries = family.addHead("Two entries");
    family.addRefList(25, { partner, couplesList });
    // A partner list whose only entry is the couples list yields no children.
    const int64_t oneEntry = family.addHead("One entry");
    family.addRefList(25, { couplesList });
    const int64_t ownListLinks = family.addHead("Own list links");
    family.addRefList(26, { partner, couplesList, other });

    struct Case {
        int64_t centre;
        std::vector<int64_t> members;
    };
    const Case cases[] = {
        { twoEntries, { kid, other } },
        { oneEntry, {} },
        // Kept on purpose: a last-record children list with a link shows the linked lists only.
        { ownListLinks, { kid, other } },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(chart.PedMaken(c.centre));
        std::vector<int64_t> members;
        for (const ChartRow& row : chart.childRows)
            members.push_back(row.number);
        EXPECT_EQ(members, c.members) << c.centre;
    }
}

TEST_F(AncestorChartTest, TextEndingTheChainIsNeverReadAsAList)
{
    // Another member's children list, and a remark whose bytes happen to spell a count of 2 and
    // that list's record number.
    const int64_t stranger = family.addHead("Stranger");
    const int64_t strangersChild = family.addHead("Strangers child");
    const int64_t strangersList = family.addDetailTo(stranger, 26, FamilyBuilder::listText(1, { strangersChild }));
    const int64_t member = family.addHead("Member");
    // The kind-20 remark's bytes spell a count of 2 and the stranger's list number twice.
    family.addDetail(20, FamilyBuilder::listText(2, { strangersList, strangersList }));
    ASSERT_TRUE(chart.PedMaken(member));
    EXPECT_TRUE(chart.childRows.empty());
}

TEST_F(AncestorChartTest, NothingChangesForZeroAndNumbersOutsideTheRecords)
{
    const Pedigree tree(family);
    // Covers zero, a negative number, one past recmax and a number far beyond the records.
    for (const int64_t centre : { int64_t { 0 }, int64_t { -1 }, m.recmax + 1, int64_t { 99999 } }) {
        AncestorChart untouched(m);
        EXPECT_FALSE(untouched.PedMaken(centre)) << centre;
        // A refused call leaves the fifth-generation texts at the values the chart starts with.
        EXPECT_EQ(untouched.fifthTexts[1], "-> M 1234");
        EXPECT_EQ(untouched.fifthTexts[2], "+ M 2345");
        EXPECT_FALSE(untouched.boxRows[1]);
    }
    ASSERT_TRUE(chart.PedMaken(tree.head[1]));
    // A refused rebuild keeps the chart built from tree.head[1], down to its last box and field.
    EXPECT_FALSE(chart.PedMaken(0));
    EXPECT_TRUE(chart.boxRows[15]);
    EXPECT_EQ(chart.TFieldnr[16], tree.head[31]);
}

TEST_F(AncestorChartTest, RebuildForFewerAncestorsClearsWhatItLeavesEmpty)
{
    const Pedigree tree(family);
    ASSERT_TRUE(chart.PedMaken(tree.head[1]));
    // Slot 8's parents are slots 16 and 17, which have no parents lists, so every box beyond 3
    // must be cleared.
    ASSERT_TRUE(chart.PedMaken(tree.head[8])); // slot 8 has parents, grandparents none beyond slot 31
    EXPECT_EQ(chart.Fieldnr[2], tree.head[16]);
    EXPECT_EQ(chart.Fieldnr[3], tree.head[17]);
    for (int box = 4; box <= 15; ++box) {
        EXPECT_FALSE(chart.boxRows[box]) << box;
        EXPECT_EQ(chart.Fieldnr[box], 0) << box;
    }
    for (int field = 1; field <= 16; ++field) {
        EXPECT_EQ(chart.fifthTexts[field], "");
        EXPECT_EQ(chart.TFieldnr[field], 0);
    }
}

TEST_F(AncestorChartTest, CyclicDataEndsCleanly)
{
    // A chain that comes back to its head, a member who is its own parent, and children lists
    // that follow each other round in a circle.
    const int64_t looped = family.addHead("Looped");
    family.addDetail(20, "remark");
    const int64_t last = family.addDetail(20, "another");
    // Links the chain's last record back to its head.
    family.setNext(last, looped);
    ASSERT_TRUE(chart.PedMaken(looped));
    EXPECT_EQ(chart.boxRows[1].value_or(""), "Looped  ");

    const int64_t own = family.addHead("Own parent");
    // Lists the member as both of its own parents, so every box from 1 to 15 and the last field
    // name the same member.
    family.addRefList(24, { own, own });
    ASSERT_TRUE(chart.PedMaken(own));
    for (int box = 1; box <= 15; ++box)
        EXPECT_EQ(chart.boxRows[box].value_or(""), "Own parent  ") << box;
    EXPECT_EQ(chart.TFieldnr[16], own);

    const int64_t kid = family.addHead("Kid");
    const int64_t parent = family.addHead("Parent");
    const int64_t a = family.addRefList(26, { kid });
    const int64_t b = family.addRefList(26, { kid, kid });
    // Links b back to a. Each list is read once, which gives 1 + 2 = 3 rows.
    family.setNext(b, a);
    ASSERT_TRUE(chart.PedMaken(parent));
    EXPECT_EQ(chart.childRows.size(), 3u);
}

} // namespace
} // namespace kalv
