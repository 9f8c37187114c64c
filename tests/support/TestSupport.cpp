/*
 * Helpers for tests that need files on disk: whole-file reading and writing, sparse files, seeded
 * random bytes, copying folder trees and listing folders. Three scoped types set up disk
 * conditions and undo them in their destructors. ScratchDir owns a temporary folder.
 * SmallFileSystem mounts a tmpfs over its own ScratchDir and unmounts it again. FileSizeLimit
 * lowers the process's soft file-size limit and ignores SIGXFSZ, then restores both.
 */
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kalv::test {

std::string sourceDir()
{
    return KALV_SOURCE_DIR;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives the same empty string as an empty file.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writeSparseFile(const std::string& path, const std::string& head, long long size)
{
    // truncate extends past the head with a hole of zeros, so head "abc" and size 10 gives 3 bytes
    // and then 7 zeros. A size below the head's length cuts the head instead.
    return writeFile(path, head) && ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

std::string randomBytes(size_t size, unsigned seed)
{
    // The standard fixes mt19937's output sequence, so a seed yields the same bytes everywhere.
    // Each byte is the low 8 bits of one draw.
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (auto& c : bytes)
        c = static_cast<char>(rng());
    return bytes;
}

ScratchDir::ScratchDir() = default;

std::string ScratchDir::path() const
{
    return m_dir.path().toStdString() + "/";
}

bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else {
            // QFile::copy will not overwrite an existing target, so the old file is removed first.
            QFile::remove(target);
            if (!QFile::copy(source, target))
                return false;
        }
    }
    return true;
}

SmallFileSystem::SmallFileSystem(const std::string& options)
{
    // On failure, errno is turned into text for whyNot() and mounted() stays false.
    if (::mount("tmpfs", m_dir.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
        m_mounted = true;
    else
        m_whyNot = std::string("cannot mount a small file system here: ") + std::strerror(errno);
}

SmallFileSystem::~SmallFileSystem()
{
    // A child that still holds a file there must not keep the mount alive under the removed folder.
    if (m_mounted && ::umount(m_dir.path().c_str()) != 0)
        ::umount2(m_dir.path().c_str(), MNT_DETACH);
}

bool SmallFileSystem::fillUp() const
{
    const int fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // If the file cannot even be created because the disk is already full, that still counts as
    // filled.
    if (fd < 0)
        return errno == ENOSPC;
    const std::string block(4096, 'f');
    int error = 0;
    for (;;) {
        // Only a failed write ends the loop, and short writes just continue. The result is true
        // only when that failure is ENOSPC.
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    return error == ENOSPC;
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    // With SIGXFSZ ignored, an over-limit write fails with EFBIG instead of ending the process.
    // The previous handler is kept for the destructor.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    m_oldSoftLimit = limit.rlim_cur;
    // A soft limit may not exceed the hard limit, so the request is clamped to it.
    limit.rlim_cur = std::min<rlim_t>(bytes, limit.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit limit = {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit was changed, so only it is put back.
    limit.rlim_cur = m_oldSoftLimit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir's order is unspecified, and sorting makes lists comparable. A folder that cannot be
    // opened gives an empty list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace kalv::test
