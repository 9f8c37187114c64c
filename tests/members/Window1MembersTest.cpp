/*
 * Drives the main window's member screens through a fixture that builds a small family on the
 * Module1 instance and then opens a quiet main window over it. ListBox1 holds the index, and a
 * click on an index row puts that member's detail block at the end of Listbox2. Clicks inside
 * Listbox2 arm Timer2 to show a referenced member, while Command1 and Command2 remove blocks.
 * Further tests cover the father and mother line views, printing to a page, the refresh timer and
 * stopping video. RecordingSound and RecordingPlatform take the place of sound and platform calls,
 * so tests can read what would have been played.
 */
#include "FamilyBuilder.h"
#include "QuietWindow.h"
#include "FixedLongDate.h"
#include "LinkedListsFamily.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "base/RecordTables.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "members/DetailView.h"
#include "members/MemberIndex.h"
#include "platform/PrintPage.h"
#include "platform/RecordingPlatform.h"
#include "platform/SoundPlayer.h"
#include "platform/TestApplication.h"
#include "platform/TextFit.h"
#include "reports/Window2.h"
#include "startup/Module1.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kalv
{
namespace
{

// Records the files asked for instead of playing them. For its lifetime it is the installed
// SoundPlayer, and it puts the previous player back when destroyed.
class RecordingSound : public SoundPlayer
{
public:
    RecordingSound() { m_previous = SoundPlayer::install(this); }
    ~RecordingSound() override { SoundPlayer::install(m_previous); }
    void playOnce(const std::string& file) override { played.push_back(file); }
    std::vector<std::string> played;

private:
    SoundPlayer* m_previous = nullptr;
};

// Pads or cuts to the 27 columns the index and detail rows use for names and dates.
std::string t27(const std::string& text)
{
    return fitLeft(text, 27);
}

// Three generations on the father's side, a mother, a partner with a linked children list.
class Window1MembersTest : public ::testing::Test
{
protected:
    // The members are built first, so the test state is fresh before any record is added. The
    // window is created last, over the finished family.
    Window1MembersTest()
    {
        test::ensureApplication();
        // Placeholder records fill the table up to record 11, so the heads added below get numbers
        // past them.
        while (m.recmax < 11)
            family.addRaw(2, t27("N.N."), 0, 0);
        grandfather = family.addHead("Grandfather", -1);
        family.addDetail(3, "02 FEB 1850");
        father = family.addHead("Father", -1);
        fatherBirth = family.addDetail(3, "03 MAR 1880");
        family.addRefList(24, { grandfather });
        mother = family.addHead("Mother", -2);
        child = family.addHead("Child", -2);
        jan = family.addHead("Jan", -1);
        family.addDetail(3, "12 JAN 1910");
        // Jan's list 24 names a detail record of Father, not his head, and names Mother. The
        // father line test expects it to lead on to Father all the same.
        family.addRefList(24, { fatherBirth, mother });
        family.addRefList(26, { child });
        // Created after every record exists, so anything the window reads at startup sees the
        // whole family.
        window = test::quietMainWindow(m);
    }

    // The rows the detail view gives for a member, as the list should show them.
    std::vector<DetailRow> blockOf(int64_t member)
    {
        // Built on the side: the state the window left stays as it was.
        const int64_t shown = m.mbrrec, def = m.def, recnr = m.recnr;
        // Every field that showMember may change is saved and then restored, so a test can compare
        // against a block without disturbing the window's state.
        const bool offered = m.DefaultEnable, selectable = m.SelEnable;
        const std::string defNaam = m.DefNaam;
        m.recnr = member;
        DetailRows rows;
        showMember(m, rows);
        m.mbrrec = shown;
        m.def = def;
        m.recnr = recnr;
        m.DefaultEnable = offered;
        m.SelEnable = selectable;
        m.DefNaam = defNaam;
        return rows.rows;
    }
    std::vector<DetailRow> listRows() const
    {
        std::vector<DetailRow> rows;
        for (int r = 0; r < window->Listbox2->rowCount(); ++r)
            rows.push_back({ window->Listbox2->cell(r, 0), window->Listbox2->cell(r, 1) });
        return rows;
    }
    // Gives the first row of the detail list whose first column contains the text, or -1 if none
    // does.
    int rowOf(const std::string& text) const
    {
        for (int r = 0; r < window->Listbox2->rowCount(); ++r)
            if (window->Listbox2->cell(r, 0).find(text) != std::string::npos)
                return r;
        return -1;
    }
    // Matches on the member number at the end of an index row. Rows without such a number never
    // match.
    int indexRowOf(int64_t member) const
    {
        for (int r = 0; r < window->ListBox1->rowCount(); ++r)
            if (trailingMember(window->ListBox1->text(r)) == member)
                return r;
        return -1;
    }
    // Lijsten shows the member in m.recnr, so this appends that member's block as a normal view
    // would.
    void show(int64_t member)
    {
        m.recnr = member;
        window->Lijsten(m.Drukker);
    }
    // The x position is relative to the cell. The default of 20 lies well inside the area where a
    // click acts.
    void clickDetail(int row, int x = 20) { window->Listbox2_CellClick(window->Listbox2, row, 0, x, 5); }

    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
    test::FixedLongDate dates;
    test::RecordingPlatform platform;
    RecordingSound sound;
    int64_t grandfather = 0, father = 0, fatherBirth = 0, mother = 0, child = 0, jan = 0;
    std::unique_ptr<Window1> window;
};

TEST_F(Window1MembersTest, IndexIsBuiltSortedWithTitleAndMarks)
{
    m.indsize = "N";
    m.default_ = jan;
    window->IndexTotal();
    std::vector<std::string> rows;
    for (int r = 0; r < window->ListBox1->rowCount(); ++r)
        rows.push_back(window->ListBox1->text(r));
    EXPECT_EQ(rows, buildIndexRows(m));
    EXPECT_EQ(rows.size(), 5u); // the five members; the placeholders are no head records
    // With default_ set to Jan, building the index leaves m.naam holding Jan's own row: the padded
    // name, the padded date and the member number.
    EXPECT_EQ(m.naam, indexRow(t27("Jan"), t27("12 JAN 1910"), jan));
    EXPECT_EQ(wholeCaption(*window->List1Label1), QStringLiteral("Normal Index (Zavek 1+2+3)"));
    EXPECT_FALSE(window->List1Label1->isHidden());
    EXPECT_TRUE(window->IndexNormal()->isChecked());
    EXPECT_FALSE(window->IndexTotalItem()->isChecked());
    EXPECT_EQ(window->PrintIndex()->text(), QStringLiteral("Print Normal Index (Zavek 1+2+3)"));

    // The total index includes more than the five heads, so only a larger count is checked.
    m.indsize = "T";
    window->IndexTotal();
    EXPECT_GT(window->ListBox1->rowCount(), 5);
    EXPECT_EQ(wholeCaption(*window->List1Label1), QStringLiteral("Total Index (Zavek 1+2+3)"));
    EXPECT_FALSE(window->IndexNormal()->isChecked());
    EXPECT_TRUE(window->IndexTotalItem()->isChecked());
    EXPECT_TRUE(sound.played.empty()); // geluid is still off
}

TEST_F(Window1MembersTest, IndexRowsReadBackAsTheirBytesAndShowAsText)
{
    family.addHead("\xC9mile \x80", -1);
    window->IndexTotal();
    ListBox& list = *window->ListBox1;
    int last = list.rowCount() - 1;
    // The new name may sort anywhere, so the search walks back from the end to the row that starts
    // with its first byte.
    while (last > 0 && !list.text(last).starts_with("\xC9"))
        --last;
    ASSERT_EQ(list.text(last).substr(0, 7), "\xC9mile \x80");
    // The stored bytes come back unchanged, while the widget shows toQString of them. After
    // setCell, both the stored text and the shown text change together.
    EXPECT_EQ(list.topLevelItem(last)->text(0), toQString(list.text(last)));
    EXPECT_EQ(list.topLevelItem(last)->text(0).left(7), QStringLiteral("\u00C9mile \u20AC"));
    list.setCell(last, 0, "changed");
    EXPECT_EQ(list.text(last), "changed");
    EXPECT_EQ(list.topLevelItem(last)->text(0), QStringLiteral("changed"));
    EXPECT_EQ(list.lastIndex(), list.rowCount() - 1);
}

// The widest rows the lists get must show whole in the columns the layout gives them: an index row
// of 61 characters with its member number, a detail row of 48 (the blank label, two blanks and the
// longest weekday text in brackets).
TEST_F(Window1MembersTest, WidestRowsFitTheirColumns)
{
    // The same column widths as the click test below, so the widths checked here are the ones in
    // use there.
    window->Listbox2->setColumnWidths("380,*");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->IndexTotal();
    const std::string widest = indexRow(t27("Zavek, Nicolaas (legende)"), t27("30 SEP 1736 Wednesday"), 16384);
    // Held at 61 characters so the width check measures the row the comment above describes.
    ASSERT_EQ(widest.size(), 61u);
    const QFontMetrics indexFont(window->ListBox1->font());
    // A little room for the cell's own margins.
    EXPECT_LE(indexFont.horizontalAdvance(toQString(widest)) + 6, window->ListBox1->columnWidth(0));
    // Also once the list is long enough for its scroll bar.
    const int scrollBar = window->ListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The viewport loses the scroll bar's width once the list grows long enough, so the row must
    // still fit after subtracting it.
    EXPECT_LE(indexFont.horizontalAdvance(toQString(widest)) + 6, window->ListBox1->viewport()->width() - scrollBar);

    const QFontMetrics detailFont(window->Listbox2->font());
    // 16 blanks for the label plus "  (Wednesday, 30 September 1736)", which is 32 characters,
    // gives the 48 asserted next.
    const QString weekdayRow = QString(16, QLatin1Char(' ')) + QStringLiteral("  (Wednesday, 30 September 1736)");
    ASSERT_EQ(weekdayRow.size(), 48);
    EXPECT_LE(detailFont.horizontalAdvance(weekdayRow) + 6, window->Listbox2->columnWidth(0));
    // Also once a long block brings its scroll bar: the column reaches under it.
    const int frame = 2 * window->Listbox2->frameWidth();
    EXPECT_LE(detailFont.horizontalAdvance(weekdayRow) + 6, window->Listbox2->width() - frame - scrollBar);
}

// A list filled anew opens at its top, whatever row the old list was scrolled to.
TEST_F(Window1MembersTest, ARebuiltIndexOpensAtItsTop)
{
    // 300 extra heads make the index long enough to scroll to row 200.
    for (int i = 0; i < 300; ++i)
        family.addHead("Member " + str(i), -1);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Each pass starts from a normal index that has been scrolled down. The "N" pass also shows
    // that rebuilding in the same mode goes back to the top.
    for (const char* mode : { "N", "T" }) {
        SCOPED_TRACE(mode);
        m.indsize = "N";
        window->IndexTotal();
        // Events are processed so the list has laid itself out before it is scrolled and before
        // the position is read.
        QCoreApplication::processEvents();
        window->ListBox1->setScrollPosition(200);
        QCoreApplication::processEvents();
        ASSERT_GT(window->ListBox1->scrollPosition(), 100);
        m.indsize = mode;
        window->IndexTotal();
        QCoreApplication::processEvents();
        EXPECT_EQ(window->ListBox1->scrollPosition(), 0);
    }
}

// The first rebuild runs with geluid off and must stay silent. Only after geluid is turned on is
// the file under m.photo asked for.
TEST_F(Window1MembersTest, IndexRebuildPlaysTheSecondSoundOnlyWhileAllowed)
{
    window->IndexTotal();
    EXPECT_TRUE(sound.played.empty());
    m.geluid = true;
    window->IndexTotal();
    EXPECT_EQ(sound.played, (std::vector<std::string> { m.photo + "Kalvoran2.mp3" }));
}

TEST_F(Window1MembersTest, IndexClickShowsTheMemberBlockAtTheTop)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->IndexTotal();
    // Twenty child blocks make the detail list taller than its view, so the scroll position after
    // the click can be checked.
    for (int i = 0; i < 20; ++i)
        show(child);
    // The row count before the click is also the index of the first row of Jan's block.
    const int before = window->Listbox2->rowCount();
    const int row = indexRowOf(jan);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(window->ListBox1_CellClick(window->ListBox1, row, 0, 10, 5));

    std::vector<DetailRow> expected;
    for (int i = 0; i < 20; ++i) {
        const std::vector<DetailRow> block = blockOf(child);
        expected.insert(expected.end(), block.begin(), block.end());
    }
    const std::vector<DetailRow> janBlock = blockOf(jan);
    expected.insert(expected.end(), janBlock.begin(), janBlock.end());
    EXPECT_EQ(listRows(), expected);
    // The new block's name row is the list's top row, as far as the list can scroll.
    const int last = window->Listbox2->verticalScrollBar()->maximum();
    ASSERT_GT(last, 0);
    // The position is clamped to the scroll bar maximum. For example, with 100 rows before and a
    // maximum of 80, the list stops at 80.
    EXPECT_EQ(window->Listbox2->scrollPosition(), std::min(before, last));
    EXPECT_EQ(m.mbrrec, jan);
    EXPECT_TRUE(window->StartM);
    EXPECT_TRUE(m.SelEnable);
}

TEST_F(Window1MembersTest, IndexRowWithoutNumberAndStatisticsViewShowNothing)
{
    // Has no trailing member number, so indexRowOf cannot find it and the click adds nothing.
    window->ListBox1->addRow("no member here");
    window->ListBox1_CellClick(window->ListBox1, 0, 0, 10, 5);
    EXPECT_EQ(window->Listbox2->rowCount(), 0);
    window->IndexTotal();
    // With m.Stat set, even a real member row leaves the detail list empty.
    m.Stat = true;
    window->ListBox1_CellClick(window->ListBox1, indexRowOf(jan), 0, 10, 5);
    EXPECT_EQ(window->Listbox2->rowCount(), 0);
}

TEST_F(Window1MembersTest, ReferenceClickShowsThatMember350msLater)
{
    show(jan);
    const int childRow = rowOf("Child");
    ASSERT_GE(childRow, 0);
    const int before = window->Listbox2->rowCount();
    // The click sets m.recnr at once but only arms Timer2. The block appears when the timer fires,
    // so the row count is unchanged until then.
    clickDetail(childRow);
    EXPECT_TRUE(window->Timer2->isActive());
    EXPECT_EQ(window->Timer2->interval(), 350);
    EXPECT_EQ(m.recnr, child);
    EXPECT_EQ(window->Listbox2->rowCount(), before); // not yet
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Listbox2->rowCount() > before; }, 5000));
    EXPECT_FALSE(window->Timer2->isActive());
    EXPECT_EQ(m.mbrrec, child);
    // The closing row of a block carries "P" followed by the member number in its second column.
    EXPECT_EQ(window->Listbox2->cell(window->Listbox2->rowCount() - 1, 1), "P" + str(child));
}

