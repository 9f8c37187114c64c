#include "cipher/FusedSweeps.h"

#include "cipher/DecoderOps.h"
#include "cipher/EncoderPasses.h"
#include "cipher/PassSupport.h"
#include "cipher/WorkerPool.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace kalv::cipher {

using detail::offsetAfter;

namespace {
// Rows per tile of the sweeps that join the block-wise passes with the column transposition: a multiple
// of 6, so that pairs and triples never straddle two tiles, and of 64, so that the transposition turns
// whole 64 x 64 squares; small enough that a tile stays in the cache through all its passes.
constexpr int64_t kBlock = 6 * 64;
// Those sweeps' ranges start at a multiple of both as well.
constexpr int64_t kPairsTriplesAndSquares = 3 * 64;

// One thread's tile: its rows, scratch rows for the passes that cannot work in place, and the rows
// turned into columns.
struct Tile {
    uint8_t rows[kBlock * 64];
    uint8_t scratch[kBlock * 64];
    uint8_t columns[64][kBlock];
};

Tile& threadTile()
{
    static thread_local Tile tile;
    return tile;
}

// The `rows` rows of the tile turned into its columns, and back.
void rowsToColumns(Tile& t, int64_t rows)
{
    int64_t r = 0;
    for (; r + 64 <= rows; r += 64)
        detail::transpose64(t.rows + r * 64, 64, &t.columns[0][r], kBlock);
    for (; r < rows; ++r)
        for (int64_t j = 0; j < 64; ++j)
            t.columns[j][r] = t.rows[r * 64 + j];
}

void columnsToRows(Tile& t, int64_t rows)
{
    int64_t r = 0;
    for (; r + 64 <= rows; r += 64)
        detail::transpose64(&t.columns[0][r], kBlock, t.rows + r * 64, 64);
    for (; r < rows; ++r)
        for (int64_t j = 0; j < 64; ++j)
            t.rows[r * 64 + j] = t.columns[j][r];
}

using Chunk = std::array<uint8_t, 64>;

Chunk chunkAt(const uint8_t* buffer, int64_t c)
{
    Chunk out;
    std::memcpy(out.data(), buffer + c * 64, 64);
    return out;
}

// What every range of the encoder's passes 6 to 9 shares.
struct Encode6to9 {
    const KeyValues& key;
    std::array<uint8_t, 128> kb;
    int64_t n, Aextra;
    bool with7, with8, with9;
    int64_t start6, start8, start9;
    detail::ColumnKeys columnKeys;
};

// The chunks next to a range that its sweep reads from `b` but another thread overwrites: the one before
// it and the two after it, copied before the threads start.
struct EncodeEdges {
    Chunk before {}, after[2] {};
};

// Chunks in flight: a sweep's step t works on chunks no more than six apart, so a chunk that only passes
// through (written, worked on and read again within those steps) can live in slot c mod 8 of a small
// buffer of the thread's own instead of going out to memory and back.
using InFlight = uint8_t[8][64];

// Passes 6 to 9 on chunks first..end - 1. Chunk c is final for pass 7 once the exchanges c - 1 and c are
// done, and pass 9 on row end - 1 reads row end after pass 8; so the range's sweep also runs passes 6 to 8
// on the chunk before it and the two after it, from their copies and into buffers of its own. When pass 9
// runs, what passes 6 to 8 make is wanted only by it, and stays in flight.
void encode6to9Range(const Encode6to9& s, uint8_t* A, uint8_t* B, ChunkRange range, const EncodeEdges& edges)
{
    const int64_t n = s.n, first = range.first, end = range.end;
    const int64_t lo = first > 0 ? first - 1 : 0;
    const int64_t hi = std::min(n, end + 2);
    const int64_t last8 = std::min(n, end + 1);
    uint8_t outside[3][64];
    InFlight inFlight;
    auto a = [&](int64_t c) -> uint8_t* {
        if (s.with9)
            return inFlight[c & 7];
        return c < first ? outside[0] : c >= end ? outside[1 + c - end] : A + c * 64;
    };
    auto b = [&](int64_t c) {
        return c < first ? edges.before.data() : c >= end ? edges.after[c - end].data() : B + c * 64;
    };
    // The two steps of pass 8 and pass 9 follow a few chunks behind, so that no step reads bytes the step
    // before has only just written in pieces.
    uint8_t ended[2][64];
    auto end8 = [&](int64_t c) {
        KeyIndex at(s.start8);
        at.advance(c + 1);
        detail::endSwapInto(a(c), ended[c & 1], at.of(s.key) % 21 + s.Aextra);
    };
    auto centre8 = [&](int64_t c) {
        KeyIndex at(s.start8);
        at.advance(n + c + 1);
        detail::middleSwapInto(ended[c & 1], a(c), at.of(s.key) % 21 + s.Aextra);
    };
    auto row9 = [&](int64_t r) { // 0-based row; reads rows r and r + 1 after pass 8, writes row r of B
        const uint8_t* rowKey = s.columnKeys.at[offsetAfter(s.start9, std::min(r + 1, n - 1))];
        detail::chainColumns(a(r), r + 1 < n ? a(r + 1) : nullptr, B + r * 64, rowKey);
    };
    // Step t runs pass 6 on chunk lo + t, the exchange two behind, the end swap three behind, the centre
    // swap four behind and pass 9 six behind, each only where that chunk is wanted.
    for (int64_t t = 0; t < hi - lo + 6; ++t) {
        const int64_t c = lo + t;
        if (c < hi)
            detail::chainChunk(b(c), a(c), s.kb.data() + offsetAfter(s.start6, c * 63));
        if (s.with7 && c - 2 >= lo && c - 1 < hi)
            detail::exchangeNeighbours(a(c - 2), a(c - 1), c - 2);
        if (s.with8 && c - 3 >= first && c - 3 < last8)
            end8(c - 3);
        if (s.with8 && c - 4 >= first && c - 4 < last8)
            centre8(c - 4);
        if (s.with9 && c - 6 >= first && c - 6 < end)
            row9(c - 6);
    }
}

// What every range of the decoder's inverses 9 to 6 shares.
struct Decode9to6 {
    const KeyValues& key;
    std::array<uint8_t, 128> kb;
    int64_t n, Aextra;
    bool with7, with8, with9;
    int64_t entry, start6;
    detail::ColumnKeys columnKeys;

