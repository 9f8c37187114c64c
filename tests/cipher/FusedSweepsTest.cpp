// The encoder and decoder runs sweep the buffers a block at a time; they must give exactly what the
// passes give one after the other.
#include "cipher/CipherRun.h"
#include "cipher/DecoderOps.h"
#include "cipher/EncoderPasses.h"

#include <gtest/gtest.h>

#include <random>

using namespace kalv::cipher;

namespace {

ChunkBuffer randomChunks(int64_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    ChunkBuffer b(static_cast<size_t>(n * 64));
    for (auto& x : b)
        x = static_cast<uint8_t>(rng());
    return b;
}

KeyValues randomKey(unsigned seed)
{
    std::mt19937 rng(seed);
    KeyValues key {};
    for (size_t i = 1; i <= 64; ++i)
        key[i] = static_cast<int64_t>(rng() % 256);
    return key;
}

// The encoder's cycles, pass after pass.
ChunkBuffer referenceEncode(ChunkBuffer a, const KeyValues& key, int64_t Aextra, int64_t Amaal, int64_t Asec,
                            int64_t& finalIndex)
{
    ChunkBuffer b(a.size());
    KeyIndex index(Aextra + 1);
    for (int64_t cycle = 0; cycle < Amaal; ++cycle) {
        pass1SecondsShift(a, Asec);
        pass2PairSwap(a);
        pass3TripleInterleave(a, b, index.of(key));
        pass4MiddleSwap(b, a, key, index, Aextra);
        pass5ColumnTransposition(a, b, key, index);
        pass6ByteChaining(b, a, key, index);
        if (Aextra >= 4)
            pass7AlternateExchange(a);
        if (Aextra >= 6) {
            pass8EndSwap(a, b, key, index, Aextra);
            pass8CentreSwap(b, a, key, index, Aextra);
        }
        if (Aextra >= 8) {
            pass9ColumnChaining(a, b, key, index);
            a = b;
        }
    }
    finalIndex = index.value();
    return a;
}

// The decoder's current schedule, operation after operation.
ChunkBuffer referenceDecode(ChunkBuffer in, const KeyValues& key, int64_t Aextra, int64_t Amaal, int64_t Asec,
                            int64_t start)
{
    ChunkBuffer out(in.size());
    KeyIndex index(start);
    for (int64_t cycle = 0; cycle < Amaal; ++cycle) {
        if (Aextra >= 8) {
            inversePass9(in, out, key, index);
            in = out;
        }
        if (Aextra >= 6) {
            inversePass8(in, out, key, index, Aextra);
            in = out;
        }
        if (Aextra >= 4)
            inversePass7(in);
        inversePass6(in, out, key, index);
        inversePass5(out, in, key, index);
        inversePass4(in, out, key, index, Aextra);
        inversePass3(out, in, key, index);
        inversePass2(in);
        inversePass1(in, Asec);
    }
    return in;
}

} // namespace

TEST(FusedSweeps, EncoderAndDecoderRunsEqualThePassesOneByOne)
{
    for (const int level : {60, 63, 64, 66, 67, 68, 75, 89, 99}) {
        for (const int64_t n : {1, 2, 3, 5, 7, 64, 385, 770}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " chunks " << n);
            const KeyValues key = randomKey(static_cast<unsigned>(level * 1000 + n));
            const ChunkBuffer plain = randomChunks(n, static_cast<unsigned>(n));
            const int64_t Aextra = level % 10, Amaal = level / 10 - 5, Asec = 41;

            int64_t finalIndex = 0;
            const ChunkBuffer want = referenceEncode(plain, key, Aextra, Amaal, Asec, finalIndex);
            Module11 e;
            e.ACodelist = plain;
            e.ACodeGetal = key;
            e.Aextra = Aextra;
            e.Amaal = Amaal;
            e.Asec = Asec;
            ProgressReporter progress;
            encodeChunks(e, progress);
            EXPECT_EQ(e.ACodelist, want);
            EXPECT_EQ(e.Acodetel, finalIndex);

            // Any bytes at all, not only encoded ones, decode the same both ways.
            const ChunkBuffer noise = randomChunks(n, static_cast<unsigned>(n + 7));
            Module11 d;
            d.ADecodelist = noise;
            d.ACodeGetal = key;
            d.Aextra = Aextra;
            d.Amaal = Amaal;
            d.Asec = Asec;
            d.AMark = 4;
            d.Acodetel = 1 + (n * 5) % 64;
            ASSERT_TRUE(decodeChunks(d, progress));
            EXPECT_EQ(d.ADecodelist, referenceDecode(noise, key, Aextra, Amaal, Asec, 1 + (n * 5) % 64));
        }
    }
}
