#pragma once

#include "base/ByteString.h"

#include <cstdint>
#include <string>

namespace kalv::test
{

// One 38-byte record of the family data.
inline std::string record(char kind, const std::string& text, int64_t vorig, int64_t volgend)
{
    return std::string(1, kind) + fitLeft(text, 27) + fitRight(str(vorig), 5) + fitRight(str(volgend), 5);
}

// A family of a header, ten records before the first member and `members` head records.
inline std::string family(int members, const std::string& date = "2025-06-30")
{
    std::string data = "12" + fitLeft("Testfamilie", 14) + "  " + "2020-01-01" + fitLeft(date, 10);
    for (int n = 2; n <= 11; ++n)
        data += record('Z', "", 0, 0);
    for (int k = 0; k < members; ++k)
        data += record('A', "Member " + std::to_string(12 + k), -1, 0);
    return data;
}

// A language file whose line i reads `prefix` followed by i.
inline std::string languageFile(const std::string& prefix, int lines = 126)
{
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += prefix + std::to_string(i) + "\r\n";
    return text;
}

} // namespace kalv::test
