#include "FileReplace.h"

#include "FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalv
{

namespace
{

// Earlier versions named the cipher tool's temporary files so (made by mkstemp) and held no lock on them: one
// untouched for this long belongs to no live run.
constexpr std::string_view kOlderCipherPrefix = ".kalv-cipher-";
constexpr time_t kOlderTemporaryAge = 10 * 60;

// The characters that follow the prefix of a temporary name, ours and mkstemp's alike.
constexpr std::string_view kTemporaryLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTemporaryLetterCount = 6;

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// True only for a name a safe write could have made: the prefix and exactly its generated letters. The sweep
// runs in the user's own folders, where a name that merely begins alike is the user's file.
bool isTemporaryName(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + kTemporaryLetterCount || name.substr(0, prefix.size()) != prefix)
        return false;
    return name.find_first_not_of(kTemporaryLetters, prefix.size()) == std::string_view::npos;
}

WriteOutcome failure(const std::string& what, int error)
{
    return { WriteStatus::Failed, what + ": " + std::strerror(error) };
}

class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Closes now and says whether the system accepted it.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (done == 0) {
            errno = EIO;
            return false;
        }
        data += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

// Every part the source gives written from the file's current position; false with errno. A source that
// cannot give all of its bytes fails with EIO where no write failed.
bool writeParts(int fd, const ByteSource& source, int64_t& total)
{
    total = 0;
    bool written = true;
    const bool complete = source([&](std::span<const uint8_t> part) {
        written = writeAll(fd, part.data(), part.size());
        if (written)
            total += static_cast<int64_t>(part.size());
        return written;
    });
    if (written && !complete)
        errno = EIO;
    return written && complete;
}

// Every part written and all of it on the disk; false with errno.
bool writeAndSync(int fd, const ByteSource& source, int64_t& total)
{
    if (!writeParts(fd, source, total))
        return false;
    if (::fsync(fd) != 0)
        return false;
    struct stat written = {};
    if (::fstat(fd, &written) != 0)
        return false;
    if (written.st_size != total) {
        errno = EIO;
        return false;
    }
    return true;
}

std::string temporaryName(const std::string& folder)
{
    thread_local std::mt19937_64 random(
        std::random_device {}() ^ static_cast<uint64_t>(::getpid()) ^ static_cast<uint64_t>(std::time(nullptr)));
    std::string name = folder + "/" + std::string(kTemporaryFilePrefix);
    for (size_t i = 0; i < kTemporaryLetterCount; ++i)
        name += kTemporaryLetters[random() % kTemporaryLetters.size()];
    return name;
}

// The new file gets the owner and group of the file it replaces, so a save run once by another user (root) does not
// take the file from its owner. Only root may give a file away; others may still give it a group they are in. What
// the system refuses leaves the file as a new one would be: the write goes on, as it did before the file had an owner
// to keep.
void keepOwner(int fd, const struct stat& replaced)
{
    struct stat now = {};
    if (::fstat(fd, &now) != 0 || (now.st_uid == replaced.st_uid && now.st_gid == replaced.st_gid))
        return;
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) == 0 || now.st_gid == replaced.st_gid)
        return;
    ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
}

