/*
 * Prints two member blocks through DetailPaper to a Letter-size PDF, reads the file back with the
 * external pdftotext tool and checks the words line by line and page by page. The first block
 * starts near the foot of the page, so its children list breaks onto a second page, where the
 * header callback draws the next page number. The helpers split the pdftotext output into pages at
 * form feeds and into lines at newlines. They squeeze blanks so that layout spacing plays no part
 * in the comparison.
 */
#include "FamilyBuilder.h"
#include "FixedLongDate.h"

#include "base/ByteString.h"
#include "members/DetailView.h"
#include "platform/PrintPage.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

QApplication& app()
{
    // argc and argv are static because the QApplication keeps referring to them for its whole
    // life. The function-local static builds one application for the whole test binary, on the
    // first call.
    static int argc = 1;
    static char name[] = "test_members_pdf";
    static char* argv[] = { name, nullptr };
    static QApplication application(argc, argv);
    return application;
}

std::string pdfText(const std::string& pdf)
{
    QProcess tool;
    // The "-" sends the text to standard output, which is read below; -layout keeps each printed
    // line on one output line.
    tool.start("pdftotext", { "-layout", QString::fromStdString(pdf), "-" });
    // Waits at most 30 seconds. A tool that does not finish, or does not start, gives an empty
    // string, and the test asserts against that.
    if (!tool.waitForFinished(30000))
        return {};
    return tool.readAllStandardOutput().toStdString();
}

// Runs of blanks as one blank, none at the ends: the PDF keeps the words, not the exact spacing.
std::string squeeze(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // Skips a blank at the start or right after another blank, so " a  b" becomes "a b".
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(c);
    }
    // After the loop at most one trailing blank is left, because runs were already collapsed.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::vector<std::string> pageLines(const std::string& page)
{
    std::vector<std::string> lines;
    size_t from = 0;
    // The "<=" lets the piece after the last newline be read, or the whole text if it has none.
    // When the end is reached, from moves past size and the loop stops.
    while (from <= page.size()) {
        const size_t end = std::min(page.find('\n', from), page.size());
        const std::string line = squeeze(page.substr(from, end - from));
        // Empty and all-blank lines are dropped, so "a\n\n b \n" gives {"a", "b"}.
        if (!line.empty())
            lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

TEST(DetailPaperPdfTest, MembersPrintedToPdfReadBackLineByLineAndPageByPage)
{
    // The QApplication is created before any printer or font is used.
    app();
    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family(m);
    test::FixedLongDate dates;

    std::vector<int64_t> children;
    for (int i = 0; i < 13; ++i)
        children.push_back(family.addHead("Child" + str(i + 10), -2));
    const int64_t jan = family.addHead("Jan", -1);
    family.addDetail(3, "12 JAN 1900");
    family.addDetail(12, "Baker");
    // The children list is written by hand: the count byte 13, then each child as a zero high byte
    // and its record number as the low byte. The children must therefore stay below record 256.
    std::string text(1, static_cast<char>(13));
    for (const int64_t child : children)
        text += std::string { 0, static_cast<char>(child) };
    family.addDetail(26, text);

    test::ScratchDir dir;
    const std::string file = dir.file("members.pdf");
    {
        // The enclosing braces end the page and the printer before pdftotext runs, so the PDF is
        // complete on disk when it is read.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setFullPage(true);
        PainterPage page(printer);
        ASSERT_TRUE(page.isActive());
        page.setFont("Courier", 10);
        int pageNumber = 0;
        auto header = [&](PrintPage& g) {
            g.drawText("Kalvoran members Page " + str(++pageNumber), 70, 50);
            m.afdruk = 7;
        };
        header(page);
        m.Printen = true;
        m.afdruk = 60; // the block runs past line 71 within its children list
        m.recnr = jan;
        // DetailPaper calls header before a line that would fall off the page, which here draws
        // "Page 2".
        DetailPaper paper(m, page, header);
        showMember(m, paper);
        m.recnr = children[0];
        showMember(m, paper);
    }

    const std::string all = pdfText(file);
    ASSERT_FALSE(all.empty()) << "pdftotext gave nothing";
    std::vector<std::string> pages;
    size_t from = 0;
    // Each page is the text before a form feed; any text after the last form feed is not kept.
    for (size_t ff; (ff = all.find('\f', from)) != std::string::npos; from = ff + 1)
        pages.push_back(all.substr(from, ff - from));
    ASSERT_EQ(pages.size(), 2u) << all;

    // Page one: the header, then lines 61..71: name, member line, date (no weekday row on paper), job,
    // the list header and the first six children; the seventh child would fall off the page.
    std::vector<std::string> expectedFirst = {
        "Kalvoran members Page 1",
        "Lbl01 Jan",
        squeeze(memberLine(m, jan)),
        "Lbl03 12 JAN 1900",
        "Lbl12 Baker",
        "Lbl26:",
    };
    std::vector<std::string> expectedSecond = { "Kalvoran members Page 2" };
    for (size_t i = 0; i < children.size(); ++i) {
        // Records 10 and 11 are the placeholders: printed without a number.
        const bool placeholder = children[i] == 10 || children[i] == 11;
        // Names run Child10..Child22 by index, while record numbers start at 2 because record 1 is
        // the header, so Child18 and Child19 sit in records 10 and 11.
        const std::string row = "Lbl01** Child" + str(static_cast<int64_t>(i) + 10)
            + (placeholder ? std::string() : " " + str(children[i]));
        (i < 6 ? expectedFirst : expectedSecond).push_back(row);
    }
    // The block closes with a 51-dash line after the last children on page two. The second
    // member's block then follows on the same page with its own closing line.
    expectedSecond.push_back(std::string(51, '-'));
    expectedSecond.push_back("Lbl01 Child10");
    expectedSecond.push_back(squeeze(memberLine(m, children[0])));
    expectedSecond.push_back(std::string(51, '-'));
    EXPECT_EQ(pageLines(pages[0]), expectedFirst) << pages[0];
    EXPECT_EQ(pageLines(pages[1]), expectedSecond) << pages[1];
}

} // namespace
} // namespace kalv
