// Every text the windows show fits the visible width of its control, at the fonts in use. Each row of
// the table brings a window into one of its states (the real windows, on the demo family as a local
// installation starts it); one check then walks every visible label, button, field, popup and list
// row of that window. Add a row for each window and state a user can reach.
#include "cipher/Window11.h"
#include "calendar/Calendar.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "reports/Window2.h"
#include "mainwindow/Controls.h"
#include "mainwindow/WindowScenes.h"
#include "mainwindow/ListBox.h"
#include "mainwindow/Window1.h"
#include "platform/RecordingPlatform.h"
#include "platform/SoundPlayer.h"
#include "platform/TestApplication.h"
#include "platform/OverflowFinder.h"
#include "members/Window11Entry.h"
#include "startup/KalvoranIni.h"
#include "startup/Module1.h"
#include "startup/StartUp.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QHeaderView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kalv
{
namespace
{

using test::copyTree;
using test::Overflow;
using test::OverflowFinder;
using test::QuietSounds;

using TextFitTest = test::WindowScenes;

// Every scene runs on the same fixture in table order, so windows and list states left by one
// scene are still there when the next scene starts.
TEST_F(TextFitTest, EveryRowAndLabelFitsItsControl)
{
    struct Scene {
        const char* name;
        std::function<QWidget*(TextFitTest&)> show;
        int readablePixels = 0; // texts of the window may be shrunk to fit down to this size, no further
    };
    // The cipher tool's texts are 12 to 14 pixels high by design.
    constexpr int toolReadable = 12;
    // Turns a Window1 menu action into a scene: the fixture's after() runs that action and the
    // scene returns the window it gives back.
    const auto indexMode
        = [](bool (Window1::*action)()) { return [action](TextFitTest& t) -> QWidget* { return &t.after(action); }; };
    const Scene scenes[] = {
        { "main window as it starts", [](TextFitTest& t) -> QWidget* { return &t.main(); } },
        { "total index", indexMode(&Window1::_IndexTotal_Action) },
        { "branch 1 only", indexMode(&Window1::_IndexZavek_Action) },
        { "photograph index", indexMode(&Window1::_PhotoInd_Action) },
        { "gravestone index", indexMode(&Window1::_GraveSInd_Action) },
        { "document index", indexMode(&Window1::_DocuInd_Action) },
        { "normal index", indexMode(&Window1::_IndexNormal_Action) },
        { "new-members list",
            [](TextFitTest& t) -> QWidget* {
                Window1& w = t.main();
                // PushButton2 brings up the new-members list Listbox3; the two checks make sure it
                // is shown and has rows before its texts are measured.
                w.PushButton2_Action(w.PushButton2);
                EXPECT_TRUE(w.Listbox3->isVisible());
                EXPECT_GT(w.Listbox3->rowCount(), 0);
                return &w;
            } },
        { "detail list with a long block and its scroll bar",
            [](TextFitTest& t) -> QWidget* {
                Window1& w = t.main();
                // The previous scene leaves the new-members list shown, and PushButton2 is pressed
                // only in that case, so this scene starts from the detail list whatever came
                // before.
                if (w.Listbox3->isVisible())
                    w.PushButton2_Action(w.PushButton2);
                // Every member in turn, so that every kind of row (weekdays, references) is shown.
                Module1& m = Module1::instance();
                for (int64_t r = m.start; r <= m.recmax; ++r) {
                    // Only records whose om value is 1 are members that Lijsten is asked to show;
                    // every other record number is skipped.
                    if (m.om(r) != 1)
                        continue;
                    m.recnr = r;
                    // Lijsten fills the lists for the member in recnr, so the loop passes through
                    // every member and leaves the last one shown.
                    w.Lijsten(m.Drukker);
                }
                // Lets the pending layout run, so that the scroll bar's visibility reflects the
                // rows just added.
                QCoreApplication::processEvents();
                // A visible scroll bar proves the last member's block is longer than the list, so
                // rows beside a scroll bar get measured too.
                EXPECT_TRUE(w.Listbox2->verticalScrollBar()->isVisible());
                return &w;
            } },
        { "statistics", indexMode(&Window1::_ViewStat_Action) },
        { "ancestor chart", [](TextFitTest& t) { return t.ancestorChart(); } },
        { "descendant chart", [](TextFitTest& t) { return t.descendantChart(); } },
        { "text window with the ancestry list",
            [](TextFitTest& t) -> QWidget* {
                t.main()._ViewAncestryList_Action();
                return Window2::existing();
            } },
        { "calendar on this month",
            [](TextFitTest& t) -> QWidget* {
                t.main()._ViewCal_Action();
                return Calendar::existing();
            } },
        { "calendar on a Julian month and on October 1582",
            [](TextFitTest& t) -> QWidget* {
                t.main()._ViewCal_Action();
                Calendar* calendar = Calendar::existing();
                // October 1582 is checked here with its own finder, because the scene hands back
                // the calendar only after it has moved on to March 1200; this way both months are
                // measured.
                calendar->Maandnr->setText(QStringLiteral("10"));
                calendar->jaartal->setText(QStringLiteral("1582"));
                calendar->PushButton1_Action();
                OverflowFinder october;
                october.check(*calendar);
                for (const Overflow& o : october.found)
                    ADD_FAILURE() << "October 1582: " << o;
                calendar->Maandnr->setText(QStringLiteral("3"));
                calendar->jaartal->setText(QStringLiteral("1200"));
                calendar->PushButton1_Action();
                return calendar;
            } },
        { "calendar help in the text window",
            [](TextFitTest& t) -> QWidget* {
                t.main()._ViewCal_Action();
                Calendar::existing()->PushButton2_Action();
                return Window2::existing();
            } },
        { "cipher tool on a plain file",
            [](TextFitTest& t) -> QWidget* {
                const std::string path = t.dir.file("Wide letters and a long name of a file.txt");
                // 640 wide 'W' letters followed by 64 bytes of 0x01 give the tool a long line of
                // wide glyphs and a run of non-printing bytes to show.
                test::writeFile(path, std::string(640, 'W') + std::string(64, '\x01'));
                return &t.tool(path);
            },
            toolReadable },
        { "cipher tool on an encoded file",
            [](TextFitTest& t) -> QWidget* {
                // The encoder window is checked as it stands after its run, before the scene
                // reopens the tool on the encoded output.
                Window11& encoder
                    = t.encoded(t.dir.file("Wide letters and a long name of a file.txt"), QStringLiteral("99"));
                OverflowFinder afterRun;
                afterRun.readablePixels = toolReadable;
                afterRun.check(encoder);
                for (const Overflow& o : afterRun.found)
                    ADD_FAILURE() << "after encoding: " << o;
                // The encoded output shares the plain file's stem with the extension .rvk, which
                // is the file the tool is opened on here.
                return &t.tool(t.dir.file("Wide letters and a long name of a file.rvk"));
            },
            toolReadable },
    };

    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        QWidget* window = scene.show(*this);
        ASSERT_NE(window, nullptr);
        // The window is shown and the test waits until it is exposed, then pending events are
        // handled, so geometry and fonts are final before any text is measured.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        OverflowFinder finder;
        // Scenes that set no readable size pass the default 0 on to the finder.
        finder.readablePixels = scene.readablePixels;
        finder.check(*window);
        for (const Overflow& o : finder.found)
            ADD_FAILURE() << o;
    }
}

} // namespace
} // namespace kalv
