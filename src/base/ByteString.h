#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Texts are byte strings, one byte a character, as the family files store them.
// Every position taken or returned by these helpers is 1-based, the way the
// program's texts count their columns; 0 means "not found".
namespace kalv {

using Bytes = std::string;

// Bytes start..start+count-1; the part that lies outside the text is left out.
Bytes mid(std::string_view text, int64_t start, int64_t count);
// Bytes from start to the end.
Bytes mid(std::string_view text, int64_t start);
Bytes left(std::string_view text, int64_t count);
Bytes right(std::string_view text, int64_t count);

// Position of the first `needle` at or after `start`; 0 when absent. An empty needle is found at `start`.
int64_t inStr(int64_t start, std::string_view haystack, std::string_view needle);
int64_t inStrNoCase(int64_t start, std::string_view haystack, std::string_view needle);

// Fixed-width fields: the text's left part followed by blanks, or blanks followed by the text's right part.
Bytes fitLeft(std::string_view text, int64_t width);
Bytes fitRight(std::string_view text, int64_t width);

// Leading-number parse: blanks skipped, an optional sign, then digits up to the first other byte;
// 0 when there is no number. A fraction is cut off.
int64_t leadingNumber(std::string_view text);
// A whole number as plain decimals, "-" for negatives.
Bytes str(int64_t value);

// Windows-1252 letters in capitals (ASCII and the accented letters).
Bytes upper(std::string_view text);
unsigned char upperByte(unsigned char c);
bool equalsNoCase(std::string_view a, std::string_view b);

Bytes trim(std::string_view text);
Bytes repeat(char c, int64_t count);

} // namespace kalv
