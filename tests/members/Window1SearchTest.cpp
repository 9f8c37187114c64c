/*
 * Tests the main window's search field, its index menu modes and its new-members list, plus two
 * helpers: one builds media index rows and one reads new-member rows. The search tests run on rows
 * placed straight into ListBox1. The mode tests build records through FamilyBuilder and let the
 * window compute its own lists. Tests drive the window through its action and event methods, then
 * check both widget state and Module1 fields such as ZL, Zzoek, EC, indsize, zavek1 and mbrrec.
 * Each test starts from a fresh module state, so fields set by one test do not carry into the
 * next.
 */
#include "FamilyBuilder.h"
#include "QuietWindow.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "media/MediaList.h"
#include "members/MediaIndex.h"
#include "members/MemberIndex.h"
#include "members/Search.h"
#include "members/Window11Entry.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "platform/TextFit.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace kalv
{
namespace
{

// Members are built in declaration order before the constructor body runs: the fresh state and the
// recording platform exist before the window is created, and the window is destroyed first.
class Window1SearchTest : public ::testing::Test
{
protected:
    Window1SearchTest()
    {
        // A Qt application object must exist before any widget of the window is built.
        test::ensureApplication();
        // PL[16] is what the field shows when a search has run out after hits, and PL[17] when
        // nothing matched; short English values let the tests compare the field text directly.
        m.PL[16] = "Found";
        m.PL[17] = "Not found";
        window = test::quietMainWindow(m);
    }

    // Each row is built by indexRow from a name and a date, each fitted to 27 columns, plus the
    // member number, so the search sees the same layout as a real index.
    void setRows(const std::vector<std::pair<std::string, int64_t>>& rows)
    {
        window->ListBox1->deleteAllRows();
        for (const auto& [name, member] : rows)
            window->ListBox1->addRow(indexRow(fitLeft(name, 27), fitLeft("01 JAN 1900", 27), member));
    }
    // Every Enter in these tests is expected to make the key handler return false.
    void enter(const std::string& text)
    {
        window->EditField1->setTextBytes(text);
        EXPECT_FALSE(window->EditField1_KeyDown(window->EditField1, "\r"));
    }
    // -1 means no row is selected, which is what a search without a hit leaves.
    int selected() const { return window->ListBox1->selectedRow(); }
    std::string field() const { return window->EditField1->textBytes(); }

    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::RecordingPlatform platform;
    std::unique_ptr<Window1> window;
};

// Rows: 0 ANNA BAKER, 1 JANSEN PIET, 2 JAN DE VRIES, 3 ANNA JAN, 4 KLAAS. The whole-word pass
// finds rows 2 and 3, the partial pass finds only row 1 (rows 2 and 3 are not visited again), and
// the next press ends the search.
TEST_F(Window1SearchTest, NameSearchGivesWholeWordsFirstThenPartialHitsThenEnds)
{
    setRows({ { "ANNA BAKER", 1 }, { "JANSEN PIET", 2 }, { "JAN DE VRIES", 3 }, { "ANNA JAN", 4 },
        { "KLAAS", 5 } });
    // Lower-case typing still matches the upper-case rows.
    enter("jan");
    EXPECT_EQ(selected(), 2); // "JAN " as a whole word
    EXPECT_TRUE(window->PushButton1->isEnabled());
    window->PushButton1_Action(window->PushButton1);
    // "ANNA JAN" counts as a whole word because fitLeft pads the name with blanks after JAN.
    EXPECT_EQ(selected(), 3);
    window->PushButton1_Action(window->PushButton1);
    EXPECT_EQ(selected(), 1); // then "JAN" inside "JANSEN"
    window->PushButton1_Action(window->PushButton1);
    // Running out resets the search state, ZL to 0 and Zzoek to empty, and disables the continue
    // button.
    EXPECT_EQ(field(), "Found");
    EXPECT_FALSE(window->PushButton1->isEnabled());
    EXPECT_EQ(m.ZL, 0);
    EXPECT_EQ(m.Zzoek, "");

    // Nothing to continue: Enter with the phrase in the field changes nothing.
    enter("Found");
    EXPECT_EQ(field(), "Found");
    EXPECT_EQ(m.ZL, 0);

    // A click clears the field and what was found; a search without a hit says so.
    window->EditField1_MouseDown(window->EditField1, 3, 3);
    EXPECT_EQ(field(), "");
    enter("XYZ");
    EXPECT_EQ(field(), "Not found");
}

// The phrases are longer than the 16 characters a user may type; the field shows them whole, so
// Enter after a finished search sees the phrase and starts nothing.
TEST_F(Window1SearchTest, EnterAfterASearchEndedWithALongPhraseStartsNoSearch)
{
    // Both phrases are longer than 16 characters; the first 16 of PL[17], "Zoek naam of M+n", are
    // contained in row 1 in upper case.
    m.PL[16] = "Niet (meer) gevonden";
    m.PL[17] = "Zoek naam of M+nummer";
    setRows({ { "ANNA", 1 }, { "ZOEK NAAM OF M+N PIET", 2 } });
    enter("XYZ");
    EXPECT_EQ(field(), m.PL[17]);
    EXPECT_EQ(m.ZL, 0);
    // If the phrase were cut to 16 characters and searched, row 1 would be selected; selection
    // staying -1 shows no search began.
    EXPECT_FALSE(window->EditField1_KeyDown(window->EditField1, "\r"));
    EXPECT_EQ(field(), m.PL[17]);
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(m.ZL, 0);
}

TEST_F(Window1SearchTest, EnterAgainInTheWholeWordPassStartsOverAndTextInColumn27IsNeverFound)
{
    // Row 0 is 24 A's followed by PIM, which fills all 27 name columns, so PIM is neither a whole
    // word there nor inside the searched columns.
    setRows({ { "AAAAAAAAAAAAAAAAAAAAAAAAPIM", 1 }, { "PIM ONE", 2 }, { "PIM TWO", 3 } });
    enter("PIM");
    EXPECT_EQ(selected(), 1);
    window->PushButton1_Action(window->PushButton1);
    EXPECT_EQ(selected(), 2);
    // A second Enter during the whole-word pass starts again from the top instead of going on to
    // row 2.
    enter("PIM");
    EXPECT_EQ(selected(), 1);
    window->PushButton1_Action(window->PushButton1);
    window->PushButton1_Action(window->PushButton1);
    // Row 0 holds PIM in columns 25-27 only: the search ends without finding it.
    EXPECT_EQ(field(), "Found");
}

TEST_F(Window1SearchTest, MemberNumberSearchSelectsTheRowOfThatNumber)
{
    // Numbers 12, 123 and 120 check that the number must match exactly, not as a prefix.
    setRows({ { "ANNA", 7 }, { "BERT", 12 }, { "CEES", 123 }, { "DIRK", 120 }, { "EVA", 9 } });
    struct Case {
        std::string typed;
        int row;
        bool phrase;
    };
    // "m12" and "M12" show the letter may be lower case, "M 123" allows a blank after M, and
    // "M0123" and "M12A" select nothing and show PL[17].
    for (const Case& c : { Case { "m12", 1, false }, Case { "M12", 1, false }, Case { "M 123", 2, false },
             Case { "M0123", -1, true }, Case { "M12A", -1, true }, Case { "M9", 4, true } }) {
        SCOPED_TRACE(c.typed);
        // Field, selection and Zzoek are cleared before each case so that no earlier case's search
        // carries into the next.
        window->EditField1_MouseDown(window->EditField1, 1, 1);
        window->ListBox1->setSelectedRow(-1);
        m.Zzoek.clear();
        enter(c.typed);
        EXPECT_EQ(selected(), c.row);
        EXPECT_EQ(field() == "Not found", c.phrase);
    }
    // "MARY" and "M" alone search names.
    setRows({ { "MARY SMITH", 5 } });
    window->EditField1_MouseDown(window->EditField1, 1, 1);
    enter("MARY");
    EXPECT_EQ(selected(), 0);
}

// The access word is compared without regard to case; a first Enter only arms EC and shows PL[17],
// and a second one in a row opens the file dialog.
TEST_F(Window1SearchTest, AccessWordTwiceOpensTheFileDialogAndCancelLeavesTheToolClosed)
{
    setRows({ { "ANNA", 1 } });
    // The count of requests for the Window11 tool is kept relative to its value at the start, so
    // earlier requests do not matter.
    const int before = window11Requests();
    enter("reza");
    EXPECT_TRUE(m.EC);
    EXPECT_EQ(field(), "Not found");
    EXPECT_TRUE(platform.openTitles.empty());

    // Another Enter between the two disarms the word.
    enter("ANNA");
    EXPECT_FALSE(m.EC);
    enter("REZA");
    EXPECT_TRUE(platform.openTitles.empty());

    // The recording platform hands this answer to the next open dialog, which then sets m.isfile
    // and requests the tool once.
    platform.openAnswers.push_back(std::string("/tmp/secret.bin"));
    enter("Reza");
    EXPECT_EQ(platform.openTitles.size(), 1u);
    EXPECT_EQ(m.isfile, "/tmp/secret.bin");
    EXPECT_FALSE(m.EC);
    EXPECT_EQ(window11Requests(), before + 1);

    // With no answer queued, the next dialog returns nothing, as a cancel does: isfile is emptied
    // and no further tool request is made.
    enter("REZA");
    enter("REZA"); // cancelled: no file, no tool
    EXPECT_EQ(platform.openTitles.size(), 2u);
    EXPECT_EQ(m.isfile, "");
    EXPECT_FALSE(m.EC);
    EXPECT_EQ(window11Requests(), before + 1);
}

TEST_F(Window1SearchTest, AccessWordComesFromKalvoranIni)
{
    // The ini file is read from m.photo, so pointing it at a scratch folder lets the test choose
    // the word; "reza" then no longer arms EC.
    test::ScratchDir dir;
    m.photo = dir.path();
    test::writeFile(m.photo + "Kalvoran.ini", "[Search]\nAccessWord=OPEN\n");
    enter("reza");
    EXPECT_FALSE(m.EC);
    enter("open");
    EXPECT_TRUE(m.EC);
}

// Adds a family to the fresh state and builds the normal index before each test. The heads are
// given different second arguments, -1 and -3, and the branch test below expects fewer rows once
// the index is limited to branch 1.
class Window1IndexModesTest : public Window1SearchTest
{
protected:
    Window1IndexModesTest()
    {
        // Filler records raise recmax to at least 11 before the named heads are added, so the
        // heads get numbers after them.
        while (m.recmax < 11)
            family.addRaw(2, fitLeft("N.N.", 27), 0, 0);
        one = family.addHead("Branch One", -1);
        family.addDetail(3, "02 FEB 1850");
        three = family.addHead("Branch Three", -3);
        family.addDetail(3, "03 MAR 1880");
        m.indsize = "N";
        window->IndexTotal();
    }
    // A missing menu item counts as unticked rather than being dereferenced.
    bool checked(QAction* item) const { return item && item->isChecked(); }
    test::FamilyBuilder family { m };
    // The heads' member numbers; the media list lines are built from them.
    int64_t one = 0, three = 0;
};

TEST_F(Window1IndexModesTest, IndexMenuActionsSwitchModeChecksAndTitles)
{
    EXPECT_TRUE(window->_IndexTotal_Action());
    EXPECT_EQ(m.indsize, "T");
    EXPECT_TRUE(checked(window->IndexTotalItem()));
    EXPECT_FALSE(checked(window->IndexNormal()));
    EXPECT_EQ(wholeCaption(*window->List1Label1), "Total Index (Zavek 1+2+3)");
    EXPECT_EQ(window->PrintIndex()->text(), "Print Total Index (Zavek 1+2+3)");
    const int totalRows = window->ListBox1->rowCount();

    // The mode already shown rebuilds nothing.
    window->ListBox1->setScrollPosition(1);
    window->_IndexTotal_Action();
    EXPECT_EQ(window->ListBox1->rowCount(), totalRows);

    window->_IndexNormal_Action();
    EXPECT_EQ(m.indsize, "N");
    EXPECT_TRUE(checked(window->IndexNormal()));
    EXPECT_EQ(wholeCaption(*window->List1Label1), "Normal Index (Zavek 1+2+3)");

    // The media indexes come from the media list in the data folder.
    test::ScratchDir dir;
    m.photo = dir.path();
    m.PL[18] = "GraveStones";
    m.PL[22] = "Photos";
    m.PL[57] = "Documents";
    m.versietotaal = "Kalvoran";
    const std::string list = "P" + std::to_string(one) + "-1.jpg\nG" + std::to_string(three) + ".jpg\nD"
        + std::to_string(one) + "-a.pdf\nD" + std::to_string(three) + "-b.pdf\n";
    test::writeFile(m.photo + "KalvList.txt", list);
    struct Case {
        // A pointer to the action method lets one loop drive all three media modes.
        bool (Window1::*action)();
        const char* mode;
        QAction* item;
        const char* title;
        int rows;
    };
    for (const Case& c : { Case { &Window1::_PhotoInd_Action, "P", window->PhotoInd(), "Photos Index", 1 },
             Case { &Window1::_GraveSInd_Action, "G", window->GraveSInd(), "GraveStones Index", 1 },
             Case { &Window1::_DocuInd_Action, "D", window->DocuInd(), "Documents Index", 2 } }) {
        SCOPED_TRACE(c.mode);
        EXPECT_TRUE((window.get()->*c.action)());
        EXPECT_EQ(m.indsize, c.mode);
        EXPECT_TRUE(checked(c.item));
        EXPECT_FALSE(checked(window->IndexNormal()));
        EXPECT_EQ(wholeCaption(*window->List1Label1), c.title);
        EXPECT_EQ(window->PrintIndex()->text(), QString("Print ") + c.title);
        EXPECT_EQ(window->ListBox1->rowCount(), c.rows);
        EXPECT_FALSE(window->ListBox1->isHidden());
    }
}

// Chosen through the menu item itself, as a click or the shortcut does: a ticked item that is
// chosen again keeps its tick, and after every pick exactly the item of the index shown has one.
TEST_F(Window1IndexModesTest, EveryPickLeavesExactlyTheShownIndexTicked)
{
    test::ScratchDir dir;
    m.photo = dir.path();
    test::writeFile(m.photo + "KalvList.txt",
        "P" + std::to_string(one) + "-1.jpg\nG" + std::to_string(three) + ".jpg\nD" + std::to_string(one) + "-a.pdf\n");
    // The array order matches the enum below and the letters "NTPGD" that indsize must hold after
    // each pick.
    QAction* const items[] = { window->IndexNormal(), window->IndexTotalItem(), window->PhotoInd(), window->GraveSInd(),
        window->DocuInd() };
    enum { Normal, Total, Photo, Grave, Docu };
    // Each item twice in a row, then picks from one index to another and back again.
    const int picks[] = { Normal, Normal, Total, Total, Photo, Photo, Grave, Grave, Docu, Docu, Total, Photo, Total,
        Normal, Docu, Normal, Grave, Grave, Normal };
    for (size_t i = 0; i < std::size(picks); ++i) {
        const int pick = picks[i];
        SCOPED_TRACE(testing::Message() << "pick " << i << ": " << items[pick]->objectName().toStdString());
        // Menus are refreshed first so that the enabled state is current; a disabled item would
        // ignore trigger(), so the test stops there.
        window->refreshMenus();
        ASSERT_TRUE(items[pick]->isEnabled());
        const int rows = window->ListBox1->rowCount();
        const bool again = checked(items[pick]);
        // QAction::trigger toggles a checkable item, so on a repeated pick the window itself must
        // put the tick back.
        items[pick]->trigger();
        for (int item = Normal; item <= Docu; ++item)
            EXPECT_EQ(checked(items[item]), item == pick) << items[item]->objectName().toStdString();
        EXPECT_EQ(m.indsize, std::string(1, "NTPGD"[pick]));
        // Choosing the index already shown must not rebuild the list.
        if (again) {
            EXPECT_EQ(window->ListBox1->rowCount(), rows);
        }
    }
}

// A control byte in an index row (a date text holding CR, LF, NUL and TAB, a reference list's
// bytes standing as the date text) shows as a blank on a row of one line; the row's bytes, which
// the search and the member number read, stay as they are.
TEST_F(Window1IndexModesTest, ControlBytesShowAsBlanksOnARowOfOneLine)
{
    using namespace std::string_literals;
    const int64_t dated = family.addHead("Carriage Return", -1);
    // The s suffix makes a std::string, so the embedded NUL and the bytes after it are kept.
    family.addDetail(3, "12\r\nJAN\0\t1910"s);
    const int64_t listed = family.addHead("Lone List", -1);
    family.addRefList(26, { 10, 13 });
    // The window must be shown and exposed before visualItemRect returns real row heights.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->IndexTotal();
    ListBox& list = *window->ListBox1;
    // Rows are found by their trailing member number because the index order decides where each
    // member lands.
    const auto rowOf = [&](int64_t member) {
        for (int r = 0; r < list.rowCount(); ++r)
            if (trailingMember(list.text(r)) == member)
                return r;
        return -1;
    };
    const int plain = rowOf(one);
    ASSERT_GE(plain, 0);
    // The height of a plain row is the one-line reference for the rows with control bytes.
    const int lineHeight = list.visualItemRect(list.topLevelItem(plain)).height();

    struct Case {
        int64_t member;
        const char* name;
    };
    for (const Case& c : { Case { dated, "Carriage Return" }, Case { listed, "Lone List" } }) {
        SCOPED_TRACE(c.name);
        const int row = rowOf(c.member);
        ASSERT_GE(row, 0);
        const std::string bytes = list.text(row);
        EXPECT_EQ(bytes, indexRow(fitLeft(c.name, 27), memberDateText(m, c.member), c.member));
        // Makes sure the row really holds a control byte; without one the blanking check would
        // prove nothing.
        ASSERT_NE(bytes.find_first_of("\r\n\t"s + '\0'), std::string::npos);
        std::string blanked = bytes;
        // Every byte below 0x20 becomes a blank; this is the text the row should display.
        for (char& b : blanked)
            if (static_cast<unsigned char>(b) < 0x20)
                b = ' ';
        // text(row) still returns the raw bytes while the shown item text has the blanks.
        EXPECT_EQ(list.topLevelItem(row)->text(0), toQString(blanked));
        EXPECT_EQ(list.visualItemRect(list.topLevelItem(row)).height(), lineHeight);

        // Clears the field, the selection and Zzoek so that the member-number search starts fresh
        // for each case.
        window->EditField1_MouseDown(window->EditField1, 1, 1);
        window->ListBox1->setSelectedRow(-1);
        m.Zzoek.clear();
        enter("M" + std::to_string(c.member));
        EXPECT_EQ(selected(), row);
    }
}

TEST_F(Window1IndexModesTest, BranchToggleLimitsToBranchOneAndLeavesAMediaIndex)
{
    const int allRows = window->ListBox1->rowCount();
    // Starting from a media index shows that the branch toggle always returns to the normal index.
    m.indsize = "P";
    EXPECT_TRUE(window->_IndexZavek_Action());
    EXPECT_EQ(m.indsize, "N");
    EXPECT_EQ(m.zavek1, 1);
    // The menu text then offers the opposite choice, all branches.
    EXPECT_EQ(window->IndexZavek()->text(), "Index Zavek 1+2+3");
    EXPECT_EQ(wholeCaption(*window->List1Label1), "Normal Index (Zavek 1)");
    EXPECT_TRUE(checked(window->IndexNormal()));
    EXPECT_LT(window->ListBox1->rowCount(), allRows);

    window->_IndexZavek_Action();
    EXPECT_EQ(m.zavek1, 0);
    EXPECT_EQ(window->IndexZavek()->text(), "Index Zavek 1");
    EXPECT_EQ(m.BranchLabel, " (Zavek 1+2+3)");
    EXPECT_EQ(window->ListBox1->rowCount(), allRows);
}

TEST_F(Window1IndexModesTest, NewButtonSwitchesListsAndARowClickShowsTheMember)
{
    const int64_t member = family.addHead("Newcomer", -1);
    // A 30-column name, a 4-column right-fitted number, then a media letter; readNewMemberRow
    // reads the number and the letter from this row end.
    window->Listbox3->addRow(fitLeft("Newcomer", 30) + fitRight(std::to_string(member), 4) + "B");
    window->Listbox3->addRow("A row that names nobody  ");
    // NewUp set to true and the button showing NEW is the state in which a press opens the
    // new-members list.
    m.NewUp = true;
    window->PushButton2->setText("NEW");

    window->PushButton2_Action(window->PushButton2);
    EXPECT_EQ(window->PushButton2->text(), "STOP");
    EXPECT_FALSE(window->EditField1->isEnabled());
    EXPECT_TRUE(window->ListBox1->isHidden());
    EXPECT_FALSE(window->Listbox3->isHidden());

    window->Listbox3_CellClick(window->Listbox3, 0, 0, 5, 5);
    EXPECT_FALSE(m.NewUp);
    EXPECT_EQ(m.newnew, 2);
    EXPECT_EQ(m.mbrrec, member);
    const int detailRows = window->Listbox2->rowCount();
    EXPECT_GT(detailRows, 0);

    // A row without a member number never shows record 0.
    window->Listbox3_CellClick(window->Listbox3, 1, 0, 5, 5);
    EXPECT_EQ(m.mbrrec, member);
    EXPECT_EQ(window->Listbox2->rowCount(), detailRows);

    window->PushButton2_Action(window->PushButton2);
    EXPECT_EQ(window->PushButton2->text(), "NEW");
    EXPECT_TRUE(window->EditField1->isEnabled());
    EXPECT_TRUE(window->Listbox3->isHidden());
    EXPECT_FALSE(window->ListBox1->isHidden());
    EXPECT_TRUE(window->Command24->isHidden());
}

// The new-members list takes the index list's whole place at every window height: nothing of the
// index shows below it, neither when it opens nor after one of its members is shown.
TEST_F(Window1IndexModesTest, NothingOfTheIndexShowsBelowTheNewMembersList)
{
    const int64_t member = family.addHead("Newcomer", -1);
    window->Listbox3->addRow(fitLeft("Newcomer", 30) + fitRight(std::to_string(member), 4) + " ");
    // Site is set so that showing the member returns the media area to idle.
    m.Site = true; // showing the member returns the media area to idle, as on the site
    window->setMaximumWindowHeight(900);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The index shows below when both lists are visible and Listbox3 does not cover ListBox1's
    // whole rectangle.
    const auto indexShowsBelow = [this] {
        return window->ListBox1->isVisible() && window->Listbox3->isVisible()
            && !window->Listbox3->geometry().contains(window->ListBox1->geometry());
    };
    for (const int height : { 620, 700, 900 }) {
        SCOPED_TRACE(height);
        window->setWindowHeight(height);
        // Waits until the new height has reached the central widget, since layout happens through
        // events.
        QTRY_COMPARE(window->centralWidget()->height(), height);
        window->PushButton2_Action(window->PushButton2);
        ASSERT_EQ(window->PushButton2->text(), "STOP");
        EXPECT_FALSE(indexShowsBelow());
        window->Listbox3_CellClick(window->Listbox3, 0, 0, 5, 5);
        ASSERT_EQ(m.mbrrec, member);
        EXPECT_TRUE(window->Listbox3->isVisible());
        EXPECT_FALSE(indexShowsBelow());
        // After a member is shown, the list ends level with the detail list's bottom.
        EXPECT_EQ(window->Listbox3->geometry().bottom(), window->Listbox2->geometry().bottom());
        // Closes the list again so that the next height starts from the index.
        window->PushButton2_Action(window->PushButton2);
    }
}

// The published lines are 47 characters long; each shows whole, with or without the scroll bar.
TEST_F(Window1IndexModesTest, NewMembersListShowsEveryLineWhole)
{
    const std::string line = "Zavek, Reinier             :11 FEB 1736   102A";
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->PushButton2->setText("NEW");
    window->PushButton2_Action(window->PushButton2);
    // One row gives no scroll bar; 80 rows are meant to bring it in, which narrows the viewport.
    for (int rows : { 1, 80 }) {
        SCOPED_TRACE(rows);
        window->Listbox3->deleteAllRows();
        for (int i = 0; i < rows; ++i)
            window->Listbox3->addRow(line);
        // Lets the list lay out its new rows before the widths are read.
        QCoreApplication::processEvents();
        const int visible = window->Listbox3->viewport()->width();
        EXPECT_EQ(window->Listbox3->columnWidth(0), visible);
        // The line's pixel width plus 6 must still fit in the visible width.
        EXPECT_LE(QFontMetrics(window->Listbox3->font()).horizontalAdvance(toQString(line)) + 6, visible);
    }
}

TEST(MediaIndexRowsTest, OneRowPerRunOfAMembersLines)
{
    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
    const int64_t ann = family.addHead("Ann", -1);
    family.addDetail(14, "14 kind");
    family.addDetail(3, "01 JAN 1900");
    const int64_t bob = family.addHead("Bob", -3);
    family.addDetail(2, "first detail");
    family.addDetail(14, "second is kind 14");
    const int64_t hidden = family.addHead("Hidden", -1);
    // A detail starting with " ... " marks a member not on show; no row for Hidden is expected.
    family.addDetail(3, " ... not on show");
    m.default_ = bob;
    const std::string a = std::to_string(ann), b = std::to_string(bob), h = std::to_string(hidden);
    // Mixes extensions, a CR LF ending, a G line, unknown member numbers 0 and 99999, blanks
    // around a line and a lower-case letter and extension.
    const std::string list = "P" + a + "-1.jpg\nP" + a + ".txt\nP" + a + "-2.mp4\nG" + b + ".jpg\nP" + a
        + "-3.lpg\r\nP" + b + "-1.spg\nP" + h + "-1.jpg\nP" + a + "-4.jpg\nP0-1.jpg\nP99999-1.jpg\n  P" + b
        + "-2.jpg  \np" + b + "-3.JPG\n";
    int64_t rec2 = -1;
    // A line is tested as read: the blanks around "P b-2.jpg" keep it out; letters compare as one rule.
    const std::vector<std::string> rows = buildMediaIndexRows(m, MediaList::parse(list), 'P', rec2);
    // Ann's row takes the kind-3 detail as its date text, not her first detail of kind 14, while
    // Bob's takes his first detail of kind 2.
    const std::string annRow = indexRow(m.gegeven(ann), fitLeft("01 JAN 1900", 27), ann);
    const std::string bobRow = indexRow(m.gegeven(bob), fitLeft("first detail", 27), bob);
    EXPECT_EQ(rows, (std::vector<std::string> { annRow, annRow, bobRow, bobRow }));
    // rec2 and m.naam are expected to end on Bob, who is also the default member.
    EXPECT_EQ(rec2, bob);
    EXPECT_EQ(m.naam, bobRow);
    EXPECT_EQ(m.DefaultNaam, std::string(m.gegeven(bob)) + "  Member " + b);
    // An empty list gives no rows and resets rec2 to 0.
    EXPECT_TRUE(buildMediaIndexRows(m, MediaList::parse(""), 'D', rec2).empty());
    EXPECT_EQ(rec2, 0);
}

TEST(NewMemberRowTest, NumberAndMediaLetterComeFromTheRowEnd)
{
    struct Case {
        std::string row;
        int64_t member, item;
    };
    // "Name 12345B" reads as 2345, so the number comes from the 4 columns before the letter; no
    // letter gives item 0, 'a' gives 33, and an empty row gives 0 for both.
    for (const Case& c : { Case { "Name  123A", 123, 1 }, Case { "Name   123", 123, 0 },
             Case { "Name 12345B", 2345, 2 }, Case { "Name  123a", 123, 33 }, Case { "", 0, 0 } }) {
        SCOPED_TRACE(c.row);
        const NewMemberRow r = readNewMemberRow(c.row);
        EXPECT_EQ(r.member, c.member);
        EXPECT_EQ(r.mediaItem, c.item);
    }
}

} // namespace
} // namespace kalv