TEST_F(Window1MembersTest, RealClicksWithTheCellRelativeXTest)
{
    window->Listbox2->setColumnWidths("380,*");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->IndexTotal();
    const int indexRow = indexRowOf(jan);
    ASSERT_GE(indexRow, 0);
    ListBox& index = *window->ListBox1;
    index.scrollToItem(index.topLevelItem(indexRow));
    // A real mouse click goes through the widget's own handling rather than calling
    // ListBox1_CellClick directly.
    QTest::mouseClick(
        index.viewport(), Qt::LeftButton, {}, index.visualItemRect(index.topLevelItem(indexRow)).center());
    ASSERT_EQ(m.mbrrec, jan);

    ListBox& detail = *window->Listbox2;
    const int childRow = rowOf("Child");
    const QRect cell = detail.visualRect(detail.model()->index(childRow, 0));
    // At 320 pixels into the first column: too far right, nothing is started.
    QTest::mouseClick(detail.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 320, cell.center().y()));
    EXPECT_FALSE(window->Timer2->isActive());
    QTest::mouseClick(detail.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 40, cell.center().y()));
    EXPECT_TRUE(window->Timer2->isActive());
    EXPECT_EQ(m.recnr, child);
}

TEST_F(Window1MembersTest, ClicksThatLeadNowhere)
{
    show(jan);
    const int rows = window->Listbox2->rowCount();
    // At x 315 or more nothing happens, beyond hiding the new-members list.
    m.NewUp = true;
    window->Listbox3->setVisible(true);
    // At 315 the click only closes the new-members list: NewUp is cleared and the button text goes
    // back to "NEW".
    clickDetail(rowOf("Child"), 315);
    EXPECT_FALSE(m.NewUp);
    EXPECT_TRUE(window->Listbox3->isHidden());
    EXPECT_EQ(window->PushButton2->text(), QStringLiteral("NEW"));
    EXPECT_FALSE(window->Timer2->isActive());

    // The member line, a weekday row and the closing row carry no number: the tick shows nothing.
    for (const int row : { 1, 3, rows - 1 }) {
        clickDetail(row);
        EXPECT_TRUE(window->Timer2->isActive()) << row;
        window->Timer2_Action(window->Timer2);
        EXPECT_EQ(window->Listbox2->rowCount(), rows) << row;
    }

    // A name row brings back the block's media and adds nothing.
    clickDetail(0);
    EXPECT_FALSE(window->Timer2->isActive());
    EXPECT_EQ(m.recnr, jan);
    EXPECT_EQ(window->Listbox2->rowCount(), rows);

    // A click on a row without a number before the tick cancels the pending show.
    clickDetail(rowOf("Child"));
    // The second click on a row without a number replaces the pending Child show, so the tick
    // after it adds no block.
    clickDetail(1);
    window->Timer2_Action(window->Timer2);
    EXPECT_EQ(window->Listbox2->rowCount(), rows);
}

