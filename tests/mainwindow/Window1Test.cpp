/*
 * Tests the main window Window1 against its design: frame size limits, the table of named
 * controls, anchoring, tab order, timers, the menubar and the flags that enable its items, command
 * dispatch by shortcut and by menu, the settings line written on close and on Help > Reset, and
 * the search field's typing rules. Each test resets the shared Module1 state and builds a fresh
 * Window1, which TearDown destroys. RecordingPlatform collects messages and quit codes in place of
 * showing or quitting, and ScratchDir holds every file a test writes. Tests that send real input
 * call showActive, which stops the timers first; dispatch tests swap each command's handler
 * through setMenuHandler so that it only records its name.
 */
#include "calendar/Calendar.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "mainwindow/Controls.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Menu.h"
#include "mainwindow/Window1.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "startup/Module1.h"
#include "startup/SettingsLine.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace kalv;

namespace
{

class Window1Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureApplication();
        Module1::reset();
        window = std::make_unique<Window1>();
    }
    // Destroys the window at the end of each test, so the next test's SetUp builds its own Window1
    // from reset state.
    void TearDown() override { window.reset(); }

    // The start-up switches the timers off before anything can tick.
    void stopTimers()
    {
        window->Timer1->stop();
        window->Timer2->stop();
        window->Timer3->stop();
    }

    // Keyboard shortcuts and menu clicks need an active window, so tests that send input call this
    // before acting.
    void showActive()
    {
        stopTimers();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A settings file with a known line, as an installation has one.
    std::string settingsFile(const std::string& line)
    {
        // The file is written inside the scratch folder and bestandnaam1 is pointed at it, so
        // Remember and Reset write there and the test can read back exactly what they wrote.
        const std::string file = scratch.file("T0.oms");
        test::writeFile(file, line);
        Module1::instance().bestandnaam1 = file;
        return file;
    }

    test::RecordingPlatform platform;
    test::ScratchDir scratch;
    std::unique_ptr<Window1> window;
};

// The 28 command names in menubar order; each is bound to a handler named "_" + name + "_Action",
// and the enabling and dispatch tests walk this list.
const std::vector<std::string> Commands = { "FileQuit", "IndexNormal", "IndexTotal", "PhotoInd", "GraveSInd", "DocuInd",
    "IndexZavek", "ViewDefault", "ViewFaLin", "ViewMoLin", "ViewPedO", "ViewPedK", "ViewAncestryList", "ViewStat",
    "ViewCal", "ViewBirth", "PhotoDown", "PrintIndex", "PrSelMembrs", "PrintAllMmbrs", "TaalEnglish", "TaalDutch",
    "HelpIns", "HelpInfo", "HelpSite", "HelpExtra", "HelpReset", "HelpOver" };

// Every menu command notes its name in `ran` instead of acting.
void recordEveryCommand(Window1& window, std::vector<std::string>& ran)
{
    // The handler captures the name by value, so each lambda keeps its own copy, while `ran` is
    // captured by reference and must outlive every use of the handlers.
    for (const std::string& name : Commands)
        window.setMenuHandler(name, [&ran, name] {
            ran.push_back(name);
            return false;
        });
}

// Turns off all six flags that gate menu items; the items change only when refreshMenus runs,
// either called directly or from the shortcut and menu paths.
void clearAllFlags(Window1& window)
{
    Module1& m = Module1::instance();
    m.DefaultEnable = false;
    m.SelEnable = false;
    m.T1 = false;
    m.T2 = false;
    m.Site = false;
    window.DPh = false;
}

} // namespace

TEST_F(Window1Test, AccessorReturnsTheOneWindowBuilt)
{
    EXPECT_EQ(Window1::existing(), window.get());
    EXPECT_EQ(&Window1::instance(), window.get());
    EXPECT_EQ(&Window1::instance(), &Window1::instance());
    // A second Window1 built later does not replace the one already registered: existing() still
    // returns the first.
    Window1 second;
    EXPECT_EQ(Window1::existing(), window.get());
}

TEST_F(Window1Test, FrameHasItsDesignSizeLimitsTitleAndColour)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kalvoran"));
    EXPECT_EQ(window->windowHeight(), 620);
    EXPECT_EQ(window->windowWidth(), 1044);
    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window), QColor(178, 251, 255));
    // 300 lies below the smallest height the frame allows, so the height stays at 620.
    window->setWindowHeight(300);
    EXPECT_EQ(window->windowHeight(), 620);
    // Width is clamped to 1400 above and, as the next step shows, to 1044 below.
    window->setWindowWidth(2000);
    EXPECT_EQ(window->windowWidth(), 1400);
    window->setWindowWidth(10);
    EXPECT_EQ(window->windowWidth(), 1044);
    // After the maximum is lowered to 700, a request for 900 stops at 700.
    window->setMaximumWindowHeight(700);
    window->setWindowHeight(900);
    EXPECT_EQ(window->windowHeight(), 700);
    EXPECT_EQ(window->menuBar(), Menu::current());
}

