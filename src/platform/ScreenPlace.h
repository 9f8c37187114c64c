#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <cstdint>

class QWidget;

namespace kalv
{

// Where a window goes whose stored position (the top left of its content area, as the settings
// line keeps it) may lie off every screen: a position whose title bar (the strip just above the
// content, as wide as the window) can be grabbed on some screen is kept exactly; any other is
// replaced by `home`, taken from the top left of the primary screen's free area. A window that
// comes back with a stale position from a screen since removed, or with a number wrapped by the
// window system, can so always be seen and moved.
QPoint placeOnScreen(QPoint stored, int width, QPoint home);

// Moves `window` so its content area's top left is at the stored `top` and `left`, by the rule above.
void placeWindowAt(QWidget* window, int64_t top, int64_t left, QPoint home);

// The same rule for the screens given (geometry and free area of each; the first is the primary).
struct ScreenArea {
    QRect geometry;
    QRect available;
};
QPoint placeOnScreens(QPoint stored, int width, QPoint home, const QList<ScreenArea>& screens);

// The strip above the content taken as the title bar, and the least of it that must be on a screen.
inline constexpr int kTitleBarHeight = 24;
inline constexpr int kGrabbableTitleWidth = 64;

} // namespace kalv
