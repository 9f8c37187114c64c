#include "PictureFile.h"

#include "base/FileRead.h"

#include <QByteArray>

#include <limits>

namespace kalv
{

QPixmap pictureFromBytes(const std::string& bytes)
{
    QPixmap picture;
    if (!bytes.empty())
        picture.loadFromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return picture;
}

QPixmap readPicture(const std::string& path)
{
    // The installation's own pictures have never had a size limit.
    return pictureFromBytes(readRegularFile(path, std::numeric_limits<int64_t>::max()).value_or(std::string()));
}

} // namespace kalv