TEST_F(Window1Test, EveryControlExistsByNameWithItsDesignValues)
{
    // One row of the design table: object name, exact class name, geometry, visibility, enabling,
    // caption, font family kind, pixel size and weight.
    struct Case {
        const char* name;
        const char* kind;
        int left, top, width, height;
        bool visible, enabled;
        const char* caption;
        const char* font; // "mono", "system", "" (not checked)
        int size; // 0: the font's standard size
        bool bold;
    };
    const Case cases[] = {
        { "ListBox1", "kalv::ListBox", 160, 70, 460, 510, false, true, "", "mono", 12, false },
        { "Command1", "QPushButton", 641, 585, 135, 20, true, true, "", "system", 12, false },
        { "Command2", "QPushButton", 885, 585, 135, 20, true, true, "", "system", 12, false },
        { "Command3", "QPushButton", 639, 2, 50, 20, false, true, "Show", "system", 12, false },
        { "List2Label1", "QLabel", 648, 52, 140, 20, true, true, "", "system", 12, false },
        { "List1Label1", "QLabel", 160, 25, 170, 20, false, true, " Index", "system", 12, false },
        { "Command4", "QPushButton", 691, 2, 31, 20, false, true, "1", "system", 11, false },
        { "Command5", "QPushButton", 724, 2, 31, 20, false, true, "2", "system", 11, false },
        { "Command6", "QPushButton", 757, 2, 31, 20, false, true, "3", "system", 11, false },
        { "Command7", "QPushButton", 790, 2, 31, 20, false, true, "4", "system", 11, false },
        { "Command13", "QPushButton", 988, 2, 31, 20, false, true, "10", "system", 11, false },
        { "EditField1", "kalv::EditField", 408, 25, 125, 20, true, true, "Find", "system", 12, false },
        { "Listbox2", "kalv::ListBox", 637, 70, 385, 510, true, true, "", "mono", 13, false },
        { "Command14", "QPushButton", 691, 23, 31, 20, false, true, "11", "system", 11, false },
        { "Command23", "QPushButton", 988, 23, 31, 20, false, true, "20", "system", 11, false },
        { "CommandStat", "QPushButton", 785, 595, 90, 20, false, true, "BACK", "system", 0, true },
        { "Picture2", "kalv::Canvas", 4, 70, 980, 540, true, true, "", "", 0, false },
        { "Command24", "QPushButton", 350, 570, 100, 20, false, true, "Voice", "system", 14, true },
        { "PushButton1", "QPushButton", 543, 25, 82, 20, true, false, "Next", "mono", 12, true },
        { "Picture1", "kalv::Canvas", 186, 70, 420, 486, false, true, "", "", 0, false },
        { "Picture3", "kalv::Canvas", 0, 15, 132, 566, true, true, "", "", 0, false },
        { "MoviePlayer2", "kalv::MoviePlayer", 145, 15, 0, 0, false, true, "", "", 0, false },
        { "PushButton2", "QPushButton", 338, 25, 57, 20, true, false, "NEW", "mono", 12, true },
        { "Listbox3", "kalv::ListBox", 160, 70, 464, 510, false, true, "", "mono", 14, false },
        { "MoviePlayer1", "kalv::MoviePlayer", 134, 70, 500, 450, false, true, "", "", 0, false },
        { "Command25", "QPushButton", 781, 585, 99, 20, false, true, "SayingsStories ", "system", 12, false },
        { "PushVer", "QPushButton", 240, 600, 30, 18, true, true, "-", "system", 0, false },
        { "Command26", "QPushButton", 691, 44, 31, 20, false, true, "21", "system", 11, false },
        { "Command35", "QPushButton", 988, 44, 31, 20, false, true, "30", "system", 11, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr);
        // The class name must match exactly, so a control built from a subclass of the expected
        // class fails this check.
        EXPECT_STREQ(control->metaObject()->className(), c.kind);
        EXPECT_EQ(control->geometry(), QRect(c.left, c.top, c.width, c.height));
        // isHidden is used in place of isVisible because the window is never shown here, and
        // isVisible would be false for every control of an unshown window.
        EXPECT_EQ(!control->isHidden(), c.visible);
        EXPECT_EQ(control->isEnabled(), c.enabled);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));
        }
        if (auto* label = qobject_cast<QLabel*>(control)) {
            EXPECT_EQ(label->text(), QString::fromLatin1(c.caption));
            // Labels must not interpret their text as rich text, so data texts show exactly as
            // written.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
        if (auto* field = qobject_cast<EditField*>(control)) {
            EXPECT_EQ(field->text(), QString::fromLatin1(c.caption));
            // Every EditField in the table must report a typing limit of 16 characters.
            EXPECT_EQ(field->typingLimit(), 16);
        }
        const std::string font = c.font;
        if (font == "mono") {
            EXPECT_EQ(control->font().family(), QStringLiteral("Liberation Mono"));
        }
        if (font == "system") {
            EXPECT_EQ(control->font().family(), QApplication::font().family());
        }
        if (!font.empty()) {
            // The detail list's design size is its largest: its widest row must show whole.
            if (c.size && std::string(c.name) == "Listbox2")
                EXPECT_LE(control->font().pixelSize(), c.size);
            else if (c.size)
                EXPECT_EQ(control->font().pixelSize(), c.size);
            else
                EXPECT_EQ(control->font().pointSize(), QApplication::font().pointSize());
            EXPECT_EQ(control->font().bold(), c.bold);
        }
    }
    // All 53: 39 push buttons, 3 lists, 2 labels, 1 field, 3 canvases, 2 players, 3 timers.
    const QWidget* content = window->centralWidget();
    // Counts only direct children of the central widget: Command1 to Command35, CommandStat,
    // PushButton1, PushButton2 and PushVer make the 39 buttons.
    EXPECT_EQ(content->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 39);
    EXPECT_EQ(content->findChildren<ListBox*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
    EXPECT_EQ(content->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_EQ(content->findChildren<Canvas*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
    EXPECT_EQ(content->findChildren<MoviePlayer*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    // The timers are not widgets, so they are looked up on the window by name instead of being
    // counted among the central widget's children.
    for (const char* name : { "Timer1", "Timer2", "Timer3" })
        EXPECT_NE(window->findChild<QTimer*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(Window1Test, MediaButtonsFormTheGridInItemOrder)
{
    for (int k = 1; k <= 30; ++k) {
        QPushButton* button = window->mediaButton(k);
        ASSERT_NE(button, nullptr) << k;
        // Buttons fill rows of ten: for k = 21, row = 20 / 10 = 2 and column = 20 % 10 = 0, so the
        // button sits at (691, 2 + 21 * 2) = (691, 44).
        const int row = (k - 1) / 10;
        const int column = (k - 1) % 10;
        EXPECT_EQ(button->geometry(), QRect(691 + 33 * column, 2 + 21 * row, 31, 20)) << k;
        EXPECT_EQ(button->text(), QString::number(k));
    }
    // Item numbers do not match the button names: item 3 is Command6 and item 21 is Command26,
    // while Command3 is the "Show" button outside the grid.
    EXPECT_EQ(window->mediaButton(3), window->Command6);
    EXPECT_EQ(window->mediaButton(21), window->Command26);
    // Items count from 1, so item 0 has no button.
    EXPECT_EQ(window->mediaButton(0), nullptr);
}

TEST_F(Window1Test, ListsHaveTheirColumnsAndSortColumns)
{
    EXPECT_EQ(window->ListBox1->columnCount(), 1);
    // ListBox1's single column is 459 pixels wide in a list 460 pixels wide.
    EXPECT_EQ(window->ListBox1->columnWidths(), std::vector<int> { 459 });
    EXPECT_EQ(window->ListBox1->sortColumn(), 0);
    EXPECT_EQ(window->Listbox2->columnCount(), 2);
    EXPECT_EQ(window->Listbox2->sortColumn(), 0);
    EXPECT_EQ(window->Listbox3->columnCount(), 1);
    EXPECT_EQ(window->Listbox3->sortColumn(), -1);
    for (ListBox* list : { window->ListBox1, window->Listbox2, window->Listbox3 }) {
        EXPECT_TRUE(list->isHeaderHidden());
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
        // No list scrolls sideways, so a row wider than its list is cut off; TextFitTest measures
        // every row for this reason.
        EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

TEST_F(Window1Test, AnchoredControlsFollowTheFrame)
{
    showActive();
    // Both sizes grow by 100 over the design size of 1044 by 620.
    window->setWindowHeight(720);
    window->setWindowWidth(1144);
    // QTRY_COMPARE waits until the resize reaches the central widget before any geometry is read.
    QTRY_COMPARE(window->centralWidget()->size(), QSize(1144, 720));
    // Anchored right and bottom, Listbox2 moves 100 to the right (637 to 737) and grows 100 in
    // height (510 to 610); controls anchored left and top keep their design geometry, as
    // EditField1 shows below.
    EXPECT_EQ(window->Listbox2->geometry(), QRect(737, 70, 385, 610)); // T R B
    EXPECT_EQ(window->Command1->geometry(), QRect(741, 685, 135, 20)); // R B
    EXPECT_EQ(window->PushVer->geometry(), QRect(240, 700, 30, 18)); // L B
    EXPECT_EQ(window->Picture2->geometry(), QRect(4, 70, 980, 640)); // L T B
    EXPECT_EQ(window->EditField1->geometry(), QRect(408, 25, 125, 20)); // L T
}

TEST_F(Window1Test, TabOrderFollowsTheDesignTable)
{
    // The window's own controls that take Tab, in the order the focus chain visits them.
    std::vector<QString> order;
    QWidget* start = window->Listbox2;
    QWidget* at = start;
    // Follows the focus chain from Listbox2 round to Listbox2 again, keeping only the central
    // widget's direct children that accept Tab.
    do {
        if (at->parentWidget() == window->centralWidget() && (at->focusPolicy() & Qt::TabFocus))
            order.push_back(at->objectName());
        at = at->nextInFocusChain();
    } while (at != start);
    // Command6 follows EditField1 here, not Command5, because that is its place in the design
    // table.
    const std::vector<QString> expected = { "Listbox2", "Command1", "Command2", "Command3", "Command4", "Command5",
        "Command7", "Command8", "Command9", "Command10", "Command11", "Command12", "Command13", "EditField1",
        "Command6", "Command14", "Command15", "Command16", "Command17", "Command18", "Command19", "Command20",
        "Command21", "Command22", "Command23", "CommandStat", "Command24", "ListBox1", "PushButton1", "MoviePlayer2",
        "PushButton2", "Listbox3", "MoviePlayer1", "Command25", "PushVer", "Command26", "Command27", "Command28",
        "Command29", "Command30", "Command31", "Command32", "Command33", "Command34", "Command35" };
    EXPECT_EQ(order, expected);
    // Picture1 takes focus only by click and Picture2 never takes it, so neither appears in the
    // Tab order above.
    EXPECT_EQ(window->Picture1->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(window->Picture2->focusPolicy(), Qt::NoFocus);
}

TEST_F(Window1Test, TimersRunFromCreationEveryThousandMilliseconds)
{
    for (QTimer* timer : { window->Timer1, window->Timer2, window->Timer3 }) {
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 1000);
        EXPECT_FALSE(timer->isSingleShot());
        // A coarse timer may fire 5 % early or late: 0.8 s of Timer3's 17 s.
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer) << timer->objectName().toStdString();
    }
}

TEST_F(Window1Test, Timer2TicksOncePerStart)
{
    stopTimers();
    // recnr is set to 0 before Timer2 is started.
    Module1::instance().recnr = 0;
    QSignalSpy ticks(window->Timer2, &QTimer::timeout);
    for (int start = 1; start <= 2; ++start) {
        // A 5 ms interval keeps the test short; the timer is started again on each pass.
        window->Timer2->setInterval(5);
        window->Timer2->start();
        // QTRY_VERIFY polls until Timer2 has switched itself off after its tick.
        QTRY_VERIFY(!window->Timer2->isActive());
        // Long enough for several periods: a timer left on would tick again.
        QTest::qWait(60);
        // The spy keeps counting over both passes, so the count is 1 after the first start and 2
        // after the second.
        EXPECT_EQ(ticks.count(), start);
    }
}

TEST_F(Window1Test, Timer2IsOffWhileItsTickShowsTheMember)
{
    stopTimers();
    Module1& m = Module1::instance();
    // Gives record 2 just enough data (om 1, a name, vorig -1) for Timer2's tick to show it as the
    // current member.
    m.recmax = 2;
    m.om.set(2, 1);
    m.gegeven.set(2, "Jansen, Pieter");
    m.vorig.set(2, -1);
    m.recnr = 2;
    std::vector<bool> activeWhileShown;
    // Each row the tick adds to Listbox2 samples Timer2's state at that moment.
    QObject::connect(window->Listbox2->model(), &QAbstractItemModel::rowsInserted, window.get(),
        [&] { activeWhileShown.push_back(window->Timer2->isActive()); });
    window->Timer2->start(5);
    QTRY_VERIFY(!window->Timer2->isActive());
    ASSERT_FALSE(activeWhileShown.empty()) << "the tick shows member 2";
    // The first sample is taken when the first row is inserted, so it must already see Timer2
    // stopped.
    EXPECT_FALSE(activeWhileShown.front()) << "switched off before the member is shown";
}

TEST_F(Window1Test, Timer3SwitchesItselfOffFirst)
{
    stopTimers();
    window->Timer3->start(5);
    // The spy is connected before the event loop runs, so it sees the first tick even though the
    // timer is started first.
    QSignalSpy ticks(window->Timer3, &QTimer::timeout);
    QTRY_COMPARE(ticks.count(), 1);
    EXPECT_FALSE(window->Timer3->isActive());
}

TEST_F(Window1Test, PushVerFoldsTheHeightBackAndKeepsTheWidth)
{
    window->setWindowWidth(1200);
    window->setWindowHeight(800);
    // PushVer puts the height back to the design 620 and leaves the width alone; a second click
    // leaves 620 in place, so the button does not toggle.
    window->PushVer->click();
    EXPECT_EQ(window->windowHeight(), 620);
    EXPECT_EQ(window->windowWidth(), 1200);
    window->PushVer->click();
    EXPECT_EQ(window->windowHeight(), 620);
}

// --- Menubar ---

TEST_F(Window1Test, MenubarHoldsSixMenusAndTwentyEightCommandsInOrder)
{
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool autoEnable;
    };
    struct TopMenu {
        const char* name;
        const char* caption;
        bool autoEnable;
        std::vector<Item> commands;
    };
    const std::vector<TopMenu> expected = {
        { "MenuFile", "", false, { { "FileQuit", "Close", "Ctrl+Q", true } } },
        { "MenuIndex", "Index", false,
            { { "IndexNormal", "Normal", "Ctrl+N", true }, { "IndexTotal", "Total", "Ctrl+T", true },
                { "PhotoInd", "Photo's", "Ctrl+P", true }, { "GraveSInd", "GraveStones", "Ctrl+g", true },
                { "DocuInd", "Documents", "Ctrl+d", true }, { "IndexZavek", "Index Zavek 1 ", "Ctrl+K", true } } },
        { "MenuView", "View", false,
            { { "ViewDefault", "StartUpDefault", "", false }, { "ViewFaLin", "Father Lineage", "", false },
                { "ViewMoLin", "Mother Lineage", "", false }, { "ViewPedO", "FamiyTree>Old", "", false },
                { "ViewPedK", "FamilyTree>Kids", "", true }, { "ViewAncestryList", "Ancestry List", "", true },
                { "ViewStat", "Statistics", "", false }, { "ViewCal", "Calendar+", "", true },
                { "ViewBirth", "BirthDays", "", false } } },
        { "Printer", "Downloads", false,
            { { "PhotoDown", "Download Photo", "", false }, { "PrintIndex", "Print Index", "", false },
                { "PrSelMembrs", "Print Selected Members", "", false },
                { "PrintAllMmbrs", "Print All Members", "", false } } },
        { "MenuTaal", "Taal", true,
            { { "TaalEnglish", "Engels", "", false }, { "TaalDutch", "Nederlands", "", false } } },
        { "MenuHelp", "Help", true,
            { { "HelpIns", "Ins And Outs Info", "Ctrl+I", false }, { "HelpInfo", "Info", "", false },
                { "HelpSite", "KalvoranZavek Site", "Ctrl+S", false },
                { "HelpExtra", "Extra Berichten", "Ctrl+E", false }, { "HelpReset", "Reset", "Ctrl+R", true },
                { "HelpOver", "Over...", "", true } } },
    };
    // The menubar checked is the one Menu::current returns, which
    // FrameHasItsDesignSizeLimitsTitleAndColour shows is the window's own bar.
    Menu* menubar = Menu::current();
    ASSERT_NE(menubar, nullptr);
    const QList<QAction*> tops = menubar->actions();
    ASSERT_EQ(tops.size(), static_cast<qsizetype>(expected.size()));
    int items = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const TopMenu& top = expected[i];
        SCOPED_TRACE(top.name);
        EXPECT_EQ(tops[i]->objectName(), QString::fromLatin1(top.name));
        EXPECT_EQ(tops[i]->text(), QString::fromLatin1(top.caption));
        // Auto-enable is read per item through Menu, for the top menus as well as for their
        // commands.
        EXPECT_EQ(Menu::autoEnable(tops[i]), top.autoEnable);
        const QList<QAction*> commands = tops[i]->menu()->actions();
        ASSERT_EQ(commands.size(), static_cast<qsizetype>(top.commands.size()));
        // Each top menu counts as an item as well as each of its commands: 6 menus plus 28
        // commands make the 34 checked below.
        ++items;
        for (size_t j = 0; j < top.commands.size(); ++j) {
            const Item& item = top.commands[j];
            SCOPED_TRACE(item.name);
            ++items;
            EXPECT_EQ(commands[j]->objectName(), QString::fromLatin1(item.name));
            EXPECT_EQ(commands[j]->text(), QString::fromLatin1(item.caption));
            EXPECT_EQ(Menu::shortcutText(commands[j]), item.shortcut);
            // The shortcut must match both as the text Menu reports and as the key sequence the
            // action really carries.
            EXPECT_EQ(commands[j]->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
            EXPECT_EQ(Menu::autoEnable(commands[j]), item.autoEnable);
            EXPECT_FALSE(commands[j]->isSeparator());
            // menuItem looks items up by object name and must return the same action the menubar
            // holds.
            EXPECT_EQ(window->menuItem(item.name), commands[j]);
        }
    }
    EXPECT_EQ(items, 34);
    EXPECT_EQ(window->FileQuit()->menuRole(), QAction::QuitRole);
    // Key sequence parsing ignores letter case, so the lowercase "Ctrl+g" in the table means the
    // same keys as Ctrl+G.
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+g")), QKeySequence(Qt::CTRL | Qt::Key_G));
}

TEST_F(Window1Test, FindersReturnTheViewMenuChartItems)
{
    // The free finders return the very actions the window holds, so a caption set through one is
    // seen through the other.
    EXPECT_EQ(kalv::ViewPedO(), window->ViewPedO());
    EXPECT_EQ(kalv::ViewPedK(), window->ViewPedK());
    window->ViewPedO()->setText(QStringLiteral("Stamboom>Oud"));
    EXPECT_EQ(kalv::ViewPedO()->text(), QStringLiteral("Stamboom>Oud"));
    EXPECT_EQ(Menu::instance(), Menu::current());
}

// --- Dispatch and enabling ---

TEST_F(Window1Test, EveryCommandIsBoundToTheHandlerOfItsName)
{
    // For example "ViewCal" must be bound to "_ViewCal_Action".
    for (const std::string& name : Commands)
        EXPECT_EQ(window->menuHandlerName(name), "_" + name + "_Action");
    // The six top menus run nothing of their own, so each reports an empty handler name.
    for (const char* top : { "MenuFile", "MenuIndex", "MenuView", "Printer", "MenuTaal", "MenuHelp" })
        EXPECT_EQ(window->menuHandlerName(top), "") << top;
}

TEST_F(Window1Test, EnablingFollowsEachFlag)
{
    // With every flag off, only the 20 commands listed below stay enabled; the other eight depend
    // on a flag.
    clearAllFlags(*window);
    window->refreshMenus();
    const std::vector<std::string> always = { "FileQuit", "IndexNormal", "IndexTotal", "PhotoInd", "GraveSInd",
        "DocuInd", "IndexZavek", "ViewFaLin", "ViewMoLin", "ViewPedO", "ViewPedK", "ViewAncestryList", "ViewStat",
        "ViewCal", "ViewBirth", "PrintIndex", "PrintAllMmbrs", "HelpInfo", "HelpReset", "HelpOver" };
    for (const std::string& name : always)
        EXPECT_TRUE(window->menuItem(name)->isEnabled()) << name;
    struct Case {
        std::function<void(bool)> set;
        std::vector<std::string> items;
    };
    Module1& m = Module1::instance();
    // Each flag gates its own items: DPh lives on the window, the other five on Module1, and Site
    // alone gates three commands.
    const std::vector<Case> cases = {
        { [&](bool on) { m.DefaultEnable = on; }, { "ViewDefault" } },
        { [&](bool on) { m.SelEnable = on; }, { "PrSelMembrs" } },
        { [&](bool on) { window->DPh = on; }, { "PhotoDown" } },
        { [&](bool on) { m.T1 = on; }, { "TaalDutch" } },
        { [&](bool on) { m.T2 = on; }, { "TaalEnglish" } },
        { [&](bool on) { m.Site = on; }, { "HelpIns", "HelpSite", "HelpExtra" } },
    };
    for (const Case& c : cases) {
        for (const bool on : { true, false }) {
            c.set(on);
            window->refreshMenus();
            for (const std::string& name : Commands) {
                // Every command is checked in both states of each flag, so a flag that enabled
                // some other flag's item would fail here too.
                const bool follows = std::find(c.items.begin(), c.items.end(), name) != c.items.end();
                const bool alwaysOn = std::find(always.begin(), always.end(), name) != always.end();
                EXPECT_EQ(window->menuItem(name)->isEnabled(), alwaysOn || (follows && on)) << name << " " << on;
            }
        }
    }
    // The top menus stay enabled even when every flag is off.
    for (const char* top : { "MenuFile", "MenuIndex", "MenuView", "Printer", "MenuTaal", "MenuHelp" })
        EXPECT_TRUE(window->menuItem(top)->isEnabled()) << top;
}

TEST_F(Window1Test, PrintIndexCaptionFollowsTheIndexTitle)
{
    window->refreshMenus();
    // refreshMenus builds the caption as "Print " followed by List1Label1's text; the label starts
    // as " Index", which gives two spaces.
    EXPECT_EQ(window->PrintIndex()->text(), QStringLiteral("Print  Index"));
    window->List1Label1->setText(QStringLiteral("Normale Index"));
    // A caption set by hand is replaced on the next refresh by one built from the label's new
    // text.
    window->PrintIndex()->setText(QStringLiteral("Print GraveStones"));
    window->refreshMenus();
    EXPECT_EQ(window->PrintIndex()->text(), QStringLiteral("Print Normale Index"));
}

TEST_F(Window1Test, ShortcutsRunEnabledCommandsOnly)
{
    showActive();
    std::vector<std::string> ran;
    recordEveryCommand(*window, ran);
    struct Case {
        Qt::Key key;
        const char* item;
    };
    const Case cases[] = { { Qt::Key_Q, "FileQuit" }, { Qt::Key_N, "IndexNormal" }, { Qt::Key_T, "IndexTotal" },
        { Qt::Key_P, "PhotoInd" }, { Qt::Key_G, "GraveSInd" }, { Qt::Key_D, "DocuInd" }, { Qt::Key_K, "IndexZavek" },
        { Qt::Key_I, "HelpIns" }, { Qt::Key_S, "HelpSite" }, { Qt::Key_E, "HelpExtra" }, { Qt::Key_R, "HelpReset" } };
    // Each shortcut is pressed once with Site off and once with Site on; Ctrl+I, Ctrl+S and Ctrl+E
    // must run only with Site on.
    for (const bool site : { false, true }) {
        clearAllFlags(*window);
        Module1::instance().Site = site;
        // Leave the items enabled from an earlier refresh: the shortcut must refresh first.
        for (const std::string& name : Commands)
            window->menuItem(name)->setEnabled(true);
        for (const Case& c : cases) {
            ran.clear();
            // The keys go to the focused search field, so the shortcuts must reach the window's
            // commands through it.
            QTest::keyClick(window->EditField1, c.key, Qt::ControlModifier);
            const std::string item = c.item;
            const bool needsSite = item == "HelpIns" || item == "HelpSite" || item == "HelpExtra";
            if (needsSite && !site) {
                EXPECT_TRUE(ran.empty()) << item;
            } else {
                EXPECT_EQ(ran, std::vector<std::string> { item }) << item << " site " << site;
            }
        }
    }
}

TEST_F(Window1Test, MenusRunEnabledCommandsOnly)
{
    showActive();
    std::vector<std::string> ran;
    recordEveryCommand(*window, ran);
    for (const bool on : { false, true }) {
        clearAllFlags(*window);
        Module1& m = Module1::instance();
        // One pass turns all six flags off and the other turns them all on; a chained assignment
        // sets the five on Module1 together.
        m.DefaultEnable = m.SelEnable = m.T1 = m.T2 = m.Site = on;
        window->DPh = on;
        // Every item is enabled by hand first, so a disabled command that still runs means the
        // menu did not refresh its enabling before showing.
        for (const std::string& name : Commands)
            window->menuItem(name)->setEnabled(true);
        for (const std::string& name : Commands) {
            QAction* item = window->menuItem(name);
            QMenu* menu = qobject_cast<QMenu*>(item->parent());
            ASSERT_NE(menu, nullptr) << name;
            ran.clear();
            // Each item's own menu is opened at a fixed point and clicked at the centre of that
            // item's rectangle.
            menu->popup(window->mapToGlobal(QPoint(20, 20)));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            const bool conditional = name == "ViewDefault" || name == "PrSelMembrs" || name == "PhotoDown"
                || name == "TaalDutch" || name == "TaalEnglish" || name == "HelpIns" || name == "HelpSite"
                || name == "HelpExtra";
            if (conditional && !on) {
                EXPECT_TRUE(ran.empty()) << name;
            } else {
                EXPECT_EQ(ran, std::vector<std::string> { name }) << name;
            }
            // The menu is closed so that the next command's menu opens cleanly.
            menu->hide();
        }
    }
}

// --- Save on close, File > Close and Help > Reset ---

TEST_F(Window1Test, ClosingTheWindowWritesTheSettingsLineAndQuitsWithZero)
{
    // The settings line fills the first 70 bytes of the file; the "tail" after them must survive
    // the write.
    const std::string file = settingsFile(std::string(70, ' ') + "tail");
    Module1& m = Module1::instance();
    m.default_ = 345;
    m.indsize = "T";
    m.Taal = 1;
    m.lastinf = 7;
    showActive();
    window->setWindowHeight(700);
    // The expected line is built from the same state the window saves: height 700, the window's
    // top and its left.
    const std::string expected = composeSettingsLine(m, 700, window->windowTop(), window->windowLeft());
    window->close();
    EXPECT_EQ(test::readFile(file), expected + "tail");
    // The line starts with default_ in six columns ("345   "), then indsize, then Taal.
    EXPECT_EQ(expected.substr(0, 8), "345   T1");
    // Closing the window saves and quits once, with code 0 and no message.
    EXPECT_EQ(platform.quits, std::vector<int> { 0 });
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Window1Test, FileCloseSavesAndQuitsOnceEvenWhenTheWindowClosesAfter)
{
    // The folder does not exist, so saving fails and shows the fault message once.
    Module1::instance().bestandnaam1 = scratch.file("missing/T0.oms");
    showActive();
    // _FileQuit_Action returns false and has already saved and quit, so the later close neither
    // writes nor quits again: one message and one quit in all.
    EXPECT_FALSE(window->_FileQuit_Action());
    window->close();
    EXPECT_EQ(platform.messages, std::vector<std::string> { " ? Remenber fault ?" });
    EXPECT_EQ(platform.quits, std::vector<int> { 0 });
}

TEST_F(Window1Test, SaveDeletesTheTemporaryMediaFile)
{
    settingsFile(std::string(70, ' '));
    Module1& m = Module1::instance();
    // The temporary media file is named photo + "Laad." + ext, here "Laad.jpg" in the scratch
    // folder.
    m.photo = scratch.path();
    m.ext = "jpg";
    test::writeFile(scratch.file("Laad.jpg"), "picture");
    window->Remember();
    EXPECT_TRUE(test::readFile(scratch.file("Laad.jpg")).empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(scratch.file("Laad.jpg"))));
}

TEST_F(Window1Test, SaveDeletesNothingOutsideTheDataFolder)
{
    settingsFile(std::string(70, ' '));
    Module1& m = Module1::instance();
    m.photo = scratch.file("data/");
    // A directory named "Laad." is made inside the data folder, so an empty ext leads to a
    // directory and not to a file.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(m.photo + "Laad.")));
    test::writeFile(scratch.file("victim.txt"), "keep");
    for (const std::string ext : { "/../../victim.txt", "\\..\\..\\victim.txt", "" }) {
        m.ext = ext;
        window->Remember();
        EXPECT_EQ(test::readFile(scratch.file("victim.txt")), "keep") << ext;
    }
    // The "Laad." directory must also survive the save with an empty ext.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(m.photo + "Laad.")).isDir());
}

TEST_F(Window1Test, RememberClosesOnlyShownCalendarAndChartWindows)
{
    settingsFile(std::string(70, ' '));
    Module1& m = Module1::instance();
    m.WindowCT = 11;
    m.WindowCL = 12;
    m.WindowPT = 200;
    m.WindowPL = 210;
    // The calendar is built but never shown, so Remember must leave it open and keep its stored
    // position.
    Calendar::instance(); // created hidden, stays
    PedWindowO& ancestors = PedWindowO::instance();
    ancestors.show();
    ancestors.setGeometry(QRect(QPoint(250, 260), ancestors.size()));
    // The shown ancestor chart is closed and writes its position (left 250, top 260) into WindowPL
    // and WindowPT.
    window->Remember();
    EXPECT_EQ(PedWindowO::existing(), nullptr);
    EXPECT_NE(Calendar::existing(), nullptr);
    EXPECT_EQ(PedWindowK::existing(), nullptr);
    EXPECT_EQ(m.WindowPT, 260);
    EXPECT_EQ(m.WindowPL, 250);
    EXPECT_EQ(m.WindowCT, 11);
    const std::string line = test::readFile(m.bestandnaam1);
    // Bytes 26 to 49 hold four six-column fields: calendar top and left, then chart top and left.
    EXPECT_EQ(line.substr(26, 24), "11    12    260   250   ");
}

// Both charts share WindowPT and WindowPL; the descendant chart's position ends up stored, so it
// is handled after the ancestor chart.
TEST_F(Window1Test, DescendantChartPositionWinsWhenBothChartsWereShown)
{
    settingsFile(std::string(70, ' '));
    PedWindowO& ancestors = PedWindowO::instance();
    ancestors.show();
    ancestors.setGeometry(QRect(QPoint(100, 110), ancestors.size()));
    PedWindowK& descendants = PedWindowK::instance();
    descendants.show();
    descendants.setGeometry(QRect(QPoint(300, 310), descendants.size()));
    Calendar& calendar = Calendar::instance();
    calendar.show();
    calendar.setGeometry(QRect(QPoint(40, 50), calendar.size()));
    window->Remember();
    const Module1& m = Module1::instance();
    EXPECT_EQ(m.WindowPT, 310);
    EXPECT_EQ(m.WindowPL, 300);
    EXPECT_EQ(m.WindowCT, 50);
    EXPECT_EQ(m.WindowCL, 40);
    EXPECT_EQ(Calendar::existing(), nullptr);
}

TEST_F(Window1Test, ResetWritesTheResetLine)
{
    // A full 70-byte line with values that differ from the reset ones, so every field the reset
    // writes can be seen changing.
    const std::string file = settingsFile("555   N1700   300   200   1     2     3     4          0           009");
    Module1& m = Module1::instance();
    m.default_ = 555;
    m.indsize = "N";
    m.Taal = 1;
    m.lastinf = 9;
    showActive();
    // Reset returns false when the line is written, shows "Reset OK !" and does not quit.
    EXPECT_FALSE(window->_HelpReset_Action());
    EXPECT_EQ(platform.messages, std::vector<std::string> { "Reset OK !" });
    const std::string line = test::readFile(file);
    ASSERT_EQ(line.size(), 70u);
    // default_ goes back to 102 while indsize "N" and Taal 1 are kept from the current state.
    EXPECT_EQ(line.substr(0, 8), "102   N1");
    // Height 620, top 60 and left 10 in six-column fields.
    EXPECT_EQ(line.substr(8, 18), "620   60    10    ");
    // The calendar and chart positions go back to top 138, left 56 and top 318, left 18, the same
    // ones RememberedWindowsTest sets for the chart.
    EXPECT_EQ(line.substr(26, 24), "138   56    318   18    ");
    // The last three bytes become "001" in place of "009".
    EXPECT_EQ(line.substr(67, 3), "001");
    EXPECT_TRUE(platform.quits.empty());
}

TEST_F(Window1Test, ResetThatCannotWriteReportsTheFault)
{
    // An empty path and a path in a folder that does not exist both fail: the handler returns true
    // and shows the fault message once each.
    for (const std::string& file : { std::string(), scratch.file("missing/T0.oms") }) {
        platform.messages.clear();
        Module1::instance().bestandnaam1 = file;
        EXPECT_TRUE(window->_HelpReset_Action());
        EXPECT_EQ(platform.messages, std::vector<std::string> { " ? Remenber fault ?" }) << file;
    }
}

TEST_F(Window1Test, PropertiesStartAtTheirInitialValues)
{
    EXPECT_EQ(window->p_totalBytes, 0);
    EXPECT_TRUE(window->p_errMsg.empty());
    EXPECT_EQ(window->LaatsteText, 0);
    EXPECT_EQ(window->Large, 0);
    EXPECT_EQ(window->tb, nullptr);
    EXPECT_TRUE(window->C24.empty());
    EXPECT_EQ(window->Vorigfoto, 0);
    EXPECT_EQ(window->PDF, 0);
    EXPECT_FALSE(window->StartM);
    EXPECT_FALSE(window->internet);
    EXPECT_FALSE(window->DPh);
    EXPECT_TRUE(window->PrintText.empty());
    EXPECT_EQ(window->Untitled, 0);
    EXPECT_EQ(window->C3, 0);
    EXPECT_TRUE(window->uitspraken.empty());
    EXPECT_FALSE(window->uitspr);
    EXPECT_EQ(window->rec2, 0);
}

// The field takes at most 16 typed characters, but the program's own longer texts (its
// phrases) show whole, so that Enter after a finished search sees the phrase unchanged.
TEST_F(Window1Test, SearchFieldLimitsTypingButShowsTheProgramsTextsWhole)
{
    EditField& field = *window->EditField1;
    const std::string phrase = "Zoek naam of M+nummer";
    // Texts set by the program bypass the 16-character typing limit, so the 21-character phrase
    // reads back whole.
    field.setTextBytes(phrase);
    EXPECT_EQ(field.textBytes(), phrase);

    field.clear();
    // Twenty letters are typed and only the first 16 are kept.
    QTest::keyClicks(&field, "abcdefghijklmnopqrst");
    EXPECT_EQ(field.textBytes(), "abcdefghijklmnop");
    field.setCursorPosition(3);
    // A key pressed inside a full field is refused outright; no character falls off the end to
    // make room.
    QTest::keyClicks(&field, "X");
    EXPECT_EQ(field.textBytes(), "abcdefghijklmnop") << "no character is pushed out at the end";
    // Backspace at position 3 removes 'c', making room for the 'X', which lands in its place.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, "X");
    EXPECT_EQ(field.textBytes(), "abXdefghijklmnop");
}

// A phrase of the language file holding control bytes shows them as blanks on the field's one line, and
// reads back as the phrase itself: the search knows its own report and takes it for no name to look up.
TEST_F(Window1Test, SearchFieldShowsControlBytesAsBlanksAndReadsTheProgramsTextBack)
{
    EditField& field = *window->EditField1;
    // Tab, NUL and 0x14 each show as one blank: "Niet" + blank + "gevonden" + two blanks + "!".
    const std::string phrase = std::string("Niet\tgevonden") + '\0' + "\x14!";
    field.setTextBytes(phrase);
    EXPECT_EQ(field.text(), QStringLiteral("Niet gevonden  !"));
    // textBytes gives back the bytes that were set, not the blanks shown.
    EXPECT_EQ(field.textBytes(), phrase);
    field.clear();
    QTest::keyClicks(&field, "Jan");
    // Typed text has no hidden bytes behind it, so it reads back exactly as typed.
    EXPECT_EQ(field.textBytes(), "Jan");
}

// A paste is cut to the field's 16 characters, as typing is; inside a longer text of the program's,
// Backspace and Delete still work, and nothing can be added to it.
TEST_F(Window1Test, PastingIsCutToTheLimitAndALongProgramTextCanBeShortened)
{
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const std::string phrase = "Zoek naam of M+nummer";
    const auto paste = [](EditField& field) { field.paste(); };
    const auto pasteKey = [](EditField& field) { QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier); };
    const auto key = [](Qt::Key k) { return [k](EditField& field) { QTest::keyClick(&field, k); }; };
    struct Case {
        const char* name;
        std::string before; // set as the program sets its texts
        int cursor; // -1: the whole text selected
        std::function<void(EditField&)> act;
        std::string after;
    } cases[] = {
        { "paste into the empty field", "", 0, paste, "abcdefghijklmnop" },
        { "Ctrl+V into the empty field", "", 0, pasteKey, "abcdefghijklmnop" },
        { "paste after a name", "Jan", 3, paste, "Janabcdefghijklm" },
        { "paste before a name", "Jan", 0, paste, "abcdefghijklmJan" },
        { "paste over a selected text", "0123456789", -1, paste, "abcdefghijklmnop" },
        { "paste into a full field", "0123456789ABCDEF", 4, paste, "0123456789ABCDEF" },
        { "Backspace inside a long phrase", phrase, 4, key(Qt::Key_Backspace), "Zoe naam of M+nummer" },
        { "Delete inside a long phrase", phrase, 4, key(Qt::Key_Delete), "Zoeknaam of M+nummer" },
        { "typing into a long phrase", phrase, 4, key(Qt::Key_X), phrase },
        { "paste into a long phrase", phrase, 4, paste, phrase },
    };
    // The clipboard is set once to all 26 letters; every paste case cuts from that text.
    QGuiApplication::clipboard()->setText(alphabet);
    EditField& field = *window->EditField1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field.setTextBytes(c.before);
        if (c.cursor < 0)
            field.selectAll();
        else
            field.setCursorPosition(c.cursor);
        c.act(field);
        EXPECT_EQ(field.textBytes(), c.after);
    }
}

// Disabled, the field is drawn greyed as the style draws every disabled field; enabled, black on white.
TEST_F(Window1Test, DisabledSearchFieldLooksDisabled)
{
    EditField& field = *window->EditField1;
    const QPalette& palette = field.palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    QLineEdit plain;
    // The disabled text colour must equal that of a plain QLineEdit under the same style, and must
    // differ from the active black.
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), plain.palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Text), palette.color(QPalette::Active, QPalette::Text));
}

