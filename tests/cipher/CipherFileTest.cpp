// Encoding and decoding whole files: round trips, the header, the names, safe writing and refusals.
#include "cipher/CipherFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <random>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kalv::cipher;
using kalv::test::readFile;
using kalv::test::ScratchDir;
using kalv::test::randomBytes;
using kalv::test::writeFile;

namespace {


EncodeOptions fixedOptions()
{
    EncodeOptions o;
    o.moment = momentOf(2026, 12, 12, 14, 3, 27);
    return o;
}

std::vector<std::string> listing(const ScratchDir& dir)
{
    std::vector<std::string> names;
    for (const auto& n : QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden | QDir::System))
        names.push_back(n.toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

std::string padded(const std::string& plain)
{
    const size_t chunks = std::max<size_t>(3, (plain.size() + 63) / 64);
    return plain + std::string(chunks * 64 - plain.size(), ' ');
}

} // namespace

TEST(CipherFile, RoundTripAtEveryLevelForEverySize)
{
    const std::vector<size_t> sizes = {0, 1, 64, 100, 192, 193, 700, 4099};
    for (int level = 60; level <= 99; ++level) {
        for (const size_t size : sizes) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " size " << size);
            const std::string plain = randomBytes(size, static_cast<unsigned>(level * 10000 + size));
            const std::string encoded = encodeBytes(plain, level, ".bin", fixedOptions());
            ASSERT_EQ(encoded.size(), 128 + padded(plain).size());
            const DecodedBytes d = decodeBytes(encoded);
            ASSERT_TRUE(d.ok()) << d.message;
            EXPECT_EQ(d.decoded, padded(plain));
            EXPECT_EQ(d.header.level, level);
            EXPECT_EQ(d.header.mark, 4);
            EXPECT_EQ(d.header.ext, ".bin");
        }
    }
}

TEST(CipherFile, Mark3DecodesLikeMark4)
{
    std::string encoded = encodeBytes("generation three", 86, ".txt", fixedOptions());
    encoded.replace(64 + 41, 4, "3   ");
    const DecodedBytes d = decodeBytes(encoded);
    ASSERT_TRUE(d.ok()) << d.message;
    EXPECT_EQ(d.header.mark, 3);
    EXPECT_TRUE(d.warning.empty());
    EXPECT_EQ(d.decoded, padded("generation three"));
}

TEST(CipherFile, FilesRoundTripAtEveryLevelUnderTheirOwnNames)
{
    const std::vector<std::string> names = {"notes.txt", "report.docx", "README", "abc", "archive.gz"};
    const std::vector<size_t> sizes = {0, 1, 64, 100, 192, 193, 700, 4099};
    ScratchDir dir;
    int run = 0;
    for (int level = 60; level <= 99; ++level, ++run) {
        const std::string& name = names[static_cast<size_t>(run) % names.size()];
        const size_t size = sizes[static_cast<size_t>(run) % sizes.size()];
        SCOPED_TRACE(::testing::Message() << "level " << level << " size " << size << " " << name);
        const std::string plain = size == 4099 ? randomBytes(size, static_cast<unsigned>(level))
                                               : std::string(size, static_cast<char>('a' + level % 26));
        ASSERT_TRUE(writeFile(dir.file(name), plain));
        const EncodeResult e = encodeFile(dir.file(name), level, fixedOptions(), {});
        ASSERT_TRUE(e.ok()) << e.message;
        EXPECT_EQ(listing(dir), std::vector<std::string> {e.outputName});
        EXPECT_EQ(readFile(e.outputPath).size(), 128 + padded(plain).size());

        const DecodeResult d = decodeFile(e.outputPath, {}, {});
        ASSERT_TRUE(d.ok()) << d.message;
        EXPECT_EQ(d.outputName, name);
        EXPECT_EQ(listing(dir), std::vector<std::string> {name});
        EXPECT_EQ(readFile(dir.file(name)), padded(plain));
        ::unlink(dir.file(name).c_str());
    }
}

