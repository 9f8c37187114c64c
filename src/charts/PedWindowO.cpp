/*
 * Shows the ancestor chart that AncestorChart builds, placed from the design tables below. It has
 * sixteen boxes (the member in box 1, ancestors in 2 to 15, the first partner in 16), thirty-three
 * connector lines, sixteen fifth-generation text fields, a children list and two headings.
 * PedMaken points the builder at Module1's current tables and builds around a record number. When
 * the build succeeds, it passes the record number and text back to Module1 and refills every
 * control through showChart. Presses on boxes 2 to 16, on the fields and on child rows only hand a
 * member number back to PedMaken. Event_Open places the window and sets its headings, and
 * Event_Close stores its place.
 */
#include "PedWindowO.h"

#include "ChartControls.h"
#include "ChartWindows.h"

#include "base/Encoding.h"
#include "mainwindow/Controls.h"
#include "mainwindow/Menu.h"
#include "platform/Fonts.h"
#include "platform/TextFit.h"
#include "startup/Module1.h"

#include <QLabel>
#include <QPalette>

namespace kalv
{
namespace
{

// One box's design: geometry without a height (every box is BoxHeight high), pixel font size and
// bold. In the table only box 1 is bold and larger.
struct BoxDesign {
    int left, top, width, fontSize;
    bool bold;
};

// Boxes 1..16 (box 16 is the partner box), 22 pixels high.
constexpr std::array<BoxDesign, 17> Boxes { {
    { 0, 0, 0, 0, false },
    { 20, 190, 360, 14, true },
    { 112, 89, 300, 12, false },
    { 112, 289, 300, 12, false },
    { 266, 39, 300, 12, false },
    { 266, 139, 300, 12, false },
    { 266, 239, 300, 12, false },
    { 266, 339, 300, 12, false },
    { 432, 10, 300, 12, false },
    { 432, 68, 300, 12, false },
    { 432, 110, 300, 12, false },
    { 432, 168, 300, 12, false },
    { 432, 210, 300, 12, false },
    { 432, 268, 300, 12, false },
    { 432, 310, 300, 12, false },
    { 432, 368, 300, 12, false },
    { 11, 39, 165, 12, false },
} };
constexpr int BoxHeight = 22;

struct LineDesign {
    int x1, y1, x2, y2, thickness;
};

// Lines 1..33: each join of a box to a parent box, the partner box and the children heading has
// a thin and a thick line on the same vertical.
constexpr std::array<LineDesign, 34> Lines { {
    { 0, 0, 0, 0, 0 },
    { 112, 111, 112, 187, 1 },
    { 112, 289, 112, 211, 1 },
    { 266, 139, 266, 109, 1 },
    { 266, 87, 266, 60, 1 },
    { 266, 287, 266, 257, 1 },
    { 266, 339, 266, 311, 1 },
    { 432, 38, 432, 28, 1 },
    { 432, 61, 432, 68, 1 },
    { 432, 139, 432, 132, 1 },
    { 432, 160, 432, 168, 1 },
    { 432, 238, 432, 231, 1 },
    { 432, 259, 432, 268, 1 },
    { 432, 339, 432, 332, 1 },
    { 432, 360, 432, 367, 1 },
    { 44, 191, 44, 61, 1 },
    { 44, 300, 44, 211, 1 },
    { 431, 9, 431, 39, 2 },
    { 431, 60, 431, 88, 2 },
    { 431, 110, 432, 139, 2 },
    { 431, 160, 431, 189, 2 },
    { 431, 211, 431, 239, 2 },
    { 431, 259, 431, 288, 2 },
    { 431, 260, 431, 289, 2 },
    { 431, 311, 431, 339, 2 },
    { 431, 360, 431, 388, 2 },
    { 266, 40, 266, 89, 2 },
    { 266, 110, 266, 159, 2 },
    { 266, 240, 266, 289, 2 },
    { 266, 310, 266, 359, 2 },
    { 112, 90, 112, 189, 2 },
    { 112, 210, 112, 310, 2 },
    { 44, 60, 44, 189, 2 },
    { 44, 210, 44, 302, 2 },
} };

// Fifth-generation fields 2j - 1 and 2j stand beside box 7 + j.
constexpr int FifthFieldWidth = 80;

} // namespace

// Title bar, close and minimize buttons, but no maximize button. Layout gives the window its fixed
// size before any control is made.
PedWindowO::PedWindowO(QWidget* parent)
    : SingleWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint)
    , m_chart(Module1::instance())
{
    Layout();
    CreateControls();
}

void PedWindowO::Layout()
{
    charts::designChartFrame(this, "PedWindowO", "Family Tree Old", QColor(178, 251, 255));
}

