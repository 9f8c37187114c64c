#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kalv
{

// The bytes of a file the program reads from outside. A path that is not a regular file (a
// directory, a FIFO, a device), that cannot be opened, or whose size exceeds `maxBytes` reads as
// missing (nullopt), so a reader never blocks on it, throws on it or fills memory with it.
std::optional<std::string> readRegularFile(const std::string& path, int64_t maxBytes);

// The cap for the program's own small files (language texts, lists, settings).
inline constexpr int64_t kSmallFileLimit = 16LL * 1024 * 1024;

} // namespace kalv
