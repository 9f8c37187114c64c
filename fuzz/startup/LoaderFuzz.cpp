// Any bytes as a family data file: the loader stays within the tables and counts records
// the way the file's length says.
#include "base/ByteString.h"
#include "base/RecordTables.h"
#include "startup/DataLoader.h"
#include "startup/Module1.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kalv::Module1 m; // one state for every input: the tables are large
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kalv::LoadOutcome out = kalv::loadFamilyBytes(m, bytes);

    const auto length = static_cast<int64_t>(size);
    const int64_t records = length <= kalv::kDataRecordLength
        ? 2
        : 1 + (length - kalv::kDataRecordLength + kalv::kDataRecordLength - 1) / kalv::kDataRecordLength;
    const int64_t expected = records < kalv::kRecordCapacity ? records : kalv::kRecordCapacity;
    if (!out || m.recmax != expected || out.leftOut != records - expected || out.message.empty() != (out.leftOut == 0))
        std::abort();
    if (!m.gegeven[0].empty() || m.om[0] != 0 || m.vorig[0] != 0 || m.volgend[0] != 0)
        std::abort();
    for (int64_t r = 2; r <= m.recmax; ++r) {
        if (m.gegeven[r].size() > 27 || m.om[r] < -64 || m.om[r] > 255 - 64)
            std::abort();
        // A whole record reads as its own bytes say, whichever way the loader took through it.
        const auto at = static_cast<size_t>((r - 1) * kalv::kDataRecordLength);
        if (at + kalv::kDataRecordLength <= size) {
            const std::string_view record = bytes.substr(at, kalv::kDataRecordLength);
            if (m.om[r] != static_cast<unsigned char>(record[0]) - 64 || m.gegeven[r] != record.substr(1, 27)
                || m.vorig[r] != kalv::leadingNumber(record.substr(28, 5))
                || m.volgend[r] != kalv::leadingNumber(record.substr(33, 5)))
                std::abort();
        }
    }
    return 0;
}
