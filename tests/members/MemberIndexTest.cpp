/*
 * Checks how the member index is built: the fixed-width row that indexRow makes and trailingMember
 * reads back, which rows keepIndexRow lets through, which text memberDateText takes as a member's
 * date, and what buildIndexRows yields. Each test builds a small family with FamilyBuilder on the
 * shared Module1. It then sets indsize for the mode and zavek1 for the branch filter. The rows are
 * compared with rows made by indexRow, sorted where needed with collatesBefore. Collation itself
 * is checked apart: case and accents are folded, and ties are ordered by their bytes.
 */
#include "FamilyBuilder.h"

#include "base/ByteString.h"
#include "base/Collation.h"
#include "members/MemberIndex.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kalv
{
namespace
{

std::string t27(const std::string& text)
{
    return fitLeft(text, 27);
}

class MemberIndexTest : public ::testing::Test
{
protected:
    // Members are set up in declaration order, so this one exists before the shared Module1 is
    // taken and before the builder starts adding records to it.
    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
};

TEST_F(MemberIndexTest, RowFormatAndTrailingNumber)
{
    // A row is the 27-wide name field, then the second field (empty here), a colon and the member
    // number right-aligned in six characters: 27 + 1 + 6 = 34, or 27 + 27 + 1 + 6 = 61 with a
    // 27-wide date.
    EXPECT_EQ(indexRow(t27("Jan"), "", 7), t27("Jan") + ":" + "     7");
    EXPECT_EQ(indexRow(t27("Jan"), "", 7).size(), 34u);
    EXPECT_EQ(indexRow(t27("Jan"), t27("12 JAN 1900"), 16384).size(), 61u);
    EXPECT_EQ(trailingMember(indexRow(t27("Jan"), t27("x"), 16384)), 16384);
    // trailingMember gives 0 when a row ends in no number, the empty string included.
    EXPECT_EQ(trailingMember("no number here"), 0);
    EXPECT_EQ(trailingMember(""), 0);
}

TEST_F(MemberIndexTest, RowFilter)
{
    struct Case {
        const char* row;
        bool kept;
    };
    // The cases keep rows that start with a letter, or with a single space and then a letter. They
    // drop a leading '?', two leading spaces, a space followed by a dot, and a hyphen as second
    // character. A hyphen further on, as in "Jan-Piet", is kept.
    const Case cases[] = {
        { "Jan", true },
        { "", false },
        { "?Jan", false },
        { " ?Jan", false },
        { "  Jan", false },
        { " .Jan", false },
        { " ...", false },
        { "J-an", false },
        { " Jan", true },
        { "J", true },
        { "Jan-Piet", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(keepIndexRow(c.row), c.kept) << '"' << c.row << '"';
}

TEST_F(MemberIndexTest, DateTextIsTheFirstDateOfThreeElseTheFirstDetail)
{
    // Third's date is its third detail and is taken. Fourth's date comes fourth, after Baker,
    // Leiden and Miller, so its first detail, Baker, stands in. A head with no details gives the
    // empty string.
    const int64_t bare = family.addHead("Bare");
    const int64_t third = family.addHead("Third");
    family.addDetail(12, "Baker");
    family.addDetail(13, "Leiden");
    family.addDetail(14, "01 JAN 1900");
    const int64_t fourth = family.addHead("Fourth");
    family.addDetail(12, "Baker");
    family.addDetail(13, "Leiden");
    family.addDetail(12, "Miller");
    family.addDetail(3, "01 JAN 1900");
    EXPECT_EQ(memberDateText(m, bare), "");
    EXPECT_EQ(memberDateText(m, third), t27("01 JAN 1900"));
    EXPECT_EQ(memberDateText(m, fourth), t27("Baker"));
}

class IndexModesTest : public MemberIndexTest
{
protected:
    // Code -2 puts Anna in branch 1 and -4 puts Bert in branch 2. Anna's kind 26 record is a
    // reference list and gets no row. The '?' head's own row is filtered out, while its detail
    // still shows in the total index.
    void SetUp() override
    {
        anna = family.addHead("Anna", -2); // branch 1
        family.addDetail(3, "02 FEB 1902");
        family.addDetail(12, "Baker");
        family.addRefList(26, {});
        family.addDetail(29, "Hidden note");
        bert = family.addHead("Bert", -4); // branch 2
        family.addDetail(12, "Miller");
        odd = family.addHead("?Unknown", -1);
        family.addDetail(28, "Continued");
    }
    // buildIndexRows takes the mode from indsize and the branch filter from zavek1, so both are
    // set on the shared state first.
    std::vector<std::string> build(const std::string& mode, int64_t zavek1)
    {
        m.indsize = mode;
        m.zavek1 = zavek1;
        return buildIndexRows(m);
    }
    int64_t anna = 0, bert = 0, odd = 0;
};

TEST_F(IndexModesTest, NormalAndTotalWithAndWithoutTheBranchFilter)
{
    const std::string annaRow = indexRow(t27("Anna"), t27("02 FEB 1902"), anna);
    // Bert has no date, so his first detail, Miller, fills the second field.
    const std::string bertRow = indexRow(t27("Bert"), t27("Miller"), bert);
    EXPECT_EQ(build("N", 0), (std::vector<std::string> { annaRow, bertRow }));
    EXPECT_EQ(build("X", 0), (std::vector<std::string> { annaRow, bertRow })); // any mode but "T" is normal
    EXPECT_EQ(build("N", 1), (std::vector<std::string> { annaRow }));

    // In total mode each detail also gets a row, its text first and the member's name second. The
    // list record still gets none, and the '?' head's own row stays out.
    std::vector<std::string> total = {
        annaRow,
        bertRow,
        indexRow(t27("02 FEB 1902"), t27("Anna"), anna),
        indexRow(t27("Baker"), t27("Anna"), anna),
        indexRow(t27("Hidden note"), t27("Anna"), anna),
        indexRow(t27("Miller"), t27("Bert"), bert),
        indexRow(t27("Continued"), t27("?Unknown"), odd),
    };
    std::sort(total.begin(), total.end(), collatesBefore);
    EXPECT_EQ(build("T", 0), total);

    std::vector<std::string> totalBranch1;
    // The branch filter goes by member: every row carrying Bert's number drops out, his detail row
    // included.
    std::copy_if(total.begin(), total.end(), std::back_inserter(totalBranch1),
        [&](const std::string& row) { return trailingMember(row) != bert; });
    EXPECT_EQ(build("T", 1), totalBranch1);
}

// Letter case and accents do not count: "de Vries" files under D, "Zo\xEB" beside "Zoe", and no
// small letter or accented name falls behind "Zavek".
TEST_F(IndexModesTest, SortIgnoresCaseAndAccents)
{
    family.addHead("anna", -1);
    // Rows equal but for case and accents keep the order of their member numbers.
    family.addDetail(3, "02 FEB 1902"); // for "anna" below, as Anna has it
    for (const char* name : { "Zo\xEB", "\xC9mile", "de Vries", "van Dijk", "Zavek, Zoe", "Zavek, Zo\xEB", "Dekker",
             "Oster", "\xD8ster" })
        family.addHead(name, -1);
    std::vector<std::string> names;
    // The first 27 characters are the name field; trimming drops its padding.
    for (const std::string& row : build("N", 0))
        names.push_back(trim(row.substr(0, 27)));
    EXPECT_EQ(names,
        (std::vector<std::string> { "Anna", "anna", "Bert", "de Vries", "Dekker", "\xC9mile", "Oster", "\xD8ster",
            "van Dijk", "Zavek, Zoe", "Zavek, Zo\xEB", "Zo\xEB" }));
}

TEST(CollationTest, FoldsWindows1252LettersAndOrdersTiesByTheirBytes)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        { "abc", "ABD" }, { "\xE9t\xE9", "etf" }, { "\xC7" "a", "cb" }, { "Stra\xDF", "Strat" }, { "\x8A" "a", "sb" },
        { "Ab", "ab" }, { "Zo", "Zo\xEB" }, { "A B", "AB" }, { "Jan,a", "Jan:" }, { "\xD1u", "Nv" },
    };
    for (const Case& c : cases) {
        EXPECT_LT(collate(c.before, c.after), 0) << c.before << " / " << c.after;
        EXPECT_GT(collate(c.after, c.before), 0) << c.before << " / " << c.after;
    }
    EXPECT_EQ(collate("Zo\xEB", "Zo\xEB"), 0);
    EXPECT_EQ(collationByte('e'), 'E');
    EXPECT_EQ(collationByte(0xEB), 'E');
    EXPECT_EQ(collationByte(':'), ':');
}

TEST_F(MemberIndexTest, SortEqualsPlainCollationAlsoForLongSharedBeginnings)
{
    // Names that share long beginnings, stop short of one another, repeat, or hold bytes such as
    // 0x01 and 0xFF.
    const char* names[] = { "Jansen, Pieter Member 12", "Jansen, Pieter Member 1", "Jansen, Pieter Member 12",
        "Jansen, Pieter", "Jansen, Pieter\xE9", "Jansen, Pieter\x01", "\xFFlast", "Jansen", "Jansen,",
        "Jansen, Pieter Member 2", "jansen, Pieter Member 2", "A", "Jansen, Pieter Membe", "Jansen, Pieter Membf" };
    int64_t code = 0;
    for (const char* name : names) {
        family.addHead(name, -1);
        family.addDetail(12, std::string("Job ") + name);
        ++code;
        // For the first name, code 1 gives "2 JAN 1911", so each member gets its own date and
        // repeated names still make different rows.
        family.addDetail(3, str(code % 28 + 1) + " JAN 19" + str(code % 90 + 10));
    }
    m.indsize = "T";
    std::vector<std::string> rows = buildIndexRows(m);
    std::vector<std::string> plain = rows;
    // Reversing first means the sort starts from a different order, so the check cannot pass just
    // by leaving the rows where they were.
    std::reverse(plain.begin(), plain.end());
    std::sort(plain.begin(), plain.end(), collatesBefore);
    EXPECT_EQ(rows, plain);
    // Total mode gives three rows per member here: the head's, the job's and the date's.
    EXPECT_EQ(rows.size(), 3 * std::size(names));
}

TEST_F(IndexModesTest, StartMemberGivesNaamAlsoWhenItsRowIsLeftOut)
{
    m.default_ = odd;
    // A non-zero value, to show that building sets C3C back to 0.
    m.C3C = 5;
    build("N", 0);
    EXPECT_EQ(m.naam, indexRow(t27("?Unknown"), t27("Continued"), odd));
    // DefaultNaam is the name field, "  Member " and the member number.
    EXPECT_EQ(m.DefaultNaam, t27("?Unknown") + "  Member " + str(odd));
    EXPECT_EQ(m.C3C, 0);

    // Dropped by the branch filter: both stay as they were.
    m.default_ = bert;
    build("N", 1);
    EXPECT_EQ(m.naam, indexRow(t27("?Unknown"), t27("Continued"), odd));
}

TEST_F(IndexModesTest, EmptyDataGivesNoRows)
{
    // A start one past recmax leaves no record to walk.
    m.start = m.recmax + 1;
    EXPECT_TRUE(build("T", 0).empty());
}

TEST_F(IndexModesTest, LinksOutsideTheDataStayInside)
{
    // Record 40000 lies past the data. The row still carries that number, but its second field is
    // empty: no name is read from outside the data.
    const int64_t lost = family.addRaw(12, t27("Lost detail"), 40000, 50000);
    const std::vector<std::string> rows = build("T", 0);
    EXPECT_NE(std::find(rows.begin(), rows.end(), indexRow(t27("Lost detail"), "", 40000)), rows.end());
    (void)lost;
}

} // namespace
} // namespace kalv
