#pragma once

#include <QString>

#include <string_view>

namespace kalv {

// Every file of the program is Windows-1252. These are the only two places where
// bytes become display text and back.
QString toQString(std::string_view bytes);
// Characters Windows-1252 has no byte for become "?".
std::string fromQString(const QString& text);
// True when every character has a Windows-1252 byte, so that fromQString gives the text back whole.
bool isWindows1252(const QString& text);

} // namespace kalv
