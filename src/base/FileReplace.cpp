#include "FileReplace.h"

#include <QFile>
#include <QSaveFile>

namespace kalv {

bool replaceFile(const std::string& path, std::string_view bytes, WhenNoTemporaryFile fallback)
{
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    file.setDirectWriteFallback(fallback == WhenNoTemporaryFile::WriteInPlace);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kalv
