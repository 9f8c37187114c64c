#include "reports/StatisticsRows.h"

#include "base/ByteString.h"
#include "base/Collation.h"
#include "startup/Module1.h"

#include <algorithm>

namespace kalv
{
namespace
{

// A sort key, the count in 8 columns and the text; the separators are the key alone.
std::string countRow(char key, int64_t count, std::string_view text)
{
    return std::string(1, key) + fitRight(str(count), 8) + std::string(text);
}

std::string nameRow(int64_t count, std::string_view word)
{
    return fitRight(str(count), 9) + " x  " + fitLeft(word, 15);
}

// The word a member row is grouped by: up to and including its first blank, or the whole row.
std::string_view groupWord(std::string_view row)
{
    const size_t blank = row.find(' ');
    return blank == std::string_view::npos ? row : row.substr(0, blank + 1);
}

} // namespace

void countMediaLine(MediaCounts& counts, std::string_view line)
{
    if (line.size() < 3)
        return;
    const std::string_view type = line.substr(line.size() - 3);
    if (type == "jpg" || type == "lpg" || type == "spg" || type == "pdf") {
        ++counts.pictures;
        if (line.front() == 'G')
            ++counts.gravestones;
        else if (line.front() == 'D')
            ++counts.documents;
    } else if (type == "mp4" || type == "mov" || type == ".qt") {
        ++counts.videos;
    } else if (type == "wav" || type == "mp3") {
        ++counts.sounds;
    }
}

MediaCounts countMediaText(std::string_view text)
{
    MediaCounts counts;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = from;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        countMediaLine(counts, text.substr(from, end - from));
        from = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return counts;
}

std::string statisticsMemberRow(std::string_view name, int64_t member)
{
    // Built in place: one row for every member of a full family.
    std::string row(28, ' ');
    name.copy(row.data(), std::min<size_t>(name.size(), 23));
    const std::string number = str(member);
    const size_t digits = std::min<size_t>(number.size(), 5);
    number.copy(row.data() + 28 - digits, digits, number.size() - digits);
    return row;
}

StatisticsRows buildStatistics(const Module1& m, const MediaCounts& media)
{
    StatisticsRows out;
    std::vector<std::string>& rows = out.counts;
    rows.push_back(countRow('E', media.pictures, m.PL[23]));
    rows.push_back(countRow('D', media.gravestones, m.PL[24]));
    rows.push_back(countRow('C', media.documents, " x " + m.PL[57]));
    rows.push_back("B");
    rows.push_back(countRow('A', media.videos, m.PL[25]));
    rows.push_back(countRow('9', media.sounds, m.PL[26]));
    rows.push_back("8");
    rows.push_back(fitRight(str(m.recmax - m.start), 9) + m.PL[27]);

    int64_t members = 0, male = 0, female = 0, others = 0;
    int64_t branch[4] = {};
    // Record 0 is the empty record, so starting below 1 would count nothing more.
    for (int64_t i = std::max<int64_t>(m.start, 1); i <= m.recmax; ++i) {
        const int64_t code = m.vorig(i);
        if (m.om(i) != 1 || code >= 1)
            continue;
        std::string row = statisticsMemberRow(m.gegeven(i), i);
        if (row.starts_with("  "))
            continue;
        out.members.push_back(std::move(row));
        ++members;
        if (code == -1 || code == -4 || code == -7)
            ++male;
        else if (code == -2 || code == -5 || code == -8)
            ++female;
        else
            ++others;
        if (code >= -2)
            ++branch[1];
        else if (code >= -5)
            ++branch[2];
        else
            ++branch[3];
    }
    rows.push_back(countRow('7', branch[1], " x Members Index Zavek 1"));
    rows.push_back(countRow('6', branch[2], " x Members Index Zavek 2"));
    rows.push_back(countRow('5', branch[3], " x Members Index Zavek 3"));
    rows.push_back(countRow('4', members, m.PL[28]));
    rows.push_back(countRow('3', female, m.PL[29]));
    rows.push_back(countRow('2', male, m.PL[30]));
    rows.push_back(countRow('1', others, m.PL[31]));
    rows.push_back("0");

    // In the member index's order, so "de Boer" stands under D and "Zoë" beside "Zoe".
    std::sort(out.members.begin(), out.members.end(), collatesBefore);
    out.members.push_back(" ==== ");

    // A group is a run of rows in that order whose words differ in letter case and accents at most,
    // so that every word has one name row; it is named by its first row's word.
    std::string_view open;
    int64_t groupCount = 0;
    for (const std::string& row : out.members) {
        if (row.empty() || row.front() == ' ')
            continue;
        const std::string_view word = groupWord(row);
        if (groupCount > 0 && collatesAlike(word, open)) {
            ++groupCount;
            continue;
        }
        if (groupCount > 0)
            rows.push_back(nameRow(groupCount, open));
        open = word;
        groupCount = 1;
    }
    if (groupCount > 0)
        rows.push_back(nameRow(groupCount, open));

    // Descending, with the comparison every list sorts by.
    std::stable_sort(
        rows.begin(), rows.end(), [](const std::string& a, const std::string& b) { return collate(a, b) > 0; });
    return out;
}

} // namespace kalv
