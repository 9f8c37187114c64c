#include "Encoding.h"

#include <array>
#include <optional>

namespace kalv {
namespace {

// 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined (they pass through as C1 controls).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The byte of a character; none when Windows-1252 has no byte for it.
std::optional<char> byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if ((kHigh[i] != 0 && kHigh[i] == u) || (kHigh[i] == 0 && u == 0x80 + i))
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString toQString(std::string_view bytes)
{
    // One character per byte, written in place: lists convert thousands of rows at a time.
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        *to++ = (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] != 0) ? QChar(kHigh[c - 0x80]) : QChar(c);
    }
    return out;
}

std::string fromQString(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const QChar ch : text)
        out.push_back(byteOf(ch.unicode()).value_or('?'));
    return out;
}

bool isWindows1252(const QString& text)
{
    for (const QChar ch : text) {
        if (!byteOf(ch.unicode()))
            return false;
    }
    return true;
}

QString toQStringOneLine(std::string_view bytes)
{
    QString text = toQString(bytes);
    for (QChar& c : text)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return text;
}

QString pathToQString(std::string_view path)
{
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

std::string pathText(std::string_view path)
{
    return fromQString(pathToQString(path));
}

bool isUtf8(std::string_view bytes)
{
    // A byte that is not UTF-8 becomes U+FFFD on the way in, which goes out as three other bytes.
    return pathToQString(bytes).toUtf8() == QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace kalv
