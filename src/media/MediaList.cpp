/*
 * Splits the media list into lines and indexes each member's own lines by member number, so that
 * readers find a member's items and text entry without scanning. loadMediaList keeps one parse per
 * path and parses again only when the file's size or modification time changes.
 */
#include "media/MediaList.h"

#include "base/ByteString.h"
#include "platform/Download.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

namespace kalv
{
namespace
{

// Member number of an own entry when the line is "P" + digits + "-" or "." + ...; the digits must
// be the number's plain decimal form (no sign, no leading zero), as the prefix the readers match.
struct OwnEntry {
    int64_t member = 0;
    char separator = 0;
};

OwnEntry ownEntry(std::string_view line)
{
    if (line.size() < 3 || !isKindLine(line, 'P'))
        return {};
    // Scans the digits after the letter: for "P12-a.jpg" the scan stops at index 3, giving member
    // 12 and separator '-'.
    size_t end = 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9')
        ++end;
    const size_t digits = end - 1;
    // Eighteen digits always fit in int64, so the sum below cannot overflow. "P05-" is refused, as
    // readers build "P5-".
    if (digits == 0 || digits > 18 || end == line.size() || (digits > 1 && line[1] == '0'))
        return {};
    const char separator = line[end];
    if (separator != '-' && separator != '.')
        return {};
    int64_t member = 0;
    for (size_t i = 1; i < end; ++i)
        member = member * 10 + (line[i] - '0');
    return { member, separator };
}

} // namespace

bool isKindLine(std::string_view line, char letter)
{
    return !line.empty()
        && upperByte(static_cast<unsigned char>(line.front())) == upperByte(static_cast<unsigned char>(letter));
}

bool endsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && equalsNoCase(text.substr(text.size() - end.size()), end);
}

bool startsWithNoCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && equalsNoCase(text.substr(0, start.size()), start);
}

MediaList MediaList::parse(std::string_view text)
{
    MediaList list;
    size_t pos = 0;
    // A line end as the last character adds no empty line, but blank lines in between are kept:
    // "a\n\nb" gives "a", "", "b".
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        list.m_lines.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
        // CR directly followed by LF is one line end, so "a\r\nb" gives two lines, not three.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++pos;
    }
    for (size_t i = 0; i < list.m_lines.size(); ++i) {
        const OwnEntry own = ownEntry(list.m_lines[i]);
        // Member 0, from "P0-" or from a line that is not own, is never indexed.
        if (own.member == 0)
            continue;
        MemberLines& member = list.m_members[own.member];
        // Item lines keep file order, while a later "." line overwrites the text line, so the last
        // one wins.
        if (own.separator == '-')
            member.items.push_back(static_cast<uint32_t>(i));
        else
            member.textLine = static_cast<int64_t>(i);
    }
    return list;
}

const std::vector<uint32_t>& MediaList::itemLines(int64_t member) const
{
    // A static empty vector keeps the reference returned for an unknown member valid.
    static const std::vector<uint32_t> none;
    const auto found = m_members.find(member);
    return found == m_members.end() ? none : found->second.items;
}

std::string_view MediaList::textEntry(int64_t member) const
{
    const auto found = m_members.find(member);
    if (found == m_members.end() || found->second.textLine < 0)
        return {};
    return m_lines[static_cast<size_t>(found->second.textLine)];
}

std::shared_ptr<const MediaList> loadMediaList(const std::string& path)
{
    struct Cached {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified {};
        std::shared_ptr<const MediaList> list;
    };
    static std::mutex guard;
    static std::unordered_map<std::string, Cached> cache;
    static const auto empty = std::make_shared<const MediaList>();

    std::error_code error;
    const std::filesystem::path file(path);
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return empty;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(file, error);
    if (error)
        return empty;

    std::lock_guard lock(guard);
    Cached& cached = cache[path];
    // Reused only while both size and modification time match; the lock spans the read and the
    // parse, so a caller that waited finds the new parse.
    if (cached.list && cached.size == size && cached.modified == modified)
        return cached.list;
    // A list over the limit of its download counts as unreadable, like one that cannot be opened.
    const std::optional<std::string> text = readLocalFile(path, Resource::TextList);
    if (!text)
        return empty;
    // Replacing the cached pointer leaves lists already handed out alive through their callers'
    // shared pointers.
    cached = { size, modified, std::make_shared<const MediaList>(MediaList::parse(*text)) };
    return cached.list;
}

} // namespace kalv
