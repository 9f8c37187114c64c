#include "platform/ScreenPlace.h"

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

// Two screens side by side, the primary one with a panel along its top.
const QList<ScreenArea> screens = {
    { QRect(0, 0, 1920, 1080), QRect(0, 30, 1920, 1050) },
    { QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024) },
};

TEST(ScreenPlace, APositionWhoseTitleBarCanBeGrabbedIsKeptExactly)
{
    const QPoint home(3, 47);
    struct Case {
        QPoint stored;
        int width;
        QPoint placed;
    } cases[] = {
        { { 20, 60 }, 1044, { 20, 60 } },
        { { 3000, 500 }, 935, { 3000, 500 } }, // on the second screen
        { { -900, 60 }, 1044, { -900, 60 } }, // only the title's right end is on screen
        { { 1900, 60 }, 1044, { 1900, 60 } }, // across both screens
        { { 20, 24 }, 1044, { 20, 24 } }, // title bar at the very top
        { { 3000, 1000 }, 675, { 3000, 1000 } }, // low on the second screen
        { { 3000, 1050 }, 675, home + QPoint(0, 30) }, // below the second, shorter screen
        { { 3300, 60 }, 1044, home + QPoint(0, 30) }, // beyond the right edge of every screen
        { { 20, 3000 }, 1044, home + QPoint(0, 30) }, // below every screen
        { { 20, 5 }, 1044, home + QPoint(0, 30) }, // title bar above the top
        { { -31072, 60 }, 1044, home + QPoint(0, 30) }, // a number wrapped by the window system
        { { 1900, 1090 }, 1044, home + QPoint(0, 30) }, // below the primary, left of the second's bottom
        { { -1000, 60 }, 1044, home + QPoint(0, 30) }, // less than a grip of the title on screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.x()) + "," + std::to_string(c.stored.y()));
        EXPECT_EQ(placeOnScreens(c.stored, c.width, home, screens), c.placed);
    }
}

TEST(ScreenPlace, WithoutScreensNothingMoves)
{
    EXPECT_EQ(placeOnScreens(QPoint(5000, 5000), 100, QPoint(3, 47), {}), QPoint(5000, 5000));
}

} // namespace
} // namespace kalv
