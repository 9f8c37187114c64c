#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <exception>
#include <type_traits>

class QAction;
class QWidget;

namespace kalv
{

// What the two chart windows share: their frame, the one remembered position, their titles.
namespace charts
{

constexpr int ChartWidth = 935;
constexpr int ChartHeight = 402;

void designChartFrame(QWidget* window, const char* name, const char* title, QColor background);
// Moves a chart window's content area to the remembered top and left, as one geometry pair.
void placeAt(QWidget* window, int64_t top, int64_t left);
// Stores a chart window's content area position into the remembered top and left.
void storeChartPosition(const QWidget* window);
// Shows a chart window in front of the others and gives it the focus, also when it was already
// open behind them or minimised; a new window comes up the same way.
void bringToFront(QWidget* window);
// A menu item's text as a window title: the menu's "&&" is one "&", and a mnemonic "&" goes.
QString titleOf(const QAction* item);
// A text for a button caption, "&" shown as it stands rather than taken for a mnemonic.
QString plainButtonCaption(const QString& text);

void reportStoppedHandler(const char* what);

// Runs a handler for the event loop: nothing it throws may cross into Qt.
template <class F> auto guarded(F&& run) -> decltype(run())
{
    try {
        return run();
    } catch (const std::exception& error) {
        reportStoppedHandler(error.what());
    } catch (...) {
        reportStoppedHandler("unknown failure");
    }
    if constexpr (!std::is_void_v<decltype(run())>)
        return decltype(run())();
}

} // namespace charts
} // namespace kalv
