/*
 * Builds and runs the program's one main window from a 53-row design table that gives each control
 * its place, anchors, focus rank, state and font. The constructor sets up the menubar and a tinted
 * content area, creates each control from its row, and connects its signals to handler methods
 * through guarded(), which keeps exceptions away from Qt. It then chains the tab order and places
 * the controls; each later resize of the content area places them again by their anchors. Menu
 * items are bound by name to handlers in a map that both the item's trigger and runMenuHandler
 * read. Menus are refreshed before one opens and before a Control shortcut is acted on.
 */
#include "Window1.h"
#include "SingleWindow.h"

#include "Controls.h"
#include "ListBox.h"
#include "Menu.h"
#include "base/Encoding.h"
#include "platform/FirstFrameWarmUp.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/TextFit.h"
#include "startup/Module1.h"
#include "startup/StartupPhases.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace kalv
{
namespace
{

// The sort of control a design row describes; the construction code here does not read it, because
// the call that builds each row chooses the widget type itself.
enum class Kind { ListBox, PushButton, Label, EditField, Canvas, MoviePlayer, Timer };

// One row of the window's design: where a control sits, how it follows the frame
// (anchors L, T, R, B), its place in the focus order, its state and its font.
struct ControlLayout {
    // Becomes the objectName of the widget or timer; mediaButton finds buttons again by this name.
    const char* name;
    Kind kind;
    // Design pixels inside the content area, for a content area of DesignWidth by DesignHeight;
    // placeControls adds growth beyond that to anchored edges.
    int left, top, width, height;
    // Any of the letters L, T, R, B, tested one by one with hasAnchor; an empty string anchors
    // nothing.
    const char* anchors;
    // Rank in the keyboard focus chain; applyTabOrder sorts by it, and equal ranks keep creation
    // order.
    int tab;
    // Applied once when the widget is built; timer rows ignore both.
    bool visible, enabled;
    // Initial text of a button, label or edit field, passed through toQString.
    const char* caption;
    // An empty family leaves the widget with the font it inherits, and size and bold are then not
    // applied either.
    const char* font;
    int size; // 0: the font's standard size
    bool bold;
};

// The content area's design size, which is also its minimum; placeControls measures growth from
// it.
constexpr int DesignWidth = 1044;
constexpr int DesignHeight = 620;

// In creation order; the row number is the index used while building.
const ControlLayout Controls[53] = {
    { "ListBox1", Kind::ListBox, 160, 70, 460, 510, "TRB", 70, false, true, "", "Courier", 12, false },
    { "Command1", Kind::PushButton, 641, 585, 135, 20, "RB", 2, true, true, "", "System", 12, false },
    { "Command2", Kind::PushButton, 885, 585, 135, 20, "RB", 3, true, true, "", "System", 12, false },
    { "Command3", Kind::PushButton, 639, 2, 50, 20, "LT", 4, false, true, "Show", "System", 12, false },
    { "List2Label1", Kind::Label, 648, 52, 140, 20, "TR", 5, true, true, "", "System", 12, false },
    { "List1Label1", Kind::Label, 160, 25, 170, 20, "LT", 6, false, true, " Index", "System", 12, false },
    { "Command4", Kind::PushButton, 691, 2, 31, 20, "LT", 8, false, true, "1", "System", 11, false },
    { "Command5", Kind::PushButton, 724, 2, 31, 20, "LT", 9, false, true, "2", "System", 11, false },
    { "Command7", Kind::PushButton, 790, 2, 31, 20, "LT", 11, false, true, "4", "System", 11, false },
    { "Command8", Kind::PushButton, 823, 2, 31, 20, "LT", 12, false, true, "5", "System", 11, false },
    { "Command9", Kind::PushButton, 856, 2, 31, 20, "LT", 13, false, true, "6", "System", 11, false },
    { "Command10", Kind::PushButton, 889, 2, 31, 20, "LT", 14, false, true, "7", "System", 11, false },
    { "Command11", Kind::PushButton, 922, 2, 31, 20, "LT", 15, false, true, "8", "System", 11, false },
    { "Command12", Kind::PushButton, 955, 2, 31, 20, "LT", 16, false, true, "9", "System", 11, false },
    { "Command13", Kind::PushButton, 988, 2, 31, 20, "LT", 17, false, true, "10", "System", 11, false },
    { "EditField1", Kind::EditField, 408, 25, 125, 20, "LT", 21, true, true, "Find", "System", 12, false },
    { "Listbox2", Kind::ListBox, 637, 70, 385, 510, "TRB", 0, true, true, "", "Courier", 13, false },
    { "Command6", Kind::PushButton, 757, 2, 31, 20, "LT", 23, false, true, "3", "System", 11, false },
    { "Timer1", Kind::Timer, 0, 0, 0, 0, "", 0, false, false, "", "", 0, false },
    { "Command14", Kind::PushButton, 691, 23, 31, 20, "LT", 25, false, true, "11", "System", 11, false },
    { "Command15", Kind::PushButton, 724, 23, 31, 20, "LT", 26, false, true, "12", "System", 11, false },
    { "Command16", Kind::PushButton, 757, 23, 31, 20, "LT", 27, false, true, "13", "System", 11, false },
    { "Command17", Kind::PushButton, 790, 23, 31, 20, "LT", 28, false, true, "14", "System", 11, false },
    { "Command18", Kind::PushButton, 823, 23, 31, 20, "LT", 29, false, true, "15", "System", 11, false },
    { "Command19", Kind::PushButton, 856, 23, 31, 20, "LT", 30, false, true, "16", "System", 11, false },
    { "Command20", Kind::PushButton, 889, 23, 31, 20, "LT", 31, false, true, "17", "System", 11, false },
    { "Command21", Kind::PushButton, 922, 23, 31, 20, "LT", 32, false, true, "18", "System", 11, false },
    { "Command22", Kind::PushButton, 955, 23, 31, 20, "LT", 33, false, true, "19", "System", 11, false },
    { "Command23", Kind::PushButton, 988, 23, 31, 20, "LT", 34, false, true, "20", "System", 11, false },
    { "CommandStat", Kind::PushButton, 785, 595, 90, 20, "RB", 36, false, true, "BACK", "System", 0, true },
    { "Picture2", Kind::Canvas, 4, 70, 980, 540, "LTB", 6, true, true, "", "", 0, false },
    { "Command24", Kind::PushButton, 350, 570, 100, 20, "TR", 39, false, true, "Voice", "System", 14, true },
    { "PushButton1", Kind::PushButton, 543, 25, 82, 20, "LT", 72, true, false, "Next", "Courier New", 12, true },
    { "Picture1", Kind::Canvas, 186, 70, 420, 486, "TR", 10, false, true, "", "", 0, false },
    { "Timer2", Kind::Timer, 0, 0, 0, 0, "", 0, false, false, "", "", 0, false },
    { "Picture3", Kind::Canvas, 0, 15, 132, 566, "LT", 73, true, true, "", "", 0, false },
    { "MoviePlayer2", Kind::MoviePlayer, 145, 15, 0, 0, "LT", 74, false, true, "", "", 0, false },
    { "PushButton2", Kind::PushButton, 338, 25, 57, 20, "LT", 75, true, false, "NEW", "Courier New", 12, true },
    // It takes the index list's place over it, and so follows the frame as the index list does.
    { "Listbox3", Kind::ListBox, 160, 70, 464, 510, "TRB", 76, false, true, "", "Courier", 14, false },
    { "MoviePlayer1", Kind::MoviePlayer, 134, 70, 500, 450, "TR", 77, false, true, "", "", 0, false },
    { "Timer3", Kind::Timer, 0, 0, 0, 0, "", 0, false, false, "", "", 0, false },
    { "Command25", Kind::PushButton, 781, 585, 99, 20, "RB", 78, false, true, "SayingsStories ", "System", 12, false },
    { "PushVer", Kind::PushButton, 240, 600, 30, 18, "LB", 81, true, true, "-", "System", 0, false },
    { "Command26", Kind::PushButton, 691, 44, 31, 20, "LT", 82, false, true, "21", "System", 11, false },
    { "Command27", Kind::PushButton, 724, 44, 31, 20, "LT", 83, false, true, "22", "System", 11, false },
    { "Command28", Kind::PushButton, 757, 44, 31, 20, "LT", 84, false, true, "23", "System", 11, false },
    { "Command29", Kind::PushButton, 790, 44, 31, 20, "LT", 85, false, true, "24", "System", 11, false },
    { "Command30", Kind::PushButton, 823, 44, 31, 20, "LT", 86, false, true, "25", "System", 11, false },
    { "Command31", Kind::PushButton, 856, 44, 31, 20, "LT", 87, false, true, "26", "System", 11, false },
    { "Command32", Kind::PushButton, 889, 44, 31, 20, "LT", 88, false, true, "27", "System", 11, false },
    { "Command33", Kind::PushButton, 922, 44, 31, 20, "LT", 89, false, true, "28", "System", 11, false },
    { "Command34", Kind::PushButton, 955, 44, 31, 20, "LT", 90, false, true, "29", "System", 11, false },
    { "Command35", Kind::PushButton, 988, 44, 31, 20, "LT", 91, false, true, "30", "System", 11, false },
};

// True when the edge letter occurs anywhere in the anchors string; for "TRB", 'R' gives true and
// 'L' gives false.
bool hasAnchor(const ControlLayout& layout, char edge)
{
    return std::string_view(layout.anchors).find(edge) != std::string_view::npos;
}

// Runs a handler for the event loop: nothing it throws may cross into Qt.
template <class F> auto guarded(F&& run) -> decltype(run())
{
    // The result type follows the handler's; the catch paths fall through to a value-initialised
    // result, so a bool handler that throws reports false (not handled).
    try {
        return run();
    } catch (const std::exception& error) {
        qWarning("Kalvoran: a handler stopped: %s", error.what());
    } catch (...) {
        qWarning("Kalvoran: a handler stopped");
    }
    if constexpr (!std::is_void_v<decltype(run())>)
        return decltype(run())();
}

} // namespace

// A function-local QPointer: it clears itself when the window is destroyed, so the next instance()
// builds a new window.
QPointer<Window1>& Window1::live()
{
    static QPointer<Window1> window;
    return window;
}

Window1& Window1::instance()
{
    // Already live, which includes a window still running Event_Open, since the constructor
    // registers itself before the open event runs; this stops instance() calls made during opening
    // from building a second window.
    if (Window1* window = live())
        return *window;
    auto* window = new Window1;
    markStartupPhase("controls built");
    // If Event_Open throws, the error is only logged and the window is still warmed up and shown.
    guarded([window] { window->Event_Open(); });
    finishWarmUp(); // the first frame needs what it made
    // The window appears only after the open event and the warm-up are done.
    window->show();
    return *window;
}

Window1* Window1::existing()
{
    return live();
}

// Null while no main window is live; this never creates one.
QWidget* secondaryWindowParent()
{
    return Window1::existing();
}

Window1::Window1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Window1"));
    // Only the first window built becomes live; a later one does not replace it while the first
    // exists.
    if (!live())
        live() = this;
    // Order matters: Layout creates m_menu and m_content, the controls are parented to m_content,
    // and the menu bindings look items up through m_menu.
    Layout();
    CreateControls();
    AddMenuHandlers(*this);
    // An application-wide filter, so ShortcutOverride events reach eventFilter whichever widget
    // has focus; the destructor removes it.
    qApp->installEventFilter(this);
}

