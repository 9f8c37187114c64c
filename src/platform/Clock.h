#pragma once

namespace kalv
{

// A moment of local time, as the program reads the clock.
struct LocalDateTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0; // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 0; // 1 Sunday .. 7 Saturday
};

class Clock
{
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() = 0;

    static Clock& current();
    // Installs a replacement (nullptr: the system clock again); returns the one it replaces.
    static Clock* install(Clock* replacement);
};

} // namespace kalv
