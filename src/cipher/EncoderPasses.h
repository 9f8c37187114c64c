#pragma once

#include "cipher/KeyIndex.h"

#include <array>
#include <cstdint>
#include <span>

// The nine scrambling passes of the encoder. Every pass works on whole buffers of 64-byte chunks
// (n = size / 64, n >= 1) and takes the key index it walks up; none reports progress or yields.
namespace kalv::cipher {

using Bytes64 = std::span<uint8_t>;
using ConstBytes64 = std::span<const uint8_t>;

// The two block exchanges inside one chunk, width x in 0..32.
// Middle swap: the x bytes before the centre trade places with the x bytes after it.
void middleSwap(const uint8_t* chunk, uint8_t* out, int64_t x);
// End swap: the first x bytes trade places with the last x bytes.
void endSwap(const uint8_t* chunk, uint8_t* out, int64_t x);

// The two nine-cell orders of pass 3: entry p (0..8) names the cell put at position p + 1 of a block,
// as chunk (0..2) * 3 + byte (0..2).
const std::array<int, 9>& tripleOrder(bool oddKey);

// Pass 1: every byte + Asec.
void pass1SecondsShift(Bytes64 a, int64_t Asec);
// Pass 2: chunks 1-2, 3-4, ... trade places with their byte pairs swapped; an odd last chunk stays.
void pass2PairSwap(Bytes64 a);
// Pass 3: each whole triple interleaved block by block in the order the key value's parity picks; the
// one or two chunks after the last triple copied. The key index does not move.
void pass3TripleInterleave(ConstBytes64 a, Bytes64 b, int64_t keyValue);
// Pass 4: per chunk a step up and a middle swap of width key mod 19 + Aextra.
void pass4MiddleSwap(ConstBytes64 b, Bytes64 a, const KeyValues& key, KeyIndex& index, int64_t Aextra);
// Rows read column by column, the rows ascending or descending, packed into new chunks.
void columnTranspose(ConstBytes64 a, Bytes64 b, bool descending);
// The same for rows firstRow..endRow - 1 (0-based) only: what they give, wherever it lands.
void columnTranspose(ConstBytes64 a, Bytes64 b, bool descending, int64_t firstRow, int64_t endRow);
// Pass 5: one step up; the key value's parity picks the row order of the column transposition.
void pass5ColumnTransposition(ConstBytes64 a, Bytes64 b, const KeyValues& key, KeyIndex& index);
// Pass 6: bytes 1..63 of each chunk become b[j] + b[j + 1] - K, one step up before each; byte 64 becomes
// b[64] + K with the key value of byte 63.
void pass6ByteChaining(ConstBytes64 b, Bytes64 a, const KeyValues& key, KeyIndex& index);
// Pass 7: neighbouring chunks m, m + 1 exchange their even positions when m is odd, their odd ones when even.
void pass7AlternateExchange(Bytes64 a);
// Pass 8, first step: per chunk a step up and an end swap of width key mod 21 + Aextra.
void pass8EndSwap(ConstBytes64 a, Bytes64 b, const KeyValues& key, KeyIndex& index, int64_t Aextra);
// Pass 8, second step: per chunk a step up and a middle swap of width key mod 21 + Aextra.
void pass8CentreSwap(ConstBytes64 b, Bytes64 a, const KeyValues& key, KeyIndex& index, int64_t Aextra);
// Pass 9: down every column, row r becomes A(r) + A(r + 1) - K (a step up before each of rows 1..n-1),
// row n becomes A(n) + K with the key value of row n - 1; each result chunk holds its columns reversed.
void pass9ColumnChaining(ConstBytes64 a, Bytes64 b, const KeyValues& key, KeyIndex& index);

} // namespace kalv::cipher
