/*
 * Lays out printed lists line by line on a PrintPage. Module1's afdruk is the shared number of the
 * last line drawn, and page is the page counter. drawLine advances afdruk and places text at y =
 * 11 × afdruk. When afdruk passes kLastLine, the list printers start a new page and call the
 * caller's header callback.
 */
#include "reports/PrintLayout.h"

#include "base/ByteString.h"
#include "platform/PrintPage.h"
#include "startup/Module1.h"

namespace kalv
{
namespace
{

constexpr int64_t kLastLine = 70; // a line beyond this one is the last of its page

void drawLine(Module1& m, PrintPage& g, const std::string& text)
{
    ++m.afdruk;
    g.drawText(text, 60, static_cast<int>(11 * m.afdruk));
}

} // namespace

void drawPageHeader(Module1& m, PrintPage& g, std::string_view printText)
{
    ++m.page;
    g.drawText("  Kalvoran " + std::string(printText) + "        Page  " + str(m.page), 70, 50);
    g.drawText(m.SterString, 60, 60);
    m.afdruk = 7;
}

void printDetailRows(Module1& m, PrintPage& g, const std::vector<DetailListRow>& rows, const PageHeader& header)
{
    for (const DetailListRow& row : rows) {
        // Checking before the row as well breaks a page that is already full when the list starts.
        if (m.afdruk > kLastLine) {
            g.nextPage();
            header(g);
        }
        std::string line = std::string(15, ' ') + row.text;
        const int64_t member = leadingNumber(row.code);
        if (member > 0) {
            line += "  ";
            if (member != 10 && member != 11)
                line += str(member);
        }
        drawLine(m, g, line);
        if (m.afdruk > kLastLine) {
            g.nextPage();
            header(g);
        }
    }
}

void printIndexRows(Module1& m, PrintPage& g, const std::vector<std::string>& rows, const PageHeader& header)
{
    int group = 0;
    for (const std::string& row : rows) {
        drawLine(m, g, std::string(10, ' ') + row);
        if (++group == 5) {
            group = 0;
            // The dashes take a line of their own, so five rows use six lines.
            drawLine(m, g, m.Streep);
        }
        if (m.afdruk > kLastLine) {
            g.nextPage();
            header(g);
            group = 0;
        }
    }
}

std::string indexPrintTitle(const Module1& m, std::string_view caption)
{
    if (caption.starts_with('N') || caption.starts_with('T'))
        return std::string(caption) + m.PL[13] + m.ldatum;
    return std::string(caption) + m.PL[12] + m.pdatum;
}

PrintingMembers::PrintingMembers(Module1& m)
    : m_m(m)
{
    m_m.Printen = true;
}

PrintingMembers::~PrintingMembers()
{
    m_m.Printen = false;
}

} // namespace kalv