    const uint8_t* rowKey(int64_t c) const { return columnKeys.at[offsetAfter(entry, std::min(c + 1, n - 1))]; }
};

// The rows next to a range as the inverse of pass 9 leaves them (the encoded rows where it does not run):
// the one before it and the one after it. The inverse of pass 9 runs up each column, so the row after a
// range is known only once the ranges below it are done; decode9Carries works them out first.
struct DecodeEdges {
    Chunk before {}, after {};
};

// The inverse of pass 9 on rows first..end - 1 as if the row after them were all zero; the last row of
// all has no row after it. The result for row `first` differs from the true one by the true row after
// the range, added or taken off as the range's length is even or odd.
//
// Row c comes out as w_c less the row after it, where w_c is the encoded row reversed plus its column
// keys (less them for the last row of all). So row `first` is the alternating sum w_first - w_first+1
// + w_first+2 - ...: sums of independent rows instead of a chain of dependent ones, and the reversal,
// a mere reordering of the bytes, applied once to the sum.
Chunk unchainWithZeroBelow(const Decode9to6& s, const uint8_t* I, ChunkRange range)
{
    uint8_t even[64] = {}, odd[64] = {}, keys[64] = {};
    auto add = [](uint8_t* sum, const uint8_t* row) {
        for (int j = 0; j < 64; ++j)
            sum[j] = static_cast<uint8_t>(sum[j] + row[j]);
    };
    auto take = [](uint8_t* sum, const uint8_t* row) {
        for (int j = 0; j < 64; ++j)
            sum[j] = static_cast<uint8_t>(sum[j] - row[j]);
    };
    for (int64_t c = range.first; c < range.end; ++c) {
        const bool plus = (c - range.first) % 2 == 0;
        add(plus ? even : odd, I + c * 64);
        // The key counts with the row's sign, turned round for the last row of all.
        if (plus == (c + 1 < s.n))
            add(keys, s.rowKey(c));
        else
            take(keys, s.rowKey(c));
    }
    take(even, odd);
    Chunk first;
    detail::reverse64(even, first.data());
    add(first.data(), keys);
    return first;
}

// The edges of every range, the ranges' own rows still untouched in I.
std::vector<DecodeEdges> decodeEdges(const Decode9to6& s, const uint8_t* I, const std::vector<ChunkRange>& ranges,
                                     WorkerPool& pool)
{
    std::vector<DecodeEdges> edges(ranges.size());
    if (!s.with9) {
        for (size_t k = 0; k < ranges.size(); ++k) {
            if (ranges[k].first > 0)
                edges[k].before = chunkAt(I, ranges[k].first - 1);
            if (ranges[k].end < s.n)
                edges[k].after = chunkAt(I, ranges[k].end);
        }
        return edges;
    }
    // The first range's own rows give no other range an edge.
    std::vector<Chunk> partial(ranges.size());
    pool.run(static_cast<int>(ranges.size()), [&](int k) {
        if (k > 0)
            partial[static_cast<size_t>(k)] = unchainWithZeroBelow(s, I, ranges[static_cast<size_t>(k)]);
    });
    Chunk after {}; // the true first row of the range after this one
    for (size_t k = ranges.size(); k-- > 0;) {
        const ChunkRange& r = ranges[k];
        Chunk top = partial[k];
        if (r.end < s.n) {
            edges[k].after = after;
            const bool odd = (r.end - r.first) % 2 != 0;
            for (int j = 0; j < 64; ++j)
                top[static_cast<size_t>(j)] = static_cast<uint8_t>(odd ? top[j] - after[j] : top[j] + after[j]);
        }
        if (r.first > 0)
            detail::unchainColumns(I + (r.first - 1) * 64, top.data(), edges[k].before.data(), s.rowKey(r.first - 1));
        after = top;
    }
    return edges;
}

// The inverses 9 to 6 on chunks first..end - 1. The inverse of pass 6 takes chunk u once the exchanges
// u - 1 and u are undone: so the chunk before the range and the one after it go through the inverses of
// passes 9 and 8 too, from their edges. What the inverses of passes 9 to 7 make is wanted only by the
// inverse of pass 6, four steps later, and stays in flight.
void decode9to6Range(const Decode9to6& s, uint8_t* I, ChunkRange range, const DecodeEdges& edges)
{
    const int64_t n = s.n, first = range.first, end = range.end;
    const int64_t lo = first > 0 ? first - 1 : 0;
    const int64_t hi = std::min(n, end + 1);
    InFlight inFlight;
    auto o = [&](int64_t c) { return inFlight[c & 7]; };
    Chunk below = edges.after; // the row below as the inverse of pass 9 gave it
    uint8_t row[64];
    // Chunk c through the inverses of passes 9 and 8; rows go from the last to the first.
    auto prepare = [&](int64_t c) {
        const uint8_t* x = c < first ? edges.before.data() : c >= end ? edges.after.data() : I + c * 64;
        if (s.with9 && c >= first && c < end) {
            detail::unchainColumns(x, c + 1 < n ? below.data() : nullptr, row, s.rowKey(c));
            std::memcpy(below.data(), row, 64);
            x = row;
        }
        if (s.with8) {
            const int64_t m = c + 1;
            KeyIndex stageA(s.entry), stageB(s.entry);
            stageA.retreat(n - m);
            stageB.retreat(2 * n - m);
            uint8_t middle[64];
            detail::middleSwapInto(x, middle, stageA.of(s.key) % 21 + s.Aextra);
            detail::endSwapInto(middle, o(c), stageB.of(s.key) % 21 + s.Aextra);
        } else {
            std::memcpy(o(c), x, 64);
        }
    };
    // Step t prepares chunk hi - 1 - t, undoes the exchange hi - t and the chain of chunk hi + 3 - t, each
    // only where it is wanted: from the last chunk to the first, and a little behind, so that no step reads
    // bytes the step before has only just written in pieces.
    for (int64_t t = 0; t < hi - lo + 4; ++t) {
        const int64_t c = hi - 1 - t;
        if (c >= lo)
            prepare(c);
        if (s.with7 && c + 1 >= lo && c + 2 < hi)
            detail::exchangeNeighbours(o(c + 1), o(c + 2), c + 1);
        const int64_t u = c + 4;
        if (u >= first && u < end) {
            const int64_t startOfChunk = offsetAfter(s.start6, -(n - 1 - u) * 63);
            detail::unchainChunk(o(u), I + u * 64, s.kb.data() + KeyIndex::wrap(startOfChunk - 63));
        }
    }
}

} // namespace

