/*
 * Checks writeNewFile, which writes the given byte spans one after another into a file under a new
 * name and reports Written, TargetExists or Failed with a detail text. Each case then lists the
 * scratch folder with hidden and system entries included, so a temporary file left behind by a
 * write would make the listing differ.
 */
#include "cipher/SafeWrite.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace kalv::cipher;
using kalv::test::readFile;
using kalv::test::ScratchDir;
using kalv::test::writeFile;

namespace {
std::vector<std::span<const uint8_t>> parts(const std::string& a, const std::string& b)
{
    // The spans view the strings' own bytes, so a and b must outlive them; each test keeps them in
    // named locals for that reason.
    return {std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a.data()), a.size()),
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()), b.size())};
}

QStringList everything(const ScratchDir& dir)
{
    return QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
} // namespace

TEST(SafeWrite, WritesAllPartsUnderTheNewName)
{
    ScratchDir dir;
    const std::string a = "header", b = "body";
    EXPECT_EQ(writeNewFile(dir.file("new.bin"), parts(a, b)).status, WriteStatus::Written);
    EXPECT_EQ(readFile(dir.file("new.bin")), "headerbody");
    EXPECT_EQ(everything(dir), QStringList {"new.bin"});
}

TEST(SafeWrite, NeverReplacesAnExistingFileAndLeavesNoTemporaryFile)
{
    ScratchDir dir;
    ASSERT_TRUE(writeFile(dir.file("taken.bin"), "keep me"));
    const std::string a = "x", b = "y";
    EXPECT_EQ(writeNewFile(dir.file("taken.bin"), parts(a, b)).status, WriteStatus::TargetExists);
    EXPECT_EQ(readFile(dir.file("taken.bin")), "keep me");
    EXPECT_EQ(everything(dir), QStringList {"taken.bin"});
}

TEST(SafeWrite, AFolderThatIsNotThereFails)
{
    ScratchDir dir;
    const std::string a = "x", b = "y";
    const WriteOutcome outcome = writeNewFile(dir.file("missing/new.bin"), parts(a, b));
    EXPECT_EQ(outcome.status, WriteStatus::Failed);
    EXPECT_FALSE(outcome.detail.empty());
    // A missing target folder leaves nothing at all in the scratch folder.
    EXPECT_TRUE(everything(dir).isEmpty());
}
