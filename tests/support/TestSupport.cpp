#include "TestSupport.h"

#include <fstream>
#include <iterator>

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

ScratchDir::ScratchDir() = default;

std::string ScratchDir::path() const
{
    return m_dir.path().toStdString() + "/";
}

} // namespace kalv::test
