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
        // The user's locale: the system's, unless the program was given another default.
        const QString local = QLocale().toString(date, QLocale::LongFormat);
        if (isWindows1252(local))
            return fromQString(local);
        // Cyrillic, Greek, Japanese or Arabic letters and digits would all become "?": the
        // English long date says the same in letters every text of the program can hold.
        return fromQString(QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QLocale::LongFormat));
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
