// Opening and decoding an arbitrary .rvk file: no crash, no hang, nothing written anywhere but the
// file's own folder (a fresh temporary folder here), and on disk the same outcome as in memory.
#include "cipher/CipherFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    // The check field: a MARK 4 file whose field does not match is refused; a MARK 3 file is decoded
    // all the same, with a warning. Other marks decode as the older generation, which has no check; an
    // unfamiliar one of them was warned about, and its decoding is as unsure as an unmatched MARK 3's.
    const bool unmatched = inMemory.ok() && inMemory.header.mark == 3 && !inMemory.warning.empty();
    const bool unfamiliar = inMemory.ok() && isUnfamiliarMark(inMemory.header.mark);
    const bool unsure = unmatched || unfamiliar;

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
    // A stored extension that gives the .rvk file's own name is refused: a file is never replaced.
    const bool ownName = opened.ok() && opened.outputName == "in.rvk";
    if (decoded.ok() != (inMemory.ok() && !ownName))
        std::abort();
    if (ownName && decoded.error != CipherError::TargetExists)
        std::abort();
    // The unsure decoding is told, and its .rvk file is kept beside the decoded copy; a sure one
    // removes the .rvk file; a refused one leaves it alone.
    if (decoded.ok() && unmatched != (decoded.warning.find("does not match") != std::string::npos))
        std::abort();
    if (decoded.ok() && unsure != decoded.message.ends_with(" is kept."))
        std::abort();
    std::set<std::string> expected;
    if (decoded.ok())
        expected.insert(decoded.outputName);
    if (!decoded.ok() || unsure)
        expected.insert("in.rvk");
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        found.insert(entry.path().filename().string());
    if (found != expected)
        std::abort();
    // The decoded copy on disk is the in-memory decoding, and a kept .rvk file is unchanged.
    if (decoded.ok() && readAll(decoded.outputPath) != inMemory.decoded)
        std::abort();
    if (found.count("in.rvk") && readAll(path) != bytes)
        std::abort();
    clearFolder();
    return 0;
}