Window1::~Window1()
{
    qApp->removeEventFilter(this);
}

// Menubar height at the window's width, but at least DesignWidth; a non-positive heightForWidth
// answer falls back to the size hint, and there is no menubar yet, it is 0.
int Window1::menubarHeight() const
{
    if (!m_menu)
        return 0;
    const int forWidth = m_menu->heightForWidth(std::max(width(), DesignWidth));
    return forWidth > 0 ? forWidth : m_menu->sizeHint().height();
}

void Window1::Layout()
{
    m_menu = Menu::instance();
    setMenuBar(m_menu);
    // Only the top-level menus: each refreshes all menu states just before it opens.
    for (QMenu* topMenu : m_menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        connect(topMenu, &QMenu::aboutToShow, this, [this] { guarded([this] { refreshMenus(); }); });

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("Window1Content"));
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, QColor(178, 251, 255));
    m_content->setPalette(palette);
    m_content->setAutoFillBackground(true);
    // Lets eventFilter see this area's Resize events, which drive placeControls.
    m_content->installEventFilter(this);
    setCentralWidget(m_content);

    setWindowTitle(QStringLiteral("Kalvoran"));
    // The size limits describe the content area, so the menubar height is added on top; with a
    // 22-pixel menubar the minimum frame is 1044 by 642.
    const int extra = menubarHeight();
    setMinimumSize(DesignWidth, DesignHeight + extra);
    // The height ceiling comes from m_maximumHeight (1100 at start), which setMaximumWindowHeight
    // changes later.
    setMaximumSize(1400, static_cast<int>(m_maximumHeight) + extra);
    resize(DesignWidth, DesignHeight + extra);
    // Centred on the primary screen's free area; without a screen the window stays where the
    // window system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        setGeometry(frame);
    }
}

