/*
 * Tests the 70-column settings line at the start of T0.oms: composing it from Module1, parsing it
 * with its limits and defaults, mapping the index mode, and writing it to disk. Parser and
 * composer are held to one reference line in both directions, so a change to any column must keep
 * them in step. The file tests cover keeping bytes past column 70, creating a missing file,
 * failing on a missing folder, and a T0.oms that is a symbolic link. Where a save must meet a
 * folder it cannot write into, root rights are dropped in a child process first.
 */
#include "startup/SettingsLine.h"

#include "startup/Module1.h"
#include "support/TestSupport.h"

#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace kalv;

namespace
{

// Start member 102, normal index, Dutch, 620 high at 47/3, calendar 138/56, charts 318/18,
// installation mode 0, last message 5.
const std::string kReference = "102   N1620   47    3     138   56    318   18         0           005";

// Each State resets the shared Module1 singleton and points at it, so declaring one gives a test a
// clean Module1; a second State in the same test wipes what the first one set.
struct State {
    State()
    {
        Module1::reset();
        m = &Module1::instance();
    }
    Module1* m;
};

} // namespace

TEST(SettingsLine, ComposesTheReferenceLineColumnByColumn)
{
    // Columns by zero-based offset: 0-5 start member, 6 index letter, 7 language, 8-13 height,
    // 14-19 top, 20-25 left, 26-49 four six-wide window positions, 50-54 blank, 55 installation
    // mode, 56-66 blank, 67-69 last message.
    ASSERT_EQ(kReference.size(), 70u);
    State s;
    s.m->default_ = 102;
    s.m->indsize = "N";
    s.m->Taal = 1;
    s.m->WindowCT = 138;
    s.m->WindowCL = 56;
    s.m->WindowPT = 318;
    s.m->WindowPL = 18;
    s.m->lastinf = 5;
    EXPECT_EQ(composeSettingsLine(*s.m, 620, 47, 3), kReference);
}

TEST(SettingsLine, ReadsTheReferenceLine)
{
    const SettingsValues v = parseSettingsLine(kReference);
    EXPECT_EQ(v.default_, 102);
    EXPECT_EQ(v.indexLetter, "N");
    EXPECT_EQ(v.Taal, 1);
    EXPECT_EQ(v.height, 620);
    EXPECT_EQ(v.top, 47);
    EXPECT_EQ(v.left, 3);
    EXPECT_EQ(v.WindowCT, 138);
    EXPECT_EQ(v.WindowCL, 56);
    EXPECT_EQ(v.WindowPT, 318);
    EXPECT_EQ(v.WindowPL, 18);
    EXPECT_EQ(v.werk, 0);
    EXPECT_EQ(v.lastinf, 5);

    State s;
    applySettings(*s.m, v);
    // Applying the parsed values and composing again must give back the same 70 bytes, and
    // applySettings also fills def with the start member.
    EXPECT_EQ(composeSettingsLine(*s.m, v.height, v.top, v.left), kReference) << "read and written back unchanged";
    EXPECT_EQ(s.m->def, 102);
}

TEST(SettingsLine, NumbersAreSixWideAndCut)
{
    State s;
    s.m->default_ = 1234567; // longer than six: its first six characters
    s.m->WindowCT = -20;
    s.m->werk = 9;
    s.m->Taal = 2;
    struct Case {
        int64_t lastinf;
        const char* stored;
    } cases[] = { { 7, "007" }, { 1250, "250" }, { 0, "000" }, { 42, "042" } };
    for (const auto& c : cases) {
        s.m->lastinf = c.lastinf;
        const std::string line = composeSettingsLine(*s.m, 700, 100, 200);
        ASSERT_EQ(line.size(), 70u);
        EXPECT_EQ(line.substr(0, 6), "123456");
        EXPECT_EQ(line.substr(7, 1), "2");
        EXPECT_EQ(line.substr(8, 6), "700   ");
        EXPECT_EQ(line.substr(26, 6), "-20   ");
        EXPECT_EQ(line.substr(50, 5), "     ");
        EXPECT_EQ(line.substr(55, 1), "9");
        EXPECT_EQ(line.substr(56, 11), std::string(11, ' '));
        EXPECT_EQ(line.substr(67), c.stored) << c.lastinf;
    }
}

