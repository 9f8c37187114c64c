#include "startup/KalvoranIni.h"

#include "support/FifoGuard.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <filesystem>
#include <functional>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kalv;

TEST(KalvoranIni, AMissingFileGivesTheDefaults)
{
    test::ScratchDir dir;
    const KalvoranIni ini = readKalvoranIni(dir.path());
    EXPECT_EQ(ini.siteAddress, "https://www.kalvoran.example");
    EXPECT_EQ(ini.caFile, "");
    EXPECT_EQ(ini.accessWord, "REZA");
    EXPECT_EQ(ini.cipherNumber, 42);
    EXPECT_EQ(ini.updaterKey, "");
}

TEST(KalvoranIni, ReadsEveryKey)
{
    test::ScratchDir dir;
    ASSERT_TRUE(test::writeFile(dir.file("Kalvoran.ini"),
        "[Site]\nAddress=https://localhost:8443/\nCaFile=test-ca.pem\n"
        "[Search]\nAccessWord=geheim\n[Cipher]\nAccessNumber=7\n[Update]\nPublicKey=MCowBQYDK2VwAyEA\n"));
    const KalvoranIni ini = readKalvoranIni(dir.path());
    EXPECT_EQ(ini.siteAddress, "https://localhost:8443");
    EXPECT_EQ(ini.caFile, dir.path() + "test-ca.pem");
    EXPECT_EQ(ini.accessWord, "GEHEIM");
    EXPECT_EQ(ini.cipherNumber, 7);
    EXPECT_EQ(ini.updaterKey, "MCowBQYDK2VwAyEA");
}

TEST(KalvoranIni, UnusableValuesKeepTheDefaults)
{
    struct Case {
        std::string text;
    } cases[] = {
        { "[Site]\nAddress=http://www.kalvoran.example\n" },
        { "[Site]\nAddress=ftp://x\n[Cipher]\nAccessNumber=veel\n[Search]\nAccessWord=\n" },
        { "[Site]\nAddress=https://\n[Cipher]\nAccessNumber=\n" },
        { "not an ini file at all \x01\x02" },
    };
    for (const auto& c : cases) {
        test::ScratchDir dir;
        ASSERT_TRUE(test::writeFile(dir.file("Kalvoran.ini"), c.text));
        const KalvoranIni ini = readKalvoranIni(dir.path());
        EXPECT_EQ(ini.siteAddress, "https://www.kalvoran.example") << c.text;
        EXPECT_EQ(ini.accessWord, "REZA") << c.text;
        EXPECT_EQ(ini.cipherNumber, 42) << c.text;
    }
    test::ScratchDir dir;
    ASSERT_TRUE(test::writeFile(dir.file("Kalvoran.ini"), "[Site]\nCaFile=/etc/ssl/extra.pem\n"));
    EXPECT_EQ(readKalvoranIni(dir.path()).caFile, "/etc/ssl/extra.pem");
}

