#include "cipher/EncoderPasses.h"

#include "cipher/PassSupport.h"

#include <algorithm>
#include <cstring>

namespace kalv::cipher {

using detail::doubledKey;
using detail::chunks;
using detail::offsetAfter;


void middleSwap(const uint8_t* chunk, uint8_t* out, int64_t x)
{
    std::memcpy(out, chunk, static_cast<size_t>(32 - x));
    std::memcpy(out + 32 - x, chunk + 32, static_cast<size_t>(x));
    std::memcpy(out + 32, chunk + 32 - x, static_cast<size_t>(x));
    std::memcpy(out + 32 + x, chunk + 32 + x, static_cast<size_t>(32 - x));
}

void endSwap(const uint8_t* chunk, uint8_t* out, int64_t x)
{
    std::memcpy(out, chunk + 64 - x, static_cast<size_t>(x));
    std::memcpy(out + x, chunk + x, static_cast<size_t>(64 - 2 * x));
    std::memcpy(out + 64 - x, chunk, static_cast<size_t>(x));
}

namespace {
// Cells as chunk * 3 + byte: even "A1 B3 C1 A2 C3 B1 A3 C2 B2", odd "C1 A2 C3 B1 A3 C2 A1 B3 B2".
constexpr std::array<int, 9> kEvenOrder = {0, 5, 6, 1, 8, 3, 2, 7, 4};
constexpr std::array<int, 9> kOddOrder = {6, 1, 8, 3, 2, 7, 0, 5, 4};
} // namespace

const std::array<int, 9>& tripleOrder(bool oddKey)
{
    return oddKey ? kOddOrder : kEvenOrder;
}

void pass1SecondsShift(Bytes64 a, int64_t Asec)
{
    const auto shift = static_cast<uint8_t>(((Asec % 256) + 256) % 256);
    for (auto& b : a)
        b = static_cast<uint8_t>(b + shift);
}

void pass2PairSwap(Bytes64 a)
{
    const int64_t n = chunks(a);
    uint8_t first[64];
    for (int64_t p = 0; p + 2 <= n; p += 2) {
        uint8_t* x = a.data() + p * 64;
        uint8_t* y = x + 64;
        std::memcpy(first, x, 64);
        detail::swapBytePairs(y, x);
        detail::swapBytePairs(first, y);
    }
}

namespace {
// Source offset, within a triple's 192 bytes, of every byte of the interleaved record.
constexpr std::array<uint8_t, 192> interleaveSources(const std::array<int, 9>& order)
{
    std::array<uint8_t, 192> from {};
    for (int q = 0; q < 21; ++q)
        for (int p = 0; p < 9; ++p)
            from[static_cast<size_t>(9 * q + p)] = static_cast<uint8_t>(order[static_cast<size_t>(p)] / 3 * 64 + 3 * q
                                                                        + order[static_cast<size_t>(p)] % 3);
    from[189] = 63;
    from[190] = 127;
    from[191] = 191;
    return from;
}
constexpr detail::TripleSources kOddFrom = interleaveSources(kOddOrder);
constexpr detail::TripleSources kEvenFrom = interleaveSources(kEvenOrder);
} // namespace

void pass3TripleInterleave(ConstBytes64 a, Bytes64 b, int64_t keyValue)
{
    detail::moveTriples<kOddFrom, kEvenFrom>(a.data(), b.data(), chunks(a), keyValue);
}

void pass4MiddleSwap(ConstBytes64 b, Bytes64 a, const KeyValues& key, KeyIndex& index, int64_t Aextra)
{
    const int64_t n = chunks(b);
    for (int64_t i = 0; i < n; ++i) {
        index.up();
        detail::middleSwapInto(b.data() + i * 64, a.data() + i * 64, index.of(key) % 19 + Aextra);
    }
}

void columnTranspose(ConstBytes64 a, Bytes64 b, bool descending)
{
    columnTranspose(a, b, descending, 0, static_cast<int64_t>(a.size()) / 64);
}

void columnTranspose(ConstBytes64 a, Bytes64 b, bool descending, int64_t firstRow, int64_t endRow)
{
    // Byte j of row r goes to stream place j * n + (place of r in the row order). Sixty-four rows at a
    // time are turned in a small tile, so that each column's 64 bytes go out as one contiguous run
    // instead of 64 writes a chunk count apart (which all fall into the same cache set).
    const int64_t n = static_cast<int64_t>(a.size()) / 64;
    detail::forEachTile(n, firstRow, endRow, descending, [&](int64_t row, int64_t rows, int64_t place, detail::Tile& tile) {
        int64_t r = 0;
        for (; r + 64 <= rows; r += 64)
            detail::transpose64(a.data() + (row + r) * 64, 64, &tile[0][r], detail::kTileRows);
        for (; r < rows; ++r)
            for (int64_t j = 0; j < 64; ++j)
                tile[j][r] = a[static_cast<size_t>((row + r) * 64 + j)];
        for (int64_t j = 0; j < 64; ++j)
            detail::copyRun(tile[j], b.data() + j * n + place, rows, descending);
    });
}

void pass5ColumnTransposition(ConstBytes64 a, Bytes64 b, const KeyValues& key, KeyIndex& index)
{
    index.up();
    columnTranspose(a, b, index.of(key) % 2 != 0);
}

void pass6ByteChaining(ConstBytes64 b, Bytes64 a, const KeyValues& key, KeyIndex& index)
{
    const int64_t n = chunks(b);
    const auto kb = doubledKey(key);
    const int64_t start = index.value();
    for (int64_t i = 0; i < n; ++i) {
        detail::chainChunk(b.data() + i * 64, a.data() + i * 64, kb.data() + offsetAfter(start, i * 63));
    }
    index.advance(63 * n);
}

void pass7AlternateExchange(Bytes64 a)
{
    const int64_t n = chunks(a);
    for (int64_t c = 0; c + 1 < n; ++c)
        detail::exchangeNeighbours(a.data() + c * 64, a.data() + (c + 1) * 64, c);
}

void pass8EndSwap(ConstBytes64 a, Bytes64 b, const KeyValues& key, KeyIndex& index, int64_t Aextra)
{
    const int64_t n = chunks(a);
    for (int64_t i = 0; i < n; ++i) {
        index.up();
        detail::endSwapInto(a.data() + i * 64, b.data() + i * 64, index.of(key) % 21 + Aextra);
    }
}

void pass8CentreSwap(ConstBytes64 b, Bytes64 a, const KeyValues& key, KeyIndex& index, int64_t Aextra)
{
    const int64_t n = chunks(b);
    for (int64_t i = 0; i < n; ++i) {
        index.up();
        detail::middleSwapInto(b.data() + i * 64, a.data() + i * 64, index.of(key) % 21 + Aextra);
    }
}

void pass9ColumnChaining(ConstBytes64 a, Bytes64 b, const KeyValues& key, KeyIndex& index)
{
    const int64_t n = chunks(a);
    const auto kb = doubledKey(key);
    const int64_t start = index.value();
    // Column j (0-based) of row r (1-based) uses the index j * (n - 1) + min(r, n - 1) steps above the start.
    detail::ColumnKeys keys;
    detail::fillColumnKeys(keys, kb, n);
    for (int64_t r = 1; r <= n; ++r) {
        const uint8_t* rowKey = keys.at[offsetAfter(start, std::min(r, n - 1))];
        const uint8_t* x = a.data() + (r - 1) * 64;
        detail::chainColumns(x, r < n ? x + 64 : nullptr, b.data() + (r - 1) * 64, rowKey);
    }
    index.advance(64 * (n - 1));
}

} // namespace kalv::cipher