TEST(CipherFile, NamesAndLengthsOfTheEncodedFile)
{
    struct Case {
        std::string name;
        size_t size;
        std::string rvk;
        std::string ext;
        size_t encodedSize;
    };
    const Case cases[] = {
        {"report.txt", 1000, "report.rvk", ".txt", 1152}, {"photo.jpeg", 192, "photo..rvk", "jpeg", 320},
        {"README", 0, "RE.rvk", "ADME", 320},             {"data.bin", 64, "data.rvk", ".bin", 320},
        {"x.y.z", 193, "x.rvk", ".y.z", 384},             {"abc", 5, "abc.rvk", "", 320},
        {"abcd", 5, "abcd.rvk", "", 320},                 {"my file", 5, "my .rvk", "file", 320},
        {"notes. txt", 5, "notes. .rvk", "txt", 320},     {"trail ", 5, "trail .rvk", "", 320},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(dir.file(c.name), std::string(c.size, 'q')));
        const EncodeResult e = encodeFile(dir.file(c.name), 67, fixedOptions(), {});
        ASSERT_TRUE(e.ok()) << e.message;
        EXPECT_EQ(e.outputName, c.rvk);
        const std::string encoded = readFile(dir.file(c.rvk));
        EXPECT_EQ(encoded.size(), c.encodedSize);
        EXPECT_EQ(parseHeader(encoded).ext, c.ext);
        EXPECT_EQ(e.message, "File is saved as: " + c.rvk + "\rAnd has overwritten file: \r" + dir.file(c.name) + "!");
        const DecodeResult d = decodeFile(dir.file(c.rvk), {}, {});
        ASSERT_TRUE(d.ok()) << d.message;
        EXPECT_EQ(d.outputName, c.name);
        ::unlink(dir.file(c.name).c_str());
    }
}

TEST(CipherFile, HeaderColumns)
{
    HeaderFields f;
    f.recipient = "Marit Zwanenburg";
    f.sender = kIdentity;
    f.date = "Saturday, December 12, 2026";
    f.time = "14:03:27";
    f.level = 67;
    f.finalKeyIndex = 7;
    f.ext = ".txt";
    f.check = "ABCDEFGHIJKLMNO";
    const std::string h = composeHeader(f);
    ASSERT_EQ(h.size(), 128u);
    EXPECT_EQ(h.substr(0, 64), "To:Marit Zwanenburg            From:Ivm qihdax vb mdabp Enzod   ");
    EXPECT_EQ(h.substr(64, 26), "Saturday, December 12, 202");
    EXPECT_EQ(h.substr(64 + 26, 9), "14:03:27 ");
    EXPECT_EQ(h.substr(64 + 35, 3), "67 ");
    EXPECT_EQ(h.substr(64 + 38, 3), "  7");
    EXPECT_EQ(h.substr(64 + 41, 4), " 4M ");
    EXPECT_EQ(h.substr(64 + 45, 5), ".txt ");
    EXPECT_EQ(h.substr(64 + 50, 14), "ABCDEFGHIJKLMN");
    f.finalKeyIndex = 64;
    EXPECT_EQ(composeHeader(f).substr(64 + 38, 3), " 64");

    const CipherHeader r = parseHeader(h);
    EXPECT_EQ(r.recipient, "Marit Zwanenburg            ");
    EXPECT_EQ(r.time, "14:03:27");
    EXPECT_EQ(r.Asec, 27);
    EXPECT_EQ(r.level, 67);
    EXPECT_EQ(r.Aextra, 7);
    EXPECT_EQ(r.Amaal, 1);
    EXPECT_EQ(r.keyIndex, 7);
    EXPECT_EQ(r.mark, 4);
    EXPECT_EQ(r.ext, ".txt");

    // The key: the recipient field with its blanks, the sender trimmed, then date and time.
    const KeyValues key = buildKey(r);
    std::string text;
    for (size_t i = 1; i <= 64; ++i)
        text += static_cast<char>(key[i]);
    EXPECT_EQ(text, "Marit Zwanenburg             Ivm qihdax vb mdabp Enzod Saturday,");
}

TEST(CipherFile, CapturedMomentIsEnglishAnd24Hour)
{
    EXPECT_EQ(momentOf(2026, 12, 12, 9, 5, 3).date, "Saturday, December 12, 202");
    EXPECT_EQ(momentOf(2026, 12, 12, 9, 5, 3).time, "09:05:03");
    EXPECT_EQ(momentOf(2024, 2, 29, 23, 59, 7).date, "Thursday, February 29, 202");
    EXPECT_EQ(momentOf(2031, 5, 6, 7, 8, 9).date, "Tuesday, May 6, 2031");
    EXPECT_EQ(momentOf(2000, 1, 1, 0, 0, 0).date, "Saturday, January 1, 2000");
    EXPECT_EQ(secondsOf("14:03:27"), 27);
    EXPECT_EQ(secondsOf("9:05:03"), 3);
}