void Window1::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    applyTabOrder();
    placeControls();
}

// Applies a design row to a newly made widget and records the widget with its row in m_widgets, so
// that only widgets built this way are placed on resize and join the tab chain.
template <class W> W* Window1::designed(int row, W* widget)
{
    const ControlLayout& design = Controls[row];
    widget->setObjectName(QString::fromLatin1(design.name));
    widget->setGeometry(design.left, design.top, design.width, design.height);
    if (*design.font) {
        // The design's text sizes are pixels, like its positions: the lists are as wide as their
        // rows of that many characters need (61 in the index, 48 in the detail column).
        QFont font = programFont(design.font, 0, design.bold);
        // A positive size replaces the family's standard size as a pixel size; 0 keeps the
        // standard size.
        if (design.size > 0)
            font.setPixelSize(design.size);
        widget->setFont(font);
    }
    widget->setEnabled(design.enabled);
    // With the window not yet shown, true only marks the child to appear along with its parent.
    widget->setVisible(design.visible);
    m_widgets.emplace_back(row, widget);
    return widget;
}

// Builds a push button with the row's caption and connects its click to the handler given, passing
// the button itself; a null handler leaves the button unconnected.
QPushButton* Window1::button(int row, void (Window1::*handler)(QPushButton*))
{
    auto* made = designed(row, new QPushButton(toQString(Controls[row].caption), m_content));
    // Neither default nor auto-default, so no button acts as a default button.
    made->setAutoDefault(false);
    made->setDefault(false);
    if (handler)
        connect(made, &QPushButton::clicked, this, [this, made, handler] { guarded([&] { (this->*handler)(made); }); });
    return made;
}

