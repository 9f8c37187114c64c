#pragma once

#include "cipher/CipherHeader.h"
#include "cipher/CipherNames.h"
#include "cipher/CipherRun.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Encoding a file into a .rvk file and decoding it again, with safe writing. The file routines return
// their outcome as a value and throw nothing; every routine keeps its state to itself, so a window can
// run one on a worker thread and take the progress calls from there.
namespace kalv::cipher {

enum class CipherError {
    None,
    NotFound,      // the file cannot be opened or read
    TooLarge,      // over the encoder's limit
    BadLevel,      // a level outside 60..99 (asked for, or read from a header)
    BadName,       // the name cannot be split or given back (not .rvk, or would give no usable name)
    TargetExists,  // a file of the new name is already there: it is never replaced
    BadLength,     // not 128 + 64 * k bytes with k >= 3 (or longer than the encoder writes)
    BadKeyIndex,   // key index outside 1..64
    BadExtension,  // stored extension that is not a plain name part
    CheckMismatch, // the check field does not match: a damaged file or a changed header
    OutOfMemory,   // no room for the file's chunks; nothing has changed
    WriteFailed,   // the new file could not be written; nothing has changed
    RemoveFailed,  // the new file is complete but the old one could not be removed
};

struct CipherMoment {
    std::string date; // English long date, e.g. "Saturday, December 12, 2026"
    std::string time; // 24-hour time, "13:48:24"
};
// The fixed forms the key and the header take their date and time from.
CipherMoment momentOf(int year, int month, int day, int hour, int minute, int second);
CipherMoment currentMoment();

struct EncodeOptions {
    std::string recipient = kIdentity; // a name of kNameList
    CipherMoment moment;               // captured when the file was chosen
    std::chrono::milliseconds progressInterval {200};
    RunThreads threads;
};

struct EncodeResult {
    CipherError error = CipherError::None;
    std::string message;    // for the user: the tool's own texts where it has them
    std::string outputPath; // the .rvk file
    std::string outputName;
    int64_t chunks = 0;
    int64_t finalKeyIndex = 0;
    bool ok() const { return error == CipherError::None; }
};

// Encodes the file at `path` at `level` (60..99) into <name less its extension>.rvk beside it, then
// removes the file. The file's name gives the extension kept in the header.
EncodeResult encodeFile(const std::string& path, int level, const EncodeOptions& options, ProgressFn progress);

// How a name is split for encoding: the .rvk file is stem + ".rvk", the header keeps ext (0..4 bytes).
struct NameSplit {
    std::string stem;
    std::string ext;
};
NameSplit splitName(const std::string& name);
// An extension text the decoder will use in a name: no "/", "\\", control byte, or edge blank.
bool isPlainExtension(std::string_view ext);

// The same in memory: the whole .rvk content for a file's bytes, whose name kept the extension `ext`.
std::string encodeBytes(std::string_view plain, int level, const std::string& ext, const EncodeOptions& options);

struct DecodedBytes {
    CipherError error = CipherError::None;
    std::string message;
    std::string warning;
    CipherHeader header;
    std::string decoded; // all chunks, blank fill included
    bool ok() const { return error == CipherError::None; }
};
struct DecodeOptions;
// Checks and decodes a whole .rvk content; `name` only words the messages.
DecodedBytes decodeBytes(std::string_view file, const std::string& name = "The file");
DecodedBytes decodeBytes(std::string_view file, const std::string& name, const DecodeOptions& options);

struct OpenedCipherFile {
    CipherError error = CipherError::None;
    std::string message;
    std::string warning; // the unfamiliar-MARK warning, shown before decoding goes on
    CipherHeader header;
    int64_t chunks = 0;
    std::vector<std::string> preview; // rows of the first ten chunks
    std::string outputName;           // the decoded file's name
    std::string outputPath;
    bool ok() const { return error == CipherError::None; }
};

// Reads and checks the header of a .rvk file; reads nothing else but the first ten chunks.
OpenedCipherFile openCipherFile(const std::string& path);

struct DecodeOptions {
    std::chrono::milliseconds progressInterval {200};
    RunThreads threads;
};

struct DecodeResult {
    CipherError error = CipherError::None;
    std::string message;
    std::string warning;
    std::string outputPath;
    std::string outputName;
    int64_t chunks = 0;
    bool ok() const { return error == CipherError::None; }
};

// Decodes the .rvk file at `path` into <name less ".rvk"> + the stored extension beside it, then removes
// the .rvk file. A refused file is left as it was; so is one whose decoding may be wrong (a MARK 3 check
// field that does not match, or an unfamiliar MARK), and the message says it is kept.
DecodeResult decodeFile(const std::string& path, const DecodeOptions& options, ProgressFn progress);

} // namespace kalv::cipher
