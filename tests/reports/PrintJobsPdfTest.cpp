#include "PdfPrinter.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "members/DetailView.h"
#include "members/FamilyBuilder.h"
#include "members/QuietWindow.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "startup/Module1.h"
#include "startup/StartupData.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPalette>

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

// The header's second line. It is set as m.SterString and compared exactly by expectHeader.
const std::string kStars(78, '*');

// Runs of blanks as one, none at the ends: the words as the PDF gives them back.
std::string squeezed(const std::string& text)
{
    // A blank is kept only after a kept non-blank, so leading blanks and inner runs vanish. For
    // example, "  Zavek,  Pieter " becomes "Zavek, Pieter".
    std::string out;
    for (const char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out.push_back(c);
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}
// Set as m.Streep. The index job prints it as the separator after each group of five rows.
const std::string kDashes(82, '-');

class PrintJobsPdfTest : public ::testing::Test
{
protected:
    PrintJobsPdfTest()
    {
        // A QApplication has to exist before the window is built. The members listed below are set
        // up before this body runs, so pdf is already installed when the window is made.
        test::ensureApplication();
        // PL[10] is the cancel message, and PL[11], PL[12], PL[13] and PL[15] become parts of the
        // page titles. ldatum appears after "as of" and "data of", and pdatum after "photographs
        // of".
        m.PL[10] = "Printing cancelled.";
        m.PL[11] = "All members, as of";
        m.PL[12] = " - photographs of ";
        m.PL[13] = " - data of ";
        m.PL[15] = "Selected members, as of ";
        m.ldatum = "12-12-2026";
        m.pdatum = "01-11-2026";
        m.SterString = kStars;
        m.Streep = kDashes;
        window = test::quietMainWindow(m);
    }

    // Reads pdf.lastFile, which a cancelled job leaves at the earlier file.
    std::vector<test::PdfPage> printed() { return test::readPdfPages(pdf.lastFile); }

    // The body lines of a page, from line 8 on, as texts.
    static std::map<int, std::string> body(const test::PdfPage& page)
    {
        std::map<int, std::string> lines;
        for (const auto& [line, text] : page)
            if (line >= 8)
                lines[line] = text.text;
        return lines;
    }

    static void expectHeader(const test::PdfPage& page, const std::string& title, int number)
    {
        // A failed ASSERT here returns only from this helper, so the calling test goes on with its
        // other checks.
        ASSERT_TRUE(page.count(4) && page.count(5));
        EXPECT_EQ(page.at(4).text, "Kalvoran " + title + " Page " + str(number));
        EXPECT_EQ(page.at(5).text, kStars);
        // "  Kalvoran" at x 70: the two blanks take two Courier 10 widths of 6 points.
        EXPECT_NEAR(page.at(4).x, 82, 1.5);
        EXPECT_NEAR(page.at(5).x, 60, 1.5);
    }

    // Declaration order matters: members are destroyed in reverse, so the window goes before pdf
    // puts the previous dialog back.
    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
    test::RecordingPlatform platform;
    test::ScratchDir dir;
    test::PdfPrinterDialog pdf { dir.path() };
    std::unique_ptr<Window1> window;
};

TEST_F(PrintJobsPdfTest, SelectedMembersFillLines8To71AndBreakAfterTheLast)
{
    // 64 rows: a full first page, then a page that holds only its header.
    for (int i = 1; i <= 64; ++i) {
        // Most rows have an empty code.
        std::string code;
        if (i == 2)
            code = "123";
        else if (i == 3)
            code = "10";
        else if (i == 4)
            code = "P45";
        window->Listbox2->addRow(std::vector<std::string> { "Row" + str(i), code });
    }
    window->_PrSelMembrs_Action();
    EXPECT_TRUE(platform.messages.empty());

    const std::vector<test::PdfPage> pages = printed();
    ASSERT_EQ(pages.size(), 2u);
    expectHeader(pages[0], "Selected members, as of 12-12-2026", 1);
    expectHeader(pages[1], "Selected members, as of 12-12-2026", 2);
    const std::map<int, std::string> first = body(pages[0]);
    ASSERT_EQ(first.size(), 64u);
    EXPECT_EQ(first.begin()->first, 8);
    EXPECT_EQ(first.rbegin()->first, 71);
    EXPECT_EQ(first.at(8), "Row1");
    // The PDF joins words with one blank, so the two blanks before the number read back as one.
    EXPECT_EQ(first.at(9), "Row2 123"); // a member number after two blanks
    EXPECT_EQ(first.at(10), "Row3"); // the placeholder's number is left out
    EXPECT_EQ(first.at(11), "Row4"); // "P45" holds no leading number
    EXPECT_EQ(first.at(71), "Row64");
    // The rows start 15 character widths of 6 points right of the stars' x of 60, at 150.
    EXPECT_NEAR(pages[0].at(8).x, 60 + 15 * 6, 1.5);
    EXPECT_TRUE(body(pages[1]).empty());
    EXPECT_EQ(m.page, 2);
}

TEST_F(PrintJobsPdfTest, IndexPrintsASeparatorAfterEveryFifthRowOfEachPage)
{
    window->List1Label1->setText(QStringLiteral("Name index"));
    std::vector<std::string> rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back("Member " + str(i));
    window->ListBox1->addRows(rows);

    window->_PrintIndex_Action();
    const std::vector<test::PdfPage> pages = printed();
    ASSERT_EQ(pages.size(), 2u);
    expectHeader(pages[0], "Name index - data of 12-12-2026", 1);
    expectHeader(pages[1], "Name index - data of 12-12-2026", 2);

    // Page 1: ten groups of five rows with their dashes (lines 8 to 67), four rows on 68 to 71.
    std::map<int, std::string> expected;
    // Ten groups of five rows take 60 lines (8 to 67). Rows 51 to 54 fill 68 to 71, and the 64
    // lines fill the page.
    int line = 8;
    for (int i = 1; i <= 54; ++i) {
        expected[line++] = "Member " + str(i);
        if (i % 5 == 0)
            expected[line++] = kDashes;
    }
    EXPECT_EQ(body(pages[0]), expected);
    // Index rows are indented ten widths, to x 120.
    EXPECT_NEAR(pages[0].at(8).x, 60 + 10 * 6, 1.5);
    // Page 2 counts its groups afresh: row 55 on line 8, dashes after its fifth row.
    expected.clear();
    line = 8;
    for (int i = 55; i <= 60; ++i) {
        expected[line++] = "Member " + str(i);
        if (i == 59)
            expected[line++] = kDashes;
    }
    EXPECT_EQ(body(pages[1]), expected);
}

TEST_F(PrintJobsPdfTest, IndexOf54RowsEndsWithAHeaderOnlyPageAndOtherTitlesTakeThePhotoDate)
{
    window->List1Label1->setText(QStringLiteral("Photograph index"));
    std::vector<std::string> rows(54, "Member");
    window->ListBox1->addRows(rows);
    window->_PrintIndex_Action();
    const std::vector<test::PdfPage> pages = printed();
    ASSERT_EQ(pages.size(), 2u);
    expectHeader(pages[1], "Photograph index - photographs of 01-11-2026", 2);
    EXPECT_TRUE(body(pages[1]).empty());
    EXPECT_EQ(body(pages[0]).rbegin()->first, 71);
}

TEST_F(PrintJobsPdfTest, EmptyListsPrintOnePageWithItsHeaderAndEveryJobCountsPagesFromOne)
{
    window->List1Label1->setText(QStringLiteral("Total index"));
    // An empty index still opens one page with its header.
    window->_PrintIndex_Action();
    std::vector<test::PdfPage> pages = printed();
    ASSERT_EQ(pages.size(), 1u);
    expectHeader(pages[0], "Total index - data of 12-12-2026", 1);
    EXPECT_TRUE(body(pages[0]).empty());

    // A second job writes job2.pdf, which printed() now reads, and its page number starts again at
    // 1.
    window->_PrSelMembrs_Action();
    pages = printed();
    ASSERT_EQ(pages.size(), 1u);
    expectHeader(pages[0], "Selected members, as of 12-12-2026", 1);
    EXPECT_TRUE(body(pages[0]).empty());
}

TEST_F(PrintJobsPdfTest, AllMembersPrintsEveryHeadFromStartButThePlaceholders)
{
    // Raw records pad the file so that the two heads land on records 10 and 11.
    while (m.recmax < 9)
        family.addRaw(30, fitLeft("note", 27), 0, 0);
    const int64_t father = family.addHead("N.N. father", -1); // record 10
    const int64_t mother = family.addHead("N.N. mother", -2); // record 11
    ASSERT_EQ(father, 10);
    ASSERT_EQ(mother, 11);
    // Enough members to run over a page: seven lines each.
    std::vector<int64_t> members;
    for (int i = 0; i < 12; ++i) {
        members.push_back(family.addHead("Member " + str(i + 1), -1));
        // The years run from 1910 to 1921, and fitRight keeps each at two digits.
        family.addDetail(3, "12 JAN 19" + fitRight(str(i + 10), 2));
        family.addDetail(12, "Leiden");
        family.addDetail(11, "Baker");
    }
    window->Listbox2->addRow(std::vector<std::string> { "shown before", "" });
    m.mbrrec = members[0];

    window->_PrintAllMmbrs_Action();
    EXPECT_FALSE(m.Printen);
    EXPECT_EQ(m.mbrrec, members[0]); // the member on display stays so
    EXPECT_EQ(window->Listbox2->rowCount(), 1); // nothing of the job went to the screen

    const std::vector<test::PdfPage> pages = printed();
    // Seven printed lines for each of 12 members are 84 lines, more than the 64 body lines of one
    // page.
    ASSERT_GE(pages.size(), 2u);
    std::vector<std::string> all;
    for (size_t p = 0; p < pages.size(); ++p) {
        expectHeader(pages[p], "All members, as of 12-12-2026", static_cast<int>(p) + 1);
        for (const auto& [line, text] : body(pages[p])) {
            EXPECT_LE(line, 71) << text;
            all.push_back(text);
        }
        // Each page's body starts at x 156, 16 widths of 6 points right of the stars.
        EXPECT_NEAR(pages[p].at(8).x, 156, 1.5);
    }
    // One block per member: name, member line, date, residence, job, closing dashes.
    ASSERT_EQ(all.size(), members.size() * 6);
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(all[i * 6], "Lbl01 Member " + str(static_cast<int64_t>(i) + 1));
        EXPECT_EQ(all[i * 6 + 5], std::string(51, '-'));
    }
    for (const std::string& text : all)
        EXPECT_EQ(text.find("N.N."), std::string::npos) << text;
}

