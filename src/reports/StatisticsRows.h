#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalv
{

struct Module1;

// Media files of the media list by kind. A line's type is its last three bytes, its first byte
// says gravestone ("G") or document ("D"); comparisons are byte-wise, as everywhere in the program.
struct MediaCounts {
    int64_t pictures = 0;
    int64_t gravestones = 0;
    int64_t documents = 0;
    int64_t videos = 0;
    int64_t sounds = 0;
    bool operator==(const MediaCounts&) const = default;
};

void countMediaLine(MediaCounts& counts, std::string_view line);
// Every line of a whole media list, line ends (CR LF, LF, CR) not part of a line.
MediaCounts countMediaText(std::string_view text);

// What the statistics view shows: the member list (one row per listed head, sorted, then the end
// row " ==== ") and the count rows in their final order (media, branches and genders, then the
// record total and the name groups, highest count first).
struct StatisticsRows {
    std::vector<std::string> members;
    std::vector<std::string> counts;
};

// A member row: the first 23 bytes of the name and the member number right-aligned in 5.
std::string statisticsMemberRow(std::string_view name, int64_t member);

// Builds both lists from the record tables, start..recmax, and the media counts.
StatisticsRows buildStatistics(const Module1& m, const MediaCounts& media);

} // namespace kalv
