#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kalv
{

// The media list "KalvList.txt" of the data folder: one media file name per line, relative to
// the media base. "P" + n + "-" lines are member n's items in button order, the last "P" + n + "."
// line is its text entry, "G" and "D" lines name gravestones and documents. Letters and endings
// are compared by the program's one rule (capitals equal small letters, as equalsNoCase).
class MediaList
{
public:
    // Splits the text into lines as a text reader does: a line ends at LF, CR LF or CR, and a last
    // line without an end counts. Lines are kept exactly as read (no blanks removed).
    static MediaList parse(std::string_view text);

    const std::vector<std::string>& lines() const { return m_lines; }

    // Line numbers (0-based, in file order) of member n's item entries: every line that begins
    // with "P" + n + "-", n in plain decimals. Empty when the member has none.
    const std::vector<uint32_t>& itemLines(int64_t member) const;
    // The member's text entry: the last line that begins with "P" + n + "."; empty when none.
    std::string_view textEntry(int64_t member) const;

private:
    struct MemberLines {
        std::vector<uint32_t> items;
        int64_t textLine = -1;
    };
    std::vector<std::string> m_lines;
    std::unordered_map<int64_t, MemberLines> m_members;
};

// The parse of the list file at `path`, shared by every reader and made again only when the
// file's size or modification time has changed. A missing or unreadable file reads as empty.
std::shared_ptr<const MediaList> loadMediaList(const std::string& path);

// True when the line's first character is the kind letter ("P", "G", "D").
bool isKindLine(std::string_view line, char letter);
// True when the text ends in `end`.
bool endsWithNoCase(std::string_view text, std::string_view end);
// True when the text begins with `start`.
bool startsWithNoCase(std::string_view text, std::string_view start);

} // namespace kalv