// Timers are not widgets: they get only the row's name, are not in m_widgets, and start at once
// repeating every second; their handlers may change the interval later.
QTimer* Window1::timer(int row)
{
    auto* made = new QTimer(this);
    made->setObjectName(QString::fromLatin1(Controls[row].name));
    made->setSingleShot(false);
    // Timer2's 350 ms and Timer3's 16 and 17 seconds are waited out as set, not rounded to the
    // coarse timers' five per cent.
    made->setTimerType(Qt::PreciseTimer);
    made->setInterval(1000);
    made->start();
    return made;
}

void Window1::_CreateControls0()
{
    ListBox1 = designed(0, new ListBox(1, m_content));
    ListBox1->setColumnWidths("459");
    ListBox1->setSortColumn(0);
    // The click handler's bool result is passed back to the list; a thrown exception gives false.
    ListBox1->cellClick = [this](int row, int column, int x, int y) {
        return guarded([&] { return ListBox1_CellClick(ListBox1, row, column, x, y); });
    };
    ListBox1->mouseEnter = [this] { guarded([this] { ListBox1_MouseEnter(ListBox1); }); };
    Command1 = button(1, &Window1::Command1_Action);
    Command2 = button(2, &Window1::Command2_Action);
    Command3 = button(3, &Window1::Command3_Action);
    List2Label1 = designed(4, new QLabel(m_content));
    List1Label1 = designed(5, new QLabel(m_content));
    for (QLabel* label : { List2Label1, List1Label1 }) {
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Each label takes its own row's caption: row 4 for List2Label1, row 5 for List1Label1.
        label->setText(toQString(Controls[label == List2Label1 ? 4 : 5].caption));
    }
    Command4 = button(6, &Window1::Command4_Action);
    Command5 = button(7, &Window1::Command5_Action);
    Command7 = button(8, &Window1::Command7_Action);
    Command8 = button(9, &Window1::Command8_Action);
    Command9 = button(10, &Window1::Command9_Action);
    Command10 = button(11, &Window1::Command10_Action);
    Command11 = button(12, &Window1::Command11_Action);
    Command12 = button(13, &Window1::Command12_Action);
    Command13 = button(14, &Window1::Command13_Action);
    EditField1 = designed(15, new EditField(m_content));
    EditField1->setTypingLimit(16);
    EditField1->setText(toQString(Controls[15].caption));
    {
        // Black on white while the field takes keys; the style's own greyed look when it is disabled.
        QPalette palette = EditField1->palette();
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            palette.setColor(group, QPalette::Base, Qt::white);
            palette.setColor(group, QPalette::Text, Qt::black);
        }
        EditField1->setPalette(palette);
    }
    EditField1->keyDown
        = [this](const std::string& key) { return guarded([&] { return EditField1_KeyDown(EditField1, key); }); };
    EditField1->mouseDown
        = [this](int x, int y) { return guarded([&] { return EditField1_MouseDown(EditField1, x, y); }); };
    Listbox2 = designed(16, new ListBox(2, m_content));
    // Its widest row (48 characters: a blank label and the longest weekday text) shows whole in the
    // visible area, also once a long block brings the scroll bar.
    fitFont(*Listbox2, { QString(48, QLatin1Char('M')) }, true);
    Listbox2->setSortColumn(0);
    Listbox2->cellClick = [this](int row, int column, int x, int y) {
        return guarded([&] { return Listbox2_CellClick(Listbox2, row, column, x, y); });
    };
    Listbox2->mouseEnter = [this] { guarded([this] { Listbox2_MouseEnter(Listbox2); }); };
    Command6 = button(17, &Window1::Command6_Action);
    Timer1 = timer(18);
    // Connected right after the timer starts; no timeout can fire before control returns to the
    // event loop, so the first tick is not lost.
    connect(Timer1, &QTimer::timeout, this, [this] { guarded([this] { Timer1_Action(Timer1); }); });
    Command14 = button(19, &Window1::Command14_Action);
    Command15 = button(20, &Window1::Command15_Action);
    Command16 = button(21, &Window1::Command16_Action);
    Command17 = button(22, &Window1::Command17_Action);
    Command18 = button(23, &Window1::Command18_Action);
    Command19 = button(24, &Window1::Command19_Action);
    Command20 = button(25, &Window1::Command20_Action);
    Command21 = button(26, &Window1::Command21_Action);
    Command22 = button(27, &Window1::Command22_Action);
    Command23 = button(28, &Window1::Command23_Action);
    CommandStat = button(29, &Window1::CommandStat_Action);
}

