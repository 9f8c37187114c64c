#pragma once

#include "cipher/KeyIndex.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kalv::cipher {

constexpr int64_t kHeaderSize = 128;

// What the writer puts into the two 64-byte header records.
struct HeaderFields {
    std::string recipient; // cut or blank-filled to 28
    std::string sender;    // cut or blank-filled to 28
    std::string date;      // cut or blank-filled to 26
    std::string time;      // cut or blank-filled to 9
    int64_t level = 60;
    int64_t finalKeyIndex = 1;
    std::string ext;   // at most 4 bytes are read back
    std::string check; // first 14 bytes of the last chunk after pass 5 of the first cycle
};

// What a reader takes from them.
struct CipherHeader {
    std::string recipient; // record 1 columns 4-31, trailing blanks kept
    std::string sender;    // record 1 columns 37-64, untrimmed
    std::string levelText; // columns 36-38 trimmed
    std::string date;      // columns 1-26 trimmed
    std::string time;      // columns 27-35 trimmed
    int64_t Asec = 0;      // the number in the last two bytes of the time
    int64_t level = 0;
    int64_t Aextra = 0;
    int64_t Amaal = 0;
    int64_t keyIndex = 0; // Acodetel: where the decoder's key walk starts
    int64_t mark = 0;     // AMark
    std::string ext;      // columns 46-49 trimmed
    std::string check;    // columns 51-64
};

// The 128 header bytes.
std::string composeHeader(const HeaderFields& fields);
// Reads the first 128 bytes (missing bytes read as blanks).
CipherHeader parseHeader(std::string_view bytes);

// The key both sides use: recipient field as stored + " " + trimmed sender + " " + date + " " + time,
// three times, cut to 64 bytes; each byte one key value.
KeyValues buildKey(const CipherHeader& header);

// The seconds of a time text: the number the last two bytes start with.
int64_t secondsOf(std::string_view time);

// Current generation: MARK 3 or 4. Every other MARK decodes as the older generation.
inline bool isCurrentGeneration(int64_t mark)
{
    return mark == 3 || mark == 4;
}
// MARK below 2 or above 4 gets this warning, and reading goes on.
bool isUnfamiliarMark(int64_t mark);
std::string markWarning(int64_t mark);

// A preview row of a chunk: every byte below 20 shown as ".".
std::string previewRow(std::string_view chunk);

} // namespace kalv::cipher
