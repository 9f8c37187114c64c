#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace kalv::test {

// The repository's root, for fixtures such as demo/.
std::string sourceDir();

// Copies the folder tree `from` into `to`, replacing files that are there already.
bool copyTree(const QString& from, const QString& to);

// Whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
// Writes bytes, creating the file; returns false when it cannot.
bool writeFile(const std::string& path, const std::string& bytes);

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

} // namespace kalv::test
