// The ticks of Timer2 and Timer3: work put off to a later turn of the event loop.
#include "Window1.h"

#include "startup/Module1.h"

#include <QTimer>

namespace kalv
{

void Window1::Timer2_Action(QTimer* timer)
{
    // Off before the member is shown, so a showing that fails cannot keep the timer ticking.
    timer->stop();
    Module1& m = Module1::instance();
    if (m.recnr > 0)
        Lijsten(m.Drukker);
}

void Window1::Timer3_Run(QTimer* timer)
{
    timer->stop();
    Module1& m = Module1::instance();
    const int64_t shown = m.mbrrec;
    // Pressing Back runs its handler at once, whether or not the button is shown.
    Command1_Action(Command1);
    m.recnr = shown;
    Lijsten(m.Drukker);
}

} // namespace kalv
