#pragma once

#include "DescendantChart.h"

#include "mainwindow/SingleWindow.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace kalv
{

class ChartLine;
class ChartList;

// The descendant chart window: the couple, the first parent on a button, and four generations of
// descendants with letter paths and counts. At most one exists; instance() creates it without
// showing it, so that a caller that only wants it hidden never flashes an empty window; the menu
// action shows it once the chart is built. Closing it stores its position for the settings line
// and destroys it.
class PedWindowK : public SingleWindow<PedWindowK>
{
    Q_OBJECT
public:
    void Event_Open();
    void Event_Close();

    // Builds the chart of a member; 0, negative numbers and numbers outside the loaded records
    // change nothing. A member with nothing after its head record gets a message and the window closes.
    void PedMakenK(int64_t member);

    // One body for the five lists: a press at (x, y) from the rows' top left corner re-centres the
    // chart on the pressed row's member.
    bool List_MouseDown(ChartList* list, int64_t x, int64_t y);
    // The parent button: re-centres the chart one generation up.
    void PushButton1_Action();

    ChartList* List(int list) const { return m_lists.at(static_cast<size_t>(list)); }
    ChartList* List1() const { return List(1); }
    ChartList* List2() const { return List(2); }
    ChartList* List3() const { return List(3); }
    ChartList* List4() const { return List(4); }
    ChartList* List5() const { return List(5); }
    QLabel* Label(const char* name) const;
    ChartLine* Line1() const { return m_line; }
    QPushButton* PushButton1() const { return m_parent; }

    const DescendantChart& chart() const { return m_chart; }

private:
    friend class SingleWindow<PedWindowK>;
    explicit PedWindowK(QWidget* parent);

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void showChart();

    DescendantChart m_chart;
    std::array<ChartList*, 6> m_lists {};
    ChartLine* m_line = nullptr;
    QPushButton* m_parent = nullptr;
    int64_t m_parentNumber = 0;
    int m_designCaptionSize = 12;
};

} // namespace kalv
