#pragma once

#include <QPixmap>

#include <cstdint>
#include <optional>
#include <string>

namespace kalv
{

// A picture file larger than this is not read at all. Qt decodes no image past its own allocation
// limit (128 MiB up to Qt 6.4, 256 MiB since), and no picture a family shows comes near that size:
// such a file could not be shown, and held whole it could take all the memory there is.
inline constexpr int64_t kPictureFileLimit = 256LL * 1024 * 1024;

// A picture from its bytes, its format told by the bytes themselves; a null picture when they are
// no picture.
QPixmap pictureFromBytes(const std::string& bytes);

// The bytes of a picture file of the program's folders, read through the regular-file reader;
// nothing for a file over kPictureFileLimit, as for what that reader reads as missing.
std::optional<std::string> readPictureFile(const std::string& path);

// The picture in a file of the program's folders: a FIFO, a device or a folder in its place gives a
// null picture at once instead of a wait, and a file too large to decode gives one unread, as a
// damaged picture does.
QPixmap readPicture(const std::string& path);

} // namespace kalv
