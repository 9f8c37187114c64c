#include "DescendantChart.h"

#include "base/RecordTables.h"
#include "members/MemberModel.h"
#include "startup/Module1.h"

#include <QtGlobal>

#include <algorithm>

namespace kalv
{
namespace
{

// Name field widths of List2..List5: every row is 27 or 28 characters wide.
constexpr std::array<int64_t, 6> NameWidth { 0, 0, 21, 19, 18, 17 };

} // namespace

DescendantChart::DescendantChart(const Module1& m)
    : m_tables(&m)
    , m_walk(m)
    , m_lists(m)
{
}

int64_t DescendantChart::count(int list) const
{
    switch (list) {
    case 2:
        return L2T;
    case 3:
        return L3T;
    case 4:
        return L4T;
    case 5:
        return L5T;
    default:
        return 0;
    }
}

int64_t& DescendantChart::counter(int64_t list)
{
    Q_ASSERT(list >= 2 && list <= 5);
    return list == 2 ? L2T : list == 3 ? L3T : list == 4 ? L4T : L5T;
}

// The target in bytes 2 and 3 of a list, read whatever its count byte says; 0 when it names no
// loaded record.
int64_t DescendantChart::firstTarget(int64_t list) const
{
    return firstReferenceTarget(*m_tables, list);
}

DescendantChart::Outcome DescendantChart::PedMakenK(int64_t member)
{
    const Module1& m = *m_tables;
    mbrrec = member;
    if (member <= 0 || m.om.checked(member) != member)
        return Outcome::Unchanged;
    couple.clear();
    for (auto& list : lists)
        list.clear();
    m_lists.reset(m);
    m_childrenListOf.assign(static_cast<size_t>(std::clamp<int64_t>(m.recmax, 0, kRecordCapacity)) + 1, -1);
    m_stepsBefore = m_walk.steps();
    L2T = L3T = L4T = L5T = 0;
    if (!ZoekMemberK())
        return Outcome::NothingFollows;

    Lijstnr = 2;
    Letter.clear();
    Zoekkinderen(mbrrec);
    for (Lijstnr = 3; Lijstnr <= 5; ++Lijstnr) {
        const std::vector<ChartRow>& above = lists[static_cast<size_t>(Lijstnr - 1)];
        const auto rows = static_cast<int64_t>(above.size());
        // Damaged lists can make every generation many times larger than the one above: a full
        // list ends its pass.
        const std::vector<ChartRow>& filled = lists[static_cast<size_t>(Lijstnr)];
        for (tel2 = 0; tel2 < rows && static_cast<int64_t>(filled.size()) < kExpansionLimit; ++tel2) {
            aw = 0;
            const ChartRow row = above[static_cast<size_t>(tel2)];
            Letter = left(row.text, Lijstnr - 2);
            rec1 = row.number;
            Zoekkinderen(rec1);
            if (aw == 1 && static_cast<int64_t>(filled.size()) < kExpansionLimit)
                lists[static_cast<size_t>(Lijstnr)].push_back({ "- ", 0 });
        }
    }
    return Outcome::Built;
}

bool DescendantChart::ZoekMemberK()
{
    const Module1& m = *m_tables;
    const WalkEnd children = m_walk.toKind(mbrrec, 26);
    recnr = children.record;
    if (children.found)
        couple.push_back({ fitLeft(m.gegeven(mbrrec), 20), 0 });
    if (m.om(recnr) == 0)
        return false;

    const WalkEnd partners = m_walk.toKind(mbrrec, 25);
    recnr = partners.record;
    if (partners.found) {
        if (const int64_t partner = firstTarget(recnr)) {
            Relnr = partner;
            couple.push_back({ fitLeft(m.gegeven(Relnr), 20), 0 });
        }
    }
    const WalkEnd parents = m_walk.toKind(mbrrec, 24);
    recnr = parents.record;
    if (parents.found) {
        // Also a list that names no loaded record gives the button its caption and number (those of
        // the empty record 0): the button never leads to the parent of the chart shown before.
        Relnr = firstTarget(recnr);
        parentCaption = fitLeft(m.gegeven(Relnr), 24) + "  " + str(Relnr);
        parentNumber = Relnr;
    }
    return true;
}

// The children list a member's rows expand to: the first children list along its chain or, when it
// has none, the first partner's, if the last partners list met on the way holds two or more; 0 for
// none.
int64_t DescendantChart::childrenListOf(int64_t member)
{
    const Module1& m = *m_tables;
    const auto at = static_cast<size_t>(member);
    if (at >= m_childrenListOf.size())
        m_childrenListOf.resize(at + 1, -1);
    if (m_childrenListOf[at] >= 0)
        return m_childrenListOf[at];

    int64_t partners = 0;
    const WalkEnd own = m_walk.toKind(member, 26, [&](int64_t record) {
        if (m.om(record) == 25)
            partners = record;
    });
    int64_t list = own.record;
    if (m.om(list) != 26 && partners != 0) {
        const std::string_view text = m.gegeven(partners);
        teller = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
        if (teller >= 2)
            list = m_walk.toKind(firstTarget(partners), 26).record;
    }
    if (m.om(list) != 26)
        list = 0;
    m_childrenListOf[at] = static_cast<int32_t>(list);
    return list;
}

void DescendantChart::Zoekkinderen(int64_t member)
{
    const Module1& m = *m_tables;
    if (member <= 0 || m.om.checked(member) != member)
        return;
    const int64_t list = childrenListOf(member);
    if (list == 0)
        return;

    aw = 1;
    const std::string_view text = m.gegeven(list);
    teller = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    const size_t at = static_cast<size_t>(Lijstnr);
    const int64_t width = NameWidth[at];
    int64_t position = 0;
    // A list continued in another list record reads on there: each child once, in order.
    std::vector<ChartRow>& rows = lists[at];
    for (const uint16_t child : m_lists.references(list)) {
        if (static_cast<int64_t>(rows.size()) >= kExpansionLimit)
            break;
        ++position;
        rec1 = child;
        const char letter = static_cast<char>(64 + std::min<int64_t>(position, 191));
        Bytes row = (Lijstnr > 2 ? Letter : Bytes()) + letter + ' ';
        row += fitLeft(m.gegeven(rec1), width);
        row += fitRight(str(m.vorig(rec1)), 5);
        rows.push_back({ std::move(row), m.vorig(rec1) });
        ++counter(Lijstnr);
    }
}

} // namespace kalv
