#include "PedWindowK.h"
#include "PedWindowO.h"

#include "mainwindow/Menu.h"
#include "mainwindow/Window1.h"
#include "platform/ScreenPlace.h"
#include "startup/Module1.h"
#include "startup/SettingsLine.h"

#include <QAction>

#include <algorithm>

namespace kalv
{
namespace
{

constexpr int ChartWidth = 935;
constexpr int ChartHeight = 402;

void designChartFrame(QWidget* window, const char* name, const char* title, QColor background)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(QString::fromLatin1(title));
    window->setFixedSize(ChartWidth, ChartHeight);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, background);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

// Top and left are the content area's screen position, as the settings line keeps them.
void placeAt(QWidget* window, int64_t top, int64_t left)
{
    placeWindowAt(window, top, left, QPoint(kHomeChartLeft, kHomeChartTop));
}

void storeChartPosition(const QWidget* window)
{
    Module1& m = Module1::instance();
    m.WindowPT = window->geometry().y();
    m.WindowPL = window->geometry().x();
}

} // namespace

// --- PedWindowO ---

PedWindowO::PedWindowO(QWidget* parent)
    : SingleWindow(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    designChartFrame(this, "PedWindowO", "Family Tree Old", QColor(178, 251, 255));
}

void PedWindowO::Event_Open()
{
    Module1& m = Module1::instance();
    placeAt(this, m.WindowPT, m.WindowPL);
    if (QAction* item = kalv::ViewPedO())
        setWindowTitle(item->text());
}

void PedWindowO::Event_Close()
{
    storeChartPosition(this);
}

// --- PedWindowK ---

PedWindowK::PedWindowK(QWidget* parent)
    : SingleWindow(
        parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
{
    designChartFrame(this, "PedWindowK", "Family Tree Kids", QColor(58, 250, 255));
}

void PedWindowK::Event_Open()
{
    Module1& m = Module1::instance();
    placeAt(this, m.WindowPT, m.WindowPL);
    if (QAction* item = kalv::ViewPedK())
        setWindowTitle(item->text());
    // Unlike the ancestor chart, this window is on the screen the moment it is made.
    show();
}

void PedWindowK::Event_Close()
{
    storeChartPosition(this);
}

} // namespace kalv
