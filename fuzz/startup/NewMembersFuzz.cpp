// Any bytes as the new-members list (or any text list): the rows carry no line ends, there is at
// least one, and rows with their line ends put back give the bytes again.
#include "members/Search.h"
#include "startup/Folders.h"
#include "startup/LanguageFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

void checkRows(const std::vector<std::string>& rows, std::string_view bytes)
{
    if (rows.empty())
        std::abort();
    size_t pos = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& row = rows[i];
        if (row.find_first_of("\r\n") != std::string::npos || bytes.substr(pos, row.size()) != row)
            std::abort();
        pos += row.size();
        // The line end after it: CR LF, CR or LF; only the last row may have none.
        const size_t end = pos;
        if (pos < bytes.size() && bytes[pos] == '\r')
            ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
        if (i + 1 < rows.size() && pos == end)
            std::abort();
    }
    if (pos != bytes.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkRows(kalv::textFileLines(bytes), bytes);
    const std::vector<std::string> rows = kalv::readTextLines(bytes);
    checkRows(rows, bytes);
    // Each row as the NEW list reads it: a member number and a media letter at its end.
    for (const std::string& row : rows) {
        const kalv::NewMemberRow read = kalv::readNewMemberRow(row);
        if (read.mediaItem < 0 || read.mediaItem > 255 - 64 || read.member < -9999 || read.member > 99999)
            std::abort();
    }
    return 0;
}
