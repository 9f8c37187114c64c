/*
 * Turns a file into an encoded .rvk file and back: a text header followed by the body in 64-byte
 * chunks, padded with blanks. Encoding checks the level and the names, then reads the file into a
 * chunk buffer with a worker pool. It sets up the key and header fields in a Module11, encodes the
 * chunks, and writes header and chunks to a new file beside the original; only then does it remove
 * the original. Decoding runs openCipherFile's checks of name, header and length, reads the body
 * the same way, decodes it and writes the plain file. It removes the encoded file only when
 * nothing casts doubt on the result. encodeBytes and decodeBytes do the same in memory, and every
 * failure comes back as an error code with a message.
 */
#include "cipher/CipherFile.h"

#include "base/ByteString.h"
#include "base/FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace kalv::cipher {

namespace {

struct PathParts {
    std::string folder; // ends in "/" unless empty
    std::string name;
};

PathParts splitPath(const std::string& path)
{
    // Splits at the last '/': "/data/a.txt" gives "/data/" and "a.txt". A path without '/' has an
    // empty folder, and a path ending in '/' has an empty name, which both callers refuse.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Groups of three digits with "," between them, as the pattern "##,###,###,###" shows a length.
std::string grouped(int64_t value)
{
    const std::string digits = str(value);
    std::string out;
    // A comma goes before each digit that has a multiple of three digits after it: 1234567 gives
    // "1,234,567".
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    // Uses lstat, so a symbolic link at the path counts as present even when it leads nowhere.
    return ::lstat(path.c_str(), &st) == 0;
}

// Reads `length` bytes from `offset` into `into`; false when fewer are there.
bool readInto(const std::string& path, int64_t offset, int64_t length, uint8_t* into)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // Offset 0 needs no seek. Reading proceeds in steps of at most 16 MiB (1 << 24 bytes), and a
    // read that returns 0 bytes, at end of file or on error, ends with false.
    bool ok = offset == 0 || ::fseeko(file, offset, SEEK_SET) == 0;
    int64_t done = 0;
    while (ok && done < length) {
        const size_t got = std::fread(into + done, 1, static_cast<size_t>(std::min<int64_t>(length - done, 1 << 24)), file);
        if (got == 0)
            ok = false;
        done += static_cast<int64_t>(got);
    }
    std::fclose(file);
    return ok && done == length;
}

// Makes `buffer` `size` bytes long: the `length` bytes of the file from `offset`, then blanks. Every
// thread of the pool reads its own slice; false when the file gave fewer bytes.
bool readChunks(const std::string& path, int64_t offset, int64_t length, size_t size, ChunkBuffer& buffer,
                WorkerPool& pool)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto bytes = static_cast<size_t>(length);
    const bool ok = fillInParallel(buffer, size, pool, [&](uint8_t* data, size_t from, size_t to) {
        // Each slice [from, to) reads only its part that lies inside the file's `length` bytes and
        // fills the rest with blanks. Example: length 100, size 128 and slice 64 to 128 read 36
        // bytes and blank 28.
        const size_t end = std::clamp(bytes, from, to);
        for (size_t at = from; at < end;) {
            // pread takes the position itself, so all slices share one descriptor without a shared
            // file position. An interrupted read is retried, and 0 bytes means the file is shorter
            // than `length`.
            const ssize_t got = ::pread(fd, data + at, end - at, offset + static_cast<off_t>(at));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            at += static_cast<size_t>(got);
        }
        std::memset(data + end, ' ', to - end);
        return true;
    });
    ::close(fd);
    return ok;
}

unsigned permissionsOf(const struct stat& st)
{
    // Keeps only the nine read, write and execute bits; setuid, setgid and sticky are dropped.
    return static_cast<unsigned>(st.st_mode) & 0777;
}

// The tool's files appear beside the file they come from and never take the place of another.
WriteOptions newFileLike(const struct stat& st)
{
    WriteOptions options;
    // With Keep, an existing file at the target is not replaced and the write reports TargetExists
    // instead. The new file takes the source file's permission bits.
    options.existing = ExistingFile::Keep;
    options.permissions = permissionsOf(st);
    return options;
}

