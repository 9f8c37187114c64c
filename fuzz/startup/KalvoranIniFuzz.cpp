// Any bytes as Kalvoran.ini: whatever the file holds, the settings read are usable ones: a site
// address beginning with a lower-case "https://" and with no "/" at its end, no query and no
// fragment; a non-empty access word in capitals; and a file over the size limit read as missing,
// with one message naming Kalvoran.ini.
#include "startup/KalvoranIni.h"

#include "base/ByteString.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        std::abort();
    const std::string dataFolder = QDir(folder.path()).absolutePath().toStdString() + "/";
    {
        QFile file(QString::fromStdString(dataFolder + "Kalvoran.ini"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const kalv::KalvoranIni ini = kalv::readKalvoranIni(dataFolder);
    if (ini.siteAddress.rfind("https://", 0) != 0 || ini.siteAddress.size() == 8 || ini.siteAddress.back() == '/'
        || ini.siteAddress.find_first_of("?#") != std::string::npos || ini.accessWord.empty()
        || kalv::upper(ini.accessWord) != ini.accessWord)
        std::abort();
    if (static_cast<int64_t>(size) > kalv::kKalvoranIniLimit
        && (ini.problems.size() != 1 || ini.problems[0].find("Kalvoran.ini (") != 0))
        std::abort();
    return 0;
}
