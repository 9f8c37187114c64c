#include "FirstFrameWarmUp.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace kalv
{
namespace
{

std::mutex g_mutex;
std::thread g_fonts;
std::thread g_painting;

void start(std::thread& slot, void (*work)())
{
    const std::lock_guard lock(g_mutex);
    if (slot.joinable())
        return;
    try {
        slot = std::thread(work);
    } catch (const std::system_error&) {
        // No thread to spare: the first frame does this work itself.
    }
}

void readFontConfiguration()
{
    FcInit(); // the configuration is shared: Qt's font database finds it read
}

// Large enough that the painter spreads it over its pool of threads, which it makes on first use.
void fillGradient()
{
    QImage image(512, 512, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 512, 0);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Qt::gray);
    painter.fillRect(image.rect(), gradient);
}

} // namespace

void beginFontWarmUp()
{
    start(g_fonts, readFontConfiguration);
}

void beginPaintWarmUp()
{
    start(g_painting, fillGradient);
}

void finishWarmUp()
{
    const std::lock_guard lock(g_mutex);
    for (std::thread* worker : { &g_fonts, &g_painting })
        if (worker->joinable())
            worker->join();
}

} // namespace kalv
