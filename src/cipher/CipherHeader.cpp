/*
 * Writes and reads the two 64-byte header records, and builds the shared key from the fields read
 * back. The writer's field widths and the reader's column ranges must match byte for byte.
 */
#include "cipher/CipherHeader.h"

#include "base/ByteString.h"

namespace kalv::cipher {

std::string composeHeader(const HeaderFields& f)
{
    std::string record1 = "To:" + fitLeft(f.recipient, 28) + "From:" + fitLeft(f.sender, 28);
    // Record 2 is 26 + 9 + 3 + 3 + 4 + 5 + 14 = 64 bytes, like record 1's 3 + 28 + 5 + 28. The
    // text " 4M " fills columns 42-45, where the mark is read, and the check fills 51-64. A
    // 14-byte check leaves no room for "#%".
    std::string record2 = fitLeft(f.date, 26) + fitLeft(f.time, 9) + fitLeft(str(f.level), 3)
        + fitRight(str(f.finalKeyIndex), 3) + " 4M " + fitLeft(f.ext, 5) + fitLeft(f.check + "#%", 14);
    return record1 + record2;
}

CipherHeader parseHeader(std::string_view bytes)
{
    const std::string all = fitLeft(bytes.substr(0, std::min<size_t>(bytes.size(), kHeaderSize)), kHeaderSize);
    const std::string record1 = all.substr(0, 64);
    const std::string record2 = all.substr(64, 64);
    CipherHeader h;
    h.recipient = mid(record1, 4, 28);
    h.sender = mid(record1, 37, 28);
    h.date = trim(mid(record2, 1, 26));
    h.time = trim(mid(record2, 27, 9));
    h.Asec = secondsOf(h.time);
    h.levelText = trim(mid(record2, 36, 3));
    h.level = leadingNumber(mid(record2, 36, 3));
    // Level 87 gives Aextra 7 and Amaal (87 - 7) / 10 - 5 = 3; levels 60..99 give Amaal 1..5.
    h.Aextra = h.level % 10;
    h.Amaal = (h.level - h.Aextra) / 10 - 5;
    h.keyIndex = leadingNumber(mid(record2, 39, 3));
    h.mark = leadingNumber(mid(record2, 42, 4));
    h.ext = trim(mid(record2, 46, 4));
    h.check = mid(record2, 51, 14);
    return h;
}

KeyValues buildKey(const CipherHeader& header)
{
    const std::string piece = header.recipient + " " + trim(header.sender) + " " + header.date + " " + header.time;
    const std::string text = piece + piece + piece;
    KeyValues key {};
    // Key entry 0 stays 0; entries 1..64 take the text's first 64 bytes.
    for (size_t i = 1; i <= 64; ++i)
        key[i] = i <= text.size() ? static_cast<uint8_t>(text[i - 1]) : 32;
    return key;
}

int64_t secondsOf(std::string_view time)
{
    return leadingNumber(right(time, 2));
}

bool isUnfamiliarMark(int64_t mark)
{
    return mark < 2 || mark > 4;
}

std::string markWarning(int64_t mark)
{
    return "WARNING:\rNot familiar with MARK" + str(mark) + " code !!";
}

std::string previewRow(std::string_view chunk)
{
    std::string row(chunk);
    for (auto& c : row)
        if (static_cast<unsigned char>(c) < 20)
            c = '.';
    return row;
}

} // namespace kalv::cipher
