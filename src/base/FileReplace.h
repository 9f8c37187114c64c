#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalv
{

// The one way the program writes a file that takes the place of another, or appears under a new name:
// the bytes go to a temporary file in the target's folder, every write is checked, the file is flushed to the
// disk and its length checked, and only then does it get the target's name. On any failure the target is left
// exactly as it was and no temporary file stays behind.
//
// A replaced regular file keeps its permission bits and, where the process may give them, its owner and group.
//
// The target is replaced where it stands: a link there is itself replaced by the new file, never followed,
// so nothing outside the folder is ever written through it.
//
// Where the file system has unnamed temporary files, the temporary file has no name until it is complete, so a
// run killed part-way leaves nothing. Elsewhere it is named ".kalv-tmp-" + six letters or digits and held locked
// while the run lives; every safe write first removes the ones in its folder that no live run holds. A name of any
// other shape, however it begins, is never removed.

enum class ExistingFile {
    Replace, // a file (or link) at the target is replaced
    Keep, // a file (or link) at the target makes the write fail with TargetExists, in one step with the naming
};

enum class WhenNoTemporaryFile {
    Fail, // nothing is written
    WriteInPlace, // an existing regular file is overwritten in place (a read-only folder around a writable file)
};

enum class WriteStatus { Written, TargetExists, Failed };

struct WriteOutcome {
    WriteStatus status = WriteStatus::Failed;
    std::string detail; // the system's reason when it failed
    bool ok() const { return status == WriteStatus::Written; }
};

struct WriteOptions {
    ExistingFile existing = ExistingFile::Replace;
    WhenNoTemporaryFile fallback = WhenNoTemporaryFile::Fail;
    // The new file's permission bits; by default those of the regular file it replaces, else 0666 less the umask.
    std::optional<unsigned> permissions;
    // False uses a named temporary file even where an unnamed one could be had, as file systems without them do.
    bool unnamedTemporary = true;
};

using ByteParts = std::vector<std::span<const uint8_t>>;

// Writes the parts, in order, as the file at `path`.
WriteOutcome writeFileSafely(const std::string& path, const ByteParts& parts, const WriteOptions& options = {});

// The same for bytes too many to hold at once (a film copied from a local media folder): the source hands
// them to `write` a part at a time, in order, and returns false when it could not give them all or `write`
// refused one; nothing is written then.
using PartWriter = std::function<bool(std::span<const uint8_t>)>;
using ByteSource = std::function<bool(const PartWriter& write)>;
WriteOutcome writeFileSafely(const std::string& path, const ByteSource& source, const WriteOptions& options = {});

// The same for one byte text, replacing what is there; true when the file now holds `bytes`. In place, a write
// cut short is a failure too.
bool replaceFile(
    const std::string& path, std::string_view bytes, WhenNoTemporaryFile fallback = WhenNoTemporaryFile::Fail);

// The bytes of the file that a safe write at `path` replaces, for a write that keeps some of them. Only a regular
// file at that very name is read, under the regular-file reader's rules and never through a link: a link there, or
// nothing, gives no bytes, as the write replaces the link itself and what it points at is neither read nor changed.
// Anything else that cannot be read so (a folder, a FIFO, a file over `maxBytes` or one that may not be read) is
// nullopt.
std::optional<std::string> readReplacedFile(const std::string& path, int64_t maxBytes);

// Removes from `folder` the temporary files of safe writes that ended without naming them (a killed run, a
// failing disk) and that no live run holds; returns how many went. Every safe write does this for its folder.
int sweepStaleTemporaryFiles(const std::string& folder);

// The name every named temporary file of a safe write begins with.
inline constexpr std::string_view kTemporaryFilePrefix = ".kalv-tmp-";

} // namespace kalv
