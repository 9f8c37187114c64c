#pragma once

#include "cipher/KeyIndex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Helpers shared by the encoder's passes and the decoder's operations.
namespace kalv::cipher::detail {

// Whole 64-byte chunks in a buffer.
inline int64_t chunks(std::span<const uint8_t> buffer)
{
    return static_cast<int64_t>(buffer.size()) / 64;
}

// The key values twice over as bytes: entry t is the key value at index (t mod 64) + 1, so that a run of
// up to 64 consecutive indexes starting anywhere is one contiguous slice.
inline std::array<uint8_t, 128> doubledKey(const KeyValues& key)
{
    std::array<uint8_t, 128> out {};
    for (size_t t = 0; t < 128; ++t)
        out[t] = static_cast<uint8_t>(key[t % 64 + 1]);
    return out;
}

// Offset (0..63) of an index value 1..64 after `count` further steps up.
inline int64_t offsetAfter(int64_t indexValue, int64_t count)
{
    return KeyIndex::wrap(indexValue - 1 + count);
}

inline void swapBytePairs(const uint8_t* in, uint8_t* out)
{
    for (int k = 0; k < 64; k += 2) {
        out[k] = in[k + 1];
        out[k + 1] = in[k];
    }
}

// Rows of the column transposition in groups of up to kTileRows: calls fn(first row, rows, first stream
// place of the group, tile). With the rows descending, the group's places run backwards from `place`, so
// the run starts at the lowest place and copyRun reverses it. Long runs keep the writes to each column's
// stretch of the stream together (the stretches lie a chunk count apart, often a power of two).
constexpr int64_t kTileRows = 512;
using Tile = uint8_t[64][kTileRows];

// Rows first..end - 1 only (0-based) of the n rows; every thread has its own tile.
template <typename Fn>
void forEachTile(int64_t n, int64_t first, int64_t end, bool descending, Fn&& fn)
{
    static thread_local Tile tile;
    for (int64_t row = first; row < end; row += kTileRows) {
        const int64_t rows = std::min<int64_t>(kTileRows, end - row);
        const int64_t place = descending ? n - row - rows : row;
        fn(row, rows, place, tile);
    }
}

// Transposes a 64 x 64 byte square: out[j * outStride + r] = in[r * inStride + j], in 8 x 8 blocks of
// whole words.
inline void transpose64(const uint8_t* in, int64_t inStride, uint8_t* out, int64_t outStride)
{
    for (int64_t bi = 0; bi < 64; bi += 8) {
        for (int64_t bj = 0; bj < 64; bj += 8) {
            uint64_t x[8];
            for (int k = 0; k < 8; ++k)
                std::memcpy(&x[k], in + (bi + k) * inStride + bj, 8);
            for (int i = 0; i < 4; ++i) {
                const uint64_t t = ((x[i] >> 32) ^ x[i + 4]) & 0x00000000FFFFFFFFull;
                x[i] ^= t << 32;
                x[i + 4] ^= t;
            }
            for (int i : {0, 1, 4, 5}) {
                const uint64_t t = ((x[i] >> 16) ^ x[i + 2]) & 0x0000FFFF0000FFFFull;
                x[i] ^= t << 16;
                x[i + 2] ^= t;
            }
            for (int i : {0, 2, 4, 6}) {
                const uint64_t t = ((x[i] >> 8) ^ x[i + 1]) & 0x00FF00FF00FF00FFull;
                x[i] ^= t << 8;
                x[i + 1] ^= t;
            }
            for (int k = 0; k < 8; ++k)
                std::memcpy(out + (bj + k) * outStride + bi, &x[k], 8);
        }
    }
}

// Copies a run of `count` bytes, reversed when asked.
inline void copyRun(const uint8_t* from, uint8_t* to, int64_t count, bool reversed)
{
    if (reversed && count % 8 == 0) {
        for (int64_t w = 0; w < count; w += 8) {
            uint64_t v;
            std::memcpy(&v, from + count - 8 - w, 8);
            v = __builtin_bswap64(v);
            std::memcpy(to + w, &v, 8);
        }
    } else if (reversed) {
        for (int64_t i = 0; i < count; ++i)
            to[i] = from[count - 1 - i];
    } else {
        std::memcpy(to, from, static_cast<size_t>(count));
    }
}

// The key values for a column chain (passes 9): entry [o][c] is the key at offset o + c * (n - 1)
// (wrapped), the key of column c for a row whose offset is o.
struct ColumnKeys {
    uint8_t at[64][64];
};
inline void fillColumnKeys(ColumnKeys& keys, const std::array<uint8_t, 128>& kb, int64_t n)
{
    for (int64_t c = 0; c < 64; ++c) {
        const int64_t step = KeyIndex::wrap(c * (n - 1));
        for (int64_t o = 0; o < 64; ++o)
            keys.at[o][c] = kb[static_cast<size_t>(o + step)];
    }
}

// Copies `count` (0..32) bytes between buffers that do not overlap, without a library call: two
// overlapping moves of the largest fitting word size cover every length.
inline void copyUpTo32(uint8_t* to, const uint8_t* from, int64_t count)
{
    auto move = [&](auto word, int64_t at) {
        std::memcpy(&word, from + at, sizeof word);
        std::memcpy(to + at, &word, sizeof word);
    };
    struct Bytes16 {
        uint64_t a, b;
    };
    if (count >= 16) {
        move(Bytes16 {}, 0);
        move(Bytes16 {}, count - 16);
    } else if (count >= 8) {
        move(uint64_t {}, 0);
        move(uint64_t {}, count - 8);
    } else if (count >= 4) {
        move(uint32_t {}, 0);
        move(uint32_t {}, count - 4);
    } else if (count > 0) {
        to[0] = from[0];
        to[count / 2] = from[count / 2];
        to[count - 1] = from[count - 1];
    }
}

// The middle swap (the x bytes before the centre trade places with the x after it) and the end swap (the
// first x bytes trade places with the last x), x in 0..32, from `chunk` into a different buffer `out`.
inline void middleSwapInto(const uint8_t* chunk, uint8_t* out, int64_t x)
{
    std::memcpy(out, chunk, 64);
    copyUpTo32(out + 32 - x, chunk + 32, x);
    copyUpTo32(out + 32, chunk + 32 - x, x);
}

inline void endSwapInto(const uint8_t* chunk, uint8_t* out, int64_t x)
{
    std::memcpy(out, chunk, 64);
    copyUpTo32(out, chunk + 64 - x, x);
    copyUpTo32(out + 64 - x, chunk, x);
}

// Pass 6 on one chunk; k[j] is the key value of byte j (1..63), byte 64 reuses k[63].
inline void chainChunk(const uint8_t* y, uint8_t* out, const uint8_t* k)
{
    for (int j = 0; j < 63; ++j)
        out[j] = static_cast<uint8_t>(y[j] + y[j + 1] - k[j + 1]);
    out[63] = static_cast<uint8_t>(y[63] + k[63]);
}

// Its inverse on one chunk, with the same key values, one byte after the other.
inline void unchainChunkPortable(const uint8_t* z, uint8_t* x, const uint8_t* k)
{
    x[63] = static_cast<uint8_t>(z[63] - k[63]);
    for (int j = 62; j >= 0; --j)
        x[j] = static_cast<uint8_t>(z[j] - x[j + 1] + k[j + 1]);
}

// The same: x[64] = z[64] - k[63], then from the end
// x[j] = z[j] + k[j] - x[j + 1]. With w the bytes z + k (z[64] - k[63] at the end) and a[j] = w[j] - w[j + 1],
// x[j] is the sum of a[j], a[j + 2], a[j + 4], ...: built in five doubling steps instead of 63 dependent
// ones, on four 16-byte registers where the processor has them.
inline void unchainChunk(const uint8_t* z, uint8_t* x, const uint8_t* k)
{
#if defined(__SSE2__)
    auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    // Bytes S..S+15 of the 32 bytes lo, hi.
    auto down = [](__m128i lo, __m128i hi, auto s) {
        constexpr int S = decltype(s)::value;
        return _mm_or_si128(_mm_srli_si128(lo, S), _mm_slli_si128(hi, 16 - S));
    };
    __m128i keys[4] = {load(k + 1), load(k + 17), load(k + 33), load(k + 49)};
    keys[3] = _mm_insert_epi16(keys[3], k[63] | (static_cast<uint8_t>(-k[63]) << 8), 7);
    __m128i v[5];
    for (int i = 0; i < 4; ++i)
        v[i] = _mm_add_epi8(load(z + 16 * i), keys[i]);
    v[4] = _mm_setzero_si128();
    for (int i = 0; i < 4; ++i)
        v[i] = _mm_sub_epi8(v[i], down(v[i], v[i + 1], std::integral_constant<int, 1>()));
    for (int i = 0; i < 4; ++i)
        v[i] = _mm_add_epi8(v[i], down(v[i], v[i + 1], std::integral_constant<int, 2>()));
    for (int i = 0; i < 4; ++i)
        v[i] = _mm_add_epi8(v[i], down(v[i], v[i + 1], std::integral_constant<int, 4>()));
    for (int i = 0; i < 4; ++i)
        v[i] = _mm_add_epi8(v[i], down(v[i], v[i + 1], std::integral_constant<int, 8>()));
    for (int i = 0; i < 4; ++i)
        v[i] = _mm_add_epi8(v[i], v[i + 1]);
    v[0] = _mm_add_epi8(v[0], v[2]);
    v[1] = _mm_add_epi8(v[1], v[3]);
    for (int i = 0; i < 4; ++i)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(x + 16 * i), v[i]);
#else
    unchainChunkPortable(z, x, k);
#endif
}

