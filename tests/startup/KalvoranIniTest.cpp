#include "startup/KalvoranIni.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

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
        { "HTTPS://h.example:8443/family/", "HTTPS://h.example:8443/family" },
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
