/*
 * Drives Window1 through its report views, over a small family built on a reset Module1. The
 * statistics view takes over both list boxes until CommandStat or a media reset gives them back.
 * The birthday list is read from Birthdays.txt and opens at the current month. The ancestry text
 * is loaded into the Window2 singleton. Print-all runs every member as one job. A recording
 * platform captures messages and supplies the month, a scratch directory serves as both photo and
 * data path, and CountingPrinter installs itself as the print dialog for a job, so that very long
 * jobs can be measured without keeping every line.
 */
#include "base/ByteString.h"
#include "base/Encoding.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "members/FamilyBuilder.h"
#include "members/FixedLongDate.h"
#include "members/LinkedListsFamily.h"
#include "base/RecordTables.h"
#include "members/DetailView.h"
#include "members/MemberIndex.h"
#include "members/QuietWindow.h"
#include "platform/Download.h"
#include "platform/PrintPage.h"
#include "platform/PrinterDialog.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "platform/TextFit.h"
#include "reports/BirthdayList.h"
#include "reports/Window2.h"
#include "startup/Module1.h"
#include "StatisticsPhrases.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QFontMetrics>
#include <QStyle>
#include <QTest>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace kalv
{
namespace
{

class Window1ReportsTest : public ::testing::Test
{
protected:
    // Note records fill up to record 11, so the heads, details and note that follow fall on
    // records 12 to 18, the numbers written in kBirthdays.
    Window1ReportsTest()
    {
        test::ensureApplication();
        while (m.recmax < 11)
            family.addRaw(30, fitLeft("note", 27), 0, 0);
        pieter = family.addHead("Zavek, Pieter", -1);
        family.addDetail(3, "12 JAN 1900");
        anna = family.addHead("Zavek, Anna", -2);
        family.addDetail(3, "05 MAR 1902");
        jan = family.addHead("Bakker, Jan", -4);
        family.addDetail(12, "Leiden");
        note = family.addRaw(30, fitLeft("a note", 27), 0, 0);
        test::setStatisticsPhrases(m);
        // The window is built from this state; the photo and data paths then point into the
        // scratch directory, where the tests write KalvList.txt, Birthdays.txt and the ancestry
        // files.
        window = test::quietMainWindow(m);
        m.photo = dir.path();
        m.path = dir.path();
        m.indsize = "N";
        // IndexTotal fills ListBox1 with the index, and show(anna) puts her details in Listbox2;
        // the statistics view must later restore exactly this state.
        window->IndexTotal();
        show(anna);
    }

    // Sets the current record and asks Lijsten to list it, passing m.Drukker.
    void show(int64_t member)
    {
        m.recnr = member;
        window->Lijsten(m.Drukker);
    }
    std::vector<std::string> rows(const ListBox& list) const
    {
        std::vector<std::string> texts;
        for (int r = 0; r < list.rowCount(); ++r)
            texts.push_back(list.text(r));
        return texts;
    }
    // Clicks column 0 of ListBox1 at a fixed point inside the cell.
    void click(int row) { window->ListBox1_CellClick(window->ListBox1, row, 0, 20, 5); }

    // Declared in this order so the reset runs before anything reads Module1; the window, declared
    // last, is destroyed first.
    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
    test::FixedLongDate dates;
    test::RecordingPlatform platform;
    test::ScratchDir dir;
    int64_t pieter = 0, anna = 0, jan = 0, note = 0;
    std::unique_ptr<Window1> window;
};

TEST_F(Window1ReportsTest, StatisticsViewTakesOverBothListsAndBackRestoresTheIndexAndMember)
{
    // Worked: the P and G lines are both pictures, G also a gravestone, and the mp4 a video,
    // giving 2, 1, 0, 1 and 0 in the rows below.
    ASSERT_TRUE(test::writeFile(m.photo + "KalvList.txt", "P12-01.jpg\r\nG12-01.jpg\r\nV14-01.mp4\r\n"));
    // Saved to compare once the view is left.
    const std::vector<std::string> index = rows(*window->ListBox1);
    const std::vector<std::string> detail = rows(*window->Listbox2);

    // The action returns false even though the view opens, as the flags and widgets then show.
    EXPECT_FALSE(window->_ViewStat_Action());
    EXPECT_TRUE(m.Stat);
    EXPECT_TRUE(m.SelEnable);
    EXPECT_FALSE(window->CommandStat->isHidden());
    for (QWidget* hidden : { static_cast<QWidget*>(window->Command1), static_cast<QWidget*>(window->Command2),
             static_cast<QWidget*>(window->Command25), static_cast<QWidget*>(window->List1Label1),
             static_cast<QWidget*>(window->EditField1), static_cast<QWidget*>(window->PushButton1),
             static_cast<QWidget*>(window->PushButton2) })
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    // Only the three heads are listed; the note records are not.
    EXPECT_EQ(rows(*window->ListBox1),
        (std::vector<std::string> { fitLeft("Bakker, Jan", 23) + fitRight(str(jan), 5),
            fitLeft("Zavek, Anna", 23) + fitRight(str(anna), 5),
            fitLeft("Zavek, Pieter", 23) + fitRight(str(pieter), 5), " ==== " }));
    const std::vector<std::string> counts = rows(*window->Listbox2);
    // The sixteen fixed rows plus two name groups, Zavek and Bakker.
    ASSERT_EQ(counts.size(), 18u);
    EXPECT_EQ(std::vector<std::string>(counts.begin(), counts.begin() + 7),
        (std::vector<std::string> { "E       2 x pictures", "D       1 x gravestones", "C       0 x Documents", "B",
            "A       1 x videos", "9       0 x sounds", "8" }));
    EXPECT_EQ(counts[10], "4       3 x members");
    EXPECT_EQ(counts[16], "        2 x  Zavek,         ");
    EXPECT_EQ(counts[17], "        1 x  Bakker,        ");
    // The counts fill only the first column.
    EXPECT_EQ(window->Listbox2->cell(0, 1), "");

    // No row of the view leads to a member.
    window->ListBox1_CellClick(window->ListBox1, 0, 0, 20, 5);
    EXPECT_EQ(rows(*window->Listbox2), counts);

    // Statistics again passes through the normal view and counts afresh.
    window->_ViewStat_Action();
    EXPECT_EQ(rows(*window->Listbox2), counts);

    // Leaving through CommandStat gives both lists back exactly what they showed before, with Anna
    // still the member shown.
    window->CommandStat_Action(window->CommandStat);
    EXPECT_FALSE(m.Stat);
    EXPECT_TRUE(window->CommandStat->isHidden());
    EXPECT_FALSE(m.geluid);
    EXPECT_EQ(rows(*window->ListBox1), index);
    EXPECT_EQ(rows(*window->Listbox2), detail);
    EXPECT_EQ(m.mbrrec, anna);
    for (QWidget* shown : { static_cast<QWidget*>(window->Command1), static_cast<QWidget*>(window->Command2),
             static_cast<QWidget*>(window->List1Label1), static_cast<QWidget*>(window->EditField1),
             static_cast<QWidget*>(window->PushButton1), static_cast<QWidget*>(window->PushButton2) })
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    // The PrintIndex caption follows the restored list label.
    EXPECT_EQ(fromQString(window->PrintIndex()->text()), "Print " + fromQString(wholeCaption(*window->List1Label1)));
}

TEST_F(Window1ReportsTest, StatisticsListTheMembersAsTheIndexDoesAndGroupTheirNamesSo)
{
    // These heads are added after the window was made, so IndexTotal runs again to list them.
    const int64_t kees = family.addHead("de Boer, Kees", -1);
    const int64_t lies = family.addHead("De Boer, Lies", -2);
    const int64_t zoe = family.addHead("Zavek, Zo\xeb", -2);
    const int64_t wim = family.addHead("de Boer, Wim", -4);
    window->IndexTotal();
    std::vector<std::string> indexOrder;
    // The name is the first 23 bytes of each row, trimmed.
    for (const std::string& row : rows(*window->ListBox1))
        indexOrder.push_back(trim(row.substr(0, 23)));
    // The order ignores letter case: "de Boer" and "De Boer" sit together between Bakker and
    // Zavek.
    ASSERT_EQ(indexOrder,
        (std::vector<std::string> { "Bakker, Jan", "de Boer, Kees", "De Boer, Lies", "de Boer, Wim", "Zavek, Anna",
            "Zavek, Pieter", "Zavek, Zo\xeb" }));

    window->_ViewStat_Action();
    std::vector<std::string> members;
    for (const auto& [name, member] : std::vector<std::pair<const char*, int64_t>> { { "Bakker, Jan", jan },
             { "de Boer, Kees", kees }, { "De Boer, Lies", lies }, { "de Boer, Wim", wim }, { "Zavek, Anna", anna },
             { "Zavek, Pieter", pieter }, { "Zavek, Zo\xeb", zoe } })
        members.push_back(fitLeft(name, 23) + fitRight(str(member), 5));
    members.push_back(" ==== ");
    EXPECT_EQ(rows(*window->ListBox1), members);
    // One group per name whatever its letter case, named as its first member is; equal counts in
    // descending order of the name, in the same order.
    const std::vector<std::string> counts = rows(*window->Listbox2);
    // Byte-wise, 'd' sorts above 'Z', so a byte-wise descending order would put "de" first.
    // "Zavek," leads instead, so equal counts are ordered by the name compared without regard to
    // case. The Zavek group counts Anna, Pieter and the accented name.
    EXPECT_EQ(std::vector<std::string>(counts.end() - 3, counts.end()),
        (std::vector<std::string> {
            "        3 x  Zavek,         ", "        3 x  de             ", "        1 x  Bakker,        " }));
}

TEST_F(Window1ReportsTest, StatisticsWithoutAReadableMediaListCountNoMedia)
{
    // The fixture writes no KalvList.txt, so there is no media list to read.
    window->_ViewStat_Action();
    const std::vector<std::string> counts = rows(*window->Listbox2);
    ASSERT_GE(counts.size(), 7u);
    EXPECT_EQ(counts[0], "E       0 x pictures");
    EXPECT_EQ(counts[4], "A       0 x videos");
    EXPECT_EQ(counts[6], "8");

    // Leaving through the media reset, as every list-building action does.
    window->StopVideo();
    EXPECT_FALSE(m.Stat);
    EXPECT_TRUE(window->CommandStat->isHidden());
}

// Each line starts with four digits: those ending in 00 are headings, and the others are entries
// that end in a record number. December's heading carries a number too.
const char* const kBirthdays = "0000Verjaardagen\r\n"
                               "0100JANUARI\r\n"
                               "0112Pieter Zavek                  12\r\n"
                               "0200FEBRUARI\r\n"
                               "1200DECEMBER   12\r\n"
                               "1205Anna Zavek                    14\r\n"
                               "1207Een notitie                   18\r\n";

TEST_F(Window1ReportsTest, BirthdayListOpensAtThisMonthAndOnlyEntriesOpenMembers)
{
    // The fixture's filler records make these equal the numbers written in kBirthdays.
    ASSERT_EQ(pieter, 12);
    ASSERT_EQ(anna, 14);
    ASSERT_EQ(note, 18);
    ASSERT_TRUE(test::writeFile(m.path + "Birthdays.txt", kBirthdays));
    window->show();
    window->ListBox1->setFixedHeight(60); // a short list, so that the scroll target shows
    // The month the list is expected to open at.
    platform.time.month = 12;

    EXPECT_TRUE(window->_ViewBirth_Action());
    const std::vector<std::string> list = rows(*window->ListBox1);
    // December's heading is row 10, Anna's entry row 12, and January follows again from row 15.
    ASSERT_EQ(list.size(), 1u + 1 + 3 + 1 + 3 + 3 + 1 + 1 + 3 + 1);
    EXPECT_EQ(list[10], "     DECEMBER   12");
    EXPECT_EQ(list[12], birthdayEntryRow("1205Anna Zavek                    14"));
    EXPECT_EQ(list[15], "  JANUARI");
    // The short list scrolls so that December's heading, row 10, is the target.
    EXPECT_EQ(window->ListBox1->scrollPosition(), 10);
    EXPECT_EQ(fromQString(window->PushButton2->text()), "-BACK-");
    EXPECT_FALSE(window->ListBox1->isHidden());

    // The number in December's heading is no member, though record 12 is one; nor is a record
    // that is no member's head.
    window->Listbox2->deleteAllRows();
    // Row 10 is December's heading with 12, row 13 the entry for record 18 (a note), and row 0 the
    // title; none opens a member.
    click(10);
    click(13);
    click(0);
    EXPECT_EQ(window->Listbox2->rowCount(), 0);
    click(12);
    EXPECT_EQ(m.mbrrec, anna);
    EXPECT_GT(window->Listbox2->rowCount(), 0);
    click(17); // Pieter in the January repeat
    EXPECT_EQ(m.mbrrec, pieter);
}

TEST_F(Window1ReportsTest, WidestRowsOfTheViewsFitTheirLists)
{
    // The first column is 380 wide and the second takes the rest.
    window->Listbox2->setColumnWidths("380,*");
    window->show();
    // Waits until the window is exposed, so that column and viewport widths are the real laid-out
    // ones.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    struct Case {
        ListBox* list;
        std::string row;
    };
    // The widest rows each view can produce, written with a wide letter and a five-digit number: a
    // long birthday entry, a 27-letter name cut to 23, a branch count, a name group and the record
    // total.
    const Case cases[] = {
        { window->ListBox1, birthdayEntryRow("1231" + std::string(50, 'W') + "16384") },
        { window->ListBox1, fitLeft("WWWWWWWWWWWWWWWWWWWWWWWWWWW", 23) + "16384" },
        { window->Listbox2, "7" + fitRight("16384", 8) + " x Members Index Zavek 1" },
        { window->Listbox2, fitRight("16384", 9) + " x  " + std::string(15, 'W') },
        { window->Listbox2, fitRight("16384", 9) + " records in all" },
    };
    for (const Case& c : cases) {
        const QFontMetrics font(c.list->font());
        const int scrollBar = c.list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // A little room for the cell's own margins, and the scroll bar of a long list.
        EXPECT_LE(font.horizontalAdvance(toQString(c.row)) + 6, c.list->columnWidth(0)) << c.row;
        EXPECT_LE(font.horizontalAdvance(toQString(c.row)) + 6, c.list->viewport()->width() - scrollBar) << c.row;
    }
}

// Missing, or over the limit of a text list.
TEST_F(Window1ReportsTest, UnreadableBirthdayFileLeavesTheListAsItWas)
{
    // The index and the button caption are saved, to show that a failed read changes neither.
    const std::vector<std::string> index = rows(*window->ListBox1);
    const QString caption = window->PushButton2->text();
    // The first pass has no Birthdays.txt at all; the second writes one that is resourceLimit
    // bytes of the text list plus the whole of kBirthdays, so it exceeds the limit.
    for (const bool oversized : { false, true }) {
        SCOPED_TRACE(oversized);
        if (oversized) {
            ASSERT_TRUE(test::writeFile(m.path + "Birthdays.txt",
                kBirthdays + std::string(static_cast<size_t>(resourceLimit(Resource::TextList)), '#')));
        }
        platform.messages.clear();
        // The action returns true in both passes; only the message tells of the failure.
        EXPECT_TRUE(window->_ViewBirth_Action());
        EXPECT_EQ(rows(*window->ListBox1), index);
        EXPECT_EQ(window->PushButton2->text(), caption);
        EXPECT_EQ(platform.messages,
            std::vector<std::string> { "The birthday list " + m.path + "Birthdays.txt cannot be read." });
    }
}

TEST_F(Window1ReportsTest, AncestryListOpensInTheCallersSizesAsPlainText)
{
    window->show();
    // CR LF line ends, a markup tag and two high bytes.
    const std::string english = "<b>Ancestors</b>\r\nline two\r\n\xe9\xe8n";
    ASSERT_TRUE(test::writeFile(m.photo + "Voorouders E3.oms", english));
    ASSERT_TRUE(test::writeFile(m.photo + "Voorouders N3.oms", "Voorouders\n"));

    // Taal 2 reads the E3 file and gives the English title; Taal 1 reads the N3 file.
    m.Taal = 2;
    EXPECT_TRUE(window->_ViewAncestryList_Action());
    Window2& text = Window2::instance();
    EXPECT_TRUE(text.isVisible());
    EXPECT_EQ(text.windowTitle(), QStringLiteral("Ancestry List"));
    // Under Taal 2 the window is 800 by 540, and the text area is 15 narrower and 10 shorter.
    EXPECT_EQ(text.width(), 800);
    EXPECT_EQ(text.height(), 540);
    EXPECT_EQ(text.TextArea1()->width(), 785);
    EXPECT_EQ(text.TextArea1()->height(), 530);
    // CR LF becomes LF, and the tag stays as literal text.
    EXPECT_EQ(text.TextArea1()->toPlainText(), toQString("<b>Ancestors</b>\nline two\n\xe9\xe8n"));
    EXPECT_EQ(text.TextArea1()->textCursor().position(), 0);
    EXPECT_EQ(text.TextArea1()->font().pointSize(), 12);
    // The window is placed 60 below and 400 right of the main window's top-left corner.
    EXPECT_EQ(text.geometry().top(), window->windowTop() + 60);
    EXPECT_EQ(text.geometry().left(), window->windowLeft() + 400);

    // Typed text is gone at the next load, which also places the window anew.
    text.TextArea1()->setPlainText(QStringLiteral("typed"));
    text.move(10, 10);
    m.Taal = 1;
    window->_ViewAncestryList_Action();
    EXPECT_EQ(text.windowTitle(), QStringLiteral("VoorOuders lijst"));
    // Under Taal 1 the width is 585, and the area stays 15 narrower.
    EXPECT_EQ(text.width(), 585);
    EXPECT_EQ(text.TextArea1()->width(), 570);
    EXPECT_EQ(text.TextArea1()->toPlainText(), QStringLiteral("Voorouders\n"));
    EXPECT_EQ(text.geometry().left(), window->windowLeft() + 400);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Window1ReportsTest, MissingTextFileLeavesTheWindowHiddenAndSaysSo)
{
    m.Taal = 2;
    // No ancestry file exists, so the load fails.
    window->_ViewAncestryList_Action();
    Window2& text = Window2::instance();
    EXPECT_FALSE(text.isVisible());
    EXPECT_EQ(text.width(), 800); // the caller's size stays for the next text
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find("Voorouders E3.oms"), std::string::npos);

    ASSERT_TRUE(test::writeFile(m.photo + "empty.txt", ""));
    // MakeTekst loads a named file directly; an empty file still shows the window, with empty
    // text.
    text.MakeTekst(m.photo + "empty.txt");
    EXPECT_TRUE(text.isVisible());
    EXPECT_TRUE(text.TextArea1()->toPlainText().isEmpty());
    EXPECT_EQ(text.width(), 800);
}

