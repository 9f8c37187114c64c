// The demo family is the fixture of many tests and what `scripts/run` shows, so it must keep
// the shape the tests rely on.
#include "base/ByteString.h"
#include "startup/DataLoader.h"
#include "startup/Folders.h"
#include "startup/Module1.h"
#include "startup/SettingsLine.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace kalv;

namespace
{

const std::string demo = test::sourceDir() + "/demo/";

Module1& loadedDemo()
{
    Module1::reset();
    auto& m = Module1::instance();
    m.bestandnaam2 = demo + "Kalvoran.dat";
    EXPECT_TRUE(LoadFamilyData(m));
    return m;
}

// The first record of a kind in a member's chain, 0 when there is none.
int64_t recordOfKind(const Module1& m, int64_t head, int64_t kind)
{
    int64_t r = m.volgend[head];
    for (int64_t steps = 0; r != 0 && steps < m.recmax; ++steps, r = m.volgend[r]) {
        if (m.om[r] == kind)
            return r;
    }
    return 0;
}

// Targets of a reference list, list links followed.
std::vector<int64_t> references(const Module1& m, int64_t list)
{
    std::vector<int64_t> out;
    std::vector<int64_t> pending { list };
    for (int64_t steps = 0; !pending.empty() && steps < m.recmax; ++steps) {
        const std::string_view text = m.gegeven[pending.front()];
        pending.erase(pending.begin());
        const auto count = std::min<int64_t>(text.empty() ? 0 : static_cast<unsigned char>(text[0]), 13);
        std::vector<int64_t> entries;
        for (int64_t i = 0; i < count && 2 + 2 * i < static_cast<int64_t>(text.size()); ++i)
            entries.push_back(
                static_cast<unsigned char>(text[1 + 2 * i]) * 256 + static_cast<unsigned char>(text[2 + 2 * i]));
        for (auto t = entries.rbegin(); t != entries.rend(); ++t) {
            if (m.om[*t] >= 24 && m.om[*t] <= 26)
                pending.insert(pending.begin(), *t);
        }
        for (int64_t t : entries) {
            if (m.om[t] < 24 || m.om[t] > 26)
                out.push_back(t);
        }
    }
    return out;
}

// A dated record's year: the number from column 8 on ("12 JAN 1900").
int64_t yearOf(std::string_view text)
{
    return leadingNumber(mid(text, 8));
}

int64_t memberOf(const Module1& m, int64_t record)
{
    return m.vorig[record] >= 1 ? m.vorig[record] : record;
}

} // namespace

TEST(DemoFamily, HasTheShapeTheTestsRelyOn)
{
    auto& m = loadedDemo();
    EXPECT_EQ(m.start, 12);
    EXPECT_EQ(m.member, "Familie Zavek ");
    EXPECT_EQ(m.ldatum.size(), 10u);
    EXPECT_EQ(m.om[10], 1);
    EXPECT_EQ(m.om[11], 1);
    EXPECT_EQ(m.om[102], 1);
    EXPECT_EQ(m.om[155], 1);

    std::set<int64_t> codes;
    int64_t heads = 0;
    bool early = false, late = false, diacritics = false, hidden = false, linked = false;
    bool thirteen = false, severalPartners = false;
    for (int64_t r = m.start; r <= m.recmax; ++r) {
        const int64_t kind = m.om[r];
        if (kind == 1) {
            ++heads;
            codes.insert(m.vorig[r]);
            for (unsigned char c : m.gegeven[r])
                diacritics = diacritics || c >= 0xC0;
        }
        if (kind == 3) {
            const int64_t year = yearOf(m.gegeven[r]);
            early = early || year < 1601;
            late = late || year > 1900;
        }
        hidden = hidden || kind >= 29;
        if (kind == 26 && m.vorig[r] >= 1 && recordOfKind(m, m.vorig[r], 26) == r) {
            const auto kids = references(m, r);
            const auto count = static_cast<unsigned char>(m.gegeven[r][0]);
            thirteen = thirteen || (count == 13 && kids.size() == 13);
            linked = linked || kids.size() > 13;
        }
        if (kind == 25)
            severalPartners = severalPartners || references(m, r).size() >= 3;
    }
    EXPECT_GE(heads, 150);
    for (int64_t branch = 1; branch <= 4; ++branch) {
        for (int64_t gender : { 1, 2 })
            EXPECT_TRUE(codes.count(-(3 * (branch - 1) + gender))) << "branch " << branch << " gender " << gender;
    }
    EXPECT_TRUE(codes.count(0) || codes.count(-3) || codes.count(-6) || codes.count(-9)) << "unknown gender";
    EXPECT_TRUE(early);
    EXPECT_TRUE(late);
    EXPECT_TRUE(diacritics);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(thirteen) << "a couple with 13 children";
    EXPECT_TRUE(linked) << "children continued through a list link";
    EXPECT_TRUE(severalPartners);
}

