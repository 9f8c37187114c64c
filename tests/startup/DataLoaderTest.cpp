/*
 * Checks how loadFamilyBytes turns the bytes of a family data file into Module1's tables. The file
 * opens with a 38-byte header holding the start record, the family name and two dates. Each
 * following 38-byte record has one kind byte, 27 bytes of text and two five-byte number fields.
 * Record n fills om, gegeven, vorig and volgend at index n, beginning at 2 because the header is
 * record 1. The tests also cover partial, short and oversized files, with the left-out count and
 * its message, and LoadFamilyData and ReadDataDate, which read the file named by bestandnaam2.
 */
#include "startup/DataLoader.h"

#include "base/ByteString.h"
#include "base/RecordTables.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kalv;

namespace
{

// Builds a family data file record by record.
struct DataFile {
    std::string bytes;

    DataFile& header(
        const std::string& start, const std::string& member, const std::string& sdatum, const std::string& ldatum)
    {
        // 2 + 14 + 2 + 10 + 10 = 38 bytes, the same length as a record.
        bytes += fitLeft(start, 2) + fitLeft(member, 14) + "  " + fitLeft(sdatum, 10) + fitLeft(ldatum, 10);
        return *this;
    }
    DataFile& record(char kind, const std::string& text, const std::string& vorig, const std::string& volgend)
    {
        // 1 + 27 + 5 + 5 = 38 bytes, with both numbers right-aligned.
        bytes += std::string(1, kind) + fitLeft(text, 27) + fitRight(vorig, 5) + fitRight(volgend, 5);
        return *this;
    }
    DataFile& raw(const std::string& more)
    {
        bytes += more;
        return *this;
    }
};

Module1& fresh()
{
    // Resets first, so each test starts from empty tables.
    Module1::reset();
    return Module1::instance();
}

DataFile smallFamily()
{
    DataFile f;
    // Records 2 to 4: a K placeholder, a head, and a B record whose vorig points back to 3.
    f.header("3", "Demo Family", "01-02-2020", "03-04-2021")
        .record('K', "placeholder", "0", "0")
        .record('A', "Jansen, Pieter", "-1", "4")
        .record('B', "12-03-1901", "3", "0");
    return f;
}

} // namespace

TEST(DataLoader, FullRecordsFillTheTablesFromRecordTwo)
{
    auto& m = fresh();
    const LoadOutcome out = loadFamilyBytes(m, smallFamily().bytes);
    EXPECT_TRUE(out);
    EXPECT_EQ(out.leftOut, 0);
    EXPECT_EQ(out.message, "");
    EXPECT_EQ(m.recmax, 4);
    EXPECT_EQ(m.start, 3);
    // The member name keeps its 14-byte padding.
    EXPECT_EQ(m.member, "Demo Family   ");
    EXPECT_EQ(m.sdatum, "01-02-2020");
    EXPECT_EQ(m.ldatum, "03-04-2021");
    EXPECT_EQ(m.om[3], 1);
    EXPECT_EQ(m.gegeven[3], fitLeft("Jansen, Pieter", 27));
    EXPECT_EQ(m.vorig[3], -1);
    EXPECT_EQ(m.volgend[3], 4);
    EXPECT_EQ(m.om[4], 2);
    EXPECT_EQ(m.vorig[4], 3);
    EXPECT_EQ(m.gegeven[1], "") << "the header's own element is not filled";
    EXPECT_EQ(m.om[0], 0);
    EXPECT_EQ(m.gegeven[0], "");
    // The last record starts at 3 × 38 = 114.
    EXPECT_EQ(m.gegevens, smallFamily().bytes.substr(3 * 38)) << "the last record's bytes stay in the scratch text";
}