void Window1::_CreateControls1()
{
    Picture2 = designed(30, new Canvas(m_content));
    // NoFocus keeps the canvas out of the tab chain; Picture1's ClickFocus has no TabFocus bit, so
    // it is also skipped there, though a click can focus it.
    Picture2->setFocusPolicy(Qt::NoFocus);
    Command24 = button(31, &Window1::Command24_Action);
    PushButton1 = button(32, &Window1::PushButton1_Action);
    Picture1 = designed(33, new Canvas(m_content));
    Picture1->setFocusPolicy(Qt::ClickFocus);
    Timer2 = timer(34);
    connect(Timer2, &QTimer::timeout, this, [this] { guarded([this] { Timer2_Action(Timer2); }); });
    Picture3 = designed(35, new Canvas(m_content));
    Picture3->setFocusPolicy(Qt::NoFocus);
    MoviePlayer2 = designed(36, new MoviePlayer(m_content));
    MoviePlayer2->setAutoPlay(false);
    PushButton2 = button(37, &Window1::PushButton2_Action);
    Listbox3 = designed(38, new ListBox(1, m_content));
    Listbox3->setSortColumn(-1);
    // One column as wide as the visible area, so every line of the list shows whole.
    Listbox3->setColumnWidths("*");
    Listbox3->cellClick = [this](int row, int column, int x, int y) {
        return guarded([&] { return Listbox3_CellClick(Listbox3, row, column, x, y); });
    };
    Listbox3->mouseEnter = [this] { guarded([this] { Listbox3_MouseEnter(Listbox3); }); };
    MoviePlayer1 = designed(39, new MoviePlayer(m_content));
    // Of the two movie players only MoviePlayer1 plays on its own.
    MoviePlayer1->setAutoPlay(true);
    Timer3 = timer(40);
    connect(Timer3, &QTimer::timeout, this, [this] { guarded([this] { Timer3_Run(Timer3); }); });
    Command25 = button(41, &Window1::Command25_Action);
    // PushVer_Pressed shrinks the window to its minimum content height.
    PushVer = button(42, &Window1::PushVer_Pressed);
    Command26 = button(43, &Window1::Command26_Action);
    Command27 = button(44, &Window1::Command27_Action);
    Command28 = button(45, &Window1::Command28_Action);
    Command29 = button(46, &Window1::Command29_Action);
    Command30 = button(47, &Window1::Command30_Action);
    Command31 = button(48, &Window1::Command31_Action);
    Command32 = button(49, &Window1::Command32_Action);
    Command33 = button(50, &Window1::Command33_Action);
    Command34 = button(51, &Window1::Command34_Action);
    Command35 = button(52, &Window1::Command35_Action);
}

// Chains every designed widget that accepts Tab focus in order of its design rank; for example
// Command1 (2), Command2 (3), Command3 (4) and Command4 (8) follow one another, since the labels
// and canvases ranked 5 to 7 take no Tab focus.
void Window1::applyTabOrder()
{
    std::vector<std::pair<int, QWidget*>> order;
    for (const auto& [row, widget] : m_widgets)
        if (widget->focusPolicy() & Qt::TabFocus)
            order.emplace_back(Controls[row].tab, widget);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each pair links one widget to the next; the sorted list becomes the chain.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
}

