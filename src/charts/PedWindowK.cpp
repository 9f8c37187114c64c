/*
 * Shows the descendant chart that DescendantChart builds, in a fixed window of five lists, count
 * and heading labels, a connector line and a parent button, all placed from the design tables
 * below. PedMakenK points the builder at Module1's current tables and builds. When the build
 * succeeds, showChart copies the couple, the four generation lists, their counts and the parent
 * caption into the widgets in one pass. A press on a list row or on the button only feeds a member
 * number back into PedMakenK, so every change of the chart takes that one path. Event_Open places
 * the window and sets its headings, and Event_Close stores its place in Module1.
 */
#include "PedWindowK.h"

#include "ChartControls.h"
#include "ChartWindows.h"

#include "base/Encoding.h"
#include "mainwindow/Menu.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "startup/Module1.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace kalv
{
namespace
{

// One label's design: object name, geometry (makeLabel always makes it 20 pixels high), pixel font
// size and the English text. A font size of 0 keeps the program font's own size.
struct LabelDesign {
    const char* name;
    int left, top, width, fontSize;
    const char* text;
    const char* dutch; // the heading in Dutch; null for a count
};

// Labels[n] for n from 2 to 5 is the count label of List n (Labels[2] is Label3, beside List2),
// and showChart relies on that. The four "a" labels are the generation headings.
constexpr std::array<LabelDesign, 10> Labels { {
    { "Label1", 55, 133, 60, 12, "Parents", "Ouders" },
    { "Label2", 47, 45, 77, 12, "GrandDad", "GrootVader" },
    { "Label3", 226, 5, 60, 12, "0", nullptr },
    { "Label4", 415, 5, 60, 12, "0", nullptr },
    { "Label5", 605, 5, 60, 12, "0", nullptr },
    { "Label6", 795, 5, 60, 12, "0", nullptr },
    { "Label3a", 206, 22, 100, 0, "Children", "Kinderen" },
    { "Label4a", 357, 22, 178, 0, "GrandChildren", "KleinKinderen" },
    { "Label5a", 550, 22, 177, 0, "GreatGrandChildren", "AchterKleinKinderen" },
    { "Label6a", 740, 22, 180, 0, "GreatGreatGrandChildren", "AchterAchterKleinKinderen" },
} };

struct ListDesign {
    int left, top, width, height, rowHeight;
};

// Indexed by list number, so entry 0 is a placeholder. rowHeight goes to the ChartList, and
// List_MouseDown divides by it to find a row.
constexpr std::array<ListDesign, 6> Lists { {
    { 0, 0, 0, 0, 0 },
    { 10, 158, 150, 35, 16 },
    { 165, 52, 180, 330, 11 },
    { 353, 52, 185, 330, 11 },
    { 547, 52, 185, 330, 11 },
    { 740, 52, 185, 330, 11 },
} };

// The largest pixel size up to `largest` at which `text` fits `width`, but never below 8.
int fittingPixelSize(QFont font, int largest, const QString& text, int width)
{
    // Tries sizes from `largest` downwards and stops at the first that fits. When even 9 is too
    // wide, the loop ends at 8 without measuring it. A `largest` of 8 or less comes back as it is,
    // unmeasured. Example: with largest 12 and a text that first fits at 10, the result is 10.
    int size = largest;
    for (; size > 8; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            break;
    }
    return size;
}

const char* const NothingFollows = "No childeren (with offspring) Knowed.\nGeen kinderen (met nakomelingen) Bekend.";

} // namespace

// Layout must run before CreateControls, so the frame has its fixed size and palette before the
// controls are made inside it.
PedWindowK::PedWindowK(QWidget* parent)
    : SingleWindow(
        parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
    , m_chart(Module1::instance())
{
    Layout();
    CreateControls();
}

void PedWindowK::Layout()
{
    charts::designChartFrame(this, "PedWindowK", "Family Tree Kids", QColor(58, 250, 255));
}

void PedWindowK::CreateControls()
{
    _CreateControls0();
}

QLabel* PedWindowK::Label(const char* name) const
{
    // Looks up the object names that makeLabel set, among direct children only. A name that is not
    // in the Labels table gives null.
    return findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void PedWindowK::_CreateControls0()
{
    auto makeLabel = [this](const LabelDesign& d) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(d.name));
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromLatin1(d.text));
        label->setGeometry(d.left, d.top, d.width, 20);
        QFont font = programFont("System", 0);
        if (d.fontSize > 0)
            font.setPixelSize(d.fontSize);
        label->setFont(font);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    };
    auto makeList = [this](int number) {
        const ListDesign& d = Lists[static_cast<size_t>(number)];
        auto* list = new ChartList(d.rowHeight, this);
        list->setObjectName(QStringLiteral("List%1").arg(number));
        list->setGeometry(d.left, d.top, d.width, d.height);
        QFont font = programFont("Courier New", 0);
        font.setPixelSize(10);
        list->setFont(font);
        list->setColumnWidths("*");
        // All five lists share List_MouseDown and are told apart by the list pointer that each
        // handler captures.
        list->mouseDown
            = [this, list](int x, int y) { return charts::guarded([&] { return List_MouseDown(list, x, y); }); };
        m_lists[static_cast<size_t>(number)] = list;
    };

    // Where siblings overlap, those made later draw over those made earlier, so keep this order
    // when adding controls.
    makeLabel(Labels[0]);
    for (int number = 1; number <= 5; ++number)
        makeList(number);
    makeLabel(Labels[1]);
    m_line = new ChartLine(82, 65, 82, 135, 1, this);
    m_line->setObjectName(QStringLiteral("Line1"));
    for (size_t i = 2; i < Labels.size(); ++i)
        makeLabel(Labels[i]);

    m_parent = new QPushButton(QStringLiteral("Button"), this);
    m_parent->setObjectName(QStringLiteral("PushButton1"));
    m_parent->setGeometry(10, 25, 150, 20);
    m_parent->setFont(programFont("System", 0));
    // The pixel size that the design font actually resolves to. showChart shrinks the caption from
    // this ceiling, so a short caption never grows past the design size.
    m_designCaptionSize = QFontInfo(m_parent->font()).pixelSize();
    // Keeps the button out of the default-button role.
    m_parent->setAutoDefault(false);
    m_parent->setDefault(false);
    connect(m_parent, &QPushButton::clicked, this, [this] { charts::guarded([this] { PushButton1_Action(); }); });

    // Tab moves from List1 through List5 and then to the button.
    setTabOrder(List1(), List2());
    setTabOrder(List2(), List3());
    setTabOrder(List3(), List4());
    setTabOrder(List4(), List5());
    setTabOrder(List5(), m_parent);
}

