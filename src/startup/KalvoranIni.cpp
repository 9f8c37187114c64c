#include "KalvoranIni.h"

#include "base/ByteString.h"
#include "base/Encoding.h"
#include "base/FileRead.h"

#include <QDir>
#include <QFileInfo>
#include <QHashFunctions>
#include <QResource>
#include <QSettings>
#include <QUrl>

#include <atomic>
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

void appendBigEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xff));
}

// The checked bytes as a file that lives in this process's memory only: QSettings opens its settings by name, and
// this name leads to no file anywhere, so nothing is copied to a disk and a killed run leaves nothing behind. The
// bytes are laid out as the resource compiler lays out one file in its first format, which every Qt reads.
class InMemoryFile
{
public:
    InMemoryFile(const std::string& bytes, const QString& name)
    {
        static std::atomic<int> count = 0;
        // A root of its own each time: QSettings keeps what it read under the name it read it by.
        m_root = QStringLiteral("/kalvoran-ini-%1").arg(++count);

        constexpr int headerSize = 20;
        constexpr quint32 directory = 0x02;
        constexpr quint32 anyTerritory = 0, cLanguage = 1;
        QByteArray names;
        appendBigEndian(names, static_cast<quint32>(name.size()), 2);
        appendBigEndian(names, qt_hash(name), 4);
        for (const QChar c : name)
            appendBigEndian(names, c.unicode(), 2);
        QByteArray payload;
        appendBigEndian(payload, static_cast<quint32>(bytes.size()), 4);
        payload.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        QByteArray tree;
        // The root folder: name, flags, number of entries, index of the first (the file, next).
        appendBigEndian(tree, 0, 4);
        appendBigEndian(tree, directory, 2);
        appendBigEndian(tree, 1, 4);
        appendBigEndian(tree, 1, 4);
        // The file, for every language: name, flags, territory, language, where its bytes start in the payload.
        appendBigEndian(tree, 0, 4);
        appendBigEndian(tree, 0, 2);
        appendBigEndian(tree, anyTerritory, 2);
        appendBigEndian(tree, cLanguage, 2);
        appendBigEndian(tree, 0, 4);

        // Magic, format version, and where the tree, the payload and the names start.
        m_data = QByteArray("qres");
        appendBigEndian(m_data, 1, 4);
        appendBigEndian(m_data, static_cast<quint32>(headerSize + names.size() + payload.size()), 4);
        appendBigEndian(m_data, static_cast<quint32>(headerSize + names.size()), 4);
        appendBigEndian(m_data, headerSize, 4);
        m_data += names + payload + tree;
        m_registered = QResource::registerResource(reinterpret_cast<const uchar*>(m_data.constData()), m_root);
        m_path = ":" + m_root + "/" + name;
    }
    ~InMemoryFile()
    {
        if (m_registered)
            QResource::unregisterResource(reinterpret_cast<const uchar*>(m_data.constData()), m_root);
    }
    InMemoryFile(const InMemoryFile&) = delete;
    InMemoryFile& operator=(const InMemoryFile&) = delete;

    // Empty when the bytes could not be given a name.
    QString path() const { return m_registered ? m_path : QString(); }

private:
    QByteArray m_data;
    QString m_root;
    QString m_path;
    bool m_registered = false;
};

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
    // QSettings opens the file by name itself: it reads the checked bytes from memory, so a file
    // swapped in after the check is never opened.
    const InMemoryFile checked(*bytes, QStringLiteral("Kalvoran.ini"));
    Q_ASSERT(!checked.path().isEmpty());
    if (checked.path().isEmpty()) {
        ini.problems.push_back(kalvoranIniMessage(path));
        return ini;
    }
    const QSettings settings(checked.path(), QSettings::IniFormat);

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
