/*
 * Supplies the program's local time: a Qt system clock by default, or a replacement installed
 * through one shared pointer, which current() checks on every call.
 */
#include "Clock.h"

#include <QDateTime>

namespace kalv
{
namespace
{

class SystemClock : public Clock
{
public:
    LocalDateTime now() override
    {
        const QDateTime moment = QDateTime::currentDateTime();
        const QDate date = moment.date();
        const QTime time = moment.time();
        // Qt counts Monday as 1; the program counts Sunday as 1.
        return { date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
            date.dayOfWeek() % 7 + 1 };
    }
};

Clock*& installed()
{
    static Clock* clock = nullptr;
    return clock;
}

} // namespace

Clock& Clock::current()
{
    static SystemClock systemClock;
    return installed() ? *installed() : systemClock;
}

Clock* Clock::install(Clock* replacement)
{
    Clock* previous = installed();
    // Only the pointer is kept, so the caller keeps the replacement alive while it is installed.
    installed() = replacement;
    return previous;
}

} // namespace kalv
