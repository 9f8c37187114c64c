/*
 * Writes the given parts to a new file only when its target name is free. The data goes first into
 * a temporary file in the target's folder, which is synced, size-checked, given its permissions
 * and closed, and only then takes the target name in a step that refuses to replace anything. The
 * folder is synced last so the name lasts too.
 */
#include "cipher/SafeWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalv::cipher {

namespace {

// "/a/b" gives "/a", "/x" gives "/" (a slash at 0 keeps one byte), and a bare "name" gives ".".
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop advances by what it did; EINTR
        // retries, and other errors leave errno for the caller.
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Gives `from` the name `to` only when `to` does not exist, in one step the file system guarantees.
int moveWithoutReplacing(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These three errors mean the call is unsupported here, so the link fallback runs; any other
    // error is final.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
#endif
    // A second name for the file fails when the target exists; then the temporary name goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

WriteOutcome failed(const std::string& what, int error)
{
    return {WriteStatus::Failed, what + ": " + std::strerror(error)};
}

} // namespace

WriteOutcome writeNewFile(const std::string& target, const std::vector<std::span<const uint8_t>>& parts,
                          unsigned permissions)
{
    struct stat existing {};
    // lstat counts a dangling symbolic link as taken. The later move refuses an existing name
    // again, closing the gap after this check.
    if (::lstat(target.c_str(), &existing) == 0)
        return {WriteStatus::TargetExists, {}};

    std::string temp = folderOf(target) + "/.kalv-cipher-XXXXXX";
    // The temporary file sits in the target's folder so link and rename stay on one file system.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return failed("cannot create a temporary file", errno);

    int64_t expected = 0;
    bool ok = true;
    int error = 0;
    for (const auto& part : parts) {
        if (!writeAll(fd, part.data(), part.size())) {
            ok = false;
            error = errno;
            break;
        }
        expected += static_cast<int64_t>(part.size());
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    struct stat written {};
    if (ok && (::fstat(fd, &written) != 0 || written.st_size != expected)) {
        ok = false;
        // A successful fstat with a short size may leave errno at 0, so EIO stands in.
        error = errno != 0 ? errno : EIO;
    }
    if (ok)
        ::fchmod(fd, permissions & 07777);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return failed("cannot write the new file", error);
    }
    if (const int moved = moveWithoutReplacing(temp, target); moved != 0) {
        ::unlink(temp.c_str());
        // EEXIST here means the name appeared after the first check.
        if (moved == EEXIST)
            return {WriteStatus::TargetExists, {}};
        return failed("cannot give the new file its name", moved);
    }
    // Make the new name itself durable before the caller removes the old file.
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {WriteStatus::Written, {}};
}

} // namespace kalv::cipher
