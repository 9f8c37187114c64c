/*
 * Checks the rows showMember produces for a member block, both as screen rows gathered in
 * DetailRows and as printed lines on a RecordingPage through DetailPaper. Each test builds a
 * family with FamilyBuilder, whose labels "Lbl01".."Lbl27" make every row show which record kind
 * made it. It then shows or prints from a start record and compares the rows, mostly in full and
 * including the code column. The cases cover repeated kinds, the member line's gender and branch
 * text, dated records, nested reference lists, loops, the expansion limit, placeholders, records
 * outside the data, the start-up offer and the lineage position. FixedLongDate makes each weekday
 * row name the date it came from.
 */
#include "FamilyBuilder.h"
#include "FixedLongDate.h"
#include "LinkedListsFamily.h"

#include "base/ByteString.h"
#include "base/RecordTables.h"
#include "members/DetailView.h"
#include "platform/PrintPage.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

const std::string kBlank = "     "; // the blank label of the fixture family

// FamilyBuilder stores head names and non-list details padded to 27, so the expected rows are
// padded the same way.
std::string name27(const std::string& name)
{
    return fitLeft(name, 27);
}

class DetailViewTest : public ::testing::Test
{
protected:
    // Each call starts from a fresh DetailRows, so no rows carry over between calls; showMember
    // takes its start record from m.recnr.
    std::vector<DetailRow> show(int64_t record)
    {
        m.recnr = record;
        DetailRows rows;
        showMember(m, rows);
        return rows.rows;
    }
    std::string line(int64_t member) { return memberLine(m, member); }

    // Members are built in declaration order: FreshState resets Module1 before m is bound and
    // before FamilyBuilder writes its labels and header record into it.
    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
    test::FixedLongDate dates;
};

TEST_F(DetailViewTest, HeadOnlyGivesNameRowMemberLineAndClosingRow)
{
    const int64_t jan = family.addHead("Jan", -1);
    // Other rows carry the code " ", while the closing row is 45 dashes coded "P" plus the member
    // number.
    const std::vector<DetailRow> expected = {
        { "Lbl01 " + name27("Jan"), " " },
        { "Lbl06 Male       K1 Member: " + fitLeft(str(jan), 7), " " },
        { std::string(45, '-'), "P" + str(jan) },
    };
    EXPECT_EQ(show(jan), expected);
    // After the block, mbrrec holds the member shown and recnr is back to 0.
    EXPECT_EQ(m.mbrrec, jan);
    EXPECT_EQ(m.recnr, 0);
    EXPECT_TRUE(m.SelEnable);
    // A second time gives the same block: nothing carries over between blocks.
    EXPECT_EQ(show(jan), expected);
}

TEST_F(DetailViewTest, RepeatedKindsCarryTheBlankLabel)
{
    const int64_t jan = family.addHead("Jan", -1);
    family.addDetail(12, "Baker");
    family.addDetail(12, "Miller");
    family.addDetail(12, "Farmer");
    family.addDetail(13, "Leiden");
    family.addDetail(12, "Mayor");
    const std::vector<DetailRow> rows = show(jan);
    // There are eight rows: name, member line, the five details and the closing row. Miller and
    // Farmer repeat kind 12 directly and take the blank label, while Mayor follows kind 13 and is
    // labelled again.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[2].text, "Lbl12 " + name27("Baker"));
    EXPECT_EQ(rows[3].text, kBlank + " " + name27("Miller"));
    EXPECT_EQ(rows[4].text, kBlank + " " + name27("Farmer"));
    EXPECT_EQ(rows[5].text, "Lbl13 " + name27("Leiden"));
    EXPECT_EQ(rows[6].text, "Lbl12 " + name27("Mayor"));
    for (size_t i = 2; i < 7; ++i)
        EXPECT_EQ(rows[i].code, " ");
}

