#include "cipher/EncoderPasses.h"

#include "cipher/PassSupport.h"

#include <algorithm>
#include <cstring>

namespace kalv::cipher {

using detail::doubledKey;
using detail::offsetAfter;

namespace {
int64_t chunks(ConstBytes64 buffer)
{
    return static_cast<int64_t>(buffer.size()) / 64;
}
} // namespace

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

const std::array<int, 9>& tripleOrder(bool oddKey)
{
    // Cells as chunk * 3 + byte: even "A1 B3 C1 A2 C3 B1 A3 C2 B2", odd "C1 A2 C3 B1 A3 C2 A1 B3 B2".
    static const std::array<int, 9> even = {0, 5, 6, 1, 8, 3, 2, 7, 4};
    static const std::array<int, 9> odd = {6, 1, 8, 3, 2, 7, 0, 5, 4};
    return oddKey ? odd : even;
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

void pass3TripleInterleave(ConstBytes64 a, Bytes64 b, int64_t keyValue)
{
    const int64_t n = chunks(a);
    const auto& order = tripleOrder(keyValue % 2 != 0);
    // Source offset, within the triple's 192 bytes, of every byte of the interleaved record.
    std::array<uint8_t, 192> from {};
    for (int q = 0; q < 21; ++q)
        for (int p = 0; p < 9; ++p)
            from[static_cast<size_t>(9 * q + p)] = static_cast<uint8_t>(order[p] / 3 * 64 + 3 * q + order[p] % 3);
    from[189] = 63;
    from[190] = 127;
    from[191] = 191;
    const int64_t whole = n - n % 3;
    for (int64_t t = 0; t < whole; t += 3) {
        const uint8_t* in = a.data() + t * 64;
        uint8_t* out = b.data() + t * 64;
        for (size_t k = 0; k < 192; ++k)
            out[k] = in[from[k]];
    }
    std::memcpy(b.data() + whole * 64, a.data() + whole * 64, static_cast<size_t>((n - whole) * 64));
}

void pass4MiddleSwap(ConstBytes64 b, Bytes64 a, const KeyValues& key, KeyIndex& index, int64_t Aextra)
{
    const int64_t n = chunks(b);
    for (int64_t i = 0; i < n; ++i) {
        index.up();
        middleSwap(b.data() + i * 64, a.data() + i * 64, index.of(key) % 19 + Aextra);
    }
}

void columnTranspose(ConstBytes64 a, Bytes64 b, bool descending)
{
    const int64_t n = chunks(a);
    // Byte j of row r goes to stream place j * n + (place of r in the row order); walking the rows in
    // memory order keeps the 64 output streams each moving forward.
    for (int64_t r = 0; r < n; ++r) {
        const uint8_t* row = a.data() + r * 64;
        uint8_t* out = b.data() + (descending ? n - 1 - r : r);
        for (int64_t j = 0; j < 64; ++j)
            out[j * n] = row[j];
    }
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
        const uint8_t* y = b.data() + i * 64;
        uint8_t* out = a.data() + i * 64;
        const uint8_t* k = kb.data() + offsetAfter(start, i * 63); // k[j] is the key of byte j (1..63)
        for (int j = 0; j < 63; ++j)
            out[j] = static_cast<uint8_t>(y[j] + y[j + 1] - k[j + 1]);
        out[63] = static_cast<uint8_t>(y[63] + k[63]);
    }
    index.advance(63 * n);
}

void pass7AlternateExchange(Bytes64 a)
{
    const int64_t n = chunks(a);
    for (int64_t m = 1; m < n; ++m) {
        uint8_t* x = a.data() + (m - 1) * 64;
        uint8_t* y = x + 64;
        // m odd: the even positions 2, 4, ..., 64; m even: the odd positions 1, 3, ..., 63.
        for (int k = (m % 2 != 0) ? 1 : 0; k < 64; k += 2)
            std::swap(x[k], y[k]);
    }
}

void pass8EndSwap(ConstBytes64 a, Bytes64 b, const KeyValues& key, KeyIndex& index, int64_t Aextra)
{
    const int64_t n = chunks(a);
    for (int64_t i = 0; i < n; ++i) {
        index.up();
        endSwap(a.data() + i * 64, b.data() + i * 64, index.of(key) % 21 + Aextra);
    }
}

void pass8CentreSwap(ConstBytes64 b, Bytes64 a, const KeyValues& key, KeyIndex& index, int64_t Aextra)
{
    const int64_t n = chunks(b);
    for (int64_t i = 0; i < n; ++i) {
        index.up();
        middleSwap(b.data() + i * 64, a.data() + i * 64, index.of(key) % 21 + Aextra);
    }
}

void pass9ColumnChaining(ConstBytes64 a, Bytes64 b, const KeyValues& key, KeyIndex& index)
{
    const int64_t n = chunks(a);
    const auto kb = doubledKey(key);
    const int64_t start = index.value();
    // Column j (0-based) of row r (1-based) uses the index j * (n - 1) + min(r, n - 1) steps above the start.
    std::array<int64_t, 64> column {};
    for (int64_t j = 0; j < 64; ++j)
        column[static_cast<size_t>(j)] = KeyIndex::wrap(j * (n - 1));
    uint8_t rowKey[64];
    for (int64_t r = 1; r <= n; ++r) {
        const int64_t o = offsetAfter(start, std::min(r, n - 1));
        for (size_t j = 0; j < 64; ++j)
            rowKey[j] = kb[static_cast<size_t>(o + column[j])];
        const uint8_t* x = a.data() + (r - 1) * 64;
        uint8_t* out = b.data() + (r - 1) * 64;
        if (r < n) {
            const uint8_t* y = x + 64;
            for (int j = 0; j < 64; ++j)
                out[63 - j] = static_cast<uint8_t>(x[j] + y[j] - rowKey[j]);
        } else {
            for (int j = 0; j < 64; ++j)
                out[63 - j] = static_cast<uint8_t>(x[j] + rowKey[j]);
        }
    }
    index.advance(64 * (n - 1));
}

} // namespace kalv::cipher
