#include "platform/PictureFile.h"

#include "platform/TestApplication.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

// A picture file is read only up to the limit: past it the file is passed over unread and gives a null picture, as a
// damaged picture does. The demo's placeholder followed by zeros stands for each size.
TEST(PictureFile, AFileLargerThanQtDecodesIsPassedOverUnread)
{
    test::ensureApplication();
    const std::string picture = test::readFile(test::sourceDir() + "/demo/KalvPhoto/K000.jpg");
    ASSERT_FALSE(picture.empty());
    struct Case {
        const char* name;
        long long size;
        bool shown;
    } cases[] = {
        { "the picture alone", static_cast<long long>(picture.size()), true },
        { "at the limit", kPictureFileLimit, true },
        { "a byte past it", kPictureFileLimit + 1, false },
        { "30 GiB", 30LL << 30, false },
    };
    test::ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file("K000.jpg");
        ASSERT_TRUE(test::writeSparseFile(file, picture, c.size));
        EXPECT_EQ(readPictureFile(file).has_value(), c.shown);
        EXPECT_EQ(readPicture(file).isNull(), !c.shown);
    }
}

} // namespace
} // namespace kalv