TEST_F(DetailViewTest, MemberLineForEveryCode)
{
    struct Case {
        int64_t code;
        int64_t taal;
        std::string start;
    };
    // The code addHead stores in vorig picks the gender from -code % 3 (0 unknown, 1 male, 2
    // female) and the branch K from -code / 3 + 1, so -7 gives Male K3. Codes below -11 give no
    // branch. Taal 1 gives Manlijk/Vrouwlijk and Taal 2 gives Male/Female, and an unknown gender
    // shows the blank label and "?".
    const Case cases[] = {
        { 0, 2, kBlank + "?          K1" },
        { -1, 2, "Lbl06 Male       K1" },
        { -2, 1, "Lbl06 Vrouwlijk  K1" },
        { -3, 1, kBlank + "?          K2" },
        { -4, 1, "Lbl06 Manlijk    K2" },
        { -5, 2, "Lbl06 Female     K2" },
        { -6, 2, kBlank + "?          K3" },
        { -7, 2, "Lbl06 Male       K3" },
        { -8, 1, "Lbl06 Vrouwlijk  K3" },
        { -9, 2, kBlank + "?          K4" },
        { -10, 2, "Lbl06 Male       K4" },
        { -11, 2, "Lbl06 Female     K4" },
        { -12, 2, kBlank + "?          " },
        { -400, 1, kBlank + "?          " },
    };
    for (const Case& c : cases) {
        const int64_t member = family.addHead("Someone", c.code);
        m.Taal = c.taal;
        // The member number is left-fitted to seven columns.
        EXPECT_EQ(line(member), c.start + " Member: " + fitLeft(str(member), 7)) << c.code;
    }
}

TEST_F(DetailViewTest, DetailRecordShowsItsMemberFromTheHead)
{
    // Kind 30 fillers raise recmax so that the head lands on record 1234, a four-digit number
    // padded to seven columns.
    while (m.recmax < 1233)
        family.addRaw(30, "filler", 0, 0);
    const int64_t head = family.addHead("Jan", -1);
    ASSERT_EQ(head, 1234);
    const int64_t job = family.addDetail(12, "Baker");
    // Starting from a detail record still shows its member's block. mbrrec becomes the head that
    // addDetail stored in the detail's vorig.
    const std::vector<DetailRow> rows = show(job);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, "Lbl01 " + name27("Jan"));
    EXPECT_TRUE(rows[1].text.ends_with(" Member: 1234   ")) << rows[1].text;
    EXPECT_EQ(m.mbrrec, 1234);
}

TEST_F(DetailViewTest, DatedRecordsGetTheirWeekdayRow)
{
    const int64_t jan = family.addHead("Jan", -1);
    family.addDetail(3, "12 JAN 1900");
    family.addDetail(5, "03 MAR 1650");
    family.addDetail(7, "03 MAR 1500");
    family.addDetail(8, "10 OCT 344");
    family.addDetail(14, "31 FEB 1950"); // does not exist: no row, and not the one before either
    family.addDetail(22, "?? ??? 1901");
    family.addDetail(22, "31 DEC 1600");
    family.addDetail(22, "01 JAN 1601");
    family.addDetail(12, "12 JAN 1900"); // not a dated kind
    const std::vector<DetailRow> expected = {
        { "Lbl01 " + name27("Jan"), " " },
        { line(jan), " " },
        { "Lbl03 " + name27("12 JAN 1900"), "" },
        { kBlank + "  (date 1900-1-12)", " " },
        { "Lbl05 " + name27("03 MAR 1650"), "" },
        { kBlank + "  (date 1650-3-3)", " " },
        { "Lbl07 " + name27("03 MAR 1500"), " " },
        { "Lbl08 " + name27("10 OCT 344"), "" },
        { kBlank + "  (Thursday, 6 December 344)", " " },
        { "Lbl14 " + name27("31 FEB 1950"), " " },
        { "Lbl22 " + name27("?? ??? 1901"), " " },
        { kBlank + " " + name27("31 DEC 1600"), " " },
        { kBlank + " " + name27("01 JAN 1601"), "" },
        { kBlank + "  (date 1601-1-1)", " " },
        { "Lbl12 " + name27("12 JAN 1900"), " " },
        { std::string(45, '-'), "P" + str(jan) },
    };
    EXPECT_EQ(show(jan), expected);
}

TEST_F(DetailViewTest, PartnersListWithLinkedChildrenAndOwnChildrenList)
{
    const int64_t child1 = family.addHead("Child one", -2);
    const int64_t child2 = family.addHead("Child two", -1);
    const int64_t partner = family.addHead("Partner", -2);
    const int64_t children = family.addRefList(26, { child1, child2 });
    const int64_t child3 = family.addHead("Child three", -7);
    const int64_t jan = family.addHead("Jan", -1);
    // The partners list holds the partner and a link to the children list record. The link shows
    // as the group row "Lbl26*  " with that list's entries under it, and Jan's own children list
    // then adds Child three with no header row.
    family.addRefList(25, { partner, children });
    family.addRefList(26, { child3 });

    const std::vector<DetailRow> expected = {
        { "Lbl01 " + name27("Jan"), " " },
        { line(jan), " " },
        { "Lbl25:", " " },
        { " Lbl01** " + name27("Partner"), str(partner) },
        { "Lbl26*  ", " " },
        { " Lbl01** " + name27("Child one"), str(child1) },
        { " LBL01** " + name27("Child two"), str(child2) }, // a man of branch 1 or 2: label in capitals
        { " Lbl01** " + name27("Child three"), str(child3) },
        { std::string(45, '-'), "P" + str(jan) },
    };
    EXPECT_EQ(show(jan), expected);
}

