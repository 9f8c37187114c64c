#include "startup/Folders.h"

#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using namespace kalv;

namespace
{

Module1& fresh()
{
    Module1::reset();
    return Module1::instance();
}

// Runs with the working directory somewhere else and puts it back afterwards.
class ElsewhereDir
{
public:
    explicit ElsewhereDir(const std::string& dir)
        : m_saved(QDir::currentPath())
    {
        QDir::setCurrent(QString::fromStdString(dir));
    }
    ~ElsewhereDir() { QDir::setCurrent(m_saved); }

private:
    QString m_saved;
};

// A program folder with its data folder and local media folder.
struct Installation {
    test::ScratchDir dir;
    Module1& m = fresh();
    Installation()
    {
        QDir(QString::fromStdString(dir.path())).mkpath("KalvPhoto");
        QDir(QString::fromStdString(dir.path())).mkpath("KalvPhotoN");
        m.path = dir.path();
        m.photo = dir.path() + "KalvPhoto/";
        m.photoInt = "KalvPhotoN/";
    }
    std::string data(const std::string& name) const { return dir.path() + "KalvPhoto/" + name; }
    std::string media(const std::string& name) const { return dir.path() + "KalvPhotoN/" + name; }
};

} // namespace

TEST(Folders, TheProgramFolderIsTheExecutablesFolderWhereverWeStart)
{
    test::ScratchDir elsewhere;
    ElsewhereDir cd(elsewhere.path());
    const std::string expected = QDir(KALV_TEST_BINARY_DIR).canonicalPath().toStdString() + "/";
    EXPECT_EQ(QDir(QString::fromStdString(programFolder())).canonicalPath().toStdString() + "/", expected);
    {
        int argc = 1;
        char name[] = "test_folders";
        char* argv[] = { name, nullptr };
        QCoreApplication app(argc, argv);
        EXPECT_EQ(QDir(QString::fromStdString(programFolder())).canonicalPath().toStdString() + "/", expected);
    }
    EXPECT_EQ(programFolder().back(), '/');
}

// The folder's bytes are kept as the file system has them, also those that are not UTF-8, so the
// start-up can tell that it cannot work from there instead of looking for files in another folder.
TEST(Folders, TheProgramFolderKeepsTheBytesOfItsPath)
{
    test::ScratchDir scratch;
    for (const std::string name : { "plain", "sp ace \xc3\xa9 dir", "sp ace \xc3\xa9 \xff dir" }) {
        const std::string folder = scratch.path() + name + "/";
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0) << name;
        const std::string copy = folder + "print_program_folder";
        ASSERT_TRUE(test::writeFile(copy, test::readFile(KALV_PRINT_PROGRAM_FOLDER))) << name;
        ASSERT_EQ(::chmod(copy.c_str(), 0755), 0) << name;
        FILE* run = ::popen(("'" + copy + "'").c_str(), "r");
        ASSERT_NE(run, nullptr) << name;
        std::string printed;
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
            printed.append(buffer, got);
        EXPECT_EQ(::pclose(run), 0) << name;
        EXPECT_EQ(printed, folder) << name;
    }
}

TEST(Folders, LocalMediaNamesResolveAgainstTheProgramFolder)
{
    Installation inst;
    test::ScratchDir elsewhere;
    ElsewhereDir cd(elsewhere.path());
    EXPECT_EQ(localPhotoInt(inst.m), inst.dir.path() + "KalvPhotoN/");
    EXPECT_EQ(localFile(inst.m, "KalvPhotoN/P102.jpg"), inst.dir.path() + "KalvPhotoN/P102.jpg");
    EXPECT_EQ(localFile(inst.m, "/abs/P102.jpg"), "/abs/P102.jpg");

    ASSERT_TRUE(test::writeFile(inst.media("KalvList.txt"), "P00102.jpg\r\n"));
    omweg(inst.m);
    EXPECT_EQ(test::readFile(inst.data("KalvList.txt")), "P00102.jpg\r\n");
}

