#include "members/MediaIndex.h"

#include "base/ByteString.h"
#include "media/MediaList.h"
#include "members/MemberIndex.h"
#include "startup/Module1.h"

#include <algorithm>

namespace kalv
{
namespace
{

// Here only a date record counts (kind 3); without one among the first three details, the first.
std::string_view mediaDateText(const Module1& m, int64_t head)
{
    const int64_t first = m.volgend(head);
    int64_t record = first;
    for (int i = 0; i < 3; ++i) {
        if (m.om(record) == 3)
            return m.gegeven(record);
        record = m.volgend(record);
    }
    return m.gegeven(first);
}

} // namespace

std::vector<std::string> buildMediaIndexRows(Module1& m, const MediaList& mediaList, char letter, int64_t& rec2)
{
    std::vector<std::string> rows;
    rec2 = 0;
    for (const std::string& line : mediaList.lines()) {
        if (!isKindLine(line, letter))
            continue;
        if (isKindLine(std::string_view(&letter, 1), 'P') && !endsWithNoCase(line, "pg"))
            continue;
        const int64_t n = leadingNumber(std::string_view(line).substr(1));
        if (n == rec2)
            continue;
        rec2 = n;
        // A line that names no loaded member ends a run but shows nobody.
        if (n < 1 || n > m.recmax)
            continue;
        if (std::string_view(m.gegeven(m.volgend(n))).starts_with(" ..."))
            continue;
        std::string row = indexRow(m.gegeven(n), mediaDateText(m, n), n);
        if (n == m.default_) {
            m.DefaultNaam = std::string(m.gegeven(n)) + "  Member " + str(n);
            m.naam = row;
        }
        rows.push_back(std::move(row));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace kalv
