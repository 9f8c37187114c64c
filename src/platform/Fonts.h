#pragma once

#include <QFont>

#include <string>

namespace kalv
{

// The font a control or a printed page asks for by the program's own font names:
// "Courier" and "Courier New" are Liberation Mono, "System" (or no name) is the
// application font. pointSize 0 keeps the font's standard size.
QFont programFont(const std::string& name, int pointSize, bool bold = false);

} // namespace kalv