// Moves or stretches each designed widget by how much the content area exceeds the design size;
// for example at 1200 by 700, dw is 156 and dh is 80.
void Window1::placeControls()
{
    if (!m_content)
        return;
    // Clamped at 0, so a content area smaller than the design leaves controls at their design
    // places.
    const int dw = std::max(0, m_content->width() - DesignWidth);
    const int dh = std::max(0, m_content->height() - DesignHeight);
    for (const auto& [row, widget] : m_widgets) {
        const ControlLayout& design = Controls[row];
        // Unanchored axes keep the current geometry, including changes made at run time; an
        // anchored axis is reset to its design value plus the growth.
        QRect place = widget->geometry();
        int left = place.x();
        int top = place.y();
        // Sizes set at run time are kept; only the anchored edges follow the frame.
        int width = place.width();
        int height = place.height();
        const bool l = hasAnchor(design, 'L'), r = hasAnchor(design, 'R');
        const bool t = hasAnchor(design, 'T'), b = hasAnchor(design, 'B');
        // Right without left slides the control; ListBox1 ("TRB") at dw 156 moves to left 316 with
        // its width of 460 kept, while its top and bottom anchors stretch its height to 590 at dh
        // 80.
        if (r && !l)
            left = design.left + dw;
        if (b && !t)
            top = design.top + dh;
        // Both horizontal anchors stretch instead; no current row has both L and R, so only the
        // vertical stretch is used.
        if (l && r)
            width = design.width + dw;
        if (t && b)
            height = design.height + dh;
        widget->setGeometry(left, top, width, height);
    }
}

// Maps media number k to a button name and finds that button among the content area's direct
// children; slot 0 is unused, k = 21 gives Command26, and k outside 1..30 or a missing name gives
// null.
QPushButton* Window1::mediaButton(int k) const
{
    static const char* const names[31]
        = { nullptr, "Command4", "Command5", "Command6", "Command7", "Command8", "Command9", "Command10", "Command11",
              "Command12", "Command13", "Command14", "Command15", "Command16", "Command17", "Command18", "Command19",
              "Command20", "Command21", "Command22", "Command23", "Command26", "Command27", "Command28", "Command29",
              "Command30", "Command31", "Command32", "Command33", "Command34", "Command35" };
    if (k < 1 || k > 30)
        return nullptr;
    return m_content->findChild<QPushButton*>(QString::fromLatin1(names[k]), Qt::FindDirectChildrenOnly);
}

// --- Frame values ---

int64_t Window1::windowHeight() const
{
    // The frame's height less the menubar, that is, the content area's height.
    return geometry().height() - menubarHeight();
}

void Window1::setWindowHeight(int64_t height)
{
    // Clamped to between 620 and the current maximum, then the menubar added back; asking for 500
    // gives a 620-pixel content area.
    const int64_t bounded = std::clamp<int64_t>(height, minimumWindowHeight(), m_maximumHeight);
    QRect frame = geometry();
    frame.setHeight(static_cast<int>(bounded) + menubarHeight());
    setGeometry(frame);
}

int64_t Window1::windowWidth() const
{
    return geometry().width();
}

void Window1::setWindowWidth(int64_t width)
{
    // Clamped to 1044..1400; width has no menubar to add.
    const int64_t bounded = std::clamp<int64_t>(width, minimumWindowWidth(), maximumWindowWidth());
    QRect frame = geometry();
    frame.setWidth(static_cast<int>(bounded));
    setGeometry(frame);
}

int64_t Window1::windowTop() const
{
    return geometry().y();
}

void Window1::setWindowTop(int64_t top)
{
    QRect frame = geometry();
    // The ±100000 clamp keeps the int64 value inside int range before it is narrowed.
    frame.moveTop(static_cast<int>(std::clamp<int64_t>(top, -100000, 100000)));
    setGeometry(frame);
}

int64_t Window1::windowLeft() const
{
    return geometry().x();
}

void Window1::setWindowLeft(int64_t left)
{
    QRect frame = geometry();
    frame.moveLeft(static_cast<int>(std::clamp<int64_t>(left, -100000, 100000)));
    setGeometry(frame);
}

void Window1::setMaximumWindowHeight(int64_t height)
{
    // Stores the new content ceiling, clamped to 620..100000, and sets the frame maximum to it
    // plus the menubar.
    m_maximumHeight = std::clamp<int64_t>(height, minimumWindowHeight(), 100000);
    setMaximumHeight(static_cast<int>(m_maximumHeight) + menubarHeight());
}

