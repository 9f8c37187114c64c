// The main window's View-menu actions that open the family charts.
#include "ChartWindows.h"
#include "PedWindowK.h"
#include "PedWindowO.h"

#include "mainwindow/Window1.h"
#include "startup/Module1.h"

namespace kalv
{

bool Window1::_ViewPedO_Action()
{
    PedWindowO& chart = PedWindowO::instance();
    charts::bringToFront(&chart);
    chart.PedMaken(Module1::instance().mbrrec);
    return false;
}

bool Window1::_ViewPedK_Action()
{
    PedWindowK& chart = PedWindowK::instance();
    // Built before it is shown: a new window never shows empty, and one that closes itself
    // because nothing follows the member never comes on the screen.
    chart.PedMakenK(Module1::instance().mbrrec);
    if (PedWindowK::existing() == &chart)
        charts::bringToFront(&chart);
    return false;
}

} // namespace kalv
