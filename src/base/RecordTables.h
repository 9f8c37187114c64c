#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalv
{

// Records 1..16,384 of the family data, header included.
inline constexpr int64_t kRecordCapacity = 16384;

// The most rows any walk that expands reference lists yields: a list read with its links, one
// generation list of a chart, a detail block, a lineage. No real family needs more than it holds
// records, and damaged lists that link the same list over and over would otherwise multiply
// until memory runs out.
inline constexpr int64_t kExpansionLimit = kRecordCapacity;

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

    // For the loader's bulk pass: the elements of records first..first+count-1 to write in a
    // row, or null when that range does not lie within 1..capacity.
    T* elements(int64_t first, int64_t count)
    {
        return first >= 1 && count >= 0 && first + count - 1 <= kRecordCapacity ? &m_values[static_cast<size_t>(first)]
                                                                                 : nullptr;
    }

    // The record number itself when it lies in 1..recmax (and within the tables), else 0.
    int64_t checked(int64_t record) const
    {
        return record >= 1 && record <= m_recmax && record <= kRecordCapacity ? record : 0;
    }

private:
    const int64_t& m_recmax;
    std::vector<T> m_values;
};

// The length of a record's text, columns 2-28 of its 38 bytes.
inline constexpr size_t kRecordTextLength = 27;

// The texts of the records: one fixed slot of 27 bytes and a length for each, so loading a
// family copies bytes and never allocates. Reads are checked like a RecordColumn's: a record
// number outside 1..recmax gives the empty text of record 0. A view stays valid until that
// record is set again.
class RecordTexts
{
public:
    explicit RecordTexts(const int64_t& recmax)
        : m_recmax(recmax)
        , m_slots(static_cast<size_t>(kRecordCapacity) + 1)
    {
    }
    RecordTexts(const RecordTexts&) = delete;
    RecordTexts& operator=(const RecordTexts&) = delete;

    std::string_view operator[](int64_t record) const
    {
        const Slot& slot = m_slots[static_cast<size_t>(checked(record))];
        return std::string_view(slot.bytes, slot.length);
    }
    std::string_view operator()(int64_t record) const { return (*this)[record]; }

    // Stores the first 27 bytes of a text for records 1..capacity (a shorter text keeps its
    // length, zero bytes included); anything else is ignored, so record 0 stays empty.
    void set(int64_t record, std::string_view text)
    {
        if (record >= 1 && record <= kRecordCapacity) {
            Slot& slot = m_slots[static_cast<size_t>(record)];
            slot.length = static_cast<unsigned char>(std::min(text.size(), kRecordTextLength));
            if (slot.length > 0)
                std::memcpy(slot.bytes, text.data(), slot.length);
        }
    }
    void clear() { std::fill(m_slots.begin(), m_slots.end(), Slot {}); }

    // The loader's bulk pass: a whole 27-byte text, copied at a fixed size. Ignored outside
    // records 1..capacity, like set().
    void setWhole(int64_t record, const char* text)
    {
        if (record >= 1 && record <= kRecordCapacity) {
            Slot& slot = m_slots[static_cast<size_t>(record)];
            std::memcpy(slot.bytes, text, kRecordTextLength);
            slot.length = kRecordTextLength;
        }
    }

    int64_t checked(int64_t record) const
    {
        return record >= 1 && record <= m_recmax && record <= kRecordCapacity ? record : 0;
    }

private:
    struct Slot {
        char bytes[kRecordTextLength] = {};
        unsigned char length = 0;
    };
    const int64_t& m_recmax;
    std::vector<Slot> m_slots;
};

} // namespace kalv
