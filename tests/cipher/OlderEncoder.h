#pragma once

#include "cipher/KeyIndex.h"
#include "cipher/Module11.h"

#include <cstdint>
#include <string>

namespace kalv::cipher::test {

// Writes files of the older generation, which no encoder of this program writes any more: every decoder
// operation of the older schedule is undone, from the last to the first, by its counterpart, each from
// the key index the decoder will meet it with. `finalKeyIndex` is the index the header then stores.
ChunkBuffer encodeOlder(const ChunkBuffer& plain, const KeyValues& key, int level, int64_t finalKeyIndex);

// A whole older .rvk file: the header as the current writer makes it, with `mark` in the MARK field.
std::string olderFile(const std::string& plain, int level, int64_t finalKeyIndex, const std::string& markField,
                      const std::string& ext);

} // namespace kalv::cipher::test
