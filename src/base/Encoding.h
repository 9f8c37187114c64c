#pragma once

#include <QString>

#include <string_view>

namespace kalv {

// Every file of the program is Windows-1252. These are the only two places where
// bytes become display text and back.
QString toQString(std::string_view bytes);
// The same for a text that stays on one line, as a list row, a label, a button, a field or a title
// does: a control byte (a reference list's binary text standing as a date text, a file's raw bytes)
// would break the line or draw nothing sensible, so it shows as a blank. Only what is shown changes;
// the bytes stay as they are.
QString toQStringOneLine(std::string_view bytes);
// Characters Windows-1252 has no byte for become "?".
std::string fromQString(const QString& text);
// True when every character has a Windows-1252 byte, so that fromQString gives the text back whole.
bool isWindows1252(const QString& text);

// Paths are not Windows-1252: they are the file system's bytes, UTF-8 on the desktops the program
// runs on. A path shown to the user reads as the file manager shows it; a byte that is not UTF-8
// shows as U+FFFD.
QString pathToQString(std::string_view path);
// The same, for a message held as Windows-1252 bytes; a character with no byte there becomes "?".
std::string pathText(std::string_view path);
// True when the bytes are UTF-8 throughout.
bool isUtf8(std::string_view bytes);

} // namespace kalv
