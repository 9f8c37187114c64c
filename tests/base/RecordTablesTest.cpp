/*
 * Tests the record tables, which read each record by a number from one up to a recmax they watch
 * rather than copy. Any number outside that range reads the empty record, and setting one stores
 * nothing. RecordTexts keeps at most 27 bytes a text, zero bytes included.
 */
#include "base/RecordTables.h"

#include <gtest/gtest.h>

using namespace kalv;

TEST(RecordTables, NumbersOutsideOneToRecmaxReadTheEmptyRecord)
{
    // The column is given this variable itself, so raising it later makes already stored records
    // readable.
    int64_t recmax = 0;
    RecordColumn<std::string> text(recmax);
    text.set(2, "Jan");
    text.set(0, "never");
    // Numbers 0 and past kRecordCapacity store nothing, as the reads at a larger recmax below
    // show.
    text.set(kRecordCapacity + 1, "never");
    EXPECT_EQ(text[2], "") << "beyond recmax";
    recmax = 3;
    EXPECT_EQ(text[2], "Jan");
    for (int64_t outside : {int64_t{0}, int64_t{-1}, int64_t{4}, int64_t{70000}, INT64_MIN})
        EXPECT_EQ(text[outside], "") << outside;
    // checked gives back the number when it lies within one to the bound, else 0: with recmax 3, 3
    // gives 3 and 4 gives 0.
    EXPECT_EQ(text.checked(3), 3);
    EXPECT_EQ(text.checked(4), 0);
    recmax = kRecordCapacity + 10; // a recmax beyond the tables still never reads past them
    EXPECT_EQ(text[kRecordCapacity + 1], "");
    // With recmax past the tables, the bound is kRecordCapacity itself.
    EXPECT_EQ(text.checked(kRecordCapacity), kRecordCapacity);
}

TEST(RecordTables, RecordTextsReadCheckedAndKeepTheirBytes)
{
    int64_t recmax = 0;
    RecordTexts texts(recmax);
    const std::string zeros("\x02\x00\x09\x00", 4);
    texts.set(2, "Jan");
    texts.set(3, zeros);
    texts.set(4, std::string(30, 'x'));
    texts.set(0, "never");
    texts.set(kRecordCapacity + 1, "never");
    EXPECT_EQ(texts[2], "") << "beyond recmax";
    recmax = 5;
    EXPECT_EQ(texts[2], "Jan") << "a shorter text keeps its length";
    EXPECT_EQ(texts[3], zeros) << "zero bytes are kept";
    EXPECT_EQ(texts[4], std::string(27, 'x')) << "cut at the text's 27 bytes";
    EXPECT_EQ(texts[5], "");
    for (int64_t outside : {int64_t{0}, int64_t{-1}, int64_t{6}, int64_t{70000}, INT64_MIN})
        EXPECT_EQ(texts[outside], "") << outside;
    texts.set(2, "");
    EXPECT_EQ(texts(2), "");

    // setWhole copies exactly 27 bytes from the pointer, with no end marker: offset 1 takes bytes
    // 1 to 27 and leaves out the B at 28, and offset 29 takes 27 zero bytes.
    const std::string records = "AAbcdefghijklmnopqrstuvwxyzA" + std::string("B") + std::string(27, '\0');
    texts.setWhole(4, records.data() + 1);
    texts.setWhole(5, records.data() + 29);
    EXPECT_EQ(texts[4], records.substr(1, 27));
    EXPECT_EQ(texts[5], std::string(27, '\0'));
    texts.setWhole(0, records.data());
    texts.setWhole(kRecordCapacity + 1, records.data());
    EXPECT_EQ(texts[0], "") << "never into the empty record";
    recmax = kRecordCapacity + 10;
    EXPECT_EQ(texts[kRecordCapacity + 1], "");
    // clear empties every record, whatever was set.
    texts.clear();
    EXPECT_EQ(texts[4], "");
}
