#include "base/FileReplace.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <gtest/gtest.h>

namespace kalv
{
namespace
{

TEST(ReplaceFileTest, ReplacesWholeAndLeavesNoTemporaryFile)
{
    test::ScratchDir dir;
    const std::string file = dir.file("KalvList.txt");
    ASSERT_TRUE(test::writeFile(file, std::string(5000, 'o')));
    ASSERT_TRUE(replaceFile(file, "new"));
    EXPECT_EQ(test::readFile(file), "new");
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ReplaceFileTest, AFailedWriteKeepsTheOldCopy)
{
    test::ScratchDir dir;
    EXPECT_FALSE(replaceFile(dir.file("missing/folder/KalvNew.txt"), "new"));
    const std::string file = dir.file("KalvNew.txt");
    ASSERT_TRUE(test::writeFile(file, "old"));
    ASSERT_TRUE(
        QFile::setPermissions(QString::fromStdString(dir.path()), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool written = replaceFile(file, "new");
    QFile::setPermissions(
        QString::fromStdString(dir.path()), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (getuid() != 0) { // root writes into read-only folders
        EXPECT_FALSE(written);
    }
    if (!written) {
        EXPECT_EQ(test::readFile(file), "old");
    }
}

} // namespace
} // namespace kalv
