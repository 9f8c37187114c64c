#include "FileRead.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalv
{
namespace
{

// An open regular file, closed when it goes. Opened without blocking, so a FIFO put in the file's
// place cannot hold the program up; the type is judged on the open file itself, so it cannot change
// between the test and the read.
class RegularFile
{
public:
    explicit RegularFile(const std::string& path, AtLink atLink = AtLink::Follow)
        : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (atLink == AtLink::Refuse ? O_NOFOLLOW : 0)))
    {
        struct stat info {};
        if (m_fd >= 0 && ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode))
            m_size = info.st_size;
    }
    ~RegularFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The size at opening; nothing when the path is no regular file that could be opened.
    std::optional<int64_t> size() const { return m_size; }

    // Up to `count` bytes from the start, a block at a time; false on a read error or when `part`
    // refuses a block. A file that changes size while it is read is read only up to what was asked,
    // or to where it ends.
    bool readInParts(int64_t count, const std::function<bool(std::span<const uint8_t>)>& part) const
    {
        constexpr int64_t kBlock = 1 << 20;
        std::vector<uint8_t> block(static_cast<size_t>(std::clamp<int64_t>(count, 0, kBlock)));
        while (count > 0) {
            const ssize_t n = ::read(m_fd, block.data(), static_cast<size_t>(std::min(count, kBlock)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                break;
            if (!part(std::span<const uint8_t>(block.data(), static_cast<size_t>(n))))
                return false;
            count -= n;
        }
        return true;
    }

    // Up to `count` bytes from the start; nothing on a read error.
    std::optional<std::string> read(int64_t count) const
    {
        std::string bytes;
        bytes.reserve(static_cast<size_t>(count));
        const bool complete = readInParts(count, [&bytes](std::span<const uint8_t> part) {
            bytes.append(reinterpret_cast<const char*>(part.data()), part.size());
            return true;
        });
        if (!complete)
            return std::nullopt;
        return bytes;
    }

private:
    int m_fd = -1;
    std::optional<int64_t> m_size;
};

} // namespace

std::optional<std::string> readRegularFile(const std::string& path, int64_t maxBytes, AtLink atLink)
{
    const RegularFile file(path, atLink);
    if (!file.size() || *file.size() > maxBytes)
        return std::nullopt;
    return file.read(*file.size());
}

std::optional<FileHead> readRegularFileHead(const std::string& path, int64_t maxRead)
{
    const RegularFile file(path);
    if (!file.size())
        return std::nullopt;
    std::optional<std::string> bytes = file.read(std::clamp<int64_t>(maxRead, 0, *file.size()));
    if (!bytes)
        return std::nullopt;
    return FileHead { std::move(*bytes), *file.size() };
}

bool readRegularFileInParts(
    const std::string& path, int64_t maxBytes, const std::function<bool(std::span<const uint8_t>)>& part)
{
    const RegularFile file(path);
    return file.size() && *file.size() <= maxBytes && file.readInParts(*file.size(), part);
}

bool isRegularFile(const std::string& path)
{
    return RegularFile(path).size().has_value();
}

} // namespace kalv