// A temporary file with no name, in `folder`, locked like a named one so that it stays ours once it is linked
// in under a temporary name.
int openUnnamed(const std::string& folder, mode_t mode)
{
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    return fd;
#else
    (void)folder;
    (void)mode;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// A new temporary file under a name of its own, locked so that no sweep takes it while we live.
int openNamed(const std::string& folder, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(folder);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // A sweep may have taken the file between its making and the lock: then it has no name any more.
        ::flock(fd, LOCK_EX);
        struct stat st = {};
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Gives the unnamed file `fd` the name `name`; 0 or the error. EEXIST when the name is taken.
int linkUnnamed(int fd, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int error = errno;
    if (error == EEXIST)
        return error;
#ifdef AT_EMPTY_PATH
    // Without /proc; the system allows this to privileged processes only.
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
#endif
    return error;
}

// Gives `from` the name `to` only when `to` does not exist, in one step the file system guarantees.
int moveWithoutReplacing(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
#endif
    // A second name for the file fails when the target exists; then the temporary name goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

void syncFolder(const std::string& folder)
{
    // The new name itself made durable; the data already is, so a failure here changes nothing for the caller.
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir)
        ::fsync(dir.get());
}

// The existing regular file overwritten from its first byte and cut to the new length. The file is opened
// where it stands, never through a link.
WriteOutcome writeInPlace(const std::string& path, const ByteSource& source)
{
    Descriptor file(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file)
        return failure("cannot open the file to write it in place", errno);
    struct stat st = {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return failure("not a regular file", EINVAL);
    int64_t total = 0;
    if (!writeParts(file.get(), source, total))
        return failure("cannot write the file in place", errno);
    if (::ftruncate(file.get(), total) != 0 || ::fsync(file.get()) != 0)
        return failure("cannot write the file in place", errno);
    if (!file.close())
        return failure("cannot write the file in place", errno);
    return { WriteStatus::Written, {} };
}

struct Temporary {
    Descriptor fd;
    std::string name; // empty while the file has none
    ~Temporary()
    {
        if (!name.empty())
            ::unlink(name.c_str());
    }
};

} // namespace

WriteOutcome writeFileSafely(const std::string& path, const ByteParts& parts, const WriteOptions& options)
{
    return writeFileSafely(
        path, [&parts](const PartWriter& write) { return std::all_of(parts.begin(), parts.end(), write); }, options);
}

WriteOutcome writeFileSafely(const std::string& path, const ByteSource& source, const WriteOptions& options)
{
    const std::string folder = folderOf(path);
    struct stat existing = {};
    const bool exists = ::lstat(path.c_str(), &existing) == 0;
    const bool existingRegular = exists && S_ISREG(existing.st_mode);
    if (exists && options.existing == ExistingFile::Keep)
        return { WriteStatus::TargetExists, {} };
    if (exists && S_ISDIR(existing.st_mode))
        return failure("cannot replace a folder", EISDIR);
    // A file marked read-only for us is left alone, as a save over it would be refused.
    if (existingRegular && ::access(path.c_str(), W_OK) != 0)
        return failure("the file may not be written", errno);

    sweepStaleTemporaryFiles(folder);

    // The bits are set when the file is complete; until then a temporary one is ours alone where they are given.
    std::optional<mode_t> finalMode;
    if (options.permissions)
        finalMode = static_cast<mode_t>(*options.permissions & 0777);
    else if (existingRegular)
        finalMode = existing.st_mode & 0777;
    const mode_t createMode = finalMode ? 0600 : 0666;

    for (bool unnamed : { options.unnamedTemporary, false }) {
        Temporary temp;
        temp.fd = Descriptor(unnamed ? openUnnamed(folder, createMode) : -1);
        if (!temp.fd) {
            std::string name;
            temp.fd = Descriptor(openNamed(folder, createMode, name));
            temp.name = name;
            unnamed = false;
        }
        if (!temp.fd) {
            const int error = errno;
            if (options.fallback == WhenNoTemporaryFile::WriteInPlace && existingRegular)
                return writeInPlace(path, source);
            return failure("cannot create a temporary file", error);
        }

        int64_t total = 0;
        if (!writeAndSync(temp.fd.get(), source, total))
            return failure("cannot write the new file", errno);
        // Before the bits: a change of owner may clear some of them.
        if (existingRegular)
            keepOwner(temp.fd.get(), existing);
        if (finalMode)
            ::fchmod(temp.fd.get(), *finalMode);

        if (unnamed && options.existing == ExistingFile::Keep) {
            if (const int error = linkUnnamed(temp.fd.get(), path); error != 0) {
                if (error == EEXIST)
                    return { WriteStatus::TargetExists, {} };
                continue; // no way to name an unnamed file here: once more with a named one
            }
        } else {
            if (unnamed) {
                int error = EEXIST;
                for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
                    const std::string name = temporaryName(folder);
                    error = linkUnnamed(temp.fd.get(), name);
                    if (error == 0)
                        temp.name = name;
                }
                if (error != 0)
                    continue;
            }
            if (options.existing == ExistingFile::Keep) {
                if (const int error = moveWithoutReplacing(temp.name, path); error != 0) {
                    if (error == EEXIST)
                        return { WriteStatus::TargetExists, {} };
                    return failure("cannot give the new file its name", error);
                }
            } else if (::rename(temp.name.c_str(), path.c_str()) != 0) {
                return failure("cannot give the new file its name", errno);
            }
            temp.name.clear();
        }
        temp.fd.close();
        syncFolder(folder);
        return { WriteStatus::Written, {} };
    }
    return failure("cannot give the new file its name", EPERM);
}

bool replaceFile(const std::string& path, std::string_view bytes, WhenNoTemporaryFile fallback)
{
    WriteOptions options;
    options.fallback = fallback;
    const ByteParts parts { std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) };
    return writeFileSafely(path, parts, options).ok();
}

std::optional<std::string> readReplacedFile(const std::string& path, int64_t maxBytes)
{
    if (std::optional<std::string> bytes = readRegularFile(path, maxBytes, AtLink::Refuse))
        return bytes;
    // Only says why nothing was read; no byte is taken from what the name holds now.
    struct stat st = {};
    if (::lstat(path.c_str(), &st) != 0 ? errno == ENOENT : S_ISLNK(st.st_mode))
        return std::string();
    return std::nullopt;
}

int sweepStaleTemporaryFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const int dirFd = ::dirfd(dir);
    const time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        const bool ours = isTemporaryName(name, kTemporaryFilePrefix);
        if (!ours && !isTemporaryName(name, kOlderCipherPrefix))
            continue;
        const Descriptor file(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st = {};
        if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // A live run holds its temporary file locked; the lock goes with the run.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (!ours && now - st.st_mtime < kOlderTemporaryAge)
            continue;
        // Only the very file that was judged, should the name have changed hands meanwhile.
        struct stat named = {};
        if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != st.st_dev
            || named.st_ino != st.st_ino)
            continue;
        if (::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace kalv