TEST(DataLoader, KindLettersAndNumberColumns)
{
    struct Case {
        char kind;
        std::string vorig;
        std::string volgend;
        int64_t om;
        int64_t vorigValue;
        int64_t volgendValue;
    } cases[] = {
        { 'A', "   -4", "    0", 1, -4, 0 },
        { 'Z', "   12", "   99", 26, 12, 99 },
        { '[', "     ", "16384", 27, 0, 16384 },
        { 'x', "+  12", "  +7 ", 56, 0, 7 },
        { 'A', "-11  ", "0007x", 1, -11, 7 },
        { 'A', "ab123", "  -0 ", 1, 0, 0 },
        { '\xE9', "  - 4", "-1234", 233 - 64, 0, -1234 },
    };
    for (const auto& c : cases) {
        DataFile f;
        // Header with start 12, then exactly one record.
        f.header("12", "T", "", "").raw(std::string(1, c.kind) + std::string(27, '.') + c.vorig + c.volgend);
        auto& m = fresh();
        loadFamilyBytes(m, f.bytes);
        ASSERT_EQ(m.recmax, 2);
        EXPECT_EQ(m.om[2], c.om) << c.kind;
        EXPECT_EQ(m.vorig[2], c.vorigValue) << "[" << c.vorig << "]";
        EXPECT_EQ(m.volgend[2], c.volgendValue) << "[" << c.volgend << "]";
    }
}

// Every five-byte field made of blanks, tabs, signs, a digit and a letter, in a file long enough
// that all but the last record take the loader's bulk pass: each reads as the leading number.
TEST(DataLoader, EveryShapeOfNumberFieldReadsAsItsLeadingNumber)
{
    const std::string alphabet = " \t-+7x";
    std::vector<std::string> fields;
    // 6^5 = 7776 fields, each code written in base 6 over the alphabet.
    for (size_t code = 0; code < 6 * 6 * 6 * 6 * 6; ++code) {
        std::string field;
        for (size_t rest = code, i = 0; i < 5; ++i, rest /= 6)
            field += alphabet[rest % 6];
        fields.push_back(field);
    }
    DataFile f;
    f.header("2", "T", "", "");
    for (size_t i = 0; i < fields.size(); ++i)
        f.raw("A" + std::string(27, '.') + fields[i] + fields[fields.size() - 1 - i]);
    auto& m = fresh();
    loadFamilyBytes(m, f.bytes);
    // 7776 records from record 2 give recmax 7777.
    ASSERT_EQ(m.recmax, static_cast<int64_t>(fields.size()) + 1);
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto n = static_cast<int64_t>(i) + 2;
        ASSERT_EQ(m.vorig[n], leadingNumber(fields[i])) << "[" << fields[i] << "]";
        ASSERT_EQ(m.volgend[n], leadingNumber(fields[fields.size() - 1 - i])) << "[" << fields[fields.size() - 1 - i] << "]";
        ASSERT_EQ(m.om[n], 1);
        ASSERT_EQ(m.gegeven[n], std::string(27, '.'));
    }
}

TEST(DataLoader, HeaderStartIsTheNumberOfTheFirstTwoColumns)
{
    for (auto [text, start] : std::initializer_list<std::pair<std::string, int64_t>> {
             { "7 ", 7 }, { " 7", 7 }, { "12", 12 }, { "  ", 0 }, { "x9", 0 }, { "-3", -3 } }) {
        auto& m = fresh();
        // A 2 + 36 = 38-byte header with no records after it.
        loadFamilyBytes(m, text + std::string(36, ' '));
        EXPECT_EQ(m.start, start) << text;
    }
}

TEST(DataLoader, ZeroBytesStayInTheText)
{
    // Zero bytes on both sides of the two nonzero ones must not end or shorten the text.
    std::string text(27, '\0');
    text[0] = 2;
    text[2] = 9;
    DataFile f;
    f.header("3", "", "", "").raw("Y" + text + "    3    0");
    auto& m = fresh();
    loadFamilyBytes(m, f.bytes);
    EXPECT_EQ(m.gegeven[2].size(), 27u);
    EXPECT_EQ(m.gegeven[2], text);
    // 'Y' is 89 − 64 = 25.
    EXPECT_EQ(m.om[2], 25);
}

