#include "DataLoader.h"

#include "Module1.h"
#include "base/ByteString.h"
#include "base/FileRead.h"
#include "base/RecordTables.h"

#include <algorithm>

namespace kalv
{
namespace
{

// The part of a file the tables can hold; a longer file is not read further.
constexpr int64_t kLoadableBytes = kRecordCapacity * kDataRecordLength;

// An empty read has no kind letter; its kind is that of a zero byte, below 1 like every non-letter.
int64_t kindOf(std::string_view record)
{
    return (record.empty() ? 0 : static_cast<unsigned char>(record.front())) - 64;
}

// The leading-number parse of a field of at most five bytes (blanks, a sign, digits), inlined
// because it runs twice for every record; five digits cannot overflow.
inline int64_t fieldNumber(std::string_view field)
{
    size_t i = 0;
    const size_t size = field.size();
    while (i < size && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < size && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    int64_t value = 0;
    for (; i < size && static_cast<unsigned char>(field[i] - '0') <= 9; ++i)
        value = value * 10 + (field[i] - '0');
    return negative ? -value : value;
}

} // namespace

std::string capacityMessage(int64_t Taal, int64_t leftOut)
{
    if (Taal == 1)
        return "Het gegevensbestand is groter dan het programma kan bevatten: de eerste " + str(kRecordCapacity)
            + " records zijn geladen, de overige " + str(leftOut) + " zijn weggelaten.";
    return "The data file is larger than the program can hold: the first " + str(kRecordCapacity)
        + " records were loaded, the remaining " + str(leftOut) + " were left out.";
}

LoadOutcome loadFamilyBytes(Module1& m, std::string_view bytes, int64_t fileSize)
{
    const auto size = static_cast<int64_t>(bytes.size());
    // Only bytes cut off at the tables' capacity make the file longer than what is here: a read
    // that came back short (the file shrank, or a read error) ends the file where the bytes end,
    // instead of filling the tables with empty records up to their capacity.
    if (fileSize < size || size < kLoadableBytes)
        fileSize = size;

    const std::string_view header = bytes.substr(0, std::min<size_t>(bytes.size(), kDataRecordLength));
    m.start = leadingNumber(mid(header, 1, 2));
    m.member = mid(header, 3, 14);
    m.sdatum = mid(header, 19, 10);
    m.ldatum = mid(header, 29, 10);

    // The end-of-file test follows each read, so one (possibly empty) record always follows the header.
    int64_t pos = static_cast<int64_t>(header.size());
    int64_t n = 1;

    // Whole records that more bytes follow, so the loop below would read them and go on: the
    // bulk of every file, read in one pass without the checks a short last record needs.
    const int64_t whole = std::clamp<int64_t>((size - pos - 1) / kDataRecordLength, 0, kRecordCapacity - 2);
    if (whole > 0) {
        const char* first = bytes.data() + pos;
        int64_t* om = m.om.elements(n + 1, whole);
        int64_t* vorig = m.vorig.elements(n + 1, whole);
        int64_t* volgend = m.volgend.elements(n + 1, whole);
        for (int64_t i = 0; i < whole; ++i) {
            const char* at = first + i * kDataRecordLength;
            m.gegeven.setWhole(n + 1 + i, at + 1);
            om[i] = static_cast<unsigned char>(at[0]) - 64;
            vorig[i] = fieldNumber(std::string_view(at + 28, 5));
            volgend[i] = fieldNumber(std::string_view(at + 33, 5));
        }
        n += whole;
        pos += whole * kDataRecordLength;
    }

    std::string_view record;
    do {
        ++n;
        const int64_t length = std::clamp<int64_t>(size - pos, 0, kDataRecordLength);
        record = bytes.substr(static_cast<size_t>(pos), static_cast<size_t>(length));
        pos += length;
        m.om.set(n, kindOf(record));
        m.gegeven.set(n, record.substr(std::min<size_t>(1, record.size()), 27));
        m.vorig.set(n, fieldNumber(record.substr(std::min<size_t>(28, record.size()), 5)));
        m.volgend.set(n, fieldNumber(record.substr(record.size() - std::min<size_t>(5, record.size()))));
    } while (pos < fileSize && n < kRecordCapacity);
    m.gegevens.assign(record);
    m.recmax = n;

    LoadOutcome outcome;
    outcome.opened = true;
    if (pos < fileSize) {
        outcome.leftOut = (fileSize - pos + kDataRecordLength - 1) / kDataRecordLength;
        outcome.message = capacityMessage(m.Taal, outcome.leftOut);
    }
    return outcome;
}

LoadOutcome LoadFamilyData(Module1& m)
{
    // A directory or a FIFO in the data file's place reads as a missing file instead of blocking.
    const std::optional<FileHead> file = readRegularFileHead(m.bestandnaam2, kLoadableBytes);
    if (!file)
        return {};
    return loadFamilyBytes(m, file->bytes, file->size);
}

bool ReadDataDate(Module1& m)
{
    const std::optional<FileHead> file = readRegularFileHead(m.bestandnaam2, kDataRecordLength);
    if (!file)
        return false;
    m.ldatum = mid(file->bytes, 29, 10);
    return true;
}

} // namespace kalv
