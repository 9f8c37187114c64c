/*
 * Start-up helpers shared by the main window's open event and main: the program folder to work
 * from (a test can override it), a check that its name is UTF-8 with a message in both languages,
 * and the fixed texts written into Module1. Also here are the small values the window needs: the
 * offline message, text-list rows, the window's height limit, the start row's scroll position and
 * the two language choices.
 */
#include "startup/StartUp.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "platform/Download.h"
#include "platform/MessageBox.h"
#include "startup/Folders.h"
#include "startup/LanguageFile.h"
#include "startup/Module1.h"

#include <algorithm>

namespace kalv
{

namespace
{

// A function-local static, made on first use; an empty string means no override is in force.
std::string& programFolderOverride()
{
    static std::string folder;
    return folder;
}

} // namespace

std::string startupProgramFolder()
{
    // Setting the override back to an empty string restores the executable's folder.
    return programFolderOverride().empty() ? programFolder() : programFolderOverride();
}

void setProgramFolderOverride(std::string folder)
{
    programFolderOverride() = std::move(folder);
}

QString unusableFolderMessage(const std::string& folder)
{
    // One trailing "/" is dropped, except when the name is "/" alone: "/a/b/" is shown as "/a/b".
    std::string_view name = folder;
    if (name.size() > 1 && name.back() == '/')
        name.remove_suffix(1);
    const QString shown = pathToQString(name);
    return QStringLiteral("Kalvoran kan niet werken vanuit de map\n") + shown
        + QStringLiteral("\nDe naam van die map bevat tekens die geen UTF-8 zijn, zodat het programma zijn eigen "
                         "bestanden niet vindt. Geef de map een andere naam, of zet het programma in een andere map.")
        + QStringLiteral("\n\nKalvoran cannot work from the folder\n") + shown
        + QStringLiteral("\nThe name of that folder holds characters that are not UTF-8, so the program cannot find "
                         "its own files. Rename the folder, or move the program to another folder.");
}

bool programFolderUsable(const std::string& folder)
{
    // The whole path is checked; the message box is shown only on the false path.
    if (isUtf8(folder))
        return true;
    MessageBoxes::current().showText(unusableFolderMessage(folder));
    return false;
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
    // Appends to what the fields already hold rather than assigning.
    m.SterString += repeat('*', 78);
    m.Streep += repeat('-', 78) + "----";
}

std::string composeTitle(Module1& m, const std::string& updateNote)
{
    // Upnr, versienr, one blank, versie, two blanks, then the note; an empty note leaves the two
    // blanks at the end.
    m.versietotaal = m.Upnr + m.versienr + " " + m.versie + "  " + updateNote;
    return m.versietotaal;
}

std::string offlineMessage(int64_t Taal)
{
    // Taal 1 gives the Dutch text; any other value gives the English text.
    return Taal == 1 ? " Geen Internet gevonden, dus geen Foto's !" : " No Internet found, so no Photo's !";
}

std::optional<std::vector<std::string>> readTextRows(const std::string& path)
{
    // A file that cannot be read as a text list gives nullopt; otherwise its bytes are split into
    // lines.
    const std::optional<std::string> bytes = readLocalFile(path, Resource::TextList);
    if (!bytes)
        return std::nullopt;
    return readTextLines(*bytes);
}

int64_t maximumWindowHeight(int64_t availableHeight, int64_t minimumHeight)
{
    // Available 1080 with minimum 700 gives 1060; available 600 gives 700.
    return std::max(availableHeight - 20, minimumHeight);
}

int64_t startRowScrollPosition(int64_t row)
{
    // Row 25 gives 15; row 4 gives 0, so the position is never negative.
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
