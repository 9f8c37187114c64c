#pragma once

#include "base/ByteString.h"
#include "platform/LongDate.h"

namespace kalv::test
{

// A long date that shows exactly which date was asked for: "date 1900-1-12".
class FixedLongDate : public LongDate
{
public:
    FixedLongDate() { m_previous = LongDate::install(this); }
    ~FixedLongDate() override { LongDate::install(m_previous); }
    std::string text(int year, int month, int day) override
    {
        return "date " + str(year) + "-" + str(month) + "-" + str(day);
    }

private:
    LongDate* m_previous = nullptr;
};

} // namespace kalv::test
