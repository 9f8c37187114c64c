/*
 * Pins the behaviour of the one-based byte-string helpers. It covers clamping, padding, number
 * parsing, searching and single-byte case mapping.
 */
#include "base/ByteString.h"

#include <gtest/gtest.h>

using namespace kalv;

TEST(ByteString, MidLeftRightAreOneBasedAndClampToTheText)
{
    struct Case {
        int64_t start, count;
        const char* expected;
    };
    // Start 0 with count 2 yields only "a", because position 0 lies before the text. A start
    // before the text with a reach that ends there yields nothing, as does a zero or negative
    // count.
    const Case cases[] = {{1, 3, "abc"}, {4, 10, "def"}, {7, 1, ""}, {0, 2, "a"}, {-3, 2, ""}, {2, 0, ""}, {3, -1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(mid("abcdef", c.start, c.count), c.expected) << c.start << "," << c.count;
    EXPECT_EQ(mid("abcdef", 5), "ef");
    EXPECT_EQ(left("abc", 5), "abc");
    EXPECT_EQ(right("abcdef", 2), "ef");
    EXPECT_EQ(right("ab", 5), "ab");
    EXPECT_EQ(right("ab", 0), "");
}

TEST(ByteString, FitFillsWithBlanksAndCuts)
{
    EXPECT_EQ(fitLeft("Jan", 6), "Jan   ");
    EXPECT_EQ(fitLeft("Johannes", 4), "Joha");
    EXPECT_EQ(fitRight("42", 5), "   42");
    // Fitting to the right keeps the last five bytes, so "123456" loses its first byte.
    EXPECT_EQ(fitRight("123456", 5), "23456");
    EXPECT_EQ(fitLeft("x", 0), "");
}

TEST(ByteString, LeadingNumberSkipsBlanksTakesSignStopsAtOtherBytes)
{
    struct Case {
        const char* text;
        int64_t expected;
    };
    // Parsing stops at the first non-digit ("12.9" gives 12). A blank after the sign gives 0, and
    // a value too large for int64 clamps to INT64_MAX.
    const Case cases[] = {{"   -4", -4}, {"   12", 12}, {"     ", 0}, {"7 ", 7}, {"+15x", 15}, {"abc", 0}, {"", 0},
                          {"- 3", 0},     {"12.9", 12}, {"00042", 42}, {"99999999999999999999999", INT64_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(str(-11), "-11");
}

TEST(ByteString, InStrAndCaseInsensitiveComparison)
{
    EXPECT_EQ(inStr(1, "abcabc", "bc"), 2);
    EXPECT_EQ(inStr(3, "abcabc", "bc"), 5);
    EXPECT_EQ(inStr(1, "abc", "x"), 0);
    EXPECT_EQ(inStr(9, "abc", "a"), 0);
    EXPECT_EQ(inStrNoCase(1, "de Vries", "VRIES"), 4);
    // Case mapping also changes bytes above 127, as the expected bytes show.
    EXPECT_EQ(upper("\xe9l\xe8ve \xff"), "\xc9L\xc8VE \x9f");
    EXPECT_TRUE(equalsNoCase("Reza", "REZA"));
    EXPECT_FALSE(equalsNoCase("Reza", "REZ"));
    EXPECT_EQ(upper("\xf7"), "\xf7"); // the division sign has no capital
}