// Counts what a print job draws and keeps its last lines: for jobs too long to keep whole.
class CountingPrinter : public PrinterDialog
{
public:
    // install returns the dialog it replaces, and the destructor puts that one back. Copying is
    // deleted because two copies would restore twice.
    CountingPrinter()
        : m_previous(PrinterDialog::install(this))
    {
    }
    ~CountingPrinter() override { PrinterDialog::install(m_previous); }
    CountingPrinter(const CountingPrinter&) = delete;
    CountingPrinter& operator=(const CountingPrinter&) = delete;

    // Each job gets a Page that writes its counts into this printer.
    std::unique_ptr<PrintPage> open() override { return std::make_unique<Page>(*this); }

    int64_t lines = 0; // body lines, below the stars
    // Starts at 1, since the first page comes without a nextPage call.
    int64_t pages = 1;
    std::deque<std::string> last;
    std::string watch; // a text looked for in every line
    bool watchPrinted = false;
    bool keepAll = false; // every body line kept in `all`
    std::vector<std::string> all;

private:
    class Page : public PrintPage
    {
    public:
        explicit Page(CountingPrinter& printer)
            : m_printer(printer)
        {
        }
        void setFont(const std::string&, int) override { }
        void drawText(const std::string& text, int, int y) override
        {
            // Text drawn at y 60 or less is the page heading and is not counted.
            if (y <= 60)
                return;
            ++m_printer.lines;
            if (!m_printer.watch.empty() && text.find(m_printer.watch) != std::string::npos)
                m_printer.watchPrinted = true;
            if (m_printer.keepAll)
                m_printer.all.push_back(text);
            m_printer.last.push_back(text);
            // Keeps only the last three lines, so the deque stays small however long the job runs.
            if (m_printer.last.size() > 3)
                m_printer.last.pop_front();
        }
        void nextPage() override { ++m_printer.pages; }

