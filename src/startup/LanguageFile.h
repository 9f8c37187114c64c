#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalv
{

struct Module1;

// The lines of a text file as the program reads them: up to each line end (CR LF, LF
// or CR), the line end dropped; a file that ends in a line end has no extra empty line,
// and an empty file still gives one empty line.
std::vector<std::string> readTextLines(std::string_view bytes);

// "T1.oms" for Dutch (1), "T2.oms" for any other language code.
std::string languageFileName(int64_t Taal);

// The 126 lines of a language file; lines past the end of a short file are empty,
// lines after 126 are dropped.
struct LanguageTexts {
    static constexpr int lineCount = 126;
    std::array<std::string, lineCount + 1> lines {}; // lines[1..126]; lines[0] stays empty
    const std::string& line(int number) const { return lines.at(static_cast<size_t>(number)); }
};

LanguageTexts parseLanguageFile(std::string_view bytes);
// nullopt when the path is not a readable regular file.
std::optional<LanguageTexts> readLanguageFile(const std::string& path);

// Where a line of the language file goes, for the lines that name a menu item or control.
enum class TextTarget {
    MenuItem, // text of the menu item named `name`
    Caption, // caption of the button or label named `name`
    FieldPrompt // prompt text of the text field named `name`
};
struct LanguageLine {
    int line;
    const char* name;
    TextTarget target;
};
// Lines 29 to 58 that have a target, in file order. Line 54 (the Voice button) is not
// here: it also becomes the window's C24, see voiceCaptionLine.
const std::vector<LanguageLine>& languageLineTable();
constexpr int voiceCaptionLine = 54;

// Menu items whose texts come from the phrase table: {name, phrase number}.
struct PhraseText {
    const char* name;
    int phrase;
};
const std::vector<PhraseText>& phraseMenuTexts();
constexpr int newButtonPhrase = 65; // caption of PushButton2

// Labels 1..28 and phrases 1..68 into the program state; T1/T2 for the language shown.
void applyLanguageTexts(Module1& m, const LanguageTexts& texts);
// The language flags and the fixed texts that do not come from the file.
void applyLanguageFlags(Module1& m);
std::string pedKidsMenuText(int64_t Taal);

// Menu captions from the language file are cut to these lengths (bytes, the cut marked by "…"),
// so any line keeps every menu title on the menubar and every shortcut working.
inline constexpr size_t kMenuTitleLength = 20;
inline constexpr size_t kMenuItemLength = 60;
std::string cutCaption(std::string_view text, size_t length);

// Title of the member index for the index mode, until an index builder writes its own.
std::string indexTitle(const Module1& m);

} // namespace kalv
