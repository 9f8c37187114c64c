#include "KalvoranIni.h"

#include "base/ByteString.h"
#include "base/Encoding.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace kalv
{

KalvoranIni readKalvoranIni(const std::string& dataFolder)
{
    KalvoranIni ini;
    const QString file = QString::fromStdString(dataFolder) + QStringLiteral("Kalvoran.ini");
    if (!QFileInfo::exists(file))
        return ini;
    const QSettings settings(file, QSettings::IniFormat);

    // Only a secure address is taken, so a changed file cannot send the program to a plain-text site.
    QString address = settings.value("Site/Address").toString().trimmed();
    while (address.endsWith('/'))
        address.chop(1);
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid() && url.scheme().compare("https", Qt::CaseInsensitive) == 0 && !url.host().isEmpty())
        ini.siteAddress = address.toStdString();

    const QString caFile = settings.value("Site/CaFile").toString().trimmed();
    if (!caFile.isEmpty())
        ini.caFile
            = (QDir::isRelativePath(caFile) ? QString::fromStdString(dataFolder) + caFile : caFile).toStdString();

    const std::string word = upper(trim(fromQString(settings.value("Search/AccessWord").toString())));
    if (!word.empty())
        ini.accessWord = word;

    bool ok = false;
    const qlonglong number = settings.value("Cipher/AccessNumber").toString().trimmed().toLongLong(&ok);
    if (ok)
        ini.cipherNumber = number;

    ini.updaterKey = settings.value("Update/PublicKey").toString().trimmed().toStdString();
    return ini;
}

} // namespace kalv
