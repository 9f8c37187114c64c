#include "LongDate.h"

#include "base/Encoding.h"

#include <QDate>
#include <QLocale>

namespace kalv
{
namespace
{

class SystemLongDate : public LongDate
{
public:
    std::string text(int year, int month, int day) override
    {
        const QDate date(year, month, day);
        if (!date.isValid())
            return {};
        return fromQString(QLocale::system().toString(date, QLocale::LongFormat));
    }
};

LongDate*& installed()
{
    static LongDate* replacement = nullptr;
    return replacement;
}

} // namespace

LongDate& LongDate::current()
{
    static SystemLongDate system;
    return installed() ? *installed() : system;
}

LongDate* LongDate::install(LongDate* replacement)
{
    LongDate* previous = installed();
    installed() = replacement;
    return previous;
}

} // namespace kalv
