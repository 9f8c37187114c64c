// Any bytes as a whole family: after the loader, everything that reads the records (member model,
// detail rows on screen and on paper, the member index and its search, both lineages, both charts)
// stays inside the tables, comes to an end and gives rows of the shape the windows expect.
#include "charts/AncestorChart.h"
#include "charts/DescendantChart.h"
#include "members/DetailView.h"
#include "members/Lineage.h"
#include "members/MemberIndex.h"
#include "members/MemberModel.h"
#include "members/Search.h"
#include "base/ByteString.h"
#include "platform/LongDate.h"
#include "platform/PrintPage.h"
#include "startup/DataLoader.h"
#include "startup/Module1.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// The system's long date goes through the locale; a fixed one keeps every run the same.
class PlainLongDate : public kalv::LongDate
{
public:
    std::string text(int year, int month, int day) override
    {
        return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
    }
};

// Stops the run with the line of the check that failed.
#define check(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition);                               \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// The first byte chooses the language, the start-up member and the branch filter; the rest is the file.
void prepare(kalv::Module1& m, uint8_t choice)
{
    m.Taal = (choice & 1) ? 1 : 2;
    m.maanden = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    for (size_t k = 1; k < m.beschrijf.size(); ++k)
        m.beschrijf[k] = "L" + std::to_string(k);
    for (size_t k = 1; k < m.PL.size(); ++k)
        m.PL[k] = "P" + std::to_string(k);
    m.default_ = choice >> 1;
    m.def = m.default_;
    m.relcor = 16;
    m.omstart = 0;
    m.prints = 0;
    m.Printen = false;
    m.recnr = 0;
    m.mbrrec = 0;
    m.printerrec = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PlainLongDate dates;
    static const bool installed = (kalv::LongDate::install(&dates), true);
    (void)installed;
    if (size == 0)
        return 0;
    // One state for every input, as the tables are large: the loader writes every record up to recmax,
    // nothing reads beyond it, and the few other fields used are set here.
    static kalv::Module1 state;
    kalv::Module1& m = state;
    prepare(m, data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    check(kalv::loadFamilyBytes(m, bytes));

    // The first records, and the numbers just outside the data, shown on screen and on paper (a
    // damaged chain runs through every record, so showing them all would take the square of the file).
    const int64_t last = std::min<int64_t>(m.recmax, 48);
    for (int64_t r = -1; r <= last + 2; ++r) {
        const int64_t asked = r == last + 2 ? m.recmax + 1 : r;
        (void)kalv::memberOf(m, asked);
        check(kalv::memberChain(m, asked).size() <= static_cast<size_t>(m.recmax) + 1);
        for (const kalv::ReferenceEntry& entry : kalv::readReferenceList(m, asked))
            check(entry.target >= 0 && entry.target <= m.recmax);
        check(kalv::referenceTargets(m, asked).size() <= 13);

        m.recnr = asked;
        kalv::DetailRows rows;
        kalv::showMember(m, rows);

        m.recnr = asked;
        m.Printen = true;
        m.afdruk = 7;
        kalv::RecordingPage page;
        kalv::DetailPaper paper(m, page, [&m](kalv::PrintPage&) { m.afdruk = 7; });
        kalv::showMember(m, paper);
        m.Printen = false;
        for (const kalv::RecordingPage::Text& text : page.texts())
            check(text.y > 0);
    }

    // The member index in every mode: rows of the index's shape. (A detail record whose owner lies
    // outside the data leads to that number, which the detail view answers as not found.)
    for (const char* mode : { "N", "T" }) {
        m.indsize = mode;
        for (int zavek1 : { 0, 1 }) {
            m.zavek1 = zavek1;
            for (const std::string& row : kalv::buildIndexRows(m)) {
                check(row.size() >= 7 && row.find(':') != std::string::npos);
                const int64_t member = kalv::trailingMember(row);
                check(member >= 0);
            }
        }
    }

    // The name search over the index the way the search field runs it: from a text of the data,
    // step by step until it ends; every hit is a row of the list.
    m.indsize = "N";
    m.zavek1 = 0;
    const std::vector<std::string> index = kalv::buildIndexRows(m);
    const kalv::RowText rowText = [&index](int row) { return index.at(static_cast<size_t>(row)); };
    const int rows = static_cast<int>(index.size());
    m.Zzoek = kalv::upper(std::string(m.gegeven(std::min<int64_t>(m.recmax, 12))).substr(0, (data[0] & 7) + 1)) + " ";
    m.ZL = static_cast<int64_t>(m.Zzoek.size());
    m.Zrec = -1;
    m.Zmax = 28 - m.ZL;
    int steps = 0;
    for (;;) {
        const kalv::FindOutcome outcome = kalv::findStep(m, rows, rowText);
        check(outcome.hit >= -1 && outcome.hit < rows);
        if (outcome.ended || m.ZL < 1)
            break;
        check(++steps <= 2 * rows + 64);
    }
    m.Zzoek = kalv::memberNumberField("M" + std::to_string(m.default_));
    m.Zrec = -1;
    const int hit = kalv::findMemberNumberRow(m, rows, rowText);
    check(hit >= -1 && hit < rows);

    // Both charts around the first records and the start-up member.
    static kalv::AncestorChart ancestors(m);
    static kalv::DescendantChart descendants(m);
    for (int64_t centre : { int64_t { -1 }, int64_t { 0 }, int64_t { 2 }, int64_t { 12 }, m.default_, m.recmax,
             m.recmax + 1 }) {
        if (ancestors.PedMaken(centre))
            check(ancestors.childRows.size() <= static_cast<size_t>(m.recmax) * 13 + 13);
        if (descendants.PedMakenK(centre) == kalv::DescendantChart::Outcome::Built)
            for (int list = 2; list <= 5; ++list)
                check(descendants.count(list) >= 0);
    }

    // Father and mother lines from a few members: each member at most once.
    for (int64_t start : { m.default_, m.recmax, int64_t { 2 } }) {
        for (int64_t prints : { 1, 2 }) {
            m.mbrrec = start;
            m.prints = prints;
            int64_t blocks = 0;
            int64_t lineageRows = 0;
            kalv::walkLineage(m, [&] {
                kalv::DetailRows rows;
                kalv::showMember(m, rows);
                ++blocks;
                lineageRows += static_cast<int64_t>(rows.rows.size());
                return lineageRows;
            });
            check(blocks <= m.recmax + 1 && m.prints == 0);
        }
    }
    return 0;
}
