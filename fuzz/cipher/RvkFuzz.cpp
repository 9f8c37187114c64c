// Opening and decoding an arbitrary .rvk file: no crash, no hang, and nothing written anywhere but the
// file's own folder (a fresh temporary folder here).
#include "cipher/CipherFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& folder()
{
    // Kept alive until the exit handler has removed the folder.
    static const std::string& path = *new std::string([] {
        std::string t = (std::filesystem::temp_directory_path() / "kalv-rvk-fuzz-XXXXXX").string();
        if (!::mkdtemp(t.data()))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(folder()); });
        return t + "/";
    }());
    return path;
}

void clearFolder()
{
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        std::filesystem::remove_all(entry.path());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kalv::cipher;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // In memory: any content is either refused or decoded to whole chunks.
    const DecodedBytes inMemory = decodeBytes(bytes);
    if (inMemory.ok() && inMemory.decoded.size() + 128 != size)
        std::abort();

    // On disk, under a name that leaves the stored extension to decide the decoded name.
    clearFolder();
    const std::string path = folder() + "in.rvk";
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const OpenedCipherFile opened = openCipherFile(path);
    if (opened.ok()) {
        const std::string& out = opened.outputPath;
        if (out.compare(0, folder().size(), folder()) != 0 || out.find('/', folder().size()) != std::string::npos)
            std::abort();
    }
    const DecodeResult decoded = decodeFile(path, {}, {});
    if (decoded.ok() != inMemory.ok())
        std::abort();
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        ++files;
        const std::string name = entry.path().filename().string();
        if (decoded.ok() ? name != decoded.outputName : name != "in.rvk")
            std::abort();
    }
    if (files != 1)
        std::abort();
    clearFolder();
    return 0;
}
