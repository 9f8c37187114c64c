#include "ChainWalk.h"

#include <algorithm>

namespace kalv
{

ChainWalker::ChainWalker(const Module1& m)
    : m_tables(&m)
{
}

WalkEnd ChainWalker::toKind(int64_t start, int64_t kind)
{
    return toKind(start, kind, [](int64_t) {});
}

void ChainWalker::beginTrail()
{
    const size_t size = static_cast<size_t>(std::clamp<int64_t>(m_tables->recmax, 0, kRecordCapacity)) + 1;
    if (m_seen.size() < size)
        m_seen.resize(size, m_stamp);
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
}

bool ChainWalker::enter(int64_t record)
{
    record = m_tables->om.checked(record);
    if (record == 0)
        return true; // record 0 ends every chain; it is never passed twice in a way that matters
    if (passed(record))
        return false;
    m_seen[static_cast<size_t>(record)] = m_stamp;
    return true;
}

} // namespace kalv