TEST(DemoFamily, MemberOneHundredTwoHasAllSixtyTwoAncestors)
{
    auto& m = loadedDemo();
    std::set<int64_t> seen;
    std::vector<int64_t> generation { 102 };
    for (int level = 1; level <= 5; ++level) {
        std::vector<int64_t> parents;
        for (int64_t member : generation) {
            const int64_t list = recordOfKind(m, member, 24);
            ASSERT_NE(list, 0) << member;
            const auto refs = references(m, list);
            ASSERT_EQ(refs.size(), 2u) << member;
            for (int64_t ref : refs) {
                const int64_t parent = memberOf(m, ref);
                ASSERT_EQ(m.om[parent], 1);
                ASSERT_NE(parent, 10);
                ASSERT_NE(parent, 11);
                parents.push_back(parent);
                seen.insert(parent);
            }
        }
        generation = parents;
    }
    EXPECT_EQ(seen.size(), 62u);
}

TEST(DemoFamily, DataFolderIsALocalInstallation)
{
    const auto settings = readSettingsFile(demo + "KalvPhoto/T0.oms");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->size(), 70u);
    const SettingsValues v = parseSettingsLine(*settings);
    EXPECT_EQ(v.werk, 9);
    EXPECT_EQ(v.default_, 102);

    for (const char* name : { "T1.oms", "T2.oms" }) {
        const auto lines = textFileLines(test::readFile(demo + "KalvPhoto/" + name));
        ASSERT_EQ(lines.size(), 126u) << name;
        EXPECT_EQ(lines[27], std::string(16, ' ')) << "the blank label of continuation rows";
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_FALSE(lines[i].empty()) << name << " line " << i + 1;
    }

    Module1::reset();
    auto& m = Module1::instance();
    m.path = demo;
    ASSERT_TRUE(KalvPhoto(m));
    EXPECT_EQ(m.Upnr.size(), 5u);
    EXPECT_FALSE(QImage(QString::fromStdString(placeholderPortrait(m))).isNull());
    for (const char* sound : { "Kalvoran1.mp3", "Kalvoran2.mp3", "Taal1.mp3", "Taal2.mp3" }) {
        const std::string bytes = test::readFile(m.photo + sound);
        ASSERT_GT(bytes.size(), 200u) << sound;
        EXPECT_TRUE(bytes.rfind("ID3", 0) == 0 || static_cast<unsigned char>(bytes[0]) == 0xFF) << sound;
    }

    m.photoInt = localPhotoInt(m);
    const std::string list = test::readFile(m.photoInt + "KalvList.txt");
    EXPECT_NE(list.find("P102-"), std::string::npos) << "the start member has media";

    int64_t total = 0;
    QDirIterator files(QString::fromStdString(demo), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        total += QFileInfo(files.next()).size();
    EXPECT_LT(total, 5 * 1024 * 1024);
}
