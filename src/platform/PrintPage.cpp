#include "PrintPage.h"

#include "base/Encoding.h"

#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <array>
#include <cstdint>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kalv
{
namespace
{

// The one run of glyphs Qt lays `text` out in, in `font` on `device`; none when it needs more.
std::optional<QGlyphRun> laidOut(const QString& text, const QFont& font, QPaintDevice& device)
{
    QTextLayout layout(text, font, &device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1)
        return std::nullopt;
    return runs.front();
}

// A device coordinate in Qt's text positions: 1/64 pixel, cut as Qt cuts it.
int64_t sixtyFourths(double value)
{
    return static_cast<int64_t>(value * 64);
}

} // namespace

// Qt's PDF writer packs each finished page through two buffers of 10 MB. The GNU C library hands
// memory of that size back to the system when it is freed and maps it anew for the next page, and
// the page faults on the fresh memory cost more than drawing the page. While pages are drawn, freed
// memory stays with the program; it goes back when the last page is done.
class FreedMemoryKept
{
public:
    FreedMemoryKept()
    {
#if defined(__GLIBC__)
        if (s_holders++ == 0) {
            mallopt(M_MMAP_THRESHOLD, kBlock);
            mallopt(M_TRIM_THRESHOLD, 4 * kBlock);
        }
#endif
    }
    ~FreedMemoryKept()
    {
#if defined(__GLIBC__)
        if (--s_holders == 0) {
            mallopt(M_MMAP_THRESHOLD, kLibraryDefault);
            mallopt(M_TRIM_THRESHOLD, kLibraryDefault);
            malloc_trim(0);
        }
#endif
    }
    FreedMemoryKept(const FreedMemoryKept&) = delete;
    FreedMemoryKept& operator=(const FreedMemoryKept&) = delete;

private:
    static constexpr int kBlock = 32 * 1024 * 1024; // the largest the library takes from its heap
    static constexpr int kLibraryDefault = 128 * 1024;
    static inline int s_holders = 0;
};

// Qt lays out every line it draws anew (splitting it into scripts, shaping it) and a print job draws
// hundreds of thousands of lines in one fixed-pitch font. There each byte is one glyph one advance
// further on, so the glyphs are taken once from Qt's own layout and the lines drawn from them.
struct PainterPage::ByteGlyphs {
    QRawFont font;
    std::array<quint32, 256> glyph {};
    std::array<bool, 256> known {};
    int64_t advance = 0; // in 1/64 device pixels
    // The line being drawn, kept to spare the allocations.
    std::vector<quint32> indexes;
    std::vector<QPointF> positions;
};

std::unique_ptr<PainterPage::ByteGlyphs> PainterPage::lookUpGlyphs(const QFont& font, QPaintDevice& device)
{
    if (!QFontInfo(font).fixedPitch())
        return nullptr;
    auto glyphs = std::make_unique<ByteGlyphs>();
    const QRawFont raw = QRawFont::fromFont(font);
    std::vector<unsigned char> bytes;
    for (int b = 0; b < 256; ++b) {
        const QString text = toQString(std::string(1, static_cast<char>(b)));
        if (text.size() == 1 && text.front().isPrint() && raw.supportsCharacter(text.front()))
            bytes.push_back(static_cast<unsigned char>(b));
    }
    if (bytes.empty())
        return nullptr;
    // Every byte beside every other, so that nothing the layout does between neighbours (ligatures,
    // kerning, a fallback font) goes unseen; on any of it Qt goes on laying out each line itself. A
    // row for each byte: the byte before each of the others.
    for (const unsigned char a : bytes) {
        std::string row;
        for (const unsigned char b : bytes) {
            row.push_back(static_cast<char>(a));
            row.push_back(static_cast<char>(b));
        }
        const std::optional<QGlyphRun> run = laidOut(toQString(row), font, device);
        if (!run)
            return nullptr;
        const QList<quint32> indexes = run->glyphIndexes();
        const QList<QPointF> positions = run->positions();
        if (indexes.size() != static_cast<qsizetype>(row.size()) || positions.size() != indexes.size())
            return nullptr;
        if (glyphs->advance == 0) {
            glyphs->font = run->rawFont();
            glyphs->advance = sixtyFourths(positions[1].x() - positions[0].x());
        }
        if (run->rawFont() != glyphs->font || glyphs->advance <= 0)
            return nullptr;
        for (qsizetype k = 0; k < indexes.size(); ++k) {
            const auto byte = static_cast<unsigned char>(row[static_cast<size_t>(k)]);
            if (!glyphs->known[byte]) {
                glyphs->known[byte] = true;
                glyphs->glyph[byte] = indexes[k];
            }
            const bool inStep = positions[k].x() - positions[0].x() == static_cast<double>(k * glyphs->advance) / 64
                && positions[k].y() == positions[0].y();
            if (indexes[k] != glyphs->glyph[byte] || !inStep)
                return nullptr;
        }
    }
    return glyphs;
}

PainterPage::PainterPage(QPagedPaintDevice& device)
    : m_memory(std::make_unique<FreedMemoryKept>())
    , m_device(device)
    , m_painter(std::make_unique<QPainter>())
{
    m_painter->begin(&m_device);
    // Positions come in page points; fonts are already sized in points by the device.
    m_scale = m_device.logicalDpiY() / 72.0;
}

PainterPage::~PainterPage()
{
    if (m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_memory.reset();
}

bool PainterPage::isActive() const
{
    return m_painter->isActive();
}

void PainterPage::setFont(const std::string& name, int pointSize)
{
    QFont font(toQString(name));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(pointSize);
    m_painter->setFont(font);
    // The painter holds the font as the device sizes it, the one its layout uses.
    m_glyphs = m_painter->isActive() ? lookUpGlyphs(m_painter->font(), m_device) : nullptr;
}

bool PainterPage::drawGlyphs(const std::string& text, double x, double y)
{
    ByteGlyphs& g = *m_glyphs;
    g.indexes.clear();
    g.positions.clear();
    // Where Qt's layout puts them: the start in its fixed point, each glyph one advance on.
    const int64_t left = sixtyFourths(x);
    const double baseline = static_cast<double>(sixtyFourths(y)) / 64;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!g.known[byte])
            return false;
        g.indexes.push_back(g.glyph[byte]);
        g.positions.emplace_back(static_cast<double>(left + static_cast<int64_t>(i) * g.advance) / 64, baseline);
    }
    QGlyphRun run;
    run.setRawFont(g.font);
    run.setRawData(g.indexes.data(), g.positions.data(), static_cast<int>(g.indexes.size()));
    m_painter->drawGlyphRun(QPointF(0, 0), run);
    return true;
}

void PainterPage::drawText(const std::string& text, int x, int y)
{
    if (!m_painter->isActive())
        return;
    const double deviceX = x * m_scale;
    const double deviceY = y * m_scale;
    if (m_glyphs && !text.empty() && drawGlyphs(text, deviceX, deviceY))
        return;
    m_painter->drawText(QPointF(deviceX, deviceY), toQString(text));
}

void PainterPage::nextPage()
{
    if (m_painter->isActive())
        m_device.newPage();
}

void RecordingPage::setFont(const std::string& name, int pointSize)
{
    fontName = name;
    fontSize = pointSize;
}

void RecordingPage::drawText(const std::string& text, int x, int y)
{
    m_texts.push_back({ m_page, x, y, text });
}

} // namespace kalv
