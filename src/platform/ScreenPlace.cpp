/*
 * Decides where a restored window goes: placeWindowAt clamps the stored numbers, placeOnScreen
 * lists the screens with the primary first, and placeOnScreens keeps the position unless no screen
 * shows enough of its title bar.
 */
#include "ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kalv
{

QPoint placeOnScreens(QPoint stored, int width, QPoint home, const QList<ScreenArea>& screens)
{
    if (screens.isEmpty())
        return stored;
    // Example: stored (100, 50) and width 800 give the strip x 100 to 899, y 26 to 49; a screen
    // must show at least 64 pixels of its width and 12 of its height, and a window narrower than
    // 64 need only show its own width.
    const QRect titleBar(stored.x(), stored.y() - kTitleBarHeight, std::max(width, 1), kTitleBarHeight);
    for (const ScreenArea& screen : screens) {
        const QRect shown = titleBar.intersected(screen.geometry);
        if (shown.width() >= std::min(kGrabbableTitleWidth, titleBar.width()) && shown.height() >= kTitleBarHeight / 2)
            return stored;
    }
    const QRect primary = screens.front().available;
    return primary.topLeft() + home;
}

QPoint placeOnScreen(QPoint stored, int width, QPoint home)
{
    QList<ScreenArea> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas.push_back({ primary->geometry(), primary->availableGeometry() });
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.push_back({ screen->geometry(), screen->availableGeometry() });
    return placeOnScreens(stored, width, home, areas);
}

void placeWindowAt(QWidget* window, int64_t top, int64_t left, QPoint home)
{
    // Clamping before the cast keeps the int64 values within the range of int.
    const QPoint stored(static_cast<int>(std::clamp<int64_t>(left, -100000, 100000)),
        static_cast<int>(std::clamp<int64_t>(top, -100000, 100000)));
    QRect frame = window->geometry();
    frame.moveTopLeft(placeOnScreen(stored, frame.width(), home));
    window->setGeometry(frame);
}

} // namespace kalv
