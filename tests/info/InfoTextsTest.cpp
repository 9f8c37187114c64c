/*
 * Checks the text builders behind the info window and the help addresses against a Module1 filled
 * by hand, with no window involved. The fixture resets the singleton before and after each test,
 * so values set in one test never reach the next, and it fills the PL slots and local dates that
 * every line is built from. The site tests need no fixture: they pass addresses and Taal values
 * straight into the URL, host and failure-message functions.
 */
#include "info/InfoTexts.h"
#include "startup/Module1.h"

#include <gtest/gtest.h>

#include <string>

using namespace kalv;

namespace
{

class InfoTextsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset first so that values left in the singleton by other code cannot leak into these
        // slots.
        Module1::reset();
        Module1& m = Module1::instance();
        m.PL[33] = "Data: ";
        m.PL[34] = " with ";
        m.PL[35] = "Started on ";
        m.PL[36] = ".";
        m.PL[37] = "Data of ";
        m.PL[38] = "Photographs of ";
        m.PL[39] = "Program of ";
        // Two blanks inside and one at the end, so the tests can tell trimming at the end apart
        // from collapsing blanks inside.
        m.member = "Zavek  family ";
        m.recmax = 12345;
        m.sdatum = "1998-04-01";
        m.ldatum = "2026-11-30";
        m.pdatum = "2026-11-15";
        m.versie = "2024-03-02 build";
    }
    void TearDown() override { Module1::reset(); }
    Module1& m() { return Module1::instance(); }
};

TEST_F(InfoTextsTest, LinesPutTheLocalValueFirstAndThePublishedOneSecond)
{
    m().Nldatum = "2026-12-01";
    m().Npdatum = "2026-11-20";
    m().Nversie = "2024-05-05";
    const InfoLines lines = infoLines(m());
    // Trailing blanks of the title go, the two inside stay; the count has no separator.
    EXPECT_EQ(lines.dataSet, "Data: Zavek  family with 12345 records.");
    EXPECT_EQ(lines.started, "Started on 1998-04-01.");
    // Built as PL[37], the local date, PL[36], two blanks and then the published date: "Data of "
    // + "2026-11-30" + "." + "  " + "2026-12-01".
    EXPECT_EQ(lines.dataDate, "Data of 2026-11-30.  2026-12-01");
    EXPECT_EQ(lines.photoDate, "Photographs of 2026-11-15.  2026-11-20");
    EXPECT_EQ(lines.version, "Program of 2024-03-02.  2024-05-05");
}

TEST_F(InfoTextsTest, ALocalInstallationShowsNoPublishedValues)
{
    // An unset date is passed through as stored; with the published fields left empty, each line
    // ends in the two blanks alone.
    m().pdatum = " -  ??  - ";
    m().member = std::string(14, ' ');
    const InfoLines lines = infoLines(m());
    EXPECT_EQ(lines.dataSet, "Data:  with 12345 records.");
    EXPECT_EQ(lines.dataDate, "Data of 2026-11-30.  ");
    EXPECT_EQ(lines.photoDate, "Photographs of  -  ??  - .  ");
    EXPECT_EQ(lines.version, "Program of 2024-03-02.  ");
}

TEST_F(InfoTextsTest, AboutTextIsSixLinesWithEmptyPhrasesKept)
{
    m().PL[59] = "About...";
    m().PL[60] = "Kalvoran";
    m().PL[62] = "<b>not bold</b>";
    m().PL[64] = "last";
    EXPECT_EQ(aboutText(m()), "About...\nKalvoran\n\n<b>not bold</b>\n\nlast");
    // Clearing the last slot keeps its line: the text still splits into six lines, so it ends in a
    // newline.
    m().PL[64].clear();
    EXPECT_EQ(aboutText(m()), "About...\nKalvoran\n\n<b>not bold</b>\n\n");
}

TEST(SiteAddressesTest, PagesOfTheSite)
{
    struct Case {
        std::string site;
        int64_t Taal;
        std::string instructions;
        std::string home;
        std::string host;
    };
    const Case cases[] = {
        { "https://www.kalvoran.example", 1, "https://www.kalvoran.example/Ins%20N.htm", "https://www.kalvoran.example",
            "www.kalvoran.example" },
        { "https://www.kalvoran.example/", 2, "https://www.kalvoran.example/Ins%20E.htm",
            "https://www.kalvoran.example", "www.kalvoran.example" },
        // Any language but Dutch reads the English page.
        { "https://127.0.0.1:8443", 0, "https://127.0.0.1:8443/Ins%20E.htm", "https://127.0.0.1:8443", "127.0.0.1" },
        { "https://127.0.0.1:8443", 7, "https://127.0.0.1:8443/Ins%20E.htm", "https://127.0.0.1:8443", "127.0.0.1" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(instructionsUrl(c.site, c.Taal), c.instructions) << c.site;
        EXPECT_EQ(homePageUrl(c.site), c.home) << c.site;
        EXPECT_EQ(siteHost(c.site), c.host) << c.site;
    }
    EXPECT_EQ(updaterUrl("https://h.example/"), "https://h.example/Update/KalvUpdate.exe");
    EXPECT_EQ(updaterSignatureUrl("https://h.example"), "https://h.example/Update/KalvUpdate.exe.sig");
}

TEST(SiteAddressesTest, FailureMessageInTheLanguageOfTheTexts)
{
    EXPECT_EQ(updateFailureMessage(1, "h.example"),
        "Sorry, KalvUpdate niet geladen.\nStart nieuwe download van de Site:\nh.example");
    for (const int64_t Taal : { 0, 2, 3 })
        EXPECT_EQ(updateFailureMessage(Taal, "h.example"),
            "Sorry, KalvUpdate not loaded.\nStart new download from the Site:\nh.example");
}

} // namespace