TEST_F(Window1MembersTest, NotFoundBlockAndLoneNameRowLeadToNoMember)
{
    // A number beyond the last record gives a two-row not-found block.
    show(m.recmax + 7);
    ASSERT_EQ(window->Listbox2->rowCount(), 2);
    clickDetail(0); // the not-found row sits where a name row would
    EXPECT_EQ(m.recnr, 0);
    EXPECT_FALSE(window->Timer2->isActive());

    window->Listbox2->deleteAllRows();
    // A name row needs the row below it to find its member. With only one row, m.recnr stays 0.
    window->Listbox2->addRow(std::vector<std::string> { "Lbl01 lone name", " " });
    clickDetail(0); // no row below it
    EXPECT_EQ(m.recnr, 0);

    // Back over a not-found block keeps the member of the block before it.
    window->Listbox2->deleteAllRows();
    show(jan);
    show(m.recmax + 7);
    // Removing the not-found block leaves Jan's block as the last one, and mbrrec goes back to
    // Jan. A second back empties the list.
    window->Command1_Action(window->Command1);
    EXPECT_EQ(m.mbrrec, jan);
    window->Command1_Action(window->Command1);
    EXPECT_EQ(window->Listbox2->rowCount(), 0);
}

TEST_F(Window1MembersTest, BackRemovesExactlyOneBlock)
{
    show(jan);
    const int janRows = window->Listbox2->rowCount();
    show(father);
    show(child);
    m.DefaultEnable = true;
    // Each back drops the last block only, makes the member of the new last block current and
    // clears DefaultEnable. SelEnable stays on while any block remains.
    window->Command1_Action(window->Command1);
    EXPECT_EQ(listRows().size(), janRows + blockOf(father).size());
    EXPECT_EQ(m.mbrrec, father);
    EXPECT_FALSE(m.DefaultEnable);
    EXPECT_TRUE(m.SelEnable);

    window->Command1_Action(window->Command1);
    EXPECT_EQ(listRows(), blockOf(jan));
    EXPECT_EQ(m.mbrrec, jan);

    window->Command1_Action(window->Command1);
    EXPECT_EQ(window->Listbox2->rowCount(), 0);
    EXPECT_FALSE(m.SelEnable);
    // On an empty list a further back changes nothing and raises no error.
    window->Command1_Action(window->Command1); // on an empty list: idle, nothing else
    EXPECT_EQ(window->Listbox2->rowCount(), 0);
}

