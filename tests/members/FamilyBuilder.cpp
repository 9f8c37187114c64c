/*
 * Fills Module1's record tables with a test family. The constructor sets the labels and the header
 * record 1. Each add call appends one record at recmax + 1 with its kind in om, its text in
 * gegeven, a back link in vorig and the next link in volgend. Details join a member's chain
 * through m_chainEnd, which maps each head to the last record of its chain.
 */
#include "FamilyBuilder.h"

#include "base/ByteString.h"
#include "members/MemberModel.h"

namespace kalv::test
{

FamilyBuilder::FamilyBuilder(Module1& m)
    : m_m(m)
{
    for (int kind = 1; kind <= 27; ++kind)
        m.beschrijf[static_cast<size_t>(kind)] = "Lbl" + fitRight(str(kind), 2);
    for (auto& label : m.beschrijf)
        for (auto& c : label)
            if (c == ' ')
                c = '0';
    m.beschrijf[0].clear();
    m.beschrijf[28] = "     ";
    m.maanden = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    m.relcor = 16;
    m.Taal = 2;
    m.Streep = std::string(82, '-');
    // Records start after the header record 1, so the first add gives record 2.
    m.recmax = 1;
    m.om.set(1, 0);
    m.gegeven.set(1, fitLeft("2 Test family", 38));
    m.start = 2;
    m.indsize = "N";
}

int64_t FamilyBuilder::append(int64_t kind, const std::string& text, int64_t vorig)
{
    // A volgend of 0 ends the record's chain until a later detail links after it.
    const int64_t record = ++m_m.recmax;
    m_m.om.set(record, kind);
    m_m.gegeven.set(record, text);
    m_m.vorig.set(record, vorig);
    m_m.volgend.set(record, 0);
    return record;
}

int64_t FamilyBuilder::addHead(const std::string& name, int64_t code)
{
    // A head keeps its gender/branch code in vorig and starts as its own chain end.
    m_member = append(1, fitLeft(name, 27), code);
    m_chainEnd[m_member] = m_member;
    return m_member;
}

int64_t FamilyBuilder::addDetail(int64_t kind, const std::string& text)
{
    return addDetailTo(m_member, kind, text);
}

int64_t FamilyBuilder::addDetailTo(int64_t member, int64_t kind, const std::string& text)
{
    // vorig points each detail back to its member, which should come from addHead so that the
    // member has a chain end. List kinds keep their packed text as given.
    const int64_t record = append(kind, isListKind(kind) ? text : fitLeft(text, 27), member);
    m_m.volgend.set(m_chainEnd[member], record);
    m_chainEnd[member] = record;
    return record;
}

int64_t FamilyBuilder::addRefList(int64_t kind, std::initializer_list<int64_t> targets)
{
    return addDetail(kind, listText(static_cast<int>(targets.size()), targets));
}

int64_t FamilyBuilder::addRaw(int64_t kind, const std::string& text, int64_t vorig, int64_t volgend)
{
    const int64_t record = append(kind, text, vorig);
    m_m.volgend.set(record, volgend);
    return record;
}

std::string FamilyBuilder::listText(int count, std::initializer_list<int64_t> targets)
{
    std::string text(1, static_cast<char>(count));
    for (const int64_t target : targets) {
        // The high byte comes before the low, so targets up to 65535 fit. The count is written as
        // given and is not taken from the number of targets.
        text.push_back(static_cast<char>((target >> 8) & 0xFF));
        text.push_back(static_cast<char>(target & 0xFF));
    }
    // Pads with blanks to 27, or cuts to 27; one count byte plus thirteen targets fill it exactly.
    text.resize(27, ' ');
    return text;
}

void FamilyBuilder::setNext(int64_t record, int64_t next)
{
    m_m.volgend.set(record, next);
}

} // namespace kalv::test
