// Any bytes as a settings file: the line read, written back and read again gives the same
// settings, and the written line is always 70 bytes.
#include "startup/Module1.h"
#include "startup/SettingsLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
bool same(const kalv::SettingsValues& a, const kalv::SettingsValues& b)
{
    return a.default_ == b.default_ && a.Taal == b.Taal && a.height == b.height && a.top == b.top && a.left == b.left
        && a.WindowCT == b.WindowCT && a.WindowCL == b.WindowCL && a.WindowPT == b.WindowPT && a.WindowPL == b.WindowPL
        && a.werk == b.werk
        // A negative message number does not survive its three zero-filled columns, as stored files have it.
        && (a.lastinf < 0 || a.lastinf == b.lastinf);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kalv::SettingsValues first = kalv::parseSettingsLine(bytes);
    if (first.height < kalv::kMinimumWindowHeight || (first.Taal != 1 && first.Taal != 2) || first.top < 45
        || first.left < 1 || first.indexLetter.size() > 1)
        std::abort();

    static kalv::Module1 m;
    kalv::applySettings(m, first);
    kalv::applyIndexMode(m);
    const int64_t zavek1 = m.zavek1;
    const std::string indsize = m.indsize;
    const std::string line = kalv::composeSettingsLine(m, first.height, first.top, first.left);
    if (line.size() != 70)
        std::abort();

    const kalv::SettingsValues second = kalv::parseSettingsLine(line);
    if (!same(first, second))
        std::abort();
    kalv::applySettings(m, second);
    kalv::applyIndexMode(m);
    if (m.zavek1 != zavek1 || m.indsize != indsize)
        std::abort();
    return 0;
}
