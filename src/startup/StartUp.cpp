#include "startup/StartUp.h"

#include "base/ByteString.h"
#include "platform/Download.h"
#include "startup/Folders.h"
#include "startup/LanguageFile.h"
#include "startup/Module1.h"

#include <algorithm>

namespace kalv
{

namespace
{

std::string& programFolderOverride()
{
    static std::string folder;
    return folder;
}

} // namespace

std::string startupProgramFolder()
{
    return programFolderOverride().empty() ? programFolder() : programFolderOverride();
}

void setProgramFolderOverride(std::string folder)
{
    programFolderOverride() = std::move(folder);
}

void setVersionTexts(Module1& m)
{
    m.versie = kProgramVersion;
    m.versienr = kProgramVersionNumber;
}

void setCalendarTables(Module1& m)
{
    m.dagmaand = "033614625735";
    m.Julia = "7123567134561234671245672345";
    m.maanden = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
}

void appendPrintRules(Module1& m)
{
    m.SterString += repeat('*', 78);
    m.Streep += repeat('-', 78) + "----";
}

std::string composeTitle(Module1& m, const std::string& updateNote)
{
    m.versietotaal = m.Upnr + m.versienr + " " + m.versie + "  " + updateNote;
    return m.versietotaal;
}

std::string offlineMessage(int64_t Taal)
{
    return Taal == 1 ? " Geen Internet gevonden, dus geen Foto's !" : " No Internet found, so no Photo's !";
}

std::optional<std::vector<std::string>> readTextRows(const std::string& path)
{
    const std::optional<std::string> bytes = readLocalFile(path, Resource::TextList);
    if (!bytes)
        return std::nullopt;
    return readTextLines(*bytes);
}

int64_t maximumWindowHeight(int64_t availableHeight, int64_t minimumHeight)
{
    return std::max(availableHeight - 20, minimumHeight);
}

int64_t startRowScrollPosition(int64_t row)
{
    return std::max<int64_t>(row - 10, 0);
}

LanguageChoice dutchChoice()
{
    return { "P156-02.jpg", "Taal1.mp3", 16000, 1 };
}

LanguageChoice englishChoice()
{
    return { "P156-03.jpg", "Taal2.mp3", 17000, 2 };
}

} // namespace kalv
