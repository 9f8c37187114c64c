#include "ChartWindows.h"

#include "platform/ScreenPlace.h"
#include "startup/Module1.h"
#include "startup/SettingsLine.h"

#include <QAction>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace kalv::charts
{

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

// Top and left are the content area's screen position, as the settings line keeps them; they
// are stored the same way on closing, so a window opens where it was closed and does not drift.
void placeAt(QWidget* window, int64_t top, int64_t left)
{
    placeWindowAt(window, top, left, QPoint(kHomeChartLeft, kHomeChartTop));
}

void storeChartPosition(const QWidget* window)
{
    Module1& m = Module1::instance();
    const QRect area = window->geometry();
    m.WindowPT = area.y();
    m.WindowPL = area.x();
}

void bringToFront(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

QString titleOf(const QAction* item)
{
    if (!item)
        return {};
    const QString text = item->text();
    QString title;
    title.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                title += text[++i];
            continue;
        }
        title += text[i];
    }
    return title;
}

QString plainButtonCaption(const QString& text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void reportStoppedHandler(const char* what)
{
    qWarning("Kalvoran: a chart handler stopped: %s", what);
}

} // namespace kalv::charts
