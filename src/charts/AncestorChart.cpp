#include "AncestorChart.h"

#include "base/RecordTables.h"
#include "members/MemberModel.h"
#include "startup/Module1.h"

#include <QtGlobal>

#include <algorithm>

namespace kalv
{
namespace
{

int64_t countByte(const Module1& m, int64_t record)
{
    const std::string_view text = m.gegeven(record);
    return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

} // namespace

AncestorChart::AncestorChart(const Module1& m)
    : m_tables(&m)
    , m_walk(m)
{
    fifthTexts[1] = "-> M 1234";
    fifthTexts[2] = "+ M 2345";
}

void AncestorChart::ZoekMember()
{
    const Module1& m = *m_tables;
    recnr = mbrrec;
    gegevens = trim(m.gegeven(recnr)) + "  ";
    const WalkEnd date = m_walk.toKind(recnr, 3);
    recnr = date.record;
    if (date.found) {
        gegevens += m.gegeven(recnr);
        return;
    }
    recnr = mbrrec;
    const WalkEnd alias = m_walk.toKind(recnr, 2);
    recnr = alias.record;
    if (alias.found)
        gegevens += m.gegeven(recnr);
}

void AncestorChart::Ontravel()
{
    const Module1& m = *m_tables;
    rec1 = 0;
    rec2 = 0;
    veld1 = veld + 1;
    veld2 = veld + 2;
    relatie = mid(m.gegeven(recnr), 2, 26);
    const std::vector<int64_t> targets = referenceTargets(m, recnr);
    tel = std::min<int64_t>({ countByte(m, recnr), 2, static_cast<int64_t>(targets.size()) });
    for (int64_t i = 0; i < tel; ++i) {
        ++veld;
        Q_ASSERT(veld >= 1 && veld <= 16);
        const int64_t target = targets[static_cast<size_t>(i)];
        Fieldnr[static_cast<size_t>(veld)] = target;
        if (rec1 == 0)
            rec1 = target;
        else
            rec2 = target;
        relatie = mid(relatie, 3);
    }
}

void AncestorChart::ZoekParents()
{
    const WalkEnd parents = m_walk.toKind(recnr, 24);
    recnr = parents.record;
    if (!parents.found)
        return;
    Ontravel();
    if (rec1 > 0) {
        mbrrec = rec1;
        ZoekMember();
        Field[static_cast<size_t>(veld1)] = gegevens;
        if (rec2 > 0) {
            mbrrec = rec2;
            ZoekMember();
            Field[static_cast<size_t>(veld2)] = gegevens;
        }
    }
}

void AncestorChart::LaatsteParents()
{
    const Module1& m = *m_tables;
    const WalkEnd parents = m_walk.toKind(recnr, 24);
    recnr = parents.record;
    if (!parents.found)
        return;
    relatie = mid(m.gegeven(recnr), 2, 26);
    const std::vector<int64_t> targets = referenceTargets(m, recnr);
    tel = std::min<int64_t>({ countByte(m, recnr), 2, static_cast<int64_t>(targets.size()) });
    for (int64_t i = 0; i < tel; ++i) {
        ++veld;
        Q_ASSERT(veld >= 1 && veld <= 16);
        TFieldnr[static_cast<size_t>(veld)] = targets[static_cast<size_t>(i)];
        relatie = mid(relatie, 3);
    }
}

bool AncestorChart::PedMaken(int64_t centre)
{
    const Module1& m = *m_tables;
    mbrrec = centre;
    if (centre == 0 || m.om.checked(centre) != centre)
        return false;

    Field.fill({});
    Fieldnr.fill(0);
    TFieldnr.fill(0);
    boxRows.fill(std::nullopt);
    fifthTexts.fill({});
    childRows.clear();

    ZoekMember();
    boxRows[1] = gegevens;

    // Only the first partner is shown. A list that counts no entry names nobody, whatever its
    // next two bytes hold.
    const WalkEnd partners = m_walk.toKind(mbrrec, 25);
    recnr = partners.record;
    if (partners.found) {
        const std::vector<int64_t> targets = referenceTargets(m, recnr);
        if (!targets.empty() && targets.front() != 0) {
            Fieldnr[16] = targets.front();
            boxRows[16] = Bytes(m.gegeven(Fieldnr[16]));
        }
    }

    listChildren();

    veld = 1;
    const WalkEnd parents = m_walk.toKind(mbrrec, 24);
    recnr = parents.record;
    if (!parents.found)
        return true;
    Ontravel();
    // The second parent is only looked at when the first parent slot holds a member: kept on purpose.
    if (Fieldnr[2] > 0) {
        mbrrec = Fieldnr[2];
        ZoekMember();
        Field[2] = gegevens;
        boxRows[2] = gegevens;
        if (Fieldnr[3] > 0) {
            mbrrec = Fieldnr[3];
            ZoekMember();
            Field[3] = gegevens;
            boxRows[3] = gegevens;
        }
    }
    for (int64_t slot = 2; slot <= 7; ++slot) {
        veld = 2 * slot - 1;
        if (Fieldnr[static_cast<size_t>(slot)] <= 0)
            continue;
        recnr = Fieldnr[static_cast<size_t>(slot)];
        ZoekParents();
        const auto first = static_cast<size_t>(2 * slot);
        if (Fieldnr[first] <= 0)
            continue;
        boxRows[first] = Field[first];
        if (Fieldnr[first + 1] > 0)
            boxRows[first + 1] = Field[first + 1];
        if (slot >= 4) {
            fifthGeneration(2 * slot);
            if (Fieldnr[first + 1] > 0)
                fifthGeneration(2 * slot + 1);
        }
    }
    return true;
}

void AncestorChart::fifthGeneration(int64_t slot)
{
    veld = 2 * slot - 16;
    recnr = Fieldnr[static_cast<size_t>(slot)];
    LaatsteParents();
    const auto first = static_cast<size_t>(2 * slot - 15);
    if (TFieldnr[first] > 0)
        fifthTexts[first] = "-> M " + str(TFieldnr[first]);
    if (TFieldnr[first + 1] > 0)
        fifthTexts[first + 1] = "+ M " + str(TFieldnr[first + 1]);
}

void AncestorChart::listChildren()
{
    const Module1& m = *m_tables;
    const WalkEnd children = m_walk.toKind(mbrrec, 26);
    int64_t list = children.record;
    // A chain that ends in a list (no children list of its own found before the end) may link
    // to a children list from there. Only a reference list holds entries: a text that ends the
    // chain is never read as record numbers.
    if (children.last && isListKind(m.om(list))) {
        teller = countByte(m, list);
        if (teller >= 2) {
            for (const int64_t target : referenceTargets(m, list)) {
                rec1 = target;
                if (m.om(target) == 26) {
                    list = target;
                    break;
                }
            }
        }
    }
    // Children lists that follow each other in a chain are listed one after another, up to the
    // expansion limit however many a damaged chain holds.
    m_walk.beginTrail();
    const auto full = [this] { return static_cast<int64_t>(childRows.size()) >= kExpansionLimit; };
    while (m.om(list) == 26 && !full() && m_walk.enter(list)) {
        teller = countByte(m, list);
        relatie = mid(m.gegeven(list), 2, 26);
        for (const int64_t target : referenceTargets(m, list)) {
            if (full())
                break;
            rec1 = target;
            if (target == 0)
                continue; // names no loaded record
            // The row ends in the target's owner link as stored; the press re-centres on the
            // member, also for a head record whose owner link is its gender/branch code.
            childRows.push_back({ Bytes(m.gegeven(target)) + str(m.vorig(target)), memberOf(m, target) });
        }
        list = m.om.checked(m.volgend(list));
    }
    recnr = list;
}

} // namespace kalv
