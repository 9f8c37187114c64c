/*
 * Checks the statistics report. Media list lines are counted into five tallies: pictures,
 * gravestones, documents, videos and sounds. buildStatistics turns the records held by Module1
 * into two row lists. One lists the members sorted by name and closed by a " ==== " row. The other
 * has sixteen fixed count rows (media, branches, members by gender and the record total), followed
 * by one row per name group. Family tests build their records through FamilyBuilder on a freshly
 * reset Module1 with the statistics phrases set, so every caption in the rows is known.
 */
#include "members/FamilyBuilder.h"

#include "base/ByteString.h"
#include "reports/StatisticsRows.h"
#include "startup/Module1.h"
#include "StatisticsPhrases.h"

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

TEST(StatisticsRowsTest, MediaLinesCountByTheirLastThreeBytesAndFirstByte)
{
    // Each case is one list line and the tallies it alone adds, in the order pictures,
    // gravestones, documents, videos, sounds, as the count rows further down show for the tallies
    // {7, 2, 1, 3, 4}.
    struct Case {
        const char* line;
        MediaCounts expected;
    };
    // Worked cases: "G102-01.jpg" adds to both pictures and gravestones, and "D102 brief.pdf" adds
    // to pictures and documents. Lines ending in "txt" or "wxt", the two-byte line "pg" and the
    // empty line add nothing.
    const Case cases[] = {
        { "P102-01.jpg", { 1, 0, 0, 0, 0 } }, { "G102-01.jpg", { 1, 1, 0, 0, 0 } },
        { "D102 akte.jpg", { 1, 0, 1, 0, 0 } }, { "D102 brief.pdf", { 1, 0, 1, 0, 0 } },
        { "P102 scan.pdf", { 1, 0, 0, 0, 0 } }, { "P102-02.lpg", { 1, 0, 0, 0, 0 } },
        { "G102-02.spg", { 1, 1, 0, 0, 0 } }, { "V102-01.mp4", { 0, 0, 0, 1, 0 } },
        { "V102-02.mov", { 0, 0, 0, 1, 0 } }, { "V102-03.qt", { 0, 0, 0, 1, 0 } }, { "S102-01.wav", { 0, 0, 0, 0, 1 } },
        { "S102-02.mp3", { 0, 0, 0, 0, 1 } }, { "G102 tekst.txt", {} }, { "P102 verhaal.wxt", {} }, { "pg", {} },
        { "", {} }, { "P102-01.JPG", {} }, // byte-wise: the types are lower case
        { "P102-01.jpg ", {} }, // the type is the last three bytes, a trailing blank included
    };
    // Sums every case line by line, so the whole list counted in one call must give the same
    // tallies as the lines counted one at a time.
    MediaCounts all;
    std::string list;
    for (const Case& c : cases) {
        MediaCounts counts;
        countMediaLine(counts, c.line);
        EXPECT_EQ(counts, c.expected) << '"' << c.line << '"';
        countMediaLine(all, c.line);
        // Each line gets the CR LF ending a list file carries.
        list += std::string(c.line) + "\r\n";
    }
    // A whole list: its line ends are no part of the type.
    EXPECT_EQ(countMediaText(list), all);
    // A lone LF and a lone CR each end a line as well: one picture, one video and one sound.
    EXPECT_EQ(countMediaText("P1.jpg\nV1.mp4\rS1.wav"), (MediaCounts { 1, 0, 0, 1, 1 }));
    EXPECT_EQ(countMediaText(""), MediaCounts {});
}

// Members are initialised in declaration order, so the fresh state is made before the Module1
// reference and the builder that writes into it; the phrases are set only once all three exist.
class StatisticsFamily : public ::testing::Test
{
protected:
    StatisticsFamily()
    {
        test::setStatisticsPhrases(m);
    }
    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
};

TEST_F(StatisticsFamily, SmallFamilyGivesItsRowsInTheirFinalOrder)
{
    // addHead returns the head's record number; its second argument sets branch and gender as the
    // trailing notes say.
    const int64_t a = family.addHead("Zavek, Pieter", -1); // branch 1, man
    family.addDetail(3, "12 JAN 1900");
    const int64_t b = family.addHead("Zavek, Anna", -2); // branch 1, woman
    const int64_t c = family.addHead("Bakker, Jan", -4); // branch 2, man
    const int64_t d = family.addHead("Hoekstra, Eva", -8); // branch 3, woman
    const int64_t e = family.addHead("Brouwer, Kees", -10); // branch 4: branch 3 here, and an other
    const int64_t f = family.addHead("Bakker, Geert", -3); // branch 2, gender not recorded
    family.addHead("  hidden", -1); // two blanks: neither listed nor counted
    const int64_t g = family.addHead(" Onbekend", 0); // one blank: listed and counted, no name group
    family.addRaw(1, fitLeft("Not a head", 27), 5, 0); // kind 1 with an owner: no head here
    const MediaCounts media { 7, 2, 1, 3, 4 };

    // The media tallies go in as given; only the member and name rows come from the records.
    const StatisticsRows rows = buildStatistics(m, media);

    // The leading blank of " Onbekend" sorts it before every letter; the two-blank hidden head has
    // no row at all.
    const std::vector<std::string> members = {
        statisticsMemberRow(" Onbekend", g),
        statisticsMemberRow("Bakker, Geert", f),
        statisticsMemberRow("Bakker, Jan", c),
        statisticsMemberRow("Brouwer, Kees", e),
        statisticsMemberRow("Hoekstra, Eva", d),
        statisticsMemberRow("Zavek, Anna", b),
        statisticsMemberRow("Zavek, Pieter", a),
        " ==== ",
    };
    EXPECT_EQ(rows.members, members);
    // 28 bytes: the name padded to 23, then the record number right-aligned in 5.
    EXPECT_EQ(rows.members[1].size(), 28u);
    EXPECT_EQ(rows.members[1], fitLeft("Bakker, Geert", 23) + fitRight(str(f), 5));

    // The total is recmax minus start, right-aligned in nine columns.
    const std::string recordTotal = fitRight(str(m.recmax - m.start), 9) + " records in all";
    // Worked: seven members a to g; men a and c, women b and d, others e, f and g. Each name row
    // holds the name up to its first blank, padded to fifteen bytes; Zavek and Bakker have two
    // heads each, and g has no such word.
    const std::vector<std::string> counts = {
        "E       7 x pictures",
        "D       2 x gravestones",
        "C       1 x Documents",
        "B",
        "A       3 x videos",
        "9       4 x sounds",
        "8",
        "7       3 x Members Index Zavek 1",
        "6       2 x Members Index Zavek 2",
        "5       2 x Members Index Zavek 3",
        "4       7 x members",
        "3       2 x women",
        "2       2 x men",
        "1       3 x others",
        "0",
        recordTotal,
        // Equal counts in descending order of the word.
        "        2 x  Zavek,         ",
        "        2 x  Bakker,        ",
        "        1 x  Hoekstra,      ",
        "        1 x  Brouwer,       ",
    };
    EXPECT_EQ(rows.counts, counts);
}

