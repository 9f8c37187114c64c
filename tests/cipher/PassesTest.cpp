// Every encoder pass against its inverse, and the known answers of single passes and inverses.
#include "cipher/DecoderOps.h"
#include "cipher/EncoderPasses.h"
#include "cipher/PassSupport.h"
#include "cipher/CipherHeader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

using namespace kalv::cipher;

namespace {

using Buffer = std::vector<uint8_t>;

Buffer randomChunks(int64_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    Buffer b(static_cast<size_t>(n * 64));
    for (auto& x : b)
        x = static_cast<uint8_t>(rng());
    return b;
}

// Key values 0..255; parity 0 makes every value even, 1 every value odd, -1 mixes them.
KeyValues makeKey(unsigned seed, int parity)
{
    std::mt19937 rng(seed);
    KeyValues key {};
    for (size_t i = 1; i <= 64; ++i) {
        int v = static_cast<int>(rng() % 256);
        if (parity >= 0)
            v = (v & ~1) | parity;
        key[i] = v;
    }
    return key;
}

KeyValues constantKey(int value)
{
    KeyValues key {};
    for (size_t i = 1; i <= 64; ++i)
        key[i] = value;
    return key;
}

Buffer counting(int64_t n)
{
    Buffer b(static_cast<size_t>(n * 64));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<uint8_t>(i + 1);
    return b;
}

// A pass and its inverse: the encoder runs from `start`, the inverse from where the encoder ended.
struct PassPair {
    const char* name;
    std::function<void(const Buffer&, Buffer&, const KeyValues&, KeyIndex&)> encode;
    std::function<void(const Buffer&, Buffer&, const KeyValues&, KeyIndex&)> decode;
};

std::vector<PassPair> passPairs(int64_t Aextra)
{
    auto inPlace = [](auto f) {
        return [f](const Buffer& in, Buffer& out, const KeyValues&, KeyIndex&) {
            out = in;
            f(out);
        };
    };
    return {
        {"pass 1", [](const Buffer& in, Buffer& out, const KeyValues&, KeyIndex&) { out = in; pass1SecondsShift(out, 37); },
         [](const Buffer& in, Buffer& out, const KeyValues&, KeyIndex&) { out = in; inversePass1(out, 37); }},
        {"pass 2", inPlace([](Buffer& b) { pass2PairSwap(b); }), inPlace([](Buffer& b) { inversePass2(b); })},
        {"pass 3", [](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { pass3TripleInterleave(in, out, i.of(k)); },
         [](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { inversePass3(in, out, k, i); }},
        {"pass 4", [=](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { pass4MiddleSwap(in, out, k, i, Aextra); },
         [=](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { inversePass4(in, out, k, i, Aextra); }},
        {"pass 5", [](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { pass5ColumnTransposition(in, out, k, i); },
         [](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { inversePass5(in, out, k, i); }},
        {"pass 6", [](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { pass6ByteChaining(in, out, k, i); },
         [](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { inversePass6(in, out, k, i); }},
        {"pass 7", inPlace([](Buffer& b) { pass7AlternateExchange(b); }), inPlace([](Buffer& b) { inversePass7(b); })},
        {"pass 8",
         [=](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) {
             Buffer mid(in.size());
             pass8EndSwap(in, mid, k, i, Aextra);
             pass8CentreSwap(mid, out, k, i, Aextra);
         },
         [=](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { inversePass8(in, out, k, i, Aextra); }},
        {"pass 9", [](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { pass9ColumnChaining(in, out, k, i); },
         [](const Buffer& in, Buffer& out, const KeyValues& k, KeyIndex& i) { inversePass9(in, out, k, i); }},
    };
}

} // namespace

TEST(Passes, EveryInverseUndoesItsPassForBothParitiesAndChunkCounts)
{
    for (const int64_t n : {1, 2, 3, 4, 5, 7, 64}) {
        for (const int parity : {0, 1, -1}) {
            for (const int64_t start : {1, 10, 64}) {
                for (const int64_t Aextra : {0, 6, 9}) {
                    const KeyValues key = makeKey(static_cast<unsigned>(n * 7 + parity + 3), parity);
                    const Buffer plain = randomChunks(n, static_cast<unsigned>(n + start));
                    for (const auto& pair : passPairs(Aextra)) {
                        SCOPED_TRACE(::testing::Message() << pair.name << " n=" << n << " parity=" << parity
                                                          << " start=" << start << " Aextra=" << Aextra);
                        KeyIndex index(start);
                        Buffer encoded(plain.size());
                        pair.encode(plain, encoded, key, index);
                        Buffer decoded(plain.size());
                        pair.decode(encoded, decoded, key, index);
                        EXPECT_EQ(decoded, plain);
                        EXPECT_EQ(index.value(), start);
                    }
                }
            }
        }
    }
}

TEST(Passes, OlderOperationsAreUndoneByTheirCounterparts)
{
    for (const int64_t n : {1, 2, 3, 4, 5, 64}) {
        const Buffer plain = randomChunks(n, static_cast<unsigned>(n));
        for (const bool odd : {false, true}) {
            Buffer b = plain;
            olderPairSwapVariant(b, odd);
            if (n >= 2) {
                EXPECT_NE(b, plain);
            }
            olderPairSwapVariant(b, !odd);
            EXPECT_EQ(b, plain);

            // The triple deal undoes pass 3 of the same parity; the descending column deal undoes the
            // descending transposition.
            Buffer mixed(plain.size()), back(plain.size());
            pass3TripleInterleave(plain, mixed, odd ? 1 : 2);
            tripleDeal(mixed, back, odd ? 3 : 4);
            EXPECT_EQ(back, plain);
            columnTranspose(plain, mixed, odd);
            columnDeal(mixed, back, odd);
            EXPECT_EQ(back, plain);
        }
        const KeyValues key = makeKey(9, -1);
        Buffer swapped(plain.size()), back(plain.size());
        olderEndSwap(plain, swapped, key, KeyIndex(17), 5);
        olderEndSwap(swapped, back, key, KeyIndex(17), 5);
        EXPECT_EQ(back, plain);
    }
}

TEST(Passes, BlockSwapsOfTheEdgeCases)
{
    const Buffer c = counting(1);
    auto expectOrder = [&](const Buffer& out, std::vector<std::pair<int, int>> runs) {
        std::vector<int> want;
        for (auto [from, to] : runs)
            for (int v = from; v <= to; ++v)
                want.push_back(v);
        ASSERT_EQ(want.size(), 64u);
        for (size_t i = 0; i < 64; ++i)
            EXPECT_EQ(out[i], want[i]) << "byte " << i + 1;
    };
    Buffer out(64);
    middleSwap(c.data(), out.data(), 2);
    expectOrder(out, {{1, 30}, {33, 34}, {31, 32}, {35, 64}});
    endSwap(c.data(), out.data(), 4);
    expectOrder(out, {{61, 64}, {5, 60}, {1, 4}});
    middleSwap(c.data(), out.data(), 27);
    expectOrder(out, {{1, 5}, {33, 59}, {6, 32}, {60, 64}});
    middleSwap(c.data(), out.data(), 29);
    expectOrder(out, {{1, 3}, {33, 61}, {4, 32}, {62, 64}});
    endSwap(c.data(), out.data(), 29);
    expectOrder(out, {{36, 64}, {30, 35}, {1, 29}});
    middleSwap(c.data(), out.data(), 0);
    EXPECT_EQ(out, c);

    // Pass 4 with key 18 mod 19 and Aextra 9 gives width 27; the index steps before the read.
    KeyValues key = constantKey(0);
    key[2] = 18;
    KeyIndex index(1);
    pass4MiddleSwap(c, out, key, index, 9);
    expectOrder(out, {{1, 5}, {33, 59}, {6, 32}, {60, 64}});
    EXPECT_EQ(index.value(), 2);
    // Pass 8 with a key value that is a multiple of 21 and Aextra 6: width 6 in both steps.
    Buffer mid(64);
    KeyIndex eight(64);
    pass8EndSwap(c, mid, constantKey(42), eight, 6);
    expectOrder(mid, {{59, 64}, {7, 58}, {1, 6}});
    EXPECT_EQ(eight.value(), 1);
}

TEST(Passes, SubstitutionsOfTheEdgeCases)
{
    Buffer b(64, 250);
    pass1SecondsShift(b, 10);
    EXPECT_EQ(b[0], 4);
    Buffer s = {10, 59};
    s.resize(64, 0);
    inversePass1(s, 59);
    EXPECT_EQ(s[0], 207);
    EXPECT_EQ(s[1], 0);

    // Pass 6 on blanks with key values above 64: bytes 1..63 are (64 - K) mod 256, byte 64 is 32 + K of byte 63.
    KeyValues key {};
    for (size_t i = 1; i <= 64; ++i)
        key[i] = static_cast<int64_t>(60 + i);
    const Buffer blanks(64 * 3, ' ');
    Buffer out(blanks.size());
    KeyIndex index(10);
    pass6ByteChaining(blanks, out, key, index);
    EXPECT_EQ(out[0], static_cast<uint8_t>(64 - key[11]));
    EXPECT_EQ(out[53], static_cast<uint8_t>(64 - key[64]));
    EXPECT_EQ(out[54], static_cast<uint8_t>(64 - key[1]));
    EXPECT_EQ(out[62], static_cast<uint8_t>(64 - key[9]));
    EXPECT_EQ(out[63], static_cast<uint8_t>(32 + key[9]));
    EXPECT_EQ(index.value(), 7); // chunk 1 ends at 9, chunk 2 at 8, the pass at 7

    // Inverse of pass 6 with every key value 1 on a chunk of ones: odd positions 2, even ones 0.
    const Buffer ones(64, 1);
    Buffer plain(64);
    KeyIndex one(5);
    inversePass6(ones, plain, constantKey(1), one);
    for (size_t i = 0; i < 64; ++i)
        EXPECT_EQ(plain[i], i % 2 == 0 ? 2 : 0) << i;
    Buffer again(64);
    KeyIndex up(one.value());
    pass6ByteChaining(plain, again, constantKey(1), up);
    EXPECT_EQ(again, ones);
    Buffer five(64, 0);
    five[63] = 5;
    KeyIndex ten(1);
    inversePass6(five, plain, constantKey(10), ten);
    EXPECT_EQ(plain[63], 251);
    // Over three chunks the index walks 189 places down: from 10 to 13.
    KeyIndex walk(10);
    Buffer three(64 * 3);
    inversePass6(blanks, three, key, walk);
    EXPECT_EQ(walk.value(), 13);

    // Inverse of pass 9: a last-chunk byte 10 with key 200 gives 66; a chain step with key 5, encoded
    // byte 3 and decoded byte 250 below gives 14.
    // The decoder's first column reads byte 1 of every chunk and, with the reversal undone, gives byte 64.
    Buffer z(128, 0);
    z[0] = 3;       // chunk 1, byte 1
    z[64] = 10;     // chunk 2, byte 1
    KeyValues k9 = constantKey(0);
    k9[1] = 200;
    Buffer x(128);
    KeyIndex nine(1);
    inversePass9(z, x, k9, nine);
    EXPECT_EQ(x[127], 66);
    k9[1] = 5;
    z[64] = static_cast<uint8_t>(250 + 5); // decodes to 250
    inversePass9(z, x, k9, nine);
    EXPECT_EQ(x[127], 250);
    EXPECT_EQ(x[63], 14);
    EXPECT_EQ(nine.value(), 1);

    // Its second column (encoded byte 2, plain byte 63) uses the key value one index lower: 64 after 1.
    KeyValues k64 = constantKey(0);
    k64[64] = 9;
    Buffer z2(128, 0);
    inversePass9(z2, x, k64, nine);
    EXPECT_EQ(x[127], 0);
    EXPECT_EQ(x[126], static_cast<uint8_t>(-9));
    EXPECT_EQ(x[62], 18); // 0 - (-9) + 9

    // Inverse of pass 8 with one chunk from index 1: width from K(1) in stage A, K(64) in stage B, ends at 63.
    KeyValues k8 = constantKey(0);
    k8[1] = 21 + 2; // middle swap width 2 + Aextra 0
    k8[64] = 4;     // end swap width 4
    const Buffer c1 = [] {
        Buffer b(64);
        for (int i = 0; i < 64; ++i)
            b[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
        return b;
    }();
    Buffer mid(64), want(64), got(64);
    middleSwap(c1.data(), mid.data(), 2);
    endSwap(mid.data(), want.data(), 4);
    KeyIndex eight(1);
    inversePass8(c1, got, k8, eight, 0);
    EXPECT_EQ(got, want);
    EXPECT_EQ(eight.value(), 63);

    // Pass 9 with three chunks moves the index 128 places: whole turns.
    KeyIndex p9(10);
    Buffer o9(64 * 3);
    pass9ColumnChaining(blanks, o9, key, p9);
    EXPECT_EQ(p9.value(), 10);
}

TEST(Passes, MovesOfTheEdgeCases)
{
    const Buffer c = counting(3);
    auto chunk = [](const Buffer& b, int i) { return Buffer(b.begin() + (i - 1) * 64, b.begin() + i * 64); };

    // Triple deal of the values 1..192.
    Buffer out(192);
    tripleDeal(c, out, 2);
    EXPECT_EQ(Buffer(out.begin(), out.begin() + 3), (Buffer {1, 4, 7}));
    EXPECT_EQ(out[63], 190);
    EXPECT_EQ(Buffer(out.begin() + 64, out.begin() + 70), (Buffer {6, 9, 2, 15, 18, 11}));
    EXPECT_EQ(Buffer(out.begin() + 124, out.begin() + 128), (Buffer {186, 189, 182, 191}));
    EXPECT_EQ(Buffer(out.begin() + 128, out.begin() + 134), (Buffer {3, 8, 5, 12, 17, 14}));
    EXPECT_EQ(Buffer(out.begin() + 188, out.end()), (Buffer {183, 188, 185, 192}));
    tripleDeal(c, out, 7);
    EXPECT_EQ(Buffer(out.begin(), out.begin() + 6), (Buffer {7, 2, 5, 16, 11, 14}));
    EXPECT_EQ(Buffer(out.begin() + 60, out.begin() + 64), (Buffer {187, 182, 185, 190}));
    EXPECT_EQ(Buffer(out.begin() + 64, out.begin() + 70), (Buffer {4, 9, 8, 13, 18, 17}));
    EXPECT_EQ(Buffer(out.begin() + 124, out.begin() + 128), (Buffer {184, 189, 188, 191}));
    EXPECT_EQ(Buffer(out.begin() + 128, out.begin() + 134), (Buffer {1, 6, 3, 10, 15, 12}));
    EXPECT_EQ(Buffer(out.begin() + 188, out.end()), (Buffer {181, 186, 183, 192}));
    // Pass 3 is the other way round: it gives back the values 1..192.
    Buffer back(192);
    pass3TripleInterleave(out, back, 7);
    EXPECT_EQ(back, c);
    // Four chunks: chunk 4 is copied unchanged.
    const Buffer c4 = counting(4);
    Buffer o4(256);
    tripleDeal(c4, o4, 2);
    EXPECT_EQ(chunk(o4, 4), chunk(c4, 4));

    // Column deal and pass 5 with three chunks.
    columnDeal(c, out, false);
    for (int k = 0; k < 64; ++k) {
        EXPECT_EQ(out[static_cast<size_t>(k)], 3 * k + 1);
        EXPECT_EQ(out[static_cast<size_t>(64 + k)], 3 * k + 2);
        EXPECT_EQ(out[static_cast<size_t>(128 + k)], static_cast<uint8_t>(3 * k + 3));
    }
    columnDeal(c, out, true);
    EXPECT_EQ(out[128], 1);
    EXPECT_EQ(out[0], 3);
    KeyValues even = constantKey(2);
    KeyIndex five(64);
    pass5ColumnTransposition(c, out, even, five);
    EXPECT_EQ(five.value(), 1);
    EXPECT_EQ(Buffer(out.begin(), out.begin() + 4), (Buffer {1, 65, 129, 2}));
    EXPECT_EQ(out[63], 22); // byte 22 of chunk 1
    KeyIndex back5(1);
    inversePass5(c, out, even, back5);
    EXPECT_EQ(back5.value(), 64);

    // Pass 7 with three chunks A, B, C: A1 B2 A3 ..., C1 A2 C3 ..., B1 C2 B3 ...
    Buffer seven = c;
    inversePass7(seven);
    for (int k = 0; k < 64; ++k) {
        const bool odd = k % 2 == 0; // position k + 1
        EXPECT_EQ(seven[static_cast<size_t>(k)], odd ? c[static_cast<size_t>(k)] : c[static_cast<size_t>(64 + k)]);
        EXPECT_EQ(seven[static_cast<size_t>(64 + k)], odd ? c[static_cast<size_t>(128 + k)] : c[static_cast<size_t>(k)]);
        EXPECT_EQ(seven[static_cast<size_t>(128 + k)], odd ? c[static_cast<size_t>(64 + k)] : c[static_cast<size_t>(128 + k)]);
    }

    // Pass 2 / its inverse with two chunks A, B: B2 B1 B4 B3 ..., A2 A1 ...; an odd last chunk stays.
    Buffer two = c;
    inversePass2(two);
    EXPECT_EQ(Buffer(two.begin(), two.begin() + 4), (Buffer {66, 65, 68, 67}));
    EXPECT_EQ(Buffer(two.begin() + 64, two.begin() + 68), (Buffer {2, 1, 4, 3}));
    EXPECT_EQ(chunk(two, 3), chunk(c, 3));

    // The older pair swap steps the index back, 1 to 64; the odd variant gives Q1 P1 Q3 P3 ... / Q2 P2 ...
    Buffer pair = counting(2);
    KeyIndex older(1);
    olderPairSwap(pair, constantKey(3), older);
    EXPECT_EQ(older.value(), 64);
    EXPECT_EQ(Buffer(pair.begin(), pair.begin() + 4), (Buffer {65, 1, 67, 3}));
    EXPECT_EQ(Buffer(pair.begin() + 64, pair.begin() + 68), (Buffer {66, 2, 68, 4}));
}

TEST(Passes, OlderChainAndItsKeyWalk)
{
    KeyIndex walk(3);
    std::vector<int64_t> seen;
    for (int i = 0; i < 15; ++i) {
        walk.downBy(5);
        seen.push_back(walk.value());
    }
    EXPECT_EQ(seen, (std::vector<int64_t> {64, 59, 54, 49, 44, 39, 34, 29, 24, 19, 14, 9, 4, 64, 59}));

    KeyValues key = constantKey(0);
    key[20] = 77;
    Buffer e(64, 0);
    e[0] = 77;
    e[1] = 100;
    Buffer x(64);
    KeyIndex index(20);
    olderChain(e, x, key, index, 5);
    EXPECT_EQ(x[0], 0);
    EXPECT_EQ(x[1], (77 + 100) % 256);
    // 63 steps of 5 from 20: 15, 10, 5, then 64 and on down.
    KeyIndex expected(20);
    for (int i = 0; i < 63; ++i)
        expected.downBy(5);
    EXPECT_EQ(index.value(), expected.value());

    // The older end swap starts one above the key index and leaves the index alone.
    KeyValues widths = constantKey(0);
    widths[1] = 3; // width 3 + Aextra 1
    const Buffer c = counting(1);
    Buffer out(64);
    olderEndSwap(c, out, widths, KeyIndex(64), 1);
    EXPECT_EQ(Buffer(out.begin(), out.begin() + 4), (Buffer {61, 62, 63, 64}));
}

TEST(Passes, KeyIndexWrapsBothWays)
{
    KeyIndex i(64);
    i.up();
    EXPECT_EQ(i.value(), 1);
    i.down();
    EXPECT_EQ(i.value(), 64);
    i.advance(130);
    EXPECT_EQ(i.value(), 2);
    i.retreat(3);
    EXPECT_EQ(i.value(), 63);
}

TEST(Passes, ChainInverseOfWholeRegistersEqualsTheByteByByteOne)
{
    std::mt19937 rng(5);
    uint8_t keys[128], z[64], fast[64], slow[64];
    for (int round = 0; round < 200; ++round) {
        for (auto& k : keys)
            k = static_cast<uint8_t>(rng());
        for (auto& b : z)
            b = static_cast<uint8_t>(rng());
        const uint8_t* k = keys + round % 64;
        kalv::cipher::detail::unchainChunk(z, fast, k);
        kalv::cipher::detail::unchainChunkPortable(z, slow, k);
        ASSERT_EQ(std::vector<uint8_t>(fast, fast + 64), std::vector<uint8_t>(slow, slow + 64)) << round;
    }
}

TEST(Passes, PreviewShowsBytesBelow20AsDots)
{
    std::string chunk(64, ' ');
    chunk[0] = 19;
    chunk[1] = 20;
    chunk[2] = 0;
    chunk[3] = 'A';
    EXPECT_EQ(kalv::cipher::previewRow(chunk), "." "\x14" ".A" + std::string(60, ' '));
}
