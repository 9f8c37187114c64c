#include "platform/PrintPage.h"

#include "base/Encoding.h"
#include "platform/TestApplication.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kalv
{
namespace
{

struct Line {
    std::string text;
    int x;
    int y;
};

std::unique_ptr<QPrinter> pdfPrinter(const std::string& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(file));
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setFullPage(true);
    return printer;
}

// The streams of a PDF (page contents, the embedded font), unpacked: what the pages show, apart from
// the file's date and identity.
std::vector<QByteArray> pdfStreams(const std::string& file)
{
    QFile in(QString::fromStdString(file));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = in.readAll();
    std::vector<QByteArray> streams;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        const qsizetype begin = at + 7;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        QByteArray stream = pdf.mid(begin, end - begin);
        const QByteArray dictionary = pdf.mid(std::max<qsizetype>(0, at - 60), 60);
        if (dictionary.contains("/FlateDecode")) {
            // qUncompress wants the size first; a guess it may outgrow.
            stream.prepend(QByteArray("\x00\x10\x00\x00", 4));
            stream = qUncompress(stream);
        }
        streams.push_back(stream);
        at = end + 9;
    }
    return streams;
}

// Lines drawn on a PainterPage in Courier make the same PDF as Qt's own text drawing of each line: the
// same glyphs at the same places on the same pages. Lines of bytes the font has no glyph for (control
// bytes, a fallback font) are left to Qt.
TEST(PainterPage, LinesInAFixedPitchFontPrintAsQtDrawsThem)
{
    test::ensureApplication();
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte.push_back(static_cast<char>(b));
    const std::vector<std::vector<Line>> pages = {
        {
            { "  Kalvoran All members, as of 12-12-2026        Page  1", 70, 50 },
            { std::string(78, '*'), 60, 60 },
            { "Naam       Jansen, Pieter Willem       ", 156, 88 },
            { "               Kind*  Jozef Stoffels Affligem      1234", 60, 99 },
            { "fi fl ffi ffl ft Th WA AV Te ij IJ -- ... ''", 156, 110 },
            { "", 156, 121 },
            { "     leading and trailing blanks     ", 156, 132 },
        },
        {
            { everyByte.substr(31, 100), 60, 88 },
            { everyByte.substr(131), 60, 99 },
            { everyByte.substr(0, 40), 60, 110 }, // control bytes among the rest
            { std::string(51, '-'), 156, 781 },
        },
    };

    test::ScratchDir dir;
    const std::string ours = dir.file("ours.pdf");
    const std::string qts = dir.file("qts.pdf");
    {
        const std::unique_ptr<QPrinter> printer = pdfPrinter(ours);
        PainterPage page(*printer);
        page.setFont("Courier", 10);
        EXPECT_TRUE(page.drawsLaidOutGlyphs());
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0)
                page.nextPage();
            for (const Line& line : pages[p])
                page.drawText(line.text, line.x, line.y);
        }
    }
    {
        const std::unique_ptr<QPrinter> printer = pdfPrinter(qts);
        QPainter painter(printer.get());
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSize(10);
        painter.setFont(font);
        const double scale = printer->logicalDpiY() / 72.0;
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0)
                printer->newPage();
            for (const Line& line : pages[p])
                painter.drawText(QPointF(line.x * scale, line.y * scale), toQString(line.text));
        }
    }
    const std::vector<QByteArray> expected = pdfStreams(qts);
    const std::vector<QByteArray> drawn = pdfStreams(ours);
    ASSERT_GE(expected.size(), 3u); // two pages and a font
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].toStdString(), expected[i].toStdString());
    }
}

} // namespace
} // namespace kalv
