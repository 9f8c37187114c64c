#include "base/FileReplace.h"
#include "base/FileRead.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>
#include <optional>

#include <csignal>
#include <ctime>
#include <functional>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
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

// A write that runs out of room fails, and the file it was to replace keeps every byte it had; both a write
// that fits in a buffer and one that does not.
void expectAFullDiskKeepsTheOldFile(
    const std::string& folder, const std::function<void()>& makeFull, const std::function<void()>& makeRoomAgain)
{
    for (const size_t size : { 3000, 20000 }) {
        SCOPED_TRACE(size);
        const std::string file = folder + "KalvNew.txt";
        const std::string old = "old" + std::string(4997, 'o');
        ASSERT_TRUE(test::writeFile(file, old));
        makeFull();
        const std::vector<std::string> before = test::folderEntries(folder);
        const bool written = replaceFile(file, std::string(size, 'n'));
        makeRoomAgain();
        EXPECT_FALSE(written);
        EXPECT_EQ(test::readFile(file), old);
        EXPECT_EQ(test::folderEntries(folder), before) << "no temporary file is left";
    }
}

TEST(ReplaceFileTest, AFullDiskKeepsTheOldFile)
{
    test::SmallFileSystem disk("size=64k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot() << " (AFileSizeLimitKeepsTheOldFile covers the same failure)";
    expectAFullDiskKeepsTheOldFile(
        disk.path(), [&] { ASSERT_TRUE(disk.fillUp()); }, [] {});
}

TEST(ReplaceFileTest, AFileSizeLimitKeepsTheOldFile)
{
    test::ScratchDir dir;
    std::optional<test::FileSizeLimit> limit;
    expectAFullDiskKeepsTheOldFile(
        dir.path(), [&] { limit.emplace(1024); }, [&] { limit.reset(); });
}

// A link in the data folder is itself replaced by the new file; whatever it points to, outside the folder,
// stays as it was, and nothing is made where a dangling link points.
TEST(ReplaceFileTest, ALinkIsReplacedAndWhatItPointsToIsLeftAlone)
{
    struct Case {
        const char* pointsTo;
        std::function<bool(const std::string&)> make; // makes the file pointed at
        mode_t type; // its type afterwards, 0 when it is not there
    };
    const std::vector<Case> cases {
        { "a file", [](const std::string& p) { return test::writeFile(p, "outside"); }, S_IFREG },
        { "a named pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, S_IFIFO },
        { "a device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
            S_IFCHR },
        { "nothing", [](const std::string&) { return true; }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointsTo);
        test::ScratchDir dir;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("KalvPhoto"))));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("elsewhere"))));
        const std::string outside = dir.file("elsewhere/target");
        if (!c.make(outside)) {
            EXPECT_NE(::getuid(), 0u) << "only making a device may fail, and only without root";
            continue;
        }
        const std::string link = dir.file("KalvPhoto/KalvList.txt");
        ASSERT_EQ(::symlink("../elsewhere/target", link.c_str()), 0);

        EXPECT_TRUE(replaceFile(link, "new list"));

        struct stat st = {};
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link itself was replaced";
        EXPECT_EQ(test::readFile(link), "new list");
        if (c.type == 0) {
            EXPECT_NE(::lstat(outside.c_str(), &st), 0) << "nothing was made outside";
        } else {
            ASSERT_EQ(::lstat(outside.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.type);
            if (c.type == S_IFREG) {
                EXPECT_EQ(test::readFile(outside), "outside");
            }
        }
        EXPECT_EQ(test::folderEntries(dir.file("KalvPhoto")), std::vector<std::string> { "KalvList.txt" });
        EXPECT_EQ(test::folderEntries(dir.file("elsewhere")),
            (c.type ? std::vector<std::string> { "target" } : std::vector<std::string> {}));
    }
}

// A write that keeps bytes of the file it replaces takes them only from a regular file at that name: a link gives
// none, whatever it points at, and is never waited on; what cannot be read there is no file to keep bytes of.
TEST(ReplaceFileTest, OnlyARegularFileAtTheNameGivesTheBytesToKeep)
{
    test::ScratchDir dir;
    ASSERT_TRUE(test::writeFile(dir.file("file"), "kept"));
    ASSERT_TRUE(test::writeFile(dir.file("private"), "private"));
    ASSERT_EQ(::chmod(dir.file("private").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0700), 0);
    for (const char* target : { "private", "fifo", "folder", "missing" })
        ASSERT_EQ(::symlink(dir.file(target).c_str(), dir.file(std::string("link to ") + target).c_str()), 0);
    struct Case {
        const char* name;
        int64_t limit;
        std::optional<std::string> bytes;
    } cases[] = {
        { "file", 4, "kept" },
        { "missing", 4, "" },
        { "link to private", 100, "" },
        { "link to fifo", 100, "" },
        { "link to folder", 100, "" },
        { "link to missing", 100, "" },
        { "file", 3, std::nullopt }, // over the limit
        { "fifo", 100, std::nullopt },
        { "folder", 100, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readReplacedFile(dir.file(c.name), c.limit), c.bytes);
    }
    EXPECT_EQ(test::readFile(dir.file("private")), "private");
}

