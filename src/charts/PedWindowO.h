#pragma once

#include "AncestorChart.h"

#include "mainwindow/SingleWindow.h"

#include <array>
#include <cstdint>

class QLabel;

namespace kalv
{

class ChartLine;
class ChartList;
class EditField;

// The ancestor chart window: the member in box 1, three generations of ancestors in boxes 2 to 15
// joined by connector lines, a fifth generation as member numbers, the first partner (box 16) and
// the children. At most one exists; instance() creates it hidden until its menu action shows it.
// Closing it stores its position for the settings line and destroys it.
class PedWindowO : public SingleWindow<PedWindowO>
{
    Q_OBJECT
public:
    void Event_Open();
    void Event_Close();

    // Draws the chart around a record number; 0 and numbers outside the loaded records change nothing.
    void PedMaken(int64_t centre);

    // A press on box k (2..16) or on fifth-generation field k (1..16) re-centres the chart on the
    // member behind it; an empty one leaves the chart as it is. The press position is not looked at.
    bool Field_MouseDown(int box);
    bool TextField_MouseDown(int field);
    // A press on the children list at (x, y) from its rows' top left corner re-centres on that child.
    bool List1_MouseDown(int64_t x, int64_t y);

    // The controls, by their numbers: Field1..Field16, Line1..Line33, TextField1..TextField16.
    ChartList* Field(int box) const { return m_boxes.at(static_cast<size_t>(box)); }
    ChartLine* Line(int line) const { return m_lines.at(static_cast<size_t>(line)); }
    EditField* TextField(int field) const { return m_fields.at(static_cast<size_t>(field)); }
    ChartList* List1() const { return m_children; }
    QLabel* StaticText1() const { return m_partnerHeading; }
    QLabel* StaticText2() const { return m_childrenHeading; }

    // The builder, with the numbers behind every box and field.
    const AncestorChart& chart() const { return m_chart; }

private:
    friend class SingleWindow<PedWindowO>;
    explicit PedWindowO(QWidget* parent);

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    void makeLine(int line);
    void makeBox(int box);
    void makeTextField(int field);
    void showChart();

    AncestorChart m_chart;
    std::array<ChartList*, 17> m_boxes {};
    std::array<ChartLine*, 34> m_lines {};
    std::array<EditField*, 17> m_fields {};
    ChartList* m_children = nullptr;
    QLabel* m_partnerHeading = nullptr;
    QLabel* m_childrenHeading = nullptr;
};

} // namespace kalv