// Pass 7's exchange between chunk c (0-based) at x and the next at y: the even positions (2, 4, ...) when
// c is even, the odd ones when it is odd. Its own inverse. The exchanges c - 1 and c touch different bytes
// of chunk c, so they may run in either order.
inline void exchangeNeighbours(uint8_t* x, uint8_t* y, int64_t c)
{
    constexpr uint64_t evenPositions = 0xFF00FF00FF00FF00ull; // positions 2, 4, ... are odd bytes in memory
    const uint64_t mask = c % 2 == 0 ? evenPositions : ~evenPositions;
    for (int w = 0; w < 64; w += 8) {
        uint64_t u, v;
        std::memcpy(&u, x + w, 8);
        std::memcpy(&v, y + w, 8);
        const uint64_t moved = (u ^ v) & mask;
        u ^= moved;
        v ^= moved;
        std::memcpy(x + w, &u, 8);
        std::memcpy(y + w, &v, 8);
    }
}

// The 64 bytes of a chunk in reverse order, a word at a time.
inline void reverse64(const uint8_t* in, uint8_t* out)
{
    for (int w = 0; w < 8; ++w) {
        uint64_t v;
        std::memcpy(&v, in + 8 * (7 - w), 8);
        v = __builtin_bswap64(v);
        std::memcpy(out + 8 * w, &v, 8);
    }
}

