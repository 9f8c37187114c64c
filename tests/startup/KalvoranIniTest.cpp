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