TEST(CipherFile, ProgressClimbsTo100)
{
    ScratchDir dir;
    ASSERT_TRUE(writeFile(dir.file("a.txt"), "progress"));
    EncodeOptions options = fixedOptions();
    options.progressInterval = std::chrono::milliseconds(0);
    std::vector<CipherProgress> seen;
    const EncodeResult e = encodeFile(dir.file("a.txt"), 97, options, [&](const CipherProgress& p) { seen.push_back(p); });
    ASSERT_TRUE(e.ok());
    // Level 97: 4 cycles of 9 steps, 2 per step: 72 before the final 100.
    ASSERT_EQ(seen.size(), 1u + 36u + 1u);
    EXPECT_EQ(seen[seen.size() - 2].overall, 72);
    EXPECT_EQ(seen.back().overall, 100);
    EXPECT_EQ(seen.back().steps, 36);
    // Within the cycle of passes under way: 1 to 9 in each of the four cycles, all of them at the end.
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].passSteps, 9);
        EXPECT_EQ(seen[i].passStep, static_cast<int64_t>((i - 1) % 9 + 1)) << i;
    }
    EXPECT_EQ(seen.front().passStep, 0);
    EXPECT_EQ(seen.back().passStep, 9);
}

TEST(CipherFile, EncodeRefusalsLeaveEverythingAsItWas)
{
    ScratchDir dir;
    ASSERT_TRUE(writeFile(dir.file("notes.txt"), "the notes"));
    ASSERT_TRUE(writeFile(dir.file("notes.rvk"), "already here"));
    const auto before = listing(dir);
    EXPECT_EQ(encodeFile(dir.file("notes.txt"), 59, fixedOptions(), {}).error, CipherError::BadLevel);
    EXPECT_EQ(encodeFile(dir.file("notes.txt"), 100, fixedOptions(), {}).error, CipherError::BadLevel);
    EXPECT_EQ(encodeFile(dir.file("notes.txt"), 70, fixedOptions(), {}).error, CipherError::TargetExists);
    EXPECT_EQ(encodeFile(dir.file("missing.txt"), 70, fixedOptions(), {}).error, CipherError::NotFound);
    EXPECT_EQ(listing(dir), before);
    EXPECT_EQ(readFile(dir.file("notes.txt")), "the notes");
    EXPECT_EQ(readFile(dir.file("notes.rvk")), "already here");

    // One byte over the limit, as a sparse file: refused before a byte is read.
    const std::string big = dir.file("big.iso");
    ASSERT_TRUE(writeFile(big, ""));
    ASSERT_EQ(::truncate(big.c_str(), kMaxFileSize + 1), 0);
    const EncodeResult r = encodeFile(big, 60, fixedOptions(), {});
    EXPECT_EQ(r.error, CipherError::TooLarge);
    EXPECT_EQ(r.message, "Sorry, Max.File is 2,15 GB, this one is 2,150,400,001 Bytes.");
}

TEST(CipherFile, DecodeRefusalsLeaveTheRvkByteForByte)
{
    ScratchDir dir;
    ASSERT_TRUE(writeFile(dir.file("letter.txt"), "a letter of some length, more than one chunk? no."));
    const EncodeResult e = encodeFile(dir.file("letter.txt"), 88, fixedOptions(), {});
    ASSERT_TRUE(e.ok());
    const std::string good = readFile(e.outputPath);

    auto withField = [&](size_t column, const std::string& bytes) {
        std::string s = good;
        s.replace(64 + column - 1, bytes.size(), bytes);
        return s;
    };
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
        CipherError error;
    };
    const std::vector<Case> cases = {
        {"one byte more", "a.rvk", good + "x", CipherError::BadLength},
        {"one byte less", "a.rvk", good.substr(0, good.size() - 1), CipherError::BadLength},
        {"two chunks", "a.rvk", good.substr(0, 128 + 128), CipherError::BadLength},
        {"header only", "a.rvk", good.substr(0, 128), CipherError::BadLength},
        {"empty", "a.rvk", "", CipherError::BadLength},
        {"level 59", "a.rvk", withField(36, "59 "), CipherError::BadLevel},
        {"level 100", "a.rvk", withField(36, "100"), CipherError::BadLevel},
        {"level blank", "a.rvk", withField(36, "   "), CipherError::BadLevel},
        {"key index 0", "a.rvk", withField(39, "  0"), CipherError::BadKeyIndex},
        {"key index 65", "a.rvk", withField(39, " 65"), CipherError::BadKeyIndex},
        {"extension with a slash", "a.rvk", withField(46, "x/y "), CipherError::BadExtension},
        {"extension with a control byte", "a.rvk", withField(46, "t\nt "), CipherError::BadExtension},
        {"extension with a NUL", "a.rvk", withField(46, std::string("t\0t", 3)), CipherError::BadExtension},
        {"dot dot name", ".rvk", withField(46, "..  "), CipherError::BadName},
        {"changed check field", "a.rvk", withField(51, "XXXXXXXXXXXXXX"), CipherError::CheckMismatch},
        {"changed date", "a.rvk", withField(1, "Monday"), CipherError::CheckMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir box;
        ASSERT_TRUE(writeFile(box.file(c.name), c.bytes));
        const auto before = listing(box);
        const DecodeResult d = decodeFile(box.file(c.name), {}, {});
        EXPECT_EQ(d.error, c.error) << d.message;
        EXPECT_FALSE(d.message.empty());
        EXPECT_EQ(readFile(box.file(c.name)), c.bytes);
        EXPECT_EQ(listing(box), before);
    }

    // A file of the decoded name is there already: refused, both files untouched.
    ASSERT_TRUE(writeFile(dir.file("letter.txt"), "someone else's letter"));
    const DecodeResult d = decodeFile(e.outputPath, {}, {});
    EXPECT_EQ(d.error, CipherError::TargetExists);
    EXPECT_EQ(readFile(e.outputPath), good);
    EXPECT_EQ(readFile(dir.file("letter.txt")), "someone else's letter");
    EXPECT_EQ(listing(dir), (std::vector<std::string> {"letter.rvk", "letter.txt"}));

    // Not a .rvk name at all.
    ASSERT_TRUE(writeFile(dir.file("plain.dat"), good));
    EXPECT_EQ(decodeFile(dir.file("plain.dat"), {}, {}).error, CipherError::BadName);
}

