/*
 * Writes a member's detail block through a DetailTarget, either as list rows or, when paper()
 * holds, as printed lines. showMember first resolves the record number to its owning member. It
 * then writes a not-found notice, or offers the member as default and walks the member's chain of
 * records. Each shown kind becomes one row, or a reference list that collapses runs of links. The
 * Module1 scratch fields carry state between the helpers: omstart holds the last kind written so
 * repeated labels are blanked, and gegevens, rec and printerrec are left as callers read them.
 * Output stops once the target reports itself full.
 */
#include "DetailView.h"

#include "MemberModel.h"
#include "WeekdayText.h"

#include "base/ByteString.h"
#include "platform/PrintPage.h"
#include "startup/Module1.h"

namespace kalv
{
namespace
{

// Label 28 serves as the blank label for a repeated kind. Only kinds 1 to 28 are shown.
constexpr int64_t kBlankLabel = 28;
constexpr int64_t kLastShownKind = 28;

// In list view these kinds get a weekday row under their data row.
bool isDatedKind(int64_t kind)
{
    switch (kind) {
    case 3:
    case 5:
    case 7:
    case 8:
    case 14:
    case 22:
        return true;
    default:
        return false;
    }
}

// Records 10 and 11 are never taken up as members, and their number is left off printed reference
// lines.
bool isPlaceholder(int64_t record)
{
    return record == 10 || record == 11;
}

// The weekday text of a dated text, if it has one; the scratch globals follow it as the rest of the
// program expects, but a text that gives none never reuses an earlier record's result.
std::optional<std::string> dayOf(Module1& m, std::string_view text)
{
    // A text whose leading number is not positive yields nothing and leaves DaMaJa and DatumReturn
    // untouched.
    if (leadingNumber(text) <= 0)
        return std::nullopt;
    m.DaMaJa = text;
    std::optional<std::string> day = weekdayText(text, m.maanden, m.Taal);
    if (day)
        m.DatumReturn = *day;
    return day;
}

void writeRecordRow(Module1& m, DetailTarget& out, int64_t record, int64_t kind)
{
    // A record of the same kind as the row before takes the blank label. For two kind-5 records in
    // a row, the second is labelled with label 28.
    const std::string& label = kindLabel(m, m.omstart == kind ? kBlankLabel : kind);
    m.omstart = kind;
    m.gegevens = label + " " + std::string(m.gegeven(record));
    if (out.paper()) {
        out.drawLine(m.gegevens);
        return;
    }
    // Paper gets no weekday line. In a list, the weekday row follows the data row, and the code "
    // " is set on whichever row came last.
    const std::optional<std::string> day = isDatedKind(kind) ? dayOf(m, m.gegeven(record)) : std::nullopt;
    out.addRow(m.gegevens, "");
    if (day)
        out.addRow(kindLabel(m, kBlankLabel) + "  " + *day, "");
    out.setLastCode(" ");
}

// Only kind 9 is remembered in kindNineMark. Repeated kind-9 entries show their label with "*"
// once and then the blank label, while other kinds show theirs every time. Kinds 1 and 2 are put
// through left(…, 16) after a leading space and end in "* ". They are upper-cased for codes -1 and
// -4.
std::string referenceLabel(const Module1& m, int64_t target, int64_t& kindNineMark)
{
    const int64_t kind = m.om(target);
    const int64_t code = m.vorig(target);
    std::string label;
    if (code == 0) {
        label = kindLabel(m, kBlankLabel) + " ";
    } else if (kind != kindNineMark) {
        label = kindLabel(m, kind) + "*";
        if (kind == 9)
            kindNineMark = 9;
    } else {
        label = kindLabel(m, kBlankLabel) + " ";
    }
    if (kind == 1 || kind == 2) {
        label = left(" " + label, 16);
        if (code == -1 || code == -4)
            label = upper(label);
        return label + "* ";
    }
    return label + " ";
}

void writeList(Module1& m, DetailTarget& out, ReferenceLists& lists, int64_t listRecord, int64_t kind)
{
    // The kind's heading is written only when the kind changes from the last one written.
    if (m.omstart != kind) {
        const std::string& label = kindLabel(m, kind);
        if (out.paper())
            out.drawLine(label + ":");
        else
            out.addRow(left(label, m.relcor) + ":", " ");
        m.omstart = kind;
    }
    int64_t lastGroupKind = 0;
    int64_t kindNineMark = 0;
    // Only a row added can fill the block, so it is asked after each: a damaged list may hold thousands
    // of links in a row that add none.
    bool full = out.full();
    const ListEntries entries = lists.entries(listRecord);
    for (size_t i = 0; i < entries.size() && !full; ++i) {
        const ReferenceEntry entry = entries[i];
        const int64_t target = entry.target;
        m.rec = target;
        // For a kind-24 list, the target at position prints is recorded in printerrec.
        if (m.prints >= 1 && kind == 24 && entry.position == m.prints)
            m.printerrec = target;
        const int64_t targetKind = m.om(target);
        if (entry.link) {
            m.omstart = targetKind;
            if (targetKind != lastGroupKind) {
                const std::string group = kindLabel(m, targetKind) + "*  ";
                if (out.paper())
                    out.drawLine(group);
                else
                    out.addRow(group, " ");
                lastGroupKind = targetKind;
                full = out.full();
            }
            if (full)
                break;
            // The links right after it to lists of the same kind add nothing but the next scratch record:
            // a damaged list holds thousands of them in a row.
            size_t last = i;
            // For example, links at i = 3 to 7 all of kind 12 give one group row. rec becomes
            // target(7), i jumps to 7, and printerrec is taken from the run when prints falls
            // inside it.
            while (last + 1 < entries.size() && entries.linkKind(last + 1) == targetKind)
                ++last;
            if (last > i) {
                if (m.prints > entry.position && m.prints <= static_cast<int64_t>(last) + 1 && kind == 24)
                    m.printerrec = entries.target(static_cast<size_t>(m.prints) - 1);
                m.rec = entries.target(last);
                i = last;
            }
            continue;
        }
        m.gegevens = referenceLabel(m, target, kindNineMark) + std::string(m.gegeven(target));
        const int64_t member = memberOf(m, target);
        if (out.paper()) {
            out.drawLine(m.gegevens + "  " + (isPlaceholder(member) ? std::string() : str(member)));
        } else {
            // Only kind-7 targets get a weekday row.
            const std::optional<std::string> day = targetKind == 7 ? dayOf(m, m.gegeven(target)) : std::nullopt;
            out.addRow(m.gegevens, str(member));
            if (day)
                out.addRow(kindLabel(m, kBlankLabel) + "  " + *day, "");
        }
        full = out.full();
    }
}

} // namespace

// Does nothing when no row has been added yet.
void DetailRows::setLastCode(const std::string& code)
{
    if (!rows.empty())
        rows.back().code = code;
}

DetailPaper::DetailPaper(Module1& m, PrintPage& page, std::function<void(PrintPage&)> pageHeader, PrintJobLines* job)
    : m_m(m)
    , m_page(page)
    , m_pageHeader(std::move(pageHeader))
    , m_job(job)
{
}

void DetailPaper::drawLine(const std::string& text)
{
    // Tested before every line, not only before each record, so a long list cannot run off the page.
    if (m_m.afdruk > 70) {
        m_page.nextPage();
        if (m_pageHeader)
            m_pageHeader(m_page);
    }
    ++m_m.afdruk;
    ++m_lines;
    if (m_job)
        ++m_job->drawn;
    m_page.drawText(text, 156, static_cast<int>(11 * m_m.afdruk));
}

std::string printStopsLine(const Module1& m)
{
    // Ties the wording to the limit, so the message cannot silently disagree with it.
    static_assert(kPrintJobLineLimit == 200'000, "the line names the limit");
    return m.Taal == 1 ? "*** Het afdrukken stopt hier: 200.000 regels afgedrukt. ***"
                       : "*** Printing stops here: 200,000 lines printed. ***";
}

const std::string& kindLabel(const Module1& m, int64_t kind)
{
    static const std::string none;
    // A kind outside the table gets the empty string.
    if (kind < 0 || kind >= static_cast<int64_t>(m.beschrijf.size()))
        return none;
    return m.beschrijf[static_cast<size_t>(kind)];
}

std::string memberLine(const Module1& m, int64_t member)
{
    // The gender text comes from genderBranch of the member's vorig value. The branch "K…" is
    // added only when that value is valid.
    const GenderBranch gb = genderBranch(m.vorig(member));
    const bool dutch = m.Taal == 1;
    std::string line;
    if (!gb.valid || gb.gender == Gender::NotRecorded)
        line = kindLabel(m, kBlankLabel) + "?          ";
    else if (gb.gender == Gender::Male)
        line = kindLabel(m, 6) + " " + (dutch ? "Manlijk    " : "Male       ");
    else
        line = kindLabel(m, 6) + " " + (dutch ? "Vrouwlijk  " : "Female     ");
    if (gb.valid)
        line += "K" + str(gb.branch);
    return line + " Member: " + fitLeft(str(member), 7);
}

DetailStart takeUpMember(Module1& m)
{
    // The placeholder test comes before the range test, so records 10 and 11 report Placeholder,
    // not NotFound.
    if (isPlaceholder(m.recnr))
        return DetailStart::Placeholder;
    // Checked before the owner lookup as well, so no table is read with a number from outside.
    if (m.recnr < 0 || m.recnr > m.recmax)
        return DetailStart::NotFound;
    // A record with a vorig value of 1 or more is replaced by that record. The result is
    // range-checked again below.
    if (m.vorig(m.recnr) >= 1)
        m.recnr = m.vorig(m.recnr);
    if (m.recnr > m.recmax)
        return DetailStart::NotFound;
    m.mbrrec = m.recnr;
    return DetailStart::Member;
}

void writeNotFound(const Module1& m, DetailTarget& out)
{
    const std::string first = "  Member " + str(m.recnr) + " Not found.";
    const std::string second(45, '-');
    if (out.paper()) {
        out.drawLine(first);
        out.drawLine(second);
    } else {
        out.addRow(first, "");
        out.addRow(second, "");
    }
}

void offerAsDefault(Module1& m)
{
    // The member is offered as default only when it differs from the current default; otherwise
    // the offer is withdrawn.
    if (m.recnr != m.default_) {
        m.def = m.recnr;
        m.DefNaam = std::string(m.gegeven(m.recnr)) + "  Member " + str(m.recnr);
        m.DefaultEnable = true;
    } else {
        m.DefaultEnable = false;
    }
}

void writeDetailBlock(Module1& m, DetailTarget& out, ReferenceLists& lists)
{
    // Clearing omstart makes the first record show its label.
    m.omstart = 0;
    int64_t counted = 0;
    for (const int64_t record : memberChain(m, m.recnr)) {
        if (out.full())
            break;
        const int64_t kind = m.om(record);
        m.oms = kind;
        // Kinds without a label (29 and above, and anything below 1) are not shown.
        if (kind < 1 || kind > kLastShownKind)
            continue;
        ++counted;
        if (isListKind(kind))
            writeList(m, out, lists, record, kind);
        else
            writeRecordRow(m, out, record, kind);
        // The member line follows the first shown record's row or list.
        if (counted == 1) {
            const std::string line = memberLine(m, m.mbrrec);
            if (out.paper())
                out.drawLine(line);
            else
                out.addRow(line, " ");
        }
    }
    // The closing rule is 51 dashes on paper, or 45 dashes in a list with the code "P" plus the
    // member number.
    m.recnr = 0;
    if (out.paper())
        out.drawLine(std::string(51, '-'));
    else
        out.addRow(std::string(45, '-'), "P" + str(m.mbrrec));
    m.SelEnable = true;
}

DetailStart showMember(Module1& m, DetailTarget& out, ReferenceLists& lists)
{
    const DetailStart start = takeUpMember(m);
    if (start == DetailStart::NotFound)
        writeNotFound(m, out);
    if (start != DetailStart::Member)
        return start;
    // A default is offered only in list view.
    if (!out.paper())
        offerAsDefault(m);
    writeDetailBlock(m, out, lists);
    return start;
}

DetailStart showMember(Module1& m, DetailTarget& out)
{
    // Builds its own reference lists for one call.
    ReferenceLists lists(m);
    return showMember(m, out, lists);
}

} // namespace kalv
