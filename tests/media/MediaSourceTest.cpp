#include "media/MediaSource.h"

#include "LinkSwap.h"
#include "platform/Download.h"
#include "platform/PictureFile.h"
#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace kalv
{
namespace
{

TEST(MediaSourceTest, OnlyPlainRelativeNamesWithAShortExtensionAreUsed)
{
    struct Case {
        std::string name;
        bool safe;
    };
    const Case cases[] = {
        { "P12-01.jpg", true },
        { "Graf/G12.jpg", true },
        { "P12-5.qt", true },
        { "P1 oude foto.jpeg", true },
        { "D\xe9p\xf4t.pdf", true },
        { "", false },
        { "P12-01", false },
        { "P12-01.", false },
        { "P12-01.jpeg2", false },
        { "P12-01.j g", false },
        { "/etc/passwd.txt", false },
        { "../T0.oms", false },
        { "a/../../b.jpg", false },
        { "a/./b.jpg", false },
        { "a//b.jpg", false },
        { "a\\b.jpg", false },
        { "https://elsewhere.example/x.jpg", false },
        { "C:x.jpg", false },
        { "P1-\n.jpg", false },
        { std::string("P1-\0.jpg", 8), false },
        { "P1-\x7f.jpg", false },
        { "dir/", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSafeMediaName(c.name), c.safe);
    }
}

TEST(MediaSourceTest, UrlsAreEncodedPerSegmentAndNeedAnHttpsBase)
{
    EXPECT_EQ(mediaUrl("https://site/Browser/KalvPhotoN/", "P1 a/b#c%.jpg"),
        "https://site/Browser/KalvPhotoN/P1%20a/b%23c%25.jpg");
    EXPECT_EQ(mediaUrl("https://site/", "D\xe9.pdf"), "https://site/D%E9.pdf");
    EXPECT_FALSE(mediaUrl("https://site/", "../x.jpg"));
    EXPECT_FALSE(mediaUrl("", "P1-1.jpg"));
    EXPECT_FALSE(mediaUrl("KalvPhotoN/", "P1-1.jpg"));
    EXPECT_FALSE(mediaUrl("http://site/", "P1-1.jpg"));
}

// The media source of a local installation in `dir`, its media in KalvPhotoN/.
MediaSource localSourceIn(const test::ScratchDir& dir)
{
    Module1::reset();
    Module1& m = Module1::instance();
    m.werk = 9;
    m.path = dir.path();
    m.photoInt = "KalvPhotoN/";
    return MediaSource::of(m);
}

TEST(MediaSourceTest, ALocalNameMustStayInsideTheMediaFolder)
{
    test::ScratchDir dir;
    std::filesystem::create_directories(dir.file("KalvPhotoN/sub"));
    std::filesystem::create_directories(dir.file("outside"));
    ASSERT_TRUE(test::writeFile(dir.file("outside/secret.txt"), "secret"));
    ASSERT_TRUE(test::writeFile(dir.file("KalvPhotoN/P1.txt"), "sayings"));
    std::filesystem::create_symlink(dir.file("outside"), dir.file("KalvPhotoN/link"));
    std::filesystem::create_symlink(dir.file("outside/secret.txt"), dir.file("KalvPhotoN/P2.txt"));

    const MediaSource source = localSourceIn(dir);
    EXPECT_TRUE(source.local);
    EXPECT_EQ(source.base, dir.file("KalvPhotoN/"));
    EXPECT_EQ(source.localPath("sub/new.jpg"), dir.file("KalvPhotoN/sub/new.jpg"));
    EXPECT_EQ(source.read("P1.txt", 20), "sayings");
    EXPECT_FALSE(source.read("P9.txt", 20));
    EXPECT_FALSE(source.localPath("link/secret.txt"));
    EXPECT_FALSE(source.read("P2.txt", 20));
    EXPECT_FALSE(source.read("../outside/secret.txt", 20));
    EXPECT_FALSE(source.url("P1.txt"));
    // A local item over the limit of its kind online is unreadable.
    ASSERT_TRUE(test::writeFile(dir.file("KalvPhotoN/P3.txt"), std::string(resourceLimit(Resource::TextList) + 1, 's')));
    EXPECT_FALSE(source.read("P3.txt", 20));
    // The installation's own pictures are taken larger than the site's, up to the picture file limit; past it,
    // and a film past the limit of its kind (films are copied, never read whole), a local item is unreadable.
    ASSERT_TRUE(test::writeFile(dir.file("KalvPhotoN/P4.jpg"), "j"));
    std::filesystem::resize_file(dir.file("KalvPhotoN/P4.jpg"), resourceLimit(Resource::Picture) + 1);
    const std::optional<std::string> picture = source.read("P4.jpg", 20);
    ASSERT_TRUE(picture);
    EXPECT_EQ(static_cast<long long>(picture->size()), resourceLimit(Resource::Picture) + 1);
    ASSERT_TRUE(test::writeSparseFile(dir.file("KalvPhotoN/P5.jpg"), "j", kPictureFileLimit + 1));
    EXPECT_FALSE(source.read("P5.jpg", 20));
    ASSERT_TRUE(test::writeSparseFile(dir.file("KalvPhotoN/P6.mp4"), "m", resourceLimit(Resource::Video) + 1));
    EXPECT_FALSE(source.read("P6.mp4", 20));

    // Online without an https media base nothing is asked.
    int requests = 0;
    setDownloadFunction([&](const std::string&, long) {
        ++requests;
        return DownloadResult {};
    });
    Module1& m = Module1::instance();
    m.werk = 0;
    m.photoInt = "";
    EXPECT_FALSE(MediaSource::of(m).read("P1.txt", 20));
    m.photoInt = "https://site/Browser/KalvPhotoN/";
    EXPECT_FALSE(MediaSource::of(m).read("../T0.oms", 20));
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(MediaSource::of(m).read("P1.txt", 20), "");
    EXPECT_EQ(requests, 1);
    setDownloadFunction({});
}

// A local item is opened once, and the folder test made on the file opened, through any link on its way.
TEST(MediaSourceTest, ALocalItemIsReadOnlyFromTheFileOpenedInsideTheMediaFolder)
{
    test::ScratchDir dir;
    std::filesystem::create_directories(dir.file("KalvPhotoN/sub"));
    std::filesystem::create_directories(dir.file("outside"));
    ASSERT_TRUE(test::writeFile(dir.file("outside/P5.txt"), "secret"));
    ASSERT_TRUE(test::writeFile(dir.file("KalvPhotoN/sub/P7.txt"), "inner"));
    ASSERT_TRUE(test::writeFile(dir.file("KalvPhotoN/P1.txt"), "sayings"));
    std::filesystem::create_directory_symlink(dir.file("KalvPhotoN/sub"), dir.file("KalvPhotoN/inner"));
    std::filesystem::create_directory_symlink(dir.file("outside"), dir.file("KalvPhotoN/out"));
    std::filesystem::create_symlink(dir.file("KalvPhotoN/sub/P7.txt"), dir.file("KalvPhotoN/P8.txt"));
    std::filesystem::create_symlink(dir.file("outside/P5.txt"), dir.file("KalvPhotoN/P6.txt"));

    const MediaSource source = localSourceIn(dir);
    struct Case {
        std::string name;
        std::optional<std::string> bytes;
    } cases[] = {
        { "P1.txt", "sayings" },
        { "sub/P7.txt", "inner" },
        { "inner/P7.txt", "inner" }, // a folder link that stays inside
        { "out/P5.txt", std::nullopt }, // a folder link that leads out
        { "P8.txt", "inner" }, // a link at the name that stays inside
        { "P6.txt", std::nullopt }, // a link at the name that leads out
        { "P9.txt", std::nullopt },
        { "sub", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RegularFile> file = source.openLocal(c.name);
        ASSERT_EQ(file.has_value(), c.bytes.has_value());
        if (file) {
            EXPECT_EQ(file->read(100), c.bytes);
        }
        EXPECT_EQ(source.read(c.name, 20), c.bytes);
    }

    // Once the item is found, its name is made a link to a file only this account may read: what is read
    // is still the file found.
    const std::string secret = dir.file("outside/private.txt");
    ASSERT_TRUE(test::writeFile(secret, "private account bytes"));
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    {
        test::LinkSwapAfterOpening swap(secret);
        EXPECT_EQ(source.read("P1.txt", 20), "sayings");
        EXPECT_EQ(swap.swapped, std::vector<std::string> { dir.file("KalvPhotoN/P1.txt") });
    }
    EXPECT_EQ(test::readFile(secret), "private account bytes");
}

} // namespace
} // namespace kalv