    private:
        CountingPrinter& m_printer;
    };
    PrinterDialog* m_previous;
};

// Members whose partners lists all link one list that multiplies through its links: each block prints
// its full 16,384 lines, and the whole would run to millions of pages. The job stops after 200,000
// lines and says so on its last line; the members after that point are not printed.
TEST_F(Window1ReportsTest, PrintAllStopsAtItsLineLimitAndSaysSo)
{
    const int64_t named = family.addHead("Named over and over", -1);
    int64_t multiplying = named;
    // Four levels of lists. Each text is one leading byte, then thirteen two-byte references, high
    // byte first, to the list made one level before; the first level points at the named head.
    // Level 0 is kind 26, the rest kind 25.
    for (int level = 0; level < 4; ++level) {
        std::string text(1, static_cast<char>(13));
        for (int i = 0; i < 13; ++i)
            text += std::string { static_cast<char>(multiplying >> 8), static_cast<char>(multiplying & 0xFF) };
        multiplying = family.addDetail(level == 0 ? 26 : 25, text);
    }
    // Twenty heads, each given a kind 25 reference list to the top list.
    for (int i = 0; i < 20; ++i) {
        family.addHead("Member " + str(i), -1);
        family.addRefList(25, { multiplying });
    }
    // Filler notes up to kRecordCapacity.
    while (m.recmax < kRecordCapacity) // room for the links a long reading follows
        family.addRaw(30, fitLeft("note", 27), 0, 0);

    constexpr int64_t limit = 200'000;
    // Once per language, since the stop line is worded in each.
    for (const int taal : { 2, 1 }) {
        m.Taal = taal;
        // A new printer per pass, so the counts start afresh and the previous dialog is back
        // between passes.
        CountingPrinter printer;
        printer.watch = "Member 19";
        window->_PrintAllMmbrs_Action();
        EXPECT_FALSE(m.Printen);
        EXPECT_GE(printer.lines, limit);
        // A few lines past the limit are allowed for the closing dashes and the stop line.
        EXPECT_LE(printer.lines, limit + 3);
        EXPECT_FALSE(printer.watchPrinted); // the job ended before the last member
        ASSERT_EQ(printer.last.size(), 3u);
        EXPECT_EQ(printer.last.back(),
            taal == 1 ? "*** Het afdrukken stopt hier: 200.000 regels afgedrukt. ***"
                      : "*** Printing stops here: 200,000 lines printed. ***");
        EXPECT_EQ(printer.last[1], std::string(51, '-')); // the block cut short is closed first
        // Worked: with 64 body lines a page, 200,003 lines give (200003 + 63) / 64 = 3126 pages.
        EXPECT_EQ(printer.pages, (printer.lines + 63) / 64);
    }
}

