#pragma once

#include <string>
#include <string_view>

namespace kalv {

enum class WhenNoTemporaryFile {
    Fail,         // nothing is written
    WriteInPlace, // the file itself is overwritten (a read-only folder around a writable file)
};

// Writes `bytes` to a temporary file beside `path` and renames it over `path`, so a reader
// never sees half a file and the old copy survives a failed write. False when nothing changed,
// or, writing in place, when the write failed.
bool replaceFile(const std::string& path, std::string_view bytes,
    WhenNoTemporaryFile fallback = WhenNoTemporaryFile::Fail);

} // namespace kalv
