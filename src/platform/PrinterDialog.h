#pragma once

#include <memory>

namespace kalv
{

class PrintPage;

// The print dialog of a print job. It returns the page graphics of the job, or none
// when the user cancels; the pages go to the printer when the returned page is destroyed.
class PrinterDialog
{
public:
    virtual ~PrinterDialog() = default;
    virtual std::unique_ptr<PrintPage> open() = 0;

    static PrinterDialog& current();
    // Installs a replacement (nullptr: the Qt dialog again); returns the one it replaces.
    static PrinterDialog* install(PrinterDialog* replacement);
};

} // namespace kalv
