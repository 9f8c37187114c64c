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

// A regular file held open, for a reader that judges the file it opened before it reads it: every
// read comes from that very file, whatever its name holds by then. Opened without blocking, so a FIFO
// put in its place cannot hold the program up; the type is judged on the open file itself.
class RegularFile
{
public:
    // Nothing for a path that readRegularFile reads as missing, whatever the size.
    static std::optional<RegularFile> open(const std::string& path, AtLink atLink = AtLink::Follow);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The size the file had when it was opened.
    int64_t size() const { return m_size; }

    // The absolute path the system keeps for the open file, every link on the way resolved: where the file
    // that is read lies, not where a name leads now. Read from /proc/self/fd; nothing when that cannot tell.
    std::optional<std::string> resolvedPath() const;

    // Each read starts at the file's first byte. The whole file: nothing when it is larger than
    // `maxBytes` or on a read error.
    std::optional<std::string> read(int64_t maxBytes) const;
    // At most the first `maxRead` bytes, however long the file is.
    std::optional<std::string> readHead(int64_t maxRead) const;
    // The whole file handed to `part` a block at a time; false when it is larger than `maxBytes`, on a
    // read error, or when `part` refuses a block. A file that changes size while it is read is read
    // only up to its size at opening, or to where it ends.
    bool readInParts(int64_t maxBytes, const std::function<bool(std::span<const uint8_t>)>& part) const;

private:
    RegularFile(int fd, int64_t size);

    int m_fd = -1;
    int64_t m_size = 0;
};

// The cap for the program's own small files (language texts, lists, settings).
inline constexpr int64_t kSmallFileLimit = 16LL * 1024 * 1024;

} // namespace kalv
