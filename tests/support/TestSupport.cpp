#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <fstream>
#include <iterator>
#include <random>

namespace kalv::test {

std::string sourceDir()
{
    return KALV_SOURCE_DIR;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string randomBytes(size_t size, unsigned seed)
{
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
            QFile::remove(target);
            if (!QFile::copy(source, target))
                return false;
        }
    }
    return true;
}

} // namespace kalv::test