TEST(KalvoranIni, OnlyAPlainHttpsAddressIsTakenAndAnyOtherIsNamed)
{
    struct Case {
        std::string address;
        std::string taken; // empty: the default, with a message
    } cases[] = {
        { "https://h.example", "https://h.example" },
        { "HTTPS://h.example:8443/family/", "https://h.example:8443/family" },
        { "hTtPs://h.example/Family", "https://h.example/Family" },
        { "https://h.example/a/b//", "https://h.example/a/b" },
        { "https://h.example/?page=", "" },
        { "https://h.example/a#top", "" },
        { "https://user:word@h.example", "" },
        { "https://h.example/a b", "" },
        { "https://h.example\\evil", "" },
        { "http://h.example", "" },
        { "https://", "" },
        { "https:h.example", "" },
        { "https://h.example:99999", "" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(usableSiteAddress(c.address), c.taken);
        test::ScratchDir dir;
        // Quoted, as the file format escapes a backslash.
        std::string quoted;
        for (const char ch : c.address)
            quoted += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
        ASSERT_TRUE(test::writeFile(dir.file("Kalvoran.ini"), "[Site]\nAddress=\"" + quoted + "\"\n"));
        const KalvoranIni ini = readKalvoranIni(dir.path());
        EXPECT_EQ(ini.siteAddress, c.taken.empty() ? "https://www.kalvoran.example" : c.taken);
        ASSERT_EQ(ini.problems.size(), c.taken.empty() ? 1u : 0u);
        if (c.taken.empty()) {
            EXPECT_NE(ini.problems[0].find("Address in [Site]"), std::string::npos);
        }
    }
}

TEST(KalvoranIni, UnreadableAccessValuesAreNamedOnceEach)
{
    test::ScratchDir dir;
    ASSERT_TRUE(test::writeFile(dir.file("Kalvoran.ini"),
        "[Search]\nAccessWord=\"   \"\n[Cipher]\nAccessNumber=12x\n"));
    const KalvoranIni ini = readKalvoranIni(dir.path());
    EXPECT_EQ(ini.accessWord, "REZA");
    EXPECT_EQ(ini.cipherNumber, 42);
    ASSERT_EQ(ini.problems.size(), 2u);
    EXPECT_NE(ini.problems[0].find("AccessWord in [Search]"), std::string::npos);
    EXPECT_NE(ini.problems[1].find("AccessNumber in [Cipher]"), std::string::npos);
    EXPECT_NE(ini.problems[1].find("42"), std::string::npos);
}

// Whatever stands in the file's place that is no plain file of a settings file's size counts as a
// missing file, and is named once; a FIFO is not waited on.
TEST(KalvoranIni, AnythingButAPlainFileOfItsSizeCountsAsMissingAndIsNamed)
{
    test::ScratchDir dir;
    const std::string ini = dir.file("Kalvoran.ini");
    const std::string custom = "[Search]\nAccessWord=geheim\n";
    struct Case {
        const char* what;
        std::function<void()> make;
        bool used;
    } cases[] = {
        { "a FIFO", [&] { ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0); }, false },
        { "a folder", [&] { ASSERT_EQ(::mkdir(ini.c_str(), 0700), 0); }, false },
        { "a link to a device", [&] { ASSERT_EQ(::symlink("/dev/zero", ini.c_str()), 0); }, false },
        { "over the limit", [&] { ASSERT_TRUE(test::writeFile(ini, custom + std::string(kKalvoranIniLimit, '#'))); },
            false },
        { "at the limit",
            [&] { ASSERT_TRUE(test::writeFile(ini, custom + std::string(kKalvoranIniLimit - custom.size(), '#'))); },
            true },
        { "a link to a file", [&] {
              ASSERT_TRUE(test::writeFile(dir.file("real.ini"), custom));
              ASSERT_EQ(::symlink(dir.file("real.ini").c_str(), ini.c_str()), 0);
          },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(ini);
        c.make();
        test::FifoGuard guard(ini, std::chrono::seconds(10));
        const KalvoranIni read = readKalvoranIni(dir.path());
        EXPECT_FALSE(guard.released()) << "the start-up waited on the file";
        EXPECT_EQ(read.accessWord, c.used ? "GEHEIM" : "REZA");
        EXPECT_EQ(read.siteAddress, "https://www.kalvoran.example");
        if (c.used) {
            EXPECT_TRUE(read.problems.empty());
        } else {
            EXPECT_EQ(read.problems, std::vector<std::string> { kalvoranIniMessage(ini) });
            ASSERT_EQ(read.problems.size(), 1u);
            EXPECT_EQ(read.problems[0].rfind("Kalvoran.ini (" + ini + ") cannot be used", 0), 0u);
        }
    }
}

// The access word and number never leave the program's own folder, not even for a moment: the file is read
// without any copy in the system's temporary folder, so reading works when that folder cannot be written
// and nothing is ever made there.
TEST(KalvoranIni, ReadingMakesNothingInTheTemporaryFolder)
{
    test::ScratchDir data;
    ASSERT_TRUE(test::writeFile(data.file("Kalvoran.ini"), "[Search]\nAccessWord=geheim\n[Cipher]\nAccessNumber=7\n"));
    test::ScratchDir scratch;
    ASSERT_TRUE(test::writeFile(scratch.file("a-file"), "x"));
    ASSERT_EQ(::mkdir(scratch.file("empty").c_str(), 0700), 0);
    struct Case {
        const char* what;
        std::string folder;
    } cases[] = {
        { "a folder that is not there", scratch.file("missing") },
        { "a file", scratch.file("a-file") },
        { "an empty folder", scratch.file("empty") },
    };
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ::inotify_add_watch(watch, scratch.path().c_str(), IN_CREATE | IN_MOVED_TO);
        ::inotify_add_watch(watch, scratch.file("empty").c_str(), IN_CREATE | IN_MOVED_TO);
        qputenv("TMPDIR", QByteArray::fromStdString(c.folder));
        const KalvoranIni ini = readKalvoranIni(data.path());
        qputenv("TMPDIR", oldTemporary);
        EXPECT_EQ(ini.accessWord, "GEHEIM");
        EXPECT_EQ(ini.cipherNumber, 7);
        EXPECT_TRUE(ini.problems.empty());
        char events[4096];
        EXPECT_LT(::read(watch, events, sizeof events), 0) << "a file was made in the temporary folder";
        ::close(watch);
        EXPECT_EQ(test::folderEntries(scratch.path()), (std::vector<std::string> { "a-file", "empty" }));
        EXPECT_TRUE(test::folderEntries(scratch.file("empty")).empty());
    }
    if (oldTemporary.isNull())
        qunsetenv("TMPDIR");
}
