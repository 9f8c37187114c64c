/*
 * Checks the Windows-1252 conversion both ways and the test for whether a text fits that code
 * page.
 */
#include "base/Encoding.h"

#include <gtest/gtest.h>

using namespace kalv;

TEST(Encoding, Windows1252RoundTripsEveryDefinedByte)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(fromQString(toQString(all)), all);
    EXPECT_EQ(toQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(toQString("Ren\xe9"), QStringLiteral("René"));
    // An embedded NUL is kept, so all three bytes arrive.
    EXPECT_EQ(toQString(std::string("a\0b", 3)).size(), 3);
    // A character outside the code page becomes "?".
    EXPECT_EQ(fromQString(QStringLiteral("€ ☃")), "\x80 ?");
    EXPECT_TRUE(isWindows1252(QStringLiteral("vendredi 1 d\u00e9cembre \u20ac ?")));
    EXPECT_FALSE(isWindows1252(QStringLiteral("1 \u0434\u0435\u043a\u0430\u0431\u0440\u044f")));
    EXPECT_FALSE(isWindows1252(QStringLiteral("\u0661\u0662")));
}
