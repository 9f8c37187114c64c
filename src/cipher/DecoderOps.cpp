#include "cipher/DecoderOps.h"

#include "cipher/EncoderPasses.h"
#include "cipher/PassSupport.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kalv::cipher {

using detail::doubledKey;
using detail::chunks;
using detail::offsetAfter;


void inversePass9(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index)
{
    const int64_t n = chunks(in);
    const auto kb = doubledKey(key);
    const int64_t entry = index.value();
    // Output column c (0-based) is encoded byte 63 - c. Its chain is undone in the decoder's column
    // 64 - c, which starts (63 - c) * (n - 1) steps below the entry index; row n and row n - 1 use that
    // index and every row above one step less. Taken upwards from the entry index (a whole pass moves
    // 64 * (n - 1) steps, whole turns), row r of column c sits c * (n - 1) + min(r, n - 1) above it.
    detail::ColumnKeys keys;
    detail::fillColumnKeys(keys, kb, n);
    for (int64_t r = n; r >= 1; --r) {
        const uint8_t* rowKey = keys.at[offsetAfter(entry, std::min(r, n - 1))];
        uint8_t* x = out.data() + (r - 1) * 64;
        detail::unchainColumns(in.data() + (r - 1) * 64, r < n ? x + 64 : nullptr, x, rowKey);
    }
    // 64 * (n - 1) single steps down: whole turns, the index ends where it started.
}

void inversePass8(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index, int64_t Aextra)
{
    const int64_t n = chunks(in);
    const int64_t entry = index.value();
    uint8_t middle[64];
    for (int64_t m = n; m >= 1; --m) {
        // Stage A reaches chunk m after n - m steps down, stage B after n + n - m.
        KeyIndex a(entry);
        a.retreat(n - m);
        KeyIndex b(entry);
        b.retreat(2 * n - m);
        detail::middleSwapInto(in.data() + (m - 1) * 64, middle, a.of(key) % 21 + Aextra);
        detail::endSwapInto(middle, out.data() + (m - 1) * 64, b.of(key) % 21 + Aextra);
    }
    index.retreat(2 * n);
}

void inversePass7(Bytes64 buffer)
{
    // The exchanges of neighbouring chunks touch opposite positions of their shared chunk, so the same
    // steps in the same order undo them.
    pass7AlternateExchange(buffer);
}

void inversePass6(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index)
{
    const int64_t n = chunks(in);
    const auto kb = doubledKey(key);
    const int64_t entry = index.value();
    for (int64_t m = n; m >= 1; --m) {
        // The chunk starts (n - m) * 63 steps below the entry; bytes 64 and 63 use that index, byte k
        // the one 63 - k below it.
        const int64_t startOfChunk = offsetAfter(entry, -(n - m) * 63);
        const uint8_t* k = kb.data() + KeyIndex::wrap(startOfChunk - 63); // k[j]: key of byte j, 1..63
        detail::unchainChunk(in.data() + (m - 1) * 64, out.data() + (m - 1) * 64, k);
    }
    index.retreat(63 * n);
}

void columnDeal(ConstBytes64 in, Bytes64 out, bool descending)
{
    columnDeal(in, out, descending, 0, static_cast<int64_t>(in.size()) / 64);
}

void columnDeal(ConstBytes64 in, Bytes64 out, bool descending, int64_t firstRow, int64_t endRow)
{
    // Row r byte j is stream byte j * n + (place of r); read in runs of 64 places, as the transposition writes.
    const int64_t n = static_cast<int64_t>(in.size()) / 64;
    detail::forEachTile(n, firstRow, endRow, descending, [&](int64_t row, int64_t rows, int64_t place, detail::Tile& tile) {
        for (int64_t j = 0; j < 64; ++j)
            detail::copyRun(in.data() + j * n + place, tile[j], rows, descending);
        int64_t r = 0;
        for (; r + 64 <= rows; r += 64)
            detail::transpose64(&tile[0][r], detail::kTileRows, out.data() + (row + r) * 64, 64);
        for (; r < rows; ++r)
            for (int64_t j = 0; j < 64; ++j)
                out[static_cast<size_t>((row + r) * 64 + j)] = tile[j][r];
    });
}