TEST_F(DetailViewTest, ListHeaderIsCutToRelcorAndRepeatedListsShareIt)
{
    // relcor is 16 from FamilyBuilder, so the header keeps the first 16 characters, "Parents of
    // this ", before the colon. The second kind-24 list adds only its father row.
    m.beschrijf[24] = "Parents of this member";
    const int64_t father = family.addHead("Father", -1);
    const int64_t jan = family.addHead("Jan", -1);
    family.addRefList(24, { father });
    family.addRefList(24, { father });
    const std::vector<DetailRow> rows = show(jan);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].text, line(jan)); // the member line follows the first record's rows
    EXPECT_EQ(rows[2].text, "Parents of this :");
    EXPECT_EQ(rows[3].code, str(father));
    EXPECT_EQ(rows[4].code, str(father));
}

TEST_F(DetailViewTest, KindNineIsLabelledOnlyFirstInItsListAndKindSevenGetsItsWeekday)
{
    const int64_t other = family.addHead("Other", -1);
    const int64_t place1 = family.addDetail(9, "Leiden");
    const int64_t place2 = family.addDetail(9, "Delft");
    const int64_t died = family.addDetail(7, "12 JAN 1900");
    const int64_t jan = family.addHead("Jan", -1);
    family.addRefList(26, { place1, place2, died });
    family.addRefList(25, { place2 });

    // Only the first kind-9 entry of a list carries its label with "*"; the next takes the blank
    // label. Each entry's code is the member the detail belongs to, Other, and here the weekday
    // row of the kind-7 date is the one coded "".
    const std::vector<DetailRow> expected = {
        { "Lbl01 " + name27("Jan"), " " },
        { line(jan), " " },
        { "Lbl26:", " " },
        { "Lbl09* " + name27("Leiden"), str(other) },
        { kBlank + "  " + name27("Delft"), str(other) },
        { "Lbl07* " + name27("12 JAN 1900"), str(other) },
        { kBlank + "  (date 1900-1-12)", "" },
        { "Lbl25:", " " },
        { "Lbl09* " + name27("Delft"), str(other) }, // the mark does not carry over to the next list
        { std::string(45, '-'), "P" + str(jan) },
    };
    EXPECT_EQ(show(jan), expected);
}

TEST_F(DetailViewTest, ReferencesToPlaceholdersAndOutsideTheData)
{
    while (m.recmax < 9)
        family.addRaw(30, "filler", 0, 0);
    // Records 10 and 11 are raw kind-2 "N.N." records outside any chain. A reference to one shows
    // "*" and the name behind the blank label, with the code 10.
    const int64_t placeholder = family.addRaw(2, name27("N.N."), 0, 0);
    ASSERT_EQ(placeholder, 10);
    family.addRaw(2, name27("N.N."), 0, 0);
    const int64_t jan = family.addHead("Jan", -1);
    // 40000 lies past recmax.
    family.addRefList(24, { 10, 40000 });

    const std::vector<DetailRow> rows = show(jan);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3].text, " " + kBlank + " * " + name27("N.N."));
    EXPECT_EQ(rows[3].code, "10");
    EXPECT_EQ(rows[4].text, kBlank + "  "); // outside the data: the empty record 0
    EXPECT_EQ(rows[4].code, "0");
}

