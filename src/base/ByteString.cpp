/*
 * Gives one-based string helpers that forgive bad bounds: mid, left and right shrink or return
 * empty when the start or count fall outside the text, and inStr returns a one-based position,
 * with 0 meaning not found. Case folding goes byte by byte through upperByte, which upper,
 * equalsNoCase and inStrNoCase all share, so they agree on which bytes count as letters.
 * leadingNumber reads a signed integer prefix and saturates instead of overflowing.
 */
#include "ByteString.h"

#include <algorithm>
#include <limits>

namespace kalv
{

Bytes mid(std::string_view text, int64_t start, int64_t count)
{
    if (count <= 0)
        return {};
    // A start before the first byte uses up part of the count: mid("ABCDE", -1, 4) drops 2 from
    // the count and gives "AB".
    if (start < 1) {
        count -= 1 - start;
        start = 1;
        if (count <= 0)
            return {};
    }
    const auto size = static_cast<int64_t>(text.size());
    if (start > size)
        return {};
    // The count is capped at what is left: mid("ABCDE", 4, 10) gives "DE".
    return Bytes(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(std::min(count, size - start + 1))));
}

Bytes mid(std::string_view text, int64_t start)
{
    // A count no text can reach, so mid takes everything from start to the end.
    return mid(text, start, std::numeric_limits<int64_t>::max() / 2);
}

Bytes left(std::string_view text, int64_t count)
{
    return mid(text, 1, count);
}

Bytes right(std::string_view text, int64_t count)
{
    if (count <= 0)
        return {};
    const auto size = static_cast<int64_t>(text.size());
    if (count >= size)
        return Bytes(text);
    return Bytes(text.substr(static_cast<size_t>(size - count)));
}

int64_t inStr(int64_t start, std::string_view haystack, std::string_view needle)
{
    if (start < 1)
        start = 1;
    // A start one past the end is still searched, where an empty needle is found: inStr(4, "ABC",
    // "") gives 4.
    if (start > static_cast<int64_t>(haystack.size()) + 1)
        return 0;
    const auto at = haystack.find(needle, static_cast<size_t>(start - 1));
    return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

int64_t inStrNoCase(int64_t start, std::string_view haystack, std::string_view needle)
{
    return inStr(start, upper(haystack), upper(needle));
}

Bytes fitLeft(std::string_view text, int64_t width)
{
    if (width <= 0)
        return {};
    Bytes out = left(text, width);
    // Keeps the first width bytes of a long text and blank-fills a short one on the right.
    out.resize(static_cast<size_t>(width), ' ');
    return out;
}

Bytes fitRight(std::string_view text, int64_t width)
{
    if (width <= 0)
        return {};
    const Bytes tail = right(text, width);
    // A long text keeps its last width bytes, and a short one is padded on the left: "ABCDE" at 3
    // gives "CDE", and "AB" at 4 gives "  AB".
    return Bytes(static_cast<size_t>(width) - tail.size(), ' ') + tail;
}

int64_t leadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t tenth = most / 10;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Saturates instead of overflowing; the bounds are constants, so no division per digit.
        value = value > tenth || (value == tenth && digit > most % 10) ? most : value * 10 + digit;
    }
    // A saturated negative reads as -max, which is one above the smallest int64.
    return negative ? -value : value;
}

Bytes str(int64_t value)
{
    return std::to_string(value);
}

unsigned char upperByte(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // Bytes 0xE0 to 0xFE lose 32, as ASCII letters do, except 0xF7, which is left as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A:
        return 0x8A; // š
    case 0x9C:
        return 0x8C; // œ
    case 0x9E:
        return 0x8E; // ž
    case 0xFF:
        return 0x9F; // ÿ
    default:
        return c;
    }
}

Bytes upper(std::string_view text)
{
    Bytes out(text);
    for (auto& c : out)
        c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (upperByte(static_cast<unsigned char>(a[i])) != upperByte(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

Bytes trim(std::string_view text)
{
    // Only blanks are trimmed; tabs stay, although leadingNumber skips them.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return Bytes(text.substr(first, last - first + 1));
}

Bytes repeat(char c, int64_t count)
{
    return count > 0 ? Bytes(static_cast<size_t>(count), c) : Bytes();
}

} // namespace kalv