void PedWindowK::Event_Open()
{
    const Module1& m = Module1::instance();
    charts::placeAt(this, m.WindowPT, m.WindowPL);
    setWindowTitle(charts::titleOf(kalv::ViewPedK()));
    // Only headings have a Dutch text. The count labels (null) keep the numbers showChart writes.
    // Taal 1 picks Dutch, and any other value picks English.
    for (const LabelDesign& d : Labels)
        if (d.dutch)
            Label(d.name)->setText(QString::fromLatin1(m.Taal == 1 ? d.dutch : d.text));
    // The window stays off the screen until its chart is built and a caller shows it.
}

void PedWindowK::Event_Close()
{
    charts::storeChartPosition(this);
}

void PedWindowK::PedMakenK(int64_t member)
{
    // The tables are re-read on every build, so a window opened earlier follows the program state
    // loaded since.
    m_chart.useTables(Module1::instance());
    switch (m_chart.PedMakenK(member)) {
    case DescendantChart::Outcome::Unchanged:
        return;
    case DescendantChart::Outcome::NothingFollows:
        List1()->deleteAllRows();
        for (int list = 2; list <= 5; ++list)
            List(list)->deleteAllRows();
        msgBox(NothingFollows);
        // Closed from inside one of its own handlers: the window goes away once the handler returns.
        Close();
        return;
    case DescendantChart::Outcome::Built:
        break;
    }
    // Only a built chart passes its record number back to Module1. Unchanged and NothingFollows
    // leave it as it was.
    Module1::instance().recnr = m_chart.recnr;
    showChart();
}

void PedWindowK::showChart()
{
    // Updates stay off while every list, label and the button change, and come back on at the end,
    // so the window repaints once with the whole new chart.
    setUpdatesEnabled(false);
    // The couple in bold, as large as lets their 20 characters fit the list.
    QFont coupleFont = List1()->font();
    coupleFont.setBold(true);
    // The list's visible width less 6 pixels must hold 20 capital Ms, at no more than 12 pixels.
    coupleFont.setPixelSize(
        fittingPixelSize(coupleFont, 12, QString(20, QLatin1Char('M')), List1()->viewport()->width() - 6));
    List1()->setFont(coupleFont);
    List1()->deleteAllRows();
    List1()->addRows(m_chart.couple);
    for (int number = 2; number <= 5; ++number) {
        ChartList* list = List(number);
        list->deleteAllRows();
        list->addRows(m_chart.lists[static_cast<size_t>(number)]);
        // The counts come from count(), which leaves separator rows out, so a count can be smaller
        // than its list's row count.
        Label(Labels[static_cast<size_t>(number)].name)->setText(QString::number(m_chart.count(number)));
    }
    const QString caption = toQStringOneLine(m_chart.parentCaption);
    QFont captionFont = m_parent->font();
    // Starts from the design size and shrinks only as far as the button's width less 8 pixels
    // requires, down to 8 at most.
    captionFont.setPixelSize(fittingPixelSize(captionFont, m_designCaptionSize, caption, m_parent->width() - 8));
    m_parent->setFont(captionFont);
    // Ampersands are doubled so that they show as written instead of marking a shortcut letter.
    m_parent->setText(charts::plainButtonCaption(caption));
    m_parentNumber = m_chart.parentNumber;
    setUpdatesEnabled(true);
}

bool PedWindowK::List_MouseDown(ChartList* list, int64_t x, int64_t y)
{
    // Presses 145 pixels or more from the rows' left edge change nothing.
    if (x >= 145)
        return false;
    Module1& m = Module1::instance();
    const int64_t h = list->rowHeight();
    // The row height is also left in Module1's tel field.
    m.tel = h;
    // The row index is the scroll position plus the whole rows above y, since (y + h) / h - 1
    // equals y / h. Example: with h 11, y 25 and scroll position 3, this gives 3 + 36 / 11 - 1 =
    // 5.27, truncated to row 5.
    m.aantal = static_cast<int64_t>(list->scrollPosition() + (static_cast<double>(y) + h) / h - 1);
    // A press below the last row lands at rowCount or beyond and is ignored.
    if (m.aantal < 0 || m.aantal >= list->rowCount())
        return false;
    const int row = static_cast<int>(m.aantal);
    m.gegevens = list->text(row);
    // The chart re-centres on the member number stored with the row, and Module1 keeps that number
    // together with the row's text.
    m.recnr = list->rowNumber(row);
    PedMakenK(m.recnr);
    return false;
}

void PedWindowK::PushButton1_Action()
{
    // The number kept with the caption, never read back from a caption that may cut it short.
    PedMakenK(m_parentNumber);
}

} // namespace kalv
