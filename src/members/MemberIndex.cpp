/*
 * Builds the member index and the helpers that format and read its rows. indexRow ends each row
 * with the member number in six fixed columns, which trailingMember reads back. buildIndexRows
 * makes at most one row per record from start to recmax, drops rows by keepIndexRow's conventions
 * and orders the rest with sortedForReading, which compares packed collation prefixes before
 * collating whole rows. It writes C3C, naam and DefaultNaam on the shared Module1 as it goes.
 */
#include "MemberIndex.h"

#include "MemberModel.h"

#include "base/ByteString.h"
#include "base/Collation.h"
#include "startup/Module1.h"

#include <algorithm>

namespace kalv
{

std::string indexRow(std::string_view first, std::string_view second, int64_t member)
{
    // Built in one piece: the index makes one of these for every record.
    char number[6] = { ' ', ' ', ' ', ' ', ' ', ' ' };
    const std::string digits = str(member);
    // Only the last six digits fit: member 42 gives four spaces then "42", member 1234567 gives
    // "234567".
    const size_t shown = std::min<size_t>(digits.size(), 6);
    std::copy(digits.end() - static_cast<std::ptrdiff_t>(shown), digits.end(), number + 6 - shown);
    std::string row;
    row.reserve(first.size() + second.size() + 7);
    row.append(first);
    row.push_back(':');
    row.append(second);
    row.append(number, 6);
    return row;
}

int64_t trailingMember(std::string_view row)
{
    // Only the last five of the six number columns are read.
    return leadingNumber(right(row, 5));
}

std::string_view memberDateText(const Module1& m, int64_t head)
{
    const int64_t first = m.volgend(head);
    int64_t record = first;
    for (int i = 0; i < 3; ++i) {
        const int64_t kind = m.om(record);
        // Unlike mediaDateText, kind 14 counts as a date here too.
        if (kind == 3 || kind == 14)
            return m.gegeven(record);
        record = m.volgend(record);
    }
    return m.gegeven(first);
}

bool keepIndexRow(std::string_view row)
{
    if (row.empty() || row[0] == '?')
        return false;
    if (row.size() >= 2) {
        const std::string_view two = row.substr(0, 2);
        if (two == " ?" || two == "  " || two == " ." || row[1] == '-')
            return false;
    }
    return true;
}

namespace
{

// The first eight collation bytes from `from` on as one number, so that comparing numbers compares
// the folded texts.
uint64_t prefixKey(const std::string& text, size_t from)
{
    uint64_t key = 0;
    // The first byte lands in the top eight bits and bytes past the end pack as 0, so numeric
    // order of keys follows byte order of the folded prefixes.
    for (size_t i = 0; i < 8; ++i)
        key = (key << 8)
            | (from + i < text.size() ? collationByte(static_cast<unsigned char>(text[from + i])) : 0u);
    return key;
}

// Ascending in the reader's order of collate(), each row kept whole. Most rows differ in their first
// sixteen folded bytes, which are compared as two numbers; only rows that share them are collated in full.
std::vector<std::string> sortedForReading(std::vector<std::string> rows)
{
    struct Key {
        uint64_t first;
        uint64_t second;
        uint32_t row;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys.push_back({ prefixKey(rows[i], 0), prefixKey(rows[i], 8), static_cast<uint32_t>(i) });
    std::sort(keys.begin(), keys.end(), [&rows](const Key& a, const Key& b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        // Rows that tie on both keys fall back to collating the whole rows.
        return collatesBefore(rows[a.row], rows[b.row]);
    });
    std::vector<std::string> sorted;
    sorted.reserve(rows.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(rows[key.row]));
    return sorted;
}

} // namespace

std::vector<std::string> buildIndexRows(Module1& m)
{
    const bool total = m.indsize == "T";
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(std::max<int64_t>(0, m.recmax - m.start + 1)));
    for (int64_t r = std::max<int64_t>(m.start, 1); r <= m.recmax; ++r) {
        const int64_t owner = memberOf(m, r);
        // C3C holds the owner of the record being indexed while the loop runs and is cleared after
        // it.
        m.C3C = owner;
        // A head code below -2 is branch 2 or higher (genderBranch turns -3 into branch 2), so
        // this keeps branch 1 only.
        if (m.zavek1 == 1 && m.vorig(owner) < -2)
            continue;
        std::string row;
        const int64_t kind = m.om(r);
        // In normal mode only kind-1 records get a row; other records leave it empty, which
        // keepIndexRow drops.
        if (kind == 1)
            row = indexRow(m.gegeven(r), memberDateText(m, r), r);
        else if (total && !isListKind(kind))
            row = indexRow(m.gegeven(r), m.gegeven(owner), owner);
        // naam takes the row even when it is empty or later dropped by keepIndexRow.
        if (r == m.default_) {
            m.DefaultNaam = std::string(m.gegeven(r)) + "  Member " + str(r);
            m.naam = row;
        }
        if (keepIndexRow(row))
            rows.push_back(std::move(row));
    }
    m.C3C = 0;
    return sortedForReading(std::move(rows));
}

} // namespace kalv
