#include "base/FileRead.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kalv
{
namespace
{

TEST(FileRead, OnlyARegularFileWithinTheLimitIsRead)
{
    test::ScratchDir dir;
    ASSERT_TRUE(test::writeFile(dir.file("text"), std::string("a\0b\r\n", 5)));
    ASSERT_TRUE(test::writeFile(dir.file("empty"), ""));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(dir.file("text").c_str(), dir.file("link").c_str()), 0);
    struct Case {
        std::string path;
        int64_t limit;
        std::optional<std::string> bytes;
    } cases[] = {
        { dir.file("text"), 5, std::string("a\0b\r\n", 5) },
        { dir.file("link"), 5, std::string("a\0b\r\n", 5) },
        { dir.file("empty"), 0, std::string() },
        { dir.file("text"), 4, std::nullopt }, // over the limit
        { dir.path(), 1 << 20, std::nullopt }, // a folder
        { dir.file("fifo"), 1 << 20, std::nullopt }, // would block
        { "/dev/zero", 1 << 20, std::nullopt }, // would never end
        { dir.file("missing"), 1 << 20, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(readRegularFile(c.path, c.limit), c.bytes);
    }
}

} // namespace
} // namespace kalv