TEST(DataLoader, ALineEndAfterTheLastRecordBecomesOneMoreRecord)
{
    DataFile f = smallFamily();
    // After record 4, the CR LF is read as record 5: kind CR gives 13 − 64 = −51, and its text is
    // the LF.
    f.raw("\r\n");
    auto& m = fresh();
    loadFamilyBytes(m, f.bytes);
    EXPECT_EQ(m.recmax, 5);
    EXPECT_EQ(m.om[5], 13 - 64);
    EXPECT_EQ(m.gegeven[5], "\n");
    EXPECT_EQ(m.vorig[5], 0);
    EXPECT_EQ(m.volgend[5], 0);
}

TEST(DataLoader, APartialLastRecordIsReadAsFarAsItGoes)
{
    DataFile f = smallFamily();
    f.raw("Bshort  1234"); // 12 bytes: volgend comes from its last five bytes
    auto& m = fresh();
    loadFamilyBytes(m, f.bytes);
    EXPECT_EQ(m.recmax, 5);
    EXPECT_EQ(m.om[5], 2);
    EXPECT_EQ(m.gegeven[5], "short  1234");
    EXPECT_EQ(m.vorig[5], 0);
    EXPECT_EQ(m.volgend[5], 1234);

    DataFile g = smallFamily();
    // 1 + 27 + 4 = 32 bytes: "  -5" is read as vorig, and the last five bytes, "x  -5", as
    // volgend.
    g.raw("C" + std::string(27, 'x') + "  -5"); // 32 bytes: vorig from 29-32, volgend from the last five
    auto& n = fresh();
    loadFamilyBytes(n, g.bytes);
    EXPECT_EQ(n.vorig[5], -5);
    EXPECT_EQ(n.volgend[5], 0) << "x  -5 has no leading number";
}

TEST(DataLoader, AHeaderOnlyFileStillGivesOneEmptyRecord)
{
    // Thirty-eight blanks, seven bytes, and no bytes at all: each still yields an empty record 2.
    for (const std::string& bytes : { std::string(38, ' '), std::string("12Short"), std::string() }) {
        auto& m = fresh();
        const LoadOutcome out = loadFamilyBytes(m, bytes);
        EXPECT_TRUE(out);
        EXPECT_EQ(m.recmax, 2);
        EXPECT_EQ(m.gegeven[2], "");
        EXPECT_EQ(m.vorig[2], 0);
        EXPECT_EQ(m.volgend[2], 0);
        EXPECT_LT(m.om[2], 1);
    }
}

TEST(DataLoader, OneRecordFile)
{
    DataFile f;
    f.header("2", "Een", "", "").record('A', "Alleen, Anna", "-2", "0");
    auto& m = fresh();
    loadFamilyBytes(m, f.bytes);
    EXPECT_EQ(m.recmax, 2);
    EXPECT_EQ(m.om[2], 1);
    EXPECT_EQ(m.vorig[2], -2);
    EXPECT_EQ(m.gegeven[3], "") << "beyond recmax";
}

// The file said it was longer than the bytes that came back: the load ends with those bytes.
TEST(DataLoader, AShortReadEndsTheFileWhereTheBytesEnd)
{
    auto& m = fresh();
    // The declared length of 100000 exceeds the bytes given.
    const LoadOutcome out = loadFamilyBytes(m, smallFamily().bytes, 100000);
    EXPECT_TRUE(out);
    EXPECT_EQ(m.recmax, 4);
    EXPECT_EQ(out.leftOut, 0);
    EXPECT_EQ(out.message, "");
    // Nothing is filled past record 4.
    EXPECT_EQ(m.om[5], 0);
}

