/*
 * Wraps a QTreeWidget as a flat, headerless list with one selectable row. Each cell keeps two
 * values: a one-line display text, and its exact bytes under BytesRole. Every read goes through
 * the bytes, so a cell gives back what was put in. Rows from addRows are BulkRow items that make
 * both values on demand until a cell is first written. m_lastIndex follows each add, remove and
 * clear. The column widths text is kept and applied again on every resize, so "*" columns follow
 * the list's width.
 */
#include "ListBox.h"

#include "base/ByteString.h"
#include "base/Collation.h"
#include "base/Encoding.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace kalv
{
namespace
{
// The exact bytes of each cell, so reading a cell back gives what was put in.
constexpr int BytesRole = Qt::UserRole + 1;
} // namespace

ListBox::ListBox(int columnCount, QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(columnCount);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTextElideMode(Qt::ElideNone);
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // With fixed sections and no stretch, widths come only from applyColumnWidths. A minimum of 0
    // lets an open column beside a "*" column shrink to nothing.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
}

QTreeWidgetItem* ListBox::rowItem(int row) const
{
    // Out of range gives nullptr. Each caller then does nothing or returns an empty text.
    if (row < 0 || row >= topLevelItemCount())
        return nullptr;
    return topLevelItem(row);
}

int ListBox::addRow(const std::string& text)
{
    return addRow(std::vector<std::string> { text });
}

int ListBox::addRow(const std::vector<std::string>& cells)
{
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
    // Missing cells become empty and cells beyond columnCount are dropped. With 3 columns, {"a"}
    // fills "a", "", "".
    for (int column = 0; column < columnCount(); ++column) {
        const std::string bytes = column < static_cast<int>(cells.size()) ? cells[column] : std::string();
        item->setText(column, toQStringOneLine(bytes));
        // The display text can differ from the bytes (a control byte shows as a blank), so the
        // bytes are stored apart for cell() and sort().
        item->setData(column, BytesRole, QByteArray::fromStdString(bytes));
    }
    addTopLevelItem(item);
    // Rows are only appended, so the new row is always the last one.
    m_lastIndex = topLevelItemCount() - 1;
    return m_lastIndex;
}

// --- Added for the member index ---
namespace {
// A one-cell row that keeps only its bytes and makes the display text when the view asks for
// it, so that thousands of rows cost one string each until they are shown. The first change
// of the cell moves it into the ordinary storage of the item.
class BulkRow : public QTreeWidgetItem {
public:
    explicit BulkRow(std::string bytes)
        : m_bytes(std::move(bytes))
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
    }
    QVariant data(int column, int role) const override
    {
        // While the row still owns its bytes, column 0's display and bytes are built from m_bytes
        // at each request. Other columns and roles fall through to the ordinary storage.
        if (column == 0 && m_own) {
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return toQStringOneLine(m_bytes);
            if (role == BytesRole)
                return QByteArray::fromStdString(m_bytes);
        }
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override
    {
        // The first write to column 0 copies both values into ordinary storage before m_own turns
        // false. Without the copy, the role not being written would read empty from then on. For
        // example, setCell writes display then bytes; after the display write, the bytes must
        // still be there.
        if (column == 0 && m_own && (role == Qt::DisplayRole || role == Qt::EditRole || role == BytesRole)) {
            m_own = false;
            QTreeWidgetItem::setData(0, Qt::DisplayRole, toQStringOneLine(m_bytes));
            QTreeWidgetItem::setData(0, BytesRole, QByteArray::fromStdString(m_bytes));
        }
        QTreeWidgetItem::setData(column, role, value);
    }

private:
    std::string m_bytes;
    bool m_own = true;
};
} // namespace

void ListBox::addRows(std::vector<std::string> texts)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(texts.size()));
    // The strings are moved into the rows, so the caller's vector is consumed.
    for (std::string& bytes : texts)
        items.push_back(new BulkRow(std::move(bytes)));
    addTopLevelItems(items);
    // An empty batch leaves m_lastIndex as it was.
    if (!items.isEmpty())
        m_lastIndex = topLevelItemCount() - 1;
}
// --- end of the member index addition ---

int ListBox::rowCount() const
{
    return topLevelItemCount();
}

std::string ListBox::text(int row) const
{
    return cell(row, 0);
}

std::string ListBox::cell(int row, int column) const
{
    const QTreeWidgetItem* item = rowItem(row);
    if (!item || column < 0 || column >= columnCount())
        return {};
    // Both item kinds answer BytesRole, so this works for rows from addRow and addRows alike.
    return item->data(column, BytesRole).toByteArray().toStdString();
}

void ListBox::setCell(int row, int column, const std::string& text)
{
    QTreeWidgetItem* item = rowItem(row);
    if (!item || column < 0 || column >= columnCount())
        return;
    item->setText(column, toQStringOneLine(text));
    item->setData(column, BytesRole, QByteArray::fromStdString(text));
}

void ListBox::removeRow(int row)
{
    // takeTopLevelItem gives nullptr for a row out of range, so such a call deletes nothing.
    delete takeTopLevelItem(row);
    // The index is only pulled back to the new last row. With 5 rows and lastIndex 4, removing row
    // 1 leaves 4 rows and lastIndex 3.
    if (m_lastIndex >= topLevelItemCount())
        m_lastIndex = topLevelItemCount() - 1;
}

void ListBox::deleteAllRows()
{
    clear();
    // The view updates its scroll range only when it next lays out, so without this a list filled
    // anew at once would open where the old rows stood.
    verticalScrollBar()->setValue(0);
    m_lastIndex = -1;
}

