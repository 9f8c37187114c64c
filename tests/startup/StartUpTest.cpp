/*
 * Checks the start-up's free helpers one by one instead of through the window: the version and
 * calendar tables, the title, the offline message in each language, the reading of list and
 * language files against the text-list download limit, the window height clamp, the start row's
 * scroll position and the two language choices. Each test that needs Module1 builds its own on the
 * heap, and each file test uses a ScratchDir of its own, so no test depends on another's state.
 */
#include "startup/StartUp.h"

#include "platform/Download.h"
#include "startup/LanguageFile.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kalv
{
namespace
{

TEST(StartUpTest, VersionCalendarAndRules)
{
    // A Module1 of its own rather than Module1::instance(), so these table setters touch nothing
    // the window tests share.
    auto m = std::make_unique<Module1>();
    setVersionTexts(*m);
    EXPECT_EQ(m->versie, "2024-03-02");
    EXPECT_EQ(m->versienr, "/233  Kalvoran Zavek");
    setCalendarTables(*m);
    EXPECT_EQ(m->dagmaand.size(), 12u);
    EXPECT_EQ(m->Julia.size(), 28u);
    EXPECT_EQ(m->maanden, "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC");
    appendPrintRules(*m);
    EXPECT_EQ(m->SterString, std::string(78, '*'));
    EXPECT_EQ(m->Streep, std::string(82, '-'));
}

TEST(StartUpTest, TitleCarriesTheUpdateNumberAndNote)
{
    auto m = std::make_unique<Module1>();
    setVersionTexts(*m);
    m->Upnr = "  239";
    // The title is Upnr, then versienr, a space, versie, two spaces and the note: "  239" + "/233
    // Kalvoran Zavek" + " 2024-03-02" + "  " + "" gives the expected text.
    EXPECT_EQ(composeTitle(*m, ""), "  239/233  Kalvoran Zavek 2024-03-02  ");
    EXPECT_EQ(composeTitle(*m, " ==>> Update 240 new"), "  239/233  Kalvoran Zavek 2024-03-02   ==>> Update 240 new");
    // composeTitle also leaves its result in versietotaal, here the title with the update note.
    EXPECT_EQ(m->versietotaal, "  239/233  Kalvoran Zavek 2024-03-02   ==>> Update 240 new");
}

TEST(StartUpTest, OfflineMessageInEitherLanguage)
{
    EXPECT_EQ(offlineMessage(1), " Geen Internet gevonden, dus geen Foto's !");
    EXPECT_EQ(offlineMessage(2), " No Internet found, so no Photo's !");
}

TEST(StartUpTest, TextRowsOfAListFile)
{
    test::ScratchDir dir;
    // No file gives no rows at all, unlike an empty file, which gives one empty row; a trailing
    // CRLF adds no empty last row.
    EXPECT_FALSE(readTextRows(dir.file("KalvNew.txt")).has_value());
    ASSERT_TRUE(test::writeFile(dir.file("KalvNew.txt"), ""));
    EXPECT_EQ(*readTextRows(dir.file("KalvNew.txt")), std::vector<std::string> { "" });
    ASSERT_TRUE(test::writeFile(dir.file("KalvNew.txt"), "one\r\ntwo\r\n"));
    EXPECT_EQ(*readTextRows(dir.file("KalvNew.txt")), (std::vector<std::string> { "one", "two" }));
}

// A list or language file is read under the limit its kind has as a download; one over it is
// unreadable, as a missing one is.
TEST(StartUpTest, ListAndLanguageFilesOverTheTextListLimitAreUnreadable)
{
    test::ScratchDir dir;
    const auto limit = static_cast<size_t>(resourceLimit(Resource::TextList));
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> read;
    } cases[] = {
        { "KalvNew.txt", [](const std::string& file) { return readTextRows(file).has_value(); } },
        { "T1.oms", [](const std::string& file) { return readLanguageFile(file).has_value(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file(c.name);
        // The boundary is inclusive: exactly limit bytes read, one byte more reads as unreadable,
        // for both kinds of file.
        ASSERT_TRUE(test::writeFile(file, std::string(limit, 'x')));
        EXPECT_TRUE(c.read(file));
        ASSERT_TRUE(test::writeFile(file, std::string(limit + 1, 'x')));
        EXPECT_FALSE(c.read(file));
    }
}

TEST(StartUpTest, MaximumHeightNeverBelowMinimum)
{
    // The screen height minus 20, but never under the minimum: 1080 gives 1060, 640 gives exactly
    // 620, and 500 would give 480 and so is raised to 620.
    EXPECT_EQ(maximumWindowHeight(1080, 620), 1060);
    EXPECT_EQ(maximumWindowHeight(640, 620), 620);
    EXPECT_EQ(maximumWindowHeight(500, 620), 620);
}

TEST(StartUpTest, StartRowScrollsTenRowsAbove)
{
    // The row minus ten, held at zero: rows 0 to 10 give 0, 11 gives 1 and 250 gives 240.
    for (auto [row, top] : { std::pair { 0, 0 }, { 9, 0 }, { 10, 0 }, { 11, 1 }, { 250, 240 } })
        EXPECT_EQ(startRowScrollPosition(row), top) << row;
}

TEST(StartUpTest, LanguageChoices)
{
    // Dutch and English differ in picture, clip and timer period (16000 against 17000 ms); Taal 1
    // is Dutch and 2 English.
    EXPECT_EQ(std::string(dutchChoice().picture), "P156-02.jpg");
    EXPECT_EQ(std::string(dutchChoice().clip), "Taal1.mp3");
    EXPECT_EQ(dutchChoice().periodMs, 16000);
    EXPECT_EQ(dutchChoice().Taal, 1);
    EXPECT_EQ(std::string(englishChoice().picture), "P156-03.jpg");
    EXPECT_EQ(std::string(englishChoice().clip), "Taal2.mp3");
    EXPECT_EQ(englishChoice().periodMs, 17000);
    EXPECT_EQ(englishChoice().Taal, 2);
}

} // namespace
} // namespace kalv
