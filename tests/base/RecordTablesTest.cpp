#include "base/RecordTables.h"

#include <gtest/gtest.h>

using namespace kalv;

TEST(RecordTables, NumbersOutsideOneToRecmaxReadTheEmptyRecord)
{
    int64_t recmax = 0;
    RecordColumn<std::string> text(recmax);
    text.set(2, "Jan");
    text.set(0, "never");
    text.set(kRecordCapacity + 1, "never");
    EXPECT_EQ(text[2], "") << "beyond recmax";
    recmax = 3;
    EXPECT_EQ(text[2], "Jan");
    for (int64_t outside : {int64_t{0}, int64_t{-1}, int64_t{4}, int64_t{70000}, INT64_MIN})
        EXPECT_EQ(text[outside], "") << outside;
    EXPECT_EQ(text.checked(3), 3);
    EXPECT_EQ(text.checked(4), 0);
    recmax = kRecordCapacity + 10; // a recmax beyond the tables still never reads past them
    EXPECT_EQ(text[kRecordCapacity + 1], "");
    EXPECT_EQ(text.checked(kRecordCapacity), kRecordCapacity);
}
