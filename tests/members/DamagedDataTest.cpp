// Families of random records: every reader must stay inside the tables and come to an end.
#include "FamilyBuilder.h"
#include "FixedLongDate.h"

#include "members/DetailView.h"
#include "members/Lineage.h"
#include "members/MemberIndex.h"
#include "platform/PrintPage.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <random>

namespace kalv
{
namespace
{

TEST(DamagedDataTest, RandomRecordsAreReadWithoutLeavingTheTablesOrLooping)
{
    test::FixedLongDate dates;
    // A fixed seed draws the same families on every run, so a failing round can be repeated.
    std::mt19937 random(20261212);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 20; ++round) {
        test::FreshState fresh;
        Module1& m = Module1::instance();
        test::FamilyBuilder family(m);
        const int records = pick(5, 120);
        for (int i = 0; i < records; ++i) {
            // Each text is 0 to 30 bytes long, and any byte value can appear in it, NUL and bytes
            // above 127 included.
            std::string text(static_cast<size_t>(pick(0, 30)), ' ');
            for (char& c : text)
                c = static_cast<char>(pick(0, 255));
            // About half the non-empty texts start with a well-formed date: up to 11 leading bytes
            // are replaced, so a 5-byte text becomes just "12 JAN 1900" and a 20-byte one keeps
            // its last 9 random bytes.
            if (!text.empty() && pick(0, 1))
                text.replace(0, std::min<size_t>(text.size(), 11), "12 JAN 1900");
            // The drawn numbers reach below zero and past the record count (up to records + 20),
            // so readers meet values that point outside the tables.
            family.addRaw(pick(-3, 40), text, pick(-15, records + 20), pick(-3, records + 20));
        }
        m.default_ = pick(0, records);

        // The range runs two records past each end of the table, so out-of-range record numbers
        // are shown and printed too.
        for (int64_t r = -2; r <= m.recmax + 2; ++r) {
            m.recnr = r;
            DetailRows rows;
            showMember(m, rows);
            // recnr is set again so the print pass starts from the same record, whatever the
            // screen pass left in it.
            m.recnr = r;
            m.Printen = true;
            m.afdruk = 7;
            RecordingPage page;
            // The callback handed to the paper puts afdruk back to 7 each time it is called.
            DetailPaper paper(m, page, [&m](PrintPage&) { m.afdruk = 7; });
            showMember(m, paper);
            m.Printen = false;
        }
        // Every pairing of the index modes "N" and "T" with zavek1 0 and 1 is built, and no row
        // may come out empty.
        for (const char* mode : { "N", "T" }) {
            m.indsize = mode;
            for (int zavek1 : { 0, 1 }) {
                m.zavek1 = zavek1;
                for (const std::string& row : buildIndexRows(m))
                    EXPECT_FALSE(row.empty());
            }
        }
        for (int64_t prints : { 1, 2 }) {
            m.mbrrec = pick(0, static_cast<int>(m.recmax));
            m.prints = prints;
            int blocks = 0;
            int64_t lineageRows = 0;
            // The callback returns the running row total, which grows by each shown block's row
            // count.
            walkLineage(m, [&] {
                DetailRows rows;
                showMember(m, rows);
                ++blocks;
                lineageRows += static_cast<int64_t>(rows.rows.size());
                return lineageRows;
            });
            // A walk that ended shows at most one block per record from 0 to recmax.
            EXPECT_LE(blocks, m.recmax + 1);
        }
    }
}

} // namespace
} // namespace kalv
