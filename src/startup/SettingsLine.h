#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalv
{

struct Module1;

// The 70-column settings line of "T0.oms". Columns are 1-based:
//   1-6 default, 7 index mode, 8 Taal, 9-14 height, 15-20 top, 21-26 left,
//   27-32 WindowCT, 33-38 WindowCL, 39-44 WindowPT, 45-50 WindowPL, 51-55 blanks,
//   56 werk, 57-67 blanks, 68-70 lastinf.
inline constexpr int64_t kSettingsLineLength = 70;

// Limits applied on reading.
inline constexpr int64_t kMinimumWindowHeight = 620;
inline constexpr int64_t kLowestWindowTop = 45; // a top below this (or a left below 1) puts every window back
inline constexpr int64_t kHomeWindowTop = 47;
inline constexpr int64_t kHomeWindowLeft = 3;
inline constexpr int64_t kHomeCalendarTop = 138;
inline constexpr int64_t kHomeCalendarLeft = 56;
inline constexpr int64_t kHomeChartTop = 318;
inline constexpr int64_t kHomeChartLeft = 18;

// What Help > Reset stores.
inline constexpr int64_t kResetStartMember = 102;
inline constexpr int64_t kResetLastMessage = 1;
inline constexpr int64_t kResetWindowHeight = 566;
inline constexpr int64_t kResetWindowTop = 60;
inline constexpr int64_t kResetWindowLeft = 10;

struct WindowGeometry {
    int64_t height = 0;
    int64_t top = 0;
    int64_t left = 0;
};

// The fields of a settings line after the reading rules: height at least 620, Taal 1 or 2,
// and all window positions put back home when the main window's top or left is off screen.
struct SettingsValues {
    int64_t default_ = 0;
    std::string indexLetter; // column 7 as stored ("N", "T", "1", "2", ...); empty on a short line
    int64_t Taal = 2;
    int64_t height = kMinimumWindowHeight;
    int64_t top = kHomeWindowTop;
    int64_t left = kHomeWindowLeft;
    int64_t WindowCT = kHomeCalendarTop;
    int64_t WindowCL = kHomeCalendarLeft;
    int64_t WindowPT = kHomeChartTop;
    int64_t WindowPL = kHomeChartLeft;
    int64_t werk = 0;
    int64_t lastinf = 0;
};

// Reads the first line of the bytes (up to the first CR or LF); columns beyond the line read as empty.
SettingsValues parseSettingsLine(std::string_view bytes);

// Whole settings file; nullopt when it is missing or cannot be read. A missing file is read as
// an empty line (parseSettingsLine("")), and the first save creates it. A link at that name reads
// as missing: the save writes back what was read, and never what a link points at.
std::optional<std::string> readSettingsFile(const std::string& file);

// Puts the values read into the program state: default, def, indsize (the column-7 letter as
// read; applyIndexMode turns it into the index mode later), Taal, the calendar and chart
// positions, werk and lastinf. The main window's geometry is the caller's to apply.
void applySettings(Module1& m, const SettingsValues& values);

// The index-mode rules for the letter stored in column 7: sets zavek1, indsize ("N" or "T") and
// BranchLabel, and returns the text of the menu item IndexZavek.
std::string applyIndexMode(Module1& m);

// Column 7 for the index mode in memory: "1"/"2" for the normal/total index of branch 1,
// otherwise "T" or "N" (photograph, gravestone and document indexes are stored as normal).
std::string settingsIndexLetter(const Module1& m);

// The 70 bytes for the state as it is now and the main window's height, top and left.
std::string composeSettingsLine(const Module1& m, int64_t height, int64_t top, int64_t left);

// Replaces the first 70 bytes of the file, keeping any bytes after column 70, through a
// temporary file beside it that is renamed over it. Creates the file when it is missing. The bytes
// kept come only from a regular file at that name: a link there is replaced by a file of the line
// alone, and what it points at is neither read nor changed. False (nothing written) when the
// existing file cannot be read or is write-protected, or the folder takes no temporary file and
// the file cannot be written in place either.
bool writeSettingsLine(const std::string& file, const std::string& line70);

// The Help > Reset values: default 102, lastinf 1, calendar 138/56, charts 318/18. Returns the
// main window geometry the reset asks for (height 566, top 60, left 10).
WindowGeometry applyResetValues(Module1& m);

} // namespace kalv
