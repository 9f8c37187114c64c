#pragma once

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

namespace kalv
{

// The program's list box: rows of Windows-1252 cells in one or more columns, no header,
// one selectable row at a time. Rows and columns count from 0. A click on a cell is
// reported with the cell and the click's x, y measured from that cell's top left corner.
// A control byte (0x00-0x1F) shows as a blank; reading a cell back gives its bytes unchanged.
class ListBox : public QTreeWidget
{
    Q_OBJECT
public:
    ListBox(int columnCount, QWidget* parent);

    // Called on a mouse press in a cell, before the list's own handling; returning true consumes the click.
    std::function<bool(int row, int column, int x, int y)> cellClick;
    // Called when the mouse pointer enters the list.
    std::function<void()> mouseEnter;

    // Adds a row at the end (no re-sort), the first cells filled from `cells`; returns its row number.
    int addRow(const std::string& text);
    int addRow(const std::vector<std::string>& cells);
    // --- Added for the member index: thousands of one-cell rows in a single insertion. ---
    // Adds each text as a row at the end, in the first cell; the view hears of them once.
    void addRows(std::vector<std::string> texts);
    int rowCount() const;
    // Row number of the row added last, -1 when none was added since the list was emptied.
    int lastIndex() const { return m_lastIndex; }
    // Text of a row's first cell; empty for a row that does not exist.
    std::string text(int row) const;
    std::string cell(int row, int column) const;
    void setCell(int row, int column, const std::string& text);
    void removeRow(int row);
    void deleteAllRows();

    // The selected row, -1 when none.
    int selectedRow() const;
    // Selects one row (the others are deselected); -1 deselects all.
    void setSelectedRow(int row);
    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);

    // The row shown at the top of the list.
    int scrollPosition() const;
    void setScrollPosition(int row);

    // Column widths as a comma-separated text of pixel numbers, "*" for the rest of the width ("380,*").
    void setColumnWidths(const std::string& widths);
    std::string columnWidthsText() const { return m_columnWidths; }
    // The widths the columns have now, in pixels.
    std::vector<int> columnWidths() const;

    // -1: no sort column.
    int sortColumn() const { return m_sortColumn; }
    void setSortColumn(int column) { m_sortColumn = column; }
    bool sortDescending() const { return m_sortDescending; }
    void setSortDescending(bool descending) { m_sortDescending = descending; }
    // Orders the rows by the sort column as collate() orders texts (letter case and accents do not count).
    void sort();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTreeWidgetItem* rowItem(int row) const;
    void applyColumnWidths();

    int m_lastIndex = -1;
    int m_sortColumn = 0;
    bool m_sortDescending = false;
    std::string m_columnWidths;
};

} // namespace kalv