void Window1::PushVer_Pressed(QPushButton*)
{
    // Acts on the live window, which need not be the one whose button was pressed.
    Window1& window = instance();
    window.setWindowHeight(window.minimumWindowHeight());
}

// changeEvent calls this on each change into the maximized state; it does nothing.
void Window1::Event_Maximize() { }

// --- Menu dispatch and enabling ---

QAction* Window1::menuItem(const std::string& name) const
{
    // Null when there is no menubar.
    return m_menu ? m_menu->item(name) : nullptr;
}

void Window1::bindMenuHandler(const char* itemName, const char* handlerName, bool (Window1::*handler)())
{
    QAction* item = menuItem(itemName);
    Q_ASSERT(item);
    // The map entry is what runs: the trigger below looks the name up when the item fires, so a
    // handler replaced later by setMenuHandler is the one the item runs.
    m_menuHandlers[itemName] = { handlerName, [this, handler] { return (this->*handler)(); } };
    const std::string name = itemName;
    connect(item, &QAction::triggered, this, [this, name] { runMenuHandler(name); });
}

// For example KALV_BIND_MENU(ViewFaLin) becomes bindMenuHandler("ViewFaLin", "_ViewFaLin_Action",
// &Window1::_ViewFaLin_Action).
#define KALV_BIND_MENU(item) bindMenuHandler(#item, "_" #item "_Action", &Window1::_##item##_Action)

// Binds 28 items; the six container entries of the 34 menu items (MenuHelp, MenuTaal, Printer,
// MenuView, MenuIndex, MenuFile) get no handler. The parameter must be this window.
void Window1::AddMenuHandlers(Window1& window)
{
    Q_ASSERT(&window == this);
    (void)window;
    KALV_BIND_MENU(ViewFaLin);
    KALV_BIND_MENU(ViewMoLin);
    KALV_BIND_MENU(ViewDefault);
    KALV_BIND_MENU(IndexNormal);
    KALV_BIND_MENU(IndexTotal);
    KALV_BIND_MENU(PrSelMembrs);
    KALV_BIND_MENU(PrintAllMmbrs);
    KALV_BIND_MENU(PrintIndex);
    KALV_BIND_MENU(FileQuit);
    KALV_BIND_MENU(ViewPedO);
    KALV_BIND_MENU(PhotoInd);
    KALV_BIND_MENU(HelpInfo);
    KALV_BIND_MENU(ViewStat);
    KALV_BIND_MENU(GraveSInd);
    KALV_BIND_MENU(ViewCal);
    KALV_BIND_MENU(TaalDutch);
    KALV_BIND_MENU(TaalEnglish);
    KALV_BIND_MENU(DocuInd);
    KALV_BIND_MENU(HelpSite);
    KALV_BIND_MENU(HelpExtra);
    KALV_BIND_MENU(HelpOver);
    KALV_BIND_MENU(HelpReset);
    KALV_BIND_MENU(IndexZavek);
    KALV_BIND_MENU(PhotoDown);
    KALV_BIND_MENU(HelpIns);
    KALV_BIND_MENU(ViewPedK);
    KALV_BIND_MENU(ViewBirth);
    KALV_BIND_MENU(ViewAncestryList);
}

#undef KALV_BIND_MENU

std::string Window1::menuHandlerName(const std::string& itemName) const
{
    const auto found = m_menuHandlers.find(itemName);
    // Empty when the item has no binding, and also for an entry that setMenuHandler created, since
    // that leaves the name empty.
    return found == m_menuHandlers.end() ? std::string() : found->second.handlerName;
}

bool Window1::runMenuHandler(const std::string& itemName)
{
    const auto found = m_menuHandlers.find(itemName);
    if (found == m_menuHandlers.end())
        return false;
    // A copy: the handler may rebind or close things while it runs.
    const std::function<bool()> handler = found->second.handler;
    // A handler that throws counts as not handled.
    return guarded([&] { return handler(); });
}

void Window1::setMenuHandler(const std::string& itemName, std::function<bool()> handler)
{
    // operator[] creates the entry when the name is new, with an empty handler name and no trigger
    // connection, so it is then reached only through runMenuHandler.
    m_menuHandlers[itemName].handler = std::move(handler);
}

// Two passes in a fixed order: Menu::autoEnable sets every command first, then
// Event_EnableMenuItems overrides the items it names, so its settings win.
void Window1::refreshMenus()
{
    if (!m_menu)
        return;
    for (QMenu* topMenu : m_menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Top-level menus always open; only their commands take part in the refresh.
        topMenu->menuAction()->setEnabled(true);
        for (QAction* command : topMenu->actions())
            command->setEnabled(Menu::autoEnable(command));
    }
    Event_EnableMenuItems();
}

