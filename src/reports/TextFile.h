#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalv
{

// The whole file as bytes, with no conversion; none when it cannot be opened or read, is no regular
// file, or is larger than the site's text lists may be.
std::optional<std::string> readWholeFile(const std::string& path);

// The lines of a text, each without its line end (CR LF, LF or a lone CR). A text that ends in a
// line end has no empty line after it; an empty text is one empty line, as a stream reads it.
std::vector<std::string> splitLines(std::string_view text);

} // namespace kalv
