#pragma once

#include "cipher/KeyIndex.h"

#include <array>
#include <cstdint>
#include <cstring>

// Helpers shared by the encoder's passes and the decoder's operations.
namespace kalv::cipher::detail {

// The key values twice over as bytes: entry t is the key value at index (t mod 64) + 1, so that a run of
// up to 64 consecutive indexes starting anywhere is one contiguous slice.
inline std::array<uint8_t, 128> doubledKey(const KeyValues& key)
{
    std::array<uint8_t, 128> out {};
    for (size_t t = 0; t < 128; ++t)
        out[t] = static_cast<uint8_t>(key[t % 64 + 1]);
    return out;
}

// Offset (0..63) of an index value 1..64 after `count` further steps up.
inline int64_t offsetAfter(int64_t indexValue, int64_t count)
{
    return KeyIndex::wrap(indexValue - 1 + count);
}

inline void swapBytePairs(const uint8_t* in, uint8_t* out)
{
    for (int k = 0; k < 64; k += 2) {
        out[k] = in[k + 1];
        out[k + 1] = in[k];
    }
}

} // namespace kalv::cipher::detail
