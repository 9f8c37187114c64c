// Any bytes as a media list over a fuzzed family: the photograph, gravestone and document indexes
// come to an end, stay sorted and lead only to loaded members.
#include "media/MediaList.h"
#include "members/MediaIndex.h"
#include "members/MemberIndex.h"
#include "startup/DataLoader.h"
#include "startup/Module1.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// The first byte gives the number of family records that follow (38 bytes each), the second the
// start-up member; the rest is the media list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kalv::Module1 m;
    if (size < 2)
        return 0;
    const size_t familyBytes = std::min<size_t>(size - 2, size_t { data[0] } * kalv::kDataRecordLength);
    const std::string_view family(reinterpret_cast<const char*>(data + 2), familyBytes);
    const std::string_view list(reinterpret_cast<const char*>(data + 2 + familyBytes), size - 2 - familyBytes);
    kalv::loadFamilyBytes(m, family);
    m.default_ = data[1];
    const kalv::MediaList parsed = kalv::MediaList::parse(list);
    for (int64_t member = -1; member <= std::min<int64_t>(m.recmax, 64); ++member) {
        for (const uint32_t line : parsed.itemLines(member))
            if (line >= parsed.lines().size())
                std::abort();
        (void)parsed.textEntry(member);
    }

    for (char letter : { 'P', 'G', 'D' }) {
        int64_t rec2 = -1;
        const std::vector<std::string> rows = kalv::buildMediaIndexRows(m, parsed, letter, rec2);
        if (!std::is_sorted(rows.begin(), rows.end()))
            std::abort();
        for (const std::string& row : rows) {
            const int64_t member = kalv::trailingMember(row);
            if (member < 1 || member > m.recmax)
                std::abort();
        }
        if (rows.size() > list.size() / 2 + 1)
            std::abort();
    }
    return 0;
}
