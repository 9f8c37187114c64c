#include "Calendar.h"

#include "platform/ScreenPlace.h"
#include "reports/Window2.h"
#include "startup/Module1.h"
#include "startup/SettingsLine.h"

namespace kalv
{

Calendar::Calendar(QWidget* parent)
    : SingleWindow(parent, Qt::Window | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral(" Calendar"));
    setFixedSize(675, 358);
}

void Calendar::Event_Open()
{
    const Module1& m = Module1::instance();
    placeWindowAt(this, m.WindowCT, m.WindowCL, QPoint(kHomeCalendarLeft, kHomeCalendarTop));
    if (m.Taal == 1)
        setWindowTitle(QStringLiteral("Kalender"));
}

void Calendar::Event_Close()
{
    Module1& m = Module1::instance();
    m.WindowCT = geometry().y();
    m.WindowCL = geometry().x();
    // The calendar's help text goes with it; a text window that does not exist is not made for this.
    if (Window2* text = Window2::existing())
        text->hide();
}

} // namespace kalv