// Printing every member shows none of them: the member on display stays the one noted as shown, the
// window keeps that member's colour (member 155, printed last here, has a colour of its own), and a
// language switch afterwards shows that member again.
TEST_F(PrintJobsPdfTest, AllMembersLeavesTheMemberOnDisplayAndItsColour)
{
    test::ScratchDir data;
    m.photo = data.path();
    ASSERT_TRUE(test::writeFile(m.photo + "T2.oms", test::languageFile("en")));
    m.Taal = 1;
    const int64_t shown = family.addHead("Shown before the job", -1);
    // Padding makes the second head record 155, the member with a colour of its own.
    while (m.recmax < 154)
        family.addRaw(30, fitLeft("note", 27), 0, 0);
    const int64_t printedLast = family.addHead("Printed last", -2);
    ASSERT_EQ(printedLast, 155);
    const auto colour = [this] { return window->centralWidget()->palette().color(QPalette::Window); };
    m.recnr = shown;
    // Shows the member in m.recnr the usual way, which sets m.mbrrec and the colour that the job
    // must leave alone.
    window->Lijsten(m.Drukker);
    ASSERT_EQ(m.mbrrec, shown);
    ASSERT_EQ(colour(), QColor(178, 251, 255));
    // The row count before the job, which the job must not change.
    const int rows = window->Listbox2->rowCount();

    window->_PrintAllMmbrs_Action();
    std::string all;
    for (const test::PdfPage& page : printed())
        for (const auto& [line, text] : body(page))
            all += text + "\n";
    EXPECT_NE(all.find("Printed last"), std::string::npos) << all;
    EXPECT_EQ(m.mbrrec, shown);
    EXPECT_EQ(colour(), QColor(178, 251, 255));
    EXPECT_EQ(window->Listbox2->rowCount(), rows);

    window->_TaalEnglish_Action();
    EXPECT_EQ(m.Taal, 2);
    EXPECT_EQ(m.mbrrec, shown);
    EXPECT_EQ(colour(), QColor(178, 251, 255));
    ASSERT_GT(window->Listbox2->rowCount(), 0);
    const int last = window->Listbox2->rowCount() - 1;
    // After the language switch, the list is rebuilt for the shown member, whose number, prefixed
    // with "P", stands in the last row's second column.
    EXPECT_EQ(window->Listbox2->cell(last, 1), "P" + str(shown));
    std::string list;
    for (int r = 0; r <= last; ++r)
        list += window->Listbox2->text(r) + "\n";
    EXPECT_NE(list.find("Shown before the job"), std::string::npos) << list;
    EXPECT_EQ(list.find("Printed last"), std::string::npos) << list;
}

