/*
 * Tests how a member's media list becomes item buttons, checking buildMemberMedia, itemCaption,
 * tempExtension and isPdfItem in a local installation inside a scratch folder. The fixture adds
 * one member, creates the data folder KalvPhoto/ and the media folder KalvPhotoN/, points the
 * Module1 singleton at them and takes a MediaSource from it. Each test writes pointer or sayings
 * files into the media folder and assembles list text from p() names. It then checks the returned
 * MemberMedia together with the tables build fills in Module1: jpgmpg, PhotoButtons, ButtonBold,
 * wav, sfoto and KalvList.
 */
#include "media/MediaButtons.h"
#include "media/MediaList.h"
#include "media/MediaSource.h"

#include "members/FamilyBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kalv
{
namespace
{

// A local installation in a scratch folder: the media folder KalvPhotoN/ with the files the
// member's pointer files and extra-file pointers need.
class MediaButtonsTest : public ::testing::Test
{
protected:
    MediaButtonsTest()
    {
        // The builder's addHead returns the member's number, which p() puts into every entry name.
        test::FamilyBuilder family { m };
        member = family.addHead("Zavek, Anna", -2);
        family.addDetail(3, "01 JAN 1900");
        std::filesystem::create_directories(dir.file("KalvPhotoN"));
        std::filesystem::create_directories(dir.file("KalvPhoto"));
        m.path = dir.path();
        m.photo = dir.file("KalvPhoto/");
        m.photoInt = "KalvPhotoN/";
        m.werk = 9;
        m.indsize = "N";
        // The source is built only after path, photoInt and werk are set, because a local
        // installation's media source is derived from those fields.
        source = MediaSource::of(m);
    }

    void media(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(test::writeFile(dir.file("KalvPhotoN/" + name), bytes));
    }
    // Builds an entry name of this member, so a member numbered 12 with "-1.jpg" gives
    // "P12-1.jpg".
    std::string p(const std::string& rest) const { return "P" + std::to_string(member) + rest; }

    MemberMedia build(const std::string& list) { return buildMemberMedia(m, member, MediaList::parse(list), source); }

    // Reads the caption tables from index 1 and appends "*" to bold ones, so a bold "G" compares
    // as "G*".
    std::vector<std::string> captions(int64_t count) const
    {
        std::vector<std::string> out;
        for (int64_t k = 1; k <= count; ++k)
            out.push_back(m.PhotoButtons[k] + (m.ButtonBold[k] ? "*" : ""));
        return out;
    }

    // Declared first, so the fresh state exists before the other members are constructed and is
    // destroyed after them.
    test::FreshState fresh;
    test::ScratchDir dir;
    Module1& m = Module1::instance();
    int64_t member = 0;
    MediaSource source;
};

TEST_F(MediaButtonsTest, CaptionsBoldAndTheItemShownFirstFollowTheModeAndTheNames)
{
    // Only the first line of a pointer file names its target; the text after the CRLF is ignored.
    media(p("-3.txt"), "G77.jpg\r\nsecond line is not the name");
    media(p("-5.txt"), "D12-a.jpg");
    struct Case {
        const char* mode;
        std::vector<std::string> entries;
        std::vector<std::string> captions;
        int64_t first;
        int64_t pdf;
    };
    // In each case, captions marks bold with "*", first is the expected LaatsteText and pdf the
    // expected PDF index (0 for none).
    const std::vector<Case> cases = {
        { "N", { "-1.jpg", "-2.jpg", "-3.txt" }, { "1", "2", "G*" }, 2, 0 },
        { "T", { "-1.lpg", "-2.spg", "-3.mp4", "-4.mov", "-6.pdf", "-7.qt" }, { "1*", "S*", "V*", "HD*", "P*", "DS*" },
            1, 5 },
        { "P", { "-1.mp4", "-2.lpg", "-3.jpg" }, { "V*", "*", "" }, 2, 0 },
        { "D", { "-1.jpg", "-5.txt", "-6.pdf" }, { "", "", "P*" }, 2, 3 },
        { "D", { "-1.mp4", "-6.pdf" }, { "V*", "P*" }, 2, 2 },
        { "G", { "-1.jpg", "-3.txt" }, { "", "G*" }, 2, 0 },
        { "N", { "-9.pdf" }, { "P*" }, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.entries.front());
        m.indsize = c.mode;
        m.PhotoButtons.fill("");
        m.ButtonBold.fill(false);
        // The line of member 1 is expected not to count, since items must equal the number of this
        // member's entries.
        std::string list = "P1-0.jpg\n";
        for (const std::string& e : c.entries)
            list += p(e) + "\n";
        const MemberMedia built = build(list);
        EXPECT_EQ(built.items, static_cast<int64_t>(c.entries.size()));
        EXPECT_EQ(captions(built.items), c.captions);
        EXPECT_EQ(built.LaatsteText, c.first);
        EXPECT_EQ(built.PDF, c.pdf);
        // jpgmpg[0] holds the item count as text.
        EXPECT_EQ(m.jpgmpg[0], std::to_string(c.entries.size()));
        EXPECT_EQ(m.C3C, 0);
    }
    // Pointer files are followed: the item takes the target's name, first letter and type.
    m.indsize = "N";
    // The pointer -3.txt is the second item, so slot 2 and sfoto both take its target, G77.jpg.
    build(p("-1.jpg\n") + p("-3.txt\n"));
    EXPECT_EQ(m.jpgmpg[2], "G77.jpg");
    EXPECT_EQ(m.sfoto, "G77.jpg");
}

TEST_F(MediaButtonsTest, AnSpgOfMember8343IsNumbered)
{
    // An spg is numbered only for member 8343 with a P name; for another member it reads "S", and
    // a D name reads "D".
    EXPECT_EQ(itemCaption("P8343-2.spg", 2, 8343, "N").text, "2");
    EXPECT_EQ(itemCaption("P8343-2.spg", 2, 834, "N").text, "S");
    EXPECT_EQ(itemCaption("D8343-2.spg", 2, 8343, "N").text, "D");
    EXPECT_FALSE(itemCaption("D1-2.jpg", 2, 1, "N").given);
    EXPECT_FALSE(itemCaption("P1-2.wav", 2, 1, "N").given);
}

TEST_F(MediaButtonsTest, ExtraFilePointersGiveTheItemBeforeThemACompanion)
{
    // An extra-file pointer names a companion file, which is stored in wav at the index of the
    // item before it.
    media(p("-2.wxt"), "A-voice.mp3");
    media(p("-4.wxt"), "second.wav\n");
    // The stale slot 7 must be cleared by the next build.
    m.wav[7] = "left by another member";
    MemberMedia built = build(p("-1.pdf\n") + p("-2.wxt\n"));
    EXPECT_EQ(built.items, 1);
    EXPECT_EQ(m.wav[1], "A-voice.mp3");
    EXPECT_EQ(m.wav[7], "");

    // A pointer with no item before it puts its companion in wav[0].
    built = build(p("-2.wxt\n") + p("-1.pdf\n"));
    EXPECT_EQ(m.wav[0], "A-voice.mp3");
    EXPECT_EQ(m.wav[1], "");

    // A second pointer after the same item replaces the first, also one that names nothing usable
    // or cannot be read: the item is left without a companion.
    build(p("-1.jpg\n") + p("-2.wxt\n") + p("-4.wxt\n"));
    EXPECT_EQ(m.wav[1], "second.wav");
    // One pointer names a path outside the media folder, and -7.wxt does not exist; either one,
    // coming last, leaves slot 1 empty.
    media(p("-6.wxt"), "../../T0.oms");
    for (const std::string& last : { p("-6.wxt"), p("-7.wxt") }) {
        build(p("-1.jpg\n") + p("-2.wxt\n") + last + "\n");
        EXPECT_EQ(m.wav[1], "") << last;
    }

    // Only pointers: no item, and the count stays "0".
    m.jpgmpg[0] = "0";
    built = build(p("-2.wxt\n"));
    // entries counts every line of the member, while items counts only media.
    EXPECT_EQ(built.entries, 1);
    EXPECT_EQ(built.items, 0);
    EXPECT_EQ(m.jpgmpg[0], "0");
}

TEST_F(MediaButtonsTest, TablesKeepFortyEntriesAndUnsafeNamesKeepTheirPlace)
{
    std::string list;
    // Forty-five entries go in, but only the first forty are kept.
    for (int k = 1; k <= 45; ++k)
        list += p("-" + std::to_string(k) + ".jpg\n");
    MemberMedia built = build(list);
    EXPECT_EQ(built.entries, 40);
    EXPECT_EQ(built.items, 40);
    EXPECT_EQ(m.jpgmpg[0], "40");
    EXPECT_EQ(m.jpgmpg[40], p("-40.jpg"));
    EXPECT_EQ(built.LaatsteText, 40);

    // An absolute target and an empty pointer both leave their item's slot with an empty name.
    media(p("-2.txt"), "/etc/passwd.jpg");
    media(p("-4.txt"), "");
    built = build(p("-1/../../../x.jpg\n") + p("-1.jpg\n") + p("-2.txt\n") + p("-3.mp4\n") + p("-\x01.jpg\n")
        + p("-4.txt\n") + p("-5.txt\n"));
    EXPECT_EQ(built.entries, 7);
    EXPECT_EQ(built.items, 7);
    const std::vector<std::string> items(m.jpgmpg.begin() + 1, m.jpgmpg.begin() + 8);
    // Refused names, unreadable or empty pointers and the missing -5.txt keep their slots as "",
    // so the following items keep their indices.
    EXPECT_EQ(items, (std::vector<std::string> { "", p("-1.jpg"), "", p("-3.mp4"), "", "", "" }));
    EXPECT_EQ(m.sfoto, "");
}

TEST_F(MediaButtonsTest, ANewMembersLetterChoosesOnlyAnItemThatExists)
{
    const std::string five = p("-1.jpg\n") + p("-2.jpg\n") + p("-3.mp4\n") + p("-4.jpg\n") + p("-5.jpg\n");
    // newnew picks the item shown first: 3 lies within the five items, 6 past them gives 5, and a
    // list of films only gives 0.
    m.newnew = 3;
    EXPECT_EQ(build(five).LaatsteText, 3);
    m.newnew = 6;
    EXPECT_EQ(build(five).LaatsteText, 5);
    m.newnew = 41;
    EXPECT_EQ(build(p("-1.mp4\n") + p("-2.mp4\n")).LaatsteText, 0);
}

TEST_F(MediaButtonsTest, TheSayingsTextIsReadAndKeptInTheDataFolder)
{
    // The sayings text is the member's own P<n>.txt; it is read as is, CRLF included.
    media(p(".txt"), "Wie wat bewaart, heeft wat.\r\n");
    MemberMedia built = build(p("-1.jpg\n") + p(".txt\n"));
    EXPECT_TRUE(built.hasSayings);
    EXPECT_EQ(built.sayings, "Wie wat bewaart, heeft wat.\r\n");
    // A copy is written as Laad.txt in the data folder, and KalvList[0] keeps the entry's name.
    EXPECT_EQ(test::readFile(m.photo + "Laad.txt"), built.sayings);
    EXPECT_EQ(m.KalvList[0], p(".txt"));

    // The last text entry counts: here it is no sayings text.
    built = build(p(".txt\n") + p(".doc\n"));
    EXPECT_FALSE(built.hasSayings);
    // A listed sayings text missing from the media folder gives none.
    std::filesystem::remove(dir.file("KalvPhotoN/" + p(".txt")));
    EXPECT_FALSE(build(p(".txt\n")).hasSayings);
}

TEST_F(MediaButtonsTest, TempExtensionsAndThePdfTest)
{
    struct Case {
        const char* name;
        const char* ext;
        bool pdf;
    };
    // Each case gives the temporary extension expected for a name and whether the name counts as a
    // PDF item; lpg and spg map to jpg, mov and qt to mp4.
    for (const Case& c :
        { Case { "P1-1.jpg", "jpg", false }, Case { "P1-1.LPG", "jpg", false }, Case { "P1-1.spg", "jpg", false },
            Case { "P1-1.mov", "mp4", false }, Case { "P1-1.qt", "mp4", false }, Case { "P1-1.mp4", "mp4", false },
            Case { "D1.pdf", "pdf", true }, Case { "D1.PDF", "PDF", true }, Case { "P1-1.wav", "wav", false },
            Case { "P1-a/.j", ".j", false }, Case { "P1-a/b.qt", "mp4", false }, Case { "", "", false } }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tempExtension(c.name), c.ext);
        EXPECT_EQ(isPdfItem(c.name), c.pdf);
    }
}

} // namespace
} // namespace kalv
