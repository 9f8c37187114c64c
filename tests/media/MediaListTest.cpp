/*
 * Tests MediaList: parse splits text into lines, itemLines and textEntry choose one member's
 * lines, and loadMediaList caches the parse of a file. The cache is checked against size changes
 * and modification-time changes separately, against a missing file, and against the download size
 * limit for text lists, with exactly the limit accepted and one byte over read as no list.
 */
#include "media/MediaList.h"
#include "platform/Download.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kalv
{
namespace
{

// Turns the line indices from itemLines back into their text, keeping file order.
std::vector<std::string> itemsOf(const MediaList& list, int64_t member)
{
    std::vector<std::string> items;
    for (uint32_t line : list.itemLines(member))
        items.push_back(list.lines()[line]);
    return items;
}

TEST(MediaListTest, LinesAreKeptAsReadWithEveryKindOfLineEnd)
{
    // CRLF, LF and a bare CR each end a line, and blanks around a name are kept.
    const MediaList list = MediaList::parse("P1-a.jpg\r\n  P2-b.jpg \nP3-c.jpg\rlast");
    EXPECT_EQ(list.lines(), (std::vector<std::string> { "P1-a.jpg", "  P2-b.jpg ", "P3-c.jpg", "last" }));
    EXPECT_TRUE(MediaList::parse("").lines().empty());
    // Two line ends give two empty lines; empty text gives none.
    EXPECT_EQ(MediaList::parse("\n\n").lines(), (std::vector<std::string> { "", "" }));
}

TEST(MediaListTest, AMemberTakesOnlyLinesOfItsOwnNumberInFileOrder)
{
    // Only lines whose P or p is followed by exactly the member's number and a dash count, so
    // P012, P123, " P12", P12x and G12 are left out for member 12.
    const MediaList list = MediaList::parse("P12-02.jpg\nP1-x.jpg\nP123-1.jpg\nG12.jpg\nP12-01.mp4\n"
                                            "P012-9.jpg\n P12-7.jpg\np12-3.JPG\nP12x-4.jpg\nP12.txt\nP12.doc\n");
    EXPECT_EQ(itemsOf(list, 12), (std::vector<std::string> { "P12-02.jpg", "P12-01.mp4", "p12-3.JPG" }));
    EXPECT_EQ(itemsOf(list, 1), (std::vector<std::string> { "P1-x.jpg" }));
    EXPECT_EQ(itemsOf(list, 123), (std::vector<std::string> { "P123-1.jpg" }));
    EXPECT_TRUE(itemsOf(list, 0).empty());
    // The last text entry counts, whatever it ends in.
    EXPECT_EQ(list.textEntry(12), "P12.doc");
    EXPECT_EQ(list.textEntry(1), "");
    EXPECT_EQ(MediaList::parse("P7.txt\nP7.TXT\n").textEntry(7), "P7.TXT");
}

TEST(MediaListTest, TheFileIsParsedOnceAndAgainOnlyWhenItChanges)
{
    test::ScratchDir dir;
    const std::string file = dir.file("KalvList.txt");
    EXPECT_TRUE(loadMediaList(file)->lines().empty());

    ASSERT_TRUE(test::writeFile(file, "P5-1.jpg\n"));
    const auto first = loadMediaList(file);
    EXPECT_EQ(itemsOf(*first, 5).size(), 1u);
    // An unchanged file returns the same shared parse.
    EXPECT_EQ(loadMediaList(file).get(), first.get());

    // The same size, a new modification time.
    ASSERT_TRUE(test::writeFile(file, "P6-1.jpg\n"));
    // Both contents are nine bytes, so only the modification time, moved two seconds later, can
    // show the change.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    const auto second = loadMediaList(file);
    EXPECT_NE(second.get(), first.get());
    EXPECT_TRUE(itemsOf(*second, 5).empty());
    EXPECT_EQ(itemsOf(*second, 6).size(), 1u);
    // The earlier parse stays whole for whoever still holds it.
    EXPECT_EQ(first->lines().front(), "P5-1.jpg");

    // The same time, a new size.
    const auto time = std::filesystem::last_write_time(file);
    ASSERT_TRUE(test::writeFile(file, "P6-1.jpg\nP6-2.jpg\n"));
    // The earlier time is restored so that only the size differs.
    std::filesystem::last_write_time(file, time);
    EXPECT_EQ(itemsOf(*loadMediaList(file), 6).size(), 2u);

    std::filesystem::remove(file);
    EXPECT_TRUE(loadMediaList(file)->lines().empty());

    // A list over the limit of its download reads as no list.
    const auto limit = static_cast<size_t>(resourceLimit(Resource::TextList));
    std::string big = "P7-1.jpg\n";
    // Pads with '#' to exactly the limit; the extra byte written below pushes it one past.
    big.resize(limit, '#');
    ASSERT_TRUE(test::writeFile(file, big));
    EXPECT_EQ(itemsOf(*loadMediaList(file), 7).size(), 1u);
    ASSERT_TRUE(test::writeFile(file, big + "#"));
    EXPECT_TRUE(loadMediaList(file)->lines().empty());
}

} // namespace
} // namespace kalv