TEST_F(Window1MembersTest, ClearEmptiesTheListAndHidesBothCharts)
{
    show(jan);
    show(father);
    m.DefaultEnable = true;
    // Command2 clears every block but leaves mbrrec on the last member shown. Both chart windows
    // exist afterwards and are hidden.
    window->Command2_Action(window->Command2);
    EXPECT_EQ(window->Listbox2->rowCount(), 0);
    EXPECT_FALSE(m.SelEnable);
    EXPECT_FALSE(m.DefaultEnable);
    ASSERT_NE(PedWindowO::existing(), nullptr);
    ASSERT_NE(PedWindowK::existing(), nullptr);
    EXPECT_FALSE(PedWindowO::existing()->isVisible());
    EXPECT_FALSE(PedWindowK::existing()->isVisible());
    EXPECT_EQ(m.mbrrec, father);
}

TEST_F(Window1MembersTest, FatherLineToItsEndAndMotherLine)
{
    show(child);
    // The line starts from mbrrec, not from the member last shown, so Child's block does not
    // appear in the result.
    m.mbrrec = jan;
    // The list is replaced by one block per generation, found through each list 24, until no
    // father is left. mbrrec ends on the last member, and prints and printerrec stay 0.
    EXPECT_FALSE(window->_ViewFaLin_Action());
    std::vector<DetailRow> expected;
    for (const int64_t member : { jan, father, grandfather }) {
        const std::vector<DetailRow> block = blockOf(member);
        expected.insert(expected.end(), block.begin(), block.end());
    }
    EXPECT_EQ(listRows(), expected);
    EXPECT_EQ(m.mbrrec, grandfather);
    EXPECT_EQ(m.prints, 0);
    EXPECT_EQ(m.printerrec, 0);
    EXPECT_EQ(window->Listbox2->scrollPosition(), 0);

    m.mbrrec = jan;
    // On Jan, the mother line takes the second entry of list 24 and gives two blocks: Jan and
    // Mother.
    EXPECT_FALSE(window->_ViewMoLin_Action());
    expected = blockOf(jan);
    const std::vector<DetailRow> motherBlock = blockOf(mother);
    expected.insert(expected.end(), motherBlock.begin(), motherBlock.end());
    EXPECT_EQ(listRows(), expected);
}