// Offset 6 holds indsize itself when zavek1 is 0, with any letter but T written as N; when zavek1
// is 1 it holds 2 for T or t and 1 for anything else.
TEST(SettingsLine, ColumnSevenMapsTheIndexMode)
{
    struct Case {
        int64_t zavek1;
        const char* indsize;
        const char* stored;
    } cases[] = {
        { 0, "N", "N" },
        { 0, "T", "T" },
        { 0, "G", "N" },
        { 0, "P", "N" },
        { 0, "D", "N" },
        { 1, "N", "1" },
        { 1, "T", "2" },
        { 1, "G", "1" },
        { 1, "t", "2" },
    };
    State s;
    for (const auto& c : cases) {
        s.m->zavek1 = c.zavek1;
        s.m->indsize = c.indsize;
        EXPECT_EQ(composeSettingsLine(*s.m, 620, 47, 3).substr(6, 1), c.stored) << c.zavek1 << c.indsize;
    }
}

// Reading goes the other way: N and t give zavek1 0, while 1, 2, an empty letter and G give zavek1
// 1, with N only for 1 and T for the rest; the returned menu text offers the other mode.
TEST(SettingsLine, ReadingColumnSevenSetsTheIndexMode)
{
    struct Case {
        const char* letter;
        int64_t zavek1;
        const char* indsize;
        const char* branchLabel;
        const char* menuText;
    } cases[] = {
        { "N", 0, "N", " (Zavek 1+2+3)", "Index Zavek 1" },
        { "t", 0, "T", " (Zavek 1+2+3)", "Index Zavek 1" },
        { "1", 1, "N", " (Zavek 1)", "Index Zavek 1+2+3" },
        { "2", 1, "T", " (Zavek 1)", "Index Zavek 1+2+3" },
        { "", 1, "T", " (Zavek 1)", "Index Zavek 1+2+3" },
        { "G", 1, "T", " (Zavek 1)", "Index Zavek 1+2+3" },
    };
    State s;
    for (const auto& c : cases) {
        s.m->indsize = c.letter;
        EXPECT_EQ(applyIndexMode(*s.m), c.menuText) << c.letter;
        EXPECT_EQ(s.m->zavek1, c.zavek1) << c.letter;
        EXPECT_EQ(s.m->indsize, c.indsize) << c.letter;
        EXPECT_EQ(s.m->BranchLabel, c.branchLabel) << c.letter;
    }
}

TEST(SettingsLine, ReadingLimitsAndResets)
{
    // withColumns takes a one-based column, so withColumns(9, ...) replaces the six height bytes
    // at offsets 8-13 of the reference line.
    auto withColumns = [](int64_t column, const std::string& text) {
        std::string line = kReference;
        line.replace(static_cast<size_t>(column - 1), text.size(), text);
        return line;
    };
    // A low height is raised; other positions stay.
    SettingsValues v = parseSettingsLine(withColumns(9, "566   "));
    // 566, the height a reset stores, is raised to 620, while 900 is read as it stands.
    EXPECT_EQ(v.height, 620);
    v = parseSettingsLine(withColumns(9, "900   "));
    EXPECT_EQ(v.height, 900);

    // A window off screen puts all windows back home, but keeps the height.
    struct Spot {
        int64_t top;
        int64_t left;
    } offScreen[] = { { 30, 3 }, { 44, 200 }, { 100, 0 }, { 100, -1200 }, { 0, 0 } };
    // Every spot here counts as off screen, from top 44 with left 200 to the 0/0 corner, while
    // 45/1 below is kept; each spot's fresh State writes other windows at 500-800 that must all
    // fall back to 138, 56, 318 and 18.
    for (const auto& spot : offScreen) {
        State s;
        s.m->WindowCT = 500;
        s.m->WindowCL = 600;
        s.m->WindowPT = 700;
        s.m->WindowPL = 800;
        v = parseSettingsLine(composeSettingsLine(*s.m, 900, spot.top, spot.left));
        EXPECT_EQ(v.height, 900);
        EXPECT_EQ(v.top, 47) << spot.top << "/" << spot.left;
        EXPECT_EQ(v.left, 3);
        EXPECT_EQ(v.WindowCT, 138);
        EXPECT_EQ(v.WindowCL, 56);
        EXPECT_EQ(v.WindowPT, 318);
        EXPECT_EQ(v.WindowPL, 18);
    }
    v = parseSettingsLine(withColumns(15, "45    1     "));
    EXPECT_EQ(v.top, 45);
    EXPECT_EQ(v.left, 1);
    // A window on screen keeps the other windows where they were, unchecked.
    v = parseSettingsLine(withColumns(27, "500   -600  700   800   "));
    EXPECT_EQ(v.WindowCT, 500);
    EXPECT_EQ(v.WindowCL, -600);
    EXPECT_EQ(v.WindowPT, 700);
    EXPECT_EQ(v.WindowPL, 800);

    struct Case {
        const char* column8;
        int64_t Taal;
    } languages[] = { { "1", 1 }, { "2", 2 }, { " ", 2 }, { "x", 2 }, { "0", 2 } };
    // Only 1 in column 8 reads as language 1; a space, a letter, 0 or 2 all read as 2.
    for (const auto& c : languages)
        EXPECT_EQ(parseSettingsLine(withColumns(8, c.column8)).Taal, c.Taal) << c.column8;
}

