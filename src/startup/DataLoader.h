#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalv
{

struct Module1;

// The family data file: fixed 38-byte records, no separators. Record 1 is the header
// (start in columns 1-2, member 3-16, sdatum 19-28, ldatum 29-38); every later record is
// a kind letter (column 1), a 27-byte text (2-28) and two numbers (29-33 vorig, 34-38 volgend).
inline constexpr int64_t kDataRecordLength = 38;

struct LoadOutcome {
    bool opened = false; // false: the file could not be opened, nothing was loaded
    int64_t leftOut = 0; // records beyond the tables' capacity that were not loaded
    std::string message; // when not empty: show it to the user once (the rest was left out)

    explicit operator bool() const { return opened; }
};

// Sets ldatum from the header of the file named by bestandnaam2, nothing else.
// False when the file cannot be opened.
bool ReadDataDate(Module1& m);

// Loads the file named by bestandnaam2 into the record tables: start, member, sdatum,
// ldatum, recmax and records 2..recmax of om, gegeven, vorig and volgend. Records beyond
// 16,384 are not loaded; the outcome then carries the message for the user.
LoadOutcome LoadFamilyData(Module1& m);

// The same from bytes in memory. `fileSize` is the size of the whole file when `bytes` holds
// only its first part (a file beyond the capacity is not read further than the tables reach).
LoadOutcome loadFamilyBytes(Module1& m, std::string_view bytes, int64_t fileSize = -1);

// The one-time message for a file too large for the tables, in the language Taal.
std::string capacityMessage(int64_t Taal, int64_t leftOut);

} // namespace kalv
