#include "base/ByteString.h"
#include "reports/BirthdayList.h"
#include "reports/TextFile.h"

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

TEST(BirthdayListTest, EntryRowsArePaddedSoTheMemberNumberEndsInColumn59)
{
    struct Case {
        std::string line;
        std::string row;
    };
    const std::string text40 = "0315 Pieter Zavek (1970)           " + fitRight("1205", 5);
    const std::string text62 = "0315 " + std::string(52, 'x') + fitRight("1205", 5);
    const Case cases[] = {
        // 40 bytes with member 1205: 19 blanks go in before the number field.
        { text40, "  " + mid(text40, 3, 33) + std::string(19, ' ') + " 1205" },
        // A number of 10 or less is no member number for the layout.
        { mid(text40, 1, 35) + "    7", "  " + mid(text40, 3, 33) + "    7" },
        { mid(text40, 1, 35) + "   10", "  " + mid(text40, 3, 33) + "   10" },
        // 59 bytes or more: nothing is inserted.
        { text62, "  " + mid(text62, 3) },
        { "0101" + std::string(50, '.') + "  123", "  01" + std::string(50, '.') + "  123" },
        // Shorter than the number field: kept as it is.
        { "0312", "  12" },
        { "123", "  3" },
        { "", "  " },
        { "0", "  " },
        // Exactly five bytes holding a number: all of it is the field.
        { "  999", "  " + std::string(54, ' ') + "999" },
    };
    for (const Case& c : cases) {
        const std::string row = birthdayEntryRow(c.line);
        EXPECT_EQ(row, c.row) << '"' << c.line << '"';
    }
    EXPECT_EQ(birthdayEntryRow(text40).size(), 59u);
    EXPECT_EQ(mid(birthdayEntryRow(text40), 55), " 1205");
}

std::vector<std::string> texts(const BirthdayList& list)
{
    std::vector<std::string> out;
    for (const BirthdayRow& row : list.rows)
        out.push_back(row.text);
    return out;
}

const std::vector<std::string> kFile = {
    "0000Verjaardagen familie Zavek",
    "0100JANUARI",
    "0105Anna Zavek                       102",
    "0200FEBRUARI",
    "0214Jan Bakker                        12",
    "0300MAART 1950",
    "0315Eva Hoekstra                       7",
    "1200DECEMBER",
    "1224Kees Brouwer                      13",
};

TEST(BirthdayListTest, RowsInFileOrderThenJanuaryAgain)
{
    const BirthdayList list = buildBirthdayList(kFile, "03");
    const std::vector<std::string> expected = {
        "  ",
        "        Verjaardagen familie Zavek",
        "  ",
        "     JANUARI",
        "  ",
        birthdayEntryRow(kFile[2]),
        "  ",
        "     FEBRUARI",
        "  ",
        birthdayEntryRow(kFile[4]),
        "  ",
        "     MAART 1950",
        "  ",
        "  15Eva Hoekstra                       7",
        "  ",
        "     DECEMBER",
        "  ",
        birthdayEntryRow(kFile[8]),
        // January again, its heading two blanks in.
        "  ",
        "  JANUARI",
        "  ",
        birthdayEntryRow(kFile[2]),
    };
    EXPECT_EQ(texts(list), expected);
    EXPECT_EQ(list.top, 11); // March's heading
    EXPECT_EQ(birthdayEntryRow(kFile[2]), "  05" + fitLeft("Anna Zavek", 50) + "  102");

    // Only entries lead to a member: not the title, the spacers or "MAART 1950".
    for (size_t i = 0; i < list.rows.size(); ++i) {
        const bool entry = i == 5 || i == 9 || i == 13 || i == 17 || i == 21;
        EXPECT_EQ(list.rows[i].entry, entry) << i;
    }
}

TEST(BirthdayListTest, ScrollTargetIsTheCurrentMonthsLastHeading)
{
    struct Case {
        const char* month;
        int top;
    };
    const Case cases[] = { { "01", 3 }, { "02", 7 }, { "03", 11 }, { "12", 15 }, { "06", 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(buildBirthdayList(kFile, c.month).top, c.top) << c.month;

    std::vector<std::string> twice = kFile;
    twice.push_back("0300MAART (vervolg)");
    EXPECT_EQ(buildBirthdayList(twice, "03").top, 19);
}

TEST(BirthdayListTest, JanuaryRepeatEndsAtFebruaryOrAtTheEndOfTheFile)
{
    // No "0200" line: the repeat takes every January line up to the end of the file.
    const std::vector<std::string> noFebruary
        = { "0100JANUARI", "0101Een            11", "0300MAART", "0102Twee           12" };
    std::vector<std::string> rows = texts(buildBirthdayList(noFebruary, "01"));
    const std::vector<std::string> tail(rows.end() - 5, rows.end());
    EXPECT_EQ(tail,
        (std::vector<std::string> {
            "  ", "  JANUARI", "  ", birthdayEntryRow(noFebruary[1]), birthdayEntryRow(noFebruary[3]) }));

    // The first line is not tested for the end; a later "0200" line is.
    const std::vector<std::string> februaryFirst
        = { "0200FEBRUARI", "0101Een            11", "0200FEBRUARI", "0102Twee           12" };
    rows = texts(buildBirthdayList(februaryFirst, "01"));
    EXPECT_EQ(rows.back(), birthdayEntryRow(februaryFirst[1]));
    EXPECT_EQ(rows.size(), 1u + 3 + 1 + 3 + 1 + 1);

    // Without January lines the list ends with December.
    const std::vector<std::string> noJanuary = { "0000Titel", "1200DECEMBER", "1224Kees     13" };
    EXPECT_EQ(texts(buildBirthdayList(noJanuary, "12")).size(), 1u + 1 + 3 + 1);
}

TEST(BirthdayListTest, LinesAreReadByTheirFirstFourBytes)
{
    const std::vector<std::string> lines = { "0001Nieuwjaar", "0000Tweede titel", "", "0500", "01", "0100 1950" };
    const BirthdayList list = buildBirthdayList(lines, "05");
    const std::vector<std::string> expected = {
        "  ",
        "  01Nieuwjaar", // "00" and a day: an entry
        "        Tweede titel", // a title wherever it stands
        "  ", // an empty line
        "  ",
        "     ",
        "  ", // a heading without a caption
        "  ", // "01": too short for a heading
        "  ",
        "      1950",
        "  ",
        // January again: the short line is an entry, the heading two blanks in.
        "  ",
        "  ",
        "   1950",
        "  ",
    };
    EXPECT_EQ(texts(list), expected);
    EXPECT_EQ(list.top, 5);
    EXPECT_FALSE(list.rows[9].entry); // a year in a heading is no member
}

TEST(TextFileTest, LinesWithoutTheirLineEnds)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "", { "" } },
        { "a", { "a" } },
        { "a\r\nb\r\n", { "a", "b" } },
        { "a\nb", { "a", "b" } },
        { "a\rb\r", { "a", "b" } },
        { "a\r\n\r\nb", { "a", "", "b" } },
        { "\n", { "" } },
        { "a\n\n", { "a", "" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

} // namespace
} // namespace kalv
