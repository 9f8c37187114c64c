/*
 * Checks weekdayText, which turns a date text into a bracketed long date or into nothing, given
 * the month table kMonths and a taal value. Most tests hold a test::FixedLongDate for their whole
 * body. With it, later years are expected as "(date y-m-d)", while every year-344 case expects one
 * fixed text, whatever day or month it gives. The last two tests go without it and compare with
 * what QLocale itself yields.
 */
#include "FixedLongDate.h"

#include "members/WeekdayText.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <optional>

namespace kalv
{
namespace
{

// Twelve three-letter codes back to back, 36 characters. The cases find a month by its place here:
// " 5 MAR 1950" expects month 3.
const std::string kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

TEST(WeekdayTextTest, DatesByYearAndValidity)
{
    test::FixedLongDate fixed;
    struct Case {
        const char* text;
        int64_t taal;
        std::optional<std::string> expected;
    };
    // nullopt means no text at all. The day fills two columns. Without its leading blank, "5 MAR
    // 1950" puts "AR " where the month is read. Years before 1601 give nothing, except 344.
    const Case cases[] = {
        { "12 JAN 1900                ", 2, "(date 1900-1-12)" },
        { "01 JAN 1601", 2, "(date 1601-1-1)" },
        { "31 DEC 1600", 2, std::nullopt },
        { "12 JAN 1500", 2, std::nullopt },
        { "06 DEC 344", 2, "(Thursday, 6 December 344)" },
        { "06 DEC 344", 1, "(Donderdag, 6 December 344)" },
        { "01 JAN 344", 2, "(Thursday, 6 December 344)" },
        { "15 XYZ 344", 1, "(Donderdag, 6 December 344)" },
        { " 5 MAR 1950", 2, "(date 1950-3-5)" },
        { "5 MAR 1950", 2, std::nullopt }, // the month shifts and matches none
        { "12 jan 1900", 2, "(date 1900-1-12)" },
        { "00 JAN 1950", 2, std::nullopt },
        { "31 FEB 1950", 2, std::nullopt },
        { "31 APR 1950", 2, std::nullopt },
        { "29 FEB 1900", 2, std::nullopt },
        { "29 FEB 2000", 2, "(date 2000-2-29)" },
        { "12 XYZ 1900", 2, std::nullopt },
        { "12 JAN", 2, std::nullopt },
        { "", 2, std::nullopt },
        { "12 JAN 99999999999999999", 2, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(weekdayText(c.text, kMonths, c.taal), c.expected) << c.text;
}

TEST(WeekdayTextTest, NoMonthTableMatchesNothing)
{
    test::FixedLongDate fixed;
    EXPECT_EQ(weekdayText("12 JAN 1900", "", 2), std::nullopt);
}

// Without FixedLongDate, the expected text is the system locale's own long format. The first
// assert pins the date as a real Friday, so the comparison does not rest on a wrong weekday.
TEST(WeekdayTextTest, LongDateComesFromTheUsersLocale)
{
    const QDate friday(1900, 1, 12);
    ASSERT_EQ(friday.dayOfWeek(), 5);
    const std::string expected = "(" + QLocale::system().toString(friday, QLocale::LongFormat).toStdString() + ")";
    EXPECT_EQ(weekdayText("12 JAN 1900", kMonths, 1), expected);
}

TEST(WeekdayTextTest, ALongDateWithLettersTheFilesCannotHoldIsTheEnglishOne)
{
    // A default-constructed QLocale is the current default. It is kept here and put back at the
    // end, so later tests see the locale they started with.
    const QLocale before;
    struct Case {
        const char* locale;
        std::string expected;
    };
    const Case cases[] = {
        { "ru_RU", "(Friday, January 12, 1900)" },
        { "el_GR", "(Friday, January 12, 1900)" },
        { "ja_JP", "(Friday, January 12, 1900)" },
        { "ar_EG", "(Friday, January 12, 1900)" },
        { "nl_NL", "(vrijdag 12 januari 1900)" },
        { "de_DE", "(Freitag, 12. Januar 1900)" },
        { "fr_FR", "(vendredi 12 janvier 1900)" },
        { "es_ES", "(viernes, 12 de enero de 1900)" },
    };
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(weekdayText("12 JAN 1900", kMonths, 2), c.expected) << c.locale;
    }
    QLocale::setDefault(before);
}

} // namespace
} // namespace kalv