void Window1::Event_EnableMenuItems()
{
    // The enabling flags come from Module1; the items not tied to a flag are switched on
    // unconditionally.
    Module1& m = Module1::instance();
    ViewAncestryList()->setEnabled(true);
    ViewDefault()->setEnabled(m.DefaultEnable);
    MenuIndex()->setEnabled(true);
    IndexNormal()->setEnabled(true);
    IndexTotalItem()->setEnabled(true);
    PhotoInd()->setEnabled(true);
    GraveSInd()->setEnabled(true);
    ViewBirth()->setEnabled(true);
    ViewFaLin()->setEnabled(true);
    ViewMoLin()->setEnabled(true);
    ViewPedO()->setEnabled(true);
    ViewPedK()->setEnabled(true);
    ViewStat()->setEnabled(true);
    PrSelMembrs()->setEnabled(m.SelEnable);
    PrintIndex()->setEnabled(true);
    // The print item's text follows the index label's current caption.
    PrintIndex()->setText(QStringLiteral("Print ") + wholeCaption(*List1Label1));
    PhotoDown()->setEnabled(DPh);
    DocuInd()->setEnabled(true);
    PrintAllMmbrs()->setEnabled(true);
    TaalEnglish()->setEnabled(m.T2);
    TaalDutch()->setEnabled(m.T1);
    HelpInfo()->setEnabled(true);
    HelpIns()->setEnabled(m.Site);
    HelpSite()->setEnabled(m.Site);
    HelpExtra()->setEnabled(m.Site);
    HelpReset()->setEnabled(true);
}

// --- Window events from Qt ---

bool Window1::closeRefused() const
{
    // A secondary window that must not be torn down now (the cipher tool during a run) says why in
    // its "closeRefusal" property.
    for (const QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only direct children that are top-level windows are asked; an empty or missing property
        // means no objection, and the first objection found ends the scan.
        const QString why = child->isWindow() ? child->property("closeRefusal").toString() : QString();
        if (!why.isEmpty()) {
            // The refusing window takes the box away again once it would close.
            MessageBoxes::current().showUntilWithdrawn(fromQString(why), child);
            return true;
        }
    }
    return false;
}

void Window1::closeEvent(QCloseEvent* event)
{
    // If closeRefused throws, guarded returns false and the close goes ahead.
    if (guarded([this] { return closeRefused(); })) {
        event->ignore();
        return;
    }
    // An exception in Event_Close is logged and the window still closes.
    guarded([this] { Event_Close(); });
    event->accept();
}

void Window1::keyPressEvent(QKeyEvent* event)
{
    // With Control held the key is reported as its letter ("i"), not as a control character.
    std::string key = fromQString(event->text());
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        const char letter = static_cast<char>('a' + (event->key() - Qt::Key_A));
        key = std::string(1, (event->modifiers() & Qt::ShiftModifier) ? static_cast<char>(letter - 'a' + 'A') : letter);
    }
    // A key with no text, such as Shift alone, skips Event_KeyDown; when Event_KeyDown returns
    // true, the base class never sees the key.
    if (!key.empty() && guarded([&] { return Event_KeyDown(key); }))
        return;
    QMainWindow::keyPressEvent(event);
}

void Window1::changeEvent(QEvent* event)
{
    // The base class handles the change first; the maximize hook only follows when the new state
    // is maximized.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        Event_Maximize();
}

// Installed both on the application and on the content area, so every event of every object passes
// through here and each branch has to check what it is looking at.
bool Window1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize) {
        placeControls();
    } else if (event->type() == QEvent::ShortcutOverride) {
        // Every shortcut of the menubar uses Control: refresh first, so a disabled command cannot run.
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Control combinations are checked, and the refresh runs before Qt decides whether a
        // shortcut fires, so enabled states are current.
        if ((key->modifiers() & Qt::ControlModifier) && m_menu) {
            guarded([this] { refreshMenus(); });
            // An enabled command's shortcut wins over the focused field's own use of the keys
            // (Ctrl+E or Ctrl+K in a text field on some desktops).
            const QKeySequence pressed(key->keyCombination());
            // The search is recursive, so commands inside submenus are found too.
            for (QAction* item : m_menu->findChildren<QAction*>()) {
                if (item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == pressed) {
                    // Ignoring the override lets the shortcut system take the key, and returning
                    // true keeps the focused widget from claiming it.
                    key->ignore();
                    return true;
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kalv