TEST_F(DetailViewTest, ListsThatLinkInACircleAndChainsThatLoopEnd)
{
    const int64_t jan = family.addHead("Jan", -1);
    // List a gets a dummy target and is rewritten once b exists, so a and b refer to each other.
    // The count byte 2 matches the two targets.
    const int64_t a = family.addRefList(26, { 0 });
    const int64_t b = family.addRefList(25, { a, jan });
    m.gegeven.set(a, test::FamilyBuilder::listText(2, { jan, b }));
    family.setNext(b, jan); // the chain comes back to the head as well
    const std::vector<DetailRow> rows = show(jan);
    ASSERT_FALSE(rows.empty());
    // Despite the loops, the block still ends with its closing row.
    EXPECT_EQ(rows.back().code, "P" + str(jan));
    // Each list once along its line of links (a link back is a group row only), each record of the
    // chain once.
    const std::string ref = " LBL01** " + name27("Jan");
    const std::string code = str(jan);
    const std::vector<DetailRow> expected = {
        { "Lbl01 " + name27("Jan"), " " },
        { "Lbl06 Male       K1 Member: " + fitLeft(code, 7), " " },
        { "Lbl26:", " " },
        { ref, code },
        { "Lbl25*  ", " " },
        { "Lbl26*  ", " " },
        { ref, code },
        { "Lbl25:", " " },
        { "Lbl26*  ", " " },
        { ref, code },
        { "Lbl25*  ", " " },
        { ref, code },
        { std::string(45, '-'), "P" + code },
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(DetailViewTest, BlockOfListsThatMultiplyStopsAtTheExpansionLimitAndIsClosed)
{
    const int64_t kid = family.addHead("Kid");
    const int64_t jan = family.addHead("Jan", -1);
    // 1,300 children lists of thirteen entries each: over 16,900 rows without a bound.
    for (int i = 0; i < 1300; ++i)
        family.addRefList(26, { kid, kid, kid, kid, kid, kid, kid, kid, kid, kid, kid, kid, kid });
    const std::vector<DetailRow> rows = show(jan);
    // The block holds exactly kExpansionLimit rows, the last of them a child reference, plus the
    // closing row.
    ASSERT_EQ(rows.size(), static_cast<size_t>(kExpansionLimit) + 1);
    EXPECT_EQ(rows[rows.size() - 2].code, str(kid));
    EXPECT_EQ(rows.back(), (DetailRow { std::string(45, '-'), "P" + str(jan) }));
}

// The children list reaches the expansion limit two entries into the list that the partners list
// links again: the partners still show all thirteen of its grandchildren.
TEST_F(DetailViewTest, AListTheLimitCutInOneListShowsWholeInTheNext)
{
    // Placeholders fill the records up to 11, so the member of the linked family lands on record
    // 12.
    while (m.recmax < 11)
        family.addRaw(2, name27("N.N."), 0, 0);
    const test::LinkedListsFamily linked(family, m);
    ASSERT_EQ(linked.member, 12);
    ASSERT_EQ(linked.grandchild, 300);
    const DetailRow grandchild = { " Lbl01** " + name27("Kleinkind"), "300" };
    std::vector<DetailRow> expected = {
        { "Lbl01 " + name27("Member"), " " },
        { line(12), " " },
        { "Lbl03 " + name27("12 JAN 1910"), "" },
        { kBlank + "  (date 1910-1-12)", " " },
        { "Lbl26:", " " },
        { "Lbl26*  ", " " },
    };
    expected.insert(expected.end(), 13 + 2, grandchild); // the list's first two before the limit
    expected.push_back({ "Lbl25:", " " });
    expected.push_back({ "Lbl26*  ", " " });
    expected.insert(expected.end(), 13, grandchild);
    expected.push_back({ " Lbl01** " + name27("Partner"), "200" });
    expected.push_back({ std::string(45, '-'), "P12" });
    EXPECT_EQ(show(12), expected);
    // Six opening rows, 15 grandchildren, two list rows, 13 grandchildren, the partner and the
    // closing row make 38.
    EXPECT_EQ(expected.size(), 38u);
}

TEST_F(DetailViewTest, HiddenKindsAreLeftOut)
{
    const int64_t jan = family.addHead("Jan", -1);
    family.addDetail(29, "hidden");
    family.addDetail(40, "hidden too");
    family.addDetail(0, "no kind");
    family.addDetail(12, "Baker");
    // Kinds 29, 40 and 0 show nothing, leaving the name, member line, Baker and closing rows.
    const std::vector<DetailRow> rows = show(jan);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].text, "Lbl12 " + name27("Baker"));
}

