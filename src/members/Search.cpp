/*
 * Implements the member-number search and the name search over rows that the RowText callback
 * supplies. The search keeps all of its cursor in Module1, so each call picks up where the last
 * one stopped: Zrec is the row, Zzoek the upper-cased target, ZL its length, Ztel the column and
 * Zmax the last start column. gevonden and FindRes record hits. The caller sets up Zzoek, ZL and
 * Zmax, then calls findStep once per Return or Next.
 */
#include "members/Search.h"

#include "base/ByteString.h"
#include "members/MemberIndex.h"
#include "startup/Module1.h"

#include <algorithm>

namespace kalv
{

bool isMemberNumberSearch(std::string_view search)
{
    // For example, "M12" gives 12 and is a number search, while "M0" or "MX" falls through to the
    // name search.
    return search.starts_with("M") && leadingNumber(search.substr(1)) > 0;
}

std::string memberNumberField(std::string_view search)
{
    // The six padding blanks make the result six wide: "M42" becomes four blanks and then "42",
    // and a longer number keeps only its last six characters.
    return right("      " + std::string(search.substr(1)), 6);
}

int findMemberNumberRow(Module1& m, int rowCount, const RowText& rowText)
{
    // The scan starts one past Zrec, at no lower than row 0. Zrec is stored for each row, so the
    // next call carries on after this hit.
    for (int64_t row = std::max<int64_t>(m.Zrec + 1, 0); row < rowCount; ++row) {
        m.Zrec = row;
        if (right(rowText(static_cast<int>(row)), 6) == m.Zzoek)
            return static_cast<int>(row);
    }
    return -1;
}

namespace
{

bool hitAt(const Module1& m, const std::string& row, int64_t column)
{
    // Zzoek is already upper-case, so only the row's slice is upper-cased; columns count from 1,
    // as Ztel does.
    if (upper(mid(row, column, m.ZL)) != m.Zzoek)
        return false;
    // A partial hit goes on inside a longer word; an occurrence followed by a blank is a whole word.
    return m.Zzoek.ends_with(' ') || mid(row, column + m.ZL, 1) != " ";
}

} // namespace

FindOutcome findStep(Module1& m, int rowCount, const RowText& rowText)
{
    FindOutcome outcome;
    m.gevonden = false;
    // With Zrec at -1, the first step reads row 0.
    if (m.Zrec < -1)
        m.Zrec = -1;
    // Each pass ends at the last row; a whole-word pass then drops one trailing blank.
    while (m.ZL > 0) {
        if (m.Zrec + 1 >= rowCount) {
            m.Zrec = rowCount - 1;
            if (!m.Zzoek.ends_with(' '))
                break;
            m.Zzoek.pop_back();
            m.ZL -= 1;
            m.Zrec = -1;
            continue;
        }
        m.Zrec += 1;
        const std::string row = rowText(static_cast<int>(m.Zrec));
        // Start columns run 1..Zmax; the caller sets Zmax to 28 - ZL.
        for (m.Ztel = 1; m.Ztel <= m.Zmax; ++m.Ztel) {
            if (hitAt(m, row, m.Ztel)) {
                outcome.hit = static_cast<int>(m.Zrec);
                m.gevonden = true;
                m.FindRes = true;
                break;
            }
        }
        if (m.gevonden)
            break;
    }
    // This also holds when the partial pass hits on the last row, so such a hit is shown and ends
    // the search at once.
    if (m.ZL <= 0 || (m.Zrec >= rowCount - 1 && !m.Zzoek.ends_with(' '))) {
        outcome.ended = true;
        m.Zzoek.clear();
        m.ZL = 0;
    }
    return outcome;
}

NewMemberRow readNewMemberRow(std::string_view row)
{
    NewMemberRow result;
    result.member = trailingMember(row);
    if (!row.empty()) {
        const auto last = static_cast<unsigned char>(row.back());
        // Unsigned, so 'A' (65) gives item 1 and 'B' gives item 2; a digit or blank gives 0.
        if (last > 64)
            result.mediaItem = last - 64;
    }
    return result;
}

} // namespace kalv