TEST(SettingsLine, AShortOrMissingLineReadsAsDamaged)
{
    // An empty input, one whose first line is empty, and a three-byte line all read as the
    // damaged-line defaults: member 0, no letter, language 2, 620 high at 47/3, windows home, mode
    // and message 0.
    for (const std::string& bytes : { std::string(), std::string("\r\n102   N1620"), std::string("xyz") }) {
        const SettingsValues v = parseSettingsLine(bytes);
        EXPECT_EQ(v.default_, 0);
        EXPECT_EQ(v.indexLetter, "");
        EXPECT_EQ(v.Taal, 2);
        EXPECT_EQ(v.height, 620);
        EXPECT_EQ(v.top, 47);
        EXPECT_EQ(v.left, 3);
        EXPECT_EQ(v.WindowCT, 138);
        EXPECT_EQ(v.werk, 0);
        EXPECT_EQ(v.lastinf, 0);
    }
    // Only the first line counts, and a line that stops early reads 0 beyond its end.
    const SettingsValues v
        = parseSettingsLine("155   T1700   80    9\n     138   56    318   18         9           077");
    EXPECT_EQ(v.default_, 155);
    EXPECT_EQ(v.top, 80);
    EXPECT_EQ(v.left, 9);
    EXPECT_EQ(v.WindowCT, 0);
    EXPECT_EQ(v.werk, 0);
    EXPECT_EQ(v.lastinf, 0);

    test::ScratchDir dir;
    EXPECT_FALSE(readSettingsFile(dir.file("T0.oms")).has_value());
}

TEST(SettingsLine, WritingKeepsTheTailAndGrowsAShortFile)
{
    test::ScratchDir dir;
    const std::string file = dir.file("T0.oms");
    const std::string& line = kReference;

    struct Case {
        std::string before;
        std::string after;
    } cases[] = {
        { std::string(70, 'x') + "0123456789", kReference + "0123456789" },
        { std::string(50, 'x'), kReference },
        { std::string(70, 'x'), kReference },
        { std::string(), kReference },
        { std::string(75, '\0'), kReference + std::string(5, '\0') },
    };
    // Bytes past column 70 survive, a shorter file becomes the line alone, and NUL bytes past the
    // line are kept too; each case is written twice to show a second save changes nothing.
    for (const auto& c : cases) {
        ASSERT_TRUE(test::writeFile(file, c.before));
        ASSERT_TRUE(writeSettingsLine(file, line));
        EXPECT_EQ(test::readFile(file), c.after);
        ASSERT_TRUE(writeSettingsLine(file, line)) << "twice in a row";
        EXPECT_EQ(test::readFile(file), c.after);
    }
}

