#include "FileRead.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalv
{

std::optional<std::string> readRegularFile(const std::string& path, int64_t maxBytes)
{
    // Opened without blocking, so a FIFO put in the file's place cannot hold the program up; the
    // type is judged on the open file itself, so it cannot change between the test and the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        std::string read;
        read.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        bool failed = false;
        // A file that grows while it is read is read only up to its size at opening.
        while (done < read.size()) {
            const ssize_t n = ::read(fd, read.data() + done, read.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0)
                break;
            done += static_cast<size_t>(n);
        }
        if (!failed) {
            read.resize(done);
            bytes = std::move(read);
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace kalv
