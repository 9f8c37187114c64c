/*
 * Lets tests print to PDF and read the result back. PdfPrinterDialog takes the place of the
 * installed print dialog for its lifetime, and each accepted open() hands out a PdfJob that passes
 * drawing on to a PainterPage over a Letter-sized PDF printer. readPdfPages then runs pdftotext on
 * the finished file and groups its words into lines keyed by base line, which pageTexts flattens
 * in line order.
 */
#include "PdfPrinter.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace kalv::test
{
namespace
{

class PdfJob : public PrintPage
{
public:
    explicit PdfJob(const std::string& file)
        : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
    {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(QString::fromStdString(file));
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
        // Full page makes drawing coordinates count from the paper's corner rather than from the
        // printable area.
        m_printer->setFullPage(true);
        // Built only once the printer is set up; declared after m_printer, so it is destroyed
        // before the printer.
        m_page = std::make_unique<PainterPage>(*m_printer);
    }
    void setFont(const std::string& name, int pointSize) override { m_page->setFont(name, pointSize); }
    void drawText(const std::string& text, int x, int y) override { m_page->drawText(text, x, y); }
    void nextPage() override { m_page->nextPage(); }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PainterPage> m_page;
};

QString unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // &amp; goes last, so a text such as "&amp;lt;" ends as "&lt;" instead of being decoded twice
    // into "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

PdfPrinterDialog::PdfPrinterDialog(std::string folder)
    : m_folder(std::move(folder))
{
    // What install returns is kept so that the destructor can put that dialog back.
    m_previous = PrinterDialog::install(this);
}

PdfPrinterDialog::~PdfPrinterDialog()
{
    PrinterDialog::install(m_previous);
}

std::unique_ptr<PrintPage> PdfPrinterDialog::open()
{
    // Counted before the cancel check, so cancelled dialogs count too. The count also names the
    // file: the third open gives job3.pdf.
    ++opened;
    if (cancel)
        return nullptr;
    lastFile = m_folder + "job" + std::to_string(opened) + ".pdf";
    return std::make_unique<PdfJob>(lastFile);
}

std::vector<PdfPage> readPdfPages(const std::string& file)
{
    QProcess tool;
    tool.start(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), QString::fromStdString(file), QStringLiteral("-") });
    // No pages come back if pdftotext cannot start or does not finish within a minute.
    if (!tool.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());

    std::vector<PdfPage> pages;
    static const QRegularExpression token(QStringLiteral(
        R"re(<page\b|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            pages.emplace_back();
            continue;
        }
        // Words met before any page tag have no page to go to.
        if (pages.empty())
            continue;
        const double xMin = match.captured(1).toDouble();
        const double yMax = match.captured(4).toDouble();
        // The words' boxes reach a few points below the base line, never a whole line.
        const int line = static_cast<int>(std::floor(yMax / 11.0));
        PdfLine& out = pages.back()[line];
        const std::string word = unescaped(match.captured(5)).toStdString();
        if (out.text.empty())
            out.x = xMin;
        else
            out.text += ' ';
        out.text += word;
    }
    return pages;
}

std::vector<std::string> pageTexts(const PdfPage& page)
{
    std::vector<std::string> texts;
    for (const auto& [line, text] : page)
        texts.push_back(text.text);
    return texts;
}

} // namespace kalv::test
