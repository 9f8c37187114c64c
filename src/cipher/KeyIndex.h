#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kalv::cipher {

// The 64 key values, ACodeGetal(1..64); element 0 is not used. Each value is the code of one byte of
// the key text, so it lies in 0..255.
using KeyValues = std::array<int64_t, 65>;

// The position in the key values, always 1..64. The encoder walks it up, the decoder walks it back.
class KeyIndex {
public:
    explicit KeyIndex(int64_t value = 1) : m_value(value) { }
    int64_t value() const { return m_value; }

    // Encoder step: 64 is followed by 1.
    void up() { m_value = m_value >= 64 ? 1 : m_value + 1; }
    // Decoder step: 1 is followed by 64.
    void down() { m_value = m_value <= 1 ? 64 : m_value - 1; }
    // The older chain's step: a result below 1 is set to 64, not wrapped, so 3 goes to 64 with step 5.
    void downBy(int64_t step)
    {
        m_value -= step;
        if (m_value < 1)
            m_value = 64;
    }
    // `count` single steps up (a negative count walks down).
    void advance(int64_t count) { m_value = wrap(m_value - 1 + count) + 1; }
    void retreat(int64_t count) { advance(-count); }

    // The key value at this index, as a byte.
    uint8_t of(const KeyValues& key) const { return static_cast<uint8_t>(key[static_cast<size_t>(m_value)]); }

    // 0..63 for any whole number.
    static int64_t wrap(int64_t v) { return ((v % 64) + 64) % 64; }

private:
    int64_t m_value;
};

} // namespace kalv::cipher
