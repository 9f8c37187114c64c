#pragma once

#include <string>

namespace kalv
{

// The long date text the system gives for the user's locale (weekday, day, month name and
// year in its language and order); the English one where the user's has characters Windows-1252
// has no byte for. Tests install a fixed version.
class LongDate
{
public:
    virtual ~LongDate() = default;
    // Windows-1252 bytes; empty when the date does not exist in the Gregorian calendar.
    virtual std::string text(int year, int month, int day) = 0;

    static LongDate& current();
    // Installs a replacement (nullptr: the system's again); returns the one it replaces.
    static LongDate* install(LongDate* replacement);
};

} // namespace kalv
