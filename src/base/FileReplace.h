#pragma once

#include <string>
#include <string_view>

namespace kalv {

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a reader
// never sees half a file and the old copy survives a failed write. False when nothing changed.
bool replaceFile(const std::string& path, std::string_view bytes);

} // namespace kalv
