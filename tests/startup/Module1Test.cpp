/*
 * Checks that Module1::reset leaves the shared instance with SelEnable as the only flag set, PL
 * and ButtonBold at their expected sizes with no bold button, and the counter, first text and
 * printer empty.
 */
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kalv;

TEST(Module1, StartsWithEveryFlagFalseButSelEnableAndEmptyTables)
{
    Module1::reset();
    const auto& m = Module1::instance();
    EXPECT_TRUE(m.SelEnable);
    for (bool flag : {m.Site, m.DefaultEnable, m.Update, m.NewUp, m.Stat, m.geluid, m.Printen, m.EC, m.T1, m.T2})
        EXPECT_FALSE(flag);
    EXPECT_EQ(m.PL.size(), 71u);
    EXPECT_EQ(m.ButtonBold.size(), 42u);
    EXPECT_TRUE(std::none_of(m.ButtonBold.begin(), m.ButtonBold.end(), [](bool b) { return b; }));
    EXPECT_EQ(m.recmax, 0);
    EXPECT_EQ(m.gegeven[0], "");
    EXPECT_EQ(m.Drukker, nullptr);
}
