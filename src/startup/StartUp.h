#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalv
{

struct Module1;

inline constexpr const char* kProgramVersion = "2024-03-02";
inline constexpr const char* kProgramVersionNumber = "/233  Kalvoran Zavek";
inline constexpr int64_t kReferenceLabelWidth = 16;

// The program folder of this run: the executable's, unless a test or benchmark names another.
std::string startupProgramFolder();
void setProgramFolderOverride(std::string folder);

// The program builds the paths of its files as UTF-8, as the desktop's file dialogs, media player
// and program launcher take them: from a folder whose path is not UTF-8 it would find none of them.
// True when `folder` can be worked from; otherwise the user is told once, and false.
bool programFolderUsable(const std::string& folder);
// What the user is told, in both languages as the language is not known yet; the folder named as
// the file manager shows it.
QString unusableFolderMessage(const std::string& folder);

// versie and versienr.
void setVersionTexts(Module1& m);
// dagmaand, Julia and maanden for the perpetual calendar.
void setCalendarTables(Module1& m);
// Appends the page-header rule (78 "*") and the member separator (82 "-").
void appendPrintRules(Module1& m);
// versietotaal from the local update number, the version texts and the update note.
std::string composeTitle(Module1& m, const std::string& updateNote);

// The message shown at start-up when no network was found.
std::string offlineMessage(int64_t Taal);

// The rows of a text list such as "KalvNew.txt" (at least one); nullopt when the path is not a
// readable regular file.
std::optional<std::vector<std::string>> readTextRows(const std::string& path);

// The main window's maximum height on a screen with `availableHeight`; never below its minimum.
int64_t maximumWindowHeight(int64_t availableHeight, int64_t minimumHeight);
// The list's top row that shows row `row` of the index with ten rows above it.
int64_t startRowScrollPosition(int64_t row);

// The Taal menu's two choices.
struct LanguageChoice {
    const char* picture; // language picture under photoInt
    const char* clip; // clip in the data folder
    int periodMs; // Timer3: shows the member again after the clip
    int64_t Taal;
};
LanguageChoice dutchChoice();
LanguageChoice englishChoice();
inline constexpr size_t kLanguagePictureMinimum = 9001; // more than 9,000 bytes
inline constexpr long kLanguagePictureTimeout = 10;

} // namespace kalv
