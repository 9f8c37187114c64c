/*
 * Exercises ListBox, a list widget that keeps its rows as byte strings. It sits in a shown 400 by
 * 300 host so that geometry and simulated mouse clicks act as on screen. The fixture builds a
 * two-column list 385 pixels wide. The tests cover row storage, selection and scrolling, and
 * column widths where a star takes the remaining room. They also cover stable, case-blind sorting
 * and whether the cellClick callback lets the click select. A final table checks that control
 * bytes show as blanks on every fill path while the stored bytes stay intact.
 */
#include "base/Encoding.h"
#include "charts/ChartControls.h"
#include "mainwindow/ListBox.h"
#include "platform/TestApplication.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kalv;

namespace
{

// One cellClick call: the cell's row and column, and the point relative to that cell's top-left
// corner.
struct Click {
    int row, column, x, y;
};

class ListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureApplication();
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        // The host owns the list, so deleting the host deletes it; list is only an observer
        // pointer.
        list = new ListBox(2, host.get());
        list->setGeometry(0, 0, 385, 200);
        host->show();
        // Waits until the window is on screen so visualRect and viewport sizes are real before
        // clicks are simulated.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    std::unique_ptr<QWidget> host;
    ListBox* list = nullptr;
};

} // namespace

TEST_F(ListBoxTest, RowsKeepTheirBytes)
{
    EXPECT_EQ(list->lastIndex(), -1);
    // addRow returns the new row's index; the 0xE9 byte reads back as the same byte.
    EXPECT_EQ(list->addRow("Jan\xe9"), 0);
    EXPECT_EQ(list->addRow(std::vector<std::string> { "Piet", "M12" }), 1);
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->lastIndex(), 1);
    EXPECT_EQ(list->text(0), "Jan\xe9");
    EXPECT_EQ(list->cell(1, 1), "M12");
    // Missing cells, in a short row or past the last row, read as empty.
    EXPECT_EQ(list->cell(0, 1), "");
    list->setCell(0, 1, "P3");
    EXPECT_EQ(list->cell(0, 1), "P3");
    EXPECT_EQ(list->cell(5, 0), "");
    list->removeRow(0);
    EXPECT_EQ(list->text(0), "Piet");
    list->deleteAllRows();
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(list->lastIndex(), -1);
}

TEST_F(ListBoxTest, SelectionAndScrollPosition)
{
    for (int i = 0; i < 50; ++i)
        list->addRow("row " + std::to_string(i));
    // -1 means no row is selected; clearing row 7 brings it back to -1.
    EXPECT_EQ(list->selectedRow(), -1);
    list->setSelectedRow(7);
    EXPECT_EQ(list->selectedRow(), 7);
    EXPECT_TRUE(list->isRowSelected(7));
    list->setRowSelected(7, false);
    EXPECT_EQ(list->selectedRow(), -1);
    list->setScrollPosition(20);
    EXPECT_EQ(list->scrollPosition(), 20);
}

TEST_F(ListBoxTest, ColumnWidthsKeepTheTableValuesAndStarTakesTheRest)
{
    // The star column takes the viewport width left after the fixed columns, never below 0, and
    // the text form is kept as given.
    list->setColumnWidths("380,*");
    EXPECT_EQ(list->columnWidthsText(), "380,*");
    const std::vector<int> widths = list->columnWidths();
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths[0], 380);
    EXPECT_EQ(widths[1], std::max(0, list->viewport()->width() - 380));
    list->setColumnWidths("100,50");
    EXPECT_EQ(list->columnWidths(), (std::vector<int> { 100, 50 }));
}

TEST_F(ListBoxTest, SortIgnoresCaseAndKeepsEqualRowsInOrder)
{
    for (const char* text : { "beta", "Alpha", "alpha", "Gamma" })
        list->addRow(text);
    // Sorting ignores case and is stable: "Alpha" was added before "alpha" and stays first.
    list->sort();
    EXPECT_EQ(list->text(0), "Alpha");
    EXPECT_EQ(list->text(1), "alpha");
    EXPECT_EQ(list->text(2), "beta");
    list->setSortDescending(true);
    list->sort();
    EXPECT_EQ(list->text(0), "Gamma");
    // With sort column -1, sorting still leaves "Gamma" first.
    list->setSortColumn(-1);
    list->sort();
    EXPECT_EQ(list->text(0), "Gamma");
}