// The three parts must run in this order. The creation order inside them is also the stacking
// order: where controls overlap, later ones draw over earlier ones.
void PedWindowO::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
}

void PedWindowO::makeLine(int line)
{
    // Lines are kept by their number, so entry 0 of the table and of m_lines is never made.
    const LineDesign& d = Lines[static_cast<size_t>(line)];
    auto* made = new ChartLine(d.x1, d.y1, d.x2, d.y2, d.thickness, this);
    made->setObjectName(QStringLiteral("Line%1").arg(line));
    m_lines[static_cast<size_t>(line)] = made;
}

void PedWindowO::makeBox(int box)
{
    const BoxDesign& d = Boxes[static_cast<size_t>(box)];
    // A box is a list holding at most one row, which showChart adds. The scroll bar is off because
    // the box is only BoxHeight high.
    auto* made = new ChartList(-1, this);
    made->setObjectName(QStringLiteral("Field%1").arg(box));
    made->setGeometry(d.left, d.top, d.width, BoxHeight);
    QFont font = programFont("System", 0, d.bold);
    font.setPixelSize(d.fontSize);
    made->setFont(font);
    made->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    made->setColumnWidths("*");
    // Box 1, the member at the centre, has no press handler.
    if (box >= 2)
        made->mouseDown = [this, box](int, int) { return charts::guarded([&] { return Field_MouseDown(box); }); };
    // Boxes are kept by number, and m_boxes[0] stays null.
    m_boxes[static_cast<size_t>(box)] = made;
}

void PedWindowO::makeTextField(int field)
{
    // Fields pair up beside the fourth-generation boxes. Fields 1 and 2 give j = 1 and stand
    // beside box 8 at top 10. Fields 15 and 16 give j = 8 and stand beside box 15 at top 368.
    const int j = (field + 1) / 2;
    const BoxDesign& beside = Boxes[static_cast<size_t>(7 + j)];
    auto* made = new EditField(this);
    made->setObjectName(QStringLiteral("TextField%1").arg(field));
    // Odd fields take x 755 and even fields x 835, 80 pixels apart, so each pair sits side by
    // side.
    made->setGeometry(field % 2 == 1 ? 755 : 835, beside.top, FifthFieldWidth, BoxHeight);
    QFont font = programFont("System", 0);
    font.setPixelSize(12);
    made->setFont(font);
    // The white base and black text are set on the field itself, apart from the window's
    // background colour.
    QPalette palette = made->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    made->setPalette(palette);
    // The field starts with whatever fifthTexts the builder holds at construction, and showChart
    // overwrites it on each build.
    made->setTextBytes(m_chart.fifthTexts[static_cast<size_t>(field)]);
    // Each field captures its own number, and TextField_MouseDown follows TFieldnr at that number.
    made->mouseDown = [this, field](int, int) { return charts::guarded([&] { return TextField_MouseDown(field); }); };
    m_fields[static_cast<size_t>(field)] = made;
}

void PedWindowO::_CreateControls0()
{
    // These five lines are made first, so the boxes and list made afterwards draw over them where
    // they overlap.
    for (int line : { 1, 8, 10, 12, 14 })
        makeLine(line);

    m_children = new ChartList(11, this);
    m_children->setObjectName(QStringLiteral("List1"));
    m_children->setGeometry(11, 323, 165, 72);
    QFont listFont = programFont("Courier New", 0);
    listFont.setPixelSize(10);
    m_children->setFont(listFont);
    m_children->setColumnWidths("*");
    m_children->mouseDown = [this](int x, int y) { return charts::guarded([&] { return List1_MouseDown(x, y); }); };

    QFont headingFont = programFont("System", 0);
    headingFont.setPixelSize(12);
    m_partnerHeading = new QLabel(this);
    m_childrenHeading = new QLabel(this);
    // Each tuple gives one heading's label, object name, English text, top and width. Both
    // headings sit at x 11, and Event_Open later replaces their texts.
    for (auto [label, name, text, top, width] : { std::tuple { m_partnerHeading, "StaticText1", "Partner", 19, 58 },
             std::tuple { m_childrenHeading, "StaticText2", "Children", 302, 61 } }) {
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromLatin1(text));
        label->setGeometry(11, top, width, 20);
        label->setFont(headingFont);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The label paints its own background rather than showing what lies behind it.
        label->setAutoFillBackground(true);
    }

    // Box 16, the partner box, is made before box 1. After it, boxes and lines interleave, so each
    // line draws over the boxes made before it.
    makeBox(16);
    makeBox(1);
    for (int line : { 2, 15, 16 })
        makeLine(line);
    makeBox(2);
    makeBox(3);
    makeBox(4);
    makeLine(4);
    makeBox(5);
    makeLine(3);
    makeBox(6);
    makeLine(5);
    makeBox(7);
    makeLine(6);
    makeBox(8);
    makeLine(7);
    makeBox(9);
    makeBox(10);
    makeLine(9);
    makeBox(11);
    makeBox(12);
}

