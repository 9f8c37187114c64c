#include "base/FileRead.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>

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
        AtLink atLink = AtLink::Follow;
    } cases[] = {
        { dir.file("text"), 5, std::string("a\0b\r\n", 5) },
        { dir.file("link"), 5, std::string("a\0b\r\n", 5) },
        { dir.file("text"), 5, std::string("a\0b\r\n", 5), AtLink::Refuse },
        { dir.file("link"), 5, std::nullopt, AtLink::Refuse },
        { dir.file("empty"), 0, std::string() },
        { dir.file("text"), 4, std::nullopt }, // over the limit
        { dir.path(), 1 << 20, std::nullopt }, // a folder
        { dir.file("fifo"), 1 << 20, std::nullopt }, // would block
        { "/dev/zero", 1 << 20, std::nullopt }, // would never end
        { dir.file("missing"), 1 << 20, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.atLink == AtLink::Refuse ? ", no link followed" : ""));
        EXPECT_EQ(readRegularFile(c.path, c.limit, c.atLink), c.bytes);
    }
}

// The head of a file is read under the same rules, whatever the size of the whole; and a name handed on
// to a part that opens it itself passes only where the reader would read it.
TEST(FileRead, TheHeadOfAFileAndTheTestForAFileFollowTheReadersRules)
{
    test::ScratchDir dir;
    ASSERT_TRUE(test::writeFile(dir.file("text"), "abcdef"));
    ASSERT_TRUE(test::writeFile(dir.file("empty"), ""));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        int64_t maxRead;
        std::optional<std::string> head;
        int64_t size;
    } cases[] = {
        { dir.file("text"), 4, "abcd", 6 },
        { dir.file("text"), 6, "abcdef", 6 },
        { dir.file("text"), 100, "abcdef", 6 },
        { dir.file("text"), 0, "", 6 },
        { dir.file("empty"), 10, "", 0 },
        { dir.path(), 10, std::nullopt, 0 },
        { dir.file("fifo"), 10, std::nullopt, 0 },
        { "/dev/zero", 10, std::nullopt, 0 },
        { dir.file("missing"), 10, std::nullopt, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.maxRead));
        const std::optional<FileHead> head = readRegularFileHead(c.path, c.maxRead);
        ASSERT_EQ(head.has_value(), c.head.has_value());
        EXPECT_EQ(isRegularFile(c.path), c.head.has_value());
        if (head) {
            EXPECT_EQ(head->bytes, *c.head);
            EXPECT_EQ(head->size, c.size);
        }
    }
}

// A file held open is the file read, whatever its name holds by then; and it tells where it lies as the
// system opened it, through every link on the way.
TEST(FileRead, AnOpenFileIsReadAsOpenedAndTellsWhereItLies)
{
    test::ScratchDir dir;
    ASSERT_EQ(::mkdir(dir.file("real").c_str(), 0700), 0);
    ASSERT_TRUE(test::writeFile(dir.file("real/item"), "first bytes"));
    ASSERT_TRUE(test::writeFile(dir.file("other"), "other bytes"));
    ASSERT_EQ(::symlink(dir.file("real").c_str(), dir.file("via").c_str()), 0);
    const std::string real = std::filesystem::canonical(dir.file("real")).string();

    std::optional<RegularFile> opened = RegularFile::open(dir.file("via/item"), AtLink::Refuse);
    ASSERT_TRUE(opened);
    const RegularFile file = std::move(*opened);
    EXPECT_EQ(file.size(), 11);
    EXPECT_EQ(file.resolvedPath(), real + "/item");

    // The name now leads to another file through a link.
    ASSERT_EQ(::rename(dir.file("real/item").c_str(), dir.file("real/moved").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("other").c_str(), dir.file("real/item").c_str()), 0);
    EXPECT_FALSE(RegularFile::open(dir.file("real/item"), AtLink::Refuse));
    EXPECT_EQ(file.resolvedPath(), real + "/moved");
    // Every read starts at the first byte.
    EXPECT_EQ(file.read(11), "first bytes");
    EXPECT_EQ(file.read(100), "first bytes");
    EXPECT_EQ(file.readHead(5), "first");
    EXPECT_FALSE(file.read(10)) << "over the limit";
    std::string parts;
    EXPECT_TRUE(file.readInParts(11, [&parts](std::span<const uint8_t> part) {
        parts.append(reinterpret_cast<const char*>(part.data()), part.size());
        return true;
    }));
    EXPECT_EQ(parts, "first bytes");
    EXPECT_FALSE(file.readInParts(10, [](std::span<const uint8_t>) { return true; }));
}

// A terminal at a name read as a file is no file, and opening it does not make it the program's terminal,
// as it would for a program without one (started from a desktop): that terminal's hang-up would end it.
TEST(FileRead, ATerminalAtANameNeverBecomesTheProgramsTerminal)
{
    // What the child below says by its exit status.
    enum Answer { NoTerminal = 0, TookIt = 1, NoneToTry = 2, ReadIt = 3, CannotTell = 4 };
    // A child of its own session, which has no terminal, opens a terminal by name through the reader and
    // then asks that terminal whose it is: tcgetsid answers with the session only for the caller's own
    // controlling terminal, and with ENOTTY for any other.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setsid() < 0)
            ::_exit(NoneToTry);
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        const char* name
            = master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
        if (!name)
            ::_exit(NoneToTry);
        if (RegularFile::open(name).has_value())
            ::_exit(ReadIt);
        const int terminal = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal < 0)
            ::_exit(CannotTell);
        const pid_t session = ::tcgetsid(terminal);
        if (session >= 0)
            ::_exit(session == ::getsid(0) ? TookIt : CannotTell);
        ::_exit(errno == ENOTTY ? NoTerminal : CannotTell);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NoneToTry)
        GTEST_SKIP() << "no terminal can be made here";
    ASSERT_NE(WEXITSTATUS(status), CannotTell) << "the terminal could not be asked whose it is: the test shows nothing";
    EXPECT_EQ(WEXITSTATUS(status), NoTerminal) << "1: the terminal became the program's; 3: it was read as a file";
}

} // namespace
} // namespace kalv