TEST_F(ListBoxTest, CellClickReportsCellAndCellRelativePosition)
{
    list->setColumnWidths("100,*");
    for (int i = 0; i < 5; ++i)
        list->addRow(std::vector<std::string> { "name " + std::to_string(i), std::to_string(i) });
    std::vector<Click> clicks;
    list->cellClick = [&](int row, int column, int x, int y) {
        clicks.push_back({ row, column, x, y });
        // Returning false lets the list handle the click as usual.
        return false;
    };
    struct Case {
        int row, column, dx, dy;
    };
    for (const Case& c : { Case { 0, 0, 5, 3 }, Case { 2, 1, 17, 4 }, Case { 4, 0, 99, 1 } }) {
        clicks.clear();
        const QRect cell = list->visualRect(list->model()->index(c.row, c.column));
        // The click lands at an offset from the cell's corner, and the callback must get that
        // offset, e.g. 17,4 in row 2 column 1, not viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(c.dx, c.dy));
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].row, c.row);
        EXPECT_EQ(clicks[0].column, c.column);
        EXPECT_EQ(clicks[0].x, c.dx);
        EXPECT_EQ(clicks[0].y, c.dy);
        // The handler returned false, so the list's own selection follows.
        EXPECT_EQ(list->selectedRow(), c.row);
    }
    // A click below the last row is no cell click.
    clicks.clear();
    // Five rows fill far less than 200 pixels, so a point two pixels above the viewport's bottom
    // lies below every row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 2));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ListBoxTest, ConsumedClickLeavesTheSelectionAlone)
{
    list->addRow("a");
    // Returning true consumes the click, so the row stays unselected.
    list->cellClick = [](int, int, int, int) { return true; };
    const QRect cell = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(list->selectedRow(), -1);
}

// Every list box of the program (the main window's lists and the chart lists) shows a control
// byte as a blank on a row of one line, however the row came in; its bytes read back unchanged.
TEST(ListBoxControlBytesTest, ShowAsBlanksOnARowOfOneLine)
{
    using namespace std::string_literals;
    test::ensureApplication();
    // Carries CR, LF, NUL, tab, 0x01, 0x1f and escape; the s suffix keeps the embedded NUL inside
    // the string.
    const std::string bytes = "12\r\nJAN\0\t1910 \x01\x1f\x1b end"s;
    std::string blanked = bytes;
    // Expected display: every byte below 0x20 becomes a blank.
    for (char& b : blanked)
        if (static_cast<unsigned char>(b) < 0x20)
            b = ' ';
    const QString shown = toQString(blanked);

    enum Fill { OneCell, Cells, Bulk, SetCell, ChartRow };
    struct Case {
        const char* name;
        int columns;
        int chartRowHeight; // 0: a plain list box
        Fill fill;
    };
    const Case cases[] = {
        { "one column, addRow", 1, 0, OneCell },
        { "one column, addRows", 1, 0, Bulk },
        { "one column, setCell", 1, 0, SetCell },
        { "two columns, addRow", 2, 0, Cells },
        { "two columns, setCell", 2, 0, SetCell },
        { "chart list of the font's height", 1, -1, ChartRow },
        { "chart list of fixed rows", 1, 11, ChartRow },
        { "chart list, many rows", 1, 11, Bulk },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        host.resize(400, 300);
        // Any nonzero row height builds a ChartList, which is then checked through its ListBox
        // base like the plain lists.
        ChartList* chart = c.chartRowHeight ? new ChartList(c.chartRowHeight, &host) : nullptr;
        ListBox* list = chart ? chart : new ListBox(c.columns, &host);
        list->setGeometry(0, 0, 385, 200);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // The bytes go in the last column: 0 with one column, 1 with two.
        const int column = c.columns - 1;
        switch (c.fill) {
        case OneCell:
            list->addRow("plain");
            list->addRow(bytes);
            break;
        case Cells:
            list->addRow(std::vector<std::string> { "plain", "plain" });
            list->addRow(std::vector<std::string> { "first", bytes });
            break;
        case Bulk:
            list->addRows({ "plain", bytes });
            break;
        case SetCell:
            list->addRow("plain");
            list->addRow("first");
            list->setCell(1, column, bytes);
            break;
        case ChartRow:
            chart->addRow("plain", 1);
            chart->addRow(bytes, 2);
            break;
        }
        ASSERT_EQ(list->rowCount(), 2);
        // The stored cell keeps the raw bytes, control bytes included.
        EXPECT_EQ(list->cell(1, column), bytes);
        EXPECT_EQ(list->topLevelItem(1)->text(column), shown);
        // Equal heights show that the row stayed one line tall despite its CR and LF.
        EXPECT_EQ(
            list->visualItemRect(list->topLevelItem(1)).height(), list->visualItemRect(list->topLevelItem(0)).height());
    }
}