TEST(CipherFile, OpeningShowsTheHeaderAndPreview)
{
    ScratchDir dir;
    std::string plain(25 * 64, 'k');
    plain[0] = 19;
    ASSERT_TRUE(writeFile(dir.file("big.txt"), plain));
    EncodeOptions options = fixedOptions();
    options.recipient = kNameList[6]; // 29 characters: the field keeps 28
    const EncodeResult e = encodeFile(dir.file("big.txt"), 75, options, {});
    ASSERT_TRUE(e.ok());
    const OpenedCipherFile o = openCipherFile(e.outputPath);
    ASSERT_TRUE(o.ok()) << o.message;
    EXPECT_EQ(o.chunks, 25);
    EXPECT_EQ(o.preview.size(), 10u);
    EXPECT_EQ(o.header.recipient, kNameList[6].substr(0, 28));
    EXPECT_EQ(o.header.sender, kIdentity + "   ");
    EXPECT_EQ(o.header.levelText, "75");
    EXPECT_EQ(o.header.Amaal, 2);
    EXPECT_EQ(o.outputName, "big.txt");
    EXPECT_TRUE(o.warning.empty());
    const DecodeResult d = decodeFile(e.outputPath, {}, {});
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(readFile(dir.file("big.txt")), plain);
}

TEST(CipherFile, KeepsThePermissionsAndLeavesNoTemporaryFile)
{
    ScratchDir dir;
    ASSERT_TRUE(writeFile(dir.file("secret.txt"), "private"));
    ASSERT_EQ(::chmod(dir.file("secret.txt").c_str(), 0600), 0);
    const EncodeResult e = encodeFile(dir.file("secret.txt"), 99, fixedOptions(), {});
    ASSERT_TRUE(e.ok());
    struct stat st {};
    ASSERT_EQ(::stat(e.outputPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(listing(dir), std::vector<std::string> {"secret.rvk"});
}

// A run killed while it writes its file (here by the file size limit, whose signal ends the process) leaves
// the file it started from as it was and no temporary file beside it.
TEST(CipherFile, AKilledRunLeavesNoTemporaryFile)
{
    struct Case {
        const char* run;
        bool decode;
    };
    for (const Case& c : {Case {"encoding", false}, Case {"decoding", true}}) {
        SCOPED_TRACE(c.run);
        ScratchDir dir;
        const std::string plain = dir.file("big.bin");
        ASSERT_TRUE(writeFile(plain, randomBytes(4 << 20, 11)));
        std::string input = plain, name = "big.bin";
        if (c.decode) {
            const EncodeResult encoded = encodeFile(plain, 60, fixedOptions(), {});
            ASSERT_TRUE(encoded.ok()) << encoded.message;
            input = encoded.outputPath;
            name = encoded.outputName;
        }
        const std::string before = readFile(input);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            struct rlimit limit = {};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1 << 20;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const struct rlimit noCore = {};
            ::setrlimit(RLIMIT_CORE, &noCore);
            std::signal(SIGXFSZ, SIG_DFL);
            if (c.decode)
                decodeFile(input, {}, {});
            else
                encodeFile(input, 60, fixedOptions(), {});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the run was killed while it wrote";
        EXPECT_EQ(listing(dir), std::vector<std::string> {name});
        EXPECT_EQ(readFile(input), before);
    }
}