TEST_F(Window1Test, KeysTheFieldLeavesReachTheWindowKeyEvent)
{
    // The search field's own key handler returns false, so typing still lands in the field.
    window->EditField1->clear();
    // Typing "Jan" must leave those letters in the field, so the window's key handling does not
    // take plain keys away from it.
    QTest::keyClicks(window->EditField1, "Jan");
    EXPECT_EQ(window->EditField1->text(), QStringLiteral("Jan"));
}

namespace
{
// A field that claims every Control key for itself, as text fields do on some desktops.
class GreedyField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    int claimed = 0;

protected:
    // Accepting every ShortcutOverride is how a focused widget claims a key for itself; the count
    // proves the field was asked.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            ++claimed;
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
};
} // namespace

TEST_F(Window1Test, EnabledCommandShortcutsWinOverAFocusedField)
{
    showActive();
    // The field is a child of the central widget, so it is deleted together with the window.
    auto* field = new GreedyField(window->centralWidget());
    field->show();
    field->setFocus();
    std::vector<std::string> ran;
    window->setMenuHandler("HelpExtra", [&ran] {
        ran.push_back("HelpExtra");
        return true;
    });
    clearAllFlags(*window);
    // With Site off, HelpExtra is disabled: the field claims the key and nothing runs.
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(ran.empty());
    EXPECT_GT(field->claimed, 0);
    Module1::instance().Site = true;
    // With Site on, the enabled command runs even though the focused field claims Ctrl+E.
    QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ran, std::vector<std::string> { "HelpExtra" });
}
