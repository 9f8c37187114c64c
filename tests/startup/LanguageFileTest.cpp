#include "startup/LanguageFile.h"

#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kalv
{
namespace
{

std::string numberedLines(int count, const char* end = "\r\n")
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "L" + std::to_string(i) + end;
    return text;
}

TEST(ReadTextLinesTest, SplitsAtEveryKindOfLineEnd)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        { "", { "" } },
        { "\n", { "" } },
        { "a", { "a" } },
        { "a\n", { "a" } },
        { "a\r\nb", { "a", "b" } },
        { "a\rb\n", { "a", "b" } },
        { "a\n\nb", { "a", "", "b" } },
        { "a\n\n", { "a", "" } },
        { std::string("x\0y\r\n", 5), { std::string("x\0y", 3) } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(readTextLines(c.bytes), c.lines) << c.bytes;
}

TEST(LanguageFileTest, FileNameFollowsTheLanguageCode)
{
    EXPECT_EQ(languageFileName(1), "T1.oms");
    for (int64_t taal : { 2, 0, 3, -1 })
        EXPECT_EQ(languageFileName(taal), "T2.oms");
}

TEST(LanguageFileTest, SpreadsTheLinesOverLabelsAndPhrases)
{
    struct Case {
        int lines;
        const char* end;
    };
    for (const Case& c : { Case { 126, "\r\n" }, Case { 130, "\n" }, Case { 58, "\r\n" }, Case { 0, "" } }) {
        SCOPED_TRACE(c.lines);
        auto m = std::make_unique<Module1>();
        m->PL[69] = "kept";
        m->Taal = 2;
        const LanguageTexts texts = parseLanguageFile(numberedLines(c.lines, c.end));
        applyLanguageTexts(*m, texts);
        for (int k = 1; k <= 28; ++k)
            EXPECT_EQ(m->beschrijf[k], k <= c.lines ? "L" + std::to_string(k) : "");
        for (int k = 1; k <= 68; ++k)
            EXPECT_EQ(m->PL[k], 58 + k <= c.lines ? "L" + std::to_string(58 + k) : "");
        EXPECT_EQ(m->beschrijf[0], "");
        EXPECT_EQ(m->PL[0], "");
        EXPECT_EQ(m->PL[69], "kept");
        EXPECT_EQ(texts.line(126), c.lines >= 126 ? "L126" : "");
        EXPECT_EQ(texts.line(51), c.lines >= 51 ? "L51" : "");
    }
}

TEST(LanguageFileTest, AMissingFileGivesNothing)
{
    test::ScratchDir dir;
    EXPECT_FALSE(readLanguageFile(dir.file("T1.oms")).has_value());
    ASSERT_TRUE(test::writeFile(dir.file("T1.oms"), numberedLines(126)));
    const auto texts = readLanguageFile(dir.file("T1.oms"));
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->line(1), "L1");
}

TEST(LanguageFileTest, FlagsDisableTheLanguageShown)
{
    auto m = std::make_unique<Module1>();
    m->Taal = 1;
    applyLanguageFlags(*m);
    EXPECT_FALSE(m->T1);
    EXPECT_TRUE(m->T2);
    m->Taal = 2;
    applyLanguageFlags(*m);
    EXPECT_TRUE(m->T1);
    EXPECT_FALSE(m->T2);
    EXPECT_EQ(pedKidsMenuText(1), "FamilieBoom>Kids");
    EXPECT_EQ(pedKidsMenuText(2), "FamilyTree>Kids");
}

TEST(LanguageFileTest, LineTableSkipsTheUnusedLines)
{
    std::set<int> lines;
    for (const LanguageLine& entry : languageLineTable())
        lines.insert(entry.line);
    for (int unused : { 29, 35, 43, 50, 54, 58 })
        EXPECT_FALSE(lines.count(unused)) << unused;
    for (int line = 30; line <= 57; ++line) {
        if (line != 35 && line != 43 && line != 50 && line != 54) {
            EXPECT_TRUE(lines.count(line)) << line;
        }
    }
    EXPECT_EQ(languageLineTable().front().name, std::string("MenuFile"));
    EXPECT_EQ(languageLineTable().back().name, std::string("Command2"));
}

TEST(LanguageFileTest, IndexTitleFollowsTheIndexMode)
{
    auto m = std::make_unique<Module1>();
    for (int k : { 18, 19, 20, 22, 57 })
        m->PL[k] = "P" + std::to_string(k);
    m->BranchLabel = " (Zavek 1)";
    struct Case {
        const char* indsize;
        const char* title;
    };
    for (const Case& c : { Case { "N", "P20 (Zavek 1)" }, Case { "T", "P19 (Zavek 1)" }, Case { "P", "P22 (Zavek 1)" },
             Case { "G", "P18 (Zavek 1)" }, Case { "D", "P57 (Zavek 1)" }, Case { "", "P57 (Zavek 1)" },
             Case { "t", "P19 (Zavek 1)" } }) {
        m->indsize = c.indsize;
        EXPECT_EQ(indexTitle(*m), c.title) << c.indsize;
    }
}

} // namespace
} // namespace kalv
