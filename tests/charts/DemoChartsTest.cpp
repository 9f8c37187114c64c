// The demo family carries the charts' showcases: the start member with every ancestor recorded,
// the couple with thirteen children, a children list continued in a second record, and list
// entries that name head records, other records of a member and list records.
#include "base/ByteString.h"
#include "charts/AncestorChart.h"
#include "charts/DescendantChart.h"
#include "members/MemberModel.h"
#include "startup/DataLoader.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kalv
{
namespace
{

Module1& loadedDemo()
{
    Module1::reset();
    Module1& m = Module1::instance();
    m.bestandnaam2 = test::sourceDir() + "/demo/Kalvoran.dat";
    EXPECT_TRUE(LoadFamilyData(m));
    return m;
}

TEST(DemoCharts, StartMemberFillsTheWholeAncestorChart)
{
    Module1& m = loadedDemo();
    AncestorChart chart(m);
    ASSERT_TRUE(chart.PedMaken(102));
    for (int box = 1; box <= 16; ++box)
        EXPECT_TRUE(chart.boxRows[box]) << box;
    for (int field = 1; field <= 16; ++field) {
        EXPECT_GT(chart.TFieldnr[field], 0) << field;
        EXPECT_EQ(m.om(memberOf(m, chart.TFieldnr[field])), 1) << field;
    }
    for (int box = 2; box <= 15; ++box)
        EXPECT_EQ(m.om(chart.Fieldnr[box]), 2) << "the pedigree names its members by their name records";
}

TEST(DemoCharts, CoupleWithThirteenChildrenAndTheContinuedList)
{
    Module1& m = loadedDemo();
    DescendantChart chart(m);
    ASSERT_EQ(chart.PedMakenK(155), DescendantChart::Outcome::Built);
    EXPECT_EQ(chart.count(2), 13);
    EXPECT_GE(chart.count(3), 3);
    EXPECT_GE(chart.count(4), 15) << "member 102's children, continued in a second list record";
    ASSERT_EQ(chart.PedMakenK(102), DescendantChart::Outcome::Built);
    EXPECT_EQ(chart.count(2), 15);
    EXPECT_EQ(chart.lists[2].back().text.substr(0, 1), "O");
    for (const ChartRow& row : chart.lists[2])
        EXPECT_GE(static_cast<unsigned char>(row.text[2]), 0x20) << "a list record, shown as a child: " << row.text;
}

TEST(DemoCharts, ListsNameHeadsOtherRecordsAndLists)
{
    Module1& m = loadedDemo();
    std::map<int64_t, std::set<int64_t>> kinds; // list kind -> kinds of the records its entries name
    std::map<int64_t, int> childEntries;
    for (int64_t r = 2; r <= m.recmax; ++r) {
        if (!isListKind(m.om(r)))
            continue;
        for (const int64_t target : referenceTargets(m, r)) {
            kinds[m.om(r)].insert(m.om(target));
            if (m.om(r) == 26)
                ++childEntries[m.om(target)];
        }
    }
    for (const int64_t list : { 24, 25, 26 }) {
        EXPECT_TRUE(kinds[list].count(1)) << list;
        EXPECT_TRUE(kinds[list].count(2) || kinds[list].count(7)) << list;
        EXPECT_TRUE(kinds[list].count(24) || kinds[list].count(25) || kinds[list].count(26)) << list;
    }
    EXPECT_GT(childEntries[2] + childEntries[7], 2 * childEntries[1])
        << "most children entries name a kind-2 or kind-7 record";
}

} // namespace
} // namespace kalv
