#include "MemberModel.h"

#include "base/RecordTables.h"
#include "startup/Module1.h"

#include <algorithm>
#include <deque>

namespace kalv
{

int64_t memberOf(const Module1& m, int64_t record)
{
    const int64_t owner = m.vorig(record);
    return owner >= 1 ? owner : record;
}

GenderBranch genderBranch(int64_t code)
{
    if (code > 0 || code < -11)
        return {};
    const int64_t value = -code;
    GenderBranch out;
    out.valid = true;
    out.branch = static_cast<int>(value / 3) + 1;
    switch (value % 3) {
    case 1:
        out.gender = Gender::Male;
        break;
    case 2:
        out.gender = Gender::Female;
        break;
    default:
        out.gender = Gender::NotRecorded;
        break;
    }
    return out;
}

std::vector<int64_t> memberChain(const Module1& m, int64_t head)
{
    std::vector<int64_t> chain;
    // A chain that comes back to a record it has passed (damaged data) would repeat itself from
    // there: it ends before the record comes a second time.
    std::vector<bool> passed(static_cast<size_t>(std::max<int64_t>(m.recmax, 0)) + 1);
    int64_t record = m.om.checked(head);
    for (int64_t steps = 0; record >= 1 && steps < m.recmax && !passed[static_cast<size_t>(record)]; ++steps) {
        passed[static_cast<size_t>(record)] = true;
        chain.push_back(record);
        record = m.om.checked(m.volgend(record));
    }
    return chain;
}

namespace
{
// The target in bytes 2i+2 and 2i+3 of a list's text (i from 0), which the caller knows are there.
int64_t targetAt(const Module1& m, std::string_view text, int64_t i)
{
    const auto high = static_cast<unsigned char>(text[static_cast<size_t>(1 + 2 * i)]);
    const auto low = static_cast<unsigned char>(text[static_cast<size_t>(2 + 2 * i)]);
    return m.om.checked(high * 256 + low);
}
} // namespace

int64_t firstReferenceTarget(const Module1& m, int64_t listRecord)
{
    const std::string_view text = m.gegeven(listRecord);
    return text.size() < 3 ? 0 : targetAt(m, text, 0);
}

std::vector<int64_t> referenceTargets(const Module1& m, int64_t listRecord)
{
    const std::string_view text = m.gegeven(listRecord);
    if (text.empty())
        return {};
    const auto present = static_cast<int64_t>((text.size() - 1) / 2);
    const int64_t count = std::min<int64_t>({ static_cast<unsigned char>(text[0]), 13, present });
    std::vector<int64_t> targets;
    targets.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        targets.push_back(targetAt(m, text, i));
    return targets;
}

std::vector<ReferenceEntry> readReferenceList(const Module1& m, int64_t listRecord)
{
    // Each list read so far, with the list whose link brought it in, so that the lists a pending
    // entry came through can be told.
    struct ListRead {
        int64_t list;
        size_t from;
    };
    constexpr size_t kNone = static_cast<size_t>(-1);
    struct Pending {
        int64_t target;
        size_t from;
    };
    std::vector<ListRead> lists { { listRecord, kNone } };
    std::deque<Pending> pending;
    for (const int64_t target : referenceTargets(m, listRecord))
        pending.push_back({ target, 0 });

    std::vector<ReferenceEntry> entries;
    // Damaged data can link back to a list that is still being read: such a link stays an entry of
    // its own but is not followed, so every list is read once along any line of links. Lists that
    // link to the same list more than once could still multiply without end: no more than recmax
    // links are followed, and the reading stops at the expansion limit.
    int64_t linksFollowed = 0;
    for (int64_t position = 1; !pending.empty() && position <= kExpansionLimit; ++position) {
        const Pending entry = pending.front();
        pending.pop_front();
        const bool link = isListKind(m.om(entry.target));
        entries.push_back({ position, entry.target, link });
        if (!link)
            continue;
        bool beingRead = false;
        for (size_t at = entry.from; at != kNone && !beingRead; at = lists[at].from)
            beingRead = lists[at].list == entry.target;
        if (beingRead || ++linksFollowed > m.recmax)
            continue;
        lists.push_back({ entry.target, entry.from });
        const std::vector<int64_t> linked = referenceTargets(m, entry.target);
        for (auto it = linked.rbegin(); it != linked.rend(); ++it)
            pending.push_front({ *it, lists.size() - 1 });
    }
    return entries;
}

} // namespace kalv
