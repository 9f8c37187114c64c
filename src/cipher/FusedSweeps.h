#pragma once

#include "cipher/KeyIndex.h"

#include <cstdint>
#include <span>

// Runs of consecutive passes done in one sweep over the buffers, a few chunks at a time, so that the data
// goes through the memory once per run instead of once per pass. Each gives exactly the result of its
// passes run one after the other (EncoderPasses.h, DecoderOps.h), key walk included. The key index of
// every step follows from the chunk's place, so each sweep spreads over the pool's threads, one
// contiguous range of chunks each.
namespace kalv::cipher {

class WorkerPool;

// Encoder passes 1 to 5: from `a` into `b`; `a` is left as it was.
void encodePasses1to5(std::span<const uint8_t> a, std::span<uint8_t> b, const KeyValues& key, KeyIndex& index,
                      int64_t Aextra, int64_t Asec, WorkerPool& pool);
// Encoder passes 6 to 9 as Aextra switches them on: the data starts in `b`; returns true when it ends in
// `b` (pass 9 ran), false when in `a`.
bool encodePasses6to9(std::span<uint8_t> a, std::span<uint8_t> b, const KeyValues& key, KeyIndex& index,
                      int64_t Aextra, WorkerPool& pool);

// Decoder, current generation: the inverses of passes 9 (with the buffer copy), 8, 7 and 6 as Aextra
// switches them on. The data starts and ends in `in`.
void decodeInverses9to6(std::span<uint8_t> in, const KeyValues& key, KeyIndex& index, int64_t Aextra,
                        WorkerPool& pool);
// Decoder, both generations: the inverses of passes 5, 4, 3 and 2, then the inverse of pass 1 (current)
// or the older pair swap; from `in` into `out`, `in` left as it was.
void decodeInverses5to1(std::span<const uint8_t> in, std::span<uint8_t> out, const KeyValues& key, KeyIndex& index,
                        int64_t Aextra, int64_t Asec, bool current, WorkerPool& pool);

} // namespace kalv::cipher
