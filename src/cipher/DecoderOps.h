#pragma once

#include "cipher/KeyIndex.h"

#include <cstdint>
#include <span>

// The decoder's operations: the inverse of every encoder pass and the three operations only older files
// carry. Each works on whole buffers of 64-byte chunks (n = size / 64, n >= 1) and walks the key index
// back exactly as far as its counterpart walked it up; none reports progress or yields.
namespace kalv::cipher {

using Bytes64 = std::span<uint8_t>;
using ConstBytes64 = std::span<const uint8_t>;

// Inverse of pass 9: rows n down to 1 of every column, the index stepping down after rows n-1..1; the
// index ends where it started.
void inversePass9(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index);
// Inverse of pass 8: the middle swap undone over chunks n..1, then the end swap over chunks n..1, each
// width key mod 21 + Aextra, one step down per chunk and stage.
void inversePass8(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index, int64_t Aextra);
// Inverse of pass 7 (its own inverse), in place.
void inversePass7(Bytes64 buffer);
// Inverse of pass 6: chunks n..1, bytes 64..1, one step down after each of bytes 63..1.
void inversePass6(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index);
// The column deal: the stream of `in` dealt column by column to the rows, ascending or descending.
void columnDeal(ConstBytes64 in, Bytes64 out, bool descending);
// The same for rows firstRow..endRow - 1 (0-based) only.
void columnDeal(ConstBytes64 in, Bytes64 out, bool descending, int64_t firstRow, int64_t endRow);
// Inverse of pass 5: the parity of the current key value picks the row order, then one step down.
void inversePass5(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index);
// Inverse of pass 4: chunks n..1, middle swap of width key mod 19 + Aextra, one step down per chunk.
void inversePass4(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index, int64_t Aextra);
// The triple deal: each whole triple de-interleaved by the order the key value's parity picks; the
// leftover chunks copied. Used by the inverse of pass 3 and by the older-generation interleave.
void tripleDeal(ConstBytes64 in, Bytes64 out, int64_t keyValue);
// Inverse of pass 3: the triple deal with the parity at the current index (which does not move).
void inversePass3(ConstBytes64 in, Bytes64 out, const KeyValues& key, const KeyIndex& index);
// Inverse of pass 2 (its own inverse), in place.
void inversePass2(Bytes64 buffer);
// Inverse of pass 1: every byte - Asec, in place.
void inversePass1(Bytes64 buffer, int64_t Asec);

// Older generation.
// The chain: chunks n..1; byte 1 = e - K; byte k = K + e - previous, the index going down by `step`
// after each of bytes 2..64 (below 1 it is set to 64).
void olderChain(ConstBytes64 in, Bytes64 out, const KeyValues& key, KeyIndex& index, int64_t step);
// The end swap of older files: a local index one above the key index per chunk, width key mod 20 + Aextra.
void olderEndSwap(ConstBytes64 in, Bytes64 out, const KeyValues& key, const KeyIndex& index, int64_t Aextra);
// The pair operation that ends an older cycle, one variant: the odd-key variant deals the odd positions
// of both chunks to the first, the even-key variant the even positions; each undoes the other.
void olderPairSwapVariant(Bytes64 buffer, bool oddKey);
// The pair operation with the parity at the current index, then one step down.
void olderPairSwap(Bytes64 buffer, const KeyValues& key, KeyIndex& index);

} // namespace kalv::cipher
