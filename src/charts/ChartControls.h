#pragma once

#include "mainwindow/ListBox.h"
#include "platform/PressPairing.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kalv
{

// A list box of a chart window: one column over the full width, rows of a fixed height (or the
// font's, for -1), each row keeping the member number a press on it leads to.
class ChartList : public ListBox
{
    Q_OBJECT
public:
    ChartList(int rowHeight, QWidget* parent);
    ~ChartList() override;

    // Called on a mouse press on the rows, before the list's own handling, with x and y measured
    // from the rows' top left corner; returning true consumes the press. A press whose handler
    // empties the list (a chart built anew) is over there: nobody chose a row of the new rows, so
    // the press and the drag and release that follow it select none, and the second click of a
    // double-click begun by it is part of it, not a press of its own. Any other double-click whose
    // first click went elsewhere is the press it is.
    std::function<bool(int x, int y)> mouseDown;

    int addRow(const std::string& text, int64_t number);
    // Adds many rows at once (text and number of each); the view hears of them once.
    template <typename Rows> void addRows(const Rows& rows);
    // The member number kept with a row; 0 for a row that does not exist.
    int64_t rowNumber(int row) const;
    // The height of every row in pixels.
    int rowHeight() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void keepNumbers(std::vector<std::string> texts, std::vector<int64_t> numbers);

    int m_rowHeight;
    std::vector<int64_t> m_numbers; // one for each row, in row order: chart lists never sort
    uint64_t m_fills = 0; // times the rows were emptied
    // The latest press emptied and refilled the rows: its drag and release, and the second click of a
    // double-click begun by it with that click's release, are part of it.
    bool m_pressRebuilt = false;
    PressPairing m_pairing;
};

template <typename Rows> void ChartList::addRows(const Rows& rows)
{
    std::vector<std::string> texts;
    std::vector<int64_t> numbers;
    texts.reserve(rows.size());
    numbers.reserve(rows.size());
    for (const auto& row : rows) {
        texts.push_back(row.text);
        numbers.push_back(row.number);
    }
    keepNumbers(std::move(texts), std::move(numbers));
}

// A connector line of the ancestor chart: a straight line from (x1, y1) to (x2, y2) in its
// window's coordinates, black, `thickness` pixels wide. Presses go through it to what lies below.
class ChartLine : public QWidget
{
    Q_OBJECT
public:
    ChartLine(int x1, int y1, int x2, int y2, int thickness, QWidget* parent);

    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    int x2() const { return m_x2; }
    int y2() const { return m_y2; }
    int thickness() const { return m_thickness; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_x1, m_y1, m_x2, m_y2, m_thickness;
};

} // namespace kalv