const char* const kSavedAs = "File is saved as: ";
const char* const kOverwritten = "And has overwritten file: ";

// Level, key and seconds for an encoding run. The key and the seconds come from the header fields exactly
// as a reader takes them back (trimmed date and time, the recipient as its 28-byte field, the sender
// trimmed, every key value a byte), so that every file this encoder writes decodes.
HeaderFields setUpEncoder(Module11& m, int level, const EncodeOptions& options)
{
    // The level's two digits are split: level 73 gives Aextra 3 and Amaal 2. Levels 60 to 99 give
    // Amaal 1 to 4.
    m.Aextra = level % 10;
    m.Amaal = level / 10 - 5;
    HeaderFields fields;
    fields.recipient = options.recipient;
    // Ambr from 1 to 12 picks a sender from kNameList, and any other value uses kIdentity.
    fields.sender = m.Ambr >= 1 && m.Ambr <= 12 ? kNameList[static_cast<size_t>(m.Ambr - 1)] : kIdentity;
    fields.date = options.moment.date;
    fields.time = options.moment.time;
    fields.level = level;
    fields.ext = m.Aext;
    const CipherHeader stored = parseHeader(composeHeader(fields));
    m.ASelectName = stored.recipient;
    m.ASender = stored.sender;
    m.ADatum = stored.date;
    m.ATijd = stored.time;
    m.Asec = stored.Asec;
    m.ACodeGetal = buildKey(stored);
    // fields goes back without a final key index and check. The caller adds them after encoding
    // and composes the header again.
    return fields;
}

// The refusals a header and a length meet before any file is touched; None when the file may be decoded.
CipherError checkEncoded(int64_t length, const CipherHeader& h, const std::string& name, std::string& message)
{
    const int64_t body = length - kHeaderSize;
    // The body after the header must be at least three chunks, whole chunks only, and no more than
    // kMaxFileSize. A body of 200 bytes leaves 8 over and is refused; a body of 192 passes this
    // check.
    if (body < 3 * 64 || body % 64 != 0 || body > kMaxFileSize) {
        message = name + " is not a complete encoded file (its length is " + grouped(length) + " bytes).";
        return CipherError::BadLength;
    }
    // The checks run in this order, and only the first failure is reported.
    if (h.level < 60 || h.level > 99) {
        message = name + " has no security level from 60 to 99.";
        return CipherError::BadLevel;
    }
    if (h.keyIndex < 1 || h.keyIndex > 64) {
        message = name + " has a damaged header (key index).";
        return CipherError::BadKeyIndex;
    }
    if (!isPlainExtension(h.ext)) {
        message = name + " has a damaged header (extension).";
        return CipherError::BadExtension;
    }
    return CipherError::None;
}

void setUpDecoder(Module11& m, const CipherHeader& h)
{
    // Every header field the decoder needs goes into the Module11. The key is built from the
    // header as read, just as setUpEncoder built it from the parsed header.
    m.Aext = h.ext;
    m.ADatum = h.date;
    m.ATijd = h.time;
    m.Asec = h.Asec;
    m.ASelectName = h.recipient;
    m.ASender = h.sender;
    m.Acodetel = h.keyIndex;
    m.AMark = h.mark;
    m.Aextra = h.Aextra;
    m.Amaal = h.Amaal;
    m.check = h.check;
    m.ACodeGetal = buildKey(h);
}

std::string mismatchMessage(const std::string& name)
{
    return name + " does not decode: its header or its contents have been changed. Nothing was written.";
}

std::string keptMessage(const std::string& name, const std::string& why)
{
    // "\r" separates the lines of every message in this file.
    return "WARNING:\r" + why + ": the file may not have been decoded right. " + name + " is kept.";
}

std::string unsureMessage(const std::string& name)
{
    return keptMessage(name, "The check field of " + name + " does not match");
}