TEST_F(Window1MembersTest, LineThatLoopsEnds)
{
    // Grandfather's chain gets a parents list that names Jan: the line comes back.
    family.addDetailTo(grandfather, 24, test::FamilyBuilder::listText(1, { jan }));
    m.mbrrec = jan;
    window->_ViewFaLin_Action();
    EXPECT_EQ(window->Listbox2->rowCount(),
        static_cast<int>(blockOf(jan).size() + blockOf(father).size() + blockOf(grandfather).size()));
}

TEST_F(Window1MembersTest, LineageOfBlocksFullOfListsStopsAtTheExpansionLimit)
{
    // Fifteen generations of fathers, each with 100 children lists of thirteen entries: nearly
    // 20,000 rows without a bound.
    int64_t father = 0;
    // Each generation's list 24 names the one before it, and each carries 100 lists 26 of 13
    // entries. That is 15 × 100 × 13 = 19,500 child rows without a bound.
    for (int generation = 0; generation < 15; ++generation) {
        const int64_t member = family.addHead("Generation " + str(generation), -1);
        if (father != 0)
            family.addRefList(24, { father });
        for (int i = 0; i < 100; ++i)
            family.addRefList(26, { jan, jan, jan, jan, jan, jan, jan, jan, jan, jan, jan, jan, jan });
        father = member;
    }
    m.mbrrec = father;
    EXPECT_FALSE(window->_ViewFaLin_Action());
    const int rows = window->Listbox2->rowCount();
    // The rows stop at kExpansionLimit, and one closing row is added, which keeps the "P" marker
    // in its second column.
    EXPECT_EQ(rows, kExpansionLimit + 1); // the last block is cut and closed
    EXPECT_EQ(window->Listbox2->cell(rows - 1, 1).substr(0, 1), "P");
    EXPECT_EQ(m.prints, 0);
}