TEST_F(StatisticsFamily, WordsAreComparedWholeAndCutOnlyInTheirRow)
{
    // The same first fifteen bytes, different words: two groups whose rows read alike.
    const int64_t a = family.addHead("Abcdefghijklmnopq X", -1);
    family.addHead("Abcdefghijklmnopr Y", -1);
    // A five-digit member number joins a name without blanks: the whole row is its word.
    while (m.recmax < 12344)
        family.addRaw(2, fitLeft("", 27), 0, 0);
    const int64_t big = family.addHead("Abcdefghijklmnopqrstuvwxyz", -2);
    ASSERT_EQ(big, 12345);
    (void)a;

    const StatisticsRows rows = buildStatistics(m, {});
    // A 19-byte name is padded to 23, and the record number fills the last five columns.
    EXPECT_EQ(rows.members[0], "Abcdefghijklmnopq X     " + fitRight(str(a), 4));
    // The 26-byte name is cut at 23 bytes and the number follows with no blank.
    EXPECT_EQ(rows.members[1], "Abcdefghijklmnopqrstuvw12345");
    // Rows from index 16 on are the name groups, after the sixteen fixed rows.
    std::vector<std::string> names(rows.counts.begin() + 16, rows.counts.end());
    // Three groups, because the whole words differ past byte 15, yet each row shows only the first
    // fifteen bytes.
    EXPECT_EQ(names,
        (std::vector<std::string> {
            "        1 x  Abcdefghijklmno", "        1 x  Abcdefghijklmno", "        1 x  Abcdefghijklmno" }));
}

TEST(StatisticsRowsTest, NamesThatDifferInCaseOrAccentsOnlyFormOneGroup)
{
    struct Case {
        std::vector<const char*> names;
        std::vector<std::string> groups; // the name rows, in their final order
    };
    // The first member's spelling names the group: "de" from "de Boer, Kees", "Zoe" from "Zoe
    // Anna". The upper-case and accented spellings join it, and the other name stays a group of
    // one.
    const std::vector<Case> cases = {
        { { "de Boer, Kees", "De Boer, Lies", "de Boer, Wim", "Dekker, Jan" },
            { "        3 x  de             ", "        1 x  Dekker,        " } },
        { { "Zoe Anna", "Zo\xeb Bart", "ZOE Carl", "Zwart, Eva" },
            { "        3 x  Zoe            ", "        1 x  Zwart,         " } },
    };
    for (const Case& c : cases) {
        // Each case resets its own state, since a plain TEST has no fixture.
        test::FreshState fresh;
        Module1& m = Module1::instance();
        test::setStatisticsPhrases(m);
        test::FamilyBuilder family { m };
        for (const char* name : c.names)
            family.addHead(name, -1);
        const StatisticsRows rows = buildStatistics(m, {});
        std::vector<std::string> groups;
        for (const std::string& row : rows.counts) {
            // Worked: a media row such as "E       7 x pictures" has " x p" at bytes 9 to 12,
            // while a name row has " x  ", so only name rows pass.
            if (row.size() > 13 && row.substr(9, 4) == " x  ")
                groups.push_back(row);
        }
        EXPECT_EQ(groups, c.groups) << c.names[0];
    }
}

TEST_F(StatisticsFamily, NoHeadsAndATotalBelowZero)
{
    // A kind 3 record is no head, so the member list holds only the closing row.
    family.addRaw(3, fitLeft("12 JAN 1900", 27), 0, 0);
    StatisticsRows rows = buildStatistics(m, {});
    EXPECT_EQ(rows.members, std::vector<std::string> { " ==== " });
    // Only the sixteen fixed rows are left.
    EXPECT_EQ(rows.counts.size(), 16u); // no name rows
    EXPECT_EQ(rows.counts[10], "4       0 x members");

    // Worked: with start five past recmax, recmax - start is -5, shown right-aligned in nine
    // columns.
    m.start = m.recmax + 5;
    rows = buildStatistics(m, {});
    EXPECT_EQ(rows.counts.back(), "       -5 records in all");
}

} // namespace
} // namespace kalv
