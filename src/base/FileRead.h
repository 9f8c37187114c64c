#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace kalv
{

// How a reader takes a symbolic link that is the path's last part; links among the folders above it are
// always followed.
enum class AtLink {
    Follow,
    Refuse, // the link reads as missing: nothing is read through it
};

// The bytes of a file the program reads from outside. A path that is not a regular file (a
// directory, a FIFO, a device), that cannot be opened, or whose size exceeds `maxBytes` reads as
// missing (nullopt), so a reader never blocks on it, throws on it or fills memory with it.
std::optional<std::string> readRegularFile(const std::string& path, int64_t maxBytes, AtLink atLink = AtLink::Follow);

// The first bytes of a regular file, for a reader that uses only a file's head however long the
// file is: at most `maxRead` bytes, and the size the file had when it was opened.
struct FileHead {
    std::string bytes;
    int64_t size = 0;
};

// The head of the file at `path` under the rules of readRegularFile, with no limit on the size of
// the whole file; nothing for what readRegularFile reads as missing.
std::optional<FileHead> readRegularFileHead(const std::string& path, int64_t maxRead);

// The bytes of a file under the rules of readRegularFile, handed to `part` a block at a time, for a file
// too large to hold whole (a film copied from a local media folder). False when the path reads as
// missing, on a read error, or when `part` refuses a block.
bool readRegularFileInParts(
    const std::string& path, int64_t maxBytes, const std::function<bool(std::span<const uint8_t>)>& part);

// Whether readRegularFile would take the path for a file: for a name handed on to a part that opens
// it by name itself (a media player), which must never be handed a FIFO or a device to wait on.
bool isRegularFile(const std::string& path);

// The cap for the program's own small files (language texts, lists, settings).
inline constexpr int64_t kSmallFileLimit = 16LL * 1024 * 1024;

} // namespace kalv