std::string unfamiliarMessage(const std::string& name, int64_t mark)
{
    return keptMessage(name, name + " has the unfamiliar MARK" + str(mark) + " code");
}

} // namespace

CipherMoment momentOf(int year, int month, int day, int hour, int minute, int second)
{
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    // Day of the week by Zeller's rule (Gregorian calendar), 0 = Sunday.
    const int m = month < 3 ? month + 12 : month;
    const int y = month < 3 ? year - 1 : year;
    // Example: for 1 January 2000, month 1 counts as month 13 of 1999, so h = (1 + 36 + 99 + 24 +
    // 4 + 95) % 7 = 0. The next line turns that into weekday 6, which picks "Saturday".
    const int h = (day + 13 * (m + 1) / 5 + y % 100 + y % 100 / 4 + y / 100 / 4 + 5 * (y / 100)) % 7; // 0 = Saturday
    const int weekday = (h + 6) % 7;
    char time[16];
    // % 100 keeps each part to at most two digits, so the time is never longer than eight
    // characters and fits `time`.
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour % 100, minute % 100, second % 100);
    const std::string date = std::string(days[weekday]) + ", " + months[(month - 1) % 12] + " " + str(day) + ", "
        + str(year);
    // The header keeps 26 bytes of the date and 9 of the time.
    return {left(date, 26), left(time, 9)};
}

CipherMoment currentMoment()
{
    // localtime_r fills a tm owned by the caller instead of shared static storage.
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    return momentOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec);
}

bool isPlainExtension(std::string_view ext)
{
    // Control bytes, DEL and both slashes are refused, so an extension cannot add a folder to the
    // decoded name.
    for (const char c : ext) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127 || c == '/' || c == '\\')
            return false;
    }
    // An empty extension passes. Otherwise there may be no blank at either end, since a reader
    // trims blanks and would give back a different extension.
    return ext.empty() || (ext.front() != ' ' && ext.back() != ' ');
}

NameSplit splitName(const std::string& name)
{
    // The last four bytes become the extension text; a shorter one when they would not come back as they
    // are (a reader trims blanks) and none for a name of four bytes or fewer, so that the .rvk file keeps
    // a name of its own.
    const int64_t size = static_cast<int64_t>(name.size());
    // Tries the last 4 bytes, then 3, 2 and 1. Example: "a.txt" gives stem "a" and extension
    // ".txt", so "a.rvk" later decodes to "a.txt". A 4-byte name such as "abcd" skips the loop and
    // keeps its whole name.
    for (int64_t k = size > 4 ? 4 : 0; k > 0; --k) {
        const std::string ext = right(name, k);
        if (isPlainExtension(ext))
            return {left(name, size - k), ext};
    }
    return {name, {}};
}

