/*
 * Reads a text list whole through the platform reader and splits text into lines at CR, LF or CR
 * LF.
 */
#include "reports/TextFile.h"

#include "platform/Download.h"

namespace kalv
{

std::optional<std::string> readWholeFile(const std::string& path)
{
    return readLocalFile(path, Resource::TextList);
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    do {
        size_t end = from;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.emplace_back(text.substr(from, end - from));
        // A CR then LF is one line end, so the LF starts no empty line.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        from = end + 1;
    } while (from < text.size());
    return lines;
}

} // namespace kalv
