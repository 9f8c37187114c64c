#pragma once

#include "cipher/KeyIndex.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace kalv::cipher {

constexpr int64_t kChunkSize = 64;
// The encoder refuses longer files; the body of an encoded file is never longer either.
constexpr int64_t kMaxFileSize = 2150400000;

// Leaves the bytes of a grown buffer as they come: a run fills its large buffers itself, spread over its
// threads, so that no single thread pays for touching every page first. Bytes given a value (a count
// and a byte, a copy, a range) get it as usual.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Chunks of 64 bytes back to back; chunk i (1-based) starts at byte 64 * (i - 1). A buffer made or grown
// by a size alone has no defined contents until they are written.
using ChunkBuffer = std::vector<uint8_t, UnfilledAllocator<uint8_t>>;

// The cipher tool's state, shared by the encoder and the decoder. One object per run, so that a run can
// go on a worker thread while the window keeps its own.
struct Module11 {
    ChunkBuffer ACodelist;   // buffer A
    ChunkBuffer ADecodelist; // buffer B
    KeyValues ACodeGetal {};
    int64_t Acodetel = 0;  // key index (the final one after encoding, the walking one while decoding)
    int64_t Afiletel = 0;  // number of chunks
    int64_t Aextra = 0;    // units digit of the level
    int64_t Amaal = 0;     // number of cycles
    int64_t AMark = 0;     // format generation read from a header
    int64_t Arecs = 0;     // bound of the last pair or triple operation
    int64_t Aprogress = 0; // overall progress, 0..100
    int64_t Apcount = 0;   // overall progress per step
    int64_t Asec = 0;      // seconds of the captured time: the shift of pass 1
    int64_t Ambr = 3;      // index of the tool's own identity in the name list
    int64_t Ambrnr = 12;   // entries of the name list
    int64_t Amval = 1;     // key step of pass 6
    int64_t Ambrv = 5;     // key step of the older chain
    int64_t Ateller = 0;   // length of the file in bytes
    std::string Adirpath;     // full path of the file the run works on
    std::string ABestandnaam; // its name; the output name after a run
    std::string Aext;         // extension text kept in the header
    std::string ADatum;       // long date text of the captured moment
    std::string ATijd;        // long time text of the captured moment
    std::string AVersion = "2018-10-26";
    std::string Aename = "Veded";
    std::string ASelectName; // recipient field as stored (28 bytes)
    std::string ASender;     // sender field as stored (28 bytes)
    bool checkMismatch = false; // a MARK 3 file decoded although its check field does not match
    std::string check;       // first 14 bytes of the last chunk as pass 5 of the first cycle left it
};

} // namespace kalv::cipher
