#include "Folders.h"

#include "Module1.h"
#include "base/ByteString.h"
#include "base/FileRead.h"
#include "base/FileReplace.h"
#include "platform/Download.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace kalv
{
namespace
{

// The lists of the local media folder, under the limit their downloads have.
std::optional<std::string> readList(const std::string& file, AtLink atLink)
{
    return readRegularFile(file, resourceLimit(Resource::TextList), atLink);
}

} // namespace

std::string programFolder()
{
    // The link's own bytes: a path through Qt's text would have every byte that is not UTF-8
    // replaced, and so would name another folder.
    std::string executable(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", executable.data(), executable.size());
    if (length > 0 && static_cast<size_t>(length) < executable.size() && executable[0] == '/') {
        executable.resize(static_cast<size_t>(length));
        executable.erase(executable.rfind('/') + 1);
        return executable;
    }
    QString folder;
    if (QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    else
        folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
    if (folder.isEmpty())
        folder = QDir::currentPath();
    return QDir::cleanPath(folder).toStdString() + "/";
}

std::string localPhotoInt(const Module1& m)
{
    return m.path + "KalvPhotoN/";
}

std::string localFile(const Module1& m, const std::string& name)
{
    return QDir::isRelativePath(QString::fromStdString(name)) ? m.path + name : name;
}

bool KalvPhoto(Module1& m)
{
    m.photo = m.path + "KalvPhoto/";
    m.pdatum = " -  ??  - ";
    const std::optional<std::string> bytes = readRegularFile(m.path + "KalvPhoto/1LastUpdate.txt", kSmallFileLimit);
    if (!bytes)
        return false;
    m.Upnr = right(std::string_view(*bytes).substr(0, 23), 5);
    return true;
}

std::string placeholderPortrait(const Module1& m)
{
    return m.photo + "K000.jpg";
}

std::vector<std::string> textFileLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    do {
        const size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r')
            ++pos;
        if (pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
    } while (pos < bytes.size());
    return lines;
}

NewMembersList omweg(Module1& m)
{
    // Replacing the list only from a source that could be read whole means a missing or unreadable
    // source never leaves the data folder without a media list. The copy is a new file anyone may read:
    // it is made only from a regular file at that very name, so a link there, to whatever it points at,
    // counts as a missing source.
    if (const auto list = readList(localFile(m, m.photoInt + "KalvList.txt"), AtLink::Refuse)) {
        replaceFile(m.photo + "KalvList.txt", *list);
    }

    NewMembersList result;
    const auto newMembers = readList(localFile(m, m.photoInt + "KalvNew.txt"), AtLink::Follow);
    if (!newMembers)
        return result;
    m.NewUp = true;
    result.found = true;
    result.rows = textFileLines(*newMembers);
    return result;
}

} // namespace kalv
