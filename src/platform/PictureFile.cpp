/*
 * Reads picture files within a size limit and decodes them; a missing, oversized or undecodable
 * file gives a null picture.
 */
#include "PictureFile.h"

#include "base/FileRead.h"

#include <QByteArray>

namespace kalv
{

QPixmap pictureFromBytes(const std::string& bytes)
{
    QPixmap picture;
    // fromRawData wraps the bytes without a copy, which holds only while `bytes` lives.
    if (!bytes.empty())
        picture.loadFromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return picture;
}

std::optional<std::string> readPictureFile(const std::string& path)
{
    return readRegularFile(path, kPictureFileLimit);
}

QPixmap readPicture(const std::string& path)
{
    return pictureFromBytes(readPictureFile(path).value_or(std::string()));
}

} // namespace kalv