namespace {
EncodeResult encodeFileUnguarded(const std::string& path, int level, const EncodeOptions& options, ProgressFn progressFn)
{
    EncodeResult result;
    // refuse stores the error and message in result and returns it, so every early return carries
    // what went wrong.
    auto refuse = [&](CipherError error, std::string message) {
        result.error = error;
        result.message = std::move(message);
        return result;
    };
    // The level is checked before any file is touched.
    if (level < 60 || level > 99)
        return refuse(CipherError::BadLevel, "Security Level only from 60 to 99!");
    const PathParts parts = splitPath(path);
    struct stat st {};
    // Directories, missing paths and a path ending in '/' are all refused as not found.
    if (parts.name.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(CipherError::NotFound, "File NOT found!");
    const int64_t length = st.st_size;
    if (length > kMaxFileSize)
        return refuse(CipherError::TooLarge, "Sorry, Max.File is 2,15 GB, this one is " + grouped(length) + " Bytes.");
    const NameSplit split = splitName(parts.name);
    result.outputName = split.stem + ".rvk";
    result.outputPath = parts.folder + result.outputName;
    // Checked before any reading. The write reports TargetExists again should a file appear there
    // in the meantime.
    if (fileExists(result.outputPath))
        return refuse(CipherError::TargetExists, "File " + result.outputName + " already exists: nothing was changed.");

    Module11 m;
    m.Adirpath = path;
    m.ABestandnaam = parts.name;
    m.Aext = split.ext;
    m.Ateller = length;
    // The buffer holds this many 64-byte chunks, with blanks after the file's bytes.
    m.Afiletel = chunkCountFor(length);
    WorkerPool pool(WorkerPool::threadsFor(m.Afiletel, options.threads));
    // A file that gives fewer bytes than stat reported, for example one shortened since, is
    // refused as not found.
    if (!readChunks(path, 0, length, static_cast<size_t>(m.Afiletel * 64), m.ACodelist, pool))
        return refuse(CipherError::NotFound, "File NOT found!");
    // The key and level must be in m before encodeChunks runs.
    HeaderFields fields = setUpEncoder(m, level, options);

    ProgressReporter progress(std::move(progressFn), options.progressInterval);
    encodeChunks(m, progress, pool);
    // The final key index and check exist only after encoding, so the header is composed only now.
    fields.finalKeyIndex = m.Acodetel;
    fields.check = m.check;
    const std::string header = composeHeader(fields);

    // Header and chunks go out as two spans of one new file, with the source's permissions and
    // never over an existing file.
    const WriteOutcome written = writeFileSafely(
        result.outputPath,
        {std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(header.data()), header.size()), m.ACodelist},
        newFileLike(st));
    if (written.status == WriteStatus::TargetExists)
        return refuse(CipherError::TargetExists, "File " + result.outputName + " already exists: nothing was changed.");
    if (written.status != WriteStatus::Written)
        return refuse(CipherError::WriteFailed, "The encoded file could not be written (" + written.detail
                                                    + "); " + parts.name + " is unchanged.");
    result.chunks = m.Afiletel;
    result.finalKeyIndex = m.Acodetel;
    result.message = kSavedAs + result.outputName + "\r" + kOverwritten + "\r" + path + "!";
    // The original is removed only after the encoded file is written. If removing fails, the
    // encoded file stays and the error keeps the saved-as text.
    if (::unlink(path.c_str()) != 0)
        return refuse(CipherError::RemoveFailed,
                      result.message + "\r(" + parts.name + " itself could not be removed.)");
    return result;
}

} // namespace

// The in-memory form: no path, name or level checks, no progress reports, nothing written. The
// result is the header followed by the chunks.
std::string encodeBytes(std::string_view plain, int level, const std::string& ext, const EncodeOptions& options)
{
    Module11 m;
    m.Aext = ext;
    WorkerPool pool(WorkerPool::threadsFor(chunkCountFor(static_cast<int64_t>(plain.size())), options.threads));
    m.ACodelist = chunksOf(plain, pool);
    HeaderFields fields = setUpEncoder(m, level, options);
    ProgressReporter progress;
    encodeChunks(m, progress, pool);
    fields.finalKeyIndex = m.Acodetel;
    fields.check = m.check;
    std::string out;
    out.reserve(kHeaderSize + m.ACodelist.size());
    // The large-page advice is given on the reserved buffer before it is filled.
    adviseLargePages(out.data(), out.capacity());
    out += composeHeader(fields);
    out.append(reinterpret_cast<const char*>(m.ACodelist.data()), m.ACodelist.size());
    return out;
}

DecodedBytes decodeBytes(std::string_view file, const std::string& name)
{
    return decodeBytes(file, name, DecodeOptions {});
}

