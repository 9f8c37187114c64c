// The passes spread over any number of threads give exactly what they give on one, for chunk counts on
// both sides of every place where the split into ranges changes.
#include "cipher/CipherRun.h"
#include "cipher/WorkerPool.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

using namespace kalv::cipher;

namespace {

// Copies the bytes in order into a chunk buffer, one element per character, so n chunks of plain
// text come from n * 64 random bytes.
ChunkBuffer chunksFrom(const std::string& bytes)
{
    return ChunkBuffer(bytes.begin(), bytes.end());
}

// Fills key entries 1 to 64 from bytes 0 to 63, leaving entry 0 value-initialised; the string must
// hold at least 64 bytes.
KeyValues keyFrom(const std::string& bytes)
{
    KeyValues key {};
    for (size_t i = 1; i <= 64; ++i)
        key[i] = static_cast<uint8_t>(bytes[i - 1]);
    return key;
}

// Chunk counts around every split of `threads` threads: single chunks per thread, the 192-chunk ranges
// of the sweeps that join the block-wise passes with the transposition, and a long buffer; and around
// their 384-row tiles.
std::set<int64_t> chunkCountsAround(int threads)
{
    std::set<int64_t> counts {1, 2, 3, 5, 383, 385, 769, 3001};
    // For 3 threads these loops add 2, 3, 4 and 384, 576, 768, so every count sits just below, on
    // and just above a split into one or 192 chunks per thread.
    for (const int64_t per : {1, 192})
        for (const int64_t delta : {-1, 0, 1})
            counts.insert(std::max<int64_t>(1, per * (threads + delta)));
    for (const int64_t delta : {-1, 0, 1})
        counts.insert(std::max<int64_t>(1, threads + delta));
    return counts;
}

// The defaulted comparison checks the bytes, keyIndex and check together, so a parallel run must
// agree with the serial one on all three.
struct RunResult {
    ChunkBuffer bytes;
    int64_t keyIndex = 0;
    std::string check;
    bool operator==(const RunResult&) const = default;
};

// Each call builds a fresh Module11, so nothing left by the serial run can reach the parallel one;
// level 67, for example, gives Aextra 7 and Amaal 1.
RunResult encodeWith(const ChunkBuffer& plain, const KeyValues& key, int level, const RunThreads& threads)
{
    Module11 m;
    m.ACodelist = plain;
    m.ACodeGetal = key;
    m.Aextra = level % 10;
    m.Amaal = level / 10 - 5;
    m.Asec = 27;
    ProgressReporter progress;
    encodeChunks(m, progress, threads);
    return {m.ACodelist, m.Acodetel, m.check};
}

// Acodetel is derived from the length, always between 1 and 64: 3001 chunks give 1 + 3001 % 64 =
// 58. check stays empty, so decoded runs are compared on bytes and Acodetel only.
RunResult decodeWith(const ChunkBuffer& coded, const KeyValues& key, int level, int64_t mark, const RunThreads& threads)
{
    Module11 m;
    m.ADecodelist = coded;
    m.ACodeGetal = key;
    m.Aextra = level % 10;
    m.Amaal = level / 10 - 5;
    m.Asec = 27;
    m.AMark = mark;
    m.Acodetel = 1 + static_cast<int64_t>(coded.size() / 64) % 64;
    ProgressReporter progress;
    // A false return from decodeChunks fails the test, but the result is still returned and
    // compared.
    EXPECT_TRUE(decodeChunks(m, progress, threads));
    return {m.ADecodelist, m.Acodetel, {}};
}

} // namespace