void PedWindowO::_CreateControls1()
{
    makeLine(11);
    makeBox(13);
    makeBox(14);
    makeLine(13);
    makeBox(15);
    for (int line = 17; line <= 33; ++line)
        makeLine(line);
    // Fields 1 to 8 are made here, and 9 to 16 in _CreateControls2.
    for (int field = 1; field <= 8; ++field)
        makeTextField(field);
}

void PedWindowO::_CreateControls2()
{
    for (int field = 9; field <= 16; ++field)
        makeTextField(field);
}

void PedWindowO::Event_Open()
{
    const Module1& m = Module1::instance();
    charts::placeAt(this, m.WindowPT, m.WindowPL);
    setWindowTitle(charts::titleOf(kalv::ViewPedO()));
    // The headings come from entries 25 and 26 of Module1's beschrijf texts, fitted to their
    // labels by setFittedCaption.
    setFittedCaption(*m_partnerHeading, toQStringOneLine(m.beschrijf[25]));
    setFittedCaption(*m_childrenHeading, toQStringOneLine(m.beschrijf[26]));
}

void PedWindowO::Event_Close()
{
    charts::storeChartPosition(this);
}

void PedWindowO::PedMaken(int64_t centre)
{
    Module1& m = Module1::instance();
    // The tables are re-read before every build, so the chart follows the program state loaded
    // since the window opened.
    m_chart.useTables(m);
    // A failed build leaves the controls and Module1 as they were.
    if (!m_chart.PedMaken(centre))
        return;
    // After each successful build, Module1's record number and text follow the chart's centre.
    m.recnr = m_chart.recnr;
    m.gegevens = m_chart.gegevens;
    showChart();
}

void PedWindowO::showChart()
{
    // Updates stay off until every box, field and the list are refilled, so the window repaints
    // once.
    setUpdatesEnabled(false);
    for (int box = 1; box <= 16; ++box) {
        ChartList* list = Field(box);
        list->deleteAllRows();
        // A box without a row for this build stays empty. A filled box gets its row, tagged with
        // the box's member number from Fieldnr.
        if (const auto& row = m_chart.boxRows[static_cast<size_t>(box)])
            list->addRow(*row, m_chart.Fieldnr[static_cast<size_t>(box)]);
    }
    for (int field = 1; field <= 16; ++field)
        TextField(field)->setTextBytes(m_chart.fifthTexts[static_cast<size_t>(field)]);
    m_children->deleteAllRows();
    m_children->addRows(m_chart.childRows);
    setUpdatesEnabled(true);
}

bool PedWindowO::Field_MouseDown(int box)
{
    // The range check guards the Fieldnr index. Box 1 never reaches here, because makeBox gives it
    // no handler.
    if (box >= 2 && box <= 16)
        PedMaken(m_chart.Fieldnr[static_cast<size_t>(box)]);
    return false;
}

bool PedWindowO::TextField_MouseDown(int field)
{
    // The same guard for TFieldnr. Field numbers come from the handlers made in makeTextField.
    if (field >= 1 && field <= 16)
        PedMaken(m_chart.TFieldnr[static_cast<size_t>(field)]);
    return false;
}

bool PedWindowO::List1_MouseDown(int64_t x, int64_t y)
{
    // Presses 145 pixels or more from the left edge change nothing.
    if (x >= 145)
        return false;
    Module1& m = Module1::instance();
    const int64_t h = m_children->rowHeight();
    // The row index is the scroll position plus the whole rows above y, since (y + h) / h - 1
    // equals y / h. Example: with h 11, y 12 and scroll position 0, this gives 23 / 11 - 1 = 1.09,
    // which is row 1, the second row.
    m.aantal = static_cast<int64_t>(m_children->scrollPosition() + (static_cast<double>(y) + h) / h - 1);
    // A press below the last row is ignored.
    if (m.aantal < 0 || m.aantal >= m_children->rowCount())
        return false;
    const int row = static_cast<int>(m.aantal);
    m.gegevens = m_children->text(row);
    // The member number kept with the row, never read back from its last characters.
    m.recnr = m_children->rowNumber(row);
    PedMaken(m.recnr);
    return false;
}

} // namespace kalv
