#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalv
{

struct Module1;
class PrintPage;

// The printed page: a header line at (70, 50), the stars at (60, 60), then body lines 8 to 71 at
// y = 11 x line. afdruk is the number of the last line drawn; a line past 71 starts a new page.

// Begins a page's header: the page number goes up, the header and the stars are drawn, afdruk is 7.
void drawPageHeader(Module1& m, PrintPage& g, std::string_view printText);

using PageHeader = std::function<void(PrintPage&)>;

// One row of the detail list: its text and the code in its second column.
struct DetailListRow {
    std::string text;
    std::string code;
};

// The detail list's rows at x 60, fifteen blanks in; a row whose code holds a member number ends
// in two blanks and the number (the placeholders 10 and 11 in the blanks alone).
void printDetailRows(Module1& m, PrintPage& g, const std::vector<DetailListRow>& rows, const PageHeader& header);

// The index rows at x 60, ten blanks in, with the 82 dashes of Streep after every fifth row of a page.
void printIndexRows(Module1& m, PrintPage& g, const std::vector<std::string>& rows, const PageHeader& header);

// The title of the index printout: the index title with the data date for the name indexes
// (titles beginning "N" or "T"), with the photograph date for the others.
std::string indexPrintTitle(const Module1& m, std::string_view caption);

// Printen is true while it lives and false again however the job ends.
class PrintingMembers
{
public:
    explicit PrintingMembers(Module1& m);
    ~PrintingMembers();
    PrintingMembers(const PrintingMembers&) = delete;
    PrintingMembers& operator=(const PrintingMembers&) = delete;

private:
    Module1& m_m;
};

} // namespace kalv
