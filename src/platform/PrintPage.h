#pragma once

#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace kalv
{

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

private:
    QPagedPaintDevice& m_device;
    std::unique_ptr<QPainter> m_painter;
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
