#pragma once

#include <QPixmap>

#include <string>

namespace kalv
{

// A picture from its bytes, its format told by the bytes themselves; a null picture when they are
// no picture.
QPixmap pictureFromBytes(const std::string& bytes);

// The picture in a file of the program's folders, read through the regular-file reader: a FIFO, a
// device or a folder in its place gives a null picture at once instead of a wait.
QPixmap readPicture(const std::string& path);

} // namespace kalv