// Pass 9 on one row: the row below (null for the last row) and the row's column keys.
inline void chainColumns(const uint8_t* x, const uint8_t* below, uint8_t* out, const uint8_t* rowKey)
{
    uint8_t t[64];
    if (below) {
        for (int j = 0; j < 64; ++j)
            t[j] = static_cast<uint8_t>(x[j] + below[j] - rowKey[j]);
    } else {
        for (int j = 0; j < 64; ++j)
            t[j] = static_cast<uint8_t>(x[j] + rowKey[j]);
    }
    reverse64(t, out);
}

// Its inverse on one row: `below` is the decoded row below (null for the last row).
inline void unchainColumns(const uint8_t* z, const uint8_t* below, uint8_t* x, const uint8_t* rowKey)
{
    uint8_t t[64];
    reverse64(z, t);
    if (below) {
        for (int c = 0; c < 64; ++c)
            x[c] = static_cast<uint8_t>(t[c] - below[c] + rowKey[c]);
    } else {
        for (int c = 0; c < 64; ++c)
            x[c] = static_cast<uint8_t>(t[c] - rowKey[c]);
    }
}

using TripleSources = std::array<uint8_t, 192>;

// Rebuilds whole triples of chunks, every output byte taken from its fixed offset in the
// triple's 192 bytes; the table being fixed at compile time gives every move a constant offset.
template <const TripleSources& From>
void moveWholeTriples(const uint8_t* in, uint8_t* out, int64_t whole)
{
    for (int64_t t = 0; t < whole; t += 3) {
#pragma GCC unroll 192
        for (size_t k = 0; k < 192; ++k)
            out[k] = in[From[k]];
        in += 192;
        out += 192;
    }
}

// The triple moves of the encoder and the decoder: the odd or even table by the key value, and
// the one or two chunks after the last whole triple copied as they are.
template <const TripleSources& OddFrom, const TripleSources& EvenFrom>
void moveTriples(const uint8_t* in, uint8_t* out, int64_t chunkCount, int64_t keyValue)
{
    const int64_t whole = chunkCount - chunkCount % 3;
    if (keyValue % 2 != 0)
        moveWholeTriples<OddFrom>(in, out, whole);
    else
        moveWholeTriples<EvenFrom>(in, out, whole);
    std::memcpy(out + whole * 64, in + whole * 64, static_cast<size_t>((chunkCount - whole) * 64));
}

} // namespace kalv::cipher::detail
