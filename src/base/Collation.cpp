/*
 * Builds, at compile time, a 256-entry table giving the byte each byte sorts as, and compares
 * texts through it. Small ASCII letters map to capitals, the listed accented bytes map to a plain
 * capital, and every other byte maps to itself. collate compares folded bytes, then lengths, then
 * raw bytes. collatesAlike checks only lengths and folded bytes.
 */
#include "Collation.h"

#include <array>

namespace kalv
{
namespace
{

constexpr std::array<unsigned char, 256> makeFold()
{
    // Starts as the identity, so any byte not named below sorts as itself.
    std::array<unsigned char, 256> fold {};
    for (int c = 0; c < 256; ++c)
        fold[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        fold[c] = static_cast<unsigned char>(c - 'a' + 'A');
    struct Range {
        int from, to;
        char letter;
    };
    // The accented letters of Windows-1252, capital and small.
    constexpr Range letters[] = {
        { 0xC0, 0xC6, 'A' }, { 0xE0, 0xE6, 'A' }, { 0xC7, 0xC7, 'C' }, { 0xE7, 0xE7, 'C' },
        { 0xC8, 0xCB, 'E' }, { 0xE8, 0xEB, 'E' }, { 0xCC, 0xCF, 'I' }, { 0xEC, 0xEF, 'I' },
        { 0xD0, 0xD0, 'D' }, { 0xF0, 0xF0, 'D' }, { 0xD1, 0xD1, 'N' }, { 0xF1, 0xF1, 'N' },
        { 0xD2, 0xD6, 'O' }, { 0xF2, 0xF6, 'O' }, { 0xD8, 0xD8, 'O' }, { 0xF8, 0xF8, 'O' },
        { 0xD9, 0xDC, 'U' }, { 0xF9, 0xFC, 'U' }, { 0xDD, 0xDD, 'Y' }, { 0xFD, 0xFD, 'Y' },
        { 0xFF, 0xFF, 'Y' }, { 0x9F, 0x9F, 'Y' }, { 0xDE, 0xDE, 'T' }, { 0xFE, 0xFE, 'T' },
        { 0xDF, 0xDF, 'S' }, { 0x8A, 0x8A, 'S' }, { 0x9A, 0x9A, 'S' }, { 0x8E, 0x8E, 'Z' },
        { 0x9E, 0x9E, 'Z' }, { 0x8C, 0x8C, 'O' }, { 0x9C, 0x9C, 'O' },
    };
    // Runs after the ASCII pass, and both bounds are inclusive.
    for (const Range& range : letters)
        for (int c = range.from; c <= range.to; ++c)
            fold[c] = static_cast<unsigned char>(range.letter);
    return fold;
}

constexpr std::array<unsigned char, 256> Fold = makeFold();

} // namespace

unsigned char collationByte(unsigned char c)
{
    return Fold[c];
}

int collate(std::string_view a, std::string_view b)
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        // Example: "abc" against "ABD" folds to A=A, B=B, then C<D, giving -1.
        const unsigned char fa = Fold[static_cast<unsigned char>(a[i])];
        const unsigned char fb = Fold[static_cast<unsigned char>(b[i])];
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    // A folded prefix sorts first: "Ab" comes before "abc" whatever their raw bytes.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Tie-break for equal folded texts: "AB" before "ab", since 'A' is a smaller byte than 'a'.
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

bool collatesAlike(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Fold[static_cast<unsigned char>(a[i])] != Fold[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

} // namespace kalv
