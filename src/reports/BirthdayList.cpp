#include "reports/BirthdayList.h"

#include "base/ByteString.h"

namespace kalv
{
namespace
{

const std::string kSpacer = "  ";

enum class LineKind { Title, Heading, Entry };

LineKind kindOf(std::string_view line)
{
    if (line.starts_with("0000"))
        return LineKind::Title;
    // Lines shorter than four bytes have no "00" in columns 3-4 and so are entries.
    if (line.size() >= 4 && line.substr(2, 2) == "00")
        return LineKind::Heading;
    return LineKind::Entry;
}

void addHeading(BirthdayList& list, std::string_view line, int indent)
{
    list.rows.push_back({ kSpacer, false });
    list.rows.push_back({ std::string(static_cast<size_t>(indent), ' ') + mid(line, 5), false });
    list.rows.push_back({ kSpacer, false });
}

} // namespace

std::string birthdayEntryRow(std::string_view line)
{
    std::string text(line);
    const int64_t number = leadingNumber(right(line, 5));
    // A line shorter than its number field is kept as it is.
    if (number > 10 && text.size() >= 5 && text.size() < 59)
        text.insert(text.size() - 5, 59 - text.size(), ' ');
    return kSpacer + mid(text, 3);
}

BirthdayList buildBirthdayList(const std::vector<std::string>& lines, std::string_view month)
{
    BirthdayList list;
    list.rows.push_back({ kSpacer, false });
    for (const std::string& line : lines) {
        switch (kindOf(line)) {
        case LineKind::Title:
            list.rows.push_back({ std::string(8, ' ') + mid(line, 5), false });
            break;
        case LineKind::Entry:
            list.rows.push_back({ birthdayEntryRow(line), true });
            break;
        case LineKind::Heading:
            addHeading(list, line, 5);
            if (line.substr(0, 2) == month)
                list.top = static_cast<int>(list.rows.size()) - 2;
            break;
        }
    }

    // January again after December. The first line is shown when it belongs to January, and is
    // not tested for the end; the repeat ends at "0200" or at the end of the file.
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i > 0 && line.starts_with("0200"))
            break;
        if (!line.starts_with("01"))
            continue;
        if (kindOf(line) == LineKind::Heading)
            addHeading(list, line, 2);
        else
            list.rows.push_back({ birthdayEntryRow(line), true });
    }
    return list;
}

} // namespace kalv
