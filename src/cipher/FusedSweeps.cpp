#include "cipher/FusedSweeps.h"

#include "cipher/DecoderOps.h"
#include "cipher/EncoderPasses.h"
#include "cipher/PassSupport.h"

#include <algorithm>
#include <cstring>

namespace kalv::cipher {

using detail::offsetAfter;

namespace {
// Chunks per block of the block-wise sweeps: a multiple of 6, so that pairs and triples never straddle
// two blocks, and small enough to stay in the cache between the passes.
constexpr int64_t kBlock = 6 * 64;

std::span<uint8_t> chunkRange(std::span<uint8_t> buffer, int64_t first, int64_t end)
{
    return buffer.subspan(static_cast<size_t>(first * 64), static_cast<size_t>((end - first) * 64));
}
} // namespace

void encodePasses1to4(std::span<uint8_t> a, std::span<uint8_t> b, const KeyValues& key, KeyIndex& index,
                      int64_t Aextra, int64_t Asec)
{
    const int64_t n = static_cast<int64_t>(a.size()) / 64;
    const int64_t pass3Key = index.of(key); // read once, before pass 4 moves the index
    for (int64_t first = 0; first < n; first += kBlock) {
        const int64_t end = std::min(n, first + kBlock);
        auto blockA = chunkRange(a, first, end);
        auto blockB = chunkRange(b, first, end);
        pass1SecondsShift(blockA, Asec);
        pass2PairSwap(blockA);
        pass3TripleInterleave(blockA, blockB, pass3Key);
        pass4MiddleSwap(blockB, blockA, key, index, Aextra); // the index runs on from block to block
    }
}

bool encodePasses6to9(std::span<uint8_t> a, std::span<uint8_t> b, const KeyValues& key, KeyIndex& index,
                      int64_t Aextra)
{
    const int64_t n = static_cast<int64_t>(a.size()) / 64;
    const bool with7 = Aextra >= 4, with8 = Aextra >= 6, with9 = Aextra >= 8;
    const auto kb = detail::doubledKey(key);
    const int64_t start6 = index.value();
    KeyIndex after6(start6);
    after6.advance(63 * n);
    const int64_t start8 = after6.value();
    KeyIndex after8(start8);
    after8.advance(2 * n);
    const int64_t start9 = after8.value();
    detail::ColumnKeys columnKeys;
    if (with9)
        detail::fillColumnKeys(columnKeys, kb, n);

    uint8_t* A = a.data();
    uint8_t* B = b.data();
    // Chunk c is final for pass 7 once the exchanges c - 1 and c are done. The two steps of pass 8 and
    // pass 9 then follow a few chunks behind, so that no step reads bytes the step before has only just
    // written in pieces.
    uint8_t ended[2][64];
    auto end8 = [&](int64_t c) {
        KeyIndex end(start8);
        end.advance(c + 1);
        detail::endSwapInto(A + c * 64, ended[c & 1], end.of(key) % 21 + Aextra);
    };
    auto centre8 = [&](int64_t c) {
        KeyIndex centre(start8);
        centre.advance(n + c + 1);
        detail::middleSwapInto(ended[c & 1], A + c * 64, centre.of(key) % 21 + Aextra);
    };
    auto row9 = [&](int64_t r) { // 0-based row; reads rows r and r + 1 of A, writes row r of B
        const uint8_t* rowKey = columnKeys.at[offsetAfter(start9, std::min(r + 1, n - 1))];
        detail::chainColumns(A + r * 64, r + 1 < n ? A + (r + 1) * 64 : nullptr, B + r * 64, rowKey);
    };
    // Step t runs pass 6 on chunk t, the exchange t - 2, the end swap of t - 3, the centre swap of t - 4
    // and pass 9 on row t - 6, each only where that chunk exists.
    for (int64_t t = 0; t < n + 6; ++t) {
        if (t < n)
            detail::chainChunk(B + t * 64, A + t * 64, kb.data() + offsetAfter(start6, t * 63));
        if (with7 && t >= 2 && t - 2 < n - 1)
            detail::exchangeNeighbours(A + (t - 2) * 64, t - 2);
        if (with8 && t >= 3 && t - 3 < n)
            end8(t - 3);
        if (with8 && t >= 4 && t - 4 < n)
            centre8(t - 4);
        if (with9 && t >= 6 && t - 6 < n)
            row9(t - 6);
    }
    index = with8 ? after8 : after6;
    return with9;
}

void decodeInverses9to6(std::span<uint8_t> in, std::span<uint8_t> out, const KeyValues& key, KeyIndex& index,
                        int64_t Aextra)
{
    const int64_t n = static_cast<int64_t>(in.size()) / 64;
    const bool with7 = Aextra >= 4, with8 = Aextra >= 6, with9 = Aextra >= 8;
    const auto kb = detail::doubledKey(key);
    const int64_t entry = index.value(); // the inverse of pass 9 ends where it starts
    KeyIndex after8(entry);
    if (with8)
        after8.retreat(2 * n);
    const int64_t start6 = after8.value();
    detail::ColumnKeys columnKeys;
    if (with9)
        detail::fillColumnKeys(columnKeys, kb, n);

    uint8_t* I = in.data();
    uint8_t* O = out.data();
    uint8_t below[64]; // the row below as the inverse of pass 9 gave it
    uint8_t row[64];
    // Chunk c through the inverses of passes 9 and 8 into `out`; rows go from the last to the first.
    auto prepare = [&](int64_t c) {
        const uint8_t* x = I + c * 64;
        if (with9) {
            const uint8_t* rowKey = columnKeys.at[offsetAfter(entry, std::min(c + 1, n - 1))];
            detail::unchainColumns(I + c * 64, c + 1 < n ? below : nullptr, row, rowKey);
            std::memcpy(below, row, 64);
            x = row;
        }
        if (with8) {
            const int64_t m = c + 1;
            KeyIndex stageA(entry), stageB(entry);
            stageA.retreat(n - m);
            stageB.retreat(2 * n - m);
            uint8_t middle[64];
            detail::middleSwapInto(x, middle, stageA.of(key) % 21 + Aextra);
            detail::endSwapInto(middle, O + c * 64, stageB.of(key) % 21 + Aextra);
        } else {
            std::memcpy(O + c * 64, x, 64);
        }
    };
    // The inverse of pass 6 takes chunk u once the exchanges u - 1 and u are undone. Step t prepares chunk
    // n - 1 - t, undoes the exchange n - t and the chain of chunk n + 3 - t, each only where it exists:
    // going from the last chunk to the first, and a little behind, so that no step reads bytes the step
    // before has only just written in pieces.
    for (int64_t t = 0; t < n + 4; ++t) {
        if (t < n)
            prepare(n - 1 - t);
        const int64_t step = n - t;
        if (with7 && step >= 0 && step <= n - 2)
            detail::exchangeNeighbours(O + step * 64, step);
        const int64_t u = n + 3 - t;
        if (u >= 0 && u < n) {
            const int64_t startOfChunk = offsetAfter(start6, -(n - 1 - u) * 63);
            detail::unchainChunk(O + u * 64, I + u * 64, kb.data() + KeyIndex::wrap(startOfChunk - 63));
        }
    }
    index = after8;
    index.retreat(63 * n);
}

void decodeInverses4to1(std::span<uint8_t> in, std::span<uint8_t> out, const KeyValues& key, KeyIndex& index,
                        int64_t Aextra, int64_t Asec, bool current)
{
    const int64_t n = static_cast<int64_t>(in.size()) / 64;
    KeyIndex after4(index.value());
    after4.retreat(n);
    const int64_t parityKey = after4.of(key); // the inverse of pass 3 and the older pair swap read it here
    const int64_t lastBlock = n == 0 ? 0 : (n - 1) / kBlock * kBlock;
    // The inverse of pass 4 walks the chunks from the last to the first: so do the blocks.
    for (int64_t first = lastBlock; first >= 0; first -= kBlock) {
        const int64_t end = std::min(n, first + kBlock);
        auto blockIn = chunkRange(in, first, end);
        auto blockOut = chunkRange(out, first, end);
        inversePass4(blockIn, blockOut, key, index, Aextra);
        tripleDeal(blockOut, blockIn, parityKey);
        inversePass2(blockIn);
        if (current)
            inversePass1(blockIn, Asec);
        else
            olderPairSwapVariant(blockIn, parityKey % 2 != 0);
    }
    if (!current)
        index.down();
}

} // namespace kalv::cipher