TEST(WorkerPool, SplitsIntoContiguousRangesOnTheirGrain)
{
    for (const int64_t n : {1, 2, 5, 6, 7, 47, 48, 49, 64, 385, 100000}) {
        for (const int parts : {1, 2, 3, 7, 8, 9}) {
            for (const int64_t grain : {1, 6, 64}) {
                SCOPED_TRACE(::testing::Message() << n << " chunks, " << parts << " parts, grain " << grain);
                const auto ranges = splitChunks(n, parts, grain);
                ASSERT_FALSE(ranges.empty());
                EXPECT_LE(ranges.size(), static_cast<size_t>(parts));
                // The count is the number of grains, capped by parts: 7 chunks with grain 6 make
                // two grains, so 3 parts yield 2 ranges.
                EXPECT_EQ(ranges.size(), std::min<size_t>(parts, static_cast<size_t>((n + grain - 1) / grain)));
                int64_t next = 0;
                for (const auto& r : ranges) {
                    EXPECT_EQ(r.first, next);
                    EXPECT_LT(r.first, r.end);
                    // Only starts must sit on the grain; the last range ends at n, as 7 does for
                    // grain 6.
                    EXPECT_EQ(r.first % grain, 0);
                    next = r.end;
                }
                EXPECT_EQ(next, n);
            }
        }
    }
}

TEST(WorkerPool, RunsEveryPartOnceInEveryRound)
{
    WorkerPool pool(5);
    EXPECT_EQ(pool.threads(), 5);
    for (int round = 0; round < 200; ++round) {
        const int parts = round % 6;
        std::atomic<int> mask = 0;
        // Each part adds 1 in its own four-bit field, so a part run twice shows as 2 there rather
        // than passing unnoticed; round 0, 6, ... asks for no parts and expects no call.
        pool.run(parts, [&](int part) { mask.fetch_add(1 << (4 * part)); });
        int want = 0;
        for (int p = 0; p < std::min(parts, 5); ++p)
            want += 1 << (4 * p);
        ASSERT_EQ(mask.load(), want) << "round " << round;
    }
}

TEST(WorkerPool, ThreadsFollowThePlanAndTheFileSize)
{
    EXPECT_EQ(WorkerPool::threadsFor(3, {}), 1);
    // By these expectations the second plan field is the size each thread needs: 6149 with 2048
    // allows 3 of the 8 threads asked, 5 with 1 allows all 5, and a first field of 0 asks for
    // coreCount().
    EXPECT_EQ(WorkerPool::threadsFor(1 << 20, {4, 2048}), 4);
    EXPECT_EQ(WorkerPool::threadsFor(3 * 2048 + 5, {8, 2048}), 3);
    EXPECT_EQ(WorkerPool::threadsFor(5, {8, 1}), 5);
    EXPECT_EQ(WorkerPool::threadsFor(1 << 20, {0, 1}), coreCount());
    EXPECT_GE(coreCount(), 1);
}

TEST(ParallelPasses, EncodeAndDecodeEqualTheSerialRunsAtEveryThreadSplit)
{
    for (const int threads : {2, 3, 4, 8, coreCount()}) {
        for (const int64_t n : chunkCountsAround(threads)) {
            for (const int level : {60, 64, 66, 67, 68, 99}) {
                SCOPED_TRACE(::testing::Message() << threads << " threads, " << n << " chunks, level " << level);
                // The seed differs per case, e.g. 3 threads, 385 chunks, level 67 give 338567, and
                // the key and text use neighbouring seeds.
                const unsigned seed = static_cast<unsigned>(threads * 100000 + n * 100 + level);
                const KeyValues key = keyFrom(kalv::test::randomBytes(64, seed));
                const ChunkBuffer plain = chunksFrom(kalv::test::randomBytes(static_cast<size_t>(n * 64), seed + 1));
                const RunThreads serial {1, 1}, parallel {threads, 1};

                const RunResult encoded = encodeWith(plain, key, level, serial);
                EXPECT_TRUE(encodeWith(plain, key, level, parallel) == encoded);
                // Any bytes decode alike, in both generations.
                for (const int64_t mark : {4, 2}) {
                    SCOPED_TRACE(::testing::Message() << "mark " << mark);
                    EXPECT_TRUE(decodeWith(plain, key, level, mark, parallel) == decodeWith(plain, key, level, mark, serial));
                }
            }
        }
    }
}