TEST_F(DetailViewTest, PlaceholderNotFoundAndRecordZero)
{
    while (m.recmax < 11)
        family.addRaw(2, name27("N.N."), 0, 0);
    const int64_t jan = family.addHead("Jan", -1);
    // Showing Jan first sets mbrrec, which the failed lookups below must leave unchanged.
    show(jan);
    m.DefaultEnable = false;

    // A placeholder as start record gives no rows and leaves recnr at that record rather than
    // clearing it.
    EXPECT_TRUE(show(10).empty());
    EXPECT_TRUE(show(11).empty());
    EXPECT_EQ(m.recnr, 11);

    // Records past recmax and negative records give a "Not found" row and a 45-dash closing row,
    // both with empty codes; mbrrec and DefaultEnable stay as they were.
    for (const int64_t outside : { m.recmax + 1, int64_t { 20000 }, int64_t { -5 } }) {
        const std::vector<DetailRow> expected = {
            { "  Member " + str(outside) + " Not found.", "" },
            { std::string(45, '-'), "" },
        };
        EXPECT_EQ(show(outside), expected);
        EXPECT_EQ(m.mbrrec, jan);
        EXPECT_FALSE(m.DefaultEnable);
    }

    const std::vector<DetailRow> zero = { { std::string(45, '-'), "P0" } };
    // Record 0 gives only the closing row, coded "P0".
    EXPECT_EQ(show(0), zero);
}

TEST_F(DetailViewTest, DefaultOfferFollowsTheStartMember)
{
    const int64_t jan = family.addHead("Jan", -1);
    const int64_t piet = family.addHead("Piet", -1);
    // The start member itself is not offered. Any other member shown becomes def, with DefNaam set
    // to its padded name, two blanks, "Member" and its number.
    m.default_ = jan;
    show(jan);
    EXPECT_FALSE(m.DefaultEnable);
    show(piet);
    EXPECT_TRUE(m.DefaultEnable);
    EXPECT_EQ(m.def, piet);
    EXPECT_EQ(m.DefNaam, name27("Piet") + "  Member " + str(piet));
}

TEST_F(DetailViewTest, LineageNotesTheParentAtItsPositionAsStored)
{
    const int64_t father = family.addHead("Father", -1);
    const int64_t fatherBirth = family.addDetail(3, "01 JAN 1870");
    const int64_t mother = family.addHead("Mother", -2);
    const int64_t jan = family.addHead("Jan", -1);
    family.addRefList(24, { fatherBirth, mother });
    // prints picks an entry of the parents list by position, 1 the first and 2 the second.
    // printerrec keeps the entry as stored, here the father's birth record rather than his head;
    // with prints 0 it is left alone.
    m.prints = 1;
    show(jan);
    EXPECT_EQ(m.printerrec, fatherBirth);
    m.prints = 2;
    show(jan);
    EXPECT_EQ(m.printerrec, mother);
    m.printerrec = 0;
    m.prints = 0;
    show(jan);
    EXPECT_EQ(m.printerrec, 0);
    (void)father;
}

// Links in a row to lists of one kind add a single group row; the parent at the lineage's position is
// still the entry there, also when it is one of those links, and not when the block filled before it.
TEST_F(DetailViewTest, LineageNotesAParentAmongLinksInARow)
{
    const int64_t mother = family.addHead("Mother", -2);
    family.addHead("Other", -1);
    const int64_t first = family.addRefList(26, {});
    const int64_t second = family.addRefList(26, {});
    const int64_t third = family.addRefList(26, {});
    const int64_t jan = family.addHead("Jan", -1);
    family.addRefList(24, { first, second, third, mother });
    // Three empty kind-26 lists in a row add a single group row. printerrec still notes the entry
    // at the chosen position, the first or second link, and m.rec ends on the last entry read,
    // Mother.
    const std::vector<DetailRow> expected = {
        { "Lbl01 " + name27("Jan"), " " },
        { "Lbl06 Male       K1 Member: " + fitLeft(str(jan), 7), " " },
        { "Lbl24:", " " },
        { "Lbl26*  ", " " },
        { " Lbl01** " + name27("Mother"), str(mother) },
        { std::string(45, '-'), "P" + str(jan) },
    };
    for (const int64_t prints : { 1, 2 }) {
        m.prints = prints;
        m.printerrec = 0;
        EXPECT_EQ(show(jan), expected);
        EXPECT_EQ(m.printerrec, prints == 1 ? first : second);
        EXPECT_EQ(m.rec, mother);
    }

    // Full with the group row: the links after it are not read.
    m.printerrec = 0;
    m.recnr = jan;
    DetailRows rows;
    // A limit of 4 is filled by the group row, so the position is never reached and m.rec stops at
    // the first link.
    rows.limit = 4;
    showMember(m, rows);
    EXPECT_EQ(rows.rows.size(), 5u); // and the closing row
    EXPECT_EQ(m.printerrec, 0);
    EXPECT_EQ(m.rec, first);
    m.prints = 0;
}

