#include "App.h"

#include "mainwindow/Menu.h"
#include "platform/FirstFrameWarmUp.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kalv
{
namespace
{

// The program's own icon: a family tree on the main window's light cyan.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : { 16, 32, 48, 256 }) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const double unit = size / 16.0;
        QPainterPath tile;
        tile.addRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), 3 * unit, 3 * unit);
        painter.fillPath(tile, QColor(178, 251, 255));
        painter.setPen(QPen(QColor(20, 60, 110), std::max(1.0, unit)));
        painter.drawPath(tile);
        // Two parents joined above one child.
        painter.setBrush(QColor(20, 60, 110));
        painter.drawEllipse(QPointF(4.5 * unit, 4.5 * unit), 2 * unit, 2 * unit);
        painter.drawEllipse(QPointF(11.5 * unit, 4.5 * unit), 2 * unit, 2 * unit);
        painter.drawEllipse(QPointF(8 * unit, 12 * unit), 2 * unit, 2 * unit);
        painter.drawLine(QPointF(4.5 * unit, 7.5 * unit), QPointF(11.5 * unit, 7.5 * unit));
        painter.drawLine(QPointF(8 * unit, 7.5 * unit), QPointF(8 * unit, 10 * unit));
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

void App::prepare()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    beginFontWarmUp();
}

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kalvoran"));
    setApplicationVersion(
        QStringLiteral("%1.%2.%3.%4").arg(MajorVersion).arg(MinorVersion).arg(BugVersion).arg(NonReleaseVersion));
    setWindowIcon(programIcon());
    // Closing the main window ends the program through its own close event.
    setQuitOnLastWindowClosed(false);
    m_menubar = Menu::instance();
    beginPaintWarmUp();
}

App::~App()
{
    finishWarmUp();
    // A menubar that no window took is still ours.
    if (m_menubar && !m_menubar->parent())
        delete m_menubar.data();
}

App* App::instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

} // namespace kalv
