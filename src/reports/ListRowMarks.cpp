/*
 * Stores a mark in column 0's item data under kLeadsRole, and rowLeadsToMember reads it back to
 * decide whether a click may show a member.
 */
#include "reports/ListRowMarks.h"

#include "mainwindow/ListBox.h"
#include "startup/Module1.h"

namespace kalv
{
namespace
{

// Kept beside the row's bytes, so that it goes with the row and disappears with it.
constexpr int kLeadsRole = Qt::UserRole + 40;
enum Leads { Nowhere = 1, MemberOnly = 2 };

void mark(ListBox& list, int row, Leads leads)
{
    if (QTreeWidgetItem* item = list.topLevelItem(row))
        item->setData(0, kLeadsRole, static_cast<int>(leads));
}

} // namespace

void markRowLeadsNowhere(ListBox& list, int row)
{
    mark(list, row, Nowhere);
}

void markRowLeadsToMemberOnly(ListBox& list, int row)
{
    mark(list, row, MemberOnly);
}

bool rowLeadsToMember(const Module1& m, const ListBox& list, int row, int64_t member)
{
    const QTreeWidgetItem* item = list.topLevelItem(row);
    if (!item)
        return true;
    // An unmarked item reads as 0, which matches neither mark and falls to the default; a missing
    // row allows the click as well. MemberOnly checks that the number lies in 1 to recmax before
    // asking om.
    switch (item->data(0, kLeadsRole).toInt()) {
    case Nowhere:
        return false;
    case MemberOnly:
        return member >= 1 && member <= m.recmax && m.om(member) == 1;
    default:
        return true;
    }
}

} // namespace kalv
