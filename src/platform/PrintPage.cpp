#include "PrintPage.h"

#include "base/Encoding.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

namespace kalv
{

PainterPage::PainterPage(QPagedPaintDevice& device)
    : m_device(device)
    , m_painter(std::make_unique<QPainter>())
{
    m_painter->begin(&m_device);
}

PainterPage::~PainterPage()
{
    if (m_painter->isActive())
        m_painter->end();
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
}

void PainterPage::drawText(const std::string& text, int x, int y)
{
    if (m_painter->isActive()) {
        // Positions come in page points; fonts are already sized in points by the device.
        const double scale = m_device.logicalDpiY() / 72.0;
        m_painter->drawText(QPointF(x * scale, y * scale), toQString(text));
    }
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