ByteParts parts(const std::string& a, const std::string& b)
{
    return { std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(a.data()), a.size()),
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()), b.size()) };
}

WriteOptions newFile(bool unnamedTemporary = true)
{
    WriteOptions options;
    options.existing = ExistingFile::Keep;
    options.unnamedTemporary = unnamedTemporary;
    return options;
}

mode_t modeOf(const std::string& path)
{
    struct stat st = {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(WriteFileSafelyTest, WritesAllPartsUnderTheNewName)
{
    for (const bool unnamed : { true, false }) {
        SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
        test::ScratchDir dir;
        const std::string a = "header", b = "body";
        EXPECT_EQ(writeFileSafely(dir.file("new.bin"), parts(a, b), newFile(unnamed)).status, WriteStatus::Written);
        EXPECT_EQ(test::readFile(dir.file("new.bin")), "headerbody");
        ASSERT_TRUE(test::writeFile(dir.file("old.bin"), "old"));
        WriteOptions replace;
        replace.unnamedTemporary = unnamed;
        EXPECT_TRUE(writeFileSafely(dir.file("old.bin"), parts(a, b), replace).ok());
        EXPECT_EQ(test::readFile(dir.file("old.bin")), "headerbody");
        EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string> { "new.bin", "old.bin" }));
    }
}

// A file too large to hold whole is copied a block at a time from the reader to the safe write; a source the
// reader refuses (over the limit of its use too), or one whose bytes cannot all be had, leaves the old file as it
// was and nothing beside it.
TEST(WriteFileSafelyTest, AFileIsCopiedABlockAtATimeOrNotAtAll)
{
    test::ScratchDir dir;
    const std::string film = test::randomBytes((5 << 20) / 2 + 7, 3); // two whole blocks and a part
    ASSERT_TRUE(test::writeFile(dir.file("film.mp4"), film));
    ASSERT_EQ(::mkfifo(dir.file("fifo.mp4").c_str(), 0600), 0);
    const auto copyOf
        = [](const std::string& source, int refuseBlock = -1, int64_t maxBytes = std::numeric_limits<int64_t>::max()) {
              return ByteSource([source, refuseBlock, maxBytes](const PartWriter& write) {
                  int block = 0;
                  return readRegularFileInParts(source, maxBytes,
                      [&](std::span<const uint8_t> part) { return block++ != refuseBlock && write(part); });
              });
          };
    struct Case {
        const char* name;
        ByteSource source;
        bool written;
    } cases[] = {
        { "a film", copyOf(dir.file("film.mp4")), true },
        { "a FIFO", copyOf(dir.file("fifo.mp4")), false },
        { "a missing file", copyOf(dir.file("missing.mp4")), false },
        { "a block that cannot be had", copyOf(dir.file("film.mp4"), 1), false },
        { "a film at the limit", copyOf(dir.file("film.mp4"), -1, static_cast<int64_t>(film.size())), true },
        { "a film past the limit", copyOf(dir.file("film.mp4"), -1, static_cast<int64_t>(film.size()) - 1), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::writeFile(dir.file("Laad.mp4"), "old"));
        EXPECT_EQ(writeFileSafely(dir.file("Laad.mp4"), c.source).ok(), c.written);
        EXPECT_EQ(test::readFile(dir.file("Laad.mp4")), c.written ? film : "old");
        EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string> { "Laad.mp4", "fifo.mp4", "film.mp4" }));
    }
}

// A file or a link at the name, even one that points nowhere, is never replaced by a new file.
TEST(WriteFileSafelyTest, ANewFileNeverReplacesWhatIsThere)
{
    for (const bool unnamed : { true, false }) {
        SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
        test::ScratchDir dir;
        ASSERT_TRUE(test::writeFile(dir.file("taken.bin"), "keep me"));
        ASSERT_EQ(::symlink("nowhere", dir.file("link.bin").c_str()), 0);
        const std::string a = "x", b = "y";
        EXPECT_EQ(
            writeFileSafely(dir.file("taken.bin"), parts(a, b), newFile(unnamed)).status, WriteStatus::TargetExists);
        EXPECT_EQ(
            writeFileSafely(dir.file("link.bin"), parts(a, b), newFile(unnamed)).status, WriteStatus::TargetExists);
        EXPECT_EQ(test::readFile(dir.file("taken.bin")), "keep me");
        EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string> { "link.bin", "taken.bin" }));
    }
}

