/*
 * Splits a language file into 126 numbered lines and copies them into the shared Module1 state,
 * while fixed tables say which lines name menu items and controls. applyLanguageTexts sets the
 * language flags and fills the labels and phrases. indexTitle reads those phrases, so it must run
 * after that.
 */
#include "startup/LanguageFile.h"

#include "base/ByteString.h"
#include "platform/Download.h"
#include "startup/Module1.h"


namespace kalv
{

// A CR followed directly by LF counts as one line end. The do-while gives empty input one empty
// line, and stopping when pos reaches the end adds no empty line after a final line end:
// "a\r\nb\n" gives "a" and "b".
std::vector<std::string> readTextLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    do {
        size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.emplace_back(bytes.substr(pos, end - pos));
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        pos = end + 1;
    } while (pos < bytes.size());
    return lines;
}

std::string languageFileName(int64_t Taal)
{
    return Taal == 1 ? "T1.oms" : "T2.oms";
}

LanguageTexts parseLanguageFile(std::string_view bytes)
{
    LanguageTexts texts;
    const std::vector<std::string> lines = readTextLines(bytes);
    // File line i+1 goes to lines[i+1], which keeps the numbering 1-based.
    for (size_t i = 0; i < lines.size() && i < LanguageTexts::lineCount; ++i)
        texts.lines[i + 1] = lines[i];
    return texts;
}

std::optional<LanguageTexts> readLanguageFile(const std::string& path)
{
    // Under the limit of the site's text lists: a language file over it is no language file, and
    // its one long line would cost far more memory and time in every caption it reached.
    const std::optional<std::string> bytes = readLocalFile(path, Resource::TextList);
    if (!bytes)
        return std::nullopt;
    return parseLanguageFile(*bytes);
}

const std::vector<LanguageLine>& languageLineTable()
{
    static const std::vector<LanguageLine> table = {
        { 30, "MenuFile", TextTarget::MenuItem },
        { 31, "FileQuit", TextTarget::MenuItem },
        { 32, "IndexNormal", TextTarget::MenuItem },
        { 33, "IndexTotal", TextTarget::MenuItem },
        { 34, "PhotoInd", TextTarget::MenuItem },
        { 36, "GraveSInd", TextTarget::MenuItem },
        { 37, "MenuView", TextTarget::MenuItem },
        { 38, "ViewDefault", TextTarget::MenuItem },
        { 39, "ViewFaLin", TextTarget::MenuItem },
        { 40, "ViewMoLin", TextTarget::MenuItem },
        { 41, "ViewPedO", TextTarget::MenuItem },
        { 42, "ViewStat", TextTarget::MenuItem },
        { 44, "ViewCal", TextTarget::MenuItem },
        { 45, "PrSelMembrs", TextTarget::MenuItem },
        { 46, "PrintAllMmbrs", TextTarget::MenuItem },
        { 47, "MenuTaal", TextTarget::MenuItem },
        { 48, "TaalEnglish", TextTarget::MenuItem },
        { 49, "TaalDutch", TextTarget::MenuItem },
        { 51, "EditField1", TextTarget::FieldPrompt },
        { 52, "PushButton1", TextTarget::Caption },
        { 53, "List2Label1", TextTarget::Caption },
        { 55, "Command1", TextTarget::Caption },
        { 56, "CommandStat", TextTarget::Caption },
        { 57, "Command2", TextTarget::Caption },
    };
    return table;
}

const std::vector<PhraseText>& phraseMenuTexts()
{
    static const std::vector<PhraseText> table = {
        { "DocuInd", 57 },
        { "HelpExtra", 58 },
        { "HelpOver", 59 },
        { "ViewBirth", 67 },
        { "ViewAncestryList", 68 },
    };
    return table;
}

void applyLanguageFlags(Module1& m)
{
    // Exactly one flag is set: T2 for Dutch (Taal 1), T1 for any other code.
    m.T1 = m.Taal != 1;
    m.T2 = m.Taal == 1;
}

std::string pedKidsMenuText(int64_t Taal)
{
    return Taal == 1 ? "FamilieBoom>Kids" : "FamilyTree>Kids";
}

void applyLanguageTexts(Module1& m, const LanguageTexts& texts)
{
    applyLanguageFlags(m);
    for (int k = 1; k <= 28; ++k)
        m.beschrijf[static_cast<size_t>(k)] = texts.line(k);
    for (int k = 1; k <= 68; ++k)
        m.PL[static_cast<size_t>(k)] = texts.line(58 + k);
}

std::string cutCaption(std::string_view text, size_t length)
{
    if (text.size() <= length)
        return std::string(text);
    // Windows-1252 has the ellipsis as one byte.
    return std::string(text.substr(0, length > 0 ? length - 1 : 0)) + '\x85';
}

std::string indexTitle(const Module1& m)
{
    // indsize is compared without case, and branchLabel is appended: "t" with " (Zavek 1)" gives
    // PL[19] + " (Zavek 1)".
    int phrase = 57;
    if (equalsNoCase(m.indsize, "N"))
        phrase = 20;
    else if (equalsNoCase(m.indsize, "T"))
        phrase = 19;
    else if (equalsNoCase(m.indsize, "P"))
        phrase = 22;
    else if (equalsNoCase(m.indsize, "G"))
        phrase = 18;
    return m.PL[static_cast<size_t>(phrase)] + m.BranchLabel;
}

} // namespace kalv