void encodePasses1to5(std::span<const uint8_t> a, std::span<uint8_t> b, const KeyValues& key, KeyIndex& index,
                      int64_t Aextra, int64_t Asec, WorkerPool& pool)
{
    const int64_t n = static_cast<int64_t>(a.size()) / 64;
    const int64_t pass3Key = index.of(key); // read once, before pass 4 moves the index
    const int64_t start = index.value();
    KeyIndex after(start);
    after.advance(n); // pass 4 steps once per chunk
    after.up();       // pass 5 once
    const bool descending = after.of(key) % 2 != 0;
    pool.forEach(pool.split(n, kPairsTriplesAndSquares), [&](const ChunkRange& range) {
        Tile& t = threadTile();
        for (int64_t row = range.first; row < range.end; row += kBlock) {
            const int64_t rows = std::min(kBlock, range.end - row);
            const std::span<uint8_t> block(t.rows, static_cast<size_t>(rows * 64));
            const std::span<uint8_t> other(t.scratch, block.size());
            std::memcpy(block.data(), a.data() + row * 64, block.size());
            pass1SecondsShift(block, Asec);
            pass2PairSwap(block);
            pass3TripleInterleave(block, other, pass3Key);
            KeyIndex local(start);
            local.advance(row);
            pass4MiddleSwap(other, block, key, local, Aextra);
            // Pass 5: byte j of row r goes to stream place j * n + (place of r in the row order), so each
            // column of the tile goes out as one run.
            rowsToColumns(t, rows);
            const int64_t place = descending ? n - row - rows : row;
            for (int64_t j = 0; j < 64; ++j)
                detail::copyRun(t.columns[j], b.data() + j * n + place, rows, descending);
        }
    });
    index = after;
}