TEST(SettingsLine, TheFirstSaveCreatesAMissingFile)
{
    test::ScratchDir dir;
    const std::string file = dir.file("T0.oms");
    // writeSettingsLine creates the file when it is missing, and readSettingsFile then returns
    // exactly the 70 bytes.
    ASSERT_TRUE(writeSettingsLine(file, kReference));
    EXPECT_EQ(test::readFile(file), kReference);
    ASSERT_TRUE(readSettingsFile(file).has_value());
    EXPECT_EQ(*readSettingsFile(file), kReference);
}

TEST(SettingsLine, AFolderThatIsNotThereIsAFault)
{
    test::ScratchDir dir;
    EXPECT_FALSE(writeSettingsLine(dir.file("absent/T0.oms"), kReference));
}

namespace
{

// Root makes files in any folder, so a save that is to meet a folder it may not write into runs as the
// unprivileged user "nobody", who is given the folder and the files named first.
constexpr uid_t kNobody = 65534;

// Does nothing unless run as root; lchown changes the owner of a link itself rather than of what
// it points at, so a test can hand over a link it planted.
void giveToNobody(const std::vector<std::string>& paths)
{
    if (::getuid() != 0)
        return;
    for (const std::string& path : paths)
        ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0) << path;
}

// As an ordinary user the save runs in this process; as root it runs in a forked child that first
// becomes nobody, so folder permissions bind it. The child's exit code carries the result: 0
// saved, 1 not saved, 2 could not drop rights, which the parent reports as a test failure.
bool saveWithoutRootPowers(const std::string& file, const std::string& line)
{
    if (::getuid() != 0)
        return writeSettingsLine(file, line);
    const pid_t child = ::fork();
    if (child < 0)
        ADD_FAILURE() << "no child process";
    if (child <= 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        ::_exit(writeSettingsLine(file, line) ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2) {
        ADD_FAILURE() << "could not save as nobody";
        return false;
    }
    return WEXITSTATUS(status) == 0;
}

// Uses lstat so a link reports its own type rather than its target's; a path that is not there
// gives 0.
mode_t modeOf(const std::string& path)
{
    struct stat st = {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

} // namespace

// A data folder where no file can be made around a T0.oms that may be written: the line is written in
// place, and a write cut short there (the disk full, or here a file size limit) is a fault, never a save.
TEST(SettingsLine, AReadOnlyFolderAroundAWritableFileIsWrittenInPlace)
{
    struct Case {
        const char* name;
        unsigned long long sizeLimit; // 0: none
        bool written;
    };
    // The folder is made read-only after the file is given away, so no temporary file can be made
    // beside T0.oms; the 40-byte size limit stops the 70-byte line part way.
    for (const Case& c : { Case { "room enough", 0, true }, Case { "cut short", 40, false } }) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        const std::string file = dir.file("T0.oms");
        ASSERT_TRUE(test::writeFile(file, std::string(70, 'x') + "rest"));
        giveToNobody({ dir.path(), file });
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        bool written = false;
        {
            std::optional<test::FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace(c.sizeLimit);
            written = saveWithoutRootPowers(file, kReference);
        }
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(written, c.written);
        if (c.written) {
            EXPECT_EQ(test::readFile(file), kReference + "rest");
        }
        EXPECT_EQ(test::folderEntries(dir.path()), std::vector<std::string> { "T0.oms" });
    }
}

// A T0.oms that is a link, as one account can plant in a data folder it shares with another, gives the save
// nothing: the link is replaced by a file of the new line alone, and what it points at is neither read nor
// changed, however private.
TEST(SettingsLine, ALinkIsReplacedByTheLineAloneAndWhatItPointsAtIsLeftAlone)
{
    // The target runs past 70 bytes and has a second line, so any read or partial write through
    // the link would show in it.
    const std::string secret = std::string(70, 's') + "\r\nsecond line, for its owner's eyes only\r\n";
    struct Case {
        const char* pointsTo;
        std::function<bool(const std::string&)> make;
    };
    const std::vector<Case> cases {
        { "a private file",
            [&](const std::string& p) { return test::writeFile(p, secret) && ::chmod(p.c_str(), 0600) == 0; } },
        { "a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; } },
        { "nothing", [](const std::string&) { return true; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointsTo);
        test::ScratchDir dir;
        ASSERT_EQ(::mkdir(dir.file("KalvPhoto").c_str(), 0755), 0);
        const std::string target = dir.file("private");
        ASSERT_TRUE(c.make(target));
        // targetMode is taken before the link exists, to show afterwards that the save left the
        // target's type and permissions alone; in the dangling case it is 0.
        const mode_t targetMode = modeOf(target);
        const std::string file = dir.file("KalvPhoto/T0.oms");
        ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);

        ASSERT_TRUE(writeSettingsLine(file, kReference));

        EXPECT_TRUE(S_ISREG(modeOf(file))) << "the link itself was replaced";
        EXPECT_EQ(test::readFile(file), kReference);
        EXPECT_EQ(modeOf(target), targetMode);
        if (S_ISREG(targetMode)) {
            EXPECT_EQ(test::readFile(target), secret);
        }
        EXPECT_EQ(test::folderEntries(dir.file("KalvPhoto")), std::vector<std::string> { "T0.oms" });
    }
}

// Nor do the values the save writes back come from what a link points at: at start-up a link reads as a missing
// settings file.
TEST(SettingsLine, ALinkIsReadAsAMissingFile)
{
    test::ScratchDir dir;
    const std::string target = dir.file("private");
    // The target holds a well-formed line, so readSettingsFile would return it if it followed the
    // link.
    ASSERT_TRUE(test::writeFile(target, "4711  N1900   100   200   300   400   500   600        9           321"));
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(target.c_str(), dir.file("T0.oms").c_str()), 0);
    EXPECT_FALSE(readSettingsFile(dir.file("T0.oms")).has_value());
    EXPECT_TRUE(readSettingsFile(target).has_value());
}

// Where the folder takes no temporary file, the save would write in place: never through a link. The save fails
// and the link and what it points at stay as they were.
TEST(SettingsLine, AReadOnlyFolderNeverWritesThroughALink)
{
    test::ScratchDir dir;
    ASSERT_EQ(::mkdir(dir.file("KalvPhoto").c_str(), 0755), 0);
    const std::string target = dir.file("private");
    const std::string before = std::string(70, 's') + "\r\nsecond line";
    ASSERT_TRUE(test::writeFile(target, before));
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const std::string file = dir.file("KalvPhoto/T0.oms");
    ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
    giveToNobody({ dir.path(), dir.file("KalvPhoto"), file, target });
    ASSERT_EQ(::chmod(dir.file("KalvPhoto").c_str(), 0555), 0);

    const bool written = saveWithoutRootPowers(file, kReference);
    ::chmod(dir.file("KalvPhoto").c_str(), 0755);

    EXPECT_FALSE(written);
    EXPECT_TRUE(S_ISLNK(modeOf(file)));
    EXPECT_EQ(test::readFile(target), before);
    // The target's permission bits must still be 0600, masked with 07777 to leave out its file
    // type.
    EXPECT_EQ(modeOf(target) & 07777, 0600u);
    EXPECT_EQ(test::folderEntries(dir.file("KalvPhoto")), std::vector<std::string> { "T0.oms" });
}

// Reset gives member 102, column 7 N, height 566 at 60/10, windows home and last message 1, while
// the language and installation mode set before it survive.
TEST(SettingsLine, ResetStoresTheFixedValuesAndKeepsTheRest)
{
    State s;
    s.m->Taal = 1;
    s.m->werk = 9;
    s.m->indsize = "G";
    s.m->zavek1 = 0;
    s.m->lastinf = 12;
    s.m->WindowCT = 400;
    const WindowGeometry g = applyResetValues(*s.m);
    EXPECT_EQ(g.height, 566);
    EXPECT_EQ(g.top, 60);
    EXPECT_EQ(g.left, 10);
    EXPECT_EQ(composeSettingsLine(*s.m, g.height, g.top, g.left),
        "102   N1566   60    10    138   56    318   18         9           001");
    // The stored 566 opens 620 high at the next start.
    EXPECT_EQ(parseSettingsLine(composeSettingsLine(*s.m, g.height, g.top, g.left)).height, 620);
}