// The member's own block reads its father's children list only up to the expansion limit, inside
// another list: the father's block that follows in the lineage still shows all thirteen children.
TEST_F(Window1MembersTest, FatherLineShowsAListWholeThatAnEarlierBlockReadUpToTheLimit)
{
    const test::LinkedListsFamily linked(family, m, true);
    m.mbrrec = linked.member;
    EXPECT_FALSE(window->_ViewFaLin_Action());
    std::vector<DetailRow> expected = blockOf(linked.member);
    const std::vector<DetailRow> fatherBlock = blockOf(linked.father);
    const DetailRow grandchild = { " Lbl01** " + t27("Kleinkind"), str(linked.grandchild) };
    // The father's own block counts all thirteen grandchild rows, even though the member's block
    // read the same list only up to the limit.
    EXPECT_EQ(std::count(fatherBlock.begin(), fatherBlock.end(), grandchild), 13);
    expected.insert(expected.end(), fatherBlock.begin(), fatherBlock.end());
    EXPECT_EQ(listRows(), expected);
    EXPECT_EQ(m.mbrrec, linked.father);
}

TEST_F(Window1MembersTest, RefreshAfterLanguageClipRewritesTheLastBlock)
{
    show(jan);
    show(father);
    const size_t blocks = listRows().size();
    // Changing the label text and then running the refresh shows which rows are rebuilt: the row
    // count stays the same and only the last block gets the new label.
    m.beschrijf[1] = "Naam ";
    // Started with a long interval and then run directly, so the check shows that Timer3_Run stops
    // the timer itself.
    window->Timer3->start(100000);
    window->Timer3_Run(window->Timer3);
    EXPECT_FALSE(window->Timer3->isActive());
    EXPECT_EQ(listRows().size(), blocks);
    // The last block begins right after Jan's rows. Its name row is the new label, one blank, then
    // the padded name.
    EXPECT_EQ(window->Listbox2->cell(static_cast<int>(blockOf(jan).size()), 0), "Naam  " + t27("Father"));
    EXPECT_EQ(m.mbrrec, father);
}

