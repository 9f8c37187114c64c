#pragma once

#include "ReferenceLists.h"

#include "base/RecordTables.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kalv
{

struct Module1;
class PrintPage;

// Where a member's detail block goes. The block is built by one routine for both; the few
// differences between the list and the page are the routine's, the targets only take the output.
class DetailTarget
{
public:
    virtual ~DetailTarget() = default;
    virtual bool paper() const = 0;
    // Screen: a row of the detail list, column 0 the text, column 1 the code.
    virtual void addRow(const std::string& text, const std::string& code) = 0;
    virtual void setLastCode(const std::string& code) = 0;
    // Paper: one printed line.
    virtual void drawLine(const std::string& text) = 0;
    // The block holds as many rows or lines as it may: the rest of the member's records and
    // references are left out, only the closing row follows.
    virtual bool full() const = 0;
};

// One row of the detail list.
struct DetailRow {
    std::string text;
    std::string code;
    bool operator==(const DetailRow&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const DetailRow& row)
{
    return out << '{' << '"' << row.text << "\", \"" << row.code << "\"}";
}

// Collects the rows of a block, to be put into the detail list in one go.
class DetailRows : public DetailTarget
{
public:
    bool paper() const override { return false; }
    void addRow(const std::string& text, const std::string& code) override { rows.push_back({ text, code }); }
    void setLastCode(const std::string& code) override;
    void drawLine(const std::string&) override { }
    bool full() const override { return static_cast<int64_t>(rows.size()) >= limit; }

    std::vector<DetailRow> rows;
    // Rows the block may hold before its closing row.
    int64_t limit = kExpansionLimit;
};

// The most lines one print job draws. Damaged lists that link one long list from thousands of members
// would otherwise print it for each of them, millions of pages; a real family of full size prints some
// 25,000 lines, an eighth of it. Printing does not hand control to the event loop, so the limit also
// bounds how long the window waits for a job: seconds.
inline constexpr int64_t kPrintJobLineLimit = 200'000;

// The lines a print job has drawn, over all its blocks.
struct PrintJobLines {
    int64_t drawn = 0;
    bool full() const { return drawn >= kPrintJobLineLimit; }
};
// The line that ends a print job stopped at the limit, in the language of the texts.
std::string printStopsLine(const Module1& m);

// Draws a block on a printed page: each line one line further down (afdruk), at x 156. A line that
// would fall below line 71 goes to a new page, headed by `pageHeader` (which sets afdruk again). A block
// of a print job counts its lines in the job's too, and is full when the job is.
class DetailPaper : public DetailTarget
{
public:
    DetailPaper(Module1& m, PrintPage& page, std::function<void(PrintPage&)> pageHeader, PrintJobLines* job = nullptr);
    bool paper() const override { return true; }
    void addRow(const std::string&, const std::string&) override { }
    void setLastCode(const std::string&) override { }
    void drawLine(const std::string& text) override;
    bool full() const override { return m_lines >= kExpansionLimit || (m_job && m_job->full()); }

private:
    Module1& m_m;
    PrintPage& m_page;
    std::function<void(PrintPage&)> m_pageHeader;
    PrintJobLines* m_job;
    int64_t m_lines = 0; // lines of this block
};

// What the blocks of one action share (a lineage, Print All): every reference list is read once for the
// whole action, and a print job counts its lines.
struct DetailAction {
    explicit DetailAction(const Module1& m)
        : lists(m)
    {
    }
    ReferenceLists lists;
    PrintJobLines printed;
};

enum class DetailStart {
    Placeholder, // records 10 and 11: nothing is shown
    NotFound, // the number lies outside the data: write the not-found rows
    Member // recnr is the member's head, noted in mbrrec
};

// Takes up the member of record recnr: a detail record stands for its member.
DetailStart takeUpMember(Module1& m);
// The two rows for a number that is not in the data.
void writeNotFound(const Module1& m, DetailTarget& out);
// On screen: offers the member shown as the new start-up member unless it already is.
void offerAsDefault(Module1& m);
// Walks the member's chain from recnr and writes the block, closing row included; recnr is 0 afterwards.
// While a lineage runs (prints 1 or 2), notes the father or mother in printerrec. A block that the
// target finds full (damaged lists that multiply) stops there and is closed. The member's lists are read
// through `lists`.
void writeDetailBlock(Module1& m, DetailTarget& out, ReferenceLists& lists);

// The member line: label, gender word, branch and " Member: " with the number in 7 columns.
std::string memberLine(const Module1& m, int64_t member);
// A kind's label; empty for a kind without one.
const std::string& kindLabel(const Module1& m, int64_t kind);

// Everything the detail view does apart from the window: take up, default offer (screen only) and block.
DetailStart showMember(Module1& m, DetailTarget& out, ReferenceLists& lists);
// The same, as an action of its own.
DetailStart showMember(Module1& m, DetailTarget& out);

} // namespace kalv
