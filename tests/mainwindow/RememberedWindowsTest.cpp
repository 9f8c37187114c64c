/*
 * Checks that the chart and calendar windows, built only when first asked for, start hidden, take
 * their title and position from shared Module1 state, write their position back into that state on
 * Close, and drop their single instance so that the next instance() call builds a new window. Each
 * test resets Module1 and builds a fresh Window1 whose three timers are stopped at once, so no
 * tick can change the state under test. The RecordingPlatform member collects quit requests in
 * place of ending the program, which the last test reads.
 */
#include "calendar/Calendar.h"
#include "charts/PedWindowK.h"
#include "charts/PedWindowO.h"
#include "mainwindow/Window1.h"
#include "platform/RecordingPlatform.h"
#include "platform/TestApplication.h"
#include "reports/Window2.h"
#include "startup/Module1.h"

#include <QAction>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace kalv;

namespace
{

class RememberedWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureApplication();
        Module1::reset();
        window = std::make_unique<Window1>();
        // Stopped straight after construction so that no timer fires while a test waits in the
        // event loop.
        window->Timer1->stop();
        window->Timer2->stop();
        window->Timer3->stop();
    }
    test::RecordingPlatform platform;
    std::unique_ptr<Window1> window;
};

} // namespace

TEST_F(RememberedWindowsTest, AncestorChartOpensHiddenAtItsPlaceWithTheMenuItemAsTitle)
{
    Module1& m = Module1::instance();
    // WindowPT is the chart's top and WindowPL its left, as the position check below shows: (left
    // 18, top 318).
    m.WindowPT = 318;
    m.WindowPL = 18;
    // The chart copies the View menu item's current text as its title when it is built, so the
    // text must be set before instance() is first called.
    window->ViewPedO()->setText(QStringLiteral("FamilieBoom>Oud"));
    EXPECT_EQ(PedWindowO::existing(), nullptr);
    PedWindowO& chart = PedWindowO::instance();
    EXPECT_EQ(&PedWindowO::instance(), &chart);
    EXPECT_FALSE(chart.Visible());
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("FamilieBoom>Oud"));
    EXPECT_EQ(chart.geometry().topLeft(), QPoint(18, 318));
    EXPECT_EQ(chart.size(), QSize(935, 402));
}

TEST_F(RememberedWindowsTest, DescendantChartStaysOffTheScreenUntilItsChartIsBuilt)
{
    PedWindowK& chart = PedWindowK::instance();
    EXPECT_FALSE(chart.Visible());
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("FamilyTree>Kids"));
}

TEST_F(RememberedWindowsTest, CloseStoresThePositionAndTheNextUseBuildsANewWindow)
{
    Module1& m = Module1::instance();
    PedWindowK* first = &PedWindowK::instance();
    // Moves the chart to left 70, top 80 at its current size, so Close should store 80 as WindowPT
    // and 70 as WindowPL.
    first->setGeometry(QRect(QPoint(70, 80), first->size()));
    first->Close();
    EXPECT_EQ(m.WindowPT, 80);
    EXPECT_EQ(m.WindowPL, 70);
    EXPECT_EQ(PedWindowK::existing(), nullptr);
    PedWindowK& second = PedWindowK::instance();
    EXPECT_EQ(second.geometry().topLeft(), QPoint(70, 80));
}

TEST_F(RememberedWindowsTest, CalendarOpensHiddenWithDutchTitleAndStoresItsPosition)
{
    Module1& m = Module1::instance();
    // Taal 1 selects the Dutch title "Kalender".
    m.Taal = 1;
    Calendar& calendar = Calendar::instance();
    EXPECT_FALSE(calendar.Visible());
    EXPECT_EQ(calendar.windowTitle(), QStringLiteral("Kalender"));
    calendar.show();
    calendar.setGeometry(QRect(QPoint(56, 138), calendar.size()));
    // Closing the calendar is expected to hide Window2 as well, so it is shown first to make that
    // visible in the check.
    Window2::instance().show();
    calendar.Close();
    EXPECT_FALSE(Window2::instance().isVisible());
    EXPECT_EQ(m.WindowCT, 138);
    EXPECT_EQ(m.WindowCL, 56);
    EXPECT_EQ(Calendar::existing(), nullptr);
}

TEST_F(RememberedWindowsTest, ClosingASecondaryWindowDoesNotEndTheProgram)
{
    PedWindowK::instance().Close();
    Calendar::instance().Close();
    // Secondary windows close without asking the platform to quit, so the recorded quit list stays
    // empty.
    EXPECT_TRUE(platform.quits.empty());
}
