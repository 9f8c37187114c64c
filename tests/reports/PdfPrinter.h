#pragma once

#include "platform/PrintPage.h"
#include "platform/PrinterDialog.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kalv::test
{

// Stands in for the print dialog while it lives: each accepted job prints to a new PDF file in
// `folder` (a Letter page, drawn from its top left corner), or the dialog is cancelled.
class PdfPrinterDialog : public PrinterDialog
{
public:
    explicit PdfPrinterDialog(std::string folder);
    ~PdfPrinterDialog() override;
    PdfPrinterDialog(const PdfPrinterDialog&) = delete;
    PdfPrinterDialog& operator=(const PdfPrinterDialog&) = delete;

    std::unique_ptr<PrintPage> open() override;

    bool cancel = false;
    int opened = 0;
    // The file of the last accepted job.
    std::string lastFile;

private:
    std::string m_folder;
    PrinterDialog* m_previous = nullptr;
};

// One printed line as pdftotext reads it back: its words joined by single blanks and where it begins.
struct PdfLine {
    std::string text;
    double x = 0;
};

// The pages of a PDF, each a map from the line number (base line / 11, as the print jobs count
// lines; the header comes out as 4 and the stars as 5) to the line.
using PdfPage = std::map<int, PdfLine>;
std::vector<PdfPage> readPdfPages(const std::string& file);

// The lines of a page as texts, in order.
std::vector<std::string> pageTexts(const PdfPage& page);

} // namespace kalv::test
