// Files of the older generation, written by the test encoder built from the decoder's operations.
#include "OlderEncoder.h"

#include "cipher/CipherFile.h"
#include "cipher/CipherRun.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace kalv::cipher;
using kalv::cipher::test::olderFile;
using kalv::test::randomBytes;

namespace {


// Decodes an older file in memory the way decodeFile does.
std::string decodeInMemory(const std::string& file)
{
    // Fills a Module11 from the parsed header and the derived key, so decodeChunks meets the state
    // a file read from disk would give it.
    const CipherHeader h = parseHeader(file);
    Module11 m;
    // The chunks after the 128-byte header; they are decoded in place in this list and read back
    // from it below.
    m.ADecodelist.assign(file.begin() + 128, file.end());
    m.ACodeGetal = buildKey(h);
    m.Acodetel = h.keyIndex;
    m.AMark = h.mark;
    m.Aextra = h.Aextra;
    m.Amaal = h.Amaal;
    m.Asec = h.Asec;
    m.check = h.check;
    ProgressReporter progress;
    // A failing decode is recorded but the buffer is still returned, so the caller's comparison
    // shows what came out.
    EXPECT_TRUE(decodeChunks(m, progress));
    return std::string(m.ADecodelist.begin(), m.ADecodelist.end());
}

} // namespace

TEST(OlderGeneration, DecodesAtEveryListedLevelForThreeToSevenChunks)
{
    // 5 levels, 5 chunk counts and 3 final indices make 75 files; indices 1 and 64 are the two
    // ends of the key index range.
    for (const int level : {60, 64, 67, 77, 99}) {
        for (int64_t n = 3; n <= 7; ++n) {
            for (const int64_t finalIndex : {1, 38, 64}) {
                SCOPED_TRACE(::testing::Message() << "level " << level << " chunks " << n << " index " << finalIndex);
                const std::string plain = randomBytes(static_cast<size_t>(n * 64), static_cast<unsigned>(level + n));
                const std::string file = olderFile(plain, level, finalIndex, " 2M ", ".txt");
                // The plain is whole chunks, so nothing is padded: for 3 chunks, 128 + 192 = 320
                // bytes.
                ASSERT_EQ(file.size(), static_cast<size_t>(128 + n * 64));
                // The body must differ from the plain, so a round trip that changed nothing cannot
                // pass.
                EXPECT_NE(file.substr(128), plain);
                EXPECT_EQ(decodeInMemory(file), plain);
            }
        }
    }
}

// An unfamiliar MARK is warned about and decoded as the older generation; since that decoding may well be
// wrong, the .rvk file stays beside the decoded copy and the closing message says so. MARK 2 is older and
// familiar: its .rvk file goes.
TEST(OlderGeneration, UnfamiliarMarkWarnsAndDecodesAsOlder)
{
    kalv::test::ScratchDir dir;
    struct Case {
        const char* field;
        const char* warning;
    };
    // The MARK digit shows in the warning; a letter or a blank field is reported as MARK0.
    const Case cases[] = {
        {" 2M ", ""},
        {" 5M ", "WARNING:\rNot familiar with MARK5 code !!"},
        {" 9M ", "WARNING:\rNot familiar with MARK9 code !!"},
        {" 1M ", "WARNING:\rNot familiar with MARK1 code !!"},
        {" KM ", "WARNING:\rNot familiar with MARK0 code !!"},
        {"    ", "WARNING:\rNot familiar with MARK0 code !!"},
    };
    // Each case gets its own name and text, so a file left by an earlier case cannot satisfy a
    // later check.
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string plain = "older letter " + std::to_string(i) + std::string(150, 'x');
        const std::string name = "letter" + std::to_string(i++);
        const std::string rvk = olderFile(plain, 77, 12, c.field, ".txt");
        ASSERT_TRUE(kalv::test::writeFile(dir.file(name + ".rvk"), rvk));
        const OpenedCipherFile opened = openCipherFile(dir.file(name + ".rvk"));
        ASSERT_TRUE(opened.ok()) << opened.message;
        EXPECT_EQ(opened.warning, c.warning);
        const DecodeResult r = decodeFile(dir.file(name + ".rvk"), {}, {});
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(r.warning, c.warning);
        EXPECT_EQ(r.outputName, name + ".txt");
        // The plain is 13 + 1 + 150 = 164 bytes; the decoded copy is filled out to three whole
        // chunks, 192 bytes, with 28 blanks.
        EXPECT_EQ(kalv::test::readFile(dir.file(name + ".txt")), plain + std::string(192 - plain.size(), ' '));
        EXPECT_EQ(r.message.rfind("File is saved as: " + name + ".txt\r", 0), 0u) << r.message;
        if (*c.warning) {
            EXPECT_EQ(kalv::test::readFile(dir.file(name + ".rvk")), rvk) << "the encoded file is kept";
            EXPECT_NE(r.message.find("MARK"), std::string::npos) << r.message;
            EXPECT_TRUE(r.message.ends_with(name + ".rvk is kept.")) << r.message;
            EXPECT_EQ(r.message.find("overwritten"), std::string::npos) << r.message;
        } else {
            // A familiar MARK: the .rvk file is gone and the message says it was overwritten.
            EXPECT_FALSE(std::filesystem::exists(dir.file(name + ".rvk")));
            EXPECT_NE(r.message.find("And has overwritten file: "), std::string::npos) << r.message;
        }
    }
}
