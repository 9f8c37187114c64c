/*
 * Loads the demo family from the source tree, then builds the media of each member named on a 'P'
 * line of the media list. Every item and companion file it names must exceed 9000 bytes locally
 * and match the loopback site's copy byte for byte, as must any portrait. Item types, companion
 * kinds and per-member item counts are gathered along the way and compared with fixed expectations
 * at the end.
 */
#include "base/ByteString.h"
#include "media/MediaButtons.h"
#include "media/MediaList.h"
#include "media/MediaSource.h"
#include "startup/DataLoader.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace kalv
{
namespace
{

// The demo's media, as the local installation and the loopback site hand them out: every item
// and companion exists in both, with the same bytes, long enough for a download to be accepted.
TEST(DemoMediaTest, EveryListedItemAndCompanionIsThereLocallyAndOnTheSite)
{
    Module1::reset();
    Module1& m = Module1::instance();
    const std::string demo = test::sourceDir() + "/demo/";
    m.path = demo;
    m.photo = demo + "KalvPhoto/";
    m.photoInt = "KalvPhotoN/";
    m.werk = 9;
    m.indsize = "N";
    m.bestandnaam2 = demo + "Kalvoran.dat";
    ASSERT_TRUE(LoadFamilyData(m));
    // The build writes the sayings text into the data folder: here into a scratch one.
    test::ScratchDir scratch;
    m.photo = scratch.path();
    const MediaSource source = MediaSource::of(m);
    const MediaList list = MediaList::parse(test::readFile(demo + "KalvPhotoN/KalvList.txt"));
    const std::string site = demo + "site/Browser/KalvPhotoN/";
    // rfind with position 0 is a prefix test: the site's list must begin with the whole local
    // list, though it may carry more after it.
    EXPECT_EQ(test::readFile(site + "KalvList.txt").rfind(test::readFile(demo + "KalvPhotoN/KalvList.txt"), 0), 0u);

    std::set<int64_t> members;
    for (const std::string& line : list.lines())
        if (isKindLine(line, 'P'))
            members.insert(leadingNumber(std::string_view(line).substr(1)));
    std::set<std::string> types;
    std::set<std::string> companions;
    std::vector<int64_t> counts;
    for (int64_t n : members) {
        SCOPED_TRACE(n);
        const MemberMedia media = buildMemberMedia(m, n, list, source);
        counts.push_back(media.items);
        // k runs from 0 to items inclusive; slot 0 holds only a companion, and items start at slot
        // 1.
        for (int64_t k = 0; k <= media.items; ++k) {
            std::vector<std::string> names { m.wav[static_cast<size_t>(k)] };
            if (k > 0)
                names.push_back(m.jpgmpg[static_cast<size_t>(k)]);
            for (const std::string& name : names) {
                if (name.empty())
                    continue;
                const std::string local = test::readFile(demo + "KalvPhotoN/" + name);
                EXPECT_GT(local.size(), 9000u) << name;
                EXPECT_EQ(test::readFile(site + name), local) << name;
            }
            const std::string& item = m.jpgmpg[static_cast<size_t>(k)];
            const std::string& companion = m.wav[static_cast<size_t>(k)];
            if (k > 0)
                types.insert(tempExtension(item) + "/" + right(item, 3));
            if (!companion.empty())
                companions.insert(right(companion, 3) + (companion[0] == 'A' ? "A" : ""));
        }
        const std::string portrait = "K" + std::to_string(n) + ".jpg";
        if (std::filesystem::exists(demo + "KalvPhotoN/" + portrait)) {
            EXPECT_EQ(test::readFile(site + portrait), test::readFile(demo + "KalvPhotoN/" + portrait));
        }
    }
    EXPECT_EQ(
        types, (std::set<std::string> { "jpg/jpg", "jpg/lpg", "jpg/spg", "mp4/mp4", "mp4/mov", "mp4/.qt", "pdf/pdf" }));
    EXPECT_EQ(companions, (std::set<std::string> { "wav", "mp3", "mp4", "pdf", "mp3A", "mov", ".qt" }));
    EXPECT_NE(std::find(counts.begin(), counts.end(), 30), counts.end()) << "a full block of 30";
    EXPECT_NE(std::find(counts.begin(), counts.end(), 40), counts.end()) << "more than 40 lines, 40 kept";
    // A member without a portrait makes the existence check above take its false branch as well.
    EXPECT_FALSE(std::filesystem::exists(demo + "KalvPhotoN/K155.jpg")) << "a member without a portrait";
    EXPECT_NE(list.textEntry(102), "");
}

} // namespace
} // namespace kalv
