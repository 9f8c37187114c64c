#include "mainwindow/Window1.h"

#include "calendar/Calendar.h"
#include "platform/Clock.h"
#include "platform/LongDate.h"
#include "startup/Module1.h"

namespace kalv
{

// View > Calendar: today's month, with today's long date on the date button, at the remembered place.
bool Window1::_ViewCal_Action()
{
    Module1& m = Module1::instance();
    Calendar& calendar = Calendar::instance();
    calendar.setWindowTitle(m.Taal == 1 ? QStringLiteral("Van jaar 1 (Julian) tot (Gregorian) in de eeuwigheid (?)")
                                        : QStringLiteral("From jear 1 (Julian) to (Gregorian) all eternity (?)"));
    // Placed before it shows, so the window manager does not put it somewhere first.
    calendar.restorePosition();
    calendar.show();
    calendar.raise();
    calendar.activateWindow();
    calendar.restorePosition();

    const LocalDateTime today = Clock::current().now();
    m.jaar = today.year;
    m.maand = today.month;
    m.dag = today.day;
    m.DatumReturn = LongDate::current().text(today.year, today.month, today.day);
    calendar.MakeCal();
    return false;
}

} // namespace kalv