TEST(DataLoader, TheTablesHoldAtMostTheirCapacity)
{
    auto fileOf = [](int64_t records, const std::string& more) {
        DataFile f;
        f.header("12", "Big", "", "");
        // Record n holds the text "Lid n".
        for (int64_t n = 2; n <= records; ++n)
            f.record('A', "Lid " + str(n), "-1", "0");
        return f.raw(more).bytes;
    };
    struct Case {
        int64_t records;
        std::string more;
        int64_t recmax;
        // Worked: kRecordCapacity + 3 records leave records capacity + 1 to capacity + 3 out, plus
        // the partial "Ab" record, 4 in all. A CR LF after a full table counts as one more record
        // left out.
        int64_t leftOut;
    } cases[] = {
        { kRecordCapacity - 1, "", kRecordCapacity - 1, 0 },
        { kRecordCapacity, "", kRecordCapacity, 0 },
        { kRecordCapacity, "\r\n", kRecordCapacity, 1 },
        { kRecordCapacity + 1, "", kRecordCapacity, 1 },
        { kRecordCapacity + 3, "Ab", kRecordCapacity, 4 },
    };
    for (const auto& c : cases) {
        auto& m = fresh();
        m.Taal = 2;
        const std::string bytes = fileOf(c.records, c.more);
        const LoadOutcome out = loadFamilyBytes(m, bytes);
        EXPECT_EQ(m.recmax, c.recmax) << c.records;
        EXPECT_EQ(out.leftOut, c.leftOut) << c.records;
        EXPECT_EQ(out.message.empty(), c.leftOut == 0);
        // Record kRecordCapacity − 1 is within the tables in every case.
        EXPECT_EQ(m.gegeven[kRecordCapacity - 1], fitLeft("Lid " + str(kRecordCapacity - 1), 27));
        if (c.leftOut > 0) {
            EXPECT_NE(out.message.find(str(c.leftOut)), std::string::npos) << out.message;
        }
    }
    // Language 1 gives the Dutch wording and language 2 the English.
    EXPECT_NE(capacityMessage(1, 5).find("weggelaten"), std::string::npos);
    EXPECT_NE(capacityMessage(2, 5).find("left out"), std::string::npos);
}

TEST(DataLoader, LoadsTheFileNamedByBestandnaam2)
{
    test::ScratchDir dir;
    auto& m = fresh();
    m.Taal = 1;
    m.bestandnaam2 = dir.file("Kalvoran.dat");
    // With the file missing, both calls fail and no record is loaded.
    EXPECT_FALSE(LoadFamilyData(m)) << "missing file";
    EXPECT_FALSE(ReadDataDate(m));
    EXPECT_EQ(m.recmax, 0);

    ASSERT_TRUE(test::writeFile(m.bestandnaam2, smallFamily().bytes));
    // ReadDataDate takes only the date: recmax and start stay 0.
    ASSERT_TRUE(ReadDataDate(m));
    EXPECT_EQ(m.ldatum, "03-04-2021");
    EXPECT_EQ(m.recmax, 0) << "the date alone";
    EXPECT_EQ(m.start, 0);

    const LoadOutcome out = LoadFamilyData(m);
    ASSERT_TRUE(out);
    EXPECT_EQ(m.recmax, 4);
    EXPECT_EQ(m.gegeven[3], fitLeft("Jansen, Pieter", 27));

    // A file beyond the capacity is loaded up to it, with the message in the language in use.
    std::string big = smallFamily().bytes;
    // (kRecordCapacity + 2) records of kDataRecordLength bytes, padded with 'A': the header plus
    // records 2 to kRecordCapacity + 2, two past capacity.
    big.resize(static_cast<size_t>((kRecordCapacity + 2) * kDataRecordLength), 'A');
    ASSERT_TRUE(test::writeFile(m.bestandnaam2, big));
    const LoadOutcome bigOut = LoadFamilyData(m);
    EXPECT_EQ(m.recmax, kRecordCapacity);
    EXPECT_EQ(bigOut.leftOut, 2);
    // Taal is 1, so the message is capacityMessage(1, 2).
    EXPECT_EQ(bigOut.message, capacityMessage(1, 2));
}