TEST(WriteFileSafelyTest, AFolderThatIsNotThereFails)
{
    test::ScratchDir dir;
    const std::string a = "x", b = "y";
    const WriteOutcome outcome = writeFileSafely(dir.file("missing/new.bin"), parts(a, b), newFile());
    EXPECT_EQ(outcome.status, WriteStatus::Failed);
    EXPECT_FALSE(outcome.detail.empty());
    EXPECT_TRUE(test::folderEntries(dir.path()).empty());
}

TEST(WriteFileSafelyTest, PermissionsAreGivenOrKept)
{
    test::ScratchDir dir;
    const std::string a = "x", b = "y";
    WriteOptions given = newFile();
    given.permissions = 0640;
    ASSERT_TRUE(writeFileSafely(dir.file("given.bin"), parts(a, b), given).ok());
    EXPECT_EQ(modeOf(dir.file("given.bin")), 0640u);

    ASSERT_TRUE(test::writeFile(dir.file("kept.bin"), "old"));
    ASSERT_EQ(::chmod(dir.file("kept.bin").c_str(), 0604), 0);
    ASSERT_TRUE(replaceFile(dir.file("kept.bin"), "new"));
    EXPECT_EQ(modeOf(dir.file("kept.bin")), 0604u);

    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(replaceFile(dir.file("fresh.bin"), "new"));
    EXPECT_EQ(modeOf(dir.file("fresh.bin")), 0666u & ~mask);
}

struct Owner {
    uid_t uid;
    gid_t gid;
    bool operator==(const Owner&) const = default;
};

void PrintTo(const Owner& owner, std::ostream* out)
{
    *out << owner.uid << ":" << owner.gid;
}

Owner ownerOf(const std::string& path)
{
    struct stat st = {};
    return ::lstat(path.c_str(), &st) == 0 ? Owner { st.st_uid, st.st_gid } : Owner { 0, 0 };
}

// A replaced file keeps its owner and group as far as the writing process may give them: root gives both, another
// user neither (the file becomes theirs, and the save still succeeds), unless that user is in the file's group.
TEST(WriteFileSafelyTest, AReplacedFileKeepsItsOwnerWhereThatMayBeGiven)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "giving a file to another owner needs root";
    const Owner user { 1234, 2345 };
    struct Case {
        const char* who;
        std::optional<Owner> runAs; // none: root itself
        std::vector<gid_t> groups; // the writer's extra groups
        Owner expected;
    };
    const std::vector<Case> cases {
        { "root", std::nullopt, {}, user },
        { "another user", Owner { 4321, 4321 }, {}, Owner { 4321, 4321 } },
        { "another user in the file's group", Owner { 4321, 4321 }, { 2345 }, Owner { 4321, 2345 } },
    };
    for (const Case& c : cases)
        for (const bool unnamed : { true, false }) {
            SCOPED_TRACE(std::string(c.who) + (unnamed ? ", unnamed temporary file" : ", named temporary file"));
            test::ScratchDir dir;
            ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
            const std::string file = dir.file("T0.oms");
            ASSERT_TRUE(test::writeFile(file, "old"));
            ASSERT_EQ(::chown(file.c_str(), user.uid, user.gid), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0666), 0);

            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (c.runAs
                    && (::setgroups(c.groups.size(), c.groups.data()) != 0 || ::setgid(c.runAs->gid) != 0
                        || ::setuid(c.runAs->uid) != 0))
                    ::_exit(2);
                WriteOptions options;
                options.unnamedTemporary = unnamed;
                const std::string bytes = "new";
                ::_exit(writeFileSafely(file, parts(bytes, {}), options).ok() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the save succeeded";
            EXPECT_EQ(test::readFile(file), "new");
            EXPECT_EQ(ownerOf(file), c.expected);
            EXPECT_EQ(modeOf(file), 0666u);
            EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string> { "T0.oms" });
        }
}