TEST_F(Window1MembersTest, BackgroundMarksMember155)
{
    // Fillers of kind 30 take the numbers up to 154, so the next head gets number 155, as the
    // assert checks.
    while (m.recmax < 154)
        family.addRaw(30, "filler", 0, 0);
    const int64_t special = family.addHead("Special", -1);
    ASSERT_EQ(special, 155);
    show(special);
    // Showing member 155 gives the central widget its own background colour. Showing any other
    // member here brings the usual colour back.
    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), QColor(224, 240, 224));
    show(jan);
    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), QColor(178, 251, 255));
}

TEST_F(Window1MembersTest, PrintingDrawsOnThePageAndLeavesTheList)
{
    RecordingPage page;
    // With Printen set, Lijsten draws to the given page instead of filling the detail list, so the
    // list stays empty.
    m.Printen = true;
    m.afdruk = 7;
    m.recnr = jan;
    window->Lijsten(&page);
    m.Printen = false;
    EXPECT_EQ(window->Listbox2->rowCount(), 0);
    ASSERT_FALSE(page.texts().empty());
    EXPECT_EQ(page.texts().front().text, "Lbl01 " + t27("Jan"));
    // The printed block opens with Jan's name row and closes with a rule of 51 dashes.
    EXPECT_EQ(page.texts().back().text, std::string(51, '-'));
}

TEST_F(Window1MembersTest, StopVideoLeavesTheIdleState)
{
    // Sets up a state that StopVideo must undo: the wide window, the pictures, both players, DPh,
    // uitspr and an open Window2.
    window->setWindowWidth(1300);
    window->Picture1->setVisible(true);
    window->Picture2->setVisible(true);
    window->Picture3->setVisible(false);
    window->Command24->setVisible(true);
    window->ListBox1->setVisible(false);
    window->EditField1->setEnabled(false);
    window->MoviePlayer1->setVisible(true);
    window->MoviePlayer1->play();
    window->MoviePlayer2->play();
    window->DPh = true;
    window->uitspr = true;
    Window2::instance().show();

    window->StopVideo();
    EXPECT_FALSE(window->MoviePlayer1->isPlaying());
    EXPECT_FALSE(window->MoviePlayer2->isPlaying());
    EXPECT_TRUE(window->MoviePlayer1->isHidden());
    EXPECT_TRUE(window->Picture1->isHidden());
    EXPECT_TRUE(window->Picture2->isHidden());
    EXPECT_FALSE(window->Picture3->isHidden());
    EXPECT_TRUE(window->Command24->isHidden());
    EXPECT_FALSE(window->Command25->isHidden());
    EXPECT_FALSE(window->ListBox1->isHidden());
    EXPECT_TRUE(window->Listbox3->isHidden());
    EXPECT_TRUE(window->EditField1->isEnabled());
    EXPECT_FALSE(window->DPh);
    // StopVideo brings the width back from 1300 to 1044.
    EXPECT_EQ(window->windowWidth(), 1044);
    EXPECT_TRUE(Window2::instance().isHidden());

    // With the new-members list open it stays over the index list.
    window->PushButton2->setText(QStringLiteral("STOP"));
    window->uitspr = false;
    window->StopVideo();
    EXPECT_FALSE(window->Listbox3->isHidden());
    EXPECT_TRUE(window->Command25->isHidden());
}

} // namespace
} // namespace kalv
