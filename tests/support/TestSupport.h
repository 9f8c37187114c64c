#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace kalv::test {

// The repository's root, for fixtures such as demo/.
std::string sourceDir();

// Copies the folder tree `from` into `to`, replacing files that are there already.
bool copyTree(const QString& from, const QString& to);

// Whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes bytes, creating the file; returns false when it cannot.
bool writeFile(const std::string& path, const std::string& bytes);

// Writes `head` and then leaves a hole up to `size` bytes: a file of any length that takes no room on the disk
// and reads as zeros after its head. False when it cannot.
bool writeSparseFile(const std::string& path, const std::string& head, long long size);

// The same bytes for the same seed, every run.
std::string randomBytes(size_t size, unsigned seed);

// A scratch folder removed with the object; path() ends in "/".
class ScratchDir {
public:
    ScratchDir();
    std::string path() const;
    std::string file(const std::string& name) const { return path() + name; }

private:
    QTemporaryDir m_dir;
};

// A small file system of its own (tmpfs with the given mount options), mounted over a scratch folder for as long
// as the object lives, so a test can fill a disk without touching any other. Mounting needs the right to mount
// (root); without it mounted() is false and whyNot() says why.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& options = "size=64k");
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& whyNot() const { return m_whyNot; }
    std::string path() const { return m_dir.path(); }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    // Writes the file "filler" until no byte more fits; false when the file system never filled.
    bool fillUp() const;

private:
    ScratchDir m_dir;
    bool m_mounted = false;
    std::string m_whyNot;
};

// While the object lives, a write that would make any file of this process longer than `bytes` fails with
// EFBIG, where the system would otherwise end the process: a disk that is full beyond that size, no root needed.
// Child processes forked meanwhile inherit the limit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_oldSoftLimit = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// The names in `folder`, hidden ones included, sorted; "." and ".." left out.
std::vector<std::string> folderEntries(const std::string& folder);

} // namespace kalv::test
