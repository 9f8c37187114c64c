/*
 * Opens a path without blocking and checks with fstat on the open descriptor that it is a regular
 * file. The descriptor and the size at opening are then held in a RegularFile. Every read goes
 * through readFromStart, which uses positioned reads from offset 0 in blocks of at most 1 MiB and
 * stops at the size taken at opening. The free functions open a RegularFile, use it once, and let
 * its destructor close the descriptor.
 */
#include "FileRead.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalv
{
namespace
{

// Up to `count` bytes from the file's start, a block at a time; false on a read error or when `part`
// refuses a block. Positioned reads, so a read never depends on one before it.
bool readFromStart(int fd, int64_t count, const std::function<bool(std::span<const uint8_t>)>& part)
{
    constexpr int64_t kBlock = 1 << 20;
    // Sized min(count, 1 MiB) and reused for every block, so a count of zero or less allocates
    // nothing and reads nothing.
    std::vector<uint8_t> block(static_cast<size_t>(std::clamp<int64_t>(count, 0, kBlock)));
    int64_t offset = 0;
    while (offset < count) {
        // For a count of 2.5 MiB, this reads 1 MiB, 1 MiB, then 0.5 MiB, each at its own offset.
        const ssize_t n = ::pread(
            fd, block.data(), static_cast<size_t>(std::min(count - offset, kBlock)), static_cast<off_t>(offset));
        // An interrupted read is retried at the same offset.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // The file ended early (it shrank after opening), which still counts as success, with
        // fewer bytes than requested.
        if (n == 0)
            break;
        if (!part(std::span<const uint8_t>(block.data(), static_cast<size_t>(n))))
            return false;
        offset += n;
    }
    return true;
}

std::optional<std::string> readBytes(int fd, int64_t count)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(count));
    const bool complete = readFromStart(fd, count, [&bytes](std::span<const uint8_t> part) {
        bytes.append(reinterpret_cast<const char*>(part.data()), part.size());
        return true;
    });
    if (!complete)
        return std::nullopt;
    return bytes;
}

} // namespace

RegularFile::RegularFile(int fd, int64_t size)
    : m_fd(fd)
    , m_size(size)
{
}

// The source is left holding -1, so its destructor closes nothing.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_size(other.m_size)
{
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
    }
    return *this;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<RegularFile> RegularFile::open(const std::string& path, AtLink atLink)
{
    // Not waiting on a FIFO, and never taking a terminal for the program's own.
    const int fd = ::open(
        path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (atLink == AtLink::Refuse ? O_NOFOLLOW : 0));
    if (fd < 0)
        return std::nullopt;
    struct stat info = {};
    // The type is judged on the descriptor just opened, not on the name, which may since lead
    // elsewhere.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    return RegularFile(fd, info.st_size);
}

std::optional<std::string> RegularFile::resolvedPath() const
{
    const std::string link = "/proc/self/fd/" + std::to_string(m_fd);
    // The kernel's own path of the open file; a buffer that fills up may have cut it, so it grows.
    for (size_t capacity = 4096; capacity <= (1u << 20); capacity *= 4) {
        std::string path(capacity, '\0');
        const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
        if (length <= 0)
            return std::nullopt;
        if (static_cast<size_t>(length) < capacity) {
            path.resize(static_cast<size_t>(length));
            // Only an absolute path is returned.
            if (path.front() != '/')
                return std::nullopt;
            return path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> RegularFile::read(int64_t maxBytes) const
{
    // A file over the limit is refused before any byte is read.
    if (m_size > maxBytes)
        return std::nullopt;
    return readBytes(m_fd, m_size);
}

std::optional<std::string> RegularFile::readHead(int64_t maxRead) const
{
    // A negative maxRead gives an empty string. A larger one is cut to the size at opening.
    return readBytes(m_fd, std::clamp<int64_t>(maxRead, 0, m_size));
}

bool RegularFile::readInParts(int64_t maxBytes, const std::function<bool(std::span<const uint8_t>)>& part) const
{
    // The size check comes first, so an oversized file hands nothing to `part`.
    return m_size <= maxBytes && readFromStart(m_fd, m_size, part);
}

std::optional<std::string> readRegularFile(const std::string& path, int64_t maxBytes, AtLink atLink)
{
    const std::optional<RegularFile> file = RegularFile::open(path, atLink);
    if (!file)
        return std::nullopt;
    return file->read(maxBytes);
}

std::optional<FileHead> readRegularFileHead(const std::string& path, int64_t maxRead)
{
    const std::optional<RegularFile> file = RegularFile::open(path);
    if (!file)
        return std::nullopt;
    std::optional<std::string> bytes = file->readHead(maxRead);
    if (!bytes)
        return std::nullopt;
    // Holds the size at opening, even when fewer bytes were read.
    return FileHead { std::move(*bytes), file->size() };
}

bool readRegularFileInParts(
    const std::string& path, int64_t maxBytes, const std::function<bool(std::span<const uint8_t>)>& part)
{
    const std::optional<RegularFile> file = RegularFile::open(path);
    return file && file->readInParts(maxBytes, part);
}

bool isRegularFile(const std::string& path)
{
    // The file is closed again at once, as the temporary optional is destroyed.
    return RegularFile::open(path).has_value();
}

} // namespace kalv