// The member's children list reaches the expansion limit two entries into the list that is the father's
// children list: in the whole job, the father's block that follows prints all thirteen children, as every
// block prints in a job that starts with it.
TEST_F(Window1ReportsTest, PrintAllPrintsEveryBlockAsAJobOfItsOwnDoes)
{
    const test::LinkedListsFamily linked(family, m);
    // Prints a job from record `from` and splits its lines into blocks, each ending in a line of
    // 51 dashes. The job must end on such a line, which leaves an empty last block that is
    // dropped.
    const auto blocks = [this](int64_t from) {
        m.start = from;
        CountingPrinter printer;
        printer.keepAll = true;
        window->_PrintAllMmbrs_Action();
        std::vector<std::vector<std::string>> out(1);
        for (const std::string& line : printer.all) {
            out.back().push_back(line);
            if (line == std::string(51, '-'))
                out.emplace_back();
        }
        EXPECT_TRUE(out.back().empty());
        out.pop_back();
        return out;
    };
    const std::vector<std::vector<std::string>> whole = blocks(0);
    std::vector<int64_t> heads;
    // Heads are the records whose om is 1.
    for (int64_t record = 1; record <= m.recmax; ++record)
        if (m.om(record) == 1)
            heads.push_back(record);
    // One block per head in the job started at record 0.
    ASSERT_EQ(whole.size(), heads.size());
    ASSERT_EQ(heads.back(), linked.father);
    for (size_t i = 0; i < heads.size(); ++i)
        EXPECT_EQ(whole[i], blocks(heads[i]).front()) << "member " << heads[i];
    const std::string child = "Kleinkind";
    // The father's block, the last one, names Kleinkind on thirteen lines.
    EXPECT_EQ(std::count_if(whole.back().begin(), whole.back().end(),
                  [&](const std::string& line) { return line.find(child) != std::string::npos; }),
        13);
}

} // namespace
} // namespace kalv