bool encodePasses6to9(std::span<uint8_t> a, std::span<uint8_t> b, const KeyValues& key, KeyIndex& index,
                      int64_t Aextra, WorkerPool& pool)
{
    const int64_t n = static_cast<int64_t>(a.size()) / 64;
    Encode6to9 s {key, detail::doubledKey(key), n, Aextra, Aextra >= 4, Aextra >= 6, Aextra >= 8, 0, 0, 0, {}};
    s.start6 = index.value();
    KeyIndex after6(s.start6);
    after6.advance(63 * n);
    s.start8 = after6.value();
    KeyIndex after8(s.start8);
    after8.advance(2 * n);
    s.start9 = after8.value();
    if (s.with9)
        detail::fillColumnKeys(s.columnKeys, s.kb, n);

    const std::vector<ChunkRange> ranges = pool.split(n, 1);
    std::vector<EncodeEdges> edges(ranges.size());
    for (size_t k = 0; k < ranges.size(); ++k) {
        const ChunkRange& r = ranges[k];
        if (r.first > 0)
            edges[k].before = chunkAt(b.data(), r.first - 1);
        for (int64_t i = 0; i < 2 && r.end + i < n; ++i)
            edges[k].after[i] = chunkAt(b.data(), r.end + i);
    }
    pool.run(static_cast<int>(ranges.size()), [&](int k) {
        encode6to9Range(s, a.data(), b.data(), ranges[static_cast<size_t>(k)], edges[static_cast<size_t>(k)]);
    });
    index = s.with8 ? after8 : after6;
    return s.with9;
}

