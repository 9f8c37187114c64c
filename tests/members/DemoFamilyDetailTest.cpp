// The demo family shows every kind of row the detail view can write.
#include "FamilyBuilder.h"
#include "FixedLongDate.h"

#include "base/ByteString.h"
#include "members/DetailView.h"
#include "members/MemberIndex.h"
#include "members/MemberModel.h"
#include "startup/DataLoader.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace kalv
{
namespace
{

// Loads the demo family once per test and fills the labels, months and language that the expected
// rows below are written against.
class DemoFamilyDetailTest : public ::testing::Test
{
protected:
    DemoFamilyDetailTest()
    {
        m.bestandnaam2 = test::sourceDir() + "/demo/Kalvoran.dat";
        loaded = static_cast<bool>(LoadFamilyData(m));
        // Kind 3 gives "Lbl" plus " 3", that is "Lbl 3", and the loop below turns its space into
        // "Lbl03".
        for (int kind = 1; kind <= 27; ++kind)
            m.beschrijf[static_cast<size_t>(kind)] = "Lbl" + fitRight(str(kind), 2);
        // This covers every label in the table, including entries not set above.
        for (auto& label : m.beschrijf)
            for (auto& c : label)
                c = c == ' ' ? '0' : c;
        // Set after the space-to-zero loop, so label 28 stays five spaces.
        m.beschrijf[28] = "     ";
        // Twelve three-letter month names in calendar order, 36 characters in all.
        m.maanden = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
        m.relcor = 16;
        m.Taal = 2;
    }

    // Returns the first record of kind 1 whose trimmed given text equals the name, or 0 when none
    // matches, which the tests assert against.
    int64_t memberNamed(const std::string& name) const
    {
        for (int64_t r = m.start; r <= m.recmax; ++r)
            if (m.om(r) == 1 && trim(m.gegeven(r)) == name)
                return r;
        return 0;
    }
    // Sets recnr to the member and renders its detail block into rows, returning only each row's
    // text.
    std::vector<std::string> block(int64_t member)
    {
        m.recnr = member;
        DetailRows rows;
        showMember(m, rows);
        std::vector<std::string> texts;
        for (const DetailRow& row : rows.rows)
            texts.push_back(row.text);
        return texts;
    }
    // Matches on a row's start, so a label alone is enough to find a row of that kind.
    static bool has(const std::vector<std::string>& rows, const std::string& start)
    {
        for (const std::string& row : rows)
            if (row.starts_with(start))
                return true;
        return false;
    }

    // Declared before m, so the fresh state is in place before Module1::instance() is taken and
    // before the constructor body loads data.
    test::FreshState fresh;
    Module1& m = Module1::instance();
    bool loaded = false;
    test::FixedLongDate dates;
};

TEST_F(DemoFamilyDetailTest, EveryLabelledKindOccurs)
{
    ASSERT_TRUE(loaded);
    std::set<int64_t> kinds;
    for (int64_t r = m.start; r <= m.recmax; ++r)
        kinds.insert(m.om(r));
    // Kinds 1 to 28 must each occur in at least one record.
    for (int64_t kind = 1; kind <= 28; ++kind)
        EXPECT_TRUE(kinds.count(kind)) << "kind " << kind;
}

TEST_F(DemoFamilyDetailTest, ShowcaseLineHasTheDatesListLinksAndKindNineTargets)
{
    ASSERT_TRUE(loaded);
    const int64_t ludolf = memberNamed("Zavek, Ludolf");
    const int64_t aelbrecht = memberNamed("Zavek, Aelbrecht");
    const int64_t legend = memberNamed("Zavek, Nicolaas (legende)");
    ASSERT_NE(ludolf, 0);
    ASSERT_NE(aelbrecht, 0);
    ASSERT_NE(legend, 0);

    const std::vector<std::string> old = block(aelbrecht);
    EXPECT_TRUE(has(old, "Lbl03 12 MAY 1500"));
    EXPECT_TRUE(has(old, "Lbl08 31 DEC 1600"));
    // The day is padded to two places with a space, so 3 January shows as " 3 JAN".
    EXPECT_TRUE(has(old, "Lbl22  3 JAN 1601"));
    EXPECT_TRUE(has(old, "       (date 1601-1-3)"));
    // Only one row in Aelbrecht's block carries a "(date" annotation.
    EXPECT_EQ(std::count_if(old.begin(), old.end(), [](const std::string& r) { return r.find("(date") != r.npos; }), 1);
    EXPECT_TRUE(has(block(legend), "       (Thursday, 6 December 344)"));

    const std::vector<std::string> rows = block(ludolf);
    EXPECT_TRUE(has(rows, "       (date 1601-3-15)"));
    for (const int64_t kind : { 2, 5, 9, 13, 14, 15, 16, 17, 18, 19, 23, 27 })
        EXPECT_TRUE(has(rows, m.beschrijf[static_cast<size_t>(kind)])) << "kind " << kind;
    // The partners list: header, the wife, the group row of her children list, whose entries are
    // kind-9 records (labelled at the first only), then his own children list without a header.
    auto at = std::find(rows.begin(), rows.end(), "Lbl25:");
    // The checks below index up to at[6], so seven rows from the header on are required first.
    ASSERT_NE(at, rows.end());
    ASSERT_GE(rows.end() - at, 7);
    EXPECT_TRUE(at[1].find("de Graaf, Machteld") != std::string::npos) << at[1];
    EXPECT_EQ(at[2], "Lbl26*  ");
    EXPECT_TRUE(at[3].starts_with("Lbl09* pleegkind")) << at[3];
    EXPECT_TRUE(at[4].starts_with(std::string(7, ' ') + "pleegkind")) << at[4];
    EXPECT_TRUE(at[5].find("Zavek, Gijsbert") != std::string::npos) << at[5];
    EXPECT_TRUE(at[6].find("Zavek, Baertje") != std::string::npos) << at[6];
}

} // namespace
} // namespace kalv