TEST_F(PrintJobsPdfTest, IndexPrintedFromTheStatisticsViewIsTheRebuiltIndex)
{
    family.addHead("Zavek, Pieter", -1);
    family.addHead("Bakker, Anna", -2);
    // Rebuilds ListBox1 from the two heads. Its rows are squeezed so that they compare with the
    // PDF's single-blank lines.
    window->IndexTotal();
    std::vector<std::string> index;
    for (int r = 0; r < window->ListBox1->rowCount(); ++r)
        index.push_back(squeezed(window->ListBox1->text(r)));
    ASSERT_EQ(index.size(), 2u);
    window->_ViewStat_Action();
    ASSERT_TRUE(m.Stat);

    window->_PrintIndex_Action();
    // Printing the index leaves the statistics view. The printed rows are those that IndexTotal
    // built, under that index's title.
    EXPECT_FALSE(m.Stat);
    const std::vector<test::PdfPage> pages = printed();
    ASSERT_EQ(pages.size(), 1u);
    expectHeader(pages[0], "Normal Index (Zavek 1+2+3) - data of 12-12-2026", 1);
    std::vector<std::string> lines;
    for (const auto& [line, text] : body(pages[0]))
        lines.push_back(text);
    EXPECT_EQ(lines, index);
}

TEST_F(PrintJobsPdfTest, CancelledDialogsLeaveNothingHalfSet)
{
    // Every open now returns no page, yet still adds to pdf.opened.
    pdf.cancel = true;
    window->PrintText = "earlier job";
    m.page = 3;
    window->Listbox2->addRow("row");

    window->_PrSelMembrs_Action();
    // PL[10] is the message recorded for a cancelled selected-members job.
    EXPECT_EQ(platform.messages, std::vector<std::string> { "Printing cancelled." });
    window->_PrintAllMmbrs_Action();
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages.back(), "Printing cancelled.");
    // The all-members job does not leave m.Printen set after a cancel.
    EXPECT_FALSE(m.Printen);
    window->List1Label1->setText(QStringLiteral("Name index"));
    window->_PrintIndex_Action();
    EXPECT_EQ(platform.messages.size(), 2u); // the index job says nothing

    // All three actions asked the dialog, while PrintText and m.page keep the values set before.
    EXPECT_EQ(pdf.opened, 3);
    EXPECT_EQ(window->PrintText, "earlier job");
    EXPECT_EQ(m.page, 3);
}

} // namespace
} // namespace kalv
