#include "SettingsLine.h"

#include "Module1.h"
#include "base/ByteString.h"
#include "base/FileRead.h"
#include "base/FileReplace.h"

#include <algorithm>

namespace kalv
{
namespace
{

int64_t numberAt(std::string_view line, int64_t column, int64_t width)
{
    return leadingNumber(mid(line, column, width));
}

// Decimal form followed by blanks, cut to six: "102   ".
std::string sixWide(int64_t value)
{
    return fitLeft(str(value), 6);
}

} // namespace

SettingsValues parseSettingsLine(std::string_view bytes)
{
    const auto lineEnd = bytes.find_first_of("\r\n");
    const std::string line
        = left(bytes.substr(0, lineEnd == std::string_view::npos ? bytes.size() : lineEnd), kSettingsLineLength);

    SettingsValues v;
    v.default_ = numberAt(line, 1, 6);
    v.indexLetter = mid(line, 7, 1);
    v.Taal = numberAt(line, 8, 1) == 1 ? 1 : 2;
    v.height = std::max(numberAt(line, 9, 6), kMinimumWindowHeight);
    v.top = numberAt(line, 15, 6);
    v.left = numberAt(line, 21, 6);
    v.WindowCT = numberAt(line, 27, 6);
    v.WindowCL = numberAt(line, 33, 6);
    v.WindowPT = numberAt(line, 39, 6);
    v.WindowPL = numberAt(line, 45, 6);
    v.werk = numberAt(line, 56, 1);
    v.lastinf = numberAt(line, 68, 3);
    if (v.top < kLowestWindowTop || v.left < 1) {
        v.top = kHomeWindowTop;
        v.left = kHomeWindowLeft;
        v.WindowCT = kHomeCalendarTop;
        v.WindowCL = kHomeCalendarLeft;
        v.WindowPT = kHomeChartTop;
        v.WindowPL = kHomeChartLeft;
    }
    return v;
}

std::optional<std::string> readSettingsFile(const std::string& file)
{
    return readRegularFile(file, kSmallFileLimit, AtLink::Refuse);
}

void applySettings(Module1& m, const SettingsValues& values)
{
    m.default_ = values.default_;
    m.def = values.default_;
    m.indsize = values.indexLetter;
    m.Taal = values.Taal;
    m.WindowCT = values.WindowCT;
    m.WindowCL = values.WindowCL;
    m.WindowPT = values.WindowPT;
    m.WindowPL = values.WindowPL;
    m.werk = values.werk;
    m.lastinf = values.lastinf;
}

std::string applyIndexMode(Module1& m)
{
    const std::string letter = upper(left(m.indsize, 1));
    if (letter == "N" || letter == "T") {
        m.zavek1 = 0;
        // Upper case, so that plain comparisons elsewhere see the same letters the menus set.
        m.indsize = letter;
        m.BranchLabel = " (Zavek 1+2+3)";
        return "Index Zavek 1";
    }
    m.zavek1 = 1;
    m.indsize = letter == "1" ? "N" : "T";
    m.BranchLabel = " (Zavek 1)";
    return "Index Zavek 1+2+3";
}

std::string settingsIndexLetter(const Module1& m)
{
    const bool total = equalsNoCase(m.indsize, "T");
    if (m.zavek1 == 1)
        return total ? "2" : "1";
    return total ? "T" : "N";
}

std::string composeSettingsLine(const Module1& m, int64_t height, int64_t top, int64_t left)
{
    std::string line;
    line.reserve(kSettingsLineLength);
    line += sixWide(m.default_);
    line += settingsIndexLetter(m);
    line += fitLeft(str(m.Taal), 1);
    line += sixWide(height);
    line += sixWide(top);
    line += sixWide(left);
    line += sixWide(m.WindowCT);
    line += sixWide(m.WindowCL);
    line += sixWide(m.WindowPT);
    line += sixWide(m.WindowPL);
    line += repeat(' ', 5);
    line += fitLeft(str(m.werk), 1);
    line += repeat(' ', 11);
    line += right("000" + str(m.lastinf), 3);
    return line;
}

bool writeSettingsLine(const std::string& file, const std::string& line70)
{
    // Writing over the first bytes in place would keep the rest of the file; the new file keeps it too,
    // so whatever else the file holds survives the save. Only a regular file at that name gives it: a
    // link there is replaced by the line alone, and anything else that cannot be read (a folder, a FIFO)
    // is left alone.
    const std::optional<std::string> existing = readReplacedFile(file, kSmallFileLimit);
    if (!existing)
        return false;
    std::string bytes = line70;
    if (existing->size() > line70.size())
        bytes += existing->substr(line70.size());
    // A writable T0.oms in a folder where no other file can be made is written in place, as it always was;
    // a write-protected one is refused.
    return replaceFile(file, bytes, WhenNoTemporaryFile::WriteInPlace);
}

WindowGeometry applyResetValues(Module1& m)
{
    m.default_ = kResetStartMember;
    m.lastinf = kResetLastMessage;
    m.WindowCT = kHomeCalendarTop;
    m.WindowCL = kHomeCalendarLeft;
    m.WindowPT = kHomeChartTop;
    m.WindowPL = kHomeChartLeft;
    return { kResetWindowHeight, kResetWindowTop, kResetWindowLeft };
}

} // namespace kalv
