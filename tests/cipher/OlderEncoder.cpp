#include "OlderEncoder.h"

#include "cipher/CipherHeader.h"
#include "cipher/CipherNames.h"
#include "cipher/CipherRun.h"
#include "cipher/DecoderOps.h"
#include "cipher/EncoderPasses.h"

#include <vector>

namespace kalv::cipher::test {

namespace {

enum class Op { Inverse9, Interleave, Inverse8, Chain, ColumnPass, EndSwap, Inverse7, Inverse6, Inverse5, Inverse4,
                Inverse3, Inverse2, PairSwap };

struct Step {
    Op op;
    int64_t entry = 0; // key index when the decoder begins the step
    int64_t exit = 0;  // and when it has finished it
};

// The decoder's older schedule, walked over a scratch buffer to learn the key index of every step.
std::vector<Step> olderSchedule(int64_t n, const KeyValues& key, int64_t Aextra, int64_t Amaal, int64_t start)
{
    std::vector<Step> steps;
    ChunkBuffer a(static_cast<size_t>(n * 64)), b(a.size());
    KeyIndex index(start);
    auto run = [&](Op op, auto&& body) {
        Step s {op, index.value(), 0};
        body();
        s.exit = index.value();
        steps.push_back(s);
    };
    for (int64_t cycle = 0; cycle < Amaal; ++cycle) {
        if (Aextra >= 7) {
            run(Op::Inverse9, [&] { inversePass9(a, b, key, index); });
            run(Op::Interleave, [] {});
        }
        if (Aextra >= 4)
            run(Op::Inverse8, [&] { inversePass8(a, b, key, index, Aextra); });
        run(Op::Chain, [&] { olderChain(a, b, key, index, 5); });
        run(index.of(key) % 2 != 0 ? Op::ColumnPass : Op::EndSwap, [] {});
        run(Op::Inverse7, [] {});
        run(Op::Inverse6, [&] { inversePass6(a, b, key, index); });
        run(Op::Inverse5, [&] { inversePass5(a, b, key, index); });
        run(Op::Inverse4, [&] { inversePass4(a, b, key, index, Aextra); });
        run(Op::Inverse3, [] {});
        run(Op::Inverse2, [] {});
        run(Op::PairSwap, [&] { olderPairSwap(a, key, index); });
    }
    return steps;
}

// Undoes the older chain that the decoder runs from `entry`: the same chunks and the same key walk.
void encodeChain(const ChunkBuffer& plain, ChunkBuffer& out, const KeyValues& key, int64_t entry)
{
    const int64_t n = static_cast<int64_t>(plain.size()) / 64;
    KeyIndex index(entry);
    for (int64_t m = n; m >= 1; --m) {
        const uint8_t* p = plain.data() + (m - 1) * 64;
        uint8_t* e = out.data() + (m - 1) * 64;
        e[0] = static_cast<uint8_t>(p[0] + index.of(key));
        for (int k = 1; k < 64; ++k) {
            e[k] = static_cast<uint8_t>(p[k] + p[k - 1] - index.of(key));
            index.downBy(5);
        }
    }
}

} // namespace

ChunkBuffer encodeOlder(const ChunkBuffer& plain, const KeyValues& key, int level, int64_t finalKeyIndex)
{
    const int64_t n = static_cast<int64_t>(plain.size()) / 64;
    const int64_t Aextra = level % 10;
    const int64_t Amaal = level / 10 - 5;
    const auto steps = olderSchedule(n, key, Aextra, Amaal, finalKeyIndex);
    ChunkBuffer data = plain;
    ChunkBuffer other(data.size());
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        KeyIndex from(it->exit); // the encoder's pass walks up from where the decoder's inverse ends
        const uint8_t entryValue = KeyIndex(it->entry).of(key);
        switch (it->op) {
        case Op::Inverse9:
            pass9ColumnChaining(data, other, key, from);
            break;
        case Op::Interleave:
        case Op::Inverse3:
            pass3TripleInterleave(data, other, entryValue);
            break;
        case Op::Inverse8: {
            ChunkBuffer mid(data.size());
            pass8EndSwap(data, mid, key, from, Aextra);
            pass8CentreSwap(mid, other, key, from, Aextra);
            break;
        }
        case Op::Chain:
            encodeChain(data, other, key, it->entry);
            break;
        case Op::ColumnPass:
            columnTranspose(data, other, true);
            break;
        case Op::EndSwap:
            olderEndSwap(data, other, key, KeyIndex(it->entry), Aextra);
            break;
        case Op::Inverse7:
            other = data;
            pass7AlternateExchange(other);
            break;
        case Op::Inverse6:
            pass6ByteChaining(data, other, key, from);
            break;
        case Op::Inverse5:
            pass5ColumnTransposition(data, other, key, from);
            break;
        case Op::Inverse4:
            pass4MiddleSwap(data, other, key, from, Aextra);
            break;
        case Op::Inverse2:
            other = data;
            pass2PairSwap(other);
            break;
        case Op::PairSwap:
            other = data;
            olderPairSwapVariant(other, entryValue % 2 == 0); // the other variant undoes it
            break;
        }
        std::swap(data, other);
    }
    return data;
}

std::string olderFile(const std::string& plain, int level, int64_t finalKeyIndex, const std::string& markField,
                      const std::string& ext)
{
    HeaderFields fields;
    fields.recipient = kNameList[0];
    fields.sender = kIdentity;
    fields.date = "Tuesday, March 3, 2009";
    fields.time = "21:07:45";
    fields.level = level;
    fields.finalKeyIndex = finalKeyIndex;
    fields.ext = ext;
    fields.check = "no check field";
    std::string header = composeHeader(fields);
    header.replace(64 + 41, 4, markField);
    const KeyValues key = buildKey(parseHeader(header));
    const ChunkBuffer encoded = encodeOlder(chunksOf(plain), key, level, finalKeyIndex);
    return header + std::string(encoded.begin(), encoded.end());
}

} // namespace kalv::cipher::test
