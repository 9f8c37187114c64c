/*
 * Checks walkLineage, which climbs from a start member up its parent line, with m.prints choosing
 * which entry of each kind-24 parents list to follow. The walk helper gives walkLineage a callback
 * that shows the current member into a fresh DetailRows, notes it when showMember starts at a
 * member, and returns the running row count. The tests cover father and mother lines, parents
 * given by detail records, loops, placeholders and references outside the data.
 */
#include "FamilyBuilder.h"

#include "members/DetailView.h"
#include "members/Lineage.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

class LineageTest : public ::testing::Test
{
protected:
    // The members whose blocks the walk writes, in order.
    std::vector<int64_t> walk(int64_t from, int64_t prints)
    {
        m.mbrrec = from;
        m.prints = prints;
        std::vector<int64_t> shown;
        int64_t lineageRows = 0;
        // The callback takes the current member from m.mbrrec and returns the total rows shown so
        // far.
        walkLineage(m, [&] {
            DetailRows rows;
            if (showMember(m, rows) == DetailStart::Member)
                shown.push_back(m.mbrrec);
            lineageRows += static_cast<int64_t>(rows.rows.size());
            return lineageRows;
        });
        // After every walk, prints and printerrec are back to 0.
        EXPECT_EQ(m.prints, 0);
        EXPECT_EQ(m.printerrec, 0);
        return shown;
    }

    test::FreshState fresh;
    Module1& m = Module1::instance();
    test::FamilyBuilder family { m };
};

TEST_F(LineageTest, FatherLineToItsEnd)
{
    const int64_t grandfather = family.addHead("Grandfather", -1);
    const int64_t grandmother = family.addHead("Grandmother", -2);
    const int64_t father = family.addHead("Father", -1);
    family.addRefList(24, { grandfather, grandmother });
    const int64_t mother = family.addHead("Mother", -2);
    const int64_t jan = family.addHead("Jan", -1);
    const int64_t janBirth = family.addDetail(3, "01 JAN 1950");
    family.addRefList(24, { father, mother });

    EXPECT_EQ(walk(jan, 1), (std::vector<int64_t> { jan, father, grandfather }));
    // The walk leaves mbrrec on the last member shown.
    EXPECT_EQ(m.mbrrec, grandfather);
    // Starting at a detail record shows its member first; with prints 2 the walk follows the
    // mother, and from Father it leads to the grandmother.
    EXPECT_EQ(walk(janBirth, 2), (std::vector<int64_t> { jan, mother }));
    EXPECT_EQ(walk(father, 2), (std::vector<int64_t> { father, grandmother }));
}

TEST_F(LineageTest, ParentGivenByADetailRecordContinuesWithThatMember)
{
    const int64_t father = family.addHead("Father", -1);
    const int64_t fatherBirth = family.addDetail(3, "01 JAN 1920");
    const int64_t jan = family.addHead("Jan", -1);
    family.addRefList(24, { fatherBirth });
    EXPECT_EQ(walk(jan, 1), (std::vector<int64_t> { jan, father }));
    // With prints 2 a one-entry list has no second entry, so the walk ends at Jan.
    EXPECT_EQ(walk(jan, 2), (std::vector<int64_t> { jan })); // only the father is recorded
}

TEST_F(LineageTest, LineThatLoopsStopsAtTheFirstMemberShownAgain)
{
    const int64_t a = family.addHead("A", -1);
    const int64_t aParents = family.addRefList(24, { 0 });
    const int64_t b = family.addHead("B", -1);
    family.addRefList(24, { a });
    // A's list is rewritten once B exists, so A and B name each other as parent and the walk ends
    // before showing A again. A member who is its own parent is shown once.
    m.gegeven.set(aParents, test::FamilyBuilder::listText(1, { b }));
    EXPECT_EQ(walk(a, 1), (std::vector<int64_t> { a, b }));

    const int64_t self = family.addHead("Self", -1);
    family.addRefList(24, { self });
    EXPECT_EQ(walk(self, 1), (std::vector<int64_t> { self }));
}

TEST_F(LineageTest, PlaceholderAndOutsideTargetsEndTheWalk)
{
    while (m.recmax < 11)
        family.addRaw(2, "N.N.", 0, 0);
    const int64_t jan = family.addHead("Jan", -1);
    family.addRefList(24, { 10, 40000 });
    // Placeholder 10 and record 40000, which lies past recmax, both end the walk after Jan.
    EXPECT_EQ(walk(jan, 1), (std::vector<int64_t> { jan }));
    EXPECT_EQ(walk(jan, 2), (std::vector<int64_t> { jan }));
}

} // namespace
} // namespace kalv
