#include "MemberModel.h"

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
    int64_t record = m.om.checked(head);
    for (int64_t steps = 0; record >= 1 && steps < m.recmax; ++steps) {
        chain.push_back(record);
        record = m.om.checked(m.volgend(record));
    }
    return chain;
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
    for (int64_t i = 0; i < count; ++i) {
        const auto high = static_cast<unsigned char>(text[static_cast<size_t>(1 + 2 * i)]);
        const auto low = static_cast<unsigned char>(text[static_cast<size_t>(2 + 2 * i)]);
        targets.push_back(m.om.checked(high * 256 + low));
    }
    return targets;
}

std::vector<ReferenceEntry> readReferenceList(const Module1& m, int64_t listRecord)
{
    std::vector<ReferenceEntry> entries;
    const std::vector<int64_t> first = referenceTargets(m, listRecord);
    std::deque<int64_t> pending(first.begin(), first.end());
    // Links that come back to a list being read would never end: no more than recmax links are
    // followed, more than any well-formed family holds.
    int64_t linksFollowed = 0;
    for (int64_t position = 1; !pending.empty(); ++position) {
        const int64_t target = pending.front();
        pending.pop_front();
        const bool link = isListKind(m.om(target));
        entries.push_back({ position, target, link });
        if (link && ++linksFollowed <= m.recmax) {
            const std::vector<int64_t> linked = referenceTargets(m, target);
            pending.insert(pending.begin(), linked.begin(), linked.end());
        }
    }
    return entries;
}

} // namespace kalv