int ListBox::selectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Single selection means at most one item is in the list.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.constFirst());
}

void ListBox::setSelectedRow(int row)
{
    clearSelection();
    if (QTreeWidgetItem* item = rowItem(row)) {
        item->setSelected(true);
        // NoUpdate moves the current item without touching the selection just made.
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
}

bool ListBox::isRowSelected(int row) const
{
    const QTreeWidgetItem* item = rowItem(row);
    return item && item->isSelected();
}

void ListBox::setRowSelected(int row, bool selected)
{
    if (QTreeWidgetItem* item = rowItem(row)) {
        // Selecting goes through setSelectedRow, so every other row is deselected first.
        if (selected)
            setSelectedRow(row);
        else
            item->setSelected(false);
    }
}

int ListBox::scrollPosition() const
{
    // With per-item scrolling the scrollbar value is the number of the top row.
    return verticalScrollBar()->value();
}

void ListBox::setScrollPosition(int row)
{
    if (QTreeWidgetItem* item = rowItem(row))
        scrollToItem(item, QAbstractItemView::PositionAtTop);
    else if (row >= rowCount() && rowCount() > 0)
        scrollToBottom();
}

void ListBox::setColumnWidths(const std::string& widths)
{
    m_columnWidths = widths;
    applyColumnWidths();
}

void ListBox::applyColumnWidths()
{
    std::vector<std::string> parts;
    size_t begin = 0;
    // The "<=" keeps a final empty part. "380,*" gives "380" and "*", "380," gives "380" and "",
    // and "" gives one empty part.
    while (begin <= m_columnWidths.size()) {
        const size_t comma = m_columnWidths.find(',', begin);
        const size_t end = comma == std::string::npos ? m_columnWidths.size() : comma;
        parts.push_back(trim(std::string_view(m_columnWidths).substr(begin, end - begin)));
        if (comma == std::string::npos)
            break;
        begin = comma + 1;
    }
    const int available = viewport()->width();
    int used = 0;
    int starColumn = -1;
    for (int column = 0; column < columnCount(); ++column) {
        const std::string part = column < static_cast<int>(parts.size()) ? parts[column] : std::string();
        // An empty or "*" part leaves the column open. Only the first "*" counts as the star
        // column.
        if (part == "*" || part.empty()) {
            if (starColumn < 0 && part == "*")
                starColumn = column;
            continue;
        }
        const int width = static_cast<int>(leadingNumber(part));
        setColumnWidth(column, width);
        used += width;
    }
    // Columns without a width share what is left; a "*" column takes all of it.
    std::vector<int> open;
    for (int column = 0; column < columnCount(); ++column) {
        const std::string part = column < static_cast<int>(parts.size()) ? parts[column] : std::string();
        if (part == "*" || part.empty())
            open.push_back(column);
    }
    if (open.empty())
        return;
    // Floored at 0 when the fixed widths already exceed the viewport.
    const int rest = std::max(0, available - used);
    // The star column takes all of the rest; other open columns get 0. "100,,*" on 400 pixels
    // gives 100, 0, 300.
    if (starColumn >= 0) {
        for (int column : open)
            setColumnWidth(column, column == starColumn ? rest : 0);
        return;
    }
    // With no star, the rest is split evenly and the remainder is lost. "100,," on 401 pixels
    // gives 100, 150, 150.
    const int share = rest / static_cast<int>(open.size());
    for (int column : open)
        setColumnWidth(column, share);
}

std::vector<int> ListBox::columnWidths() const
{
    std::vector<int> widths;
    for (int column = 0; column < columnCount(); ++column)
        widths.push_back(columnWidth(column));
    return widths;
}

void ListBox::sort()
{
    if (m_sortColumn < 0 || m_sortColumn >= columnCount())
        return;
    QList<QTreeWidgetItem*> items;
    // Items are taken out rather than moved in place, then sorted and added back in one insertion.
    while (topLevelItemCount() > 0)
        items.append(takeTopLevelItem(0));
    const int column = m_sortColumn;
    const bool descending = m_sortDescending;
    // The stable sort keeps rows with equal keys in their previous order. Descending tests order >
    // 0, so ties stay put there too.
    std::stable_sort(items.begin(), items.end(), [column, descending](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const QByteArray ka = a->data(column, BytesRole).toByteArray();
        const QByteArray kb = b->data(column, BytesRole).toByteArray();
        const int order = collate(std::string_view(ka.constData(), static_cast<size_t>(ka.size())),
                                  std::string_view(kb.constData(), static_cast<size_t>(kb.size())));
        return descending ? order > 0 : order < 0;
    });
    addTopLevelItems(items);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    if (index.isValid() && cellClick) {
        const QRect cellRect = visualRect(index);
        // The click is passed relative to the cell. A press at (130, 45) in a cell whose rect
        // starts at (100, 40) reports 30, 5.
        if (cellClick(index.row(), index.column(), position.x() - cellRect.x(), position.y() - cellRect.y()))
            return;
    }
    QTreeWidget::mousePressEvent(event);
}

void ListBox::enterEvent(QEnterEvent* event)
{
    QTreeWidget::enterEvent(event);
    if (mouseEnter)
        mouseEnter();
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the viewport already has its new width when the "*" share is
    // worked out.
    QTreeWidget::resizeEvent(event);
    if (!m_columnWidths.empty())
        applyColumnWidths();
}

} // namespace kalv
