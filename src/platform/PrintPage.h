#pragma once

#include <memory>
#include <string>
#include <vector>

class QFont;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace kalv
{

class FreedMemoryKept;

// The page graphics the printed lists draw on: a printer page in the program,
// a recording page in tests.
class PrintPage
{
public:
    virtual ~PrintPage() = default;
    virtual void setFont(const std::string& name, int pointSize) = 0;
    // Draws a Windows-1252 text with its baseline at (x, y) in page points.
    virtual void drawText(const std::string& text, int x, int y) = 0;
    virtual void nextPage() = 0;
};

// Draws on a printer, or on anything else that has pages (a PDF writer), in points from the
// page's top left corner. The device must outlive the page; the pages are done when it is destroyed.
class PainterPage : public PrintPage
{
public:
    explicit PainterPage(QPagedPaintDevice& device);
    ~PainterPage() override;
    PainterPage(const PainterPage&) = delete;
    PainterPage& operator=(const PainterPage&) = delete;

    bool isActive() const;
    void setFont(const std::string& name, int pointSize) override;
    void drawText(const std::string& text, int x, int y) override;
    void nextPage() override;

    // Whether lines in the font set are drawn from glyphs looked up once (a fixed-pitch font), rather
    // than laid out by Qt line by line. The page looks the same either way.
    bool drawsLaidOutGlyphs() const { return m_glyphs != nullptr; }

private:
    struct ByteGlyphs;
    static std::unique_ptr<ByteGlyphs> lookUpGlyphs(const QFont& font, QPaintDevice& device);
    bool drawGlyphs(const std::string& text, double x, double y);

    std::unique_ptr<FreedMemoryKept> m_memory; // first made, last gone
    QPagedPaintDevice& m_device;
    std::unique_ptr<QPainter> m_painter;
    double m_scale = 1; // device pixels per page point
    std::unique_ptr<ByteGlyphs> m_glyphs;
};

// Keeps what was drawn, page by page, for tests and previews.
class RecordingPage : public PrintPage
{
public:
    struct Text {
        int page = 0; // 0 is the first page
        int x = 0;
        int y = 0;
        std::string text;
    };

    void setFont(const std::string& name, int pointSize) override;
    void drawText(const std::string& text, int x, int y) override;
    void nextPage() override { ++m_page; }

    int pageCount() const { return m_page + 1; }
    const std::vector<Text>& texts() const { return m_texts; }
    std::string fontName;
    int fontSize = 0;

private:
    int m_page = 0;
    std::vector<Text> m_texts;
};

} // namespace kalv
