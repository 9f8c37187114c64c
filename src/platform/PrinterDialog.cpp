#include "PrinterDialog.h"

#include "Fonts.h"
#include "PrintPage.h"
#include "base/Encoding.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace kalv {
namespace {

// Page units are points (1/72 inch), the unit the print jobs lay their lines out in.
class PrinterPage : public PrintPage {
public:
    explicit PrinterPage(std::unique_ptr<QPrinter> printer)
        : m_printer(std::move(printer))
        , m_painter(m_printer.get())
    {
        const double scale = m_printer->resolution() / 72.0;
        m_painter.scale(scale, scale);
    }

    void setFont(const std::string& name, int pointSize) override
    {
        QFont font = programFont(name, pointSize);
        // Sizes are points on a point-sized page, whatever the printer's resolution.
        font.setPointSizeF(pointSize > 0 ? pointSize : font.pointSizeF());
        m_painter.setFont(QFont(font, m_printer.get()));
    }
    void drawText(const std::string& text, int x, int y) override { m_painter.drawText(x, y, toQString(text)); }
    void nextPage() override { m_printer->newPage(); }

private:
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};

class QtPrinterDialog : public PrinterDialog {
public:
    std::unique_ptr<PrintPage> open() override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return std::make_unique<PrinterPage>(std::move(printer));
    }
};

PrinterDialog*& installed()
{
    static PrinterDialog* dialog = nullptr;
    return dialog;
}

} // namespace

PrinterDialog& PrinterDialog::current()
{
    static QtPrinterDialog qtDialog;
    return installed() ? *installed() : qtDialog;
}

PrinterDialog* PrinterDialog::install(PrinterDialog* replacement)
{
    PrinterDialog* previous = installed();
    installed() = replacement;
    return previous;
}

} // namespace kalv