void inversePass5(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index)
{
    columnDeal(in, out, index.of(key) % 2 != 0);
    index.down();
}

void inversePass4(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index, int64_t Aextra)
{
    const int64_t n = chunks(in);
    for (int64_t m = n; m >= 1; --m) {
        detail::middleSwapInto(in.data() + (m - 1) * 64, out.data() + (m - 1) * 64, index.of(key) % 19 + Aextra);
        index.down();
    }
}

namespace {
// Positions (1..9) within a nine-byte group that give chunk 1, 2, 3 of the triple their bytes 3q+1..3q+3.
constexpr int kEvenDeal[3][3] = {{1, 4, 7}, {6, 9, 2}, {3, 8, 5}};
constexpr int kOddDeal[3][3] = {{7, 2, 5}, {4, 9, 8}, {1, 6, 3}};

// Record offset of every output byte of a triple.
constexpr std::array<uint8_t, 192> dealSources(const int (&order)[3][3])
{
    std::array<uint8_t, 192> from {};
    for (int j = 0; j < 3; ++j) {
        for (int q = 0; q < 21; ++q)
            for (int s = 0; s < 3; ++s)
                from[static_cast<size_t>(64 * j + 3 * q + s)] = static_cast<uint8_t>(9 * q + order[j][s] - 1);
        from[static_cast<size_t>(64 * j + 63)] = static_cast<uint8_t>(189 + j);
    }
    return from;
}

constexpr detail::TripleSources kOddDealFrom = dealSources(kOddDeal);
constexpr detail::TripleSources kEvenDealFrom = dealSources(kEvenDeal);
} // namespace

void tripleDeal(ConstBytes64 in, Bytes64 out, int64_t keyValue)
{
    detail::moveTriples<kOddDealFrom, kEvenDealFrom>(in.data(), out.data(), chunks(in), keyValue);
}

void inversePass3(ConstBytes64 in, Bytes64 out, const KeyValues& key, const KeyIndex& index)
{
    tripleDeal(in, out, index.of(key));
}

void inversePass2(Bytes64 buffer)
{
    pass2PairSwap(buffer);
}

void inversePass1(Bytes64 buffer, int64_t Asec)
{
    pass1SecondsShift(buffer, -Asec);
}

void olderChain(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index, int64_t step)
{
    const int64_t n = chunks(in);
    for (int64_t m = n; m >= 1; --m) {
        const uint8_t* e = in.data() + (m - 1) * 64;
        uint8_t* x = out.data() + (m - 1) * 64;
        uint8_t previous = static_cast<uint8_t>(e[0] - index.of(key));
        x[0] = previous;
        for (int k = 1; k < 64; ++k) {
            previous = static_cast<uint8_t>(index.of(key) + e[k] - previous);
            x[k] = previous;
            index.downBy(step);
        }
    }
}

void olderEndSwap(ConstBytes64 in, Bytes64 out, const KeyValues& key, const KeyIndex& index, int64_t Aextra)
{
    const int64_t n = chunks(in);
    KeyIndex local(index.value());
    for (int64_t u = 0; u < n; ++u) {
        local.up();
        detail::endSwapInto(in.data() + u * 64, out.data() + u * 64, local.of(key) % 20 + Aextra);
    }
}

void olderPairSwapVariant(Bytes64 buffer, bool oddKey)
{
    const int64_t n = chunks(buffer);
    uint8_t first[64];
    uint8_t second[64];
    for (int64_t w = 0; w + 2 <= n; w += 2) {
        uint8_t* p = buffer.data() + w * 64;
        uint8_t* q = p + 64;
        for (int a = 0; a < 64; a += 2) {
            if (oddKey) {
                first[a] = q[a];
                first[a + 1] = p[a];
                second[a] = q[a + 1];
                second[a + 1] = p[a + 1];
            } else {
                first[a] = p[a + 1];
                first[a + 1] = q[a + 1];
                second[a] = p[a];
                second[a + 1] = q[a];
            }
        }
        std::memcpy(p, first, 64);
        std::memcpy(q, second, 64);
    }
}

void olderPairSwap(Bytes64 buffer, const KeyValues& key, KeyIndex& index)
{
    olderPairSwapVariant(buffer, index.of(key) % 2 != 0);
    index.down();
}

} // namespace kalv::cipher
