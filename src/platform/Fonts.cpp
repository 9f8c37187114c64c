/*
 * Maps the program's font names onto Qt fonts: the Courier names become fixed-pitch Liberation
 * Mono, an empty name or System the application font, and any other name is used as given.
 */
#include "Fonts.h"

#include "base/ByteString.h"

#include <QApplication>

namespace kalv
{

QFont programFont(const std::string& name, int pointSize, bool bold)
{
    QFont font = QApplication::font();
    if (equalsNoCase(name, "Courier") || equalsNoCase(name, "Courier New")) {
        font = QFont(QStringLiteral("Liberation Mono"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    } else if (!name.empty() && !equalsNoCase(name, "System")) {
        // The name's bytes are read as Latin-1.
        font = QFont(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

} // namespace kalv