void decodeInverses9to6(std::span<uint8_t> in, const KeyValues& key, KeyIndex& index, int64_t Aextra,
                        WorkerPool& pool)
{
    const int64_t n = static_cast<int64_t>(in.size()) / 64;
    Decode9to6 s {key, detail::doubledKey(key), n, Aextra, Aextra >= 4, Aextra >= 6, Aextra >= 8, 0, 0, {}};
    s.entry = index.value(); // the inverse of pass 9 ends where it starts
    KeyIndex after8(s.entry);
    if (s.with8)
        after8.retreat(2 * n);
    s.start6 = after8.value();
    if (s.with9)
        detail::fillColumnKeys(s.columnKeys, s.kb, n);

    const std::vector<ChunkRange> ranges = pool.split(n, 1);
    const std::vector<DecodeEdges> edges = decodeEdges(s, in.data(), ranges, pool);
    pool.run(static_cast<int>(ranges.size()), [&](int k) {
        decode9to6Range(s, in.data(), ranges[static_cast<size_t>(k)], edges[static_cast<size_t>(k)]);
    });
    index = after8;
    index.retreat(63 * n);
}

void decodeInverses5to1(std::span<const uint8_t> in, std::span<uint8_t> out, const KeyValues& key, KeyIndex& index,
                        int64_t Aextra, int64_t Asec, bool current, WorkerPool& pool)
{
    const int64_t n = static_cast<int64_t>(in.size()) / 64;
    const bool descending = index.of(key) % 2 != 0;
    index.down();
    const int64_t entry = index.value();
    KeyIndex after4(entry);
    after4.retreat(n); // the inverse of pass 4 steps down once per chunk
    const int64_t parityKey = after4.of(key); // the inverse of pass 3 and the older pair swap read it here
    pool.forEach(pool.split(n, kPairsTriplesAndSquares), [&](const ChunkRange& range) {
        Tile& t = threadTile();
        for (int64_t row = range.first; row < range.end; row += kBlock) {
            const int64_t rows = std::min(kBlock, range.end - row);
            // The inverse of pass 5: row r byte j is stream byte j * n + (place of r).
            const int64_t place = descending ? n - row - rows : row;
            for (int64_t j = 0; j < 64; ++j)
                detail::copyRun(in.data() + j * n + place, t.columns[j], rows, descending);
            columnsToRows(t, rows);
            const std::span<uint8_t> block(t.rows, static_cast<size_t>(rows * 64));
            const std::span<uint8_t> other(t.scratch, block.size());
            const std::span<uint8_t> target = out.subspan(static_cast<size_t>(row * 64), block.size());
            KeyIndex local(entry); // it walks the chunks from the last one
            local.retreat(n - (row + rows));
            inversePass4(block, other, key, local, Aextra);
            tripleDeal(other, target, parityKey);
            inversePass2(target);
            if (current)
                inversePass1(target, Asec);
            else
                olderPairSwapVariant(target, parityKey % 2 != 0);
        }
    });
    index = after4;
    if (!current)
        index.down();
}

} // namespace kalv::cipher