class DetailPaperTest : public DetailViewTest
{
protected:
    // Printing goes through DetailPaper to the recording page. The header callback, used at each
    // page break, draws "HEADER" and sets afdruk back to 7.
    void print(int64_t record)
    {
        m.recnr = record;
        m.Printen = true;
        DetailPaper paper(m, page, [this](PrintPage& g) {
            g.drawText("HEADER", 70, 50);
            m.afdruk = 7;
        });
        showMember(m, paper);
    }
    // Texts come in the order drawn, headers included.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (const auto& t : page.texts())
            out.push_back(t.text);
        return out;
    }
    RecordingPage page;
};

TEST_F(DetailPaperTest, PaperLinesDifferFromTheScreenRows)
{
    m.beschrijf[26] = "Children of this member";
    while (m.recmax < 11)
        family.addRaw(2, name27("N.N."), 0, 0);
    const int64_t child = family.addHead("Child", -2);
    const int64_t jan = family.addHead("Jan", -1);
    family.addDetail(3, "12 JAN 1900");
    family.addRefList(26, { child, 10 });
    m.default_ = 999;
    m.DefaultEnable = false;
    m.afdruk = 7;
    print(jan);

    // On paper the date has no weekday row, and the list header is the full description, not cut
    // to relcor. Each reference ends with two blanks and its number, or nothing after them for the
    // placeholder, and the closing line is 51 dashes.
    const std::vector<std::string> expected = {
        "Lbl01 " + name27("Jan"),
        line(jan),
        "Lbl03 " + name27("12 JAN 1900"),
        "Children of this member:",
        " Lbl01** " + name27("Child") + "  " + str(child),
        " " + kBlank + " * " + name27("N.N.") + "  ",
        std::string(51, '-'),
    };
    EXPECT_EQ(lines(), expected);
    for (size_t i = 0; i < page.texts().size(); ++i) {
        EXPECT_EQ(page.texts()[i].x, 156);
        EXPECT_EQ(page.texts()[i].y, 11 * (8 + static_cast<int>(i)));
    }
    EXPECT_FALSE(m.DefaultEnable); // no start-up offer from the print job
    EXPECT_TRUE(m.SelEnable);
}

TEST_F(DetailPaperTest, PrintedBlockOfListsThatMultiplyStopsAtTheExpansionLimit)
{
    const int64_t kid = family.addHead("Kid");
    const int64_t jan = family.addHead("Jan", -1);
    for (int i = 0; i < 1300; ++i)
        family.addRefList(26, { kid, kid, kid, kid, kid, kid, kid, kid, kid, kid, kid, kid, kid });
    m.afdruk = 7;
    print(jan);
    std::vector<std::string> body;
    // Headers are dropped so that only the block's own lines are counted.
    for (const std::string& text : lines())
        if (text != "HEADER")
            body.push_back(text);
    ASSERT_EQ(body.size(), static_cast<size_t>(kExpansionLimit) + 1);
    EXPECT_EQ(body.back(), std::string(51, '-'));
}

TEST_F(DetailPaperTest, LongBlockBreaksBeforeTheLineThatWouldFallOff)
{
    const int64_t jan = family.addHead("Jan", -1);
    for (int i = 0; i < 13; ++i)
        family.addHead("Child " + str(i), -1);
    // One record with many references: all of them must stay on a page.
    const int64_t first = jan + 1;
    // After the count byte 13 come thirteen two-byte references, each a zero high byte and the
    // child's record number as the low byte.
    std::string text(1, static_cast<char>(13));
    for (int i = 0; i < 13; ++i)
        text += std::string { 0, static_cast<char>(first + i) };
    family.addDetailTo(jan, 26, text);
    m.afdruk = 60;
    print(jan);

    int pageOfLastLine = 0;
    for (const auto& t : page.texts()) {
        if (t.text == "HEADER")
            continue;
        EXPECT_LE(t.y, 11 * 71) << t.text;
        EXPECT_GE(t.y, 11 * 8) << t.text;
        pageOfLastLine = t.page;
    }
    EXPECT_EQ(page.pageCount(), 2);
    EXPECT_EQ(pageOfLastLine, 1);
    // Lines 61..71 on the first page, the rest after the header on the next.
    const auto& texts = page.texts();
    ASSERT_GE(texts.size(), 13u);
    EXPECT_EQ(texts[10].y, 11 * 71);
    EXPECT_EQ(texts[11].text, "HEADER");
    EXPECT_EQ(texts[12].y, 11 * 8);
    EXPECT_EQ(texts[12].page, 1);
}

} // namespace
} // namespace kalv
