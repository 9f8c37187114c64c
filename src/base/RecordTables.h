#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kalv
{

// Records 1..16,384 of the family data, header included.
inline constexpr int64_t kRecordCapacity = 16384;

// One column of the record tables. Reading a record number outside 1..recmax gives
// element 0, the empty record, so outside data can never read out of range; a chain
// that reaches 0 ends there. Only the loader writes, through set().
template <typename T> class RecordColumn
{
public:
    explicit RecordColumn(const int64_t& recmax)
        : m_recmax(recmax)
        , m_values(static_cast<size_t>(kRecordCapacity) + 1)
    {
    }
    RecordColumn(const RecordColumn&) = delete;
    RecordColumn& operator=(const RecordColumn&) = delete;

    const T& operator[](int64_t record) const { return m_values[static_cast<size_t>(checked(record))]; }
    const T& operator()(int64_t record) const { return (*this)[record]; }

    // Stores a value for records 1..capacity; anything else is ignored, so element 0 stays empty.
    // Assigned in place, so a text given as a string_view reuses the room its element already has.
    template <typename V> void set(int64_t record, V&& value)
    {
        if (record >= 1 && record <= kRecordCapacity)
            m_values[static_cast<size_t>(record)] = std::forward<V>(value);
    }
    void clear() { std::fill(m_values.begin(), m_values.end(), T {}); }

    // The record number itself when it lies in 1..recmax (and within the tables), else 0.
    int64_t checked(int64_t record) const
    {
        return record >= 1 && record <= m_recmax && record <= kRecordCapacity ? record : 0;
    }

private:
    const int64_t& m_recmax;
    std::vector<T> m_values;
};

} // namespace kalv
