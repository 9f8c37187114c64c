#pragma once

#include <string_view>

namespace kalv
{

// The order a reader expects of a list of names: letter case and accents do not count ("de Vries"
// files under D, "Zoë" beside "Zoe"), blanks and punctuation come before letters. Texts are
// Windows-1252 bytes.

// The byte a character sorts as: a letter as its plain capital, every other byte as itself.
unsigned char collationByte(unsigned char c);

// Negative, zero or positive as a sorts before, with or after b. Texts equal under the folding
// are ordered by their bytes, so that only identical texts compare equal.
int collate(std::string_view a, std::string_view b);

inline bool collatesBefore(std::string_view a, std::string_view b)
{
    return collate(a, b) < 0;
}

// True when a and b differ in letter case and accents at most: in a list sorted by collate(), the
// texts that begin with such a text stand together.
bool collatesAlike(std::string_view a, std::string_view b);

} // namespace kalv
