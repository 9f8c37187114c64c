#include "KalvoranIni.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "base/FileRead.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <QUrl>

#include <optional>
#include <string>

namespace kalv
{
namespace
{

std::string unusableMessage(const char* setting, const std::string& fallback)
{
    return std::string("Kalvoran.ini: the value of ") + setting + " cannot be used; the program uses " + fallback
        + " instead.";
}

} // namespace

std::string kalvoranIniMessage(const std::string& file)
{
    return "Kalvoran.ini (" + pathText(file) + ") cannot be used: it must be a readable file of at most "
        + std::to_string(kKalvoranIniLimit / 1024) + " KiB. The program uses its default settings.";
}

std::string caFileMessage(const std::string& caFile)
{
    return "Kalvoran.ini: the file of CaFile in [Site] (" + pathText(caFile)
        + ") cannot be used: it must be a readable file of certificates of at most 1 MiB. Downloads trust the "
          "system's certificates only.";
}

std::string usableSiteAddress(const std::string& address)
{
    std::string text = address;
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    // Characters a plain address never holds; the parser below would take some of them as parts.
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == '@' || c == '\\'
            || static_cast<unsigned char>(c) >= 0x7f)
            return {};
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare("https", Qt::CaseInsensitive) != 0 || url.host().isEmpty()
        || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    if (text.size() < 8 || QString::fromStdString(text.substr(0, 8)).compare("https://", Qt::CaseInsensitive) != 0)
        return {};
    // The scheme's case means nothing, and everything built on the address looks for "https://".
    text.replace(0, 8, "https://");
    return text;
}

KalvoranIni readKalvoranIni(const std::string& dataFolder)
{
    KalvoranIni ini;
    const std::string path = dataFolder + "Kalvoran.ini";
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file))
        return ini;
    // Checked as the extra certificate file is: a FIFO, a device or a huge file would hold up or
    // swamp the start-up. Such a file counts as missing, and the user is told.
    const std::optional<std::string> bytes = readRegularFile(path, kKalvoranIniLimit);
    if (!bytes) {
        ini.problems.push_back(kalvoranIniMessage(path));
        return ini;
    }
    // QSettings opens the file by name itself: it reads a private copy of the checked bytes, so a
    // file swapped in after the check is never opened.
    QTemporaryFile copy;
    QString source = file;
    if (copy.open() && copy.write(bytes->data(), static_cast<qint64>(bytes->size())) == static_cast<qint64>(bytes->size())
        && copy.flush())
        source = copy.fileName();
    const QSettings settings(source, QSettings::IniFormat);

    // Only a secure address is taken, so a changed file cannot send the program to a plain-text site.
    if (settings.contains("Site/Address")) {
        const std::string address = usableSiteAddress(settings.value("Site/Address").toString().trimmed().toStdString());
        if (address.empty())
            ini.problems.push_back(unusableMessage("Address in [Site]", ini.siteAddress));
        else
            ini.siteAddress = address;
    }

    const QString caFile = settings.value("Site/CaFile").toString().trimmed();
    if (!caFile.isEmpty())
        ini.caFile
            = (QDir::isRelativePath(caFile) ? QString::fromStdString(dataFolder) + caFile : caFile).toStdString();

    if (settings.contains("Search/AccessWord")) {
        const QString value = settings.value("Search/AccessWord").toString();
        const std::string bytes = fromQString(value);
        const std::string word = upper(trim(bytes));
        // A character Windows-1252 does not have could never be typed to match.
        if (word.empty() || toQString(bytes) != value)
            ini.problems.push_back(unusableMessage("AccessWord in [Search]", ini.accessWord));
        else
            ini.accessWord = word;
    }

    if (settings.contains("Cipher/AccessNumber")) {
        bool ok = false;
        const qlonglong number = settings.value("Cipher/AccessNumber").toString().trimmed().toLongLong(&ok);
        if (ok)
            ini.cipherNumber = number;
        else
            ini.problems.push_back(unusableMessage("AccessNumber in [Cipher]", str(ini.cipherNumber)));
    }

    ini.updaterKey = settings.value("Update/PublicKey").toString().trimmed().toStdString();
    return ini;
}

} // namespace kalv