DecodedBytes decodeBytes(std::string_view file, const std::string& name, const DecodeOptions& options)
{
    DecodedBytes result;
    result.header = parseHeader(file);
    // The header is parsed first, then length, level, key index and extension are checked. Any
    // refusal returns without decoding.
    result.error = checkEncoded(static_cast<int64_t>(file.size()), result.header, name, result.message);
    if (!result.ok())
        return result;
    // An unfamiliar MARK does not stop decoding; it only sets a warning.
    if (isUnfamiliarMark(result.header.mark))
        result.warning = markWarning(result.header.mark);
    Module11 m;
    setUpDecoder(m, result.header);
    WorkerPool pool(WorkerPool::threadsFor(static_cast<int64_t>(file.size() - kHeaderSize) / 64, options.threads));
    m.ADecodelist = chunksOf(file.substr(kHeaderSize), pool);
    ProgressReporter progress;
    // When decodeChunks fails, the header or body was changed, and the result carries no bytes.
    if (!decodeChunks(m, progress, pool)) {
        result.error = CipherError::CheckMismatch;
        result.message = mismatchMessage(name);
        return result;
    }
    // A check-field mismatch still returns the decoded bytes, with a warning that replaces any
    // MARK warning.
    if (m.checkMismatch)
        result.warning = unsureMessage(name);
    result.decoded.reserve(m.ADecodelist.size());
    adviseLargePages(result.decoded.data(), result.decoded.capacity());
    result.decoded.assign(reinterpret_cast<const char*>(m.ADecodelist.data()), m.ADecodelist.size());
    return result;
}

