/*
 * Reads how the record tables form members: vorig holds a detail record's head or a head's
 * gender-branch code, volgend chains a member's records, and a list record's text holds two-byte
 * record numbers after a count byte. Record numbers read from the data go through om.checked, and
 * readReferenceList hands the link-following reading to ReferenceLists.
 */
#include "MemberModel.h"
#include "ReferenceLists.h"

#include "base/RecordTables.h"
#include "startup/Module1.h"

#include <algorithm>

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
    // Code -7 gives value 7, branch 7/3+1 = 3 and remainder 1, male; code -11 gives branch 4,
    // female; code 0 gives branch 1, not recorded.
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
    // The walk ends at a record below 1, after recmax records, or at the first record seen twice.
    for (int64_t steps = 0; record >= 1 && steps < m.recmax && !passed[static_cast<size_t>(record)]; ++steps) {
        passed[static_cast<size_t>(record)] = true;
        chain.push_back(record);
        record = m.om.checked(m.volgend(record));
    }
    return chain;
}

int64_t referenceCount(std::string_view listText)
{
    if (listText.empty())
        return 0;
    // A six-byte text holds (6-1)/2 = 2 whole entries after its count byte; a trailing odd byte is
    // ignored.
    const auto present = static_cast<int64_t>((listText.size() - 1) / 2);
    return std::min<int64_t>({ static_cast<unsigned char>(listText[0]), 13, present });
}

int64_t referenceAt(const Module1& m, std::string_view listText, int64_t i)
{
    // Two bytes, high first: 0x01 0x2C give 300.
    const auto high = static_cast<unsigned char>(listText[static_cast<size_t>(1 + 2 * i)]);
    const auto low = static_cast<unsigned char>(listText[static_cast<size_t>(2 + 2 * i)]);
    return m.om.checked(high * 256 + low);
}

int64_t firstReferenceTarget(const Module1& m, int64_t listRecord)
{
    const std::string_view text = m.gegeven(listRecord);
    // Three bytes are the count byte and one entry.
    return text.size() < 3 ? 0 : referenceAt(m, text, 0);
}

std::vector<int64_t> referenceTargets(const Module1& m, int64_t listRecord)
{
    const std::string_view text = m.gegeven(listRecord);
    const int64_t count = referenceCount(text);
    std::vector<int64_t> targets;
    targets.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        targets.push_back(referenceAt(m, text, i));
    return targets;
}

std::vector<ReferenceEntry> readReferenceList(const Module1& m, int64_t listRecord)
{
    // A fresh ReferenceLists per call shares no reading with other calls, and sizes its tables to
    // recmax each time.
    ReferenceLists lists(m);
    return lists.entries(listRecord).all();
}

} // namespace kalv