// A write killed part-way (here by the file size limit, whose signal ends the process) leaves no file behind
// where the file system has unnamed files; where it has not, the next write in that folder takes it away.
TEST(WriteFileSafelyTest, AKilledWriteLeavesNoTemporaryFileForLong)
{
    for (const bool unnamed : { true, false }) {
        SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
        test::ScratchDir dir;
        ASSERT_TRUE(test::writeFile(dir.file("big.bin"), "old"));
        const std::string big(4 << 20, 'b');
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const struct rlimit noCore = {};
            ::setrlimit(RLIMIT_CORE, &noCore);
            struct rlimit limit = {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1 << 20;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_DFL);
            WriteOptions options;
            options.unnamedTemporary = unnamed;
            writeFileSafely(dir.file("big.bin"), parts(big, {}), options);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was killed part-way";
        EXPECT_EQ(test::readFile(dir.file("big.bin")), "old");
        const std::vector<std::string> left = test::folderEntries(dir.path());
        if (unnamed) {
            EXPECT_EQ(left, std::vector<std::string> { "big.bin" });
        } else {
            ASSERT_EQ(left.size(), 2u);
            EXPECT_EQ(left[0].substr(0, kTemporaryFilePrefix.size()), kTemporaryFilePrefix);
        }
        ASSERT_TRUE(replaceFile(dir.file("other.txt"), "other"));
        EXPECT_EQ(test::folderEntries(dir.path()), (std::vector<std::string> { "big.bin", "other.txt" }));
    }
}

// The sweep takes only our own temporary files that no live run holds; those of earlier versions, which held
// no lock, only when they have not been touched for a while.
TEST(WriteFileSafelyTest, TheSweepLeavesWhatALiveRunHolds)
{
    test::ScratchDir dir;
    const std::string prefix(kTemporaryFilePrefix);
    for (const std::string& name : { prefix + "held01", prefix + "stale1", std::string(".kalv-cipher-old001"),
             std::string(".kalv-cipher-new001"), std::string("KalvList.txt"), std::string(".kalv-other") })
        ASSERT_TRUE(test::writeFile(dir.file(name), "x"));
    const struct timespec anHourAgo[2] = { { std::time(nullptr) - 3600, 0 }, { std::time(nullptr) - 3600, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(".kalv-cipher-old001").c_str(), anHourAgo, 0), 0);
    const int held = ::open(dir.file(prefix + "held01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(sweepStaleTemporaryFiles(dir.path()), 2);
    ::close(held);

    EXPECT_EQ(test::folderEntries(dir.path()),
        (std::vector<std::string> { ".kalv-cipher-new001", ".kalv-other", prefix + "held01", "KalvList.txt" }));
}

// The sweep runs in the user's own folders: a name is taken only when it has exactly the shape a safe write gives
// its temporary files (the prefix and six letters or digits), never because it merely begins alike.
TEST(WriteFileSafelyTest, TheSweepTakesOnlyNamesOfTheTemporaryShape)
{
    struct Case {
        std::string name;
        bool removed;
    };
    const std::vector<Case> cases {
        { ".kalv-tmp-Ab3xZ9", true },
        { ".kalv-tmp-000000", true },
        { ".kalv-cipher-Qq12zZ", true },
        { ".kalv-tmp-notes", false },
        { ".kalv-tmp-my-notes.txt", false },
        { ".kalv-tmp-abc12", false },
        { ".kalv-tmp-abc1234", false },
        { ".kalv-tmp-ab-c12", false },
        { ".kalv-tmp-abc12.", false },
        { std::string(".kalv-tmp-ab\xe9") + "x12", false },
        { ".kalv-tmp-", false },
        { ".kalv-cipher-notes.txt", false },
        { ".kalv-cipher-abcdef.bak", false },
        { ".kalv-cipher-abc_ef", false },
        { ".kalv-cipher-", false },
    };
    test::ScratchDir dir;
    const struct timespec anHourAgo[2] = { { std::time(nullptr) - 3600, 0 }, { std::time(nullptr) - 3600, 0 } };
    std::vector<std::string> kept;
    for (const Case& c : cases) {
        ASSERT_TRUE(test::writeFile(dir.file(c.name), "the user's own"));
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(c.name).c_str(), anHourAgo, 0), 0);
        if (!c.removed)
            kept.push_back(c.name);
    }
    std::sort(kept.begin(), kept.end());

    ASSERT_TRUE(replaceFile(dir.file("KalvList.txt"), "list"));

    kept.insert(std::upper_bound(kept.begin(), kept.end(), std::string("KalvList.txt")), "KalvList.txt");
    EXPECT_EQ(test::folderEntries(dir.path()), kept);
    for (const Case& c : cases)
        if (!c.removed) {
            EXPECT_EQ(test::readFile(dir.file(c.name)), "the user's own") << c.name;
        }
    // Qt cannot remove a name that is no UTF-8 when it clears the folder away.
    for (const std::string& name : kept)
        ::unlink(dir.file(name).c_str());
}

} // namespace
} // namespace kalv