OpenedCipherFile openCipherFile(const std::string& path)
{
    OpenedCipherFile opened;
    auto refuse = [&](CipherError error, std::string message) {
        opened.error = error;
        opened.message = std::move(message);
        return opened;
    };
    const PathParts parts = splitPath(path);
    struct stat st {};
    if (parts.name.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse(CipherError::NotFound, "File NOT found!");
    // Only names of at least 4 bytes ending in ".rvk", in any case, are accepted.
    if (parts.name.size() < 4 || !equalsNoCase(right(parts.name, 4), ".rvk"))
        return refuse(CipherError::BadName, parts.name + " is not an encoded (.rvk) file.");
    const int64_t length = st.st_size;
    // Room for the header and up to ten chunks, which is all the preview needs. A shorter file is
    // read whole, and resize drops the unused blanks.
    std::string head(static_cast<size_t>(kHeaderSize + 10 * 64), ' ');
    const int64_t toRead = std::min<int64_t>(length, static_cast<int64_t>(head.size()));
    if (!readInto(path, 0, toRead, reinterpret_cast<uint8_t*>(head.data())))
        return refuse(CipherError::NotFound, "File NOT found!");
    head.resize(static_cast<size_t>(toRead));
    opened.header = parseHeader(head);
    const CipherHeader& h = opened.header;
    std::string why;
    if (const CipherError error = checkEncoded(length, h, parts.name, why); error != CipherError::None)
        return refuse(error, why);
    // The decoded name is the name without ".rvk" plus the header's extension: "a.rvk" with ".txt"
    // gives "a.txt".
    opened.outputName = left(parts.name, static_cast<int64_t>(parts.name.size()) - 4) + h.ext;
    // ".rvk" with an empty extension would give "", and a header extension could make "." or "..".
    // None of these is a usable file name.
    if (opened.outputName.empty() || opened.outputName == "." || opened.outputName == "..")
        return refuse(CipherError::BadName, parts.name + " would give a file without a usable name.");
    opened.outputPath = parts.folder + opened.outputName;
    if (isUnfamiliarMark(h.mark))
        opened.warning = markWarning(h.mark);
    // checkEncoded has already ensured that the body is whole chunks, at least three of them.
    opened.chunks = (length - kHeaderSize) / 64;
    // One preview row per chunk for at most the first ten chunks, taken from the bytes already in
    // head.
    for (int64_t i = 0; i < std::min<int64_t>(10, opened.chunks); ++i)
        opened.preview.push_back(previewRow(std::string_view(head).substr(static_cast<size_t>(kHeaderSize + 64 * i), 64)));
    return opened;
}

namespace {
DecodeResult decodeFileUnguarded(const std::string& path, const DecodeOptions& options, ProgressFn progressFn)
{
    DecodeResult result;
    auto refuse = [&](CipherError error, std::string message) {
        result.error = error;
        result.message = std::move(message);
        return result;
    };
    const OpenedCipherFile opened = openCipherFile(path);
    // The warning and names are copied before the ok check, so a refusal still reports them.
    result.warning = opened.warning;
    result.outputName = opened.outputName;
    result.outputPath = opened.outputPath;
    if (!opened.ok())
        return refuse(opened.error, opened.message);
    if (fileExists(opened.outputPath))
        return refuse(CipherError::TargetExists, "File " + opened.outputName + " already exists: nothing was changed.");
    // Read only for the permission bits the decoded file takes over.
    struct stat st {};
    ::stat(path.c_str(), &st);

    Module11 m;
    m.Adirpath = path;
    m.ABestandnaam = splitPath(path).name;
    setUpDecoder(m, opened.header);
    m.Afiletel = opened.chunks;
    // Ateller is the encoded file's length, header included.
    m.Ateller = opened.chunks * 64 + kHeaderSize;
    WorkerPool pool(WorkerPool::threadsFor(opened.chunks, options.threads));
    const auto body = static_cast<size_t>(opened.chunks * 64);
    // The body is read without padding, since it is made of whole chunks.
    if (!readChunks(path, kHeaderSize, static_cast<int64_t>(body), body, m.ADecodelist, pool))
        return refuse(CipherError::NotFound, "File NOT found!");

    ProgressReporter progress(std::move(progressFn), options.progressInterval);
    // Nothing is written when decoding reports a changed header or body.
    if (!decodeChunks(m, progress, pool))
        return refuse(CipherError::CheckMismatch, mismatchMessage(m.ABestandnaam));
    // Written beside the encoded file, with its permissions, and never over an existing file.
    const WriteOutcome written = writeFileSafely(opened.outputPath, {m.ADecodelist}, newFileLike(st));
    if (written.status == WriteStatus::TargetExists)
        return refuse(CipherError::TargetExists, "File " + opened.outputName + " already exists: nothing was changed.");
    if (written.status != WriteStatus::Written)
        return refuse(CipherError::WriteFailed, "The decoded file could not be written (" + written.detail + "); "
                                                    + m.ABestandnaam + " is unchanged.");
    result.chunks = m.Afiletel;
    // The decoded copy may be wrong when the check field did not match, or when a MARK this decoder does
    // not know was read as the older generation: the encoded file stays, so nothing is lost.
    if (m.checkMismatch) {
        result.warning = unsureMessage(m.ABestandnaam);
        result.message = kSavedAs + opened.outputName + "\r" + result.warning;
        return result;
    }
    // An unfamiliar MARK also keeps the encoded file.
    if (isUnfamiliarMark(m.AMark)) {
        result.message = kSavedAs + opened.outputName + "\r" + unfamiliarMessage(m.ABestandnaam, m.AMark);
        return result;
    }
    // Only a decode without doubts removes the encoded file.
    result.message = kSavedAs + opened.outputName + "\r" + kOverwritten + "\r" + path;
    if (::unlink(path.c_str()) != 0)
        return refuse(CipherError::RemoveFailed,
                      result.message + "\r(" + m.ABestandnaam + " itself could not be removed.)");
    return result;
}

} // namespace

// The chunk buffers of a large file may not fit in memory: that ends the run as a value like every other
// failure, before anything was written.
EncodeResult encodeFile(const std::string& path, int level, const EncodeOptions& options, ProgressFn progressFn)
{
    // Only bad_alloc becomes a result; any other exception passes to the caller.
    try {
        return encodeFileUnguarded(path, level, options, std::move(progressFn));
    } catch (const std::bad_alloc&) {
        EncodeResult result;
        result.error = CipherError::OutOfMemory;
        result.message = "Not enough memory to encode this file; nothing was changed.";
        return result;
    }
}

DecodeResult decodeFile(const std::string& path, const DecodeOptions& options, ProgressFn progressFn)
{
    try {
        return decodeFileUnguarded(path, options, std::move(progressFn));
    } catch (const std::bad_alloc&) {
        DecodeResult result;
        result.error = CipherError::OutOfMemory;
        result.message = "Not enough memory to decode this file; nothing was changed.";
        return result;
    }
}

} // namespace kalv::cipher
