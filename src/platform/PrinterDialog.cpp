/*
 * Supplies the print dialog through a replaceable global: current() returns the installed
 * replacement when one is set, else a function-local QtPrinterDialog. That dialog runs a modal
 * QPrintDialog on a high-resolution QPrinter and, when accepted, hands the printer to a PrinterJob
 * that owns it and forwards font, text and page calls to a PainterPage drawing on it.
 */
#include "PrinterDialog.h"

#include "PrintPage.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kalv
{
namespace
{

// One print job: the printer and the page graphics drawing on it. The pages go out when it ends.
class PrinterJob : public PrintPage
{
public:
    explicit PrinterJob(std::unique_ptr<QPrinter> printer)
        : m_printer(std::move(printer))
        , m_page(*m_printer)
    {
    }
    void setFont(const std::string& name, int pointSize) override { m_page.setFont(name, pointSize); }
    void drawText(const std::string& text, int x, int y) override { m_page.drawText(text, x, y); }
    void nextPage() override { m_page.nextPage(); }

private:
    // Declared before m_page, so the printer exists when the page is built on it and is destroyed
    // only after the page is gone.
    std::unique_ptr<QPrinter> m_printer;
    PainterPage m_page;
};

class QtPrinterDialog : public PrinterDialog
{
public:
    std::unique_ptr<PrintPage> open() override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return std::make_unique<PrinterJob>(std::move(printer));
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
