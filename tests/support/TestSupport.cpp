#include "TestSupport.h"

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

} // namespace kalv::test