TEST(Folders, KalvPhotoReadsTheLocalUpdateNumber)
{
    struct Case {
        std::string bytes;
        std::string Upnr;
    } cases[] = {
        { "Laatste update nr:00233 van 2024", "00233" },
        { "123456789012345678 4 5 ", " 4 5 " },
        { "abcdefghij", "fghij" },
        { "abc", "abc" },
        { "", "" },
    };
    for (const auto& c : cases) {
        Installation inst;
        ASSERT_TRUE(test::writeFile(inst.data("1LastUpdate.txt"), c.bytes));
        EXPECT_TRUE(KalvPhoto(inst.m));
        EXPECT_EQ(inst.m.Upnr, c.Upnr) << c.bytes;
        EXPECT_EQ(inst.m.photo, inst.dir.path() + "KalvPhoto/");
        EXPECT_EQ(inst.m.pdatum, " -  ??  - ");
        EXPECT_EQ(placeholderPortrait(inst.m), inst.dir.path() + "KalvPhoto/K000.jpg");
    }
    Installation inst;
    inst.m.photo.clear();
    EXPECT_FALSE(KalvPhoto(inst.m)) << "no update file";
    EXPECT_EQ(inst.m.Upnr, "");
    EXPECT_EQ(inst.m.photo, inst.dir.path() + "KalvPhoto/");
    EXPECT_EQ(inst.m.pdatum, " -  ??  - ");
}

TEST(Folders, OmwegCopiesTheMediaListWhenItsSourceIsThere)
{
    Installation inst;
    ASSERT_TRUE(test::writeFile(inst.data("KalvList.txt"), "old list"));
    ASSERT_TRUE(test::writeFile(inst.media("KalvList.txt"), "P00102.jpg\r\nG00155.jpg\r\n"));
    const NewMembersList list = omweg(inst.m);
    EXPECT_EQ(test::readFile(inst.data("KalvList.txt")), "P00102.jpg\r\nG00155.jpg\r\n");
    EXPECT_FALSE(list.found) << "no KalvNew.txt";
    EXPECT_TRUE(list.rows.empty());
    EXPECT_FALSE(inst.m.NewUp);
    EXPECT_TRUE(QDir(QString::fromStdString(inst.dir.path() + "KalvPhoto")).entryList(QDir::Files).size() == 1)
        << "no temporary file left behind";
}

TEST(Folders, OmwegWithoutItsSourceKeepsTheDataFoldersList)
{
    Installation inst;
    ASSERT_TRUE(test::writeFile(inst.data("KalvList.txt"), "old list"));
    omweg(inst.m);
    EXPECT_EQ(test::readFile(inst.data("KalvList.txt")), "old list");
}

// The copy is a file anyone may read: a link at its source, to a file only this account may read, is no
// source at all, whether or not the data folder has a list of its own.
TEST(Folders, OmwegTakesNothingThroughALinkAtTheMediaList)
{
    for (const bool hadList : { true, false }) {
        SCOPED_TRACE(hadList ? "an older list in the data folder" : "no list in the data folder");
        Installation inst;
        const std::string secret = inst.dir.path() + "private.txt";
        ASSERT_TRUE(test::writeFile(secret, "private bytes\r\n"));
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        ASSERT_EQ(::symlink(secret.c_str(), inst.media("KalvList.txt").c_str()), 0);
        if (hadList)
            ASSERT_TRUE(test::writeFile(inst.data("KalvList.txt"), "old list"));

        omweg(inst.m);
        if (hadList)
            EXPECT_EQ(test::readFile(inst.data("KalvList.txt")), "old list");
        EXPECT_EQ(test::folderEntries(inst.dir.path() + "KalvPhoto"),
            hadList ? std::vector<std::string> { "KalvList.txt" } : std::vector<std::string> {});
        EXPECT_EQ(test::readFile(secret), "private bytes\r\n");
        struct stat info = {};
        ASSERT_EQ(::stat(secret.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
}

TEST(Folders, OmwegReadsTheNewMembersListInPlace)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> rows;
    } cases[] = {
        { "", { "" } },
        { "Jansen, Pieter: 1901   102\r\nBakker, Els: 1930   155\r\n",
            { "Jansen, Pieter: 1901   102", "Bakker, Els: 1930   155" } },
        { "een\ntwee", { "een", "twee" } },
        { "a\r\rb\n\nc", { "a", "", "b", "", "c" } },
        { "\xC9\xE9n\r\n", { "\xC9\xE9n" } },
    };
    for (const auto& c : cases) {
        Installation inst;
        ASSERT_TRUE(test::writeFile(inst.media("KalvNew.txt"), c.bytes));
        const NewMembersList list = omweg(inst.m);
        EXPECT_TRUE(list.found);
        EXPECT_TRUE(inst.m.NewUp);
        EXPECT_EQ(list.rows, c.rows) << c.bytes;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(inst.data("KalvNew.txt")))) << "read in place, not copied";
    }
}
